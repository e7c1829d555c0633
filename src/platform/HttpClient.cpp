/*
 * Runs HTTP requests on one QNetworkAccessManager and turns each reply into a single HttpResponse.
 * get() and postMultipart() build the request, and start() wraps the reply in an HttpRequest owned
 * by the client. The HttpRequest adds a whole-request deadline and an optional body-size cap, and
 * on the reply's finished signal fills in the response, calls back at most once, deletes itself
 * and tells HeapTrim how large the body was. shared() makes one client under the application,
 * which a post routine deletes; getBlocking() waits on a local event loop.
 */
#include "platform/HttpClient.h"

#include "platform/CallbackGuard.h"
#include "platform/HeapTrim.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace platform {

// ---- HttpRequest ----

HttpRequest::HttpRequest(QNetworkReply *reply, const QUrl &url, int timeoutMs, QObject *context, bool hasContext,
                         HttpCallback callback, QObject *parent)
    : QObject(parent)
    , m_reply(reply)
    , m_url(url)
    , m_context(context)
    , m_hasContext(hasContext)
    , m_callback(std::move(callback))
{
    // finish() also runs after the deadline or the size cap aborts the reply; cancel() and the
    // destructor disconnect first, so it does not run for them.
    connect(reply, &QNetworkReply::finished, this, &HttpRequest::finish);
    // The request's transfer timeout fires only when no data moves for that long; this timer
    // bounds the whole request. As a child it goes with the request.
    auto *deadline = new QTimer(this);
    deadline->setSingleShot(true);
    deadline->setTimerType(Qt::CoarseTimer);
    connect(deadline, &QTimer::timeout, this, &HttpRequest::deadlinePassed);
    deadline->start(timeoutMs);
}

void HttpRequest::setMaximumBodySize(qint64 bytes)
{
    // A negative limit becomes 0, which means no limit, and then no size checks are connected.
    m_maximumBodySize = qMax<qint64>(0, bytes);
    if (!m_reply || m_maximumBodySize == 0)
        return;
    // Checked on the announced length as soon as the headers are in, and
    // on what has arrived so far.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        if (m_reply)
            checkSize(0, m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, &HttpRequest::checkSize);
}

void HttpRequest::checkSize(qint64 received, qint64 announced)
{
    if (!m_reply || m_maximumBodySize == 0)
        return;
    if (received > m_maximumBodySize || announced > m_maximumBodySize) {
        // Set before aborting, so that finish() reports the size rather than a plain cancel.
        m_tooLarge = true;
        m_reply->abort();
    }
}

void HttpRequest::deadlinePassed()
{
    if (!m_reply)
        return;
    // Aborting finishes the reply, which reports the time-out.
    m_deadlinePassed = true;
    m_reply->abort();
}

HttpRequest::~HttpRequest()
{
    // A request destroyed while its reply is still out ends without calling back.
    abortReply();
}

void HttpRequest::cancel()
{
    // Clearing the callback first means no answer is delivered even if a finish were still to
    // come.
    m_callback = nullptr;
    abortReply();
    deleteLater();
}

void HttpRequest::abortReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // Disconnecting before the abort keeps finish() and the size checks from running for this
    // reply.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void HttpRequest::finish()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // With m_reply cleared, a second finish() returns at once and the destructor's abortReply()
    // does nothing.
    m_reply = nullptr;

    HttpResponse response;
    response.url = m_url;
    response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // An HTTP error status is still a delivered answer; only transport
    // failures count as errors.
    const bool delivered = response.statusCode > 0
        && (error == QNetworkReply::NoError || error >= QNetworkReply::ContentAccessDenied);
    // Precedence: size cap, then deadline, then transport error.
    if (m_tooLarge) {
        response.error = true;
        response.errorString = QStringLiteral("The answer is too large.");
    } else if (m_deadlinePassed) {
        response.error = true;
        response.timedOut = true;
        response.errorString = QStringLiteral("The request timed out.");
    } else if (!delivered && error != QNetworkReply::NoError) {
        response.error = true;
        response.timedOut = error == QNetworkReply::OperationCanceledError
            || error == QNetworkReply::TimeoutError;
        response.errorString = response.timedOut ? QStringLiteral("The request timed out.")
                                                 : reply->errorString();
    }
    // An HTTP error answer keeps its body; replies aborted by the deadline or the cap give none.
    if (reply->isOpen() && !m_deadlinePassed && !m_tooLarge)
        response.body = reply->readAll();
    reply->deleteLater();

    // Taken out before the call so the callback can run only once; deletion is deferred because
    // this runs inside the reply's signal.
    HttpCallback callback = std::move(m_callback);
    m_callback = nullptr;
    // m_hasContext tells "no context given", which always calls back, apart from a context that
    // has since gone, which drops the answer.
    const bool contextAlive = !m_hasContext || CallbackGuard::isLive(m_context.data());
    deleteLater();
    if (callback && contextAlive)
        callback(response);
    // The trim hint follows every answer, whether or not the callback ran; a gone context passes
    // no receiver.
    HeapTrim::afterAnswer(response.body.size(), contextAlive ? m_context.data() : nullptr);
}

