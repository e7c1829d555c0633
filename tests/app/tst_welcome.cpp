// The splash screen: the launch picture, the tab screen pushed after three
// seconds whatever the version check does, and an update alert that opens
// nothing.
#include "StartupFixture.h"

#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/NavigationController.h"
#include "app/WelcomeViewController.h"

#include <QTest>

// Qt Test runs init before each test slot and cleanup after it, so every test gets a freshly
// set-up fixture and its own window.
class TestWelcome : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        f.setUp();
        // Each test gets a new window, given to the driver before any screen is shown on it.
        window = std::make_unique<platform::Window>();
        f.driver->setWindow(window.get());
    }
    void cleanup()
    {
        // The window and the screens it holds go first, while the fixture's server and driver
        // still exist.
        window.reset();
        f.tearDown();
    }

    void showsTheLaunchPicture();
    void pushesTheTabScreenWhileTheCheckRuns();
    void staysOutsideANavigationController();
    void updateAlertOpensNothing();

private:
    // The splash as the root of a navigation controller, shown.
    WelcomeViewController *showInNavigation()
    {
        auto *welcome = new WelcomeViewController;
        navigation = new platform::NavigationController(welcome);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        return welcome;
    }

    StartupFixture f;
    std::unique_ptr<platform::Window> window;
    // A QPointer reads null once the navigation controller is deleted, so a check against it never
    // touches a deleted object.
    QPointer<platform::NavigationController> navigation;
};

void TestWelcome::showsTheLaunchPicture()
{
    WelcomeViewController *welcome = showInNavigation();
    QVERIFY(welcome->welcomeImage());
    // The picture fills the 320 by 568 screen from its top-left corner.
    QCOMPARE(welcome->welcomeImage()->geometry(), QRect(0, 0, 320, 568));
    QCOMPARE(welcome->welcomeImage()->image().toImage(),
             platform::Images::named(QStringLiteral("Default-568@2x.png")).toImage());
}

void TestWelcome::pushesTheTabScreenWhileTheCheckRuns()
{
    // The version answer comes long after the (instant) three seconds.
    f.server->setAnswer(QString::fromLatin1(StartupFixture::kVersionPath), R"({"result":1,"objValue":"1.0"})", 800);
    showInNavigation();
    QVERIFY(ScreenDriver::waitUntil([&] { return qobject_cast<MainViewController *>(navigation->topViewController()); }));
    // Pushed before the version answer arrived.
    QVERIFY(MobileData::sharedInstance().serverVersion().isEmpty());
    QCOMPARE(navigation->viewControllers().size(), 2);
    // The test waits for the single version request and then runs events a while longer, so a late
    // answer still gets its chance to push a second screen.
    QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(QString::fromLatin1(StartupFixture::kVersionPath)) == 1; }));
    // Pushed once only.
    ScreenDriver::processEvents(50);
    QCOMPARE(navigation->viewControllers().size(), 2);
}

void TestWelcome::staysOutsideANavigationController()
{
    auto *welcome = new WelcomeViewController;
    window->setRootViewController(welcome);
    window->makeKeyAndVisible();
    QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(QString::fromLatin1(StartupFixture::kVersionPath)) == 1; }));
    ScreenDriver::processEvents(100);
    // The cast gives both sides of QCOMPARE the same pointer type, which it needs.
    QCOMPARE(window->rootViewController(), static_cast<platform::ViewController *>(welcome));
    // Without a navigation controller, nothing is pushed and nothing is presented in its place.
    QVERIFY(!welcome->presentedViewController());
}

void TestWelcome::updateAlertOpensNothing()
{
    f.server->setAnswer(QString::fromLatin1(StartupFixture::kVersionPath), R"({"result":1,"objValue":"99.0"})");
    showInNavigation();
    // Version "99.0" is assumed to be newer than the app's own, so the update alert is shown.
    QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->topAlert().message == QStringLiteral("检测到新版本，请升级。"); }));
    QCOMPARE(f.driver->topAlert().buttons, QStringList {QStringLiteral("升级")});
    QCOMPARE(f.driver->topAlert().tag, 1000);
    // Pressing the only button must close the alert without opening any link.
    QVERIFY(f.driver->pressAlertButton(QStringLiteral("升级")));
    ScreenDriver::processEvents(20);
    QVERIFY(f.driver->topAlert().message.isEmpty());
    QVERIFY(platform::UrlOpener::openedUrls().isEmpty());
}

QTEST_MAIN(TestWelcome)
#include "tst_welcome.moc"
