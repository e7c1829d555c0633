/*
 * Gives tests a client for a development server that listens on a system-chosen localhost port,
 * started either from sample data loaded once per process or from a state file. Requests go
 * through a QNetworkAccessManager and are waited on synchronously with a ten-second limit. When
 * m_inProcess is set, GET requests skip the network and go straight to the server's dispatch.
 * Helpers add account parameters, percent-encode values, make a sample PNG, parse reply bodies as
 * JSON, and send raw bytes over a socket until the line goes quiet.
 */
#include "DevServerClient.h"

#include "ApiReply.h"
#include "ApiRequest.h"
#include "HttpConnection.h"
#include "ServerLog.h"
#include "support/PngSample.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>

DevServerClient::DevServerClient()
    : m_server(std::make_unique<DevServer>())
{
    ServerLog::setEnabled(false);
    // Loading and generating the sample data once per process keeps a fresh
    // server per test cheap.
    static const std::unique_ptr<DataStore> pristine = [] {
        auto store = std::make_unique<DataStore>();
        QString error;
        // Any failure to load the sample data ends the whole test process.
        if (!store->load({}, &error))
            qFatal("sample data: %s", qPrintable(error));
        return store;
    }();
    m_server->store() = *pristine;
    // Port 0 lets the system pick a free port; a 0 result is treated as failure.
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        qFatal("the development server cannot listen");
}

DevServerClient::DevServerClient(const QString &database, bool reset)
    : m_server(std::make_unique<DevServer>())
{
    ServerLog::setEnabled(false);
    QString error;
    // reset is passed through to openData; failing to open the state file is fatal.
    if (!m_server->openData(database, {}, reset, &error))
        qFatal("state file: %s", qPrintable(error));
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        qFatal("the development server cannot listen");
}

DevServerClient::~DevServerClient() = default;

QString DevServerClient::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QUrl DevServerClient::urlOf(const QString &relative) const
{
    // Tolerant parsing escapes spaces and non-ASCII text and keeps existing
    // "%XX" escapes and the delimiters as they are.
    return QUrl(base() + QLatin1Char('/') + relative, QUrl::TolerantMode);
}

// Blocks in a local event loop until the reply finishes or 10 s pass, and reports which through
// ok. The reply is aborted and deleted here, so callers must not keep it.
DevServerClient::Reply DevServerClient::wait(QNetworkReply *reply)
{
    Reply r;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(10000);
    if (!reply->isFinished())
        loop.exec();
    // On timeout ok is false, and status, body and type are whatever the unfinished reply holds.
    r.ok = reply->isFinished();
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    r.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    reply->abort();
    delete reply;
    return r;
}

DevServerClient::Reply DevServerClient::get(const QString &relative)
{
    if (!m_inProcess)
        return wait(m_network.get(QNetworkRequest(urlOf(relative))));
    HttpRequest request;
    request.method = "GET";
    // Only the path and query go into the target, as the server would read them from the request
    // line.
    request.target = urlOf(relative).toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    request.version = "HTTP/1.1";
    // Dispatched directly with origin() as the request origin; no socket is involved, so ok is
    // always true.
    const ApiReply answer = m_server->dispatch(ApiRequest::fromHttp(request, origin()));
    Reply r;
    r.ok = true;
    r.status = answer.status();
    r.body = answer.body();
    r.contentType = answer.mimeType();
    return r;
}

DevServerClient::Reply DevServerClient::getAbsolute(const QString &url)
{
    // Absolute URLs always go over the network, even when m_inProcess is set.
    return wait(m_network.get(QNetworkRequest(QUrl(url))));
}

DevServerClient::Reply DevServerClient::post(const QString &relative, FilePart part, const QByteArray &data)
{
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // FilePart::Data sends data in the attachFile part; any other part except None sends the part
    // with an empty body.
    if (part != FilePart::None) {
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"attachFile\"; filename=\"myHeadPic.jpg\""));
        file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/png"));
        file.setBody(part == FilePart::Data ? data : QByteArray());
        multi->append(file);
    }
    QNetworkReply *reply = m_network.post(QNetworkRequest(urlOf(relative)), multi);
    // Parenting the multipart to the reply frees it when wait deletes the reply.
    multi->setParent(reply);
    return wait(reply);
}

QString DevServerClient::acct(const QString &relative, const QString &id, const QString &code)
{
    // Uses & if the path already has a query, otherwise ?; id and code are appended unencoded, so
    // "a?x=1" with "u1" and "2" gives "a?x=1&checkAccount=u1&checkAccountType=2".
    return relative + (relative.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?'))
           + QStringLiteral("checkAccount=") + id + QStringLiteral("&checkAccountType=") + code;
}

QString DevServerClient::enc(const QString &value)
{
    // Encodes every reserved character, for use inside a query value.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QByteArray DevServerClient::samplePng()
{
    return PngSample::bytes(QSize(16, 16), QColor(10, 120, 200));
}

QJsonObject DevServerClient::Reply::json() const
{
    // A body that is not JSON, or not an object, gives an empty object.
    return QJsonDocument::fromJson(body).object();
}

QJsonValue DevServerClient::Reply::jsonValue() const
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isArray())
        return doc.array();
    if (doc.isObject())
        return doc.object();
    // Anything other than an array or object, including an unparsable body, gives a null value.
    return {};
}

// Writes raw bytes and collects whatever arrives until no byte has come for quietMs or the peer
// closes. A connect that fails within 3 s returns empty. When closed is given, it reports whether
// the peer had closed by the end.
QByteArray DevServerClient::exchange(quint16 port, const QByteArray &request, int quietMs, bool *closed)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(3000))
        return {};
    socket.write(request);
    QByteArray answer;
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < quietMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (socket.bytesAvailable()) {
            answer += socket.readAll();
            // Each arrival restarts the quiet window, so slow answers in several pieces are still
            // read whole.
            quiet.restart();
        }
        if (socket.state() == QAbstractSocket::UnconnectedState)
            break;
    }
    answer += socket.readAll();
    if (closed)
        *closed = socket.state() == QAbstractSocket::UnconnectedState;
    return answer;
}