// ---- HttpClient ----

HttpClient::HttpClient(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
}

HttpClient::~HttpClient() = default;

static QPointer<HttpClient> &sharedClientSlot()
{
    static QPointer<HttpClient> client;
    return client;
}

// Run as the application object goes (a post routine): the shared client,
// its requests and its network thread end while the application is whole.
// As a child of the application it went only among the application's last
// children, and the network thread could still deliver a request's event
// into the half-gone application.
static void endSharedClient()
{
    // Deleting through the guarded pointer does nothing when the client is already gone.
    delete sharedClientSlot().data();
}

HttpClient &HttpClient::shared()
{
    QPointer<HttpClient> &client = sharedClientSlot();
    if (!client) {
        client = new HttpClient(QCoreApplication::instance());
        // Removing before adding keeps the routine registered once when the client is made again
        // after being deleted.
        qRemovePostRoutine(endSharedClient);
        qAddPostRoutine(endSharedClient);
    }
    return *client;
}

static int effectiveTimeout(int timeoutMs)
{
    // Zero or a negative value means the default.
    return timeoutMs > 0 ? timeoutMs : HttpClient::kDefaultTimeoutMs;
}

QPointer<HttpRequest> HttpClient::start(QNetworkReply *reply, const QUrl &url, int timeoutMs, QObject *context,
                                        HttpCallback callback)
{
    // The request is a child of the client, so deleting the client deletes open requests, whose
    // destructors abort their replies.
    auto *request = new HttpRequest(reply, url, effectiveTimeout(timeoutMs), context, context != nullptr,
                                    std::move(callback), this);
    return request;
}

static QNetworkRequest makeRequest(const QUrl &url, int timeoutMs)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(effectiveTimeout(timeoutMs));
    // Redirects are followed except from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

QPointer<HttpRequest> HttpClient::get(const QUrl &url, int timeoutMs, QObject *context, HttpCallback callback)
{
    QNetworkReply *reply = m_manager->get(makeRequest(url, timeoutMs));
    return start(reply, url, timeoutMs, context, std::move(callback));
}

QPointer<HttpRequest> HttpClient::postMultipart(const QUrl &url, const QString &fileField,
                                                const QString &fileName, const QString &contentType,
                                                const QByteArray &data, int timeoutMs, QObject *context,
                                                HttpCallback callback)
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    // Escapes backslashes and quotes for the quoted header parameters and drops line breaks, so a
    // name cannot end the header line: a"b becomes a\"b.
    auto quoted = [](QString s) {
        s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        s.replace(QLatin1Char('"'), QLatin1String("\\\""));
        s.remove(QLatin1Char('\r'));
        s.remove(QLatin1Char('\n'));
        return s;
    };
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                       .arg(quoted(fileField), quoted(fileName)));
    part.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    part.setBody(data);
    multiPart->append(part);

    QNetworkReply *reply = m_manager->post(makeRequest(url, timeoutMs), multiPart);
    // The multipart body is deleted with its reply.
    multiPart->setParent(reply);
    return start(reply, url, timeoutMs, context, std::move(callback));
}

HttpResponse HttpClient::getBlocking(const QUrl &url, int timeoutMs)
{
    QEventLoop loop;
    HttpResponse result;
    bool done = false;
    get(url, timeoutMs, &loop, [&](const HttpResponse &response) {
        result = response;
        done = true;
        loop.quit();
    });
    // The callback may already have run before the loop starts; exec() would then never return.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

} // namespace platform
