#pragma once

#include "platform/HttpResponse.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace platform {

using HttpCallback = std::function<void(const HttpResponse &response)>;

// One running request. It deletes itself once its callback has run (or was
// dropped); hold it in a QPointer. cancel() stops the transfer and the
// callback is not called. Its time-out is both the longest silence and the
// longest the whole exchange may take from the moment it is sent: an answer
// that trickles in ends as timed out at that deadline.
class HttpRequest : public QObject
{
    Q_OBJECT
public:
    ~HttpRequest() override;

    void cancel();
    bool isRunning() const { return !m_reply.isNull(); }
    // An answer announced or arriving larger than `bytes` is cut off and
    // reported as an error before it is held in memory (0: no limit).
    void setMaximumBodySize(qint64 bytes);
    QUrl url() const { return m_url; }

private:
    friend class HttpClient;
    HttpRequest(QNetworkReply *reply, const QUrl &url, int timeoutMs, QObject *context, bool hasContext,
                HttpCallback callback, QObject *parent);
    void finish();
    void deadlinePassed();
    void checkSize(qint64 received, qint64 announced);
    // Stops a running transfer without reporting it.
    void abortReply();

    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    QPointer<QObject> m_context;
    bool m_hasContext = false;
    HttpCallback m_callback;
    bool m_deadlinePassed = false;
    bool m_tooLarge = false;
    qint64 m_maximumBodySize = 0;
};

// Asynchronous HTTP on QNetworkAccessManager. Callbacks run on the main
// thread. With a context object the callback is dropped when the context is
// gone before the answer (destroyed, or part of a screen that lost its view:
// CallbackGuard); with a null context it is always called
// (capture what must stay alive in the callback itself).
class HttpClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 10000;

    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    // The client shared by the application (parented to the application
    // object; created on first use).
    static HttpClient &shared();

    QPointer<HttpRequest> get(const QUrl &url, int timeoutMs, QObject *context, HttpCallback callback);
    QPointer<HttpRequest> get(const QUrl &url, QObject *context, HttpCallback callback)
    {
        return get(url, kDefaultTimeoutMs, context, std::move(callback));
    }

    // A multipart/form-data POST with one file part:
    // Content-Disposition: form-data; name="<fileField>"; filename="<fileName>",
    // Content-Type: <contentType>, content `data` (may be empty).
    QPointer<HttpRequest> postMultipart(const QUrl &url, const QString &fileField,
                                        const QString &fileName, const QString &contentType,
                                        const QByteArray &data, int timeoutMs, QObject *context,
                                        HttpCallback callback);
    // The upload form the server expects: "attachFile", "myHeadPic.jpg", "image/png".
    QPointer<HttpRequest> postFile(const QUrl &url, const QByteArray &data, int timeoutMs,
                                   QObject *context, HttpCallback callback)
    {
        return postMultipart(url, QStringLiteral("attachFile"), QStringLiteral("myHeadPic.jpg"),
                             QStringLiteral("image/png"), data, timeoutMs, context, std::move(callback));
    }

    // Synchronous GET for the rare caller that must wait (runs a local event
    // loop until the answer or the time-out).
    HttpResponse getBlocking(const QUrl &url, int timeoutMs);

    QNetworkAccessManager *networkAccessManager() const { return m_manager; }

private:
    QPointer<HttpRequest> start(QNetworkReply *reply, const QUrl &url, int timeoutMs, QObject *context,
                                HttpCallback callback);

    QNetworkAccessManager *m_manager = nullptr;
};

} // namespace platform
