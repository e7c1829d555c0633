/*
 * Sets up the account screens for tests. ShellFixture is extended with the fake QQ client, a
 * hand-fired SMS countdown, seeded MobileData tokens, recorders for chosen notifications and
 * toasts, and a plain host controller as the window's root. A test calls setUp, then presentLogin
 * to put a LoginViewController in a navigation controller over the host. It then drives the screen
 * through field, typeInto, named and click. ManualTicker replaces the countdown timer, so ticks
 * happen only when a test calls fire.
 */
#pragma once

#include "account/LoginViewController.h"
#include "account/SmsCodeTicker.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "shell/ShellFixture.h"
#include "support/NoticeRecorder.h"
#include "support/PostRecorder.h"
#include "support/FakeQQAuth.h"

#include <QPointer>
#include <QStringList>
#include <QtTest>

// A countdown tick the test fires by hand.
class ManualTicker : public SmsCodeTicker
{
public:
    explicit ManualTicker(QObject *parent)
        : SmsCodeTicker(parent)
    {
        // The most recently created ticker. It is a QPointer, so it reads null once that ticker is
        // deleted.
        s_last = this;
    }
    void start(int intervalMs) override
    {
        // No timer runs; start only records the interval and lets fire emit ticks.
        interval = intervalMs;
        active = true;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    void fire(int times = 1)
    {
        // Stops early once a tick handler calls stop: fire(100) on a countdown that stops after 60
        // ticks emits only 60.
        for (int i = 0; i < times && active; ++i)
            Q_EMIT tick();
    }

    static void install()
    {
        // Every ticker the login code asks for from now on is a ManualTicker; tearDown clears the
        // factory again.
        SmsCodeTicker::setFactory([](QObject *parent) -> SmsCodeTicker * { return new ManualTicker(parent); });
    }
    static ManualTicker *last() { return s_last; }

    int interval = 0;
    bool active = false;
    static inline QPointer<ManualTicker> s_last;
};

// Records the posted notifications of interest, in order.
// The sign-in screen presented over a plain root screen, against the fake
// server, with the scripted QQ client and the hand-driven countdown.
struct AccountFixture : ShellFixture
{
    QPointer<platform::ViewController> host;
    QPointer<platform::NavigationController> navigation;
    QPointer<LoginViewController> login;
    std::unique_ptr<PostRecorder> recorder;
    std::unique_ptr<NoticeRecorder> toastRecorder;
    QStringList toasts;

    void setUp()
    {
        ShellFixture::setUp();
        FakeQQAuth::install();
        ManualTicker::install();
        MobileData &data = MobileData::sharedInstance();
        data.setUserToken(QStringLiteral("g1"));
        data.setDeviceToken(QStringLiteral("dev1"));
        data.setBrokerType(QStringLiteral("0"));
        data.setServerTimeOut(QStringLiteral("30"));
        // Only these notification names are recorded.
        recorder = std::make_unique<PostRecorder>(QStringList{
            "gotoMyMessage_notification", "gotoEarnScoreView", "requestLikeBuilding", "requestRecommend",
            "requestOrder", "gotoTabMine_notification", "changeSystemTabbar_notification",
            "requestAddGuest_notification", "bingQQSuccess_notification", "dismissForgetPwdFirstView_notification"});
        // Cleared before the recorder attaches, so each test starts with no toasts.
        toasts.clear();
        toastRecorder = std::make_unique<NoticeRecorder>(&toasts);
        host = new platform::ViewController;
        driver->window()->setRootViewController(host);
        ScreenDriver::processEvents();
    }

    void tearDown()
    {
        // The recorders go before the alerts are dismissed and the shell is torn down.
        recorder.reset();
        toastRecorder.reset();
        driver->dismissAlerts();
        ShellFixture::tearDown();
        FakeQQAuth::uninstall();
        SmsCodeTicker::setFactory({});
    }

    LoginViewController *presentLogin(const QString &fromWhere = QString())
    {
        login = new LoginViewController;
        // A null fromWhere keeps the controller's default; an empty but non-null string is still
        // set.
        if (!fromWhere.isNull())
            login->setFromWhere(fromWhere);
        navigation = new platform::NavigationController(login);
        // Presented without animation; processing events lets the screen settle before the test
        // looks at it.
        host->presentViewController(navigation, false);
        ScreenDriver::processEvents();
        return login;
    }

    // True while the host presents any controller, not only the login screen.
    bool loginShown() const { return host && host->presentedViewController() != nullptr; }

    // The visible text field with that placeholder.
    platform::TextField *field(const QString &placeholder) const
    {
        // Returns the first match in findAll's order, or nullptr.
        const auto fields = driver->findAll<platform::TextField>();
        for (platform::TextField *f : fields)
            if (f->placeholderText() == placeholder)
                return f;
        return nullptr;
    }

    void typeInto(const QString &placeholder, const QString &text)
    {
        platform::TextField *f = field(placeholder);
        // On failure QVERIFY2 records it and returns from this helper only; the calling test goes
        // on.
        QVERIFY2(f, qPrintable(placeholder));
        f->setText(text);
    }

    template<typename T = platform::Button>
    T *named(const QString &name) const
    {
        // A visible widget with that name comes first, then any descendant of the window with that
        // object name, hidden or not.
        if (T *shown = driver->find<T>(name))
            return shown;
        return driver->window()->findChild<T *>(name);
    }

    bool click(const QString &textOrName)
    {
        // An object name is tried before visible text.
        if (QWidget *w = driver->findByName(textOrName)) {
            driver->click(w);
            return true;
        }
        return driver->clickText(textOrName);
    }

    QString topAlertMessage() const { return driver->topAlert().message; }

    // Presses "确认" (or the given button) on every alert, newest first.
    void clearAlerts()
    {
        driver->dismissAlerts();
        ScreenDriver::processEvents();
    }
};
