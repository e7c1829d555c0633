#include "platform/DeadlineNetworkAccessManager.h"

#include <QNetworkReply>
#include <QTimer>

namespace platform {

DeadlineNetworkAccessManager::DeadlineNetworkAccessManager(QObject *parent)
    : QNetworkAccessManager(parent)
{
    setTransferTimeout(m_deadlineMs);
}

void DeadlineNetworkAccessManager::setDeadline(int milliseconds)
{
    m_deadlineMs = qMax(1, milliseconds);
    setTransferTimeout(m_deadlineMs);
}

QNetworkReply *DeadlineNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                           QIODevice *outgoingData)
{
    QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, outgoingData);
    // The timer belongs to the reply: it goes with it and never fires for a
    // reply that is gone.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    deadline->start(m_deadlineMs);
    return reply;
}

} // namespace platform
