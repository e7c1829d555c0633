// How the account road ends. A silent sign-in tried again after a failure
// is answered only after the user changed the account (signed out and in
// again as the same organisation, signed in through QQ as the same broker,
// registered): its answer is about an account that is no longer there and
// changes nothing, whatever account it names. And once the road ends, with
// a guest (the server no longer knows the stored account, at the start or
// on a try after a failure) or with the sign-in confirmed after refusals,
// the screens on view load again: the home's strip, whose request went out
// as the account before, shows its projects.
#include "StartupFixture.h"

#include "DevServerStart.h"
#include "support/FakeQQAuth.h"
#include "support/NoticeRecorder.h"
#include "platform/Button.h"
#include "platform/ProgressHUD.h"
#include "platform/SegmentedControl.h"
#include "platform/TextField.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

namespace {

const QString kFailed = QStringLiteral("登录出错啦");
const QString kPassword = QStringLiteral("123456");

} // namespace

class TestAccountRoadEnd : public QObject
{
    Q_OBJECT
    StartupFixture f;
    std::unique_ptr<DevServer> dev;
    // Holds the development server's port while it is "down" (bound, not
    // listening: connections are refused).
    std::unique_ptr<QTcpSocket> portHolder;

    platform::TextField *field(const QString &placeholder) const
    {
        for (platform::TextField *t : f.driver->findAll<platform::TextField>())
            if (t->placeholderText() == placeholder && ScreenDriver::isShown(t))
                return t;
        return nullptr;
    }

    // Waits until no loading indicator takes the taps.
    bool noIndicatorShown() const
    {
        return ScreenDriver::waitUntil([&] {
            for (platform::ProgressHUD *hud : f.driver->findAll<platform::ProgressHUD>())
                if (ScreenDriver::isShown(hud))
                    return false;
            return true;
        });
    }

    QWidget *waitForNamed(const QString &name) const
    {
        QWidget *found = nullptr;
        ScreenDriver::waitUntil([&] { return (found = f.driver->findByName(name)) && ScreenDriver::isShown(found); });
        return found;
    }

    // A stored account whose start-up sign-in fails on the way (the fake
    // server down); the server is back afterwards.
    void launchWithFailedSignIn(const QString &brokerType, const QString &kind, NoticeRecorder &notices)
    {
        const bool organisation = kind == QLatin1String("0");
        StartupFixture::storeAccount(QStringLiteral("acc-1"), organisation ? QString("") : QStringLiteral("13800000000"),
                                     brokerType, kind, QStringLiteral("name"), kPassword);
        f.server->setDown(true);
        f.launch();
        QVERIFY(f.waitForBuilds(1));
        QVERIFY(ScreenDriver::waitUntil([&] { return notices.messages.contains(kFailed); }));
        f.server->setDown(false);
        f.driver->dismissAlerts();
    }

