// The tab screen's invalid-account road and the identities it keeps, against
// a server that refuses every account or hands out unusable identifiers.
#include "StartupFixture.h"
#include "support/NoticeRecorder.h"

#include "platform/NavigationController.h"

#include <QTest>

namespace {

const QString kRefusalMessage = QStringLiteral("身份验证失败,请重新登录");

int refusalAlerts(const ScreenDriver &driver)
{
    int count = 0;
    for (const auto &alert : driver.alerts())
        if (alert.message == kRefusalMessage)
            ++count;
    return count;
}

// Every request that reached the server carried a short account parameter.
bool everyRequestShort(const FakeServer &server)
{
    for (const FakeServer::Request &r : server.requests())
        if (r.rawTarget.size() > 1000 || r.query.value(QStringLiteral("checkAccount")).size() > MobileData::kMaxSendableLength)
            return false;
    return true;
}

} // namespace

class TestAccountRoad : public QObject
{
    Q_OBJECT
    StartupFixture f;

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void everyAnswerRefusedRunsTheRoadOnce()
    {
        StartupFixture::storeAccount(QStringLiteral("acc-1"), QStringLiteral("13800000000"), QStringLiteral("0"), QString());
        FakeServer::Answer refused;
        refused.body = R"({"result":1,"checkResult":0,"objValue":"guest-1","value":"x"})";
        f.server->setDefaultAnswer(refused);
        f.server->setAnswer(QString::fromLatin1(StartupFixture::kGuestPath), refused);
        f.server->setAnswer(QString::fromLatin1(StartupFixture::kVersionPath), refused);
        f.launch();
        QVERIFY(f.waitForBuilds(1));
        QVERIFY(ScreenDriver::waitUntil([&] { return refusalAlerts(*f.driver) == 1; }));
        // Let the screens' requests come back refused for a while: the road
        // is not taken again while it runs, and the refused registration is
        // a failed one rather than a new start of the road.
        ScreenDriver::processEvents(2500);
        QVERIFY2(f.server->requestCount(QString::fromLatin1(StartupFixture::kGuestPath)) <= 2,
                 qPrintable(QString::number(f.server->requestCount(QString::fromLatin1(StartupFixture::kGuestPath)))));
        QCOMPARE(refusalAlerts(*f.driver), 1);
        QVERIFY(f.main()->buildCount() <= 3);
        QCOMPARE(MobileData::sharedInstance().userToken(), QString(""));
    }

