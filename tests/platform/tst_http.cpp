/*
 * Drives HttpClient and UrlBuilder against a FakeServer on the loopback interface. init gives
 * every case a new server and client. A case starts a request with an Outcome callback, spins the
 * event loop until it fires, then compares the HttpResponse with what the server recorded. Cases
 * cover: status errors versus transport errors; timeouts; dropped callbacks after the context dies
 * or the request is cancelled; multipart uploads; URL encoding and template filling; heap trimming
 * after large answers; and shutdown of the shared client, checked in a child run of this same
 * binary.
 */
#include "platform/HeapTrim.h"
#include "platform/HttpClient.h"
#include "platform/OffThread.h"
#include "platform/UrlBuilder.h"
#include "support/FakeServer.h"

#include <QTcpSocket>
#include <QThreadPool>
#include <QtTest>

#include <cstdlib>
#include <memory>

using platform::HttpClient;
using platform::HttpResponse;
using platform::UrlBuilder;

namespace {
// Waits for one callback and keeps its response.
struct Outcome
{
    bool called = false;
    HttpResponse response;
    // The lambda captures this, so the Outcome must outlive any chance of the callback firing.
    // Each case keeps it on the stack until the request has ended or been dropped.
    platform::HttpCallback callback()
    {
        return [this](const HttpResponse &r) {
            called = true;
            response = r;
        };
    }
    // Spins the event loop through qWaitFor. It returns true as soon as the callback has run, or
    // false after ms.
    bool wait(int ms = 5000) { return QTest::qWaitFor([this] { return called; }, ms); }
};
} // namespace

class TestHttp : public QObject
{
    Q_OBJECT
    FakeServer *m_server = nullptr;
    HttpClient *m_client = nullptr;

private Q_SLOTS:
    // init and cleanup run around every case, so answers and recorded requests never carry over
    // between cases.
    void init()
    {
        m_server = new FakeServer(this);
        m_client = new HttpClient(this);
    }
    void cleanup()
    {
        delete m_client;
        delete m_server;
    }

    void getDeliversBodyAndText()
    {
        m_server->setAnswer(QStringLiteral("/broker/sys/getVersion"),
                            QStringLiteral(R"({"result":1,"value":"成功"})").toUtf8());
        Outcome out;
        QObject context;
        m_client->get(m_server->url(QStringLiteral("/broker/sys/getVersion?type=0")), 5000, &context,
                      out.callback());
        QVERIFY(!out.called); // always asynchronous
        QVERIFY(out.wait());
        QVERIFY(!out.response.error);
        QCOMPARE(out.response.statusCode, 200);
        QCOMPARE(out.response.text(), QStringLiteral(R"({"result":1,"value":"成功"})"));
        QCOMPARE(m_server->lastRequest().method, QStringLiteral("GET"));
        QCOMPARE(m_server->lastRequest().query.value(QStringLiteral("type")), QStringLiteral("0"));
    }

    // A 500 from the server is still delivered as an answer: error stays false and the body
    // arrives. error is kept for failures to get any answer.
    void httpErrorStatusIsStillAnAnswer()
    {
        FakeServer::Answer answer;
        answer.status = 500;
        answer.body = "{\"result\":0}";
        m_server->setAnswer(QStringLiteral("/x"), answer);
        Outcome out;
        m_client->get(m_server->url(QStringLiteral("/x")), 5000, nullptr, out.callback());
        QVERIFY(out.wait());
        QVERIFY(!out.response.error);
        QCOMPARE(out.response.statusCode, 500);
        QCOMPARE(out.response.body, QByteArray("{\"result\":0}"));
    }

    // The server would answer after 3000 ms but the client gives up at 300 ms. The callback must
    // come well before 2500 ms, marked as timed out and with an error text.
    void timeOutReachesCallback()
    {
        m_server->setAnswer(QStringLiteral("/slow"), "late", 3000);
        Outcome out;
        QElapsedTimer timer;
        timer.start();
        m_client->get(m_server->url(QStringLiteral("/slow")), 300, nullptr, out.callback());
        QVERIFY(out.wait(2500));
        QVERIFY(timer.elapsed() < 2500);
        QVERIFY(out.response.error);
        QVERIFY(out.response.timedOut);
        QVERIFY(!out.response.errorString.isEmpty());
    }

