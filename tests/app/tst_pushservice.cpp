// The push stand-in: payload checks, the local socket between two
// invocations, and the application's --push option end to end.
#include "platform/PushService.h"
#include "platform/PushServiceLocal.h"
#include "support/ScreenDriver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <future>

// Each test builds its own PushService or PushServiceLocal, or starts the application binary
// through QProcess. The socket names carry this process's id, so two test runs side by side never
// meet on the same socket. Only secondInvocationHandsPayloadOver uses the application's own socket
// name, and only for the time it takes to listen.
class TestPushService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parsePayload_data();
    void parsePayload();
    void payloadReachesRunningInstance();
    void onlyOneInstanceListens();
    void nothingListening();
    void commandLineRefusesMalformedPayload();
    void secondInvocationHandsPayloadOver();
};

// Each row pairs a raw payload with whether parsing must succeed. Only a JSON object passes, and
// an empty object counts as one. Arrays, bare texts, cut-off JSON and an empty body are refused.
// The "too large" row is a well-formed object of over 70,000 bytes, so the only thing that can
// refuse it is its length.
void TestPushService::parsePayload_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::newRow("object") << QByteArray(R"({"aps":{"alert":"x"},"key":"M"})") << true;
    QTest::newRow("empty object") << QByteArray("{}") << true;
    QTest::newRow("array") << QByteArray("[1,2]") << false;
    QTest::newRow("text") << QByteArray(R"("M")") << false;
    QTest::newRow("broken") << QByteArray(R"({"key":)") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("too large") << QByteArray(R"({"k":")") + QByteArray(70000, 'a') + QByteArray(R"("})") << false;
}

void TestPushService::parsePayload()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QString error;
    const auto payload = platform::PushService::parsePayload(json, &error);
    // Result and error text must agree. A parsed payload leaves the error empty, and any refusal
    // must write a reason into it.
    QCOMPARE(payload.has_value(), ok);
    QCOMPARE(error.isEmpty(), ok);
}

void TestPushService::payloadReachesRunningInstance()
{
    ScreenDriver driver;
    // The process id in the name keeps this socket apart from those of other test runs and of the
    // real application.
    const QString name = QStringLiteral("broker-push-test-%1").arg(QCoreApplication::applicationPid());
    platform::PushServiceLocal service(name);
    QVERIFY(!service.remoteNotificationsEnabled());
    QVERIFY(service.listen());
    QSignalSpy received(&service, &platform::PushService::didReceiveRemoteNotification);

    // Only the owner may open the socket.
    const QFileInfo socketFile(service.socketPath());
    QVERIFY(socketFile.exists());
    const auto perms = socketFile.permissions();
    // None of the group or other read and write bits may be set on the socket file.
    QVERIFY(!(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));

    const QVariantMap payload {{QStringLiteral("aps"), QVariantMap {{QStringLiteral("alert"), QStringLiteral("新消息")}}},
                               {QStringLiteral("key"), QStringLiteral("H")}};
    // The sender blocks, as a second process would; the receiver needs its event loop.
    auto sent = std::async(std::launch::async, [&] {
        QString error;
        return platform::PushServiceLocal::sendToRunningInstance(payload, name, &error);
    });
    // waitUntil keeps the event loop turning, so the service can accept the connection while the
    // sender thread is blocked.
    QVERIFY(ScreenDriver::waitUntil([&] { return received.size() == 1; }));
    // The future is polled with a zero wait rather than joined, so events keep being processed
    // until the sender returns. The get() below is reached only once the result is ready, so it
    // never blocks.
    QVERIFY(ScreenDriver::waitUntil([&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    QVERIFY(sent.get());
    // The payload must arrive unchanged, including the nested "aps" map and its non-ASCII alert
    // text.
    QCOMPARE(received.first().first().toMap(), payload);
}

void TestPushService::onlyOneInstanceListens()
{
    ScreenDriver driver;
    const QString name = QStringLiteral("broker-push-one-%1").arg(QCoreApplication::applicationPid());
    platform::PushServiceLocal first(name);
    QVERIFY(first.listen());
    // The check runs on a worker thread, as the sender does above, so the listening service on
    // this thread can answer while the check waits.
    auto running = std::async(std::launch::async, [&] { return platform::PushServiceLocal::isInstanceRunning(name); });
    QVERIFY(ScreenDriver::waitUntil([&] { return running.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    QVERIFY(running.get());
    platform::PushServiceLocal second(name);
    // A second service under a name already being listened on must fail to listen, and the first
    // one must keep listening.
    QVERIFY(!second.listen());
    QVERIFY(first.isListening());
}

void TestPushService::nothingListening()
{
    QString error;
    // No service listens under this name, so the send must fail and explain why in error.
    QVERIFY(!platform::PushServiceLocal::sendToRunningInstance({{QStringLiteral("key"), QStringLiteral("M")}},
                                                              QStringLiteral("broker-push-nobody-here"), &error, 500));
    QVERIFY(!error.isEmpty());
}

void TestPushService::commandLineRefusesMalformedPayload()
{
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the application start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(BROKER_APP_PATH), {QStringLiteral("--push"), QStringLiteral("{not json")});
    QVERIFY(app.waitForFinished(30000));
    // A malformed --push argument ends the process with exit code 1 and a message on standard
    // error that names the refusal.
    QCOMPARE(app.exitCode(), 1);
    QVERIFY(app.readAllStandardError().contains("--push refused"));
}

void TestPushService::secondInvocationHandsPayloadOver()
{
    ScreenDriver driver;
    // The application's socket name follows its configuration folder: use
    // the same name and folders as the second invocation will.
    const QString savedName = QCoreApplication::applicationName();
    // The socket name follows the application name, so the service listens under the application's
    // name. The saved name is restored before the check, so a failed listen does not leave the
    // name changed for later tests.
    QCoreApplication::setApplicationName(QStringLiteral("broker"));
    platform::PushServiceLocal service;
    const bool listening = service.listen();
    QCoreApplication::setApplicationName(savedName);
    QVERIFY(listening);
    // The spy is attached once the service listens, before the second invocation starts.
    QSignalSpy received(&service, &platform::PushService::didReceiveRemoteNotification);

    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The child inherits the environment the driver set up, so it finds the same configuration
    // folders and therefore the same socket.
    app.setProcessEnvironment(env); // the driver's HOME and XDG folders
    app.start(QStringLiteral(BROKER_APP_PATH), {QStringLiteral("--push"), QStringLiteral(R"({"key":"Z"})")});
    QVERIFY(app.waitForStarted());
    // waitUntil is used rather than waitForFinished so this process's event loop keeps running.
    // While the child runs, the service here must accept the hand-over.
    QVERIFY(ScreenDriver::waitUntil([&] { return app.state() == QProcess::NotRunning; }, 30000));
    // Exit code 0 means the child handed the payload over. The payload arrives here exactly once,
    // with its "key" intact.
    QCOMPARE(app.exitCode(), 0);
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toMap().value(QStringLiteral("key")).toString(), QStringLiteral("Z"));
}

QTEST_MAIN(TestPushService)
#include "tst_pushservice.moc"
