/*
 * Runs the test HTTP server over real loopback connections and checks both sides of each exchange.
 * Each case sets answers on a FakeServer (a body, a status, a delay, a held answer or a dropped
 * connection). It then sends requests with QNetworkAccessManager, through the blocking send helper
 * or as raw gets. It compares what the client got with what the server recorded: method, path,
 * decoded query, raw target and body. The last case also checks the server's count of answers
 * still owed.
 */
#include "support/FakeServer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

namespace {
// What one exchange ended with. status stays 0 when no HTTP status came back, as with a dropped
// connection.
struct Reply
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    qint64 elapsedMs = 0;
};

// Sends a GET, or a text/plain POST when postBody is given, and blocks until the reply finishes.
// The 6000 ms spy wait outlasts the 5000 ms transfer timeout, so a stalled reply is aborted by Qt
// and finished has fired before the reply is read.
Reply send(QNetworkAccessManager &nam, const QUrl &url, const QByteArray *postBody = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    QNetworkRequest request(url);
    request.setTransferTimeout(5000);
    if (postBody)
        request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
    QNetworkReply *reply = postBody ? nam.post(request, *postBody) : nam.get(request);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(6000);
    Reply out;
    out.error = reply->error();
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    // The elapsed time covers building, sending and waiting. The delay case compares it with 250
    // ms for a 300 ms delay, which leaves room for timer coarseness.
    out.elapsedMs = timer.elapsed();
    // The reply is deleted only after its error, status and body are copied into out.
    delete reply;
    return out;
}
} // namespace

class TestFakeServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersAndRecords()
    {
        FakeServer server;
        QVERIFY(server.port() != 0);
        QVERIFY(server.baseUrl().startsWith(QStringLiteral("http://127.0.0.1:")));
        server.setAnswer(QStringLiteral("/broker/a"), "{\"result\":1}");
        QNetworkAccessManager nam;
        // fromEncoded keeps the escapes as sent, so the server must decode them: UTF-8 for 中, an
        // escaped & and = that must not split the pair, an empty value and an escaped space.
        const Reply r = send(nam, QUrl::fromEncoded(server.baseUrl().toUtf8()
                                                    + "/broker/a?id=%E4%B8%AD&v=a%26b%3Dc&e=&sp=a%20b"));
        QCOMPARE(r.error, QNetworkReply::NoError);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray("{\"result\":1}"));

        QCOMPARE(server.requestCount(), 1);
        const FakeServer::Request req = server.lastRequest();
        QCOMPARE(req.method, QStringLiteral("GET"));
        QCOMPARE(req.path, QStringLiteral("/broker/a"));
        QCOMPARE(req.query.value(QStringLiteral("id")), QStringLiteral("中"));
        QCOMPARE(req.query.value(QStringLiteral("v")), QStringLiteral("a&b=c"));
        QCOMPARE(req.query.value(QStringLiteral("sp")), QStringLiteral("a b"));
        // A key with an empty value is still recorded, not dropped.
        QVERIFY(req.query.contains(QStringLiteral("e")));
        // rawTarget keeps the undecoded request target, unlike query.
        QVERIFY(req.rawTarget.contains("v=a%26b%3Dc"));
        QCOMPARE(server.requests(QStringLiteral("/broker/a")).size(), 1);
        QCOMPARE(server.requestCount(QStringLiteral("/other")), 0);
    }

    // A path with no answer gets 404 until a default answer is set. A default-built Answer then
    // gives status 200.
    void defaultAnswer()
    {
        FakeServer server;
        QNetworkAccessManager nam;
        Reply r = send(nam, server.url(QStringLiteral("/nothing")));
        QCOMPARE(r.status, 404);
        FakeServer::Answer fallback;
        fallback.body = "{}";
        server.setDefaultAnswer(fallback);
        r = send(nam, server.url(QStringLiteral("/nothing")));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray("{}"));
    }

    void postBody()
    {
        FakeServer server;
        server.setAnswer(QStringLiteral("/up"), "ok");
        QNetworkAccessManager nam;
        // The explicit length of 16 keeps the bytes after the embedded NUL, so the recorded body
        // must match byte for byte.
        const QByteArray body("payload\0with nul", 16);
        const Reply r = send(nam, server.url(QStringLiteral("/up?x=1")), &body);
        QCOMPARE(r.body, QByteArray("ok"));
        QCOMPARE(server.lastRequest().method, QStringLiteral("POST"));
        QCOMPARE(server.lastRequest().body, body);
        QCOMPARE(server.lastRequest().query.value(QStringLiteral("x")), QStringLiteral("1"));
    }

    void delayAndDrop()
    {
        FakeServer server;
        server.setAnswer(QStringLiteral("/slow"), "late", 300);
        server.setDropConnection(QStringLiteral("/drop"));
        QNetworkAccessManager nam;
        const Reply slow = send(nam, server.url(QStringLiteral("/slow")));
        QCOMPARE(slow.body, QByteArray("late"));
        QVERIFY(slow.elapsedMs >= 250);
        const Reply dropped = send(nam, server.url(QStringLiteral("/drop")));
        QVERIFY(dropped.error != QNetworkReply::NoError);
        QCOMPARE(dropped.status, 0);
        QCOMPARE(server.requestCount(QStringLiteral("/slow")), 1);
        // Clients may retry an idempotent request once after a dropped connection.
        QVERIFY(server.requestCount(QStringLiteral("/drop")) >= 1);
    }

    void waitForRequests()
    {
        FakeServer server;
        server.setAnswer(QStringLiteral("/w"), "x");
        QNetworkAccessManager nam;
        QNetworkReply *reply = nam.get(QNetworkRequest(server.url(QStringLiteral("/w"))));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // Returns once the server has seen one request. Asking for two with a 100 ms limit must
        // fail, because only one was sent.
        QVERIFY(server.waitForRequests(1));
        QVERIFY(!server.waitForRequests(2, 100));
        // The reply may have finished already, in which case the spy has counted it and waiting
        // again would time out.
        QVERIFY(finished.count() || finished.wait());
        delete reply;
    }

    // What a screen test does not wait for: an answer made late (delayed,
    // held) until it goes out. An answer due at once and a dropped
    // connection are never late.
    void lateAnswersUntilTheyGoOut()
    {
        FakeServer server;
        const QString slow = QStringLiteral("/slow"), held = QStringLiteral("/held"), drop = QStringLiteral("/drop");
        server.setAnswer(slow, "late", 300);
        FakeServer::Answer waiting;
        waiting.body = "held";
        waiting.held = true;
        server.setAnswer(held, waiting);
        server.setDropConnection(drop);
        QNetworkAccessManager nam;
        QList<QNetworkReply *> replies;
        const QString now = QStringLiteral("/now");
        server.setAnswer(now, "now");
        for (const QString &path : {slow, held, drop, now})
            replies.append(nam.get(QNetworkRequest(server.url(path))));
        // All four requests must be in before the owed counts are read.
        QVERIFY(server.waitForRequests(4));
        QCOMPARE(server.lateAnswerCount(now), 0);
        QCOMPARE(server.lateAnswerCount(slow), 1);
        QCOMPARE(server.lateAnswerCount(held), 1);
        // The dropped connection is waited out first, and it never counts as late.
        QVERIFY(QTest::qWaitFor([&] { return replies.at(2)->isFinished(); }, 20000));
        QCOMPARE(server.lateAnswerCount(drop), 0);
        // Forgetting what was asked forgets nothing about what is owed.
        server.clearRequests();
        QCOMPARE(server.lateAnswerCount(held), 1);
        QVERIFY(QTest::qWaitFor([&] { return replies.at(0)->isFinished(); }, 20000));
        QCOMPARE(server.lateAnswerCount(slow), 0);
        QCOMPARE(server.lateAnswerCount(held), 1);
        QCOMPARE(server.heldAnswers(), 1);
        // Releasing returns how many held answers went out, and only then does the held path stop
        // counting as late.
        QCOMPARE(server.releaseHeldAnswers(), 1);
        QCOMPARE(server.lateAnswerCount(held), 0);
        QVERIFY(QTest::qWaitFor([&] { return replies.at(1)->isFinished(); }, 20000));
        QCOMPARE(replies.at(1)->readAll(), QByteArray("held"));
        qDeleteAll(replies);
    }
};

// Runs with a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TestFakeServer)
#include "tst_fakeserver.moc"
