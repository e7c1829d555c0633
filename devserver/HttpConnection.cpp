#include "HttpConnection.h"

#include "ApiReply.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cctype>

#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// What the socket reads ahead of the parser.
constexpr qint64 kReadChunk = 64 * 1024;

// Buffers from this size on (bodies) get pages of their own from the
// system, given back when they are freed. glibc would otherwise raise that
// size to the largest block freed so far, after which bodies come from the
// heap, whose freed middle it keeps: memory that stays after the bodies.
constexpr int kOwnPagesFrom = 256 * 1024;

void keepLargeBuffersOnTheirOwnPages()
{
    static const bool set = [] { return mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom) == 1; }();
    Q_UNUSED(set);
}

// Once every body held is freed (after the event loop's turn, when the
// request that held the last one is gone), what the heap kept of them goes
// back to the system.
void trimSoon()
{
    static bool pending = false;
    if (pending)
        return;
    pending = true;
    QTimer::singleShot(0, [] {
        pending = false;
        malloc_trim(0);
    });
}

bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                        || QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
        if (!ok)
            return false;
    }
    return true;
}

// Control bytes other than a tab (RFC 9110 field values, RFC 9112 targets).
bool hasControlByte(QByteArrayView text)
{
    return std::any_of(text.cbegin(), text.cend(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != '\t') || u == 0x7f;
    });
}

// Visible ASCII only (RFC 9112 §3.2): no blank, tab, control byte or
// byte above 0x7e in a request target.
bool isVisibleAscii(QByteArrayView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f;
    });
}

// host[:port] as a Host value or the authority of an absolute-form target
// (RFC 9110 §7.2, RFC 3986 §3.2.2): an IP literal in brackets or a
// registered name of unreserved characters, sub-delimiters and escapes,
// then an optional port of digits up to 65535. An empty value is allowed
// (a target without an authority).
bool isHostAndPort(QByteArrayView value)
{
    if (value.isEmpty())
        return true;
    qsizetype end = 0;
    if (value.startsWith('[')) {
        end = value.indexOf(']');
        if (end < 0)
            return false;
        const QHostAddress literal(QString::fromLatin1(value.sliced(1, end - 1)));
        if (literal.protocol() != QAbstractSocket::IPv6Protocol)
            return false;
        ++end;
    } else {
        while (end < value.size() && value.at(end) != ':') {
            const char c = value.at(end);
            const bool hex = end + 2 < value.size() && std::isxdigit(static_cast<unsigned char>(value.at(end + 1)))
                             && std::isxdigit(static_cast<unsigned char>(value.at(end + 2)));
            if (c == '%' && hex)
                end += 3;
            else if (std::isalnum(static_cast<unsigned char>(c)) || QByteArrayView("-._~!$&'()*+,;=").contains(c))
                ++end;
            else
                return false;
        }
        if (end == 0)
            return false;
    }
    if (end == value.size())
        return true;
    const QByteArrayView port = value.sliced(end + 1);
    if (value.at(end) != ':' || port.size() > 5)
        return false;
    bool ok = port.isEmpty();
    if (!ok) {
        const uint n = QByteArray(port.data(), port.size()).toUInt(&ok);
        ok = ok && n <= 65535 && std::all_of(port.cbegin(), port.cend(), [](char c) { return c >= '0' && c <= '9'; });
    }
    return ok;
}

// The origin form ("/path?query") of a request target: the target itself
// when it is one, the path and query of an absolute-form http(s) target;
// empty for anything else (authority form, asterisk form, other schemes).
QByteArray originForm(const QByteArray &target)
{
    if (target.startsWith('/'))
        return target;
    const qsizetype scheme = target.indexOf("://");
    const QByteArray name = target.left(scheme).toLower();
    if (scheme <= 0 || (name != "http" && name != "https"))
        return {};
    const qsizetype start = scheme + 3;
    qsizetype end = start;
    while (end < target.size() && target.at(end) != '/' && target.at(end) != '?')
        ++end;
    const QByteArrayView authority = QByteArrayView(target).sliced(start, end - start);
    if (authority.isEmpty() || !isHostAndPort(authority))
        return {};
    const QByteArray rest = target.mid(end);
    return rest.startsWith('/') ? rest : "/" + rest;
}

// Where the head in `in` ends (after its empty line), -1 while it has not
// ended. A bare LF ends a line as CRLF does.
qsizetype headEnd(const QByteArray &in)
{
    const qsizetype lf = in.indexOf("\n\n");
    const qsizetype crlf = in.indexOf("\n\r\n");
    if (lf >= 0 && (crlf < 0 || lf < crlf))
        return lf + 2;
    return crlf >= 0 ? crlf + 3 : -1;
}