    // The next try of the sign-in goes out (a tab selected) and its answer,
    // `late`, is held; later sign-ins on that path get `now`.
    void retryAnsweredLate(const QString &loginPath, const QByteArray &late, const QByteArray &now)
    {
        FakeServer::Answer held;
        held.body = late;
        held.held = true;
        f.server->setAnswer(loginPath, held);
        const int before = f.server->requestCount(loginPath);
        f.driver->click(f.tab(1)->button());
        QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(loginPath) == before + 1; }));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.server->heldAnswers() == 1; }));
        QVERIFY(f.main()->silentSignInRunning());
        f.server->setAnswer(loginPath, now);
    }

    // "我的" of a signed-in organisation → its information page → "退出登录".
    void signOutOrganisation()
    {
        f.driver->click(f.tab(3)->button());
        QWidget *head = waitForNamed(QStringLiteral("headImageView"));
        QVERIFY(head);
        QVERIFY(noIndicatorShown());
        f.driver->dismissAlerts();
        f.driver->click(head);
        QWidget *signOut = waitForNamed(QStringLiteral("logOutButton"));
        QVERIFY(signOut);
        f.driver->click(signOut);
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->alerts().isEmpty(); }));
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.tabTitles().value(2) == QStringLiteral("推荐"); }));
        QVERIFY(!MobileData::sharedInstance().isLogin());
    }

    // The sign-in screen of a guest's "我的", filled for an organisation.
    void signInOrganisationThroughMine(const QString &tab2)
    {
        f.driver->click(f.tab(3)->button());
        QVERIFY(ScreenDriver::waitUntil([&] { return field(QStringLiteral("请输入账号")) != nullptr; }));
        auto *segment = f.driver->find<platform::SegmentedControl>(QStringLiteral("loginSegment"));
        QVERIFY(segment);
        f.driver->click(segment, QPoint(segment->width() / 4, segment->height() / 2));
        field(QStringLiteral("请输入账号"))->setText(QStringLiteral("org2001"));
        field(QStringLiteral("请输入登录密码"))->setText(kPassword);
        f.driver->click(f.driver->findByName(QStringLiteral("loginButton")));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.tabTitles().value(2) == tab2 && MobileData::sharedInstance().isLogin(); }));
    }

    // A signed-in broker's "我的" refused by the server offers "重新登陆":
    // the sign-in screen over the broker's tabs.
    void openSignInOverBroker()
    {
        f.driver->click(f.tab(3)->button());
        QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->pressAlertButton(QStringLiteral("重新登陆")); }));
        QVERIFY(ScreenDriver::waitUntil([&] { return field(QStringLiteral("请输入账号")) != nullptr; }));
        QVERIFY(noIndicatorShown());
    }

    void signInThroughQQ()
    {
        f.driver->click(f.driver->findByName(QStringLiteral("qqLoginButton")));
        FakeQQAuth *qq = FakeQQAuth::last();
        QVERIFY(qq);
        qq->succeed(QStringLiteral("qq-token-1"));
        qq->answerUserInfo(0);
        QVERIFY(ScreenDriver::waitUntil([&] { return field(QStringLiteral("请输入账号")) == nullptr; }));
    }

    void registerBroker()
    {
        f.driver->click(f.driver->findByName(QStringLiteral("Regist")));
        QVERIFY(ScreenDriver::waitUntil([&] { return field(QStringLiteral("推荐人ID")) != nullptr; }));
        field(QStringLiteral("手机号码"))->setText(QStringLiteral("13900000077"));
        field(QStringLiteral("验证码"))->setText(QStringLiteral("1234"));
        field(QStringLiteral("昵称"))->setText(QStringLiteral("新人"));
        field(QStringLiteral("请输入密码"))->setText(kPassword);
        field(QStringLiteral("请重复输入密码"))->setText(kPassword);
        f.driver->click(f.driver->findByName(QStringLiteral("btnTermsOfUse"),
                                             f.driver->findByName(QStringLiteral("registerScrollView"))));
        f.driver->click(f.driver->findByName(QStringLiteral("registerButton")));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->pressAlertButton(QStringLiteral("确认")); }));
    }

    // The home's strip shows projects.
    bool stripShowsProjects() const
    {
        return ScreenDriver::waitUntil([&] {
            QWidget *strip = f.driver->findByName(QStringLiteral("recommendStrip"));
            return strip && ScreenDriver::isShown(strip) && strip->findChild<platform::Button *>() != nullptr;
        }, 8000);
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup()
    {
        FakeQQAuth::uninstall();
        f.driver->dismissAlerts();
        f.tearDown();
        dev.reset();
        portHolder.reset();
    }

    // The late answer of a try after a failure, and what the user did
    // before it arrived.
    void aLateRetryAnswerLeavesALaterAccountAlone_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QByteArray>("late");
        QTest::addColumn<QString>("idAfter");
        QTest::addColumn<QString>("tab2After");
        QTest::newRow("signed out and in again as the same organisation, refused")
            << QStringLiteral("organisation again") << QByteArray(R"({"result":0,"value":"密码错误"})")
            << QStringLiteral("acc-1") << QStringLiteral("门店");
        QTest::newRow("signed out and in again as the same organisation, as a store")
            << QStringLiteral("organisation again") << QByteArray(R"({"result":1,"objValue":{"id":"acc-1","orgType":0}})")
            << QStringLiteral("acc-1") << QStringLiteral("门店");
        QTest::newRow("QQ sign-in of the same broker, refused")
            << QStringLiteral("QQ") << QByteArray(R"({"result":0,"value":"密码错误"})") << QStringLiteral("acc-1")
            << QStringLiteral("推荐");
        QTest::newRow("QQ sign-in of the same broker, invalid account")
            << QStringLiteral("QQ") << QByteArray(R"({"result":1,"checkResult":0})") << QStringLiteral("acc-1")
            << QStringLiteral("推荐");
        QTest::newRow("registration, refused") << QStringLiteral("registration")
                                               << QByteArray(R"({"result":0,"value":"密码错误"})")
                                               << QStringLiteral("b-77") << QStringLiteral("推荐");
    }
    void aLateRetryAnswerLeavesALaterAccountAlone()
    {
        QFETCH(QString, change);
        QFETCH(QByteArray, late);
        QFETCH(QString, idAfter);
        QFETCH(QString, tab2After);
        NoticeRecorder notices;
        const bool organisation = change == QLatin1String("organisation again");
        const QString loginPath = QString::fromLatin1(organisation ? StartupFixture::kOrgLoginPath
                                                                   : StartupFixture::kBrokerLoginPath);
        launchWithFailedSignIn(organisation ? QStringLiteral("1") : QStringLiteral("0"),
                               organisation ? QStringLiteral("0") : QStringLiteral("1"), notices);
        if (organisation) {
            retryAnsweredLate(loginPath, late,
                              R"({"result":1,"objValue":{"id":"acc-1","orgType":1,"isAgreed":1,"orgFullName":"安居"}})");
            signOutOrganisation();
            signInOrganisationThroughMine(tab2After);
        } else {
            f.server->setAnswer(QStringLiteral("/broker/rest/broker/getBrokerInfo"), R"({"result":0,"value":"x"})");
            f.server->setAnswer(QStringLiteral("/broker/rest/broker/checkIsBind"),
                                R"({"result":1,"objValue":{"id":"acc-1","mphone":"13800000000","brokerType":"0"}})");
            f.server->setAnswer(QStringLiteral("/broker/rest/sms/checkSmsCode/13900000077/1234"), R"({"result":1,"objValue":1})");
            f.server->setAnswer(QStringLiteral("/broker/rest/broker/addBroker"), R"({"result":1,"objValue":"b-77"})");
            FakeQQAuth::install();
            retryAnsweredLate(loginPath, late, R"({"result":1,"objValue":{"id":"acc-1"}})");
            openSignInOverBroker();
            if (change == QLatin1String("QQ"))
                signInThroughQQ();
            else
                registerBroker();
            QVERIFY(ScreenDriver::waitUntil([&] { return MobileData::sharedInstance().userToken() == idAfter; }));
        }
        const int guests = f.server->requestCount(QString::fromLatin1(StartupFixture::kGuestPath));
        const int signIns = f.server->requestCount(loginPath);
        const int builds = f.main()->buildCount();
        QVERIFY(f.main()->silentSignInRunning());

        // Now the answer of the try comes in.
        QCOMPARE(f.server->releaseHeldAnswers(), 1);
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.main()->silentSignInRunning(); }));
        f.driver->dismissAlerts();
        const MobileData &data = MobileData::sharedInstance();
        QVERIFY(data.isLogin());
        QCOMPARE(data.userToken(), idAfter);
        QCOMPARE(platform::UserDefaults::standard().stringForKey(QStringLiteral("uuid")), idAfter);
        QCOMPARE(data.brokerType(), organisation ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(f.tabTitles().value(2), tab2After);
        QCOMPARE(f.main()->buildCount(), builds);
        QCOMPARE(f.server->requestCount(QString::fromLatin1(StartupFixture::kGuestPath)), guests);
        QCOMPARE(notices.messages.count(kFailed), 1);
        // The new sign-in is not tried again: the failed one was another's.
        f.driver->click(f.tab(0)->button());
        f.driver->click(f.tab(1)->button());
        platform::ApplicationLifecycle::shared().enterForeground();
        QVERIFY(!f.main()->silentSignInRunning());
        QCOMPARE(f.server->requestCount(loginPath), signIns);
    }

    // The silent sign-in is confirmed (under a new identifier) after the
    // home's strip, asked for under the stored one, was refused: the refusal
    // was absorbed while the sign-in ran, and the strip loads once it is in.
    void aSignInAfterAbsorbedRefusalsLoadsWhatIsOnView()
    {
        const QString stripPath = QStringLiteral("/broker/rest/building/queryBuilding/1");
        const QString loginPath = QString::fromLatin1(StartupFixture::kOrgLoginPath);
        StartupFixture::storeAccount(QStringLiteral("acc-1"), QString(""), QStringLiteral("1"), QStringLiteral("0"));
        f.server->setAnswer(stripPath, R"({"result":1,"checkResult":0})");
        FakeServer::Answer held;
        held.body = R"({"result":1,"objValue":{"id":"org-7","orgType":1}})";
        held.held = true;
        f.server->setAnswer(loginPath, held);
        NoticeRecorder notices;
        f.launch();
        QVERIFY(f.waitForBuilds(1));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(stripPath) == 1 && f.server->heldAnswers() == 1; }));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->topAlert().message == QStringLiteral("身份验证失败,请重新登录"); }));
        f.server->setAnswer(stripPath, R"({"result":1,"objValue":{"resultList":[{"id":1,"name":"锦绣公馆"}]}})");
        QCOMPARE(f.server->releaseHeldAnswers(), 1);
        QVERIFY(ScreenDriver::waitUntil([&] { return notices.messages.contains(QStringLiteral("登录成功")); }));
        f.driver->dismissAlerts();
        QVERIFY(stripShowsProjects());
        QCOMPARE(f.server->requestCount(stripPath), 2);
        // Signed in as the server said, not taken for a refused account.
        QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("org-7"));
        QCOMPARE(f.server->requestCount(QString::fromLatin1(StartupFixture::kGuestPath)), 0);
        QCOMPARE(f.main()->buildCount(), 1);
    }

    // The server no longer knows the stored account (an unknown identifier
    // and sign-in name). The start goes on as a guest, at once or after a
    // try that failed on the way; the home's strip was asked for as the
    // forgotten account and refused, or failed, and loads once the guest is
    // registered, with no other tab opened.
    void screensOnViewLoadOnceTheRoadEnds_data()
    {
        QTest::addColumn<QString>("brokerType");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<bool>("downAtStart");
        QTest::newRow("broker, refused at the start") << "0" << "1" << "13800000099" << false;
        QTest::newRow("broker, refused on a try after a failure") << "0" << "1" << "13800000099" << true;
        QTest::newRow("organisation, refused at the start") << "1" << "0" << "org2999" << false;
    }
    void screensOnViewLoadOnceTheRoadEnds()
    {
        QFETCH(QString, brokerType);
        QFETCH(QString, kind);
        QFETCH(QString, userName);
        QFETCH(bool, downAtStart);
        const bool organisation = kind == QLatin1String("0");
        StartupFixture::storeAccount(QStringLiteral("10999"), organisation ? QString("") : userName, brokerType, kind,
                                     userName, kPassword);
        quint16 port = 0;
        if (downAtStart) {
            portHolder = std::make_unique<QTcpSocket>();
            QVERIFY(portHolder->bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
            port = portHolder->localPort();
            platform::Config::instance().setBaseUrl(QStringLiteral("http://127.0.0.1:%1/broker").arg(port));
        } else {
            dev = startDevServer();
            QVERIFY(dev);
        }
        NoticeRecorder notices;
        f.launch();
        QVERIFY(f.waitForBuilds(1));
        QVERIFY(ScreenDriver::waitUntil([&] { return notices.messages.contains(kFailed); }));
        if (downAtStart) {
            // Kept meanwhile; the home got nothing.
            QVERIFY(MobileData::sharedInstance().isLogin());
            QVERIFY(!f.main()->silentSignInRunning());
            portHolder.reset();
            dev = startDevServer(port);
            QVERIFY(dev);
            f.driver->dismissAlerts();
            // The home's own item, selected again: the sign-in is tried.
            f.driver->click(f.tab(0)->button());
        }
        // A guest of the server's, on the home tab.
        QVERIFY(ScreenDriver::waitUntil([&] {
            const QString id = MobileData::sharedInstance().userToken();
            return !id.isEmpty() && dev->store().isGuest(id);
        }, 8000));
        QVERIFY(!MobileData::sharedInstance().isLogin());
        QVERIFY(ScreenDriver::waitUntil([&] { return f.tabTitles().value(2) == QStringLiteral("推荐"); }));
        QCOMPARE(f.selectedItem(), 0);
        QVERIFY(stripShowsProjects());
        f.driver->dismissAlerts();
    }
};

QTEST_MAIN(TestAccountRoadEnd)
#include "tst_accountroadend.moc"
