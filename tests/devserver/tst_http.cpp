// The development server's connections: which methods run handlers, when a
// connection closes, and the limits and time-outs of requests.
#include "DevServerClient.h"
#include "support/TestShards.h"
#include "HandlerGroup.h"
#include "RouteTable.h"
#include "ServerLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <cstdio>
#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// Set when GCC reports the address sanitizer through its predefined macro; clang reports it only
// through __has_feature, which the branch below checks.
#define BROKER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BROKER_ASAN 1
#endif
#endif
#ifdef BROKER_ASAN
// The sanitizer's allocator interface: gives freed blocks back.
extern "C" void __sanitizer_purge_allocator();
#endif

namespace {

// An HTTP/1.1 GET with a Host and no Connection header, so it keeps the connection open. Many rows
// append it after another request: if it gets its own answer, the server kept reading after the
// first request.
const QByteArray kVersion = "GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n\r\n";

// The answers in `raw`, split at their status lines.
int answerCount(const QByteArray &raw)
{
    // Counts every occurrence of the status-line prefix anywhere in `raw`, so an interim "100
    // Continue" counts as an answer too. Two pipelined 200 answers give 2; an empty buffer gives
    // 0.
    return int(raw.count("HTTP/1.1 "));
}

// Searches only the head of the first answer, up to its first blank line, and matches the name
// without regard to case. With "Content-Length: 42\r", mid(14 + 1) leaves " 42\r", which trimmed()
// turns into "42". Returns an empty QByteArray when no line starts with "name:", so "Host : x"
// does not match "Host".
QByteArray headerOf(const QByteArray &answer, const QByteArray &name)
{
    // Splitting on LF leaves a CR at the end of each line; trimmed() below removes it from the
    // value.
    for (const QByteArray &line : answer.left(answer.indexOf("\r\n\r\n")).split('\n')) {
        if (line.toLower().startsWith(QByteArray(name.toLower() + ":")))
            return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

// Reads from `socket` until it closes or `ms` pass (the server runs on
// this thread's event loop).
QByteArray readUntilClosed(QTcpSocket &socket, int ms)
{
    // Bytes are gathered in 20 ms slices of event processing, because the server only advances
    // when this thread's event loop runs.
    QByteArray answer;
    QDeadlineTimer deadline(ms);
    while (socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        answer += socket.readAll();
    }
    // One last readAll() picks up bytes that arrived together with the close, after the loop's
    // final read.
    return answer + socket.readAll();
}

// Counts the requests to "/broker/test/count".
class CountingHandlers : public HandlerGroup
{
public:
    // `count` is owned by the caller and must outlive the handler group; the route only increments
    // it through the pointer.
    explicit CountingHandlers(int *count)
        : m_count(count)
    {
    }
    void registerRoutes(RouteTable &routes) override
    {
        // The route's callback captures `this` and reaches the counter through m_count, so the
        // counter tracks handler runs, not received bytes.
        routes.add(QStringLiteral("/broker/test/count"), [this](const ApiRequest &) {
            ++*m_count;
            // Answers the count after incrementing it, so the first request on a fresh counter
            // gets 1.
            return ApiReply::ok(*m_count);
        });
    }

private:
    // Not owned; the test that registers these handlers reads the same int to see how many
    // requests were handled.
    int *m_count;
};

// Reads from `socket` until `end` arrived, it closes or `ms` pass.
QByteArray readUntil(QTcpSocket &socket, const QByteArray &end, int ms)
{
    // Unlike readUntilClosed, this returns as soon as `end` appears anywhere in the gathered
    // bytes. It may therefore hold more than one answer, or only part of a body.
    QByteArray answer;
    QDeadlineTimer deadline(ms);
    // A connection that stays open still ends the wait once `end` is seen. A connection that
    // closes ends it early, and so does an expired deadline.
    while (!answer.contains(end) && socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        answer += socket.readAll();
    }
    return answer + socket.readAll();
}

// What the server logs (to standard output) while `run` runs.
QByteArray loggedWhile(const std::function<void()> &run)
{
    // When the temporary file cannot be opened, this returns an empty log without calling `run` at
    // all.
    QTemporaryFile log;
    if (!log.open())
        return {};
    ServerLog::setEnabled(true);
    // Flushing before the swap sends output buffered so far to the real standard output rather
    // than into the log file.
    std::fflush(stdout);
    // The duplicate keeps the original standard output so it can be put back after `run`.
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(log.handle(), STDOUT_FILENO);
    // While `run` executes, anything the server writes to standard output goes into the temporary
    // file.
    run();
    // Flushes again before restoring the descriptor, so lines stdio still holds from `run` reach
    // the file and not the terminal.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    // Turns logging off again, matching initTestCase, so later tests stay quiet.
    ServerLog::setEnabled(false);
    // The writes went through the shared descriptor and moved the file position, so reading has to
    // start from offset 0.
    log.seek(0);
    // Returns every byte logged during `run`, with newlines separating the lines.
    return log.readAll();
}

// The resident memory of this process, in bytes. With the address
// sanitizer, freed blocks wait in its quarantine first: they are given back
// before counting, so that what is counted is what the program holds.
qint64 residentBytes()
{
#ifdef BROKER_ASAN
    // Empties the sanitizer's quarantine so memory freed by the server shows up as released in the
    // count below.
    __sanitizer_purge_allocator();
#endif
    // The statm file lists sizes in pages, separated by blanks.
    QFile statm(QStringLiteral("/proc/self/statm"));
    // When the file cannot be opened, the result is 0.
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field is the resident page count. For example, 2500 pages at a 4096-byte page
    // size give 10,240,000 bytes. A missing field yields 0 through value() and toLongLong().
    return fields.value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

} // namespace

// Each test constructs its own DevServerClient. It talks to the server over real sockets, or
// through c.get/c.post and c.store(), and it changes limits or holds through c.server().
class HttpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every other test. Logging stays off, so only loggedWhile and the log-cut
    // test switch it on and capture standard output.
    void initTestCase() { ServerLog::setEnabled(false); }

    // Only GET and POST run handlers; HEAD answers like GET and changes
    // nothing; anything else is 405.
    void methodRules_data()
    {
        // Each row gives a method, a target and the status line the answer must start with.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        // Under GET these targets would change the store. Under HEAD they must answer 200 and
        // leave the store as it was, which methodRules checks afterwards.
        QTest::newRow("HEAD day mark") << QByteArray("HEAD") << QByteArray("/broker/rest/broker/dayMark/10086") << 200;
        QTest::newRow("HEAD new guest") << QByteArray("HEAD") << QByteArray("/broker/rest/broker/addGuest?iosDevice=h") << 200;
        QTest::newRow("HEAD follow") << QByteArray("HEAD")
                                     << QByteArray("/broker/rest/building/addCollect?brokerId=10086&relationId=305&sourceType=0")
                                     << 200;
        // Methods other than GET, HEAD and POST are refused with 405 before any handler runs, even
        // on paths that have a GET route.
        QTest::newRow("DELETE day mark") << QByteArray("DELETE") << QByteArray("/broker/rest/broker/dayMark/10086") << 405;
        QTest::newRow("PUT new guest") << QByteArray("PUT") << QByteArray("/broker/rest/broker/addGuest?iosDevice=h") << 405;
        QTest::newRow("OPTIONS") << QByteArray("OPTIONS") << QByteArray("/broker/rest/broker/dayMark/10086") << 405;
        QTest::newRow("PATCH") << QByteArray("PATCH") << QByteArray("/broker/rest/broker/updateBroker?id=10086&name=x") << 405;
        // A method the server does not know is treated the same as a known one it does not allow:
        // 405.
        QTest::newRow("made-up method") << QByteArray("BREW") << QByteArray("/broker/rest/broker/dayMark/10086") << 405;
        // Methods are compared case-sensitively, so "get" is not GET and gets 405.
        QTest::newRow("lower-case get") << QByteArray("get") << QByteArray("/broker/rest/broker/dayMark/10086") << 405;
    }
    // Sends one request per row and then checks three things: the status, that the connection
    // closed, and that the store is unchanged.
    void methodRules()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        DevServerClient c;
        // A copy of the store taken before the request. The comparisons below read it, and it
        // hands out the guest id the live store would have given next.
        DataStore before = c.store();
        bool closed = false;
        // Asks for Connection: close, so the exchange ends when the server closes instead of
        // running until the 3000 ms time-out.
        const QByteArray answer = DevServerClient::exchange(c.port(), method + ' ' + path + " HTTP/1.1\r\nHost: x\r\n"
                                                                      "Connection: close\r\n\r\n", 3000, &closed);
        // Compares the prefix only; for a 405 row that is "HTTP/1.1 405". The first 60 bytes are
        // printed when it fails.
        QVERIFY2(answer.startsWith(QByteArray("HTTP/1.1 " + QByteArray::number(status))), answer.left(60).constData());
        // Every row expects the connection closed, 405 rows included.
        QVERIFY(closed);
        // A 405 answer must name the allowed methods in this exact order and spelling.
        if (status == 405)
            QCOMPARE(headerOf(answer, "Allow"), QByteArray("GET, HEAD, POST"));
        // Nothing changed: points, follows, and the next guest id is the
        // one the store would have handed out anyway.
        QCOMPARE(c.store().pointsTotal(QStringLiteral("10086")), before.pointsTotal(QStringLiteral("10086")));
        // A HEAD or refused addCollect must not add a followed building.
        QCOMPARE(c.store().followedBuildings(QStringLiteral("10086")), before.followedBuildings(QStringLiteral("10086")));
        // Calling addGuest on the snapshot changes only the copy. If the live server hands out the
        // same id to a fresh GET, neither a HEAD nor a refused addGuest used up an id.
        QCOMPARE(c.get(QStringLiteral("rest/broker/addGuest?iosDevice=n")).obj().toString(), before.addGuest(QStringLiteral("n")));
    }

    // HEAD gets the headers GET gets, without the body.
    void headAnswersLikeGet()
    {
        // Both requests close their connections, so each exchange returns a whole answer without
        // waiting out the 3000 ms.
        DevServerClient c;
        const QByteArray get = DevServerClient::exchange(c.port(), "GET /broker/rest/building/queryBuildingInfo?id=301 HTTP/1.1\r\n"
                                                                   "Host: x\r\nConnection: close\r\n\r\n", 3000);
        // The same target as the GET above; only the method differs.
        const QByteArray head = DevServerClient::exchange(c.port(), "HEAD /broker/rest/building/queryBuildingInfo?id=301 HTTP/1.1\r\n"
                                                                    "Host: x\r\nConnection: close\r\n\r\n", 3000);
        // HEAD must succeed wherever GET does.
        QVERIFY(head.startsWith("HTTP/1.1 200"));
        // The answer must end right after its blank line. With a head of 120 bytes, indexOf gives
        // 116 and the size must be exactly 120.
        QCOMPARE(head.size(), head.indexOf("\r\n\r\n") + 4); // nothing after the headers
        // HEAD must still announce the body size GET would send.
        const QByteArray length = headerOf(head, "Content-Length");
        QCOMPARE(length, headerOf(get, "Content-Length"));
        // GET's body length is its total size minus the head and the four bytes of its blank line;
        // HEAD's Content-Length must equal it.
        QCOMPARE(length.toLongLong(), get.size() - (get.indexOf("\r\n\r\n") + 4));
        // The body type announced must match GET's as well.
        QCOMPARE(headerOf(head, "Content-Type"), headerOf(get, "Content-Type"));
    }

    // When a connection ends, and what is answered on it.
    void keepAliveAndClose_data()
    {
        // Each row gives the raw bytes sent on one connection, how many answers come back, and
        // whether the server closes the connection.
        QTest::addColumn<QByteArray>("requests");
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("closes");
        // Like kVersion, but asking the server to close after answering.
        const QByteArray close = "GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        // The kVersion request after the close is never answered, so only one answer comes back.
        QTest::newRow("pipelined after close") << close + kVersion << 1 << true;
        // Two keep-alive requests followed by a close request: all three are answered, then the
        // connection closes.
        QTest::newRow("pipelined, kept alive") << kVersion + kVersion + close << 3 << true;
        // HTTP/1.1 stays open by default. The exchange runs out its time limit and the connection
        // is still open when it returns.
        QTest::newRow("HTTP/1.1 stays open") << kVersion << 1 << false;
        // HTTP/1.0 closes by default, so the second request on the connection is not answered.
        QTest::newRow("HTTP/1.0 closes") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.0\r\n\r\n"
                                                       "GET /broker/sys/getVersion?type=0 HTTP/1.0\r\n\r\n")
                                         << 1 << true;
        // The keep-alive token is matched regardless of case. The third request has no such token
        // and ends the connection after its answer.
        QTest::newRow("HTTP/1.0 keep-alive") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.0\r\nConnection: keep-alive\r\n\r\n"
                                                           "GET /broker/sys/getVersion?type=0 HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n"
                                                           "GET /broker/sys/getVersion?type=0 HTTP/1.0\r\n\r\n")
                                             << 3 << true;
        // "close" counts even when listed with another token and written with a capital letter, so
        // the following kVersion is not answered.
        QTest::newRow("close among other tokens") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\nConnection: TE, Close\r\n\r\n")
                                                         + kVersion
                                                  << 1 << true;
    }
    void keepAliveAndClose()
    {
        QFETCH(QByteArray, requests);
        QFETCH(int, answers);
        QFETCH(bool, closes);
        DevServerClient c;
        bool closed = false;
        // Only 700 ms when the connection should stay open, since the exchange then runs until the
        // time limit; 5000 ms when a close should end it early.
        const QByteArray raw = DevServerClient::exchange(c.port(), requests, closes ? 5000 : 700, &closed);
        // Counts status lines in everything received on the connection.
        QCOMPARE(answerCount(raw), answers);
        QCOMPARE(closed, closes);
        // Only the HTTP/1.0 keep-alive row. headerOf reads the first answer, which must confirm
        // keep-alive because a 1.0 client would otherwise assume close.
        if (requests.startsWith("GET /broker/sys/getVersion?type=0 HTTP/1.0\r\nConnection: keep-alive"))
            QCOMPARE(headerOf(raw, "Connection").toLower(), QByteArray("keep-alive"));
        // When the connection closes, the raw bytes must include a Connection: close header in any
        // letter case.
        if (closes)
            QVERIFY(raw.toLower().contains("connection: close"));
    }

    // A client may shut its sending side right after its request (as
    // "nc -N" or a script does): the answer still reaches it.
    void answerReachesAHalfClosedClient()
    {
        // The raw POSIX shutdown below needs a connected socket and its descriptor, so this uses
        // QTcpSocket directly instead of exchange.
        DevServerClient c;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, c.port());
        QVERIFY(socket.waitForConnected(3000));
        // No Connection header, so only the half-close tells the server that nothing more is
        // coming.
        socket.write("GET /broker/rest/building/queryBuildingInfo?id=301 HTTP/1.1\r\nHost: x\r\n\r\n");
        // The request must be fully handed to the kernel before the sending side shuts; otherwise
        // the shutdown could cut it off.
        QVERIFY(socket.waitForBytesWritten(3000));
        // SHUT_WR sends a FIN while the receiving side stays open. The server sees end-of-stream
        // after the request but must still write its answer.
        QCOMPARE(::shutdown(int(socket.socketDescriptor()), SHUT_WR), 0);
        // Reads until the server closes, for at most 10 s.
        const QByteArray answer = readUntilClosed(socket, 10000);
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(60).constData());
        // The whole body arrived: its length after the blank line equals the announced
        // Content-Length.
        QCOMPARE(headerOf(answer, "Content-Length").toLongLong(), answer.size() - (answer.indexOf("\r\n\r\n") + 4));
    }

    // A held answer (every answer, or one path's): the request takes
    // effect when it arrives, the answer comes later on a connection that
    // closes after it. A cut one never comes; other paths are answered as
    // before.
    void heldAnswerComesLater_data()
    {
        // onePath holds only the dayMark path's answer; otherwise every answer is held. `cut`
        // drops the held answer instead of sending it late.
        QTest::addColumn<bool>("onePath");
        QTest::addColumn<bool>("cut");
        // `cut` applies only to a path hold; the hold on every answer takes only a time.
        QTest::newRow("every answer") << false << false;
        QTest::newRow("one path") << true << false;
        QTest::newRow("one path cut") << true << true;
    }
    // Checks that the request takes effect before its answer arrives: the points total rises while
    // nothing has come back yet.
    void heldAnswerComesLater()
    {
        QFETCH(bool, onePath);
        QFETCH(bool, cut);
        DevServerClient c;
        // A path hold with a time of 1500 and the row's `cut` flag.
        if (onePath)
            c.server().setPathHold(QStringLiteral("/broker/rest/broker/dayMark/10086"), 1500, cut);
        else
            c.server().setAnswerHold(1500);
        // Points before the request; a dayMark GET raises them as soon as the handler runs.
        const int before = c.store().pointsTotal(QStringLiteral("10086"));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, c.port());
        QVERIFY(socket.waitForConnected(3000));
        socket.write("GET /broker/rest/broker/dayMark/10086 HTTP/1.1\r\nHost: x\r\n\r\n");
        // QTRY_VERIFY keeps processing events until the points rise, so the server handles the
        // request during this wait.
        QTRY_VERIFY(c.store().pointsTotal(QStringLiteral("10086")) > before);
        // The handler has already run, yet no answer bytes have arrived: the answer is being held.
        QCOMPARE(socket.bytesAvailable(), 0);
        // 10 s covers the hold and the close that follows the answer.
        const QByteArray answer = readUntilClosed(socket, 10000);
        if (cut) {
            // A cut answer ends with the connection closed and nothing sent.
            QVERIFY2(answer.isEmpty(), answer.left(60).constData());
        } else {
            QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(60).constData());
            // A held answer carries Connection: close, even though the request did not ask for it.
            QCOMPARE(headerOf(answer, "Connection"), QByteArray("close"));
        }
        // With every answer held, another path would be held too, so only the path-hold rows go on
        // to test another path.
        if (!onePath)
            return;
        // A second connection to a path without a hold must be answered normally while the hold on
        // dayMark is still set.
        QTcpSocket other;
        other.connectToHost(QHostAddress::LocalHost, c.port());
        QVERIFY(other.waitForConnected(3000));
        other.write("GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        const QByteArray otherAnswer = readUntilClosed(other, 10000);
        QVERIFY2(otherAnswer.startsWith("HTTP/1.1 200"), otherAnswer.left(60).constData());
        // Removes the path hold from this test's server.
        c.server().clearPathHolds();
    }

    // Past a limit the answer is 431 or 413 and the connection closes.
    void limits_data()
    {
        // Each row is one oversized or malformed request and the single status expected before the
        // server closes.
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        // A 40 KiB target (40,960 bytes) makes the request line too long: 431.
        QTest::newRow("long request line") << "GET /broker/sys/getVersion?type=" + QByteArray(40 * 1024, 'a') + " HTTP/1.1\r\n\r\n"
                                           << 431;
        // The line has no CRLF, and the server still answers 431 once it has 40 KiB buffered,
        // without waiting for the line to end.
        QTest::newRow("request line without end") << "GET /broker/sys/getVersion?type=" + QByteArray(40 * 1024, 'a') << 431;
        // One header value of 40 KiB goes over the head size limit.
        QTest::newRow("huge header") << "GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nX-Big: " + QByteArray(40 * 1024, 'b')
                                            + "\r\n\r\n"
                                     << 431;
        QByteArray many = "GET /broker/sys/getVersion?type=0 HTTP/1.1\r\n";
        // 150 short header lines: the count of headers is over the limit even though their total
        // size is small.
        for (int i = 0; i < 150; ++i)
            many += "X-" + QByteArray::number(i) + ": 1\r\n";
        QTest::newRow("too many headers") << many + "\r\n" << 431;
        // 419,430,400 is 400 × 1,048,576 bytes, or 400 MiB. The head alone is refused with 413; no
        // body is sent.
        QTest::newRow("400 MB body") << QByteArray("POST /broker/rest/broker/upload HTTP/1.1\r\nHost: x\r\nContent-Length: 419430400\r\n"
                                                   "Content-Type: multipart/form-data; boundary=x\r\n\r\n")
                                     << 413;
        // Chunked bodies are not supported; the server answers 411 Length Required.
        QTest::newRow("chunked body") << QByteArray("POST /broker/rest/broker/upload HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                                                    "5\r\nhello\r\n0\r\n\r\n")
                                      << 411;
        // Two differing Content-Length values make the body's end unknown: 400.
        QTest::newRow("two lengths") << QByteArray("POST /broker/rest/broker/upload HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n"
                                                   "Content-Length: 50\r\n\r\nhello")
                                     << 400;
        // A negative length is not a valid Content-Length: 400.
        QTest::newRow("bad length") << QByteArray("POST /broker/rest/broker/upload HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n") << 400;
        // Versions other than HTTP/1.0 and 1.1 are answered with 505.
        QTest::newRow("HTTP/2 line") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/2.0\r\n\r\n") << 505;
        QTest::newRow("garbage") << QByteArray::fromHex("160301020001000001fc03030d0a0d0a") << 400;
    }
    // Sends one row, checks the status prefix and the close, then makes a fresh request to show
    // the server survived the refusal.
    void limits()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        DevServerClient c;
        bool closed = false;
        // 5000 ms is enough for the server to read the whole 40 KiB rows and close.
        const QByteArray answer = DevServerClient::exchange(c.port(), request, 5000, &closed);
        QVERIFY2(answer.startsWith(QByteArray("HTTP/1.1 " + QByteArray::number(status))), answer.left(60).constData());
        QVERIFY(closed);
        // The server goes on answering.
        QCOMPARE(c.get(QStringLiteral("sys/getVersion?type=0")).status, 200);
    }

    // Framing as RFC 9112 asks: every copy of a framing header counts, and
    // a request whose framing is in doubt is refused, with nothing after
    // it run as a request of its own.
    void framingRefused_data()
    {
        // Each refused request is followed by kVersion or a body where a wrong parse would make
        // those bytes a request of their own. framingRefused requires exactly one answer.
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const QByteArray post = "POST /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n";
        const QByteArray get = "GET /broker/sys/getVersion?type=0 HTTP/1.1\r\n";
        // An empty Content-Length must not be read as zero, or kVersion would be parsed and
        // answered as a second request.
        QTest::newRow("empty Content-Length") << post + "Content-Length:\r\n\r\n" + kVersion << 400;
        QTest::newRow("blank Content-Length") << post + "Content-Length:   \r\n\r\n" + kVersion << 400;
        // A list is refused even when its values agree.
        QTest::newRow("Content-Length list") << post + "Content-Length: 3, 3\r\n\r\nabc" << 400;
        // A sign in front of the number is refused.
        QTest::newRow("signed Content-Length") << post + "Content-Length: +3\r\n\r\nabc" << 400;
        // An empty copy followed by a valid one is still refused: every copy counts, not only the
        // last.
        QTest::newRow("empty then set Content-Length") << post + "Content-Length:\r\nContent-Length: 3\r\n\r\nabc" << 400;
        // A number too large for any integer type is answered 413, as an oversized body, rather
        // than 400.
        QTest::newRow("Content-Length past any number") << post + "Content-Length: 99999999999999999999999\r\n\r\n" << 413;
        // An empty Transfer-Encoding line does not hide a later chunked one; chunked is still seen
        // and answered with 411.
        QTest::newRow("empty Transfer-Encoding hides chunked")
            << post + "Transfer-Encoding:\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + kVersion << 411;
        // When Transfer-Encoding and Content-Length come together, the chunked encoding decides:
        // 411, with Content-Length ignored.
        QTest::newRow("Transfer-Encoding with Content-Length")
            << post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" << 411;
        // A CR that is not followed by LF inside a header value is refused.
        QTest::newRow("bare CR in a value") << get + "Host: x\r\nX-A: a\rb\r\n\r\n" << 400;
        // A lone CR cannot stand in for a line end between headers.
        QTest::newRow("bare CR between headers") << get + "Host: x\rX-A: b\r\n\r\n" << 400;
        // Control bytes in header values are refused, NUL included; QByteArray(1, '\0') puts a
        // real zero byte into the request.
        QTest::newRow("NUL in a value") << get + "Host: x\r\nX-A: a" + QByteArray(1, '\0') + "b\r\n\r\n" << 400;
        // The escape byte is refused, along with whatever follows it.
        QTest::newRow("escape in a value") << get + "Host: x\r\nX-A: a\x1b[2Jb\r\n\r\n" << 400;
        // DEL (0x7f) counts as a control byte too.
        QTest::newRow("DEL in a value") << get + "Host: x\r\nX-A: a\x7f\r\n\r\n" << 400;
        // Control bytes in the target are refused the same way.
        QTest::newRow("NUL in the target") << "GET /broker/sys/getVersion?type=0" + QByteArray(1, '\0') + " HTTP/1.1\r\nHost: x\r\n\r\n"
                                           << 400;
        QTest::newRow("bare CR in the target") << QByteArray("GET /broker/sys/get\rVersion?type=0 HTTP/1.1\r\nHost: x\r\n\r\n") << 400;
        QTest::newRow("control byte in the target") << QByteArray("GET /broker/sys/getVersion?type=\x01 HTTP/1.1\r\nHost: x\r\n\r\n")
                                                    << 400;
        // HTTP/1.1 without a Host header is refused, and the kVersion after it is not answered.
        QTest::newRow("HTTP/1.1 without Host") << get + "\r\n" + kVersion << 400;
        // Two Host headers are refused, even when they would agree.
        QTest::newRow("two Hosts") << get + "Host: x\r\nHost: y\r\n\r\n" + kVersion << 400;
        // Header names are compared without case, and the rule holds for HTTP/1.0 as well.
        QTest::newRow("two Hosts in HTTP/1.0") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.0\r\nHost: x\r\nhost: x\r\n\r\n")
                                               << 400;
        // Whitespace between a header name and its colon is refused.
        QTest::newRow("blank before the colon") << get + "Host : x\r\n\r\n" << 400;
        // A continuation line starting with a blank (an obsolete fold) is refused rather than
        // joined to the previous value.
        QTest::newRow("folded header") << get + "Host: x\r\nX-A: a\r\n b\r\n\r\n" << 400;
        // The request line allows exactly one space between its parts.
        QTest::newRow("double blank in the request line") << QByteArray("GET  /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n\r\n")
                                                          << 400;
        // The request line (RFC 9112 §3): a target of visible ASCII in
        // origin form (or the absolute form), nothing but empty lines
        // before it.
        QTest::newRow("tab in the target") << "GET /broker/sys/get\tVersion?type=0 HTTP/1.1\r\nHost: x\r\n\r\n" + kVersion << 400;
        // A second space splits the target in two and breaks the request line.
        QTest::newRow("blank in the target") << "GET /broker/sys/get Version?type=0 HTTP/1.1\r\nHost: x\r\n\r\n" + kVersion << 400;
        // Only visible ASCII is allowed in the target, so the raw multi-byte sequence is refused.
        QTest::newRow("UTF-8 in the target") << "GET /broker/sys/getVersion?type=\xe4\xb8\xad HTTP/1.1\r\nHost: x\r\n\r\n" + kVersion
                                             << 400;
        // A single byte above 0x7f is refused the same way.
        QTest::newRow("byte 0xff in the target") << "GET /broker/sys/getVersion?type=\xff HTTP/1.1\r\nHost: x\r\n\r\n" + kVersion << 400;
        // An origin-form target has to begin with "/".
        QTest::newRow("target without a slash") << "GET broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n\r\n" + kVersion << 400;
        // The asterisk form is not accepted, even for GET.
        QTest::newRow("asterisk target") << "GET * HTTP/1.1\r\nHost: x\r\n\r\n" + kVersion << 400;
        // The authority form (host:port) is not accepted either.
        QTest::newRow("authority target") << "GET 127.0.0.1:8092 HTTP/1.1\r\nHost: x\r\n\r\n" + kVersion << 400;
        // A target that starts with a query but has no path is refused.
        QTest::newRow("query-only target") << "GET ?type=0 HTTP/1.1\r\nHost: x\r\n\r\n" + kVersion << 400;
        // The absolute form is accepted only with the http scheme; see acceptedForms for an
        // uppercase one.
        QTest::newRow("other scheme") << "GET ftp://x/broker/sys/getVersion HTTP/1.1\r\nHost: x\r\n\r\n" + kVersion << 400;
        // The absolute form needs a non-empty host.
        QTest::newRow("absolute form without a host") << "GET http:///broker/sys/getVersion HTTP/1.1\r\nHost: x\r\n\r\n" + kVersion
                                                      << 400;
        // The absolute form must not carry user information before the host.
        QTest::newRow("absolute form with user") << "GET http://u@x/broker/sys/getVersion HTTP/1.1\r\nHost: x\r\n\r\n" + kVersion
                                                 << 400;
        // Only complete empty lines may come before the request line; a lone CR is refused.
        QTest::newRow("bare CR before the request line") << "\rGET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n\r\n" + kVersion
                                                         << 400;
        // CR CR LF is not an empty line, so the request is refused and the two kVersion copies
        // after it are not answered.
        QTest::newRow("CR CR LF before the request line") << "\r\r\n" + kVersion + kVersion << 400;
        // One empty line is allowed, but the lone CR after it is still refused.
        QTest::newRow("empty line, then a bare CR") << "\r\n\n\rGET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n\r\n" + kVersion
                                                    << 400;
        // Host is host[:port] (RFC 9112 §3.2, RFC 3986 §3.2.2).
        QTest::newRow("Host with a blank") << get + "Host: a b\r\n\r\n" + kVersion << 400;
        // Host carries no path.
        QTest::newRow("Host with a path") << get + "Host: x/y\r\n\r\n" + kVersion << 400;
        // Host carries no user information.
        QTest::newRow("Host with user") << get + "Host: u@x\r\n\r\n" + kVersion << 400;
        // The port must be digits.
        QTest::newRow("Host with a word for port") << get + "Host: x:http\r\n\r\n" + kVersion << 400;
        // The port has to fit in 0 to 65535; 65536 is refused.
        QTest::newRow("Host with port past 65535") << get + "Host: x:65536\r\n\r\n" + kVersion << 400;
        // Host may have at most one port.
        QTest::newRow("Host with two ports") << get + "Host: x:1:2\r\n\r\n" + kVersion << 400;
        // Host needs a host part before the port.
        QTest::newRow("Host port only") << get + "Host: :8092\r\n\r\n" + kVersion << 400;
        // An opening bracket for an IPv6 literal must be closed.
        QTest::newRow("Host with open bracket") << get + "Host: [::1\r\n\r\n" + kVersion << 400;
        // Brackets are for IPv6 literals only, so an IPv4 address inside them is refused.
        QTest::newRow("Host IPv4 in brackets") << get + "Host: [127.0.0.1]\r\n\r\n" + kVersion << 400;
        // A percent escape needs two hex digits after the sign.
        QTest::newRow("Host with a broken escape") << get + "Host: a%2\r\n\r\n" + kVersion << 400;
        // Non-ASCII bytes in Host are refused.
        QTest::newRow("Host with UTF-8") << get + "Host: \xe4\xb8\xad\r\n\r\n" + kVersion << 400;
        // A tab inside the value is refused, while blanks at either end are trimmed as usual.
        QTest::newRow("Host with a tab inside") << get + "Host: a\tb\r\n\r\n" + kVersion << 400;
        // HTTP/1.0 does not require Host, but when one is present it must still be valid.
        QTest::newRow("bad Host in HTTP/1.0") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.0\r\nHost: a b\r\n\r\n") << 400;
    }
    // Every row must get a single error answer and then a close. Bytes after a refused request are
    // never run.
    void framingRefused()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        DevServerClient c;
        bool closed = false;
        const QByteArray raw = DevServerClient::exchange(c.port(), request, 5000, &closed);
        // A status like "HTTP/1.1 400"; the first 60 bytes are printed when it fails.
        QVERIFY2(raw.startsWith(QByteArray("HTTP/1.1 " + QByteArray::number(status))), raw.left(60).constData());
        // Exactly one status line, even when a second whole request followed in the same send.
        QCOMPARE(answerCount(raw), 1);
        QVERIFY(closed);
    }

    // A bare LF ends a line wherever CRLF would, the head's empty line too.
    void bareLineFeeds_data()
    {
        // `answers` counts status lines, and every one of them must be a 200.
        QTest::addColumn<QByteArray>("requests");
        QTest::addColumn<int>("answers");
        // LF alone ends every line, including the request line and the blank line.
        QTest::newRow("LF only") << "GET /broker/sys/getVersion?type=0 HTTP/1.1\nHost: x\n\n" + kVersion << 2;
        // A CRLF-ended head may still end with a blank line made of a single LF.
        QTest::newRow("LF ends the head") << "GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n\n" + kVersion << 2;
        // The three body bytes "abc" are taken by Content-Length. kVersion after them is read as a
        // second request.
        QTest::newRow("LF with a body") << "POST /broker/sys/getVersion?type=0 HTTP/1.1\nHost: x\nContent-Length: 3\n\nabc" + kVersion << 2;
        // HTTP/1.0 needs no Host, and LF-only lines are accepted there too.
        QTest::newRow("HTTP/1.0 without Host") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.0\n\n") << 1;
    }
    // 1500 ms per row, since connections that are kept alive end only when the exchange runs out
    // of time.
    void bareLineFeeds()
    {
        QFETCH(QByteArray, requests);
        QFETCH(int, answers);
        DevServerClient c;
        const QByteArray raw = DevServerClient::exchange(c.port(), requests, 1500);
        QCOMPARE(answerCount(raw), answers);
        // Every answer must be a 200, not merely some status line.
        QCOMPARE(raw.count("HTTP/1.1 200"), answers);
    }

    // Forms the server takes: empty lines before a request, the absolute
    // form, every valid Host; a doubled slash after the base address finds
    // the route a single one finds.
    void acceptedForms_data()
    {
        // Each row holds a request the server accepts and a plainer request whose answer it must
        // equal.
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("sameAs"); // the request whose answer it gets
        // The districts route with an empty last segment; cityDistricts below uses a value there.
        const QByteArray districts = "GET /broker/sys/getDistricts/ HTTP/1.1\r\nHost: x\r\n\r\n";
        const QByteArray cityDistricts = "GET /broker/sys/getDistricts/3205 HTTP/1.1\r\nHost: x\r\n\r\n";
        // Empty lines before a request line are skipped.
        QTest::newRow("CRLF lines before") << "\r\n\r\n" + kVersion << kVersion;
        // LF-only empty lines are skipped too, mixed with CRLF.
        QTest::newRow("LF lines before") << "\n\n\r\n" + kVersion << kVersion;
        // The absolute form with the http scheme is routed by its path and query.
        QTest::newRow("absolute form") << QByteArray("GET http://127.0.0.1:8092/broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n\r\n")
                                       << kVersion;
        // The scheme is matched without case. An absolute target with no path means "/", so the
        // answer must equal that of "GET /?a=1".
        QTest::newRow("absolute form, no path") << QByteArray("GET HTTP://x?a=1 HTTP/1.1\r\nHost: x\r\n\r\n")
                                                << QByteArray("GET /?a=1 HTTP/1.1\r\nHost: x\r\n\r\n");
        // Host may carry a port.
        QTest::newRow("Host with port") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: 127.0.0.1:8092\r\n\r\n")
                                        << kVersion;
        // An IPv6 literal in brackets, followed by a port, is a valid Host.
        QTest::newRow("Host IPv6") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: [::1]:8092\r\n\r\n") << kVersion;
        // Percent escapes with two hex digits are allowed in a host name.
        QTest::newRow("Host name with escapes") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: a%2Db.example\r\n\r\n")
                                                << kVersion;
        // An empty Host value is accepted.
        QTest::newRow("Host empty") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost:\r\n\r\n") << kVersion;
        // A colon with no digits after it is accepted as an empty port.
        QTest::newRow("Host empty port") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x:\r\n\r\n") << kVersion;
        // A doubled slash right after /broker routes like a single one.
        QTest::newRow("doubled slash, empty city") << QByteArray("GET /broker//sys/getDistricts/ HTTP/1.1\r\nHost: x\r\n\r\n")
                                                   << districts;
        QTest::newRow("doubled slash, a city") << QByteArray("GET /broker//sys/getDistricts/3205 HTTP/1.1\r\nHost: x\r\n\r\n")
                                               << cityDistricts;
        QTest::newRow("doubled slash, a query") << QByteArray("GET /broker//sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n\r\n")
                                                << kVersion;
    }
    // Sends the reference request first and the row's request second, each on its own connection
    // to the same server, and compares what comes back.
    void acceptedForms()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, sameAs);
        DevServerClient c;
        // The body is everything after the head's blank line; headers are not compared, since they
        // may differ between the two answers.
        const auto bodyOf = [](const QByteArray &answer) { return answer.mid(answer.indexOf("\r\n\r\n") + 4); };
        const QByteArray expected = DevServerClient::exchange(c.port(), sameAs, 1500);
        const QByteArray answer = DevServerClient::exchange(c.port(), request, 1500);
        // Twelve bytes are "HTTP/1.1 " plus the three-digit status, so the statuses must match.
        QCOMPARE(answer.left(12), expected.left(12));
        QCOMPARE(bodyOf(answer), bodyOf(expected));
        // Exactly one answer per request.
        QCOMPARE(answerCount(answer), 1);
    }

    // An origin-form target is a path, also when it starts with "//" (not
    // a host); the log shows the path as it came, escapes and all.
    void originFormTargetIsAPath_data()
    {
        // Each row gives a target, the status its answer must carry, and the path text the log
        // line must show.
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("status");
        // The log line shows the target's path as it arrived, before any normalising.
        QTest::addColumn<QByteArray>("logged"); // the path in the log line
        QTest::newRow("plain") << QByteArray("/broker/sys/getVersion?type=0") << QByteArray("200")
                               << QByteArray("/broker/sys/getVersion");
        // The "//x" segment is part of the path, not a host, so no route matches: 404.
        QTest::newRow("a first segment after //") << QByteArray("//x/broker/sys/getVersion?type=0") << QByteArray("404")
                                                  << QByteArray("//x/broker/sys/getVersion");
        // A doubled slash before the base still finds the route, yet the log shows the path
        // exactly as sent.
        QTest::newRow("// before the base") << QByteArray("//broker/sys/getVersion?type=0") << QByteArray("200")
                                            << QByteArray("//broker/sys/getVersion");
        // Escaped slashes are not turned into separators for routing: 404.
        QTest::newRow("escaped slashes") << QByteArray("/broker%2Fsys%2FgetVersion?type=0") << QByteArray("404")
                                         << QByteArray("/broker%2Fsys%2FgetVersion");
        // %56 is the ASCII code for 'V'. An escaped letter is decoded for routing (200), while the
        // log keeps the escape.
        QTest::newRow("escaped letters") << QByteArray("/broker/sys/get%56ersion?type=0") << QByteArray("200")
                                         << QByteArray("/broker/sys/get%56ersion");
    }
    // Runs each exchange inside loggedWhile, so the server's log line for the request is captured.
    void originFormTargetIsAPath()
    {
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, logged);
        DevServerClient c;
        QByteArray answer;
        // The lambda captures `answer` by reference, so the exchange's result is still available
        // after the log is collected.
        const QByteArray log = loggedWhile([&] {
            answer = DevServerClient::exchange(c.port(), "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 3000);
        });
        // The status is checked in the answer first, then in the log.
        QVERIFY2(answer.startsWith(QByteArray("HTTP/1.1 " + status)), answer.left(60).constData());
        // The expected log line has the form "GET <path> type=0 -> <status>", with the query after
        // the path, separated by a blank.
        QVERIFY2(log.contains(QByteArray("GET " + logged + " type=0 -> " + status)), log.constData());
    }

    // "100 Continue" goes to HTTP/1.1 clients that ask for it, never to
    // HTTP/1.0 ones, which do not know interim answers.
    void interimAnswer_data()
    {
        // Each row gives the protocol version written in the request line and whether a 100
        // Continue must be sent first.
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("interim");
        QTest::newRow("HTTP/1.1") << QByteArray("HTTP/1.1") << true;
        QTest::newRow("HTTP/1.0") << QByteArray("HTTP/1.0") << false;
    }
    // Sends only the head with Expect: 100-continue, reads what comes before sending any body,
    // then sends the body and reads the final answer.
    void interimAnswer()
    {
        QFETCH(QByteArray, version);
        QFETCH(bool, interim);
        DevServerClient c;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, c.port());
        QVERIFY(socket.waitForConnected(3000));
        // The head announces a 3-byte body that is not yet sent, so the server can only answer it
        // with an interim response.
        socket.write("POST /broker/sys/getVersion?type=0 " + version + "\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n");
        QByteArray received;
        // Collects for up to 700 ms until a blank line shows up. For HTTP/1.0 nothing comes, so
        // the wait simply ends.
        QTest::qWaitFor([&] { return (received += socket.readAll()).contains("\r\n\r\n"); }, 700);
        // For HTTP/1.1 the first bytes must be exactly the interim status line and its empty line;
        // for HTTP/1.0 they must not be.
        QCOMPARE(received.startsWith("HTTP/1.1 100 Continue\r\n\r\n"), interim);
        // The body completes the request, and the final answer follows.
        socket.write("abc");
        received += readUntilClosed(socket, 3000);
        QVERIFY2(received.contains("HTTP/1.1 200"), received.constData());
        // The interim answer is sent at most once.
        QCOMPARE(received.count("100 Continue"), interim ? 1 : 0);
    }

    // A method or target of many kilobytes is cut in the log line.
    void longMethodAndTargetCutInTheLog_data()
    {
        // Each row puts 12,000 repeated bytes into the method, the path or the query, far longer
        // than any log line may be.
        QTest::addColumn<QByteArray>("request");
        // "M" plus 12,000 bytes: an unknown method 12,001 bytes long.
        QTest::newRow("long method") << "M" + QByteArray(12000, 'X') + " /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n\r\n";
        QTest::newRow("long path") << "GET /broker/" + QByteArray(12000, 'p') + " HTTP/1.1\r\nHost: x\r\n\r\n";
        QTest::newRow("long query") << "GET /broker/sys/getVersion?type=0&x=" + QByteArray(12000, 'q') + " HTTP/1.1\r\nHost: x\r\n\r\n";
        // The same long path but without Host, so it is refused, and the refusal's log line must
        // be cut too.
        QTest::newRow("long refused path") << "GET /broker/" + QByteArray(12000, 'p') + " HTTP/1.1\r\n\r\n";
    }
    // Redirects standard output the same way loggedWhile does. Afterwards every log line must be
    // shorter than 5000 bytes.
    void longMethodAndTargetCutInTheLog()
    {
        QFETCH(QByteArray, request);
        DevServerClient c;
        QTemporaryFile log;
        QVERIFY(log.open());
        ServerLog::setEnabled(true);
        std::fflush(stdout);
        const int saved = ::dup(STDOUT_FILENO);
        ::dup2(log.handle(), STDOUT_FILENO);
        // The trailing close request makes the exchange end once the server closes, instead of
        // running out its 3000 ms.
        const QByteArray raw = DevServerClient::exchange(c.port(), request + "GET /broker/x HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 3000);
        std::fflush(stdout);
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
        ServerLog::setEnabled(false);
        // Some answer must arrive, whatever its status.
        QVERIFY(raw.startsWith("HTTP/1.1 "));
        log.seek(0);
        // The lines are split on LF only; a trailing empty element is short and passes the size
        // check.
        const QList<QByteArray> lines = log.readAll().split('\n');
        QVERIFY(!lines.isEmpty());
        for (const QByteArray &line : lines)
            QVERIFY2(line.size() < 5000, line.left(100).constData());
        // The first line either marks the cut, with text ending "characters)", or shows a 4xx
        // status (" -> 4"), as the refusal rows do.
        QVERIFY(lines.first().contains("characters)") || lines.first().contains(" -> 4"));
    }

    // A body just under the limit still goes through to its handler.
    void largeBodyWithinTheLimit()
    {
        // Uses the client's multipart upload and checks the handler's own answer rather than a
        // server refusal.
        DevServerClient c;
        QByteArray big = DevServerClient::samplePng();
        // 6 × 1024 × 1024 = 6,291,456 extra bytes on top of the sample image.
        big.append(QByteArray(6 * 1024 * 1024, 'x'));
        const auto reply = c.post(QStringLiteral("rest/broker/upload"), DevServerClient::FilePart::Data, big);
        // A 200 means the server did not refuse the body with 413.
        QCOMPARE(reply.status, 200);
        // The value is the upload handler's own reply, so the handler read this body.
        QCOMPARE(reply.value(), QStringLiteral("图片不能超过4MB"));
    }

    // Slow or idle connections are closed; a request that is not whole
    // within its time-out is answered 408.
    void timeouts_data()
    {
        // Each row gives the bytes sent, whether they go one byte at a time, and the start of the
        // status line expected.
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("trickle");
        // An empty `answer` means the connection must close with nothing sent.
        QTest::addColumn<QByteArray>("answer"); // status line start, empty: closed without one
        // A connection that never sends anything is closed silently, with no 408.
        QTest::newRow("nothing sent") << QByteArray() << false << QByteArray();
        // After a whole request is answered, an idle keep-alive connection is closed without a
        // second answer.
        QTest::newRow("idle after an answer") << kVersion << false << QByteArray("HTTP/1.1 200");
        // The head has no blank line, so it never ends: 408.
        QTest::newRow("head never ends") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n") << false
                                         << QByteArray("HTTP/1.1 408");
        // 3 of 100 announced body bytes arrive, then nothing: 408.
        QTest::newRow("body never ends") << QByteArray("POST /broker/rest/broker/upload HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nabc")
                                         << false << QByteArray("HTTP/1.1 408");
        // Over 450 bytes sent at 10 ms each take more than 4 s, far past the 600 ms request
        // time-out set below. A steady trickle does not keep the connection alive.
        QTest::newRow("one byte at a time") << QByteArray("GET /broker/sys/getVersion?type=0&padding=" + QByteArray(400, 'p')
                                                          + " HTTP/1.1\r\nHost: x\r\n\r\n")
                                            << true << QByteArray("HTTP/1.1 408");
    }
    // Shortens the server's time-outs to a few hundred milliseconds, so each row's close comes
    // well inside the 20 s read below.
    void timeouts()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, trickle);
        QFETCH(QByteArray, answer);
        DevServerClient c;
        // Starts from the default limits; only the fields set below change.
        HttpLimits limits;
        limits.headTimeoutMs = 400;
        limits.requestTimeoutMs = 600;
        limits.idleTimeoutMs = 400;
        limits.lingerMs = 400;
        // The limits apply to connections made after this call; the socket below connects
        // afterwards.
        c.server().setLimits(limits);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, c.port());
        QVERIFY(socket.waitForConnected(3000));
        QByteArray received;
        if (trickle) {
            // Still sending when the time-out comes.
            for (qsizetype i = 0; i < sent.size() && socket.state() == QAbstractSocket::ConnectedState; ++i) {
                socket.write(sent.mid(i, 1));
                QTest::qWait(10);
                // Keeps reading while sending, so the 408 is caught even if the close follows it
                // quickly.
                received += socket.readAll();
            }
        } else {
            socket.write(sent);
        }
        // Waits for the server's close, for at most 20 s.
        received += readUntilClosed(socket, 20000);
        // Only the server can have closed the connection; the test never does.
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        // Rows with no expected status must have received nothing.
        if (answer.isEmpty())
            QVERIFY(received.isEmpty());
        else
            QVERIFY2(received.startsWith(answer), received.left(60).constData());
        // The server has dropped its record of the connection, not only closed the socket.
        QTRY_COMPARE(c.server().connectionCount(), 0);
    }

    // Bodies are bounded over all connections by the bytes that came, not
    // by the lengths announced: past the bound the body whose bytes would
    // cross it is refused with 503 and Retry-After; once the held ones are
    // answered, bodies go through again.
    void bodiesBoundedAcrossConnections()
    {
        // Counts only body bytes that have actually arrived. The limit is 100,000 bytes over all
        // connections, with bodies of 60,000 bytes each.
        DevServerClient c;
        HttpLimits limits;
        limits.maxBodyBytesHeld = 100000;
        c.server().setLimits(limits);
        // Announces 60,000 bytes; the first connection sends 50,000 of them now and the last
        // 10,000 later.
        const QByteArray head = "POST /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\nContent-Length: 60000\r\n\r\n";
        QTcpSocket first;
        first.connectToHost(QHostAddress::LocalHost, c.port());
        QVERIFY(first.waitForConnected(3000));
        first.write(head + QByteArray(50000, 'a'));
        // 50,000 body bytes have arrived and are held against the bound.
        QTRY_COMPARE(c.server().bodyBytesHeld(), 50000);

        // 50,000 more would cross the bound: refused once they come.
        QTcpSocket second;
        second.connectToHost(QHostAddress::LocalHost, c.port());
        QVERIFY(second.waitForConnected(3000));
        // Only the head: an announced length is not counted against the bound.
        second.write(head);
        // Gives the server 100 ms to read the head, then checks that nothing was added for it.
        QTest::qWait(100);
        QCOMPARE(c.server().bodyBytesHeld(), 50000);
        // 50,000 held plus 60,000 arriving would be 110,000, over 100,000, so this body is
        // refused.
        second.write(QByteArray(60000, 'b'));
        const QByteArray refused = readUntilClosed(second, 5000);
        QVERIFY2(refused.startsWith("HTTP/1.1 503"), refused.left(60).constData());
        // The refusal asks the client to retry after 1 second.
        QCOMPARE(headerOf(refused, "Retry-After"), QByteArray("1"));
        QCOMPARE(answerCount(refused), 1);
        // The refused body's bytes never joined the count.
        QCOMPARE(c.server().bodyBytesHeld(), 50000);
        // Requests without a body are not held back.
        QCOMPARE(c.get(QStringLiteral("sys/getVersion?type=0")).status, 200);

        // The last 10,000 bytes complete the first body, 60,000 in all, and it is answered.
        first.write(QByteArray(10000, 'a'));
        const QByteArray answered = readUntil(first, "\r\n\r\n", 5000);
        QVERIFY2(answered.startsWith("HTTP/1.1 200"), answered.left(60).constData());
        // The answered body's 60,000 bytes are released.
        QCOMPARE(c.server().bodyBytesHeld(), 0);
        // With nothing held, a whole 60,000-byte body fits under the bound.
        QVERIFY(DevServerClient::exchange(c.port(), head + QByteArray(60000, 'c'), 1000).startsWith("HTTP/1.1 200"));
        // A connection that goes away with its body half sent gives its
        // share back.
        first.write(head + QByteArray(10, 'a'));
        QTRY_COMPARE(c.server().bodyBytesHeld(), 10);
        // Dropping the connection mid-body must give its 10 bytes back.
        first.abort();
        QTRY_COMPARE(c.server().bodyBytesHeld(), 0);
    }

    // Heads announcing the largest bodies, with no body sent, hold
    // nothing: a small form is answered however many there are.
    void announcedBodiesHoldNothing()
    {
        // Uses the server's default limits as they are.
        DevServerClient c;
        const HttpLimits limits = c.server().limits();
        // Two more announcers than the number of full-size bodies the budget holds. With a budget
        // eight times maxBodyBytes, that makes 10; counting announced lengths would put it over by
        // two bodies.
        const int announcers = int(limits.maxBodyBytesHeld / limits.maxBodyBytes) + 2;
        std::vector<std::unique_ptr<QTcpSocket>> silent;
        for (int i = 0; i < announcers; ++i) {
            silent.push_back(std::make_unique<QTcpSocket>());
            silent.back()->connectToHost(QHostAddress::LocalHost, c.port());
            QVERIFY(silent.back()->waitForConnected(3000));
            // Each announces the largest allowed body and then sends nothing more.
            silent.back()->write("POST /broker/rest/broker/upload HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=x\r\n"
                                 "Content-Length: "
                                 + QByteArray::number(limits.maxBodyBytes) + "\r\n\r\n");
            // The head has reached the kernel before the next socket connects.
            QVERIFY(silent.back()->waitForBytesWritten(3000));
        }
        // Every silent connection has been accepted and is being held open.
        QTRY_COMPARE(c.server().connectionCount(), announcers);
        // A short form body, which the login handler reads along with the query.
        const QByteArray form = "userName=13800000000&password=123456&device=walk-00001";
        bool closed = false;
        const QByteArray answer = DevServerClient::exchange(
            c.port(),
            "POST /broker/rest/broker/login1?userName=13800000000&password=123456 HTTP/1.1\r\nHost: x\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\nContent-Length: "
                + QByteArray::number(form.size()) + "\r\n\r\n" + form,
            5000, &closed);
        // The small body is not refused with 503 in spite of all the announced lengths.
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(60).constData());
        // The handler ran and answered with a result of 1.
        QVERIFY(answer.contains("\"result\":1"));
        // Announced lengths with no body sent hold nothing.
        QCOMPARE(c.server().bodyBytesHeld(), 0);
        // The silent connections are not closed for what they announced.
        for (const auto &s : silent)
            QCOMPARE(s->state(), QAbstractSocket::ConnectedState);
    }

    // Fifty of the largest bodies sent at once (to scale: a budget of eight
    // of them): the bytes held never pass the budget, every connection is
    // answered (200 or 503), and the budget is whole again afterwards.
    void manyLargeBodiesStayWithinTheBudget()
    {
        // Fifty senders each send a whole 80 KiB body at once, against a budget of eight bodies.
        DevServerClient c;
        HttpLimits limits;
        // 80 × 1024 = 81,920 bytes per body.
        limits.maxBodyBytes = 80 * 1024;
        // 8 × 81,920 = 655,360 bytes may be held over all connections.
        limits.maxBodyBytesHeld = 8 * limits.maxBodyBytes;
        c.server().setLimits(limits);
        constexpr int kSenders = 50;
        const QByteArray request = "POST /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: "
                                   + QByteArray::number(limits.maxBodyBytes) + "\r\n\r\n"
                                   + QByteArray(int(limits.maxBodyBytes), 'z');
        std::vector<std::unique_ptr<QTcpSocket>> senders;
        std::vector<QByteArray> answers(kSenders);
        for (int i = 0; i < kSenders; ++i) {
            senders.push_back(std::make_unique<QTcpSocket>());
            senders.back()->connectToHost(QHostAddress::LocalHost, c.port());
            QVERIFY(senders.back()->waitForConnected(3000));
        }
        // All fifty sends are queued before the event loop runs, so they arrive at the server
        // together.
        for (const auto &s : senders)
            s->write(request);
        qint64 peak = 0;
        // At most 60 s for every sender to be closed.
        QDeadlineTimer deadline(60000);
        const auto allClosed = [&] {
            return std::all_of(senders.cbegin(), senders.cend(),
                               [](const auto &s) { return s->state() == QAbstractSocket::UnconnectedState; });
        };
        // Each pass runs the server for up to 5 ms and then samples the bytes it holds, so the
        // peak is seen between event-loop turns.
        while (!allClosed() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            peak = qMax(peak, c.server().bodyBytesHeld());
            // Reading every socket keeps answers from piling up on this side.
            for (int i = 0; i < kSenders; ++i)
                answers[size_t(i)] += senders[size_t(i)]->readAll();
        }
        // Every connection was closed within the time limit.
        QVERIFY(allClosed());
        // The held count never went over the budget at any sample.
        QVERIFY2(peak <= limits.maxBodyBytesHeld, qPrintable(QString::number(peak)));
        int served = 0;
        for (const QByteArray &a : answers) {
            // A connection is either served or refused with 503; nothing else is allowed.
            QVERIFY2(a.startsWith("HTTP/1.1 200") || a.startsWith("HTTP/1.1 503"), a.left(60).constData());
            served += a.startsWith("HTTP/1.1 200") ? 1 : 0;
        }
        // The budget lets at least one body through.
        QVERIFY(served >= 1);
        // Everything held has been released.
        QCOMPARE(c.server().bodyBytesHeld(), 0);
    }

    // Fifty large bodies at once (to scale: a budget of eight of them):
    // the memory the server takes for them stays near the budget, and it is
    // given back once they are answered. The senders send from one shared
    // buffer, so this process's memory is the server's.
    void largeBodiesTakeMemoryNearTheBudgetAndGiveItBack()
    {
        // Like the previous test but with 1 MiB bodies against an 8 MiB budget. It measures
        // resident memory instead of the server's own count.
        DevServerClient c;
        HttpLimits limits;
        // 1,048,576 bytes per body.
        limits.maxBodyBytes = 1024 * 1024;
        limits.maxBodyBytesHeld = 8 * limits.maxBodyBytes;
        c.server().setLimits(limits);
        constexpr int kSenders = 50;
        const QByteArray request = "POST /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: "
                                   + QByteArray::number(limits.maxBodyBytes) + "\r\n\r\n"
                                   + QByteArray(int(limits.maxBodyBytes), 'z');
        // Raw non-blocking sockets send straight out of the shared `request` buffer, so this side
        // adds no per-socket copy of the body.
        struct Sender
        {
            // -1 means not opened, and the close guard skips it.
            int fd = -1;
            // How much of `request` has been handed to the kernel so far.
            qsizetype sent = 0;
            QByteArray answer;
            // Set once recv reports end of stream or a hard error.
            bool closed = false;
        };
        std::vector<Sender> senders(kSenders);
        // Closes every opened descriptor on any exit, including an early return from a failed
        // QVERIFY.
        const auto closeAll = qScopeGuard([&] {
            for (Sender &s : senders)
                if (s.fd >= 0)
                    ::close(s.fd);
        });
        for (Sender &s : senders) {
            // Non-blocking, so connect and send below never stall the loop that also runs the
            // server.
            s.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            // The port and address have to be in network byte order.
            address.sin_port = htons(c.port());
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            QVERIFY(s.fd >= 0);
            // A non-blocking connect usually returns -1 with EINPROGRESS; that counts as started.
            QVERIFY(::connect(s.fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 || errno == EINPROGRESS);
        }
        // All fifty connections are accepted before the baseline is taken, so connection setup is
        // not counted as body memory.
        QTRY_COMPARE(c.server().connectionCount(), kSenders);
        // The baseline that the peak and the final memory are compared against.
        const qint64 before = residentBytes();
        qint64 peak = before;
        QElapsedTimer sampled;
        sampled.start();
        QDeadlineTimer deadline(60000);
        const auto allClosed = [&] { return std::all_of(senders.cbegin(), senders.cend(), [](const Sender &s) { return s.closed; }); };
        // One pass pushes each sender's bytes and drains its answer, then runs the server, until
        // all are closed or 60 s pass.
        while (!allClosed() && !deadline.hasExpired()) {
            for (Sender &s : senders) {
                if (s.closed)
                    continue;
                if (s.sent < request.size()) {
                    // MSG_NOSIGNAL makes a send to a connection the server closed fail with an
                    // error instead of raising SIGPIPE.
                    const ssize_t n = ::send(s.fd, request.constData() + s.sent, size_t(request.size() - s.sent), MSG_NOSIGNAL | MSG_DONTWAIT);
                    // A partial send moves `sent` forward; the rest goes on a later pass.
                    if (n > 0)
                        s.sent += n;
                    else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                        s.sent = request.size(); // refused and closed: nothing more goes
                }
                // Reads up to 4096 bytes of the answer per pass.
                char chunk[4096];
                // MSG_DONTWAIT returns at once when nothing has arrived.
                const ssize_t got = ::recv(s.fd, chunk, sizeof chunk, MSG_DONTWAIT);
                // 0 means the server closed the connection; errors other than EAGAIN end it too.
                if (got > 0)
                    s.answer.append(chunk, got);
                else if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                    s.closed = true;
            }
            // Gives the server, which runs on this thread, 2 ms per pass.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            // Samples memory every 20 ms or so, not on every pass, since each reading opens /proc
            // and may purge the sanitizer's allocator.
            if (sampled.elapsed() >= 20) {
                peak = qMax(peak, residentBytes());
                sampled.restart();
            }
        }
        // Every sender reached the close within the time limit.
        QVERIFY(allClosed());
        int served = 0;
        for (const Sender &s : senders) {
            QVERIFY2(s.answer.startsWith("HTTP/1.1 200") || s.answer.startsWith("HTTP/1.1 503"), s.answer.left(60).constData());
            served += s.answer.startsWith("HTTP/1.1 200") ? 1 : 0;
        }
        QVERIFY(served >= 1);
        // The server holds no body bytes once all are answered.
        QCOMPARE(c.server().bodyBytesHeld(), 0);
        // The budget, and room for the connections' read buffers.
        const qint64 slack = 8 * 1024 * 1024;
        // Growth over the baseline must stay within 16 MiB, the 8 MiB budget plus the slack,
        // although 50 MiB was sent. The message gives both figures in MiB.
        QVERIFY2(peak - before <= limits.maxBodyBytesHeld + slack,
                 qPrintable(QStringLiteral("peak %1 MB over %2 MB").arg((peak - before) >> 20).arg(before >> 20)));
        // The trim runs once the last body is gone.
        QTRY_VERIFY2(residentBytes() - before <= slack / 2,
                     qPrintable(QStringLiteral("%1 MB kept").arg((residentBytes() - before) >> 20)));
    }

    // Past maxConnections new connections wait in the listen queue, and
    // are taken as soon as one closes.
    void connectionsBeyondTheBoundWait()
    {
        // A bound of three connections; the fourth connect below has to wait.
        DevServerClient c;
        HttpLimits limits;
        limits.maxConnections = 3;
        c.server().setLimits(limits);
        std::vector<std::unique_ptr<QTcpSocket>> open;
        for (int i = 0; i < 3; ++i) {
            open.push_back(std::make_unique<QTcpSocket>());
            open.back()->connectToHost(QHostAddress::LocalHost, c.port());
            QVERIFY(open.back()->waitForConnected(3000));
        }
        // The first three are accepted.
        QTRY_COMPARE(c.server().connectionCount(), 3);
        QTcpSocket waiting;
        waiting.connectToHost(QHostAddress::LocalHost, c.port());
        // The kernel completes the handshake from the listen queue even though the server has not
        // accepted it.
        QVERIFY(waiting.waitForConnected(3000)); // queued by the kernel
        // The request sits in the kernel's buffer until the server accepts the connection.
        waiting.write(kVersion);
        QTest::qWait(500);
        // After 500 ms the server still has not taken the fourth connection.
        QCOMPARE(c.server().connectionCount(), 3);
        // And it has not answered it.
        QCOMPARE(waiting.bytesAvailable(), 0);
        // Closing one of the three frees a slot, and the waiting connection is taken.
        open.front()->abort();
        // Waits for the head of the answer only, since the connection stays open.
        const QByteArray answer = readUntil(waiting, "\r\n\r\n", 5000);
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(60).constData());
        // One closed and one taken, so the count is back to three.
        QCOMPARE(c.server().connectionCount(), 3);
    }

    // A connection with many pipelined requests whose answers are never
    // read gets a few requests per turn: a request on another connection
    // is answered long before the flood is.
    void pipelinedFloodLeavesOthersATurn()
    {
        // Four connections each pipeline 200 requests and never read the answers. One other
        // connection's request must be answered first.
        DevServerClient c;
        constexpr int kConnections = 4;
        constexpr int kRequests = 200;
        int handled = 0;
        // `handled` rises once for each flood request the server runs.
        c.server().addHandlers(std::make_unique<CountingHandlers>(&handled));
        QByteArray flood;
        for (int i = 0; i < kRequests; ++i)
            flood += "GET /broker/test/count HTTP/1.1\r\nHost: x\r\n\r\n";
        std::vector<std::unique_ptr<QTcpSocket>> flooding;
        for (int i = 0; i < kConnections; ++i) {
            flooding.push_back(std::make_unique<QTcpSocket>());
            // A read buffer of one byte stops this socket from draining the socket's kernel
            // buffer, so the server's answers back up.
            flooding.back()->setReadBufferSize(1); // answers are not taken
            flooding.back()->connectToHost(QHostAddress::LocalHost, c.port());
            QVERIFY(flooding.back()->waitForConnected(3000));
            flooding.back()->write(flood);
            // Blocks only on this socket's write, so the server does not run yet.
            QVERIFY(flooding.back()->waitForBytesWritten(3000));
        }
        // Sent before the server's event loop runs again: however fast it
        // is, the normal request arrives while the flood is still queued.
        QTcpSocket normal;
        normal.connectToHost(QHostAddress::LocalHost, c.port());
        QVERIFY(normal.waitForConnected(3000));
        // Sent before the event loop has run, so it waits in line with the whole flood.
        normal.write(kVersion);
        QVERIFY(normal.waitForBytesWritten(3000));
        // No flood request has run yet, which confirms that the server has not had a turn.
        QCOMPARE(handled, 0);
        // Counted when the answer arrives: the flood goes on while the
        // test reads it.
        int handledAtAnswer = -1;
        // Records `handled` at the first bytes of the normal answer, before the flood can go on
        // while the test reads.
        connect(&normal, &QTcpSocket::readyRead, this, [&] {
            if (handledAtAnswer < 0)
                handledAtAnswer = handled;
        });
        // Waits up to 20 s for the end of the normal answer's head.
        const QByteArray answer = readUntil(normal, "\r\n\r\n", 20000);
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(60).constData());
        // Fewer than half of the 800 flood requests, 400, may run before the normal answer
        // arrives.
        QVERIFY2(handledAtAnswer >= 0 && handledAtAnswer < kConnections * kRequests / 2,
                 qPrintable(QString::number(handledAtAnswer)));
    }

    // A burst of connects is queued by the kernel (a long listen queue),
    // not dropped to be retried a second later.
    void connectBurstQueued()
    {
        // Opens 300 connections while the server does not run, then checks that the kernel
        // completed every one.
        DevServerClient c;
        // Far more connections than a short listen queue would hold.
        constexpr int kBurst = 300;
        // Connected while the server's event loop does not run: only the
        // listen queue holds them.
        std::vector<int> sockets;
        // Closes every descriptor on any exit, including a failed QVERIFY.
        const auto closeAll = qScopeGuard([&] {
            for (const int fd : sockets)
                ::close(fd);
        });
        // The loopback address and the server's port, in network byte order.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(c.port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < kBurst; ++i) {
            // Non-blocking, so each connect returns at once and the server gets no turn.
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            QVERIFY(fd >= 0);
            sockets.push_back(fd);
            ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        }
        // A dropped SYN is sent again only after a second.
        QDeadlineTimer deadline(800);
        // Counted anew on each pass.
        int connected = 0;
        while (!deadline.hasExpired()) {
            connected = 0;
            for (const int fd : sockets) {
                // A zero time-out: POLLOUT only says whether the connection is already up.
                pollfd p{fd, POLLOUT, 0};
                int error = 0;
                socklen_t size = sizeof error;
                // Writable and with no pending error means the handshake completed.
                if (::poll(&p, 1, 0) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
                    ++connected;
            }
            // Stops as soon as all 300 are up.
            if (connected == kBurst)
                break;
            // Sleeps without running the event loop, so only the kernel's queue can hold the
            // connections.
            QThread::msleep(20);
        }
        // All 300 completed within 800 ms, so none waited a second for a SYN to be sent again.
        QCOMPARE(connected, kBurst);
        // And the server takes them all.
        QTRY_COMPARE_WITH_TIMEOUT(c.server().connectionCount(), kBurst, 10000);
    }

    // Out of file descriptors the server stops accepting (once, without
    // spinning on accept()) and goes on when a connection closes.
    void acceptingPausesWithoutDescriptors()
    {
        // Lowers the open-file limit so that accept fails, watches the server pause, and restores
        // the limit before every QVERIFY that could fail.
        DevServerClient c;
        // The signal's first argument is true on pausing and false on resuming.
        QSignalSpy paused(&c.server(), &DevServer::acceptingPausedChanged);
        rlimit saved{};
        QVERIFY(::getrlimit(RLIMIT_NOFILE, &saved) == 0);
        // Counts this process's open descriptors by listing the entries in /proc/self/fd.
        const auto openDescriptors = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
        rlimit tight = saved;
        // Leaves only 16 free descriptors. Client and server run in one process, so each of the 24
        // connections uses two.
        tight.rlim_cur = rlim_t(openDescriptors + 16);
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &tight) == 0);
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        // 24 connections need 48 descriptors, more than the 16 left.
        for (int i = 0; i < 24; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, c.port());
            clients.push_back(std::move(socket));
            // Runs the server between connects, so it accepts until no descriptors are left.
            QCoreApplication::processEvents();
        }
        // Up to 10 s for the server to report that it paused.
        const bool pausedInTime = QTest::qWaitFor([&] { return c.server().isAcceptingPaused(); }, 10000);
        // Restores the limit before the check, so a failure does not leave the rest of the run
        // short of descriptors.
        if (!pausedInTime)
            ::setrlimit(RLIMIT_NOFILE, &saved);
        QVERIFY(pausedInTime);
        // Paused, not spinning: a second of waiting costs a few retries.
        const qint64 failed = c.server().failedAccepts();
        QTest::qWait(1000);
        const qint64 retries = c.server().failedAccepts() - failed;
        // Paused exactly once, not toggling on every failed accept.
        QCOMPARE(paused.count(), 1);
        // Closing connections frees descriptors; waiting ones are accepted.
        // With more connections waiting than descriptors freed the server
        // pauses again in the same pass, so the signal tells, not the state.
        const auto resumedOnce = [&] {
            // Resumed means at least one emission carried false.
            return std::any_of(paused.cbegin(), paused.cend(), [](const QList<QVariant> &args) { return !args.at(0).toBool(); });
        };
        // Closing 8 clients frees descriptors on both sides of each connection.
        for (int i = 0; i < 8; ++i)
            clients[size_t(i)]->abort();
        const bool resumed = QTest::qWaitFor(resumedOnce, 10000);
        ::setrlimit(RLIMIT_NOFILE, &saved);
        QVERIFY(resumed);
        // Fewer than 10 failed accepts during the second of waiting.
        QVERIFY2(retries < 10, qPrintable(QString::number(retries)));
        // With descriptors to spare again every waiting connection is taken
        // and the server stays accepting, also once nothing is left waiting.
        clients.clear();
        // Accepting again now that descriptors are free.
        QTRY_VERIFY_WITH_TIMEOUT(!c.server().isAcceptingPaused(), 10000);
        // Every connection, accepted late or not, has been released by the server.
        QTRY_COMPARE_WITH_TIMEOUT(c.server().connectionCount(), 0, 10000);
        // A fresh request is answered.
        QCOMPARE(c.get(QStringLiteral("sys/getVersion?type=0")).status, 200);
        // It stays unpaused after the request, with nothing left waiting.
        QVERIFY(!c.server().isAcceptingPaused());
    }
};

BROKER_TEST_MAIN(HttpTest)
#include "tst_http.moc"
