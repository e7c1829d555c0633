// What the shell accepts from a server it cannot trust: identities it keeps
// and sends back, repeated account refusals, answers that never end.

#include "ShellFixture.h"

#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/Window.h"
#include "shell/ScreenRequest.h"

#include <QtTest>

class TestUntrustedShell : public QObject
{
    Q_OBJECT
    ShellFixture f;

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // In these rows, a value is sendable when it is at most kMaxSendableLength long and holds only
    // letters, digits and the marks - . _ ~. Empty and null values are sendable. One character
    // over the limit, '&', spaces, slashes, non-ASCII text and newlines are not.
    void sendableValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("sendable");
        QTest::newRow("uuid") << QStringLiteral("8F14E45F-CEEA-467F-A0E6-0E8B5B3A1C2D") << true;
        QTest::newRow("digits") << QStringLiteral("13800000000") << true;
        QTest::newRow("empty") << QString("") << true;
        QTest::newRow("null") << QString() << true;
        QTest::newRow("unreserved marks") << QStringLiteral("a-b.c_d~e") << true;
        QTest::newRow("at the limit") << QString(MobileData::kMaxSendableLength, QLatin1Char('a')) << true;
        QTest::newRow("one over") << QString(MobileData::kMaxSendableLength + 1, QLatin1Char('a')) << false;
        QTest::newRow("one megabyte") << QString(1 << 20, QLatin1Char('7')) << false;
        QTest::newRow("ampersand") << QStringLiteral("1&checkAccountType=4") << false;
        QTest::newRow("space") << QStringLiteral("12 34") << false;
        QTest::newRow("slash") << QStringLiteral("../x") << false;
        QTest::newRow("chinese") << QStringLiteral("账号") << false;
        QTest::newRow("newline") << QStringLiteral("a\nb") << false;
    }
    // Every row sets the same value as token, phone and broker type. An unsendable value must
    // leave empty text in all three. The rewritten request address must stay valid and under 400
    // encoded characters, even for the one-megabyte row.
    void sendableValues()
    {
        QFETCH(QString, value);
        QFETCH(bool, sendable);
        QCOMPARE(MobileData::isSendableValue(value), sendable);
        // The identity keeps only what may be sent back; anything else
        // leaves no identity rather than one every request is refused with.
        MobileData &data = MobileData::sharedInstance();
        data.setUserToken(value);
        data.setTelNum(value);
        data.setBrokerType(value);
        const QString kept = sendable ? value : QString("");
        QCOMPARE(data.userToken(), kept);
        QCOMPARE(data.telNum(), kept);
        QCOMPARE(data.brokerType(), kept);
        const QUrl sent = data.convertToNewURL(QUrl(QStringLiteral("http://127.0.0.1/broker/x?a=1")));
        QVERIFY(sent.isValid());
        QVERIFY(sent.toString(QUrl::FullyEncoded).size() < 400);
    }

    // The refusal check must return true for a body whose checkResult is 0. Five refusals in a row
    // each post the notification but must raise a single alert.
    void refusalsShowOneAlertAtATime()
    {
        f.driver->window();
        QObject observer;
        int posted = 0;
        platform::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("httpResponseCheckResultFalse_notification"), &observer, [&] { ++posted; });
        MobileData &data = MobileData::sharedInstance();
        const QByteArray refused = R"({"result":1,"checkResult":0})";
        for (int i = 0; i < 5; ++i)
            QVERIFY(data.checkHttpResponseCheckResultisFalseWithResponseData(refused));
        QCOMPARE(posted, 5);
        QCOMPARE(f.driver->alerts().size(), 1);
        // The alert is dismissed by pressing its button, and the test waits until no alert remains
        // before sending one more refusal.
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        QTRY_VERIFY(f.driver->alerts().isEmpty());
        // Once it is gone, the next refusal is shown again.
        QVERIFY(data.checkHttpResponseCheckResultisFalseWithResponseData(refused));
        QCOMPARE(f.driver->alerts().size(), 1);
    }

    // The server answers an accepted body padded with 100000 spaces, trickled with trickleMs set
    // to 100, while the server time-out is set to "1". The screen's callback must still get a
    // timed-out error, and every progress HUD on the window must stop showing.
    void tricklingAnswerEndsTheScreenRequest()
    {
        platform::Window *window = f.driver->window();
        FakeServer::Answer slow;
        slow.body = QByteArray(R"({"result":1,"objValue":"x"})") + QByteArray(100000, ' ');
        slow.trickleMs = 100;
        f.server->setAnswer(QStringLiteral("/broker/rest/slow"), slow);
        MobileData::sharedInstance().setServerTimeOut(QStringLiteral("1"));
        bool called = false;
        platform::HttpResponse received;
        ScreenRequest::Options options;
        options.hudView = window;
        ScreenRequest::get(QStringLiteral("%@/rest/slow"), {}, window,
                           [&](const platform::HttpResponse &response, const ServerAnswer &) {
                               called = true;
                               received = response;
                           },
                           options);
        // The HUD must already be a child of the window once the request starts, before any answer
        // arrives.
        QVERIFY(window->findChild<platform::ProgressHUD *>());
        // The body would take hours at this pace: the screen gets its failure
        // at the time-out and the loading indicator comes down.
        QVERIFY(ScreenDriver::waitUntil([&] { return called; }));
        QVERIFY(received.hasError());
        QVERIFY(received.timedOut);
        // This passes only when no HUD child of the window is still showing; HUDs that stay on as
        // hidden children are allowed.
        QVERIFY(ScreenDriver::waitUntil([&] {
            const auto huds = window->findChildren<platform::ProgressHUD *>();
            for (auto *hud : huds)
                if (hud->isShowing())
                    return false;
            return true;
        }));
    }
};

QTEST_MAIN(TestUntrustedShell)
#include "tst_untrusted_shell.moc"
