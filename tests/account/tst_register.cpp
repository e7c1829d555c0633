// Registration: the form checks, the SMS-code countdown on a driven tick,
// the code check, adding the broker and the guest identity it needs.
#include "AccountFixture.h"

#include "account/RegisterViewController.h"
#include "account/SmsCodeCountdown.h"
#include "platform/AnimationSpeed.h"
#include "shell/MaxCommonHelper.h"

#include <QtTest>

namespace {
// The phone embedded in both code paths; the check path also embeds the code 123456.
const QString kPhone = QStringLiteral("13700000001");
const QString kSmsCode = QStringLiteral("/broker/rest/sms/getSmsCode/13700000001");
const QString kCheckCode = QStringLiteral("/broker/rest/sms/checkSmsCode/13700000001/123456");
const QString kAddBroker = QStringLiteral("/broker/rest/broker/addBroker");
const QString kAddGuest = QStringLiteral("/broker/rest/broker/addGuest");
// A passing code check. A refusal with objValue 1 still fails (see the "code 1 on a refusal" row),
// so result 1 is what counts.
const QByteArray kCodeOk = R"({"result":1,"value":"验证成功","objValue":1})";
}

class RegisterTest : public QObject
{
    Q_OBJECT

private:
    AccountFixture f;
    // Registration controller found on top of the navigation after openRegistration; guarded so it
    // reads null once destroyed.
    QPointer<RegisterViewController> screen;