QList<QByteArray> connectionTokens(const HttpRequest &request)
{
    QList<QByteArray> tokens;
    for (const auto &h : request.headers) {
        if (h.first.compare("Connection", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &t : h.second.split(','))
            tokens.append(t.trimmed().toLower());
    }
    return tokens;
}

} // namespace

QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

HttpConnection::HttpConnection(qintptr descriptor, const HttpLimits &limits, HttpBudget *budget, Handler handler,
                               QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
    , m_timer(new QTimer(this))
    , m_limits(limits)
    , m_budget(budget)
    , m_handler(std::move(handler))
{
    keepLargeBuffersOnTheirOwnPages();
    m_clock.start();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &HttpConnection::onTimeout);
    m_socket->setReadBufferSize(kReadChunk);
    if (!m_socket->setSocketDescriptor(descriptor)) {
        ::close(int(descriptor)); // never taken over
        QTimer::singleShot(0, this, &HttpConnection::finish);
        return;
    }
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readInput);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::onBytesWritten);
    connect(m_socket, &QTcpSocket::disconnected, this, &HttpConnection::finish);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError || m_socket->bytesToWrite() == 0)
            finish();
    });
    armTimer();
    // Bytes may have arrived before the socket was set up.
    if (m_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &HttpConnection::readInput);
}

HttpConnection::~HttpConnection() = default;

QHostAddress HttpConnection::localAddress() const
{
    return m_socket->localAddress();
}

quint16 HttpConnection::localPort() const
{
    return m_socket->localPort();
}

QHostAddress HttpConnection::peerAddress() const
{
    return m_socket->peerAddress();
}

QByteArray HttpConnection::reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return status < 300 ? "OK" : status < 400 ? "Redirect" : status < 500 ? "Client Error" : "Server Error";
    }
}

void HttpConnection::readInput()
{
    if (m_finished)
        return;
    if (m_state == State::Closing) {
        // Dropped: nothing after a closing answer is answered.
        while (m_socket->bytesAvailable() > 0)
            m_socket->skip(m_socket->bytesAvailable());
        return;
    }
    if (m_outputPaused)
        return;
    m_turnRequests = 0;
    const auto stopped = [this] {
        return m_finished || m_state == State::Closing || m_outputPaused || m_turnRequests >= m_limits.requestsPerTurn;
    };
    // Requests already read first, then what the socket holds.
    process();
    while (!stopped() && m_socket->bytesAvailable() > 0) {
        m_in += m_socket->read(kReadChunk);
        m_lastActivity = m_clock.elapsed();
        process();
    }
    if (!m_finished && m_state != State::Closing && !m_outputPaused && m_turnRequests >= m_limits.requestsPerTurn)
        continueLater();
    armTimer();
}

void HttpConnection::continueLater()
{
    // Posted: other connections' input and posted work come first.
    if (m_continuePosted)
        return;
    m_continuePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_continuePosted = false;
            readInput();
        },
        Qt::QueuedConnection);
}

void HttpConnection::releaseBody()
{
    if (m_budget)
        m_budget->bodyBytesHeld -= m_bodyHeld;
    if (m_bodyLength >= kOwnPagesFrom || m_bodyHeld >= kOwnPagesFrom || m_body.capacity() >= kOwnPagesFrom)
        m_releasedLarge = true;
    m_bodyHeld = 0;
    m_body = QByteArray();
    if (m_releasedLarge && (!m_budget || m_budget->bodyBytesHeld == 0)) {
        m_releasedLarge = false;
        trimSoon();
    }
}

bool HttpConnection::takeArrivedBody()
{
    // Counted as it arrives, never as it is announced: a body announced
    // and never sent holds nothing, so it cannot make others wait.
    const qint64 more = qMin<qint64>(m_in.size(), m_bodyLength - m_body.size());
    if (more <= 0)
        return true;
    if (m_budget && m_budget->bodyBytesHeld + more > m_limits.maxBodyBytesHeld) {
        fail(503, QStringLiteral("服务器繁忙，请稍后重试"), {{"Retry-After", "1"}});
        return false;
    }
    // A buffer of the announced size, so that the body is never copied as
    // it grows; its pages are only taken as the bytes are written.
    if (m_body.isEmpty())
        m_body.reserve(m_bodyLength);
    m_body.append(m_in.constData(), more);
    m_in.remove(0, more);
    if (m_budget)
        m_budget->bodyBytesHeld += more;
    m_bodyHeld += more;
    return true;
}

