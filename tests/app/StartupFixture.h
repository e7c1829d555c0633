/*
 * Sets up one launch of the application against the fake server, building on ShellFixture. setUp
 * stores a chosen city, starts recording opened URLs, gives canned answers for the guest and
 * version requests, and creates the push and share doubles. The calls must come in this order:
 * setUp, then markLaunchedBefore or storeAccount if the test needs them, then launch, then the
 * queries on the main screen, and finally tearDown. main(), tab(), tabTitles() and selectedItem()
 * all read the window's root, so they return nullptr, empty or -1 until it is a
 * MainViewController.
 */
#pragma once

#include "platform/AnimationSpeed.h"
#include "platform/ApplicationLifecycle.h"
#include "platform/NotificationCenter.h"
#include "platform/PushServiceDouble.h"
#include "platform/SocialShareService.h"
#include "platform/TabBarController.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MobileData.h"
#include "app/AppDelegate.h"
#include "app/MainViewController.h"
#include "shell/ShellFixture.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

// One launch of the application against the fake server, with fresh
// stores, a fresh global state and a push service double (delivery off).
struct StartupFixture : ShellFixture
{
    std::unique_ptr<platform::PushServiceDouble> push;
    std::unique_ptr<platform::SocialShareService> share;
    // Made only by launch(). It is reset first in tearDown, so the delegate goes away before the
    // push and share services it was given.
    std::unique_ptr<AppDelegate> app;

    // The guest and version paths get canned answers in setUp. The guest request answers with the
    // token "guest-1".
    static constexpr const char *kGuestPath = "/broker/rest/broker/addGuest";
    static constexpr const char *kVersionPath = "/broker/sys/getVersion";
    static constexpr const char *kBrokerLoginPath = "/broker/rest/broker/login1";
    static constexpr const char *kOrgLoginPath = "/broker/rest/org/login";

    void setUp()
    {
        // The base setUp runs first because the lines below use its server.
        ShellFixture::setUp();
        // A city chosen before: the home tab asks for one only on a first start.
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("上海"), QStringLiteral("homeSelectedCity"));
        // Recording is turned on and the list is cleared, so a test sees only the URLs the
        // application opened during this launch.
        platform::UrlOpener::setRecording(true);
        platform::UrlOpener::clearOpenedUrls();
        server->setAnswer(QString::fromLatin1(kGuestPath), R"({"result":1,"objValue":"guest-1"})");
        server->setAnswer(QString::fromLatin1(kVersionPath), R"({"result":1,"objValue":"1.0"})");
        push = std::make_unique<platform::PushServiceDouble>(false);
        share = std::make_unique<platform::SocialShareService>();
        // Installed before launch so the application finds this instance. tearDown clears it
        // before share is destroyed, so the global never points at a freed object.
        platform::SocialShareService::setInstance(share.get());
    }

    void tearDown()
    {
        app.reset();
        // Pending events run, and deferred deletions are flushed, while share and push still
        // exist. Objects the delegate queued with deleteLater are therefore destroyed before what
        // they may refer to.
        ScreenDriver::processEvents(10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SocialShareService::setInstance(nullptr);
        share.reset();
        push.reset();
        ShellFixture::tearDown();
        platform::UrlOpener::setRecording(false);
    }

    // A later launch (the guide pages were left before).
    static void markLaunchedBefore()
    {
        auto &defaults = platform::UserDefaults::standard();
        defaults.setBool(true, QStringLiteral("everLaunched"));
        defaults.setBool(false, QStringLiteral("firstLaunch"));
    }

    // A remembered sign-in: kind "1" broker, "0" organisation.
    static void storeAccount(const QString &uuid, const QString &phone, const QString &brokerType,
                             const QString &kind, const QString &name = QStringLiteral("name"),
                             const QString &password = QStringLiteral("secret"))
    {
        // A remembered account also implies an earlier launch, so the application starts past the
        // guide pages.
        markLaunchedBefore();
        MaxCommonHelper::userDefaults_setObjectWithObject(uuid, QStringLiteral("uuid"));
        MaxCommonHelper::userDefaults_setObjectWithObject(phone, QStringLiteral("mPhone"));
        MaxCommonHelper::userDefaults_setObjectWithObject(brokerType, QStringLiteral("brokerType"));
        MaxCommonHelper::userDefaults_setObjectWithObject(kind, QStringLiteral("kLoginBorkerType"));
        MaxCommonHelper::userDefaults_setObjectWithObject(name, QStringLiteral("kLoginUserName"));
        MaxCommonHelper::userDefaults_setObjectWithObject(password, QStringLiteral("kLoginPwd"));
    }

    void launch(const QVariantMap &launchOptions = {})
    {
        app = std::make_unique<AppDelegate>(push.get());
        app->didFinishLaunchingWithOptions(launchOptions);
        // The driver then works on the delegate's window. This requires setUp to have created push
        // first.
        driver->setWindow(app->window());
    }

    MainViewController *main() const
    {
        if (!app || !app->window())
            return nullptr;
        // nullptr while the root is anything else, such as a guide or welcome screen.
        return qobject_cast<MainViewController *>(app->window()->rootViewController());
    }

    // Waits until the tab screen has built its tabs `count` times.
    bool waitForBuilds(int count, int timeoutMs = 20000) const
    {
        // The condition calls main() again on each poll, because the root controller can change
        // while the test waits.
        return ScreenDriver::waitUntil([&] { return main() && main()->buildCount() >= count; }, timeoutMs);
    }

    // The tab bar's item `index` (nullptr without a tab screen).
    MaxTabBarView *tab(int index) const { return main() ? main()->aryTabBars().value(index) : nullptr; }

    QStringList tabTitles() const
    {
        QStringList out;
        if (MainViewController *m = main())
            for (MaxTabBarView *item : m->aryTabBars())
                out.append(item->title());
        return out;
    }

    // Index of the one selected item (-1 when none or several).
    int selectedItem() const
    {
        int selected = -1;
        if (MainViewController *m = main()) {
            const auto items = m->aryTabBars();
            for (int i = 0; i < items.size(); ++i) {
                if (items.at(i)->isSelected()) {
                    // A second selected item makes the answer -1. For example, if items 0 and 2
                    // are both selected, the result is -1 and not 0.
                    if (selected != -1)
                        return -1;
                    selected = i;
                }
            }
        }
        return selected;
    }
};