    void unusableStoredIdentityIsDropped_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::newRow("one megabyte") << QString(1 << 20, QLatin1Char('9'));
        QTest::newRow("query in it") << QStringLiteral("x&checkAccountType=4");
    }
    void unusableStoredIdentityIsDropped()
    {
        QFETCH(QString, uuid);
        // The settings file holds an identity no request could carry.
        StartupFixture::storeAccount(uuid, QStringLiteral("13800000000"), QStringLiteral("0"), QString());
        f.launch();
        // It is not used: the client starts as a guest and works.
        QVERIFY(ScreenDriver::waitUntil([&] { return MobileData::sharedInstance().userToken() == QStringLiteral("guest-1"); }));
        QVERIFY(f.waitForBuilds(1));
        ScreenDriver::processEvents(200);
        QVERIFY(everyRequestShort(*f.server));
    }

    // Answers whose identifier cannot be kept: a guest registration's is a
    // failed registration; an organisation's or a store's accepted sign-in
    // without a non-empty identifier the client can send back says nothing
    // about the account, which is kept and signed in again.
    void unusableIdentifierInAnswersIsAFailedAnswer_data()
    {
        QTest::addColumn<QString>("kind");       // "" guest registration only, "0" organisation sign-in
        QTest::addColumn<QString>("brokerType"); // the stored account's type: "1" organisation, "2" store
        QTest::addColumn<QByteArray>("answer");
        const QByteArray huge(1 << 20, '5');
        QTest::newRow("guest id of a megabyte") << QString() << QString() << QByteArray(R"({"result":1,"objValue":")" + huge + R"("})");
        QTest::newRow("guest id with a query") << QString() << QString() << QByteArray(R"({"result":1,"objValue":"a&b=c"})");
        QTest::newRow("organisation id of a megabyte") << QStringLiteral("0") << QStringLiteral("1")
                                                       << QByteArray(R"({"result":1,"objValue":{"id":")" + huge + R"(","orgType":"1"}})");
        const struct
        {
            const char *label;
            const char *answer; // %1: the record's "orgType"
        } accepted[] = {
            {"no record", R"({"result":1,"objValue":null})"},
            {"no objValue", R"({"result":1})"},
            {"a text for a record", R"({"result":1,"objValue":"2001"})"},
            {"fields null", R"({"result":1,"objValue":{"id":null,"orgType":null,"orgFullName":null}})"},
            {"empty id", R"({"result":1,"objValue":{"id":"","orgType":%1}})"},
            {"no id", R"({"result":1,"objValue":{"orgType":%1,"orgFullName":"x"}})"},
        };
        for (const auto &row : accepted) {
            for (const char *type : {"1", "2"}) {
                const QString orgType = QLatin1String(type) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
                QTest::addRow("%s, %s", type[0] == '1' ? "organisation" : "store", row.label)
                    << QStringLiteral("0") << QString::fromLatin1(type)
                    << QString::fromLatin1(row.answer).arg(orgType).toUtf8();
            }
        }
    }
    void unusableIdentifierInAnswersIsAFailedAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(QString, brokerType);
        QFETCH(QByteArray, answer);
        NoticeRecorder notices;
        const QString loginPath = QString::fromLatin1(StartupFixture::kOrgLoginPath);
        if (kind.isEmpty()) {
            StartupFixture::markLaunchedBefore();
            f.server->setAnswer(QString::fromLatin1(StartupFixture::kGuestPath), answer);
        } else {
            StartupFixture::storeAccount(QStringLiteral("org-1"), QString(""), brokerType, kind);
            f.server->setAnswer(loginPath, answer);
        }
        f.launch();
        QVERIFY(f.waitForBuilds(1));
        if (kind.isEmpty()) {
            // The registration's failure road.
            QVERIFY(ScreenDriver::waitUntil([&] {
                return f.driver->topAlert().message == QStringLiteral("初始化信息失败，请稍后重试");
            }));
            QCOMPARE(MobileData::sharedInstance().userToken(), QString(""));
        } else {
            // The sign-in's failure road: an acceptance that cannot be used
            // is no refusal, so the stored account stays and nothing of the
            // answer is kept.
            QVERIFY(ScreenDriver::waitUntil([&] { return notices.messages.contains(QStringLiteral("登录出错啦")); }));
            QVERIFY(!f.main()->silentSignInRunning());
            const MobileData &data = MobileData::sharedInstance();
            auto &defaults = platform::UserDefaults::standard();
            QVERIFY(data.isLogin());
            QCOMPARE(data.userToken(), QStringLiteral("org-1"));
            QCOMPARE(data.brokerType(), brokerType);
            QCOMPARE(defaults.stringForKey(QStringLiteral("uuid")), QStringLiteral("org-1"));
            QCOMPARE(defaults.stringForKey(QStringLiteral("brokerType")), brokerType);
            QCOMPARE(f.tabTitles().value(2), brokerType == QLatin1String("1") ? QStringLiteral("门店") : QStringLiteral("团队"));
            QCOMPARE(f.server->requestCount(QString::fromLatin1(StartupFixture::kGuestPath)), 0);
            // And signed in again: a tab selected tries once more, and the
            // server's confirmation now holds.
            f.driver->dismissAlerts();
            f.server->setAnswer(loginPath, QByteArray(R"({"result":1,"objValue":{"id":"org-1","orgType":)")
                                               + (brokerType == QLatin1String("1") ? "1" : "0") + "}}");
            f.driver->click(f.main()->aryTabBars().at(1)->button());
            QVERIFY(ScreenDriver::waitUntil([&] { return notices.messages.contains(QStringLiteral("登录成功")); }));
            QCOMPARE(f.server->requestCount(loginPath), 2);
            QCOMPARE(data.userToken(), QStringLiteral("org-1"));
            QCOMPARE(data.brokerType(), brokerType);
            QCOMPARE(notices.messages.count(QStringLiteral("登录出错啦")), 1);
        }
        ScreenDriver::processEvents(200);
        QVERIFY(platform::UserDefaults::standard().stringForKey(QStringLiteral("uuid")).size() <= MobileData::kMaxSendableLength);
        QVERIFY(everyRequestShort(*f.server));
    }
};

QTEST_MAIN(TestAccountRoad)
#include "tst_accountroad.moc"