    // Opens sign-in, taps the register link and waits until the navigation holds two controllers.
    // The top one must be registration.
    void openRegistration()
    {
        f.presentLogin();
        QVERIFY(f.click(QStringLiteral("立即注册")));
        QVERIFY(ScreenDriver::waitUntil([this] { return f.navigation->viewControllers().size() == 2; }));
        screen = qobject_cast<RegisterViewController *>(f.navigation->topViewController());
        QVERIFY(screen);
    }
    // Searches only inside the registration view, so buttons with the same name on sign-in, such
    // as btnTermsOfUse, are not found.
    platform::Button *button(const QString &name) const
    {
        return screen->view()->findChild<platform::Button *>(name);
    }
    // Types every field, empty ones included, so each field is overwritten. agree taps the terms
    // button, which starts unticked on this screen.
    void fill(const QString &phone, const QString &code, const QString &nick, const QString &password,
              const QString &repeat, bool agree, const QString &referrer = QString())
    {
        f.typeInto(QStringLiteral("手机号码"), phone);
        f.typeInto(QStringLiteral("验证码"), code);
        f.typeInto(QStringLiteral("推荐人ID"), referrer);
        f.typeInto(QStringLiteral("昵称"), nick);
        f.typeInto(QStringLiteral("请输入密码"), password);
        f.typeInto(QStringLiteral("请重复输入密码"), repeat);
        if (agree)
            f.driver->click(button(QStringLiteral("btnTermsOfUse")));
    }
    void sendCode()
    {
        f.typeInto(QStringLiteral("手机号码"), kPhone);
        f.driver->click(button(QStringLiteral("codeButton")));
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup()
    {
        f.tearDown();
    }

    // The checks run in order: phone empty, phone length, code, nickname, password, repeat, match,
    // terms. Each row fills fields up to the one that fails.
    void formChecks_data()
    {
        QTest::addColumn<QStringList>("input"); // phone, code, nickname, password, repeat, agree
        QTest::addColumn<QString>("alert");
        QTest::newRow("no phone") << QStringList{"", "", "", "", "", "0"} << "手机号码不能为空";
        // 10 and 12 digits both fail, so only an 11-character phone passes the length check.
        QTest::newRow("short phone") << QStringList{"1370000000", "1", "n", "p", "p", "1"} << "请正确填写手机号码";
        QTest::newRow("long phone") << QStringList{"137000000011", "1", "n", "p", "p", "1"} << "请正确填写手机号码";
        QTest::newRow("no code") << QStringList{kPhone, "", "n", "p", "p", "1"} << "验证码不能为空";
        QTest::newRow("no nickname") << QStringList{kPhone, "1", "", "p", "p", "1"} << "昵称不能为空";
        QTest::newRow("no password") << QStringList{kPhone, "1", "n", "", "p", "1"} << "密码不能为空";
        QTest::newRow("no repeat") << QStringList{kPhone, "1", "n", "p", "", "1"} << "重复密码不能为空";
        QTest::newRow("differ") << QStringList{kPhone, "1", "n", "p", "q", "1"} << "重复密码输入不正确";
        QTest::newRow("terms") << QStringList{kPhone, "1", "n", "p", "p", "0"} << "请先同意\"服务条款\"";
    }
    void formChecks()
    {
        QFETCH(QStringList, input);
        QFETCH(QString, alert);
        openRegistration();
        // A sixth entry of "1" ticks the terms.
        fill(input[0], input[1], input[2], input[3], input[4], input[5] == "1");
        f.driver->click(button(QStringLiteral("registerButton")));
        const ScreenDriver::AlertInfo shown = f.driver->topAlert();
        QCOMPARE(shown.title, QStringLiteral("提示"));
        QCOMPARE(shown.message, alert);
        QCOMPARE(shown.buttons, QStringList{"确认"});
        ScreenDriver::processEvents(30);
        // No code check leaves within 30 ms of a failed local check.
        QCOMPARE(f.server->requestCount(kCheckCode), 0);
    }

    // The view moves up while a row near the bottom is edited and back when
    // editing ends, also when rows are tapped quickly one after another
    // while the shift is still moving.
    void keyboardShiftKeepsTheEditedRowVisible()
    {
        openRegistration();
        QWidget *view = screen->view();
        platform::TextField *repeat = f.field(QStringLiteral("请重复输入密码"));
        platform::TextField *phone = f.field(QStringLiteral("手机号码"));
        QVERIFY(repeat && phone);
        QWidget *row = repeat->parentWidget();
        const int rowBottom = row->mapTo(view, QPoint(0, 0)).y() + row->height();
        // The shift puts the row's bottom 44 points above a 216-point keyboard. Example: view
        // height 568 and row bottom 500 give 500 − 352 + 44 = 192 points up.
        const int shift = rowBottom - (view->height() - 216) + 44;
        QVERIFY2(shift > 0, "the last row must lie under the keyboard");
        // Resting y, read before any edit.
        const int rest = view->y();

        f.driver->click(repeat);
        QVERIFY(repeat->hasFocus());
        QCOMPARE(view->y(), rest - shift);
        // A tap on the background ends editing and brings the view back.
        f.driver->click(view, QPoint(view->width() / 2, view->height() - 20 - shift));
        QVERIFY(!repeat->hasFocus());
        QCOMPARE(view->y(), rest);

        // Real animation speed only for this part. It is set back to 0 before any check, so a
        // failing check cannot leave it at 1.
        platform::AnimationSpeed::setFactor(1.0);
        // Taps faster than the shift moves.
        repeat->setFocus(Qt::MouseFocusReason);
        ScreenDriver::processEvents(100);
        // Focus moves away and back while the first shift is still running; the view must still
        // settle at the shifted position.
        phone->setFocus(Qt::MouseFocusReason);
        repeat->setFocus(Qt::MouseFocusReason);
        const bool settled = ScreenDriver::waitUntil([&] { return view->y() == rest - shift; }, 2000);
        ScreenDriver::processEvents(400);
        const int shifted = view->y();
        // Tapping the top row ends the shift, and the view returns to rest.
        f.driver->click(phone);
        ScreenDriver::processEvents(400);
        const int back = view->y();
        platform::AnimationSpeed::setFactor(0.0);
        QVERIFY(settled);
        QCOMPARE(shifted, rest - shift);
        QCOMPARE(back, rest);
    }

    void elevenNonDigitsPassTheLocalChecks()
    {
        openRegistration();
        // Only the length is checked locally, so eleven letters reach the check-code path as
        // typed.
        fill("abcdefghijk", "9", "n", "p", "p", true);
        f.driver->click(button(QStringLiteral("registerButton")));
        QVERIFY(f.server->waitForRequests(1));
        QCOMPARE(f.server->lastRequest().path, QStringLiteral("/broker/rest/sms/checkSmsCode/abcdefghijk/9"));
    }

    void codeButtonChecksThePhone_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::newRow("empty") << "";
        QTest::newRow("ten") << "1370000000";
    }
    void codeButtonChecksThePhone()
    {
        QFETCH(QString, phone);
        openRegistration();
        f.typeInto(QStringLiteral("手机号码"), phone);
        f.driver->click(button(QStringLiteral("codeButton")));
        // Both the empty and the ten-digit phone give the same alert and send nothing.
        QCOMPARE(f.topAlertMessage(), QStringLiteral("请正确输入手机号码"));
        ScreenDriver::processEvents(30);
        QCOMPARE(f.server->requestCount(), 0);
    }

