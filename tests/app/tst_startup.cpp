// Start-up, the tab screen, guest registration and the silent sign-in,
// driven through the window against the fake server.
#include "StartupFixture.h"

#include "account/LoginViewController.h"
#include "platform/TextField.h"
#include "brokerage/RecommondHomeViewController.h"
#include "buildings/InfoHomeViewController.h"
#include "organization/OrganizationTeamViewController.h"
#include "platform/Button.h"
#include "platform/MapManager.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationBarAppearance.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHUD.h"
#include "platform/Images.h"
#include "platform/Toast.h"
#include "support/NoticeRecorder.h"
#include "support/PostRecorder.h"
#include "shell/AGViewDelegate.h"
#include "shell/AccountSignIn.h"
#include "shell/Trevalo.h"
#include "app/GuideViewController.h"

#include <QSignalSpy>
#include <QTest>

using platform::NotificationCenter;

namespace {

// Returns the first controller of a navigation stack, or the tab itself when it is not a
// navigation controller. The result is null when the stack is empty or the controller is not a T.
template<typename T>
T *rootOf(platform::ViewController *tab)
{
    if (auto *nav = qobject_cast<platform::NavigationController *>(tab))
        return nav->viewControllers().isEmpty() ? nullptr : qobject_cast<T *>(nav->viewControllers().first());
    return qobject_cast<T *>(tab);
}

// The silent sign-in's indicator, while it shows.
bool signInIndicatorShown(ScreenDriver &driver)
{
    // Other progress indicators may be on screen at the same time, so the sign-in indicator is
    // recognised by its label text.
    const auto huds = driver.findAll<platform::ProgressHUD>();
    for (platform::ProgressHUD *hud : huds)
        if (hud->isShowing() && hud->labelText() == QStringLiteral("登陆中,请稍后..."))
            return true;
    return false;
}

// Walks from main up through its parent controllers and looks at what each one presents. The first
// presented navigation controller ends the walk, so the result is null if its root is not a
// LoginViewController.
LoginViewController *presentedLogin(MainViewController *main)
{
    for (platform::ViewController *c = main; c; c = c->parentViewController()) {
        if (auto *nav = qobject_cast<platform::NavigationController *>(c->presentedViewController()))
            return rootOf<LoginViewController>(nav);
    }
    return nullptr;
}

} // namespace

// init() and cleanup() give every test a fresh StartupFixture. Tests that change AnimationSpeed
// set it back to 0.0 before their checks, so a failed check never leaves real-speed animations for
// the next test.
class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void firstLaunchShowsGuideThenTabs();
    void laterLaunchShowsCoverUntilTabs();
    void guestLaunchRegistersAndShowsBrokerTabs();
    void pushTokenArrivingLaterRegistersAgain();
    void guestRegistrationFailureStillBuildsTabs_data();
    void guestRegistrationFailureStillBuildsTabs();
    void tabSetsPerAccountType_data();
    void tabSetsPerAccountType();
    void mineGatePresentsSignIn();
    void mineGatePerAccountType_data();
    void mineGatePerAccountType();
    void strayTabIndexChangesNothing();
    void tabNotifications();
    void hideThenShowLeavesBarVisible();
    void handOverToRecommendBringsTheBarBack();
    void accountChangeRebuildsWithoutSilentSignIn();
    void tabsRebuiltWhileSignInLeavesAppear();
    void silentSignIn_data();
    void silentSignIn();
    void failedSilentSignInIsTriedAgain();
    void aLateRetryAnswerLeavesANewAccountAlone();
    void signInAfterAFailureReloadsWhatIsOnView_data();
    void closedSignInScreenKeepsTheAccount_data();
    void closedSignInScreenKeepsTheAccount();
    void signInAfterAFailureReloadsWhatIsOnView();
    void silentSignInSendsStoredValuesIntact();
    void invalidAccountPresentsSignInAndRegistersGuest();
    void pushWhileRunning_data();
    void pushWhileRunning();
    void launchPayloadHandledOnce();
    void launchPayloadWithoutApsIgnored();
    void launchPayloadOfSignedInAccount();
    void versionCheck_data();
    void versionCheck();
    void versionChecksCloseTogetherSendOneRequest();
    void refusedVersionAnswerDoesNotStopLaterChecks();
    void registersSharingServiceInOrder();
    void createsShareAppearanceDelegate();
    void firstTabsHaveStyledBars();

private:
    StartupFixture f;
};

void TestStartup::firstLaunchShowsGuideThenTabs()
{
    // markLaunchedBefore is not called, so this launch counts as the first and the guide becomes
    // the window's root.
    f.launch();
    auto &defaults = platform::UserDefaults::standard();
    QVERIFY(defaults.boolForKey(QStringLiteral("everLaunched")));
    QVERIFY(defaults.boolForKey(QStringLiteral("firstLaunch")));
    auto *guide = qobject_cast<GuideViewController *>(f.app->window()->rootViewController());
    QVERIFY(guide);
    // The announcement during launch had no tab screen to reach.
    QCOMPARE(f.server->requestCount(QString::fromLatin1(StartupFixture::kGuestPath)), 0);

    // Page 3, then the closing area near its bottom.
    guide->pageScroll()->setContentOffset(QPointF(2 * 320, 0));
    // Pages are 320 wide, so an offset of 2 × 320 = 640 selects page index 2, the third page.
    QCOMPARE(guide->pageControl()->currentPage(), 2);
    f.driver->click(guide->closeButton());
    // Closing the guide clears the first-launch flag straight away, before the tab screen is
    // built.
    QVERIFY(!defaults.boolForKey(QStringLiteral("firstLaunch")));

    MainViewController *main = nullptr;
    // The tab screen is presented from the guide inside a navigation controller. The loop looks it
    // up again on each poll until it exists and has been built once.
    QVERIFY(ScreenDriver::waitUntil([&] {
        auto *nav = qobject_cast<platform::NavigationController *>(guide->presentedViewController());
        main = nav ? rootOf<MainViewController>(nav) : nullptr;
        return main && main->buildCount() == 1;
    }));
    // The tab screen hides the navigation bar of the controller that wraps it. Four tab items are
    // built after guest registration, whose token comes from the fixture's guest answer.
    QVERIFY(main->navigationController()->isNavigationBarHidden());
    QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("guest-1"));
    QCOMPARE(main->aryTabBars().size(), 4);
    // The guide stays the window's root under the tab screen.
    QCOMPARE(f.app->window()->rootViewController(), guide);
}

void TestStartup::laterLaunchShowsCoverUntilTabs()
{
    // The guest answer is held back for 300 ms, and animations run at real speed, so the cover can
    // be checked before any tabs exist.
    StartupFixture::markLaunchedBefore();
    f.server->setAnswer(QString::fromLatin1(StartupFixture::kGuestPath), R"({"result":1,"objValue":"g"})", 300);
    platform::AnimationSpeed::setFactor(1.0);
    f.launch();
    MainViewController *main = f.main();
    QVERIFY(main);
    QVERIFY(main->loadingImageView());
    QVERIFY(ScreenDriver::isShown(main->loadingImageView()));
    // The whole screen, with the tall launch picture.
    QCOMPARE(main->loadingImageView()->geometry(), QRect(0, 0, 320, 568));
    QVERIFY(!main->loadingImageView()->image().isNull());
    // The images are compared as QImage, pixel by pixel, against the named launch picture.
    QCOMPARE(main->loadingImageView()->image().toImage(),
             platform::Images::named(QStringLiteral("Default-568h@2x.png")).toImage());
    // No build happens while the guest answer is pending. Once the tabs are built, the cover is
    // either gone or hidden.
    QCOMPARE(main->buildCount(), 0);
    QVERIFY(f.waitForBuilds(1));
    platform::AnimationSpeed::setFactor(0.0);
    QVERIFY(!main->loadingImageView() || !ScreenDriver::isShown(main->loadingImageView()));
}

void TestStartup::guestLaunchRegistersAndShowsBrokerTabs()
{
    StartupFixture::markLaunchedBefore();
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    MobileData &data = MobileData::sharedInstance();
    QCOMPARE(data.userToken(), QStringLiteral("guest-1"));
    // The guest request carries the device token as "iosDevice", an empty "checkAccount" and the
    // account type "0".
    QVERIFY(!data.deviceToken().isEmpty());
    const FakeServer::Request request = f.server->requests(QString::fromLatin1(StartupFixture::kGuestPath)).first();
    QCOMPARE(request.query.value(QStringLiteral("iosDevice")), data.deviceToken());
    QCOMPARE(request.query.value(QStringLiteral("checkAccount")), QString());
    QCOMPARE(request.query.value(QStringLiteral("checkAccountType")), QStringLiteral("0"));
    QCOMPARE(f.tabTitles(), (QStringList {QStringLiteral("楼盘"), QStringLiteral("资讯"), QStringLiteral("推荐"), QStringLiteral("我的")}));
    // Item 0, the buildings tab, is selected after the first build.
    QCOMPARE(f.selectedItem(), 0);
    // The guest identifier lives in memory only.
    QCOMPARE(platform::UserDefaults::standard().stringForKey(QStringLiteral("uuid")), QString());
    // No silent sign-in for a guest.
    QCOMPARE(f.server->requestCount(QString::fromLatin1(StartupFixture::kBrokerLoginPath)), 0);
}

