// The sign-in screen: password sign-in of brokers and organisations, the
// remembered form, and what follows an accepted sign-in (agreement gate,
// real-name reminder, routing by fromWhere).
#include "AccountFixture.h"

#include "account/MaxLoginOrigin.h"
#include "account/RealNameAuthViewController.h"
#include "platform/SecretStore.h"
#include "platform/SegmentedControl.h"
#include "platform/SlideIn.h"
#include "platform/Toast.h"
#include "platform/UserDefaults.h"
#include "shell/MaxCommonHelper.h"

#include <QtTest>

namespace {

const QString kBrokerLogin = QStringLiteral("/broker/rest/broker/login1");
const QString kOrgLogin = QStringLiteral("/broker/rest/org/login");
const QString kRuleDetail = QStringLiteral("/broker/sys/getRuleDetail");
const QString kDeleteDevice = QStringLiteral("/broker/rest/broker/deleteDeviceNum");

// Builds an accepted broker answer with isAgreed 1 and approveState "2", so neither the agreement
// gate nor the reminder runs. The extra text is inserted after approveState inside objValue, so it
// must begin with a comma.
QByteArray brokerRecord(const QString &extra = QString())
{
    return QStringLiteral(R"({"result":1,"value":"","objValue":{"id":"b7","mphone":"13800000001","brokerType":"0","isAgreed":1,"approveState":"2"%1}})")
        .arg(extra)
        .toUtf8();
}

} // namespace

class LoginTest : public QObject
{
    Q_OBJECT

private:
    AccountFixture f;

