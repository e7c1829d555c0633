// QQ sign-in on the sign-in screen with the scripted QQ client: the bound
// road, the unbound road through phone binding, and the failures.
#include "AccountFixture.h"

#include "platform/BarButtonItem.h"
#include "platform/NavigationItem.h"

#include "account/MaxLoginOrigin.h"
#include "platform/SlideIn.h"
#include "shell/MaxCommonHelper.h"

#include <QtTest>

namespace {
// Endpoint of the binding check. It is requested only after the QQ client has answered the
// user-info call, so its answer has to be scripted before that answer arrives.
const QString kCheckIsBind = QStringLiteral("/broker/rest/broker/checkIsBind");
const QString kQQBind = QStringLiteral("/broker/rest/broker/qqbind");
// A bound answer: result 1 with a record carrying id, mphone and brokerType. After this answer the
// tests read back brokerType 3, not the 1 it carries.
const QByteArray kBound = R"({"result":1,"objValue":{"id":"q1","mphone":"13900000001","brokerType":"1"}})";
// An unbound answer: result 0 with a null record. It leads to the phone-binding screen (see
// showBindingScreen).
const QByteArray kUnbound = R"({"result":0,"value":"未绑定","objValue":null})";
}

class QQLoginTest : public QObject
{
    Q_OBJECT

private:
    // Fixture set up before and torn down after every slot. When nothing is stored, the tests read
    // the user token back as the fixture's guest value g1.
    AccountFixture f;