void TestStartup::pushTokenArrivingLaterRegistersAgain()
{
    StartupFixture::markLaunchedBefore();
    f.launch();
    // One push registration is made at launch. Until a token arrives, the device token is the
    // generated Trevalo::UDID().
    QCOMPARE(f.push->registrationCount(), 1);
    QVERIFY(f.waitForBuilds(1));
    MobileData &data = MobileData::sharedInstance();
    QCOMPARE(data.deviceToken(), Trevalo::UDID());

    // A token after all: its text replaces the generated identifier, a
    // second guest is registered with it, the tabs are built again.
    f.server->setAnswer(QString::fromLatin1(StartupFixture::kGuestPath), R"({"result":1,"objValue":"guest-2"})");
    // The device token becomes the delivered bytes written as lower-case hex in space-separated
    // groups of eight digits.
    f.push->deliverToken(QByteArray::fromHex("740f4707bebcf74f9b7c25d48e3358945f6aa01da5ddb387462c7eaf61bbad78"));
    const QString tokenText = QStringLiteral("740f4707 bebcf74f 9b7c25d4 8e335894 5f6aa01d a5ddb387 462c7eaf 61bbad78");
    QCOMPARE(data.deviceToken(), tokenText);
    QVERIFY(f.waitForBuilds(2));
    QCOMPARE(data.userToken(), QStringLiteral("guest-2"));
    const QList<FakeServer::Request> guests = f.server->requests(QString::fromLatin1(StartupFixture::kGuestPath));
    // The first guest request carries the generated identifier and the second carries the token
    // text.
    QCOMPARE(guests.size(), 2);
    QCOMPARE(guests.at(0).query.value(QStringLiteral("iosDevice")), Trevalo::UDID());
    QCOMPARE(guests.at(1).query.value(QStringLiteral("iosDevice")), tokenText);

    // A failed registration falls back on the generated identifier.
    f.push->failRegistration();
    // A failed registration puts Trevalo::UDID() back at once and starts a third build, whose
    // guest request carries it again.
    QCOMPARE(data.deviceToken(), Trevalo::UDID());
    QVERIFY(f.waitForBuilds(3));
    QCOMPARE(f.server->requests(QString::fromLatin1(StartupFixture::kGuestPath)).last().query.value(QStringLiteral("iosDevice")),
             Trevalo::UDID());
}

void TestStartup::guestRegistrationFailureStillBuildsTabs_data()
{
    // Four ways guest registration can fail: a dropped connection, a null or missing objValue, and
    // a body that is not JSON.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drop");
    QTest::newRow("network failure") << QByteArray() << true;
    QTest::newRow("null objValue") << QByteArray(R"({"result":1,"objValue":null})") << false;
    QTest::newRow("no objValue") << QByteArray(R"({"result":1})") << false;
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << false;
}

void TestStartup::guestRegistrationFailureStillBuildsTabs()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, drop);
    StartupFixture::markLaunchedBefore();
    // A dropped connection and a bad body are set up on the same guest path. Every other request
    // keeps the fixture's answers.
    if (drop)
        f.server->setDropConnection(QString::fromLatin1(StartupFixture::kGuestPath));
    else
        f.server->setAnswer(QString::fromLatin1(StartupFixture::kGuestPath), body);
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    // Whatever the failure, one alert with a single confirming button is shown. The user token
    // stays empty, and the four tabs are built all the same.
    QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
    QCOMPARE(f.driver->topAlert().message, QStringLiteral("初始化信息失败，请稍后重试"));
    QCOMPARE(f.driver->topAlert().buttons, QStringList {QStringLiteral("确定")});
    QCOMPARE(MobileData::sharedInstance().userToken(), QString(""));
    QCOMPARE(f.tabTitles().size(), 4);
    // The alert is closed by its only button, which must be found on screen.
    QVERIFY(f.driver->pressAlertButton(QStringLiteral("确定")));
}

void TestStartup::tabSetsPerAccountType_data()
{
    // Each row gives the stored account type, the title of tab 2, the number of controllers the
    // tab bar holds and the base name of tab 2's picture. Type "7" still gets broker titles and
    // pictures, but no controllers.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("tab2");
    QTest::addColumn<int>("controllers");
    QTest::addColumn<QString>("tab2Picture");
    QTest::newRow("broker") << "0" << "推荐" << 4 << "menu_3";
    QTest::newRow("second broker kind") << "3" << "推荐" << 4 << "menu_3";
    QTest::newRow("organisation") << "1" << "门店" << 4 << "menu_store";
    QTest::newRow("sub-organisation") << "2" << "团队" << 4 << "menu_team";
    QTest::newRow("unknown type") << "7" << "推荐" << 0 << "menu_3";
}

void TestStartup::tabSetsPerAccountType()
{
    QFETCH(QString, type);
    QFETCH(QString, tab2);
    QFETCH(int, controllers);
    QFETCH(QString, tab2Picture);
    // A stored account of that type, without a remembered form (no silent sign-in).
    StartupFixture::storeAccount(QStringLiteral("acc-1"), QStringLiteral("13800000000"), type, QString());
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    MainViewController *main = f.main();
    QCOMPARE(f.tabTitles(), (QStringList {QStringLiteral("楼盘"), QStringLiteral("资讯"), tab2, QStringLiteral("我的")}));
    const QList<platform::ViewController *> tabs = main->tabbar()->viewControllers();
    QCOMPARE(tabs.size(), controllers);
    // Brokers of types "0" and "3" get the recommend and mine controllers directly. Organisations
    // ("1") get every tab wrapped in a navigation controller. Sub-organisations ("2") get a team
    // screen marked as a tab controller.
    if (type == QLatin1String("0") || type == QLatin1String("3")) {
        QCOMPARE(tabs.at(2), main->recommondVC());
        QCOMPARE(tabs.at(3), static_cast<platform::ViewController *>(main->myInfoHomeVC()));
    } else if (type == QLatin1String("1")) {
        QCOMPARE(rootOf<platform::ViewController>(tabs.at(2)), main->organizationRetailStoreVC());
        QCOMPARE(rootOf<platform::ViewController>(tabs.at(3)), main->organizationMineVC());
        for (platform::ViewController *tab : tabs)
            QVERIFY(qobject_cast<platform::NavigationController *>(tab));
    } else if (type == QLatin1String("2")) {
        QCOMPARE(rootOf<OrganizationTeamViewController>(tabs.at(2)), main->organizationTeamVC());
        QVERIFY(main->organizationTeamVC()->isTabViewController());
        QCOMPARE(rootOf<platform::ViewController>(tabs.at(3)), main->subOrganizationMineVC());
    }
    // Tabs 0 and 1 are checked only when controllers exist. With type "7" the list is empty.
    if (controllers) {
        QCOMPARE(rootOf<platform::ViewController>(tabs.at(0)), main->buildHomeVC());
        QCOMPARE(rootOf<platform::ViewController>(tabs.at(1)), main->infoHomeVC());
    }
    // The drawn bar lies where the system bar would be.
    QCOMPARE(main->viewTabbar()->geometry(), QRect(0, 568 - 49, 320, 49));
    QVERIFY(main->viewTabbar()->isVisibleTo(main->view()));

    // The item pictures: "_on" for the selected item only; tab 2 by type.
    auto shows = [](MaxTabBarView *item, const QString &picture) {
        // Pictures are compared as QImage, pixel for pixel, with the named image.
        return item->imgView_Icon()->image().toImage() == platform::Images::named(picture).toImage();
    };
    const QList<MaxTabBarView *> items = main->aryTabBars();
    QVERIFY(shows(items.at(0), QStringLiteral("menu_1_on")));
    QVERIFY(shows(items.at(1), QStringLiteral("menu_2")));
    QVERIFY(shows(items.at(2), tab2Picture));
    QVERIFY(shows(items.at(3), QStringLiteral("menu_4")));
    // The four items share the width equally. Item i sits at x = i × 80, so item 3 spans 240 to
    // 320.
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(items.at(i)->geometry(), QRect(i * 80, 0, 80, 49));
    // A tap moves the "_on" picture from item 0 to item 2.
    f.driver->click(items.at(2)->button());
    QCOMPARE(f.selectedItem(), 2);
    QVERIFY(shows(items.at(2), tab2Picture + QStringLiteral("_on")));
    QVERIFY(shows(items.at(0), QStringLiteral("menu_1")));
    // Any other type: the items still take taps, only the marks change.
    if (!controllers) {
        // Without controllers only the drawn items change selection. Otherwise the tab bar's own
        // index follows the tap.
        f.driver->click(main->aryTabBars().at(1)->button());
        QCOMPARE(f.selectedItem(), 1);
    } else {
        f.driver->click(main->aryTabBars().at(1)->button());
        QCOMPARE(main->tabbar()->selectedIndex(), 1);
    }
}