    void signIn(const QString &account, const QString &password)
    {
        f.typeInto(QStringLiteral("请输入账号"), account);
        f.typeInto(QStringLiteral("请输入登录密码"), password);
        QVERIFY(f.click(QStringLiteral("loginButton")));
    }
    // The click lands on the left quarter of the control, which selects segment 0, the
    // organisation segment.
    void selectOrganization()
    {
        auto *segment = f.named<platform::SegmentedControl>(QStringLiteral("loginSegment"));
        QVERIFY(segment);
        f.driver->click(segment, QPoint(segment->width() / 4, segment->height() / 2));
        QCOMPARE(segment->selectedSegmentIndex(), 0);
    }
    bool waitRouted()
    {
        return ScreenDriver::waitUntil([this] { return !f.loginShown(); });
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // The password mixes '&', '=', '+', '#', '/', a space and a non-ASCII character. It must
    // arrive exactly as typed, and never appear unencoded in the raw request target. checkAccount
    // carries g1, the token the fixture starts with.
    void brokerSignInSendsTheFormAsTypedAndStoresTheAccount()
    {
        f.server->setAnswer(kBrokerLogin, brokerRecord());
        f.presentLogin();
        QVERIFY(f.named(QStringLiteral("forgetPassword"))->isVisible());
        signIn(QStringLiteral("13800000001"), QStringLiteral("p&ss=+#/ 密"));
        QVERIFY(waitRouted());

        const FakeServer::Request request = f.server->requests(kBrokerLogin).value(0);
        QCOMPARE(request.query.value("userName"), QStringLiteral("13800000001"));
        QCOMPARE(request.query.value("password"), QStringLiteral("p&ss=+#/ 密"));
        QCOMPARE(request.query.value("isAndroid"), QStringLiteral("0"));
        QCOMPARE(request.query.value("device"), QStringLiteral("dev1"));
        QCOMPARE(request.query.value("checkAccount"), QStringLiteral("g1"));
        QVERIFY(!request.rawTarget.contains("p&ss"));

        const MobileData &data = MobileData::sharedInstance();
        QCOMPARE(data.userToken(), QStringLiteral("b7"));
        QCOMPARE(data.telNum(), QStringLiteral("13800000001"));
        QCOMPARE(data.brokerType(), QStringLiteral("0"));
        // The id, phone and broker type are kept in the settings as well as in MobileData.
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("uuid"), QStringLiteral("b7"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("mPhone"), QStringLiteral("13800000001"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("brokerType"), QStringLiteral("0"));
        QVERIFY(data.LoginToGetInfo());
        QCOMPARE(f.recorder->posted, QStringList{"gotoTabMine_notification"});
    }

    // The broker kind maps to an account type: "0" stays "0", and 1 as text or as a number becomes
    // "3". Any other kind leaves the previous type untouched.
    void brokerKindMapsToAccountType_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("kind 0") << R"("0")" << "0";
        QTest::newRow("kind 1 is type 3") << R"("1")" << "3";
        QTest::newRow("kind 1 as number") << "1" << "3";
        QTest::newRow("other keeps type") << R"("2")" << "previous";
    }
    void brokerKindMapsToAccountType()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        // A marker value is seeded so the last row can show that an unmapped kind leaves the type
        // as it was.
        MobileData::sharedInstance().setBrokerType(QStringLiteral("previous"));
        f.server->setAnswer(kBrokerLogin, QStringLiteral(R"({"result":1,"objValue":{"id":"b8","mphone":"13800000002","brokerType":%1,"isAgreed":1,"approveState":1}})")
                                              .arg(kind).toUtf8());
        f.presentLogin();
        signIn("13800000002", "secret");
        QVERIFY(waitRouted());
        QCOMPARE(MobileData::sharedInstance().brokerType(), expected);
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("brokerType"), expected);
    }

    // The orgType maps to an account type: 1 stays "1", and 0 as a number or as text becomes "2",
    // a store.
    void organisationSignInRebuildsTabsAndIgnoresFromWhere_data()
    {
        QTest::addColumn<QString>("orgType");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number 1") << "1" << "1";
        QTest::newRow("number 0 is a store") << "0" << "2";
        QTest::newRow("text 0") << R"("0")" << "2";
    }
    void organisationSignInRebuildsTabsAndIgnoresFromWhere()
    {
        QFETCH(QString, orgType);
        QFETCH(QString, expected);
        // A stored phone is seeded so the test can show that an organisation sign-in leaves it and
        // clears only the in-memory phone.
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("13900000000"), QStringLiteral("mPhone"));
        f.server->setAnswer(kOrgLogin, QStringLiteral(R"({"result":1,"objValue":{"id":"o3","orgType":%1,"isAgreed":1,"orgFullName":"好房","companyLogo":"x.png"}})")
                                           .arg(orgType).toUtf8());
        // The Recommend origin is given, yet routing posts the tab rebuild followed by the
        // mine-tab notification; the origin is ignored for organisations.
        f.presentLogin(MaxLoginOrigin::Recommend);
        selectOrganization();
        QVERIFY(!f.named(QStringLiteral("forgetPassword"))->isVisible());
        QVERIFY(!f.named(QStringLiteral("Regist"))->isVisible());
        signIn("org1", "pw");
        QVERIFY(waitRouted());
        QCOMPARE(f.server->requestCount(kBrokerLogin), 0);
        const MobileData &data = MobileData::sharedInstance();
        QCOMPARE(data.userToken(), QStringLiteral("o3"));
        QCOMPARE(data.brokerType(), expected);
        QCOMPARE(data.telNum(), QStringLiteral(""));
        QCOMPARE(MobileData::sharedInstance().organizationInfo().value("orgFullName").toString(), QStringLiteral("好房"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("mPhone"), QStringLiteral("13900000000"));
        QCOMPARE(f.recorder->posted, (QStringList{"changeSystemTabbar_notification", "gotoTabMine_notification"}));
        QVERIFY(f.driver->alerts().isEmpty()); // no reminder for organisations
    }

    // Any refusal shows the server's value when it is text, and otherwise the generic connection
    // notice. Accepted answers whose id is missing, holds '&' or is 1 MiB long get the same
    // generic notice.
    void refusedSignInShowsTheServersText_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        QTest::newRow("value") << QByteArray(R"({"result":0,"value":"密码错误"})") << "密码错误";
        QTest::newRow("no value") << QByteArray(R"({"result":0})") << "服务器连接出错啦";
        QTest::newRow("null value") << QByteArray(R"({"result":"0","value":null})") << "服务器连接出错啦";
        QTest::newRow("not json") << QByteArray("<html>oops</html>") << "服务器连接出错啦";
        // Accepted, but with an identifier the client could never send back.
        QTest::newRow("identifier not sendable")
            << QByteArray(R"({"result":1,"objValue":{"id":"b1&x=1","brokerType":"0","isAgreed":1}})") << "服务器连接出错啦";
        // 1 << 20 = 1,048,576 'a' characters make the id.
        QTest::newRow("identifier of 1 MB")
            << (R"({"result":1,"objValue":{"id":")" + QByteArray(1 << 20, 'a') + R"(","brokerType":"0"}})")
            << "服务器连接出错啦";
        QTest::newRow("no identifier") << QByteArray(R"({"result":1,"objValue":{"brokerType":"0"}})") << "服务器连接出错啦";
    }
    // After a refusal, the fixture's guest token g1 and broker type "0" remain, and nothing is
    // posted.
    void refusedSignInShowsTheServersText()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        f.server->setAnswer(kBrokerLogin, body);
        f.presentLogin();
        signIn("13800000001", "wrong");
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.toasts.isEmpty(); }));
        QCOMPARE(f.toasts, QStringList{notice});
        QVERIFY(f.loginShown());
        QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("g1"));
        QCOMPARE(MobileData::sharedInstance().brokerType(), QStringLiteral("0"));
        QVERIFY(f.recorder->posted.isEmpty());
    }

    void networkFailureShowsTheConnectionNotice()
    {
        f.server->setDropConnection(kBrokerLogin);
        f.presentLogin();
        signIn("13800000001", "pw");
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.toasts.isEmpty(); }));
        QCOMPARE(f.toasts, QStringList{"服务器连接出错啦"});
        QVERIFY(f.loginShown());
        QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("g1"));
    }

    // The account is checked before the password, so two empty fields report the account.
    void emptyFieldsAreCheckedInOrder_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("alert");
        QTest::newRow("both empty") << "" << "" << "账号不能为空";
        QTest::newRow("no password") << "name" << "" << "密码不能为空";
        QTest::newRow("no account") << "" << "pw" << "账号不能为空";
    }
    void emptyFieldsAreCheckedInOrder()
    {
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, alert);
        f.presentLogin();
        signIn(account, password);
        const ScreenDriver::AlertInfo shown = f.driver->topAlert();
        QCOMPARE(shown.title, QStringLiteral("提示"));
        QCOMPARE(shown.message, alert);
        QCOMPARE(shown.buttons, QStringList{"确认"});
        // 50 ms lets any request leave before the test asserts that none was made.
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(), 0);
    }

    // A password of spaces is neither trimmed nor rejected; it is sent as typed.
    void blankPasswordIsSentAsTyped()
    {
        f.server->setAnswer(kBrokerLogin, brokerRecord());
        f.presentLogin();
        signIn("13800000001", "   ");
        QVERIFY(waitRouted());
        QCOMPARE(f.server->requests(kBrokerLogin).value(0).query.value("password"), QStringLiteral("   "));
    }

    void formIsRememberedOnlyWithTheCheckBox()
    {
        f.presentLogin();
        f.typeInto(QStringLiteral("请输入账号"), "alice");
        f.typeInto(QStringLiteral("请输入登录密码"), "pw1");
        // Unremembered: a trip to registration clears the form...
        QVERIFY(f.click(QStringLiteral("Regist")));
        QVERIFY(ScreenDriver::waitUntil([this] { return f.navigation->viewControllers().size() == 2; }));
        // ...but the password went to the secret store, never to the settings.
        QCOMPARE(platform::SecretStore::standard().find(MaxCommonHelper::findService(), "kLoginPwd").value_or(QString()),
                 QStringLiteral("pw1"));
        // The password lives only in the secret store. The settings are flushed to disk and the
        // file is read back to prove it is not there either.
        QVERIFY(!platform::UserDefaults::standard().contains("kLoginPwd"));
        platform::UserDefaults::standard().synchronize();
        platform::UserDefaults::standard().finishWrites();
        QFile file(platform::UserDefaults::standard().filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("pw1"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("kLoginRememberPwd"), QStringLiteral("0"));
        f.navigation->popViewController(false);
        ScreenDriver::processEvents();
        // Returning without remembering leaves the account field empty.
        QCOMPARE(f.login->view()->findChildren<platform::TextField *>().value(0)->text(), QString());
        QVERIFY(f.field(QStringLiteral("请输入账号")));
        QVERIFY(f.field(QStringLiteral("请输入登录密码")));

        // Remembered: the typed values come back.
        f.typeInto(QStringLiteral("请输入账号"), "bob");
        f.typeInto(QStringLiteral("请输入登录密码"), "pw2");
        // On this screen, btnTermsOfUse is the control that turns remembering on; it stays
        // selected afterwards.
        QVERIFY(f.click(QStringLiteral("btnTermsOfUse")));
        // Pushing and popping a plain controller hides and shows the login screen again, which is
        // when the form is saved and restored.
        f.navigation->pushViewController(new platform::ViewController, false);
        ScreenDriver::processEvents();
        f.navigation->popViewController(false);
        ScreenDriver::processEvents();
        auto *account = f.login->view()->findChildren<platform::TextField *>().value(0);
        auto *password = f.login->view()->findChildren<platform::TextField *>().value(1);
        QCOMPARE(account->text(), QStringLiteral("bob"));
        QCOMPARE(password->text(), QStringLiteral("pw2"));
        QVERIFY(f.named(QStringLiteral("btnTermsOfUse"))->isSelected());

        // Clearing the password clears the secret too.
        password->clear();
        // Hiding the screen with an empty password removes the secret entry instead of storing an
        // empty value.
        f.navigation->pushViewController(new platform::ViewController, false);
        ScreenDriver::processEvents();
        QVERIFY(!platform::SecretStore::standard().find(MaxCommonHelper::findService(), "kLoginPwd").has_value());
    }

    void rememberedOrganisationKindOpensOnTheOrganisationSegment()
    {
        // A remembered type "0" opens on the organisation segment, hides the recovery and
        // registration links, and fills both fields from the seeded values.
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("1"), "kLoginRememberPwd");
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("0"), "kLoginBorkerType");
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("org9"), "kLoginUserName");
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("s3cret"), "kLoginPwd");
        f.presentLogin();
        QCOMPARE(f.named<platform::SegmentedControl>(QStringLiteral("loginSegment"))->selectedSegmentIndex(), 0);
        QVERIFY(!f.named(QStringLiteral("forgetPassword"))->isVisible());
        QVERIFY(!f.named(QStringLiteral("Regist"))->isVisible());
        QCOMPARE(f.login->view()->findChildren<platform::TextField *>().value(0)->text(), QStringLiteral("org9"));
        QCOMPARE(f.login->view()->findChildren<platform::TextField *>().value(1)->text(), QStringLiteral("s3cret"));
    }

    // Each known origin posts its own single notification, and help posts none; none of them sets
    // LoginToGetInfo. No origin, or an unknown text, posts the mine-tab notification and sets it.
    void routingFollowsFromWhere_data()
    {
        QTest::addColumn<QString>("fromWhere");
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<bool>("loginToGetInfo");
        QTest::newRow("message") << MaxLoginOrigin::MyMessage << QStringList{"gotoMyMessage_notification"} << false;
        QTest::newRow("earn score") << MaxLoginOrigin::EarnScore << QStringList{"gotoEarnScoreView"} << false;
        QTest::newRow("like") << MaxLoginOrigin::LikeBuilding << QStringList{"requestLikeBuilding"} << false;
        QTest::newRow("recommend") << MaxLoginOrigin::Recommend << QStringList{"requestRecommend"} << false;
        QTest::newRow("order") << MaxLoginOrigin::Order << QStringList{"requestOrder"} << false;
        QTest::newRow("help") << MaxLoginOrigin::BuildHomeUserHelperPress << QStringList{} << false;
        QTest::newRow("unset") << QString() << QStringList{"gotoTabMine_notification"} << true;
        QTest::newRow("other text") << "loginFromSomewhere" << QStringList{"gotoTabMine_notification"} << true;
    }
    void routingFollowsFromWhere()
    {
        QFETCH(QString, fromWhere);
        QFETCH(QStringList, posted);
        QFETCH(bool, loginToGetInfo);
        f.server->setAnswer(kBrokerLogin, brokerRecord());
        f.presentLogin(fromWhere);
        signIn("13800000001", "pw");
        QVERIFY(waitRouted());
        QCOMPARE(f.recorder->posted, posted);
        QCOMPARE(MobileData::sharedInstance().LoginToGetInfo(), loginToGetInfo);
    }

    // An unagreed broker of kind "1" (account type 3) triggers a rule request with ruleType 1 and
    // brokerType 2. Routing goes on whether the rule is accepted or refused.
    void agreementGateAsksForTheRuleAndContinuesOnAnyAnswer_data()
    {
        QTest::addColumn<QByteArray>("ruleAnswer");
        QTest::newRow("accepted") << QByteArray(R"({"result":1,"objValue":{"content":"rules"}})");
        QTest::newRow("refused") << QByteArray(R"({"result":0,"value":"no"})");
    }
    void agreementGateAsksForTheRuleAndContinuesOnAnyAnswer()
    {
        QFETCH(QByteArray, ruleAnswer);
        f.server->setAnswer(kBrokerLogin, QByteArray(R"({"result":1,"objValue":{"id":"b9","mphone":"13800000009","brokerType":"1","isAgreed":0,"approveState":2}})"));
        f.server->setAnswer(kRuleDetail, ruleAnswer);
        f.presentLogin(MaxLoginOrigin::Order);
        signIn("13800000009", "pw");
        QVERIFY(waitRouted());
        const FakeServer::Request rule = f.server->requests(kRuleDetail).value(0);
        QCOMPARE(rule.query.value("ruleType"), QStringLiteral("1"));
        QCOMPARE(rule.query.value("brokerType"), QStringLiteral("2")); // account type 3
        QCOMPARE(f.recorder->posted, QStringList{"requestOrder"});
        QCOMPARE(MobileData::sharedInstance().brokerType(), QStringLiteral("3"));
    }

    // The gate is skipped when isAgreed is the text "1", or when the kind is "0" even though
    // isAgreed is 0.
    void agreementGateIsSkippedForAgreedOrPlainBrokers_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::newRow("agreed as text") << R"("isAgreed":"1","brokerType":"1")";
        QTest::newRow("plain broker kind") << R"("isAgreed":0,"brokerType":"0")";
    }
    void agreementGateIsSkippedForAgreedOrPlainBrokers()
    {
        QFETCH(QString, fields);
        f.server->setAnswer(kBrokerLogin, QStringLiteral(R"({"result":1,"objValue":{"id":"b9","mphone":"1","approveState":2,%1}})").arg(fields).toUtf8());
        f.presentLogin();
        signIn("a", "b");
        QVERIFY(waitRouted());
        QCOMPARE(f.server->requestCount(kRuleDetail), 0);
    }

    // When the rule request fails, the device is unregistered for the new id (ios, not an
    // organisation), a guest is requested, the login stays shown and the sign-in is not stored.
    void ruleRequestFailureUnregistersTheDevice()
    {
        f.server->setAnswer(kBrokerLogin, QByteArray(R"({"result":1,"objValue":{"id":"b9","mphone":"13800000009","brokerType":"1","isAgreed":0}})"));
        f.server->setDropConnection(kRuleDetail);
        f.server->setAnswer(kDeleteDevice, QByteArray(R"({"result":1,"value":"ok"})"));
        f.presentLogin();
        signIn("13800000009", "pw");
        QVERIFY(ScreenDriver::waitUntil([this] { return f.recorder->posted.contains("requestAddGuest_notification"); }));
        const FakeServer::Request unregister = f.server->requests(kDeleteDevice).value(0);
        QCOMPARE(unregister.query.value("userId"), QStringLiteral("b9"));
        QCOMPARE(unregister.query.value("deviceType"), QStringLiteral("ios"));
        QCOMPARE(unregister.query.value("isOrg"), QStringLiteral("0"));
        QVERIFY(f.toasts.contains("服务器连接出错，请稍后重试。"));
        QVERIFY(f.loginShown());
        QCOMPARE(f.recorder->posted, QStringList{"requestAddGuest_notification"});
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("uuid"), QString()); // sign-in not stored
    }

    // If unregistration is refused, its own notice is shown and nothing is posted, not even the
    // guest request.
    void refusedUnregistrationShowsItsNotice()
    {
        f.server->setAnswer(kBrokerLogin, QByteArray(R"({"result":1,"objValue":{"id":"b9","brokerType":"1"}})"));
        f.server->setDropConnection(kRuleDetail);
        f.server->setAnswer(kDeleteDevice, QByteArray(R"({"result":0,"value":"x"})"));
        f.presentLogin();
        signIn("13800000009", "pw");
        QVERIFY(ScreenDriver::waitUntil([this] { return f.toasts.contains("退出登录错误，请稍后重试"); }));
        QVERIFY(f.recorder->posted.isEmpty());
    }

    // A zero, missing or null approveState brings the reminder; "-1", 1 and "2" do not.
    void approvalReminderForUnapprovedBrokers_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("reminded");
        QTest::newRow("none") << R"(,"approveState":0)" << true;
        QTest::newRow("missing") << "" << true;
        QTest::newRow("null") << R"(,"approveState":null)" << true;
        QTest::newRow("rejected") << R"(,"approveState":"-1")" << false;
        QTest::newRow("pending") << R"(,"approveState":1)" << false;
        QTest::newRow("approved") << R"(,"approveState":"2")" << false;
    }
    void approvalReminderForUnapprovedBrokers()
    {
        QFETCH(QString, state);
        QFETCH(bool, reminded);
        f.server->setAnswer(kBrokerLogin, QStringLiteral(R"({"result":1,"objValue":{"id":"b1","mphone":"13800000001","brokerType":"0"%1}})").arg(state).toUtf8());
        f.presentLogin(MaxLoginOrigin::Recommend);
        signIn("13800000001", "pw");
        if (!reminded) {
            QVERIFY(waitRouted());
            QVERIFY(f.driver->alerts().isEmpty());
            return;
        }
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        const ScreenDriver::AlertInfo alert = f.driver->topAlert();
        QCOMPARE(alert.tag, LoginViewController::kReminderAlertTag);
        QCOMPARE(alert.title, QString());
        QCOMPARE(alert.message, QStringLiteral("友情提示:只有通过实名认证才能提取佣金。您可以在“我的”中点击头像进行实名认证申请。"));
        QCOMPARE(alert.buttons, (QStringList{"下次再说", "现在就去"}));
        // The sign-in is already stored while the reminder shows.
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("uuid"), QStringLiteral("b1"));
        // Routing waits for the reminder: nothing is posted until one of its buttons is pressed.
        QVERIFY(f.recorder->posted.isEmpty());
        QVERIFY(f.driver->pressAlertButton("下次再说"));
        QVERIFY(waitRouted());
        QCOMPARE(f.recorder->posted, QStringList{"requestRecommend"});
    }

    // "Go now" slides the real-name screen in under the login's navigation. The login stays shown
    // and routing waits until that screen is backed out of.
    void goNowResumesOnlyWhenTheRealNameScreenCloses()
    {
        f.server->setAnswer(kBrokerLogin, QByteArray(R"({"result":1,"objValue":{"id":"b1","mphone":"13800000001","brokerType":"0","approveState":0}})"));
        f.presentLogin(MaxLoginOrigin::LikeBuilding);
        signIn("13800000001", "pw");
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        QVERIFY(f.driver->pressAlertButton("现在就去"));
        QPointer<RealNameAuthViewController> realName = f.navigation->findChild<RealNameAuthViewController *>();
        QVERIFY(realName);
        QVERIFY(platform::SlideIn::isSlidIn(realName->navigationController()));
        QCOMPARE(realName->navigationController()->parentViewController(), f.navigation.data());
        QVERIFY(f.loginShown());
        QVERIFY(f.recorder->posted.isEmpty());
        realName->backPress();
        QVERIFY(waitRouted());
        QCOMPARE(f.recorder->posted, QStringList{"requestLikeBuilding"});
    }

    void tapOnTheBackgroundEndsEditing()
    {
        f.presentLogin();
        platform::TextField *account = f.field(QStringLiteral("请输入账号"));
        QVERIFY(account);
        f.driver->click(account);
        QVERIFY(account->hasFocus());
        // Under the head picture, on the background.
        f.driver->click(f.login->view(), QPoint(20, 180));
        QVERIFY(!account->hasFocus());
    }

    // Back from registration or recovery, the form is as it was: no field
    // takes the focus and nothing is selected.
    void returningFromASubFlowLeavesNoFieldFocused_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("subField");
        QTest::newRow("registration") << "立即注册" << "手机号码";
        QTest::newRow("recovery") << "忘记密码" << "请输入手机号码";
    }
    void returningFromASubFlowLeavesNoFieldFocused()
    {
        QFETCH(QString, link);
        QFETCH(QString, subField);
        f.presentLogin();
        f.typeInto(QStringLiteral("请输入账号"), QStringLiteral("13800000000"));
        QVERIFY(f.click(link));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.field(subField) != nullptr; }));
        platform::TextField *sub = f.field(subField);
        f.driver->click(sub);
        QTest::keyClicks(sub, QStringLiteral("139"));
        QVERIFY(sub->hasFocus());
        QWidget *back = nullptr;
        // Several back buttons may exist in the window; the last visible one is clicked, which is
        // the sub-flow's own.
        for (QWidget *w : f.driver->window()->findChildren<QWidget *>(QStringLiteral("btn_back")))
            if (w->isVisible())
                back = w;
        QVERIFY(back);
        f.driver->click(back);
        platform::TextField *account = nullptr;
        QVERIFY(ScreenDriver::waitUntil([&] {
            account = f.field(QStringLiteral("请输入账号"));
            return account && account->isVisible() && !f.field(subField);
        }));
        // One more round of events, so that a focus or selection change arriving late would still
        // be caught.
        ScreenDriver::processEvents();
        QVERIFY(!account->hasFocus());
        QVERIFY(!account->hasSelectedText());
    }

    // Back dismisses the login, which counts as routed, but no notification is posted.
    void backButtonDismissesWithoutPosting()
    {
        f.presentLogin(MaxLoginOrigin::Recommend);
        QVERIFY(f.click(QStringLiteral("backButton")));
        QVERIFY(waitRouted());
        QVERIFY(f.recorder->posted.isEmpty());
    }

    // Once asked, the sign-in is the application's: the screen going before
    // the answer neither crashes nor stops it. The broker is signed in and
    // stored, and the follow-up is posted.
    void screenGoneBeforeTheAnswerStillSignsIn()
    {
        // The answer is held back 200 ms. The navigation is deleted right after the click, and 400
        // ms of events lets the answer arrive and be handled after the screen is gone.
        FakeServer::Answer slow;
        slow.body = brokerRecord();
        slow.delayMs = 200;
        f.server->setAnswer(kBrokerLogin, slow);
        f.presentLogin();
        signIn("13800000001", "pw");
        delete f.navigation.data();
        ScreenDriver::processEvents(400);
        QCOMPARE(f.recorder->posted, QStringList{"gotoTabMine_notification"});
        QCOMPARE(MobileData::sharedInstance().telNum(), QStringLiteral("13800000001"));
        // The stored uuid must equal the in-memory token, and the account name is remembered even
        // though the screen no longer exists.
        QCOMPARE(platform::UserDefaults::standard().stringForKey(QStringLiteral("uuid")),
                 MobileData::sharedInstance().userToken());
        QCOMPARE(platform::UserDefaults::standard().stringForKey(QStringLiteral("kLoginUserName")),
                 QStringLiteral("13800000001"));
    }
};

QTEST_MAIN(LoginTest)
#include "tst_login.moc"
