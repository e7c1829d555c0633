// Password recovery: step 1 proves the phone, step 2 sets the password;
// a success closes the whole flow and leaves the sign-in form alone.
#include "AccountFixture.h"

#include "account/ForgetPwdFirstViewController.h"
#include "account/ForgetPwdSecondViewController.h"
#include "platform/SlideIn.h"
#include "shell/MaxCommonHelper.h"

#include <QtTest>

namespace {
// The phone number also appears inside kCheckCode and the getSmsCode paths below, so the three
// must change together.
const QString kPhone = QStringLiteral("13700000002");
// The check path carries both the phone and the code 4321. Typing any other phone or code asks a
// different path that has no answer set.
const QString kCheckCode = QStringLiteral("/broker/rest/sms/checkSmsCode/13700000002/4321");
const QString kForget = QStringLiteral("/broker/rest/broker/forgetPassword");
}

class ForgetPwdTest : public QObject
{
    Q_OBJECT

private:
    AccountFixture f;

    // Step 1 is found by searching the navigation's child controllers for a slid-in
    // NavigationController whose root is the step-1 screen. The result is null when there is no
    // navigation or the recovery flow has closed.
    ForgetPwdFirstViewController *first() const
    {
        const auto children = f.navigation ? f.navigation->childViewControllers() : QList<platform::ViewController *>();
        for (platform::ViewController *child : children)
            if (auto *navigation = qobject_cast<platform::NavigationController *>(child))
                if (platform::SlideIn::isSlidIn(navigation))
                    if (auto *screen = qobject_cast<ForgetPwdFirstViewController *>(navigation->viewControllers().value(0)))
                        return screen;
        return nullptr;
    }
    // Step 2 is whatever tops step 1's navigation controller, cast. The result is null while step
    // 1 itself is on top or the flow is gone.
    ForgetPwdSecondViewController *second() const
    {
        ForgetPwdFirstViewController *step1 = first();
        return step1 ? qobject_cast<ForgetPwdSecondViewController *>(step1->navigationController()->topViewController())
                     : nullptr;
    }
    void openRecovery()
    {
        QVERIFY(f.click(QStringLiteral("忘记密码")));
        QVERIFY(ScreenDriver::waitUntil([this] { return first() != nullptr; }));
    }
    // The text is searched only within the given screen's view, so a widget with the same text
    // elsewhere in the window is not clicked. The text itself is reported if nothing is found.
    void clickIn(platform::ViewController *screen, const QString &text)
    {
        QWidget *widget = f.driver->findByText(text, screen->view());
        QVERIFY2(widget, qPrintable(text));
        f.driver->click(widget);
    }
    // The success answer is set before typing, and the typed code 4321 matches kCheckCode, so
    // "next" leads to step 2.
    void verifyPhone()
    {
        f.server->setAnswer(kCheckCode, R"({"result":1,"objValue":1})");
        f.typeInto(QStringLiteral("请输入手机号码"), kPhone);
        f.typeInto(QStringLiteral("请输入验证码"), "4321");
        clickIn(first(), QStringLiteral("下一步"));
        QVERIFY(ScreenDriver::waitUntil([this] { return second() != nullptr; }));
    }

private Q_SLOTS:
    // Every test starts at the login screen, because recovery is opened from its link.
    void init()
    {
        f.setUp();
        f.presentLogin();
    }
    void cleanup() { f.tearDown(); }

