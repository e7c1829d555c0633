#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>

#include <functional>

class QTcpSocket;
class QTimer;

// Limits and time-outs of HTTP connections: per connection, and bounds
// the server keeps over all of them.
struct HttpLimits
{
    int maxRequestLine = 16 * 1024;   // method, target and version
    int maxHeadBytes = 32 * 1024;     // request line and headers
    int maxHeaderCount = 100;
    qint64 maxBodyBytes = 8 * 1024 * 1024; // above the 4 MB picture limit with its form around it
    int headTimeoutMs = 10000;        // from a request's first byte to the end of its headers
    int requestTimeoutMs = 60000;     // from a request's first byte to the end of its body
    int idleTimeoutMs = 15000;        // keep-alive: no request, or an answer not taken
    int lingerMs = 2000;              // after the server closes, input still read and dropped
    qint64 maxPendingOutput = 1024 * 1024; // unread answers before pipelined requests wait
    int requestsPerTurn = 1;          // answered in one go before other connections get their turn
    // Server-wide:
    qint64 maxBodyBytesHeld = 64 * 1024 * 1024; // body bytes received of requests being read, all connections
    int maxConnections = 512;         // more wait in the listen queue until one closes
};

// What the connections of one server hold together (HttpLimits::maxBodyBytesHeld).
struct HttpBudget
{
    qint64 bodyBytesHeld = 0;
};

// One request as read off the connection.
struct HttpRequest
{
    QByteArray method;  // "GET", as sent (methods are case-sensitive)
    QByteArray target;  // "/broker/rest/…?a=b"
    QByteArray version; // "HTTP/1.1" or "HTTP/1.0"
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const;
};

struct HttpResponse
{
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // further headers ("Allow")
    bool close = false;                           // close the connection after it
    int holdMs = 0; // written this much later, then the connection closes
    bool cut = false; // never written: the connection is cut after holdMs
};

// One HTTP/1.1 connection: reads requests within HttpLimits, hands each
// whole request to the handler, writes its answer, keeps the connection
// for the next request or closes it.
//
// - Framing as RFC 9112 asks: a line ends with CRLF or a bare LF (also
//   the empty line that ends the head); a bare CR or another control
//   byte in the request line or a header value, a missing or repeated
//   Host (HTTP/1.1), or an empty, invalid or conflicting Content-Length
//   is 400; any Transfer-Encoding is 411. Each copy of a header counts.
// - Past a limit the answer is 431 (request line or headers) or 413
//   (body, refused from its Content-Length before it is read). Body
//   bytes are taken from the server's budget (maxBodyBytesHeld) as they
//   arrive, not as they are announced: a body whose next bytes would take
//   it past the budget is refused with 503 and Retry-After. Then the
//   connection closes: memory stays near the limits.
// - A request not whole within its time-out gets 408 and the connection
//   closes; an idle connection closes after idleTimeoutMs.
// - Keep-alive: HTTP/1.1 unless "Connection: close"; HTTP/1.0 only with
//   "Connection: keep-alive". Input after a request that closes the
//   connection is never answered. Pipelined requests are answered in
//   order; while more than maxPendingOutput of answers wait unread, the
//   next requests wait too.
// - At most requestsPerTurn requests are answered before the event loop
//   gets its turn again, so a connection with many pipelined requests
//   cannot keep the others waiting.
// - HEAD answers carry the headers of the body without the body.
// - A held answer (HttpResponse::holdMs) goes out that much later, and
//   the connection closes after it; input meanwhile is dropped. A cut
//   answer (HttpResponse::cut) is never written: the connection is reset
//   once the hold is over.
// - Closing is lingering: the answer is flushed, writing is shut, and
//   input is read and dropped until the peer closes or lingerMs pass, so
//   the peer gets the answer instead of a reset.
class HttpConnection : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &, const HttpConnection &)>;
    // Takes over the connected socket `descriptor`.
    // `budget` is shared by the server's connections and outlives them.
    HttpConnection(qintptr descriptor, const HttpLimits &limits, HttpBudget *budget, Handler handler,
                   QObject *parent = nullptr);
    ~HttpConnection() override;

    QHostAddress localAddress() const;
    quint16 localPort() const;
    QHostAddress peerAddress() const;

    static QByteArray reasonPhrase(int status);

Q_SIGNALS:
    // The connection is closed; it deletes itself afterwards.
    void closed();
    // A request refused before it reached the handler ("431 …"), for the log.
    void refused(int status, const QByteArray &requestLine);

private:
    enum class State { Head, Body, Closing };
    void readInput();
    void process();
    // Parses the head of m_in (ending at `end`); false after answering an error.
    bool parseHead(qsizetype end);
    void answer(const HttpResponse &response, bool headOnly, bool keepAlive);
    void fail(int status, const QString &text, const QList<QPair<QByteArray, QByteArray>> &headers = {});
    // Moves the body bytes read since the last call from m_in to m_body,
    // taking them from the server's budget; false after refusing the
    // request (503) when it has not enough left.
    bool takeArrivedBody();
    // Gives the body's bytes back to the budget and drops what is left of it.
    void releaseBody();
    void continueLater();
    void closeLingering();
    void onBytesWritten();
    void finish();
    void armTimer();
    void onTimeout();

    QTcpSocket *m_socket = nullptr;
    QTimer *m_timer = nullptr;
    HttpLimits m_limits;
    HttpBudget *m_budget = nullptr;
    int m_turnRequests = 0;
    bool m_continuePosted = false;
    Handler m_handler;
    State m_state = State::Head;
    QByteArray m_in;
    HttpRequest m_request;
    QByteArray m_body; // of the request being read, as far as it came
    bool m_releasedLarge = false; // a large body was released since the last trim
    qint64 m_bodyHeld = 0; // of m_budget: the body bytes that came, until the request is answered
    qint64 m_bodyLength = 0;
    qint64 m_requestStart = -1; // ms on m_clock when the current request began, -1 between requests
    qint64 m_lastActivity = 0;
    bool m_outputPaused = false;
    bool m_finished = false;
    qint64 m_closeStart = 0;
    QElapsedTimer m_clock;
};