void HttpConnection::process()
{
    while (!m_finished && m_state != State::Closing && !m_outputPaused && m_turnRequests < m_limits.requestsPerTurn) {
        if (m_state == State::Head) {
            if (m_requestStart < 0) {
                // Empty lines (CRLF or a bare LF) before a request are
                // skipped; a CR that does not end such a line is refused.
                qsizetype skip = 0;
                while (skip < m_in.size()) {
                    if (m_in.at(skip) == '\n')
                        ++skip;
                    else if (m_in.at(skip) == '\r' && skip + 1 < m_in.size() && m_in.at(skip + 1) == '\n')
                        skip += 2;
                    else
                        break;
                }
                m_in.remove(0, skip);
                if (m_in.isEmpty() || m_in == "\r")
                    return;
                m_requestStart = m_clock.elapsed();
                if (m_in.startsWith('\r')) {
                    fail(400, QStringLiteral("请求格式不正确"));
                    return;
                }
            }
            const qsizetype lineEnd = m_in.indexOf('\n');
            if ((lineEnd < 0 && m_in.size() > m_limits.maxRequestLine) || lineEnd > m_limits.maxRequestLine) {
                fail(431, QStringLiteral("请求行过长"));
                return;
            }
            const qsizetype end = headEnd(m_in);
            if ((end < 0 && m_in.size() > m_limits.maxHeadBytes) || end > m_limits.maxHeadBytes) {
                fail(431, QStringLiteral("请求头过大"));
                return;
            }
            if (end < 0)
                return;
            if (!parseHead(end))
                return;
            m_in.remove(0, end);
            m_state = State::Body;
        }
        if (!takeArrivedBody() || m_body.size() < m_bodyLength)
            return;
        m_request.body = std::move(m_body);
        const HttpRequest request = std::move(m_request);
        m_request = {};
        m_state = State::Head;
        m_requestStart = -1;
        m_bodyLength = 0;
        ++m_turnRequests;

        const QList<QByteArray> tokens = connectionTokens(request);
        const bool keepAlive = request.version == "HTTP/1.0" ? tokens.contains("keep-alive") : !tokens.contains("close");
        const HttpResponse response = m_handler(request, *this);
        releaseBody();
        const bool headOnly = request.method == "HEAD";
        if (response.holdMs > 0 || response.cut) {
            // Nothing more is read; lingering starts once the answer is out.
            m_state = State::Closing;
            m_in.clear();
            m_closeStart = m_clock.elapsed() + response.holdMs;
            QTimer::singleShot(response.holdMs, this, [this, response, headOnly] {
                if (m_finished)
                    return;
                if (response.cut)
                    finish();
                else
                    answer(response, headOnly, false);
            });
            armTimer();
            return;
        }
        answer(response, headOnly, keepAlive && !response.close);
        if (m_state == State::Closing)
            return;
        if (m_socket->bytesToWrite() > m_limits.maxPendingOutput)
            m_outputPaused = true;
    }
}

bool HttpConnection::parseHead(qsizetype end)
{
    // Lines end with LF, CRLF being the usual form; a CR anywhere else is
    // refused (a bare CR must not end a line for one reader and not for
    // another).
    QList<QByteArray> lines = m_in.left(end).split('\n');
    lines.removeLast(); // after the empty line's LF
    lines.removeLast(); // the empty line
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.contains('\r')) {
            fail(400, QStringLiteral("请求格式不正确"));
            return false;
        }
    }
    const QList<QByteArray> requestLine = lines.first().split(' ');
    const QByteArray target = requestLine.size() == 3 && isVisibleAscii(requestLine.at(1)) ? originForm(requestLine.at(1))
                                                                                          : QByteArray();
    if (requestLine.size() != 3 || !isToken(requestLine.at(0)) || target.isEmpty()) {
        fail(400, QStringLiteral("请求格式不正确"));
        return false;
    }
    m_request.method = requestLine.at(0);
    m_request.target = target;
    m_request.version = requestLine.at(2);
    if (m_request.version != "HTTP/1.1" && m_request.version != "HTTP/1.0") {
        fail(m_request.version.startsWith("HTTP/") ? 505 : 400, QStringLiteral("不支持的协议版本"));
        return false;
    }
    if (lines.size() - 1 > m_limits.maxHeaderCount) {
        fail(431, QStringLiteral("请求头过多"));
        return false;
    }
    int hosts = 0;
    bool transferEncoding = false;
    QByteArray length;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        // Folded lines (leading blank) and names with blanks are refused.
        if (colon <= 0 || !isToken(line.left(colon)) || hasControlByte(QByteArrayView(line).sliced(colon + 1))) {
            fail(400, QStringLiteral("请求头格式不正确"));
            return false;
        }
        const QByteArray name = line.left(colon);
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Every copy of a framing header counts, not only the first.
        if (name.compare("Host", Qt::CaseInsensitive) == 0) {
            ++hosts;
            if (!isHostAndPort(value)) {
                fail(400, QStringLiteral("请求的Host不正确"));
                return false;
            }
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            transferEncoding = true;
        } else if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            const bool digits = !value.isEmpty() && std::all_of(value.cbegin(), value.cend(), [](char c) {
                return c >= '0' && c <= '9';
            });
            if (!digits || (!length.isEmpty() && length != value)) {
                fail(400, QStringLiteral("请求长度不正确"));
                return false;
            }
            length = value;
        }
        m_request.headers.append({name, value});
    }
    if (hosts > 1 || (hosts == 0 && m_request.version == "HTTP/1.1")) {
        fail(400, QStringLiteral("请求缺少Host或Host重复"));
        return false;
    }
    if (transferEncoding) {
        fail(411, QStringLiteral("请求需要Content-Length"));
        return false;
    }
    // Digits only: longer than any limit when it does not fit.
    bool fits = true;
    m_bodyLength = length.isEmpty() ? 0 : length.toLongLong(&fits);
    if (!fits || m_bodyLength > m_limits.maxBodyBytes) {
        fail(413, QStringLiteral("请求内容过大"));
        return false;
    }
    // HTTP/1.0 clients do not know interim answers.
    if (m_bodyLength > 0 && m_request.version == "HTTP/1.1" && m_request.header("Expect").toLower() == "100-continue")
        m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    return true;
}

