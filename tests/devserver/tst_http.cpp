// The development server's connections: which methods run handlers, when a
// connection closes, and the limits and time-outs of requests.
#include "DevServerClient.h"
#include "ServerLog.h"

#include <QDir>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>

namespace {

const QByteArray kVersion = "GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n\r\n";

// The answers in `raw`, split at their status lines.
int answerCount(const QByteArray &raw)
{
    return int(raw.count("HTTP/1.1 "));
}

QByteArray headerOf(const QByteArray &answer, const QByteArray &name)
{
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
    QByteArray answer;
    QDeadlineTimer deadline(ms);
    while (socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        answer += socket.readAll();
    }
    return answer + socket.readAll();
}

} // namespace

class HttpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ServerLog::setEnabled(false); }

    // Only GET and POST run handlers; HEAD answers like GET and changes
    // nothing; anything else is 405.
    void methodRules_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("HEAD day mark") << QByteArray("HEAD") << QByteArray("/broker/rest/broker/dayMark/10086") << 200;
        QTest::newRow("HEAD new guest") << QByteArray("HEAD") << QByteArray("/broker/rest/broker/addGuest?iosDevice=h") << 200;
        QTest::newRow("HEAD follow") << QByteArray("HEAD")
                                     << QByteArray("/broker/rest/building/addCollect?brokerId=10086&relationId=305&sourceType=0")
                                     << 200;
        QTest::newRow("DELETE day mark") << QByteArray("DELETE") << QByteArray("/broker/rest/broker/dayMark/10086") << 405;
        QTest::newRow("PUT new guest") << QByteArray("PUT") << QByteArray("/broker/rest/broker/addGuest?iosDevice=h") << 405;
        QTest::newRow("OPTIONS") << QByteArray("OPTIONS") << QByteArray("/broker/rest/broker/dayMark/10086") << 405;
        QTest::newRow("PATCH") << QByteArray("PATCH") << QByteArray("/broker/rest/broker/updateBroker?id=10086&name=x") << 405;
        QTest::newRow("made-up method") << QByteArray("BREW") << QByteArray("/broker/rest/broker/dayMark/10086") << 405;
        QTest::newRow("lower-case get") << QByteArray("get") << QByteArray("/broker/rest/broker/dayMark/10086") << 405;
    }
    void methodRules()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        DevServerClient c;
        DataStore before = c.store();
        bool closed = false;
        const QByteArray answer = DevServerClient::exchange(c.port(), method + ' ' + path + " HTTP/1.1\r\nHost: x\r\n"
                                                                      "Connection: close\r\n\r\n", 3000, &closed);
        QVERIFY2(answer.startsWith(QByteArray("HTTP/1.1 " + QByteArray::number(status))), answer.left(60).constData());
        QVERIFY(closed);
        if (status == 405)
            QCOMPARE(headerOf(answer, "Allow"), QByteArray("GET, HEAD, POST"));
        // Nothing changed: points, follows, and the next guest id is the
        // one the store would have handed out anyway.
        QCOMPARE(c.store().pointsTotal(QStringLiteral("10086")), before.pointsTotal(QStringLiteral("10086")));
        QCOMPARE(c.store().followedBuildings(QStringLiteral("10086")), before.followedBuildings(QStringLiteral("10086")));
        QCOMPARE(c.get(QStringLiteral("rest/broker/addGuest?iosDevice=n")).obj().toString(), before.addGuest(QStringLiteral("n")));
    }

    // HEAD gets the headers GET gets, without the body.
    void headAnswersLikeGet()
    {
        DevServerClient c;
        const QByteArray get = DevServerClient::exchange(c.port(), "GET /broker/rest/building/queryBuildingInfo?id=301 HTTP/1.1\r\n"
                                                                   "Host: x\r\nConnection: close\r\n\r\n", 3000);
        const QByteArray head = DevServerClient::exchange(c.port(), "HEAD /broker/rest/building/queryBuildingInfo?id=301 HTTP/1.1\r\n"
                                                                    "Host: x\r\nConnection: close\r\n\r\n", 3000);
        QVERIFY(head.startsWith("HTTP/1.1 200"));
        QCOMPARE(head.size(), head.indexOf("\r\n\r\n") + 4); // nothing after the headers
        const QByteArray length = headerOf(head, "Content-Length");
        QCOMPARE(length, headerOf(get, "Content-Length"));
        QCOMPARE(length.toLongLong(), get.size() - (get.indexOf("\r\n\r\n") + 4));
        QCOMPARE(headerOf(head, "Content-Type"), headerOf(get, "Content-Type"));
    }

    // When a connection ends, and what is answered on it.
    void keepAliveAndClose_data()
    {
        QTest::addColumn<QByteArray>("requests");
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("closes");
        const QByteArray close = "GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        QTest::newRow("pipelined after close") << close + kVersion << 1 << true;
        QTest::newRow("pipelined, kept alive") << kVersion + kVersion + close << 3 << true;
        QTest::newRow("HTTP/1.1 stays open") << kVersion << 1 << false;
        QTest::newRow("HTTP/1.0 closes") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.0\r\n\r\n"
                                                       "GET /broker/sys/getVersion?type=0 HTTP/1.0\r\n\r\n")
                                         << 1 << true;
        QTest::newRow("HTTP/1.0 keep-alive") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.0\r\nConnection: keep-alive\r\n\r\n"
                                                           "GET /broker/sys/getVersion?type=0 HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n"
                                                           "GET /broker/sys/getVersion?type=0 HTTP/1.0\r\n\r\n")
                                             << 3 << true;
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
        const QByteArray raw = DevServerClient::exchange(c.port(), requests, closes ? 5000 : 700, &closed);
        QCOMPARE(answerCount(raw), answers);
        QCOMPARE(closed, closes);
        if (requests.startsWith("GET /broker/sys/getVersion?type=0 HTTP/1.0\r\nConnection: keep-alive"))
            QCOMPARE(headerOf(raw, "Connection").toLower(), QByteArray("keep-alive"));
        if (closes)
            QVERIFY(raw.toLower().contains("connection: close"));
    }

    // A client may shut its sending side right after its request (as
    // "nc -N" or a script does): the answer still reaches it.
    void answerReachesAHalfClosedClient()
    {
        DevServerClient c;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, c.port());
        QVERIFY(socket.waitForConnected(3000));
        socket.write("GET /broker/rest/building/queryBuildingInfo?id=301 HTTP/1.1\r\nHost: x\r\n\r\n");
        QVERIFY(socket.waitForBytesWritten(3000));
        QCOMPARE(::shutdown(int(socket.socketDescriptor()), SHUT_WR), 0);
        const QByteArray answer = readUntilClosed(socket, 10000);
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(60).constData());
        QCOMPARE(headerOf(answer, "Content-Length").toLongLong(), answer.size() - (answer.indexOf("\r\n\r\n") + 4));
    }

    // A held answer: the request takes effect when it arrives, the answer
    // comes later on a connection that closes after it.
    void heldAnswerComesLater()
    {
        DevServerClient c;
        c.server().setAnswerHold(1500);
        const int before = c.store().pointsTotal(QStringLiteral("10086"));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, c.port());
        QVERIFY(socket.waitForConnected(3000));
        socket.write("GET /broker/rest/broker/dayMark/10086 HTTP/1.1\r\nHost: x\r\n\r\n");
        QTRY_VERIFY(c.store().pointsTotal(QStringLiteral("10086")) > before);
        QCOMPARE(socket.bytesAvailable(), 0);
        const QByteArray answer = readUntilClosed(socket, 10000);
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(60).constData());
        QCOMPARE(headerOf(answer, "Connection"), QByteArray("close"));
    }

    // Past a limit the answer is 431 or 413 and the connection closes.
    void limits_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::newRow("long request line") << "GET /broker/sys/getVersion?type=" + QByteArray(40 * 1024, 'a') + " HTTP/1.1\r\n\r\n"
                                           << 431;
        QTest::newRow("request line without end") << "GET /broker/sys/getVersion?type=" + QByteArray(40 * 1024, 'a') << 431;
        QTest::newRow("huge header") << "GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nX-Big: " + QByteArray(40 * 1024, 'b')
                                            + "\r\n\r\n"
                                     << 431;
        QByteArray many = "GET /broker/sys/getVersion?type=0 HTTP/1.1\r\n";
        for (int i = 0; i < 150; ++i)
            many += "X-" + QByteArray::number(i) + ": 1\r\n";
        QTest::newRow("too many headers") << many + "\r\n" << 431;
        QTest::newRow("400 MB body") << QByteArray("POST /broker/rest/broker/upload HTTP/1.1\r\nHost: x\r\nContent-Length: 419430400\r\n"
                                                   "Content-Type: multipart/form-data; boundary=x\r\n\r\n")
                                     << 413;
        QTest::newRow("chunked body") << QByteArray("POST /broker/rest/broker/upload HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                                                    "5\r\nhello\r\n0\r\n\r\n")
                                      << 411;
        QTest::newRow("two lengths") << QByteArray("POST /broker/rest/broker/upload HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n"
                                                   "Content-Length: 50\r\n\r\nhello")
                                     << 400;
        QTest::newRow("bad length") << QByteArray("POST /broker/rest/broker/upload HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n") << 400;
        QTest::newRow("HTTP/2 line") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/2.0\r\n\r\n") << 505;
        QTest::newRow("garbage") << QByteArray::fromHex("160301020001000001fc03030d0a0d0a") << 400;
    }
    void limits()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        DevServerClient c;
        bool closed = false;
        const QByteArray answer = DevServerClient::exchange(c.port(), request, 5000, &closed);
        QVERIFY2(answer.startsWith(QByteArray("HTTP/1.1 " + QByteArray::number(status))), answer.left(60).constData());
        QVERIFY(closed);
        // The server goes on answering.
        QCOMPARE(c.get(QStringLiteral("sys/getVersion?type=0")).status, 200);
    }

    // A body just under the limit still goes through to its handler.
    void largeBodyWithinTheLimit()
    {
        DevServerClient c;
        QByteArray big = DevServerClient::samplePng();
        big.append(QByteArray(6 * 1024 * 1024, 'x'));
        const auto reply = c.post(QStringLiteral("rest/broker/upload"), DevServerClient::FilePart::Data, big);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.value(), QStringLiteral("图片不能超过4MB"));
    }

    // Slow or idle connections are closed; a request that is not whole
    // within its time-out is answered 408.
    void timeouts_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("trickle");
        QTest::addColumn<QByteArray>("answer"); // status line start, empty: closed without one
        QTest::newRow("nothing sent") << QByteArray() << false << QByteArray();
        QTest::newRow("idle after an answer") << kVersion << false << QByteArray("HTTP/1.1 200");
        QTest::newRow("head never ends") << QByteArray("GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n") << false
                                         << QByteArray("HTTP/1.1 408");
        QTest::newRow("body never ends") << QByteArray("POST /broker/rest/broker/upload HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nabc")
                                         << false << QByteArray("HTTP/1.1 408");
        QTest::newRow("one byte at a time") << QByteArray("GET /broker/sys/getVersion?type=0&padding=" + QByteArray(400, 'p')
                                                          + " HTTP/1.1\r\nHost: x\r\n\r\n")
                                            << true << QByteArray("HTTP/1.1 408");
    }
    void timeouts()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, trickle);
        QFETCH(QByteArray, answer);
        DevServerClient c;
        HttpLimits limits;
        limits.headTimeoutMs = 400;
        limits.requestTimeoutMs = 600;
        limits.idleTimeoutMs = 400;
        limits.lingerMs = 400;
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
                received += socket.readAll();
            }
        } else {
            socket.write(sent);
        }
        received += readUntilClosed(socket, 20000);
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        if (answer.isEmpty())
            QVERIFY(received.isEmpty());
        else
            QVERIFY2(received.startsWith(answer), received.left(60).constData());
        QTRY_COMPARE(c.server().connectionCount(), 0);
    }

    // Out of file descriptors the server stops accepting (once, without
    // spinning on accept()) and goes on when a connection closes.
    void acceptingPausesWithoutDescriptors()
    {
        DevServerClient c;
        QSignalSpy paused(&c.server(), &DevServer::acceptingPausedChanged);
        rlimit saved{};
        QVERIFY(::getrlimit(RLIMIT_NOFILE, &saved) == 0);
        const auto openDescriptors = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
        rlimit tight = saved;
        tight.rlim_cur = rlim_t(openDescriptors + 16);
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &tight) == 0);
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        for (int i = 0; i < 24; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, c.port());
            clients.push_back(std::move(socket));
            QCoreApplication::processEvents();
        }
        const bool pausedInTime = QTest::qWaitFor([&] { return c.server().isAcceptingPaused(); }, 10000);
        if (!pausedInTime)
            ::setrlimit(RLIMIT_NOFILE, &saved);
        QVERIFY(pausedInTime);
        // Paused, not spinning: a second of waiting costs a few retries.
        const qint64 failed = c.server().failedAccepts();
        QTest::qWait(1000);
        const qint64 retries = c.server().failedAccepts() - failed;
        QCOMPARE(paused.count(), 1);
        // Closing connections frees descriptors; waiting ones are accepted.
        // With more connections waiting than descriptors freed the server
        // pauses again in the same pass, so the signal tells, not the state.
        const auto resumedOnce = [&] {
            return std::any_of(paused.cbegin(), paused.cend(), [](const QList<QVariant> &args) { return !args.at(0).toBool(); });
        };
        for (int i = 0; i < 8; ++i)
            clients[size_t(i)]->abort();
        const bool resumed = QTest::qWaitFor(resumedOnce, 10000);
        ::setrlimit(RLIMIT_NOFILE, &saved);
        QVERIFY(resumed);
        QVERIFY2(retries < 10, qPrintable(QString::number(retries)));
        // With descriptors to spare again every waiting connection is taken
        // and the server stays accepting, also once nothing is left waiting.
        clients.clear();
        QTRY_VERIFY_WITH_TIMEOUT(!c.server().isAcceptingPaused(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(c.server().connectionCount(), 0, 10000);
        QCOMPARE(c.get(QStringLiteral("sys/getVersion?type=0")).status, 200);
        QVERIFY(!c.server().isAcceptingPaused());
    }
};

QTEST_MAIN(HttpTest)
#include "tst_http.moc"
