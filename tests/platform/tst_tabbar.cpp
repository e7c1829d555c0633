// Tab container: selection, appearance callbacks, hidden system bar.
#include "platform/AnimationSpeed.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/AppearanceProbe.h"

#include <QAbstractButton>
#include <QPointer>
#include <QtTest>

using namespace platform;

namespace {

using Probe = AppearanceProbe;

// A screen that puts a tab container's view into its own view, the way the
// main screen does with its rebuilt tab sets.
class Host : public ViewController
{
public:
    // A QPointer, so it reads as null once the tab container is deleted elsewhere.
    QPointer<TabBarController> tabs;

    // Can be called again: each call deletes the previous tab container (a no-op on the first
    // call, when tabs is null) and puts a new one, with its system bar hidden, into this screen's
    // view, filling it.
    void build(const QList<ViewController *> &screens)
    {
        delete tabs.data();
        tabs = new TabBarController(this);
        tabs->setViewControllers(screens);
        tabs->setTabBarHidden(true);
        tabs->view()->setParent(view());
        tabs->view()->setGeometry(view()->rect());
        tabs->view()->show();
    }
};

// A plain tab and a navigation tab, the latter on view with "Pushed" on
// top of "Root".
struct NavigationTab
{
    TabBarController *tabs = nullptr;
    NavigationController *nav = nullptr;
    Probe *root = nullptr;
    // A QPointer because popping the screen deletes it, which navigationTabReappearsWhilePopping
    // waits for.
    QPointer<ViewController> pushed;
};

// Selects the navigation tab only after the window is shown, then pushes the second screen with
// false, where the later pop passes true with a non-zero speed factor to get a running transition.
NavigationTab showNavigationTab(Window &window)
{
    NavigationTab t;
    t.tabs = new TabBarController;
    t.root = new Probe("Root");
    t.nav = new NavigationController(t.root);
    t.tabs->setViewControllers({new Probe("T0"), t.nav});
    window.setRootViewController(t.tabs);
    window.show();
    t.tabs->setSelectedIndex(1);
    t.pushed = new Probe("Pushed");
    t.nav->pushViewController(t.pushed, false);
    return t;
}

} // namespace

class TabBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Sets the speed factor to zero, as the logs below are compared right after each call;
        // only the popping test raises it to 1.0.
        AnimationSpeed::setFactor(0.0);
        // The log is shared by all probes, so entries from an earlier test would otherwise remain.
        Probe::log().clear();
    }

    void selectionSendsAppearanceCallbacks()
    {
        Window window;
        auto *tabs = new TabBarController;
        tabs->setViewControllers({new Probe("T0"), new Probe("T1"), new Probe("T2")});
        QCOMPARE(tabs->selectedIndex(), 0);
        window.setRootViewController(tabs);
        window.show();
        // Only the selected tab, index 0 by default, is told it appears when the window is shown.
        QCOMPARE(Probe::takeLog(), QStringList({"T0.willAppear", "T0.didAppear"}));

        tabs->setSelectedIndex(2);
        // Both will-callbacks come before both did-callbacks, the leaving tab first in each pair.
        QCOMPARE(Probe::takeLog(), QStringList({"T0.willDisappear", "T2.willAppear", "T0.didDisappear", "T2.didAppear"}));
        QVERIFY(tabs->viewControllers().at(2)->view()->isVisible());
        QVERIFY(!tabs->viewControllers().at(0)->view()->isVisible());

        // Selecting the same tab or a missing one changes nothing.
        tabs->setSelectedIndex(2);
        // With three tabs, 7 and -1 are out of range and are ignored, as is reselecting 2.
        tabs->setSelectedIndex(7);
        tabs->setSelectedIndex(-1);
        QVERIFY(Probe::log().isEmpty());
        QCOMPARE(tabs->selectedIndex(), 2);

        // Back to a tab shown before: it appears again.
        tabs->setSelectedIndex(0);
        QCOMPARE(Probe::takeLog(), QStringList({"T2.willDisappear", "T0.willAppear", "T2.didDisappear", "T0.didAppear"}));
    }

    void systemBarSelectsAndCanBeHidden()
    {
        Window window;
        auto *tabs = new TabBarController;
        auto *t0 = new Probe("T0");
        auto *t1 = new Probe("T1");
        tabs->setViewControllers({t0, t1});
        window.setRootViewController(tabs);
        window.show();
        // A 320 by 568 window: the bar takes the bottom 49 pixels and the content the 519 above
        // it.
        QCOMPARE(tabs->tabBar()->geometry(), QRect(0, 568 - 49, 320, 49));
        QCOMPARE(t0->view()->geometry(), QRect(0, 0, 320, 568 - 49));

        auto buttons = tabs->tabBar()->findChildren<QAbstractButton *>();
        QCOMPARE(buttons.size(), 2);
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        QCOMPARE(tabs->selectedIndex(), 1);

        tabs->setTabBarHidden(true);
        QVERIFY(!tabs->tabBar()->isVisible());
        // With the bar hidden, the content takes the full 568 height.
        QCOMPARE(t1->view()->geometry(), QRect(0, 0, 320, 568));

        // A custom bar added where the system bar was stays above the content.
        auto *custom = new QWidget(tabs->tabBarArea());
        custom->setGeometry(0, tabs->tabBarArea()->height() - 49, 320, 49);
        custom->show();
        custom->raise();
        tabs->setSelectedIndex(0);
        // Point (10, 540) lies in the bottom 49-pixel band; the custom bar must stay on top after
        // a tab switch shows another view.
        QCOMPARE(tabs->tabBarArea()->childAt(10, 540), custom);
    }

    void navigationTabReappearsWithItsTopScreen()
    {
        Window window;
        const NavigationTab t = showNavigationTab(window);
        TabBarController *tabs = t.tabs;
        // Root, nested in the navigation controller, still finds its tab container.
        QCOMPARE(t.root->tabBarController(), tabs);
        tabs->setSelectedIndex(0);
        Probe::takeLog();
        tabs->setSelectedIndex(1);
        // Reselecting the navigation tab sends its callbacks to the top screen, Pushed, not to
        // Root.
        QCOMPARE(Probe::takeLog(), QStringList({"T0.willDisappear", "Pushed.willAppear", "T0.didDisappear", "Pushed.didAppear"}));
    }

    // Another tab selected while a screen of a navigation tab is being
    // popped, and the navigation tab again before the pop ended: only the
    // screen under it appears; the popped one is told nothing more.
    void navigationTabReappearsWhilePopping()
    {
        Window window;
        const NavigationTab t = showNavigationTab(window);
        TabBarController *tabs = t.tabs;
        NavigationController *nav = t.nav;
        Probe *root = t.root;
        const QPointer<ViewController> pushed = t.pushed;
        Probe::takeLog();

        // A factor of 1.0 lets the pop take real time, so the two selections below happen while it
        // is still running.
        AnimationSpeed::setFactor(1.0);
        nav->popViewController(true);
        QVERIFY(nav->isTransitioning());
        tabs->setSelectedIndex(0);
        tabs->setSelectedIndex(1);
        QTRY_VERIFY(!nav->isTransitioning());
        AnimationSpeed::setFactor(0.0);
        const QStringList log = Probe::takeLog();
        // The log is put into the failure message to show which callbacks came.
        QVERIFY2(!log.contains(QStringLiteral("Pushed.willAppear")), qPrintable(log.join(QLatin1Char(' '))));
        QCOMPARE(log.last(), QStringLiteral("Root.didAppear"));
        QCOMPARE(root->appearance(), ViewController::Appearance::Appeared);
        // QTRY, because the popped screen is deleted some time after the transition ends.
        QTRY_VERIFY(pushed.isNull());
    }

    void replacingTheTabSetReleasesTheOldOne()
    {
        Window window;
        auto *tabs = new TabBarController;
        QPointer<ViewController> old0 = new Probe("Old0");
        QPointer<ViewController> old1 = new Probe("Old1");
        tabs->setViewControllers({old0.data(), old1.data()});
        window.setRootViewController(tabs);
        window.show();
        tabs->setSelectedIndex(1);
        Probe::takeLog();
        tabs->setViewControllers({new Probe("New0"), new Probe("New1")});
        // Replacing the set resets the selection to index 0.
        QCOMPARE(tabs->selectedIndex(), 0);
        // Only the shown screen Old1 is told it disappears, and before New0 appears; Old0, never
        // shown here, gets nothing.
        QCOMPARE(Probe::takeLog(), QStringList({"Old1.willDisappear", "Old1.didDisappear", "New0.willAppear", "New0.didAppear"}));
        // Waited for, as the old screens are released some time after the replacement.
        QTRY_VERIFY(old0.isNull() && old1.isNull());
    }

    void tabSetInsideAnotherScreensView()
    {
        Window window;
        auto *host = new Host;
        window.setRootViewController(host);
        window.show();
        QPointer<ViewController> first = new Probe("First");
        host->build({first.data(), new Probe("Second")});
        QCOMPARE(Probe::takeLog(), QStringList({"First.willAppear", "First.didAppear"}));
        // The hidden system bar leaves the tab's view the whole 320 by 568 of the host.
        QCOMPARE(first->view()->geometry(), QRect(0, 0, 320, 568));
        QCOMPARE(first->tabBarController(), host->tabs.data());

        // A rebuild drops the old set and shows the new one on tab 0.
        host->build({new Probe("Again"), new Probe("More")});
        // The rebuild deletes the old container, and the first set's screens go with it.
        QTRY_VERIFY(first.isNull());
        QVERIFY(Probe::takeLog().contains("Again.didAppear"));
    }
};

QTEST_MAIN(TabBarTest)
#include "tst_tabbar.moc"