    // The rows follow the order of the checks: an empty phone is reported first, then a short
    // phone, then a missing code.
    void stepOneChecks_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("alert");
        QTest::newRow("no phone") << "" << "" << "手机号码不能为空";
        QTest::newRow("short") << "137" << "1" << "请正确填写手机号码";
        QTest::newRow("no code") << kPhone << "" << "验证码不能为空";
    }
    void stepOneChecks()
    {
        QFETCH(QString, phone);
        QFETCH(QString, code);
        QFETCH(QString, alert);
        openRecovery();
        f.typeInto(QStringLiteral("请输入手机号码"), phone);
        f.typeInto(QStringLiteral("请输入验证码"), code);
        clickIn(first(), QStringLiteral("下一步"));
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
        QCOMPARE(f.topAlertMessage(), alert);
        // 30 ms of event processing gives any request time to leave before the test asserts that
        // none did.
        ScreenDriver::processEvents(30);
        QCOMPARE(f.server->requestCount(), 0);
    }

    // As on step 1, the password is checked before the repeat, and the two must then match.
    void stepTwoChecks_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("alert");
        QTest::newRow("no password") << "" << "x" << "新密码不能为空";
        QTest::newRow("no repeat") << "x" << "" << "重复密码不能为空";
        QTest::newRow("differ") << "x" << "y" << "2次密码输入不一致";
    }
    void stepTwoChecks()
    {
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, alert);
        openRecovery();
        verifyPhone();
        f.typeInto(QStringLiteral("请输入新密码"), password);
        f.typeInto(QStringLiteral("请重复输入新密码"), repeat);
        clickIn(second(), QStringLiteral("完成"));
        QCOMPARE(f.topAlertMessage(), alert);
        ScreenDriver::processEvents(30);
        // Only kForget is counted, because verifyPhone has already made the check-code request.
        QCOMPARE(f.server->requestCount(kForget), 0);
    }

    void wrongCodeShowsTheServersText()
    {
        f.server->setAnswer(kCheckCode, R"({"result":0,"value":"验证码错误","objValue":0})");
        openRecovery();
        f.typeInto(QStringLiteral("请输入手机号码"), kPhone);
        f.typeInto(QStringLiteral("请输入验证码"), "4321");
        clickIn(first(), QStringLiteral("下一步"));
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("验证码错误"));
        // A refused code leaves the flow on step 1: no step 2 was pushed.
        QVERIFY(!second());
    }

    void successClosesTheFlowAndKeepsTheSignInForm()
    {
        // A stored password of "old" is seeded so the end of the test can show that recovery did
        // not overwrite it.
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("old"), "kLoginPwd");
        f.server->setAnswer(kForget, R"({"result":1,"value":"密码已重置，请使用新密码登录"})");
        openRecovery();
        verifyPhone();
        // The phone was copied when step 2 was made.
        for (platform::TextField *field : first()->view()->findChildren<platform::TextField *>())
            if (field->placeholderText() == QStringLiteral("请输入手机号码"))
                field->setText(QStringLiteral("13799999999"));
        // The phone in step 1's field is changed after step 2 exists. strPhone and the request
        // still carry kPhone, because step 2 keeps its own copy.
        QCOMPARE(second()->strPhone(), kPhone);
        // The new password holds '&' and '=', so the query value survives only if it is encoded.
        f.typeInto(QStringLiteral("请输入新密码"), "n&w=1");
        f.typeInto(QStringLiteral("请重复输入新密码"), "n&w=1");
        clickIn(second(), QStringLiteral("完成"));
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        // value(0) yields a default Request when none was made, so the comparisons below fail
        // instead of reading out of range.
        const FakeServer::Request request = f.server->requests(kForget).value(0);
        QCOMPARE(request.query.value("username"), kPhone);
        QCOMPARE(request.query.value("newpassword"), QStringLiteral("n&w=1"));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("密码已重置，请使用新密码登录"));
        // The success alert carries its own tag; confirming it closes the whole slid-in flow, not
        // only step 2.
        QCOMPARE(f.driver->topAlert().tag, ForgetPwdSecondViewController::kSuccessAlertTag);
        QVERIFY(f.driver->pressAlertButton("确认"));
        QVERIFY(ScreenDriver::waitUntil([this] { return first() == nullptr; }));
        QVERIFY(f.loginShown());
        // Only the login screen is left on the stack, with no recovery screen pushed onto it.
        QCOMPARE(f.navigation->viewControllers().size(), 1);
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("kLoginPwd"), QStringLiteral("old"));
    }

    void refusedNewPasswordKeepsStepTwo()
    {
        f.server->setAnswer(kForget, R"({"result":0,"value":"新密码至少6位"})");
        openRecovery();
        verifyPhone();
        f.typeInto(QStringLiteral("请输入新密码"), "1");
        f.typeInto(QStringLiteral("请重复输入新密码"), "1");
        clickIn(second(), QStringLiteral("完成"));
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("新密码至少6位"));
        // A refusal uses an untagged alert (tag 0), so confirming it leaves step 2 in place and
        // posts nothing.
        QCOMPARE(f.driver->topAlert().tag, 0);
        QVERIFY(f.driver->pressAlertButton("确认"));
        QVERIFY(second());
        QVERIFY(f.recorder->posted.isEmpty());
    }

    void networkFailuresShowNothing()
    {
        // Both the code request and the check request have their connections dropped. Neither
        // failure may produce an alert or a toast.
        f.server->setDropConnection(QStringLiteral("/broker/rest/sms/getSmsCode/13700000002"));
        f.server->setDropConnection(kCheckCode);
        openRecovery();
        f.typeInto(QStringLiteral("请输入手机号码"), kPhone);
        f.typeInto(QStringLiteral("请输入验证码"), "4321");
        f.driver->click(first()->view()->findChild<platform::Button *>(QStringLiteral("codeButton")));
        // After the code button, the test waits for the progress HUD to go away, which shows that
        // the failed code request has finished.
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->find<platform::ProgressHUD>(); }));
        clickIn(first(), QStringLiteral("下一步"));
        QVERIFY(ScreenDriver::waitUntil([this] { return f.server->requestCount(kCheckCode) >= 1; }));
        // 200 ms after the check request, any late notice would already be visible.
        ScreenDriver::processEvents(200);
        QVERIFY(f.driver->alerts().isEmpty());
        QVERIFY(f.toasts.isEmpty());
    }

    // The countdown keeps a single ticker. Sending the code sets count60 to 60, and firing 10
    // ticks while step 2 covers step 1 leaves 60 − 10 = 50 once step 1 is back.
    void countdownKeepsRunningWhileStepTwoIsShown()
    {
        f.server->setAnswer(QStringLiteral("/broker/rest/sms/getSmsCode/13700000002"), R"({"result":1})");
        openRecovery();
        f.typeInto(QStringLiteral("请输入手机号码"), kPhone);
        f.driver->click(first()->view()->findChild<platform::Button *>(QStringLiteral("codeButton")));
        QVERIFY(ScreenDriver::waitUntil([this] { return first()->count60() == 60; }));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("成功发送验证码"));
        f.clearAlerts();
        verifyPhone();
        ManualTicker::last()->fire(10);
        second()->backPress();
        QVERIFY(ScreenDriver::waitUntil([this] { return second() == nullptr; }));
        QCOMPARE(first()->count60(), 50);
    }

    void recoveryOpenedTwiceWorksTheSecondTime()
    {
        openRecovery();
        // A QPointer is used because backing out deletes the old step 1; the second opening must
        // build a new screen that works all the way through.
        QPointer<ForgetPwdFirstViewController> old = first();
        old->backPress();
        QVERIFY(ScreenDriver::waitUntil([this] { return first() == nullptr; }));
        openRecovery();
        QVERIFY(first() != old.data());
        f.server->setAnswer(kForget, R"({"result":1,"value":"ok"})");
        verifyPhone();
        f.typeInto(QStringLiteral("请输入新密码"), "abcdef");
        f.typeInto(QStringLiteral("请重复输入新密码"), "abcdef");
        clickIn(second(), QStringLiteral("完成"));
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        QVERIFY(f.driver->pressAlertButton("确认"));
        QVERIFY(ScreenDriver::waitUntil([this] { return first() == nullptr; }));
        QVERIFY(f.loginShown());
        QCOMPARE(f.navigation->viewControllers().size(), 1);
    }
};

QTEST_MAIN(ForgetPwdTest)
#include "tst_forgetpwd.moc"