void HttpConnection::answer(const HttpResponse &response, bool headOnly, bool keepAlive)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &h : response.headers)
        out += h.first + ": " + h.second + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (!headOnly)
        out += response.body;
    m_socket->write(out);
    // Out at once: a client that shut its sending side after the request
    // makes the socket close at its next read, and what is still buffered
    // then would be lost.
    m_socket->flush();
    m_lastActivity = m_clock.elapsed();
    if (!keepAlive)
        closeLingering();
}

void HttpConnection::fail(int status, const QString &text, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    releaseBody();
    Q_EMIT refused(status, m_in.left(m_in.indexOf('\n') < 0 ? qMin<qsizetype>(m_in.size(), 200)
                                                             : qMin<qsizetype>(m_in.indexOf('\n'), 200))
                               .trimmed());
    HttpResponse response;
    response.status = status;
    response.body = ApiReply::refuse(text).body();
    response.headers = headers;
    answer(response, false, false);
}

void HttpConnection::closeLingering()
{
    m_state = State::Closing;
    m_in.clear();
    m_in.squeeze();
    m_closeStart = m_clock.elapsed();
    if (m_socket->bytesToWrite() == 0)
        ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    readInput();
    armTimer();
}

void HttpConnection::onBytesWritten()
{
    m_lastActivity = m_clock.elapsed();
    if (m_socket->bytesToWrite() > 0) {
        armTimer();
        return;
    }
    if (m_state == State::Closing) {
        ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    } else if (m_outputPaused) {
        m_outputPaused = false;
        readInput();
    }
    armTimer();
}

void HttpConnection::armTimer()
{
    if (m_finished)
        return;
    qint64 deadline = 0;
    if (m_state == State::Closing)
        deadline = m_closeStart + m_limits.lingerMs;
    else if (m_requestStart >= 0)
        deadline = m_requestStart + (m_state == State::Head ? m_limits.headTimeoutMs : m_limits.requestTimeoutMs);
    else
        deadline = m_lastActivity + m_limits.idleTimeoutMs;
    m_timer->start(int(qMax<qint64>(0, deadline - m_clock.elapsed())));
}

void HttpConnection::onTimeout()
{
    const qint64 now = m_clock.elapsed();
    if (m_state == State::Closing) {
        if (now >= m_closeStart + m_limits.lingerMs)
            finish();
        else
            armTimer();
        return;
    }
    if (m_requestStart >= 0) {
        const qint64 limit = m_state == State::Head ? m_limits.headTimeoutMs : m_limits.requestTimeoutMs;
        if (now >= m_requestStart + limit)
            fail(408, QStringLiteral("请求超时"));
        else
            armTimer();
        return;
    }
    if (now >= m_lastActivity + m_limits.idleTimeoutMs)
        finish();
    else
        armTimer();
}

void HttpConnection::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    releaseBody();
    m_timer->stop();
    m_socket->abort();
    Q_EMIT closed();
    deleteLater();
}