void TestStartup::mineGatePresentsSignIn()
{
    StartupFixture::markLaunchedBefore();
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    MainViewController *main = f.main();
    // After the first build the tab screen observes each of the two notifications exactly once.
    QCOMPARE(NotificationCenter::defaultCenter().observerCount(QStringLiteral("gotoTabMine_notification")), 1);
    QCOMPARE(NotificationCenter::defaultCenter().observerCount(QStringLiteral("gotoTabFirst_notification")), 1);
    // A guest tapping "mine" gets the sign-in screen, opened with no origin. The selection stays
    // on item 0 and tab 0.
    f.driver->click(main->aryTabBars().at(3)->button());
    LoginViewController *login = nullptr;
    QVERIFY(ScreenDriver::waitUntil([&] { return (login = presentedLogin(main)) != nullptr; }));
    QVERIFY(login->fromWhere().isEmpty());
    QCOMPARE(f.selectedItem(), 0);
    QCOMPARE(main->tabbar()->selectedIndex(), 0);
    // Presenting the sign-in does not add another observer.
    QCOMPARE(NotificationCenter::defaultCenter().observerCount(QStringLiteral("gotoTabMine_notification")), 1);
    // The sign-in screen is closed without animation, and a few events let it go before the next
    // tap.
    login->dismissViewController(false);
    ScreenDriver::processEvents(10);

    // A second gated request registers nothing more (the tab screen observes
    // both from its load on); after a sign-in the
    // screen's notification selects "我的" once.
    f.driver->click(main->aryTabBars().at(3)->button());
    QVERIFY(ScreenDriver::waitUntil([&] { return presentedLogin(main) != nullptr; }));
    QCOMPARE(NotificationCenter::defaultCenter().observerCount(QStringLiteral("gotoTabMine_notification")), 1);
    presentedLogin(main)->dismissViewController(false);
    ScreenDriver::processEvents(10);
    MobileData &data = MobileData::sharedInstance();
    // A phone and token are set as a sign-in would set them. The notification that follows then
    // selects "mine" in both the tab bar and the drawn items.
    data.setTelNum(QStringLiteral("13800000000"));
    data.setUserToken(QStringLiteral("b-1"));
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("gotoTabMine_notification"));
    QCOMPARE(main->tabbar()->selectedIndex(), 3);
    QCOMPARE(f.selectedItem(), 3);
    // gotoTabFirst_notification brings the selection back to item 0.
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("gotoTabFirst_notification"));
    QCOMPARE(f.selectedItem(), 0);
}

void TestStartup::mineGatePerAccountType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("signedIn");
    // Broker types need a phone to count as signed in. Organisation types ("1" and "2") count as
    // signed in without one. The last two rows are brokers without a phone, which launch as
    // guests.
    QTest::newRow("broker") << "0" << "13800000000" << true;
    QTest::newRow("second broker kind") << "3" << "13800000000" << true;
    QTest::newRow("organisation without phone") << "1" << "" << true;
    QTest::newRow("sub-organisation without phone") << "2" << "" << true;
    // A broker without a phone is a guest: registered anew, and gated.
    QTest::newRow("broker without phone") << "0" << "" << false;
    QTest::newRow("second kind without phone") << "3" << "" << false;
}

void TestStartup::mineGatePerAccountType()
{
    QFETCH(QString, type);
    QFETCH(QString, phone);
    QFETCH(bool, signedIn);
    // No sign-in kind is stored, so there is no silent sign-in and only the stored type and phone
    // decide the gate.
    StartupFixture::storeAccount(QStringLiteral("acc-1"), phone, type, QString());
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    MainViewController *main = f.main();
    f.driver->click(main->aryTabBars().at(3)->button());
    ScreenDriver::processEvents(20);
    // A signed-in account opens "mine" directly. A guest sees the sign-in screen, and the
    // selection stays on tab 0.
    if (signedIn) {
        QVERIFY(!presentedLogin(main));
        QCOMPARE(main->tabbar()->selectedIndex(), 3);
        QCOMPARE(f.selectedItem(), 3);
    } else {
        QVERIFY(ScreenDriver::waitUntil([&] { return presentedLogin(main) != nullptr; }));
        QCOMPARE(main->tabbar()->selectedIndex(), 0);
        QCOMPARE(f.selectedItem(), 0);
    }
}

void TestStartup::strayTabIndexChangesNothing()
{
    StartupFixture::markLaunchedBefore();
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    MainViewController *main = f.main();
    auto &center = NotificationCenter::defaultCenter();
    // Tab 1 is selected first. Indices 9, −1 and 4 are each outside the four tabs, so each post
    // leaves tab 1 selected.
    center.postNotification(QStringLiteral("changeTabSelected_notification"), {{QStringLiteral("tabToIndex"), QStringLiteral("1")}});
    for (const QString &index : {QStringLiteral("9"), QStringLiteral("-1"), QStringLiteral("4")}) {
        center.postNotification(QStringLiteral("changeTabSelected_notification"), {{QStringLiteral("tabToIndex"), index}});
        QCOMPARE(main->tabbar()->selectedIndex(), 1);
        QCOMPARE(f.selectedItem(), 1);
    }
    // No index at all means tab 0.
    center.postNotification(QStringLiteral("changeTabSelected_notification"), QVariantMap());
    // A post without "tabToIndex" selects tab 0.
    QCOMPARE(f.selectedItem(), 0);
}

void TestStartup::tabNotifications()
{
    StartupFixture::markLaunchedBefore();
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    MainViewController *main = f.main();
    auto &center = NotificationCenter::defaultCenter();
    // Each recorder keeps the object of every post of its notification name, in order.
    PostRecorder forwarded(QStringLiteral("changeRecommondHomeTab_notification"));
    PostRecorder trend(QStringLiteral("clickTrend"));
    PostRecorder trend2(QStringLiteral("clickTrend2"));
    PostRecorder trend3(QStringLiteral("clickTrend3"));

    // A plain index post switches to tab 2 and forwards nothing to the recommend tab.
    center.postNotification(QStringLiteral("changeTabSelected_notification"), {{QStringLiteral("tabToIndex"), QStringLiteral("2")}});
    QCOMPARE(main->tabbar()->selectedIndex(), 2);
    QCOMPARE(f.selectedItem(), 2);
    QVERIFY(forwarded.objects.isEmpty());

    // An order hand-over carries no "tabToIndex". Tab 0 is selected first, so any move to tab 2
    // comes from the hand-over itself. The whole map is forwarded once, and the recommend tab
    // switches to segment 1.
    const QVariantMap order {{QStringLiteral("jumpType"), QStringLiteral("jumpType_order")},
                             {QStringLiteral("name"), QStringLiteral("Park")},
                             {QStringLiteral("buildingId"), QStringLiteral("9")}};
    center.postNotification(QStringLiteral("changeTabSelected_notification"), {{QStringLiteral("tabToIndex"), QStringLiteral("0")}});
    center.postNotification(QStringLiteral("changeTabSelected_notification"), order);
    QCOMPARE(main->tabbar()->selectedIndex(), 2);
    QCOMPARE(forwarded.objects, QList<QVariantMap> {order});
    QCOMPARE(main->recommondVC()->selectedSegment(), 1);

    // News pages: the news tab first, then the page.
    center.postNotification(QStringLiteral("gotoMyMessage_notification"));
    // Without a type, the news tab is selected, clickTrend2 is posted and the project-activities
    // page is shown. "z" posts clickTrend and shows brand news, "m" posts clickTrend3, and an
    // unknown type ("x") falls back to clickTrend2.
    QCOMPARE(main->tabbar()->selectedIndex(), 1);
    QCOMPARE(trend2.objects.size(), 1);
    QCOMPARE(main->infoHomeVC()->currentPage(), InfoHomeViewController::ProjectActivities);
    center.postNotification(QStringLiteral("gotoMyMessage_notification"), {{QStringLiteral("type"), QStringLiteral("z")}});
    QCOMPARE(trend.objects.size(), 1);
    QCOMPARE(main->infoHomeVC()->currentPage(), InfoHomeViewController::BrandNews);
    center.postNotification(QStringLiteral("gotoMyMessage_notification"), {{QStringLiteral("type"), QStringLiteral("m")}});
    QCOMPARE(trend3.objects.size(), 1);
    center.postNotification(QStringLiteral("gotoMyMessage_notification"), {{QStringLiteral("type"), QStringLiteral("x")}});
    QCOMPARE(trend2.objects.size(), 2);

    // "New" marks.
    MaxTabBarView *news = main->aryTabBars().at(1);
    QVERIFY(!news->hasNewMark());
    // An index outside the four items (7) is ignored, so item 1's mark stays until a post for
    // index 1 clears it.
    center.postNotification(QStringLiteral("changeTabBarNewBadge_notification"), {{QStringLiteral("index"), 1}, {QStringLiteral("isNew"), true}});
    QVERIFY(news->hasNewMark());
    center.postNotification(QStringLiteral("changeTabBarNewBadge_notification"), {{QStringLiteral("index"), 7}, {QStringLiteral("isNew"), false}});
    QVERIFY(news->hasNewMark());
    center.postNotification(QStringLiteral("changeTabBarNewBadge_notification"), {{QStringLiteral("index"), 1}, {QStringLiteral("isNew"), false}});
    QVERIFY(!news->hasNewMark());
}