    void countdownRunsSixtyTicksThenFreesTheButton()
    {
        f.server->setAnswer(kSmsCode, R"({"result":1,"value":"验证码已发送"})");
        openRegistration();
        sendCode();
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("成功发送验证码"));
        platform::Button *code = button(QStringLiteral("codeButton"));
        QVERIFY(!code->isEnabled());
        // The button is disabled at once, but its title changes only on the first tick.
        QCOMPARE(code->currentTitle(), QStringLiteral("发送验证码")); // before the first tick
        ManualTicker *ticker = ManualTicker::last();
        QVERIFY(ticker && ticker->active);
        QCOMPARE(ticker->interval, 1000);

        // The first tick shows 60s, 59 more bring it to 1s, and the 61st tick frees the button
        // with its normal title.
        ticker->fire();
        QCOMPARE(code->currentTitle(), QStringLiteral("60s"));
        ticker->fire(59);
        QCOMPARE(code->currentTitle(), QStringLiteral("1s"));
        QVERIFY(!code->isEnabled());
        // A tap while counting does nothing.
        f.driver->click(code);
        ScreenDriver::processEvents(30);
        QCOMPARE(f.server->requestCount(kSmsCode), 1);

        ticker->fire();
        QVERIFY(code->isEnabled());
        QCOMPARE(code->currentTitle(), QStringLiteral("发送验证码"));
        // The disabled-state title is left at 60s, and the ticker stops.
        QCOMPARE(code->title(platform::Button::Disabled), QStringLiteral("60s"));
        QVERIFY(!ticker->active);
        f.clearAlerts();
        // Alerts are cleared first; the freed button then sends a second code request.
        f.driver->click(code);
        QVERIFY(ScreenDriver::waitUntil([this] { return f.server->requestCount(kSmsCode) == 2; }));
    }

    void refusedCodeRequestLeavesTheButton()
    {
        f.server->setAnswer(kSmsCode, R"({"result":0,"value":"发送太频繁"})");
        openRegistration();
        sendCode();
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        // A refusal shows a fixed text, not the server's value, and leaves the button usable.
        QCOMPARE(f.topAlertMessage(), QStringLiteral("发送验证码失败"));
        QVERIFY(button(QStringLiteral("codeButton"))->isEnabled());
        QCOMPARE(button(QStringLiteral("codeButton"))->currentTitle(), QStringLiteral("发送验证码"));
    }

    void codeRequestNetworkFailure()
    {
        // A dropped connection gives a toast and leaves the button enabled.
        f.server->setDropConnection(kSmsCode);
        openRegistration();
        sendCode();
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.toasts.isEmpty(); }));
        QCOMPARE(f.toasts, QStringList{"服务器连接出错啦"});
        QVERIFY(button(QStringLiteral("codeButton"))->isEnabled());
    }

    void registrationAddsTheBrokerAndReturnsToSignIn()
    {
        f.server->setAnswer(kCheckCode, kCodeOk);
        f.server->setAnswer(kAddBroker, R"({"result":1,"value":"注册成功","objValue":"10091"})");
        openRegistration();
        // Nickname and password containing &, #, +, = and / read back unchanged, so each value is
        // sent whole.
        fill(kPhone, "123456", "小王&#", "pw+=/", "pw+=/", true);
        f.driver->click(button(QStringLiteral("registerButton")));
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("添加经纪人成功"));
        // The success alert carries the controller's success tag; its confirm button leads back to
        // sign-in.
        QCOMPARE(f.driver->topAlert().tag, RegisterViewController::kSuccessAlertTag);
        const FakeServer::Request add = f.server->requests(kAddBroker).value(0);
        // id carries the guest token g1. mqq, mweixin and androidDevice go empty, iosDevice
        // carries the device id, and brokerType is 0.
        QCOMPARE(add.query.value("id"), QStringLiteral("g1"));
        QCOMPARE(add.query.value("clientName"), QStringLiteral("小王&#"));
        QCOMPARE(add.query.value("clientPhone"), kPhone);
        QCOMPARE(add.query.value("mqq"), QString());
        QCOMPARE(add.query.value("mweixin"), QString());
        QCOMPARE(add.query.value("iosDevice"), QStringLiteral("dev1"));
        QCOMPARE(add.query.value("androidDevice"), QString());
        QCOMPARE(add.query.value("brokerType"), QStringLiteral("0"));
        QCOMPARE(add.query.value("password"), QStringLiteral("pw+=/"));
        // recommendid is present in the query even though it is empty.
        QVERIFY(add.urlQuery.hasQueryItem("recommendid"));
        QCOMPARE(add.query.value("recommendid"), QString());
        // The answer's objValue becomes the user token; the phone is not stored.
        QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("10091"));
        QCOMPARE(MobileData::sharedInstance().telNum(), QString());
        QVERIFY(f.driver->pressAlertButton("确认"));
        QVERIFY(ScreenDriver::waitUntil([this] { return f.navigation->viewControllers().size() == 1; }));
        QVERIFY(f.loginShown());
    }

    void registrationWithAnUnsendableIdentifierFails()
    {
        MobileData::sharedInstance().setUserToken(QStringLiteral("g1"));
        f.server->setAnswer(kCheckCode, kCodeOk);
        // An objValue containing '&' and '=' is not taken as an identifier. The user sees the
        // network toast and no alert, and the token stays g1.
        f.server->setAnswer(kAddBroker, R"({"result":1,"value":"注册成功","objValue":"10091&admin=1"})");
        openRegistration();
        fill(kPhone, "123456", "n", "p", "p", true);
        f.driver->click(button(QStringLiteral("registerButton")));
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.toasts.isEmpty(); }));
        QCOMPARE(f.toasts, QStringList{"服务器连接出错啦"});
        QVERIFY(f.driver->alerts().isEmpty());
        QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("g1"));
        // Nothing typed is lost: the form is still up with its values.
        QCOMPARE(f.navigation->viewControllers().size(), 2);
    }

    void registrationWithoutIdentifierRegistersAGuestFirst()
    {
        f.server->setAnswer(kCheckCode, kCodeOk);
        // The addBroker answer has an empty objValue. One addGuest request with the device id
        // follows, its g2 becomes the token, and after 100 ms there is still exactly one alert.
        f.server->setAnswer(kAddBroker, R"({"result":1,"value":"注册成功","objValue":""})");
        f.server->setAnswer(kAddGuest, R"({"result":1,"objValue":"g2"})");
        openRegistration();
        fill(kPhone, "123456", "n", "p", "p", true);
        f.driver->click(button(QStringLiteral("registerButton")));
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("添加经纪人成功"));
        QCOMPARE(f.server->requestCount(kAddGuest), 1);
        QCOMPARE(f.server->requests(kAddGuest).value(0).query.value("iosDevice"), QStringLiteral("dev1"));
        QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("g2"));
        ScreenDriver::processEvents(100);
        QCOMPARE(f.driver->alerts().size(), 1);
    }

    void refusedAnswersShowTheServersText_data()
    {
        QTest::addColumn<QByteArray>("check");
        QTest::addColumn<QByteArray>("add");
        QTest::addColumn<QString>("alert");
        QTest::newRow("wrong code") << QByteArray(R"({"result":0,"value":"验证码错误","objValue":0})") << QByteArray() << "验证码错误";
        // objValue 1 with result 0 still fails and shows the server's value text.
        QTest::newRow("code 1 on a refusal") << QByteArray(R"({"result":0,"value":"已过期","objValue":1})") << QByteArray() << "已过期";
        QTest::newRow("add refused") << kCodeOk << QByteArray(R"({"result":0,"value":"该手机号已注册"})") << "该手机号已注册";
    }
    void refusedAnswersShowTheServersText()
    {
        QFETCH(QByteArray, check);
        QFETCH(QByteArray, add);
        QFETCH(QString, alert);
        f.server->setAnswer(kCheckCode, check);
        if (!add.isEmpty())
            f.server->setAnswer(kAddBroker, add);
        openRegistration();
        fill(kPhone, "123456", "n", "p", "p", true);
        f.driver->click(button(QStringLiteral("registerButton")));
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        QCOMPARE(f.topAlertMessage(), alert);
        // Refusal alerts carry tag 0, unlike the success alert.
        QCOMPARE(f.driver->topAlert().tag, 0);
        // addBroker is requested only after the code check has passed.
        QCOMPARE(f.server->requestCount(kAddBroker), add.isEmpty() ? 0 : 1);
    }

    void missingGuestIdentityEndsWithAParameterError()
    {
        // With no token, opening the screen asks addGuest. The dropped answer leaves the token
        // empty, so registration stops with a parameter alert before any addBroker request.
        MobileData::sharedInstance().setUserToken(QString());
        f.server->setDropConnection(kAddGuest);
        f.server->setAnswer(kCheckCode, kCodeOk);
        openRegistration();
        QVERIFY(ScreenDriver::waitUntil([this] { return f.server->requestCount(kAddGuest) >= 1; }));
        ScreenDriver::processEvents(100);
        QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral(""));
        fill(kPhone, "123456", "n", "p", "p", true);
        f.driver->click(button(QStringLiteral("registerButton")));
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("传入参数错误"));
        QCOMPARE(f.server->requestCount(kAddBroker), 0);
    }

    void guestRegistrationOnOpenTakesOnlyAnAcceptedIdentity_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("token");
        QTest::newRow("accepted") << QByteArray(R"({"result":1,"objValue":"g5"})") << "g5";
        // A refusal, and an identifier containing '?' and '=', both leave the token and uuid
        // empty.
        QTest::newRow("refused") << QByteArray(R"({"result":0,"value":"busy","objValue":"err"})") << "";
        QTest::newRow("not sendable") << QByteArray(R"({"result":1,"objValue":"g5?a=b"})") << "";
    }
    void guestRegistrationOnOpenTakesOnlyAnAcceptedIdentity()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, token);
        MobileData::sharedInstance().setUserToken(QStringLiteral(""));
        // The stored uuid is cleared as well, so both places can only hold what this test's answer
        // gives.
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral(""), QStringLiteral("uuid"));
        f.server->setAnswer(kAddGuest, body);
        openRegistration();
        QVERIFY(ScreenDriver::waitUntil([this] { return f.server->requestCount(kAddGuest) == 1; }));
        ScreenDriver::processEvents(100);
        QCOMPARE(MobileData::sharedInstance().userToken(), token);
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey(QStringLiteral("uuid")), token);
    }

    void termsPageShowsTheStatement()
    {
        f.server->setAnswer(QStringLiteral("/broker/sys/getStatement"), R"({"result":1,"objValue":{"content":"第一条 条款内容"}})");
        openRegistration();
        f.driver->click(button(QStringLiteral("lookTermsButton")));
        QVERIFY(ScreenDriver::waitUntil([this] { return f.driver->findByText(QStringLiteral("第一条 条款内容")); }));
        // The statement is requested with type 1.
        QCOMPARE(f.server->requests(QStringLiteral("/broker/sys/getStatement")).value(0).query.value("type"), QStringLiteral("1"));
    }

    void leavingRegistrationRefillsTheSignInForm()
    {
        // The remember-password flag is set to 1 before opening; the checks below expect the
        // sign-in form to be restored after going back.
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("1"), "kLoginRememberPwd");
        openRegistration();
        screen->backClicked();
        QVERIFY(ScreenDriver::waitUntil([this] { return f.navigation->viewControllers().size() == 1; }));
        // The sign-in screen stored its (empty) form and reads it back.
        QCOMPARE(f.login->view()->findChildren<platform::TextField *>().value(0)->text(), QString());
        // The sign-in terms button comes back selected.
        QVERIFY(f.named(QStringLiteral("btnTermsOfUse"))->isSelected());
    }
};

QTEST_MAIN(RegisterTest)
#include "tst_register.moc"
