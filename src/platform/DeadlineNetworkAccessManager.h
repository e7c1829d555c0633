#pragma once

#include <QNetworkAccessManager>

namespace platform {

// A network access manager whose every request has an overall deadline,
// counted from the moment it is sent: a reply still running when its
// deadline passes is aborted (QNetworkReply::OperationCanceledError).
// QNetworkRequest's transfer time-out alone only counts silence, so an
// answer trickling in a few bytes at a time would never end. Used where the
// requests are sent by other code (the OAuth flow) rather than HttpClient.
class DeadlineNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit DeadlineNetworkAccessManager(QObject *parent = nullptr);

    // Milliseconds; also the transfer time-out of every request.
    void setDeadline(int milliseconds);
    int deadline() const { return m_deadlineMs; }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    int m_deadlineMs = 30000;
};

} // namespace platform