void TestStartup::hideThenShowLeavesBarVisible()
{
    StartupFixture::markLaunchedBefore();
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    platform::View *bar = f.main()->viewTabbar();
    auto &center = NotificationCenter::defaultCenter();
    center.postNotification(QStringLiteral("hiddenSystemTabbar_notification"));
    // Animations run at factor 0 here, but the hide is still applied through the event loop, hence
    // the wait.
    QVERIFY(ScreenDriver::waitUntil([&] { return bar->isHidden(); }));

    // Real timing: the bar is shown again before the fade-out has ended.
    platform::AnimationSpeed::setFactor(1.0);
    // A show, then a hide, then a show 50 ms later lands in the middle of the fade-out. After 400
    // ms every animation has ended, and the last request, a show, must win with full opacity. The
    // factor is set back before the checks so a failure cannot leave it changed.
    center.postNotification(QStringLiteral("showSystemTabbar_notification"));
    center.postNotification(QStringLiteral("hiddenSystemTabbar_notification"));
    QTest::qWait(50);
    center.postNotification(QStringLiteral("showSystemTabbar_notification"));
    QTest::qWait(400);
    platform::AnimationSpeed::setFactor(0.0);
    QVERIFY(!bar->isHidden());
    QCOMPARE(platform::Animator::opacity(bar), 1.0);
}

void TestStartup::handOverToRecommendBringsTheBarBack()
{
    StartupFixture::markLaunchedBefore();
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    platform::View *bar = f.main()->viewTabbar();
    auto &center = NotificationCenter::defaultCenter();
    // A hand-over to recommend: the jump type and the building it is about, with no tab index.
    const QVariantMap handOver {{QStringLiteral("jumpType"), QStringLiteral("jumpType_recommend")},
                                {QStringLiteral("buildingId"), QStringLiteral("301")}};

    // A project detail on the home tab hid the bar, then handed over.
    center.postNotification(QStringLiteral("hiddenSystemTabbar_notification"));
    QVERIFY(ScreenDriver::waitUntil([&] { return bar->isHidden(); }));
    // The hand-over selects tab 2 and shows the bar again, with full opacity, even though it was
    // hidden just before.
    center.postNotification(QStringLiteral("changeTabSelected_notification"), handOver);
    QCOMPARE(f.main()->tabbar()->selectedIndex(), 2);
    QVERIFY(ScreenDriver::waitUntil([&] { return !bar->isHidden() && platform::Animator::opacity(bar) == 1.0; }));

    // A hide arriving late from the home tab's closing screens leaves the
    // recommend form its bar, with animations at their real speed too.
    platform::AnimationSpeed::setFactor(1.0);
    // The late hide runs at real speed, and the 400 ms wait outlasts its animation. The bar must
    // still be shown, because recommend is on view.
    center.postNotification(QStringLiteral("hiddenSystemTabbar_notification"));
    QTest::qWait(400);
    platform::AnimationSpeed::setFactor(0.0);
    QVERIFY(!bar->isHidden());
    QCOMPARE(platform::Animator::opacity(bar), 1.0);
    // Back on tab 0, hide and show requests are obeyed again.
    f.driver->click(f.main()->aryTabBars().at(0)->button());
    QCOMPARE(f.main()->tabbar()->selectedIndex(), 0);

    // Elsewhere the bar hides as asked.
    center.postNotification(QStringLiteral("hiddenSystemTabbar_notification"));
    QVERIFY(ScreenDriver::waitUntil([&] { return bar->isHidden(); }));
    center.postNotification(QStringLiteral("showSystemTabbar_notification"));
    QVERIFY(ScreenDriver::waitUntil([&] { return !bar->isHidden(); }));
}

void TestStartup::accountChangeRebuildsWithoutSilentSignIn()
{
    StartupFixture::markLaunchedBefore();
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    MainViewController *main = f.main();
    // A QPointer shows whether the old recommend tab is deleted after the rebuild.
    QPointer<RecommondHomeViewController> oldRecommend = main->recommondVC();
    // Tab 1 is selected first, so the rebuild's reset to tab 0 can be seen.
    main->tabWithIndex(1);
    // An organisation signed in elsewhere.
    MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("0"), QStringLiteral("kLoginBorkerType"));
    MobileData &data = MobileData::sharedInstance();
    data.setUserToken(QStringLiteral("org-1"));
    data.setBrokerType(QStringLiteral("1"));
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeSystemTabbar_notification"));
    // The notification rebuilds the tabs at once: the build count is 2 and selection returns to 0
    // in both the tab bar and the drawn items.
    QCOMPARE(main->buildCount(), 2);
    QCOMPARE(f.tabTitles().at(2), QStringLiteral("门店"));
    QCOMPARE(main->tabbar()->selectedIndex(), 0);
    QCOMPARE(f.selectedItem(), 0);
    ScreenDriver::processEvents(50);
    QCOMPARE(f.server->requestCount(QString::fromLatin1(StartupFixture::kOrgLoginPath)), 0);
    // The replaced recommend tab hears nothing any more.
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeRecommondHomeTab_notification"),
                                                         {{QStringLiteral("jumpType"), QStringLiteral("jumpType_order")}});
    // Either the old tab is already gone, or it ignored the forwarded order and stayed on segment
    // 0.
    QVERIFY(!oldRecommend || oldRecommend->selectedSegment() == 0);
    // Deferred deletes are flushed before and after processing events, so objects queued for
    // deletion during the first flush, or by those events, are deleted as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScreenDriver::processEvents(10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(oldRecommend.isNull());
}

// An organisation's sign-in closes its screen (animated) and rebuilds the
// tabs at once: the new tab set appears with the tab screen, so its first
// screen asks for its data.
void TestStartup::tabsRebuiltWhileSignInLeavesAppear()
{
    // The sign-in screen is reached through the "mine" gate. The organisation's identity is set as
    // a sign-in would set it, and then the screen is dismissed with animation.
    StartupFixture::markLaunchedBefore();
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    MainViewController *main = f.main();
    QCOMPARE(NotificationCenter::defaultCenter().observerCount(QStringLiteral("gotoTabMine_notification")), 1);
    QCOMPARE(NotificationCenter::defaultCenter().observerCount(QStringLiteral("gotoTabFirst_notification")), 1);
    f.driver->click(main->aryTabBars().at(3)->button());
    LoginViewController *login = nullptr;
    QVERIFY(ScreenDriver::waitUntil([&] { return (login = presentedLogin(main)) != nullptr; }));
    MobileData &data = MobileData::sharedInstance();
    data.setUserToken(QStringLiteral("org-1"));
    data.setBrokerType(QStringLiteral("1"));
    platform::AnimationSpeed::setFactor(1.0);
    login->dismissViewController(true);
    // The rebuild is posted while the dismissal is still animating, at real speed. The selected
    // tab of the new set must still end up appeared.
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeSystemTabbar_notification"));
    QCOMPARE(main->buildCount(), 2);
    const bool appeared = ScreenDriver::waitUntil(
        [&] {
            platform::ViewController *shown = main->tabbar() ? main->tabbar()->selectedViewController() : nullptr;
            return shown && shown->isAppeared();
        });
    // The animation factor is set back before the checks, so a failed check cannot leave it at
    // real speed.
    platform::AnimationSpeed::setFactor(0.0);
    QVERIFY(appeared);
    QVERIFY(main->tabbar()->isAppeared());
}

// How the silent sign-in's server behaves.
enum class SignInServer { Answers, Drops, Down, Silent };
// Declaring the enum as a metatype lets QTest use it as a column type.
Q_DECLARE_METATYPE(SignInServer)

void TestStartup::silentSignIn_data()
{
    // Per row: the stored account type and sign-in kind, how the server behaves, the answer when
    // it does answer, the notice expected, and the type, token, tab-2 title and build count
    // expected afterwards.
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<SignInServer>("server");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("typeAfter");
    QTest::addColumn<QString>("tokenAfter");
    QTest::addColumn<QString>("tab2After");
    QTest::addColumn<int>("builds");

    const auto answers = SignInServer::Answers;
    // An accepted answer sets the token to objValue's id. For an organisation, orgType 1 gives
    // type "1" and orgType 0 gives type "2". The store row keeps "门店" because the tabs were built
    // once from the stored type "1".
    QTest::newRow("broker accepted") << "0" << "1" << answers << QByteArray(R"({"result":1,"objValue":{"id":"b-9"}})")
                                     << "登录成功" << "0" << "acc-1" << "推荐" << 1;
    QTest::newRow("organisation accepted") << "1" << "0" << answers
                                           << QByteArray(R"({"result":1,"objValue":{"id":"org-7","orgType":1}})")
                                           << "登录成功" << "1" << "org-7" << "门店" << 1;
    QTest::newRow("store accepted") << "1" << "0" << answers
                                    << QByteArray(R"({"result":1,"objValue":{"id":"s-3","orgType":0}})")
                                    << "登录成功" << "2" << "s-3" << "门店" << 1;
    // The server refuses: the account is forgotten and a guest registered.
    QTest::newRow("broker refused") << "0" << "1" << answers << QByteArray(R"({"result":0,"value":"密码错误"})")
                                    << "登录出错啦" << "0" << "guest-1" << "推荐" << 1;
    // An organisation that is refused is rebuilt as a broker guest, hence two builds. A broker
    // refused, or answered with checkResult 0, keeps its single build.
    QTest::newRow("organisation refused") << "1" << "0" << answers << QByteArray(R"({"result":0})")
                                          << "登录出错啦" << "0" << "guest-1" << "推荐" << 2;
    QTest::newRow("broker invalid account") << "0" << "1" << answers << QByteArray(R"({"result":1,"checkResult":0})")
                                            << "登录出错啦" << "0" << "guest-1" << "推荐" << 1;
    // A fault on the way is not the user's: the account stays signed in.
    QTest::newRow("broker server down") << "0" << "1" << SignInServer::Down << QByteArray() << "登录出错啦" << "0"
                                        << "acc-1" << "推荐" << 1;
    QTest::newRow("broker dropped connection") << "0" << "1" << SignInServer::Drops << QByteArray() << "登录出错啦"
                                               << "0" << "acc-1" << "推荐" << 1;
    QTest::newRow("broker server silent past the time-out") << "0" << "1" << SignInServer::Silent << QByteArray()
                                                            << "登录出错啦" << "0" << "acc-1" << "推荐" << 1;
    QTest::newRow("broker unreadable answer") << "0" << "1" << answers << QByteArray("<html>502</html>") << "登录出错啦"
                                              << "0" << "acc-1" << "推荐" << 1;
    QTest::newRow("store server down") << "2" << "0" << SignInServer::Down << QByteArray() << "登录出错啦" << "2"
                                       << "acc-1" << "团队" << 1;
    QTest::newRow("organisation server silent past the time-out") << "1" << "0" << SignInServer::Silent << QByteArray()
                                                                  << "登录出错啦" << "1" << "acc-1" << "门店" << 1;
}

