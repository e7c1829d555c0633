/*
 * Runs a loopback HTTP server. handleRequest records each request's decoded pieces, looks up the
 * Answer for the path (or the default) and schedules the reply on a timer. A reply goes out whole,
 * byte by byte on a timer, as an aborted socket, or after waiting in m_held until
 * releaseHeldAnswers. Each request gets an id; those with a delayed, held or trickled answer stay
 * in m_late with their path until answered() removes them, and lateAnswerCount counts these.
 */
#include "support/FakeServer.h"

#include "ApiRequest.h"
#include "MultipartForm.h"

#include <QDeadlineTimer>
#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <utility>

#include <memory>

namespace {

// "GET", "POST" … as the recorded request names it.
QString fakeServerMethodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    default: return QStringLiteral("OTHER");
    }
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Unknown codes still get a phrase, because the status line needs one; for example, 302 goes
    // out as "HTTP/1.1 302 Status".
    default: return "Status";
    }
}

} // namespace

// ---- Request ----

QByteArray FakeServer::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        // Names compare case-insensitively; the first match wins, and a missing header gives an
        // empty array.
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

FakeServer::Request::Part FakeServer::Request::multipartField(const QString &field) const
{
    Part result;
    // The boundary comes from the request's own Content-Type; when no part names the field, found
    // stays false and the other members stay empty.
    const MultipartForm form = MultipartForm::parse(header("Content-Type"), body);
    if (const MultipartForm::Part *part = form.field(field)) {
        result.found = true;
        result.fileName = part->fileName;
        result.contentType = part->contentType;
        result.data = part->data;
    }
    return result;
}

// ---- FakeServer ----

FakeServer::FakeServer(QObject *parent)
    : QAbstractHttpServer(parent)
{
    m_default.status = 404;
    m_default.body.clear();
    // Port 0 lets the system pick a free port; it is kept so that setDown(false) can listen on it
    // again and baseUrl stays valid.
    m_port = listen(QHostAddress::LocalHost, 0);
    Q_ASSERT(m_port != 0);
}

FakeServer::~FakeServer() = default;

void FakeServer::setDown(bool down)
{
    const auto listeners = servers();
    for (QTcpServer *listener : listeners) {
        if (down) {
            listener->close();
        } else if (!listener->isListening()) {
            // Only listeners that are not already listening are reopened, so a second
            // setDown(false) does nothing.
            const bool listening = listener->listen(QHostAddress::LocalHost, m_port);
            Q_ASSERT(listening);
            Q_UNUSED(listening)
        }
    }
}

QString FakeServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QUrl FakeServer::url(const QString &pathAndQuery) const
{
    return QUrl::fromEncoded((baseUrl() + pathAndQuery).toUtf8());
}

void FakeServer::setAnswer(const QString &path, const QByteArray &body, int delayMs)
{
    Answer answer;
    answer.body = body;
    answer.delayMs = delayMs;
    // Inserting replaces any earlier answer for the same path, including a drop set by
    // setDropConnection.
    m_answers.insert(path, answer);
}

void FakeServer::setAnswer(const QString &path, const Answer &answer)
{
    m_answers.insert(path, answer);
}

void FakeServer::setDropConnection(const QString &path)
{
    Answer answer;
    answer.dropConnection = true;
    m_answers.insert(path, answer);
}

void FakeServer::setDefaultAnswer(const Answer &answer)
{
    m_default = answer;
}

void FakeServer::removeAnswer(const QString &path)
{
    m_answers.remove(path);
}

int FakeServer::releaseHeldAnswers()
{
    // The list is taken out first, so m_held is already empty before any reply is written.
    const auto held = std::exchange(m_held, {});
    int sent = 0;
    for (const Held &h : held) {
        if (!h.socket) {
            // A socket that closed while its answer was held is only cleared from m_late and is
            // not counted in the return value.
            answered(h.id);
        } else {
            respond(h.socket, h.answer, h.id);
            ++sent;
        }
    }
    return sent;
}

QList<FakeServer::Request> FakeServer::requests(const QString &path) const
{
    QList<Request> out;
    for (const Request &r : m_requests) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

FakeServer::Request FakeServer::lastRequest() const
{
    return m_requests.isEmpty() ? Request() : m_requests.last();
}

int FakeServer::requestCount(const QString &path) const
{
    return int(requests(path).size());
}

int FakeServer::lateAnswerCount(const QString &path) const
{
    // Counts the ids whose stored path matches, so two late requests to one path give 2.
    return int(std::count(m_late.cbegin(), m_late.cend(), path));
}

bool FakeServer::waitForRequests(int count, int timeoutMs)
{
    // Runs the event loop until the total number of requests across all paths reaches count; it
    // returns false on timeout.
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, timeoutMs);
}

bool FakeServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Request r;
    r.method = fakeServerMethodName(request.method());
    const QUrl url = request.url();
    // The decoded path is used for matching, so /a%20b is looked up as "/a b".
    r.path = url.path(QUrl::FullyDecoded);
    r.rawTarget = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    r.urlQuery = request.query();
    const auto items = r.urlQuery.queryItems(QUrl::FullyDecoded);
    for (const auto &item : items)
        r.query.insert(item.first, item.second);
    r.headers = request.headers();
    r.body = request.body();
    m_requests.append(r);

    const Answer answer = m_answers.value(r.path, m_default);
    QPointer<QTcpSocket> guard(socket);
    // Answer from the event loop, never inside the server's own read handler,
    // so that a dropped connection cannot pull the socket from under it.
    const quint64 id = ++m_lastId;
    // Only delayed, held or trickled answers are tracked; an immediate answer never enters m_late.
    if (answer.delayMs > 0 || answer.held || answer.trickleMs > 0)
        m_late.insert(id, r.path);
    QTimer::singleShot(answer.delayMs, this, [this, guard, answer, id] {
        // If the client closed the socket meanwhile, the request is only marked answered.
        if (!guard)
            answered(id);
        else if (answer.held)
            m_held.append({guard, answer, id});
        else
            respond(guard, answer, id);
    });
    Q_EMIT requestReceived(r.path);
    return true;
}

void FakeServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    Answer answer;
    answer.status = 404;
    // Requests that reach this handler get a bare 404 with id 0; ids start at 1, so 0 is never in
    // m_late.
    respond(socket, answer, 0);
}

void FakeServer::respond(QTcpSocket *socket, const Answer &answer, quint64 id)
{
    if (answer.dropConnection) {
        answered(id);
        // answered() runs before the abort, so the request stops counting as late even though
        // nothing is sent.
        socket->abort();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    out += "Content-Type: " + answer.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (answer.trickleMs > 0) {
        socket->write(out);
        // The timer is a child of the socket and dies with it; the counter is shared because the
        // lambda is not mutable and must advance it between ticks.
        auto *drip = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        const QByteArray body = answer.body;
        connect(drip, &QTimer::timeout, socket, [this, socket, drip, sent, body, id] {
            // The tick after the last byte stops the timer, marks the request answered and closes
            // the connection. For example, a 3-byte body at 50 ms goes out over 3 ticks and closes
            // on the 4th, about 200 ms after the start.
            if (*sent >= body.size()) {
                drip->stop();
                answered(id);
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        drip->start(answer.trickleMs);
        return;
    }
    out += answer.body;
    answered(id);
    socket->write(out);
    socket->disconnectFromHost();
}