    void connectionFailures_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("dropped connection") << false;
        QTest::newRow("nobody listening") << true;
    }
    // Both rows fail without a timeout: one because the server closes the connection, the other
    // because nothing accepts it. timedOut must stay false to tell them apart from the timeout
    // case.
    void connectionFailures()
    {
        QFETCH(bool, refused);
        QUrl url;
        // Bound and not listening: connections are refused, and no other
        // test's server can take the port meanwhile.
        QTcpSocket holder;
        if (refused) {
            // DontShareAddress keeps the bound port exclusive while holder lives, so the
            // connection is refused.
            QVERIFY(holder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
            url = QUrl(QStringLiteral("http://127.0.0.1:%1/gone").arg(holder.localPort()));
        } else {
            m_server->setDropConnection(QStringLiteral("/drop"));
            url = m_server->url(QStringLiteral("/drop"));
        }
        Outcome out;
        m_client->get(url, 5000, nullptr, out.callback());
        QVERIFY(out.wait());
        QVERIFY(out.response.error);
        QVERIFY(!out.response.timedOut);
        QVERIFY(!out.response.errorString.isEmpty());
    }

    // The context is deleted before the 200 ms delayed answer arrives. The QPointer going null
    // shows the request object was deleted, and the extra 50 ms lets any queued callback run
    // before checking that none did.
    void destroyedContextDropsCallback()
    {
        m_server->setAnswer(QStringLiteral("/a"), "x", 200);
        Outcome out;
        auto *context = new QObject;
        QPointer<platform::HttpRequest> request =
            m_client->get(m_server->url(QStringLiteral("/a")), 5000, context, out.callback());
        delete context;
        // The request finishes and cleans up without calling back.
        QVERIFY(QTest::qWaitFor([&] { return request.isNull(); }, 20000));
        QTest::qWait(50);
        QVERIFY(!out.called);
    }

    // cancel comes before the 300 ms answer. The 500 ms wait passes the time the answer would have
    // arrived, and the request object must be gone by then.
    void cancelStopsRequest()
    {
        m_server->setAnswer(QStringLiteral("/c"), "x", 300);
        Outcome out;
        QPointer<platform::HttpRequest> request =
            m_client->get(m_server->url(QStringLiteral("/c")), 5000, nullptr, out.callback());
        QVERIFY(request);
        QVERIFY(request->isRunning());
        request->cancel();
        QTest::qWait(500);
        QVERIFY(!out.called);
        QVERIFY(request.isNull());
    }

    // The first row has 20 bytes, including a line that looks like a part boundary and a NUL, so
    // the part must be framed by length and the real boundary. The second row checks an empty
    // file.
    void multipartBodyShape_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("picture bytes") << QByteArray("\x89PNG\r\n\x1a\n--\r\n\0binary", 20);
        QTest::newRow("empty") << QByteArray();
    }
    // postFile is checked to send the field attachFile with file name myHeadPic.jpg and type
    // image/png, and to keep the URL's own query.
    void multipartBodyShape()
    {
        QFETCH(QByteArray, data);
        m_server->setAnswer(QStringLiteral("/broker/upload"), R"({"objValue":{"uname":"a.png"}})");
        Outcome out;
        m_client->postFile(m_server->url(QStringLiteral("/broker/upload?id=7&left=901")), data, 5000, nullptr,
                           out.callback());
        QVERIFY(out.wait());
        QVERIFY(!out.response.error);
        const FakeServer::Request request = m_server->lastRequest();
        QCOMPARE(request.method, QStringLiteral("POST"));
        QCOMPARE(request.query.value(QStringLiteral("left")), QStringLiteral("901"));
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        const FakeServer::Request::Part part = request.multipartField(QStringLiteral("attachFile"));
        QVERIFY(part.found);
        QCOMPARE(part.fileName, QStringLiteral("myHeadPic.jpg"));
        QCOMPARE(part.contentType, QByteArray("image/png"));
        QCOMPARE(part.data, data);
    }

    // Quotes and backslashes in the field and file names are escaped by the
    // client and read back by the server's parser unchanged.
    void multipartNamesKeepQuotesAndBackslashes()
    {
        m_server->setAnswer(QStringLiteral("/broker/upload"), R"({"result":1})");
        const QString field = QStringLiteral("attach\"File\\");
        const QString fileName = QStringLiteral("my \"pic\"\\1.jpg");
        Outcome out;
        m_client->postMultipart(m_server->url(QStringLiteral("/broker/upload")), field, fileName,
                                QStringLiteral("image/png"), QByteArray("PNG"), 5000, nullptr, out.callback());
        QVERIFY(out.wait());
        const FakeServer::Request::Part part = m_server->lastRequest().multipartField(field);
        QVERIFY(part.found);
        QCOMPARE(part.fileName, fileName);
        QCOMPARE(part.data, QByteArray("PNG"));
    }

    // Reserved characters are escaped, space becomes %20 rather than +, Chinese is escaped as
    // UTF-8 bytes, and the unreserved set passes through.
    void valueEncoding_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("ampersand") << "a&b" << "a%26b";
        QTest::newRow("equals") << "a=b" << "a%3Db";
        QTest::newRow("plus") << "1+1" << "1%2B1";
        QTest::newRow("hash") << "x#y" << "x%23y";
        QTest::newRow("slash") << "a/b" << "a%2Fb";
        QTest::newRow("question") << "a?b" << "a%3Fb";
        QTest::newRow("chinese") << "中文" << "%E4%B8%AD%E6%96%87";
        QTest::newRow("space") << "a b" << "a%20b";
        QTest::newRow("percent") << "100%" << "100%25";
        QTest::newRow("unreserved") << "Az09-._~" << "Az09-._~";
    }
    // An oversized answer: once it has been handled, and again once its
    // receiver is gone, the heap is trimmed when things are quiet; answers
    // under the size never trim.
    void oversizedAnswersTrimTheHeap_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("trims");
        const int large = int(platform::HeapTrim::kLargeAnswerBytes);
        QTest::newRow("small") << 64 * 1024 << 0;
        QTest::newRow("just under") << large - 1 << 0;
        QTest::newRow("large") << large << 2;
    }
    void oversizedAnswersTrimTheHeap()
    {
        QFETCH(int, bytes);
        QFETCH(int, trims);
        // A body of exactly `bytes`.
        QByteArray body = "[\"" + QByteArray(bytes - 4, 'x') + "\"]";
        m_server->setAnswer(QStringLiteral("/broker/big"), body);
        auto receiver = std::make_unique<QObject>();
        const int before = platform::HeapTrim::trimCount();
        Outcome out;
        m_client->get(m_server->url(QStringLiteral("/broker/big")), 5000, receiver.get(), out.callback());
        QVERIFY(out.wait());
        QCOMPARE(out.response.body.size(), bytes);
        // Waits twice kQuietMs so a quiet period surely passes, then waits for off-thread work so
        // a trim running there is counted.
        const auto quiet = [] {
            QTest::qWait(platform::HeapTrim::kQuietMs * 2);
            platform::OffThread::waitForDone();
        };
        quiet();
        // Half the expected trims come after the answer is handled. For the large row that is 1,
        // and the second comes after the receiver is reset.
        QCOMPARE(platform::HeapTrim::trimCount() - before, trims / 2);
        receiver.reset();
        quiet();
        QCOMPARE(platform::HeapTrim::trimCount() - before, trims);
        m_server->removeAnswer(QStringLiteral("/broker/big"));
    }

    void valueEncoding()
    {
        QFETCH(QString, value);
        QFETCH(QString, encoded);
        QCOMPARE(UrlBuilder::encodeComponent(value), encoded);

        // The server decodes exactly the value that was given.
        m_server->setAnswer(QStringLiteral("/broker/q"), "{}");
        // Each %@ is filled in order: the broker base, then value, then z. The server must then
        // see exactly two pairs, so an escaped & or = in value cannot split into more.
        const QString address = UrlBuilder::fill(QStringLiteral("%@/q?name=%@&other=%@"),
                                                 m_server->baseUrl() + QStringLiteral("/broker"),
                                                 {value, QStringLiteral("z")});
        const QUrl url = UrlBuilder::fromEncoded(address);
        QVERIFY(url.isValid());
        Outcome out;
        m_client->get(url, 5000, nullptr, out.callback());
        QVERIFY(out.wait());
        const FakeServer::Request request = m_server->lastRequest();
        QCOMPARE(request.query.value(QStringLiteral("name")), value);
        QCOMPARE(request.query.value(QStringLiteral("other")), QStringLiteral("z"));
        QCOMPARE(request.query.size(), 2);
    }

    void templateFilling()
    {
        // The integer 0 prints as 0.
        QCOMPARE(UrlBuilder::fill(QStringLiteral("%@/%@/%@?%@=%@"), QStringLiteral("http://h:1/broker"),
                                  {QStringLiteral("sys"), QStringLiteral("getVersion"), QStringLiteral("type"), 0}),
                 QStringLiteral("http://h:1/broker/sys/getVersion?type=0"));
        // Missing values print "(null)", null texts nothing, numbers without exponent.
        QCOMPARE(UrlBuilder::fill(QStringLiteral("%@/b?id=%@&n=%@&m=%@&t=%@&e=%@"), QStringLiteral("B"),
                                  {QVariant(), 12345678901.0, QVariant(), QString(), QStringLiteral("")}),
                 QStringLiteral("B/b?id=%28null%29&n=12345678901&m=%28null%29&t=&e="));
        // appendQuery adds ? to an address without a query and & to one that has a query; the
        // value is escaped, and a null value gives an empty one.
        QCOMPARE(UrlBuilder::appendQuery(QStringLiteral("B/x"), QStringLiteral("checkAccount"), QStringLiteral("a&b")),
                 QStringLiteral("B/x?checkAccount=a%26b"));
        QCOMPARE(UrlBuilder::appendQuery(QStringLiteral("B/x?a=1"), QStringLiteral("k"), QString()),
                 QStringLiteral("B/x?a=1&k="));
    }

    // Text that is not already encoded, such as a raw space or raw Chinese, gives an invalid URL,
    // and so does empty text.
    void illegalTextGivesNoUrl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("space") << "http://h/a b";
        QTest::newRow("chinese") << "http://h/中";
        QTest::newRow("empty") << "";
    }
    void illegalTextGivesNoUrl()
    {
        QFETCH(QString, text);
        QVERIFY(!UrlBuilder::fromEncoded(text).isValid());
    }

    // The shared client, its requests and its network thread end while
    // the application object goes, not among its last children (the
    // network thread once delivered an event into the half-gone
    // application): a program that ends with a request under way ends
    // cleanly, and the client is gone by then.
    void sharedClientEndsWithTheApplication()
    {
        // The case runs this same binary again, with the variable set and only this case named.
        // The child starts a long request and returns, so the program ends with it under way.
        static const char *const kEndWithRequest = "HTTP_END_WITH_REQUEST";
        if (qEnvironmentVariableIsSet(kEndWithRequest)) {
            // The program itself: a request that is not answered for a
            // minute, and out at once. Checked after the client's own
            // routine (the last added runs first).
            static QPointer<HttpClient> client;
            // If the client still exists when this routine runs, the child exits with code 3, so
            // the parent sees a nonzero exit code.
            qAddPostRoutine([] {
                if (client)
                    std::_Exit(3);
            });
            client = &HttpClient::shared();
            FakeServer::Answer late;
            late.body = "late";
            late.delayMs = 60000;
            m_server->setAnswer(QStringLiteral("/late"), late);
            // The 90000 ms timeout is longer than the 60000 ms delay, so the request is still
            // running when the program ends.
            client->get(m_server->url(QStringLiteral("/late")), 90000, nullptr, [](const HttpResponse &) {});
            // 200 ms lets the request reach the server before the case returns.
            QTest::qWait(200);
            return;
        }
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kEndWithRequest), QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("sharedClientEndsWithTheApplication")});
        // The parent expects a normal exit with code 0 within 60 seconds, before the delayed
        // answer would have gone out.
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    void blockingGet()
    {
        m_server->setAnswer(QStringLiteral("/pic"), "bytes");
        // getBlocking returns the response directly instead of through a callback.
        const HttpResponse r = m_client->getBlocking(m_server->url(QStringLiteral("/pic")), 5000);
        QVERIFY(!r.error);
        QCOMPARE(r.body, QByteArray("bytes"));
    }
};

// Runs with a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