void TestStartup::silentSignIn()
{
    QFETCH(QString, storedType);
    QFETCH(QString, kind);
    QFETCH(SignInServer, server);
    QFETCH(QByteArray, answer);
    QFETCH(QString, notice);
    QFETCH(QString, typeAfter);
    QFETCH(QString, tokenAfter);
    QFETCH(QString, tab2After);
    QFETCH(int, builds);

    // Kind "0" marks an organisation: it is stored without a phone and signs in on the
    // organisation path. Any other kind uses the broker path with a phone.
    const bool org = kind == QLatin1String("0");
    const QString phone = org ? QString("") : QStringLiteral("13800000000");
    StartupFixture::storeAccount(QStringLiteral("acc-1"), phone, storedType, kind);
    const QString loginPath = QString::fromLatin1(org ? StartupFixture::kOrgLoginPath : StartupFixture::kBrokerLoginPath);
    switch (server) {
    case SignInServer::Answers:
        // Answers are held back for 100 ms, so the indicator can be seen before the answer is
        // handled.
        f.server->setAnswer(loginPath, answer, 100);
        break;
    case SignInServer::Drops:
        f.server->setDropConnection(loginPath);
        break;
    case SignInServer::Down:
        f.server->setDown(true);
        break;
    case SignInServer::Silent:
        // Silent for longer than the request's time-out (one second here).
        MobileData::sharedInstance().setServerTimeOut(QStringLiteral("1"));
        f.server->setAnswer(loginPath, R"({"result":0})", 2500);
        break;
    }
    // Notices stay long enough to be read.
    platform::AnimationSpeed::setFactor(0.2);
    f.launch();

    // The stored account gets its tabs at once, with the indicator.
    QVERIFY(f.waitForBuilds(1));
    // A stored account gets its tabs without registering a guest.
    QCOMPARE(f.server->requestCount(QString::fromLatin1(StartupFixture::kGuestPath)), 0);
    // (A refused connection may end it before it is looked at.)
    if (server != SignInServer::Down)
        QVERIFY(signInIndicatorShown(*f.driver));

    // The notice is waited for among the toasts shown. For a forgotten account, the test also
    // waits for the guest token to arrive.
    QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->toasts().contains(notice); }));
    const bool forgotten = tokenAfter == QLatin1String("guest-1");
    if (forgotten)
        QVERIFY(ScreenDriver::waitUntil([&] { return MobileData::sharedInstance().userToken() == tokenAfter; }));
    // Once the events have settled, animations and the server are restored before the checks, so a
    // failed check leaves neither changed.
    ScreenDriver::processEvents(50);
    platform::AnimationSpeed::setFactor(0.0);
    f.server->setDown(false);

    MobileData &data = MobileData::sharedInstance();
    // Whatever the outcome, the indicator is gone, and the type, token, build count and tab 2
    // match the row.
    QCOMPARE(data.brokerType(), typeAfter);
    QCOMPARE(data.userToken(), tokenAfter);
    QCOMPARE(f.main()->buildCount(), builds);
    QCOMPARE(f.tabTitles().at(2), tab2After);
    QVERIFY(!signInIndicatorShown(*f.driver));
    auto &defaults = platform::UserDefaults::standard();
    // The remembered form stays for the sign-in screen whatever happens.
    QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey(QStringLiteral("kLoginPwd")), QStringLiteral("secret"));
    // A forgotten account clears its phone, stored id and stored phone, stores type "0", registers
    // one guest and marks the failed check. An account kept after a fault keeps all of these and
    // registers no guest. An accepted organisation stores its new id and type, and its
    // organisation info carries the id.
    if (forgotten) {
        QCOMPARE(data.telNum(), QString(""));
        QCOMPARE(defaults.stringForKey(QStringLiteral("uuid")), QString(""));
        QCOMPARE(defaults.stringForKey(QStringLiteral("mPhone")), QString(""));
        QCOMPARE(defaults.stringForKey(QStringLiteral("brokerType")), QStringLiteral("0"));
        QCOMPARE(f.server->requestCount(QString::fromLatin1(StartupFixture::kGuestPath)), 1);
        QVERIFY(f.main()->isCheckLoginFalse());
    } else if (notice == QStringLiteral("登录出错啦")) {
        // Kept: in memory and in the store, still signed in, no guest.
        QVERIFY(data.isLogin());
        QCOMPARE(data.telNum(), phone);
        QCOMPARE(defaults.stringForKey(QStringLiteral("uuid")), tokenAfter);
        QCOMPARE(defaults.stringForKey(QStringLiteral("mPhone")), phone);
        QCOMPARE(defaults.stringForKey(QStringLiteral("brokerType")), storedType);
        QCOMPARE(f.server->requestCount(QString::fromLatin1(StartupFixture::kGuestPath)), 0);
        QVERIFY(!f.main()->isCheckLoginFalse());
    } else if (org) {
        QCOMPARE(defaults.stringForKey(QStringLiteral("uuid")), tokenAfter);
        QCOMPARE(defaults.stringForKey(QStringLiteral("brokerType")), typeAfter);
        QCOMPARE(data.organizationInfo().value(QStringLiteral("id")).toString(), tokenAfter);
    }
}

// A silent sign-in that failed on the way (the server down) is tried again
// when the application comes back to the foreground, and at the next start;
// once the server answers, the broker is signed in as before.
void TestStartup::failedSilentSignInIsTriedAgain()
{
    // Kind "1" with a phone: a broker with a remembered form, signed in on the broker path.
    StartupFixture::storeAccount(QStringLiteral("acc-1"), QStringLiteral("13800000000"), QStringLiteral("0"),
                                 QStringLiteral("1"));
    const QString loginPath = QString::fromLatin1(StartupFixture::kBrokerLoginPath);
    f.server->setAnswer(loginPath, R"({"result":1,"objValue":{"id":"acc-1"}})");
    NoticeRecorder notices;
    // Waits until the notice has been shown exactly the given number of times.
    auto shown = [&](const QString &text, int times) {
        return ScreenDriver::waitUntil([&] { return notices.messages.count(text) == times; });
    };
    const QString failed = QStringLiteral("登录出错啦");
    const QString done = QStringLiteral("登录成功");
    // With the server down the request never reaches it, so the count stays 0 while the failure
    // notice is shown once.
    f.server->setDown(true);
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    QVERIFY(shown(failed, 1));
    QCOMPARE(f.server->requestCount(loginPath), 0);

    // Back in the foreground while the server is still down: tried again
    // quietly (no second notice), kept.
    platform::ApplicationLifecycle::shared().enterForeground();
    ScreenDriver::processEvents(200);
    QCOMPARE(notices.messages.count(failed), 1);
    // The quiet retry keeps the account both in memory and in the stored "uuid".
    QVERIFY(MobileData::sharedInstance().isLogin());
    QCOMPARE(platform::UserDefaults::standard().stringForKey(QStringLiteral("uuid")), QStringLiteral("acc-1"));

    // The server is back: the next start tries again and succeeds.
    f.server->setDown(false);
    // The application is destroyed and the shared data reset, as at a new start. The stored
    // account and remembered form stay in the defaults.
    f.app.reset();
    ScreenDriver::processEvents(20);
    MobileData::resetShared();
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    QVERIFY(shown(done, 1));
    QCOMPARE(f.server->requestCount(loginPath), 1);
    QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("acc-1"));
    QVERIFY(MobileData::sharedInstance().isLogin());

    // Signed in: a return to the foreground signs in no more.
    platform::ApplicationLifecycle::shared().enterForeground();
    ScreenDriver::processEvents(50);
    // Once signed in, entering the foreground sends no further sign-in.
    QCOMPARE(f.server->requestCount(loginPath), 1);

    // A failure while running, then the foreground with the server back.
    f.server->setDown(true);
    // A sign-in started by hand while the server is down shows the failure notice a second time.
    // The next foreground entry, with the server back, signs in. The server counts two sign-ins,
    // because the failed one never reached it.
    f.main()->loginButtonPressed();
    QVERIFY(shown(failed, 2));
    f.server->setDown(false);
    platform::ApplicationLifecycle::shared().enterForeground();
    QVERIFY(shown(done, 2));
    QCOMPARE(f.server->requestCount(loginPath), 2);
    QCOMPARE(notices.messages.count(failed), 2);
}