    // Taps the QQ button and lets the scripted client grant the token at once. Returns the client,
    // or null when the tap made none, in which case nothing is granted. The caller still has to
    // answer the user-info call.
    FakeQQAuth *authorizeWith(const QString &token)
    {
        f.click(QStringLiteral("qqLoginButton"));
        FakeQQAuth *qq = FakeQQAuth::last();
        if (qq)
            qq->succeed(token);
        return qq;
    }
    // Leaving sign-in is detected as the login screen no longer showing. The result is false when
    // the wait times out.
    bool waitRouted()
    {
        return ScreenDriver::waitUntil([this] { return !f.loginShown(); });
    }
    // Returns the top of the first navigation controller among the login screen's children. It is
    // null when there is none, which is how the tests see that the binding screen has closed.
    platform::ViewController *bindingScreen() const
    {
        const auto children = f.login->childViewControllers();
        for (platform::ViewController *child : children)
            if (auto *navigation = qobject_cast<platform::NavigationController *>(child))
                return navigation->topViewController();
        return nullptr;
    }
    // Drives the unbound road up to the binding form: scripted unbound check, token grant,
    // user-info answer with code 0, then a wait for the screen and its phone field.
    void showBindingScreen()
    {
        // Set before the grant, because the check goes out as soon as user info arrives.
        f.server->setAnswer(kCheckIsBind, kUnbound);
        FakeQQAuth *qq = authorizeWith(QStringLiteral("TOKEN&1"));
        QVERIFY(qq);
        // Code 0 is the success answer. A non-zero code ends in an alert and no check (see
        // userInformationWithAnErrorCode).
        qq->answerUserInfo(0);
        QVERIFY(ScreenDriver::waitUntil([this] { return bindingScreen() != nullptr; }));
        QVERIFY(f.field(QStringLiteral("手机号码")));
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void authorisationAsksForThePermissionsOfTheApplication()
    {
        // No server answer is needed: only the authorise call made by the tap is inspected.
        f.presentLogin();
        QVERIFY(f.click(QStringLiteral("QQ账号登录")));
        FakeQQAuth *qq = FakeQQAuth::last();
        QVERIFY(qq);
        // The client carries this fixed app id. The permission list is checked by its count of 22
        // and by its two ends only.
        QCOMPARE(qq->appId(), QStringLiteral("2483750396"));
        QCOMPARE(qq->authorizeCalls, 1);
        QVERIFY(!qq->lastInSafari);
        QCOMPARE(qq->lastPermissions.size(), 22);
        QCOMPARE(qq->lastPermissions.first(), QStringLiteral("get_user_info"));
        QCOMPARE(qq->lastPermissions.last(), QStringLiteral("match_nick_tips_weibo"));
    }

    void boundAccountSignsInAndResumes()
    {
        f.server->setAnswer(kCheckIsBind, kBound);
        // The Recommend origin picks the notification posted after sign-in, here requestRecommend.
        f.presentLogin(MaxLoginOrigin::Recommend);
        FakeQQAuth *qq = authorizeWith(QStringLiteral("TOKEN&1"));
        // Granting the token already starts exactly one user-info call, and a progress HUD stays
        // up while it runs.
        QCOMPARE(qq->userInfoCalls, 1);
        auto *hud = f.driver->find<platform::ProgressHUD>();
        QVERIFY(hud);
        QCOMPARE(hud->labelText(), QStringLiteral("获取QQ个人信息"));
        qq->answerUserInfo(0);
        QVERIFY(waitRouted());
        // The token reaches the check as the mqq value unchanged, '&' included, so it is sent as
        // one value and not split into two parameters.
        QCOMPARE(f.server->requests(kCheckIsBind).value(0).query.value("mqq"), QStringLiteral("TOKEN&1"));
        const MobileData &data = MobileData::sharedInstance();
        // The record's id becomes both the user token and the uuid default, and mphone becomes the
        // phone. brokerType is stored as 3 in both places, whatever the record holds.
        QCOMPARE(data.userToken(), QStringLiteral("q1"));
        QCOMPARE(data.telNum(), QStringLiteral("13900000001"));
        QCOMPARE(data.brokerType(), QStringLiteral("3"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("uuid"), QStringLiteral("q1"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("mPhone"), QStringLiteral("13900000001"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("brokerType"), QStringLiteral("3"));
        // No agreement gate and no reminder on the QQ road.
        QVERIFY(f.driver->alerts().isEmpty());
        // Exactly one notification is posted, the one chosen by the origin.
        QCOMPARE(f.recorder->posted, QStringList{"requestRecommend"});
    }

    void failuresBeforeTheBindingCheckChangeNothing()
    {
        f.presentLogin();
        // The scripted client exists as soon as sign-in is shown, before any tap.
        FakeQQAuth *qq = FakeQQAuth::last();
        QVERIFY(qq);
        f.click(QStringLiteral("qqLoginButton"));
        // Both failure variants, then a success with an empty token, must each leave everything
        // untouched: no user-info call, alert, toast, or request.
        qq->fail(true);
        qq->fail(false);
        qq->succeed(QString()); // no token: nothing
        QCOMPARE(qq->userInfoCalls, 0);
        QVERIFY(f.driver->alerts().isEmpty());
        QVERIFY(f.toasts.isEmpty());
        QVERIFY(f.loginShown());
        // Waits 50 ms so that any late request would have reached the fake server before the count
        // is read.
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(), 0);
    }

    void userInformationRefusedByTheClient()
    {
        f.presentLogin();
        // With this flag the client refuses the user-info call. The alert is read right after the
        // grant, without waiting, so it appears synchronously.
        FakeQQAuth::last()->refuseUserInfo = true;
        authorizeWith(QStringLiteral("T"));
        const ScreenDriver::AlertInfo alert = f.driver->topAlert();
        QCOMPARE(alert.title, QStringLiteral("api调用失败"));
        QCOMPARE(alert.message, QStringLiteral("可能授权已过期，请重新获取"));
        QCOMPARE(alert.buttons, QStringList{"OK"});
    }

    void userInformationWithAnErrorCode()
    {
        f.presentLogin();
        FakeQQAuth *qq = authorizeWith(QStringLiteral("T"));
        // For error code 100016, the client's message is shown as is. The HUD is gone, and no
        // binding check follows even after 50 ms.
        qq->answerUserInfo(100016, QStringLiteral("token过期"));
        const ScreenDriver::AlertInfo alert = f.driver->topAlert();
        QCOMPARE(alert.title, QStringLiteral("操作失败"));
        QCOMPARE(alert.message, QStringLiteral("token过期"));
        QCOMPARE(alert.buttons, QStringList{"我知道啦"});
        QVERIFY(!f.driver->find<platform::ProgressHUD>());
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(kCheckIsBind), 0);
    }

    // Three answers the check cannot use: an unparsable body, an unknown result 2, and result 1
    // without a record. All three end in the same alert.
    void unreadableBindingCheck_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("alert");
        QTest::newRow("not json") << QByteArray("nonsense") << "检查QQ是否绑定出错";
        QTest::newRow("result 2") << QByteArray(R"({"result":2,"value":"x"})") << "检查QQ是否绑定出错";
        QTest::newRow("bound without record") << QByteArray(R"({"result":1,"objValue":null})") << "检查QQ是否绑定出错";
    }
    void unreadableBindingCheck()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, alert);
        f.server->setAnswer(kCheckIsBind, body);
        f.presentLogin();
        // The client returned by authorizeWith is used directly; after presentLogin it is expected
        // to exist.
        authorizeWith(QStringLiteral("T"))->answerUserInfo(0);
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        QCOMPARE(f.topAlertMessage(), alert);
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
        QVERIFY(f.loginShown());
        // The token keeps the guest value g1, so nothing from a failed check is stored and sign-in
        // stays up.
        QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("g1"));
    }

    void bindingCheckNetworkFailure()
    {
        // A dropped connection is reported by a single toast instead of an alert.
        f.server->setDropConnection(kCheckIsBind);
        f.presentLogin();
        authorizeWith(QStringLiteral("T"))->answerUserInfo(0);
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.toasts.isEmpty(); }));
        QCOMPARE(f.toasts, QStringList{"服务器连接出错，请稍后重试。"});
    }

    void unboundAccountBindsAPhoneThenSignsIn()
    {
        // The bind endpoint answers with the bound record, which completes sign-in just as a bound
        // check would.
        f.server->setAnswer(kQQBind, kBound);
        f.presentLogin(MaxLoginOrigin::Recommend);
        showBindingScreen();
        platform::ViewController *binding = bindingScreen();
        // The binding navigation is slid in over the login screen.
        QVERIFY(platform::SlideIn::isSlidIn(binding->navigationController()));
        f.typeInto(QStringLiteral("手机号码"), "13900000001");
        // The '&' and '=' in the password test that each query value is sent whole; the bind
        // request reads back the same text.
        f.typeInto(QStringLiteral("请输入密码"), "a&b=c");
        f.typeInto(QStringLiteral("请重复输入密码"), "a&b=c");
        QVERIFY(f.click(QStringLiteral("提交")));
        QVERIFY(waitRouted());
        const FakeServer::Request bind = f.server->requests(kQQBind).value(0);
        QCOMPARE(bind.query.value("mqq"), QStringLiteral("TOKEN&1"));
        QCOMPARE(bind.query.value("clientPhone"), QStringLiteral("13900000001"));
        QCOMPARE(bind.query.value("password"), QStringLiteral("a&b=c"));
        // id carries the current guest token g1, while mqq carries the QQ token granted in
        // showBindingScreen.
        QCOMPARE(bind.query.value("id"), QStringLiteral("g1"));
        QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("q1"));
        QCOMPARE(MobileData::sharedInstance().brokerType(), QStringLiteral("3"));
        // The binding notification is posted first, then the one chosen by the Recommend origin.
        QCOMPARE(f.recorder->posted, (QStringList{"bingQQSuccess_notification", "requestRecommend"}));
    }

    // Checks run in order: empty phone, length, password, repeat, then match. Each row fills just
    // enough to get past the earlier checks.
    void bindingFormChecks_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("alert");
        QTest::newRow("no phone") << "" << "" << "" << "请输入手机号码";
        // Both 10 and 12 digits fail the length check, so only exactly 11 characters pass it.
        QTest::newRow("10 digits") << "1390000000" << "" << "" << "请输入11位手机号码";
        QTest::newRow("12 digits") << "139000000012" << "" << "" << "请输入11位手机号码";
        QTest::newRow("no password") << "13900000001" << "" << "x" << "请输入密码";
        QTest::newRow("no repeat") << "13900000001" << "x" << "" << "请重复输入密码";
        QTest::newRow("differ") << "13900000001" << "x" << "y" << "2次密码输入不一致";
    }
    void bindingFormChecks()
    {
        QFETCH(QString, phone);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, alert);
        f.presentLogin();
        showBindingScreen();
        f.typeInto(QStringLiteral("手机号码"), phone);
        f.typeInto(QStringLiteral("请输入密码"), password);
        f.typeInto(QStringLiteral("请重复输入密码"), repeat);
        QVERIFY(f.click(QStringLiteral("提交")));
        // Every failed local check shows the same titled alert with a single button, and no bind
        // request goes out within 30 ms.
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
        QCOMPARE(f.topAlertMessage(), alert);
        QCOMPARE(f.driver->topAlert().buttons, QStringList{"确认"});
        ScreenDriver::processEvents(30);
        QCOMPARE(f.server->requestCount(kQQBind), 0);
    }

    // A server refusal and a dropped connection end alike: one fixed alert text (not the server's
    // value), the binding screen kept, nothing posted, and the token left as g1.
    void refusedOrFailedBindingKeepsTheScreen_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << false << QByteArray(R"({"result":0,"value":"密码错误"})");
        QTest::newRow("network") << true << QByteArray();
    }
    void refusedOrFailedBindingKeepsTheScreen()
    {
        QFETCH(bool, drop);
        QFETCH(QByteArray, body);
        if (drop)
            f.server->setDropConnection(kQQBind);
        else
            f.server->setAnswer(kQQBind, body);
        f.presentLogin();
        showBindingScreen();
        f.typeInto(QStringLiteral("手机号码"), "13900000001");
        f.typeInto(QStringLiteral("请输入密码"), "x");
        f.typeInto(QStringLiteral("请重复输入密码"), "x");
        QVERIFY(f.click(QStringLiteral("提交")));
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("绑定手机号码出错"));
        QVERIFY(bindingScreen());
        QVERIFY(f.recorder->posted.isEmpty());
        QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("g1"));
    }

    void backFromBindingStoresNothing()
    {
        f.presentLogin();
        showBindingScreen();
        // A QPointer, because the back action can destroy the screen.
        QPointer<platform::ViewController> binding = bindingScreen();
        // The back action is the left bar button of the binding screen's navigation item.
        // Triggering it closes the binding navigation and returns to sign-in.
        auto *back = binding->navigationItem()->leftBarButtonItem();
        QVERIFY(back);
        back->trigger();
        QVERIFY(ScreenDriver::waitUntil([this] { return bindingScreen() == nullptr; }));
        QVERIFY(f.loginShown());
        QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("g1"));
        // uuid reads back empty and the token stays g1, so the QQ token alone stores nothing.
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("uuid"), QString());
        QVERIFY(f.recorder->posted.isEmpty());
    }
};

QTEST_MAIN(QQLoginTest)
#include "tst_qqlogin.moc"