// A sign-in tried again is answered after the user has signed into
// another account: the answer is about an account no longer here and
// changes nothing.
void TestStartup::aLateRetryAnswerLeavesANewAccountAlone()
{
    // An organisation with kind "0" and no phone signs in on the organisation path.
    StartupFixture::storeAccount(QStringLiteral("acc-1"), QString(""), QStringLiteral("1"), QStringLiteral("0"));
    const QString loginPath = QString::fromLatin1(StartupFixture::kOrgLoginPath);
    NoticeRecorder notices;
    f.server->setDown(true);
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    QVERIFY(ScreenDriver::waitUntil([&] { return notices.messages.contains(QStringLiteral("登录出错啦")); }));
    f.server->setDown(false);
    // The retry's answer is held back 400 ms, so it arrives after the other organisation has
    // signed in below.
    f.server->setAnswer(loginPath, R"({"result":1,"objValue":{"id":"acc-1","orgType":1,"orgFullName":"旧机构"}})", 400);
    platform::ApplicationLifecycle::shared().enterForeground();
    // The retry has reached the server before the account changes.
    QVERIFY(f.waitFor(loginPath));

    // Meanwhile another organisation signs in, stored as the sign-in screen
    // stores it.
    MobileData &data = MobileData::sharedInstance();
    // The new organisation is stored the way the sign-in screen stores it, and the tabs are
    // rebuilt for it.
    AccountSignIn::storeOrganization({{QStringLiteral("id"), QStringLiteral("org-9")},
                                      {QStringLiteral("orgType"), 1},
                                      {QStringLiteral("orgFullName"), QStringLiteral("新机构")}});
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeSystemTabbar_notification"));
    // 700 ms is longer than the 400 ms delay, so the late answer has arrived and been handled
    // before the checks.
    ScreenDriver::processEvents(700);

    // The new organisation's token, name and stored id survive the late answer. No success notice
    // is shown, and only the retry's single request reached the server.
    QCOMPARE(data.userToken(), QStringLiteral("org-9"));
    QCOMPARE(data.organizationInfo().value(QStringLiteral("orgFullName")).toString(), QStringLiteral("新机构"));
    QCOMPARE(platform::UserDefaults::standard().stringForKey(QStringLiteral("uuid")), QStringLiteral("org-9"));
    QVERIFY(!notices.messages.contains(QStringLiteral("登录成功")));
    QCOMPARE(f.server->requestCount(loginPath), 1);
}

// A start with the server down keeps the account; once the server is back
// and the sign-in succeeds on the return to the foreground, the tab on view
// loads its data as after a sign-in (the home's lists and message count,
// each kind's "mine" tab), and the home's badge never showed a "0".
void TestStartup::signInAfterAFailureReloadsWhatIsOnView_data()
{
    // Each row gives the tab to leave on view and the request that tab must send once the retried
    // sign-in succeeds.
    QTest::addColumn<QString>("brokerType");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("path");
    QTest::newRow("broker, home") << "0" << "1" << 0 << "/broker/rest/msg/getMyUnreadMsgNum";
    QTest::newRow("broker, mine") << "0" << "1" << 3 << "/broker/rest/broker/getBrokerInfo";
    QTest::newRow("organisation, mine") << "1" << "0" << 3 << "/broker/rest/org/getOrgNumDetail";
    QTest::newRow("store, mine") << "2" << "0" << 3 << "/broker/rest/org/getSubOrgDetails";
}

void TestStartup::signInAfterAFailureReloadsWhatIsOnView()
{
    QFETCH(QString, brokerType);
    QFETCH(QString, kind);
    QFETCH(int, tab);
    QFETCH(QString, path);
    const bool organisation = kind == QLatin1String("0");
    StartupFixture::storeAccount(QStringLiteral("acc-1"), organisation ? QString("") : QStringLiteral("13800000000"),
                                 brokerType, kind);
    // The organisation answer carries orgType "1" for type "1" and "0" otherwise, so a store stays
    // a store after signing in.
    f.server->setAnswer(QString::fromLatin1(organisation ? StartupFixture::kOrgLoginPath : StartupFixture::kBrokerLoginPath),
                        organisation ? QByteArray(R"({"result":1,"objValue":{"id":"acc-1","orgType":")"
                                                  + QByteArray(brokerType == "1" ? "1" : "0") + R"("}})")
                                     : QByteArray(R"({"result":1,"objValue":{"id":"acc-1"}})"));
    // An unread count of 0 would put "0" in the home badge if the badge showed it for zero.
    f.server->setAnswer(QStringLiteral("/broker/rest/msg/getMyUnreadMsgNum"), R"({"result":1,"objValue":0})");
    NoticeRecorder notices;
    f.server->setDown(true);
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    QVERIFY(ScreenDriver::waitUntil([&] { return notices.messages.contains(QStringLiteral("登录出错啦")); }));
    // The tab is chosen while the server is down. The badge is watched through a QPointer, so a
    // deleted badge fails the check instead of being dereferenced.
    f.main()->tabWithIndex(tab);
    ScreenDriver::processEvents(100);
    QPointer<QWidget> badge = f.main()->buildHomeVC()->badgeLabel();
    QVERIFY(badge);
    QVERIFY(!ScreenDriver::isShown(badge));

    f.server->setDown(false);
    // The requests are cleared, so waitFor(path) only matches requests sent after the sign-in
    // succeeds.
    f.server->clearRequests();
    platform::ApplicationLifecycle::shared().enterForeground();
    QVERIFY(ScreenDriver::waitUntil([&] { return notices.messages.contains(QStringLiteral("登录成功")); }));
    QVERIFY2(f.waitFor(path), qPrintable(path));
    // The sign-in leaves the same tab selected, and the badge still exists and is still hidden.
    QCOMPARE(f.selectedItem(), tab);
    QVERIFY(badge);
    QVERIFY(!ScreenDriver::isShown(badge));
}

// A sign-in screen shown while a broker is signed in (the "mine" tab's
// "重新登陆"), closed with its fields cleared or changed: the next start
// still signs the same account in, with what it signed in with.
void TestStartup::closedSignInScreenKeepsTheAccount_data()
{
    QTest::addColumn<QString>("typed");
    // The fields are either cleared or overwritten with another name before the screen is closed
    // without signing in.
    QTest::newRow("cleared") << QString("");
    QTest::newRow("changed") << QStringLiteral("someone");
}

void TestStartup::closedSignInScreenKeepsTheAccount()
{
    QFETCH(QString, typed);
    StartupFixture::storeAccount(QStringLiteral("acc-1"), QStringLiteral("13800000000"), QStringLiteral("0"),
                                 QStringLiteral("1"));
    const QString loginPath = QString::fromLatin1(StartupFixture::kBrokerLoginPath);
    f.server->setAnswer(loginPath, R"({"result":1,"objValue":{"id":"acc-1"}})");
    // Refusing the broker-info request makes the "mine" tab show its alert offering "重新登陆".
    f.server->setAnswer(QStringLiteral("/broker/rest/broker/getBrokerInfo"), R"({"result":0,"value":"x"})");
    NoticeRecorder signedIn;
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    // The silent sign-in's indicator takes the taps until it is answered.
    QVERIFY(ScreenDriver::waitUntil([&] { return signedIn.messages.contains(QStringLiteral("登录成功")); }));
    f.driver->click(f.main()->aryTabBars().at(3)->button());
    // True while any alert on screen carries the refusal message.
    auto refusalShown = [&] {
        for (const auto &alert : f.driver->alerts())
            if (alert.message == QStringLiteral("获取数据异常，请重新登陆"))
                return true;
        return false;
    };
    QVERIFY(ScreenDriver::waitUntil(refusalShown));
    QVERIFY(f.driver->pressAlertButton(QStringLiteral("重新登陆")));
    LoginViewController *login = nullptr;
    QVERIFY(ScreenDriver::waitUntil([&] { return (login = presentedLogin(f.main())) != nullptr; }));
    // Every text field on screen gets the row's text, and then the screen is left by its back
    // button without signing in.
    for (platform::TextField *field : f.driver->findAll<platform::TextField>())
        field->setText(typed);
    login->backPress();
    ScreenDriver::processEvents(100);

    // The next start signs the broker in with the stored name and password.
    f.app.reset();
    ScreenDriver::processEvents(20);
    MobileData::resetShared();
    // At the next start the sign-in must send the name and password the fixture stored, not what
    // was typed into the closed screen.
    f.server->clearRequests();
    NoticeRecorder notices;
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    QVERIFY(f.waitFor(loginPath));
    const QMap<QString, QString> query = f.server->requests(loginPath).value(0).query;
    QCOMPARE(query.value(QStringLiteral("userName")), QStringLiteral("name"));
    QCOMPARE(query.value(QStringLiteral("password")), QStringLiteral("secret"));
    QVERIFY(ScreenDriver::waitUntil([&] { return notices.messages.contains(QStringLiteral("登录成功")); }));
    QVERIFY(MobileData::sharedInstance().isLogin());
    QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("acc-1"));
    // The refusal alerts from the first start are closed before teardown.
    f.driver->dismissAlerts();
}

void TestStartup::silentSignInSendsStoredValuesIntact()
{
    // The name and password hold URL-reserved characters, a space, a percent sign and non-ASCII
    // text, so any missed encoding shows up as a changed value.
    const QString name = QStringLiteral("a&b=c?d/e#f+g% h");
    const QString password = QStringLiteral("p&w=d?#+%/ 密");
    StartupFixture::storeAccount(QStringLiteral("acc-1"), QStringLiteral("13800000000"), QStringLiteral("0"),
                                 QStringLiteral("1"), name, password);
    f.launch();
    // The first request arrives before the sign-in, so the test waits until the sign-in request
    // itself has been counted.
    QVERIFY(f.server->waitForRequests(1));
    QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(QString::fromLatin1(StartupFixture::kBrokerLoginPath)) == 1; }));
    const FakeServer::Request r = f.server->requests(QString::fromLatin1(StartupFixture::kBrokerLoginPath)).first();
    QCOMPARE(r.query.value(QStringLiteral("userName")), name);
    QCOMPARE(r.query.value(QStringLiteral("password")), password);
    QCOMPARE(r.query.value(QStringLiteral("isAndroid")), QStringLiteral("0"));
    QCOMPARE(r.query.value(QStringLiteral("device")), MobileData::sharedInstance().deviceToken());
    QCOMPARE(r.query.value(QStringLiteral("checkAccount")), QStringLiteral("acc-1"));
    QCOMPARE(r.query.value(QStringLiteral("checkAccountType")), QStringLiteral("1"));
    // Six query items: name, password, platform flag, device, account and account type. Nothing
    // else is sent.
    QCOMPARE(r.urlQuery.queryItems().size(), 6);
    // The password never reaches the settings file.
    platform::UserDefaults::standard().synchronize();
    platform::UserDefaults::standard().finishWrites();
    QFile settings(platform::UserDefaults::standard().filePath());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(!settings.readAll().contains("p&w"));
}

void TestStartup::invalidAccountPresentsSignInAndRegistersGuest()
{
    // A stored organisation gets its "门店" tabs first. A version answer with checkResult 0 then
    // presents the sign-in screen with an alert, rebuilds the tabs as a broker guest and clears
    // the stored "uuid".
    StartupFixture::storeAccount(QStringLiteral("org-1"), QString(""), QStringLiteral("1"), QString());
    f.server->setAnswer(QString::fromLatin1(StartupFixture::kVersionPath), R"({"result":1,"checkResult":0})", 100);
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    QCOMPARE(f.tabTitles().at(2), QStringLiteral("门店"));
    MainViewController *main = f.main();
    QVERIFY(ScreenDriver::waitUntil([&] { return presentedLogin(main) != nullptr; }));
    QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->topAlert().message == QStringLiteral("身份验证失败,请重新登录"); }));
    QVERIFY(f.waitForBuilds(2));
    MobileData &data = MobileData::sharedInstance();
    QCOMPARE(data.userToken(), QStringLiteral("guest-1"));
    QCOMPARE(data.brokerType(), QStringLiteral("0"));
    QCOMPARE(f.tabTitles().at(2), QStringLiteral("推荐"));
    QCOMPARE(platform::UserDefaults::standard().stringForKey(QStringLiteral("uuid")), QString(""));
}

void TestStartup::pushWhileRunning_data()
{
    // Only the upper-case keys M, Z and H open a page, with the lower-case type. A lower-case key,
    // no key or a number key opens nothing.
    QTest::addColumn<QVariantMap>("payload");
    QTest::addColumn<QString>("type"); // empty: no page
    QTest::newRow("M") << QVariantMap {{QStringLiteral("key"), QStringLiteral("M")}} << "m";
    QTest::newRow("Z") << QVariantMap {{QStringLiteral("key"), QStringLiteral("Z")}} << "z";
    QTest::newRow("H") << QVariantMap {{QStringLiteral("aps"), QVariantMap()}, {QStringLiteral("key"), QStringLiteral("H")}} << "h";
    QTest::newRow("lower case") << QVariantMap {{QStringLiteral("key"), QStringLiteral("m")}} << "";
    QTest::newRow("no key") << QVariantMap {{QStringLiteral("aps"), QVariantMap()}} << "";
    QTest::newRow("number key") << QVariantMap {{QStringLiteral("key"), 5}} << "";
}

void TestStartup::pushWhileRunning()
{
    QFETCH(QVariantMap, payload);
    QFETCH(QString, type);
    StartupFixture::markLaunchedBefore();
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    PostRecorder badge(QStringLiteral("changeBuildingActivityNewBadge_notification"));
    PostRecorder tabBadge(QStringLiteral("changeTabBarNewBadge_notification"));
    PostRecorder pages(QStringLiteral("gotoMyMessage_notification"));
    MainViewController *main = f.main();
    QVERIFY(!MobileData::sharedInstance().isBuildingActivityNew());
    QVERIFY(!main->aryTabBars().at(1)->hasNewMark());

    // Every payload, whatever its key, marks tab 1 as new exactly once, through both
    // notifications, and sets the building-activity flag. No other item is marked.
    f.push->deliver(payload);
    const QVariantMap record {{QStringLiteral("index"), 1}, {QStringLiteral("isNew"), true}};
    QCOMPARE(tabBadge.objects, QList<QVariantMap> {record});
    QCOMPARE(badge.objects, QList<QVariantMap> {record});
    for (int i : {0, 2, 3})
        QVERIFY(!main->aryTabBars().at(i)->hasNewMark());
    QVERIFY(main->aryTabBars().at(1)->hasNewMark());
    QVERIFY(MobileData::sharedInstance().isBuildingActivityNew());
    QCOMPARE(badge.objects.size(), 1);
    QCOMPARE(badge.objects.first().value(QStringLiteral("isNew")).toBool(), true);
    QCOMPARE(badge.objects.first().value(QStringLiteral("index")).toInt(), 1);
    // A payload without a page leaves tab 0 selected. A page switches to the news tab and posts
    // its type once.
    if (type.isEmpty()) {
        QVERIFY(pages.objects.isEmpty());
        QCOMPARE(main->tabbar()->selectedIndex(), 0);
    } else {
        QCOMPARE(pages.objects.size(), 1);
        QCOMPARE(pages.objects.first().value(QStringLiteral("type")).toString(), type);
        QCOMPARE(main->tabbar()->selectedIndex(), 1);
    }
}

void TestStartup::launchPayloadHandledOnce()
{
    StartupFixture::markLaunchedBefore();
    PostRecorder pages(QStringLiteral("gotoMyMessage_notification"));
    const QVariantMap payload {{QStringLiteral("aps"), QVariantMap {{QStringLiteral("alert"), QStringLiteral("hi")}}},
                               {QStringLiteral("key"), QStringLiteral("Z")}};
    // The payload arrives in the launch options, before any tab exists.
    f.launch({{AppDelegate::kLaunchOptionsRemoteNotificationKey, payload}});
    // Nothing opens before the tabs exist.
    QVERIFY(pages.objects.isEmpty());
    QVERIFY(f.waitForBuilds(1));
    // After the build the page opens once, on the news tab, showing brand news for key "Z".
    QCOMPARE(pages.objects.size(), 1);
    QCOMPARE(f.main()->tabbar()->selectedIndex(), 1);
    QCOMPARE(f.main()->infoHomeVC()->currentPage(), InfoHomeViewController::BrandNews);

    // A rebuild of the tabs does not open the page again.
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeSystemTabbar_notification"));
    QCOMPARE(f.main()->buildCount(), 2);
    QCOMPARE(pages.objects.size(), 1);
    // The rebuild resets the selection to tab 0 and the kept payload has been cleared, so it
    // cannot open the page a second time.
    QCOMPARE(f.main()->tabbar()->selectedIndex(), 0);
    QVERIFY(f.app->receiveRemoteNotificationUserInfo().isEmpty());
}

void TestStartup::launchPayloadWithoutApsIgnored()
{
    StartupFixture::markLaunchedBefore();
    PostRecorder pages(QStringLiteral("gotoMyMessage_notification"));
    // A launch payload without "aps" opens no page and leaves no mark on item 1.
    f.launch({{AppDelegate::kLaunchOptionsRemoteNotificationKey, QVariantMap {{QStringLiteral("key"), QStringLiteral("M")}}}});
    QVERIFY(f.waitForBuilds(1));
    QVERIFY(pages.objects.isEmpty());
    QVERIFY(!f.main()->aryTabBars().at(1)->hasNewMark());
}

void TestStartup::launchPayloadOfSignedInAccount()
{
    // A signed-in account gets its only build as soon as the launch has
    // announced the identifier (and the fonts are ready, which they may be
    // already): the payload must be kept before the announcement.
    StartupFixture::storeAccount(QStringLiteral("acc-1"), QStringLiteral("13800000000"), QStringLiteral("0"), QString());
    PostRecorder pages(QStringLiteral("gotoMyMessage_notification"));
    const QVariantMap payload {{QStringLiteral("aps"), QVariantMap {{QStringLiteral("alert"), QStringLiteral("hi")}}},
                               {QStringLiteral("key"), QStringLiteral("H")}};
    f.launch({{AppDelegate::kLaunchOptionsRemoteNotificationKey, payload}});
    QVERIFY(f.waitForBuilds(1));
    // The payload is handled by the only build: page "h", the news tab with project activities
    // shown, item 1 marked and the kept payload cleared.
    QCOMPARE(f.main()->buildCount(), 1);
    const QVariantMap page {{QStringLiteral("type"), QStringLiteral("h")}};
    QCOMPARE(pages.objects, QList<QVariantMap> {page});
    QCOMPARE(f.main()->tabbar()->selectedIndex(), 1);
    QCOMPARE(f.selectedItem(), 1);
    QCOMPARE(f.main()->infoHomeVC()->currentPage(), InfoHomeViewController::ProjectActivities);
    QVERIFY(f.main()->aryTabBars().at(1)->hasNewMark());
    QVERIFY(f.app->receiveRemoteNotificationUserInfo().isEmpty());
}

void TestStartup::versionCheck_data()
{
    // Versions are compared part by part as numbers, so 1.10 is newer than 1.9. An empty or
    // missing version never prompts, and a numeric objValue 2 is read as a version.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("client");
    QTest::addColumn<bool>("prompt");
    QTest::newRow("newer") << QByteArray(R"({"result":1,"objValue":"1.1"})") << "1.0" << true;
    QTest::newRow("older") << QByteArray(R"({"result":1,"objValue":"0.9"})") << "1.0" << false;
    QTest::newRow("equal") << QByteArray(R"({"result":1,"objValue":"1.0"})") << "1.0" << false;
    QTest::newRow("empty") << QByteArray(R"({"result":1,"objValue":""})") << "1.0" << false;
    QTest::newRow("missing") << QByteArray(R"({"result":1})") << "1.0" << false;
    QTest::newRow("1.10 after 1.9") << QByteArray(R"({"result":1,"objValue":"1.10"})") << "1.9" << true;
    QTest::newRow("1.9 before 1.10") << QByteArray(R"({"result":1,"objValue":"1.9"})") << "1.10" << false;
    QTest::newRow("numeric version") << QByteArray(R"({"result":1,"objValue":2})") << "1.10" << true;
}

void TestStartup::versionCheck()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, client);
    QFETCH(bool, prompt);
    StartupFixture::markLaunchedBefore();
    f.server->setAnswer(QString::fromLatin1(StartupFixture::kVersionPath), answer);
    MobileData::sharedInstance().setClientVersion(client);
    f.launch();
    // The version request is sent, its check has ended and the tabs are built before the alert is
    // looked at.
    QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(QString::fromLatin1(StartupFixture::kVersionPath)) == 1; }));
    QVERIFY(ScreenDriver::waitUntil([&] { return !f.app->isCheckUpdate_ing(); }));
    QVERIFY(f.waitForBuilds(1));
    ScreenDriver::processEvents(20);
    const FakeServer::Request r = f.server->requests(QString::fromLatin1(StartupFixture::kVersionPath)).first();
    // The version request carries type "0" and a "checkAccount" item, even when that item is
    // empty.
    QCOMPARE(r.query.value(QStringLiteral("type")), QStringLiteral("0"));
    QVERIFY(r.query.contains(QStringLiteral("checkAccount")));
    const ScreenDriver::AlertInfo alert = f.driver->topAlert();
    // Without a prompt the top alert may be any other alert, or none, but not the upgrade message.
    if (!prompt) {
        QVERIFY(alert.message != QStringLiteral("检测到新版本，请升级。"));
        return;
    }
    QCOMPARE(alert.message, QStringLiteral("检测到新版本，请升级。"));
    QCOMPARE(alert.title, QString());
    QCOMPARE(alert.buttons, QStringList {QStringLiteral("升级")});
    // The upgrade alert has no title, a single upgrade button and tag 1000. Pressing the button
    // opens the update manifest address from the configuration, and nothing else.
    QCOMPARE(alert.tag, 1000);
    QVERIFY(f.driver->pressAlertButton(QStringLiteral("升级")));
    const QString manifest = platform::Config::instance().text(QString::fromLatin1(platform::ConfigKey::UpdateManifestUrl));
    QCOMPARE(platform::UrlOpener::openedUrls(), QList<QUrl> {QUrl(manifest)});
}

void TestStartup::versionChecksCloseTogetherSendOneRequest()
{
    StartupFixture::markLaunchedBefore();
    // The answer is held back 200 ms, so the foreground entry below happens while the launch's
    // check is still waiting.
    f.server->setAnswer(QString::fromLatin1(StartupFixture::kVersionPath), R"({"result":1,"objValue":"1.0"})", 200);
    f.launch();
    // Entering the foreground clears the icon badge, set to 4 here, to 0.
    platform::ApplicationLifecycle::shared().setApplicationIconBadgeNumber(4);
    platform::ApplicationLifecycle::shared().enterForeground();
    QCOMPARE(platform::ApplicationLifecycle::shared().applicationIconBadgeNumber(), 0);
    QVERIFY(ScreenDriver::waitUntil([&] { return !f.app->isCheckUpdate_ing(); }));
    ScreenDriver::processEvents(50);
    // The check started during the pending one sent no second request.
    QCOMPARE(f.server->requestCount(QString::fromLatin1(StartupFixture::kVersionPath)), 1);
    // Once answered, the next foreground entry checks again.
    platform::ApplicationLifecycle::shared().enterForeground();
    QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(QString::fromLatin1(StartupFixture::kVersionPath)) == 2; }));
}

void TestStartup::refusedVersionAnswerDoesNotStopLaterChecks()
{
    StartupFixture::markLaunchedBefore();
    // The refusal carries checkResult "0" as text. After its alert the check must have ended, so
    // the next foreground entry checks again and can prompt for version 9.0.
    f.server->setAnswer(QString::fromLatin1(StartupFixture::kVersionPath), R"({"result":1,"checkResult":"0"})");
    f.launch();
    QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->topAlert().message == QStringLiteral("身份验证失败,请重新登录"); }));
    QVERIFY(!f.app->isCheckUpdate_ing());
    f.server->setAnswer(QString::fromLatin1(StartupFixture::kVersionPath), R"({"result":1,"objValue":"9.0"})");
    platform::ApplicationLifecycle::shared().enterForeground();
    QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->topAlert().message == QStringLiteral("检测到新版本，请升级。"); }));
    QCOMPARE(f.server->requestCount(QString::fromLatin1(StartupFixture::kVersionPath)), 2);
}

void TestStartup::registersSharingServiceInOrder()
{
    StartupFixture::markLaunchedBefore();
    f.launch();
    using platform::ShareType;
    platform::Config &config = platform::Config::instance();
    // The sharing service gets the configured app key and the platforms in this fixed order. The
    // session platform gets the configured app id, and the chat client's import runs once.
    QCOMPARE(f.share->appKey(), config.text(QString::fromLatin1(platform::ConfigKey::ShareAppKey)));
    QCOMPARE(f.share->connectedPlatforms(),
             (QList<ShareType> {ShareType::SinaWeibo, ShareType::TencentWeibo, ShareType::Sms, ShareType::WeChatSession,
                               ShareType::WeChatTimeline, ShareType::QZone}));
    QCOMPARE(f.share->platformKey(ShareType::WeChatSession), config.text(QString::fromLatin1(platform::ConfigKey::WeChatAppId)));
    QCOMPARE(f.share->weChatClientImports(), 1);
    // The map manager is started with the configured map key.
    QVERIFY(f.app->mapManager()->isStarted());
    QCOMPARE(f.app->mapManager()->key(), config.text(QString::fromLatin1(platform::ConfigKey::MapKey)));
    // URL hand-off: a platform's callback is taken, anything else is not.
    const QString weChat = config.text(QString::fromLatin1(platform::ConfigKey::WeChatAppId));
    // A URL whose scheme is the configured app id is taken. A web address is not.
    QVERIFY(f.app->openURL(QUrl(weChat + QStringLiteral("://oauth?code=1")), QStringLiteral("com.tencent.xin")));
    QVERIFY(!f.app->handleOpenURL(QUrl(QStringLiteral("https://example.org/"))));
}

void TestStartup::createsShareAppearanceDelegate()
{
    // The delegate is created without launching. The share appearance delegate must already exist
    // and be the application-wide one. When the delegate is destroyed, both go.
    f.app = std::make_unique<AppDelegate>(f.push.get());
    // Made with the delegate, before the launch, and the application's own.
    QVERIFY(f.app->viewDelegate());
    QCOMPARE(AGViewDelegate::applicationViewDelegate(), f.app->viewDelegate());
    QPointer<AGViewDelegate> viewDelegate = f.app->viewDelegate();
    f.app.reset();
    QVERIFY(viewDelegate.isNull());
    QVERIFY(!AGViewDelegate::applicationViewDelegate());
}

void TestStartup::firstTabsHaveStyledBars()
{
    // A signed-in account's tabs are built without waiting for the server,
    // as soon as the launch has announced the identifier.
    platform::NavigationBarAppearance::reset();
    StartupFixture::storeAccount(QStringLiteral("org-1"), QString(""), QStringLiteral("1"), QString());
    f.launch();
    QVERIFY(f.waitForBuilds(1));
    QCOMPARE(f.main()->buildCount(), 1);
    // Every tab of an organisation is a navigation controller whose bar has white title and tint
    // colours and a background image.
    for (platform::ViewController *tab : f.main()->tabbar()->viewControllers()) {
        auto *nav = qobject_cast<platform::NavigationController *>(tab);
        QVERIFY(nav);
        QCOMPARE(nav->navigationBar()->titleTextColor(), QColor(Qt::white));
        QCOMPARE(nav->navigationBar()->tintColor(), QColor(Qt::white));
        QVERIFY(!nav->navigationBar()->backgroundImage().isNull());
    }
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
