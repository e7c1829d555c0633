// Modal presentation: present/dismiss, stacking, completions, rebuilds.
#include "platform/AnimationSpeed.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/AppearanceProbe.h"

#include <QPointer>
#include <QtTest>

using namespace platform;

namespace {

using Probe = AppearanceProbe;

// Builds its tab set into its own view and can rebuild it at any time.
class Main : public Probe
{
public:
    Main()
        : Probe("Main")
    {
    }
    // Held in a QPointer so it reads null once the tab controller is gone, which drawTabs checks
    // before deleting.
    QPointer<TabBarController> tabs;
    // Points at the first tab's root screen; each rebuild replaces it, so tests read it again
    // after drawTabs.
    QPointer<ViewController> home;

    // Rebuilds from scratch: deletes the current tab controller and every direct child widget left
    // in this view, then makes a tab set of Home inside a navigation controller plus Other, and
    // fits its view to this view.
    void drawTabs()
    {
        if (tabs)
            delete tabs.data();
        // Collected after the tab controller is deleted, so only widgets still left under this
        // view are removed and a rebuild starts from an empty view.
        const auto children = view()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *w : children)
            delete w;
        tabs = new TabBarController(this);
        home = new Probe("Home");
        tabs->setViewControllers({new NavigationController(home), new Probe("Other")});
        // The tab view is placed into this view by hand, so its geometry and visibility must also
        // be set here.
        tabs->view()->setParent(view());
        tabs->view()->setGeometry(view()->rect());
        tabs->view()->show();
    }
};

} // namespace

class ModalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A factor of zero makes every transition instant; tests that need a running slide raise
        // it themselves.
        AnimationSpeed::setFactor(0.0);
        // The appearance log is shared by all probes, so it is cleared to keep an earlier test's
        // entries out.
        Probe::log().clear();
    }

    void presentAndDismiss_data()
    {
        // The same test runs twice, once with instant transitions and once with a factor of 0.1.
        QTest::addColumn<double>("speed");
        QTest::newRow("instant") << 0.0;
        QTest::newRow("animated") << 0.1;
    }

    void presentAndDismiss()
    {
        QFETCH(double, speed);
        Window window;
        auto *root = new Probe("Root");
        window.setRootViewController(root);
        window.show();
        // Drops the root's own appearance entries from showing the window so the later comparison
        // sees only the modal transition.
        Probe::takeLog();
        // Set after showing so the root always appears instantly in both rows.
        AnimationSpeed::setFactor(speed);

        auto *login = new Probe("Login");
        QPointer<NavigationController> nav = new NavigationController(login);
        int presented = 0;
        root->presentViewController(nav, true, [&] { ++presented; });
        // The presenter link is set on the navigation controller and on its top screen Login as
        // well.
        QCOMPARE(root->presentedViewController(), nav.data());
        QCOMPARE(login->presentingViewController(), root);
        QCOMPARE(nav->presentingViewController(), root);
        // With animation the completion waits for the slide to end, and the view starts below the
        // top edge.
        if (speed > 0) {
            QCOMPARE(presented, 0);
            QVERIFY(nav->view()->y() > 0); // comes up from the bottom
        }
        QTRY_COMPARE(presented, 1);
        // Both will-calls come before both did-calls, the leaving screen first each time.
        QCOMPARE(Probe::takeLog(), QStringList({"Root.willDisappear", "Login.willAppear", "Root.didDisappear", "Login.didAppear"}));
        // The presented view is a child of the window itself, covering its whole rect, while the
        // root's view is hidden.
        QCOMPARE(nav->view()->parentWidget(), &window);
        QCOMPARE(nav->view()->geometry(), window.rect());
        QVERIFY(nav->view()->isVisible());
        QVERIFY(!root->view()->isVisible());

        // Dismissing from the screen inside the presented navigation controller.
        int dismissed = 0;
        // Called on Login, which sits inside the presented controller, yet it ends the root's
        // presentation.
        login->dismissViewController(true, [&] { ++dismissed; });
        QTRY_COMPARE(dismissed, 1);
        QCOMPARE(Probe::takeLog(), QStringList({"Login.willDisappear", "Root.willAppear", "Login.didDisappear", "Root.didAppear"}));
        QVERIFY(root->presentedViewController() == nullptr);
        QVERIFY(root->view()->isVisible());
        // The dismissed controller is released only later, so the check polls the event loop.
        QTRY_VERIFY(nav.isNull());
        QCOMPARE(presented, 1);
        QCOMPARE(dismissed, 1);
    }

    // Each presentation hides the screen under it; a presenter that already presents refuses with
    // a warning; dismissing from the root removes the whole chain.
    void stackingAndRefusal()
    {
        Window window;
        auto *root = new Probe("Root");
        window.setRootViewController(root);
        window.show();
        QPointer<ViewController> first = new Probe("First");
        root->presentViewController(first, false);
        QPointer<ViewController> second = new Probe("Second");
        first->presentViewController(second, false);
        QCOMPARE(second->presentingViewController(), first.data());
        QVERIFY(!first->view()->isVisible());
        QVERIFY(second->view()->isVisible());

        // The root already presents: a second presentation from it is refused.
        auto *extra = new Probe("Extra");
        // Fails the test if the refusal warning is not emitted, and keeps it out of the output.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("already presenting"));
        int called = 0;
        root->presentViewController(extra, false, [&] { ++called; });
        QCOMPARE(called, 0);
        QCOMPARE(root->presentedViewController(), first.data());
        // The refused screen is deleted by the test itself.
        delete extra;

        // Dismissing from the root takes both away.
        Probe::takeLog();
        root->dismissViewController(false);
        // Only the visible top screen Second and the root get appearance calls; First, already
        // hidden, logs nothing.
        QCOMPARE(Probe::takeLog(), QStringList({"Second.willDisappear", "Root.willAppear", "Second.didDisappear", "Root.didAppear"}));
        QTRY_VERIFY(first.isNull() && second.isNull());
        QVERIFY(root->view()->isVisible());
    }

    // Inner sits in a navigation controller inside the window's root tab controller; presenting
    // from it makes the tab controller the presenter.
    void presentedByTheOutermostScreen()
    {
        Window window;
        auto *tabs = new TabBarController;
        auto *inner = new Probe("Inner");
        tabs->setViewControllers({new NavigationController(inner)});
        window.setRootViewController(tabs);
        window.show();
        Probe::takeLog();
        auto *modal = new Probe("Modal");
        inner->presentViewController(modal, false);
        QCOMPARE(tabs->presentedViewController(), modal);
        QCOMPARE(modal->presentingViewController(), tabs);
        // Only probes log, so the containers' calls do not show; Inner is the screen that
        // disappears and reappears.
        QCOMPARE(Probe::takeLog(), QStringList({"Inner.willDisappear", "Modal.willAppear", "Inner.didDisappear", "Modal.didAppear"}));
        modal->dismissViewController(false);
        QCOMPARE(Probe::takeLog(), QStringList({"Modal.willDisappear", "Inner.willAppear", "Modal.didDisappear", "Inner.didAppear"}));
    }

    void presentWhileRebuiltUnderneath()
    {
        Window window;
        auto *main = new Main;
        window.setRootViewController(main);
        window.show();
        main->drawTabs();
        QVERIFY(Probe::takeLog().contains("Home.didAppear"));

        QPointer<NavigationController> login = new NavigationController(new Probe("Login"));
        // Presented from a screen deep inside the tabs, but the presenter recorded is Main, the
        // outermost controller.
        main->home->presentViewController(login, true);
        QCOMPARE(main->presentedViewController(), login.data());

        // The tabs are rebuilt while the sign-in screen is up.
        main->drawTabs();
        QVERIFY(login);
        QVERIFY(login->view()->isVisible());
        QCOMPARE(main->presentedViewController(), login.data());
        Probe::takeLog();

        login->dismissViewController(true);
        QVERIFY(main->view()->isVisible());
        const QStringList log = Probe::takeLog();
        // Membership, not order, is checked: Main and the new Home must each get didAppear after
        // the dismissal.
        QVERIFY2(log.contains("Main.didAppear") && log.contains("Home.didAppear"), qPrintable(log.join(',')));
        QTRY_VERIFY(login.isNull());

        // And the new tab set can present again.
        auto *again = new Probe("Again");
        // main->home now points at the Home made by the second rebuild.
        main->home->presentViewController(again, false);
        QCOMPARE(main->presentedViewController(), again);
    }

    void presentedScreenDeletedOrPresenterDeleted()
    {
        Window window;
        auto *root = new Probe("Root");
        window.setRootViewController(root);
        window.show();
        auto *modal = new Probe("Modal");
        root->presentViewController(modal, false);
        Probe::takeLog();
        // Deleting a presented screen ends the presentation: the root is shown again and gets only
        // its own appearance calls.
        delete modal;
        QVERIFY(root->presentedViewController() == nullptr);
        QVERIFY(root->view()->isVisible());
        QCOMPARE(Probe::takeLog(), QStringList({"Root.willAppear", "Root.didAppear"}));

        // The presenter goes away in the middle of the slide.
        AnimationSpeed::setFactor(1.0);
        auto *other = new Probe("Other");
        int done = 0;
        // With factor 1.0 the slide still runs after the 30 ms wait, so the root is deleted
        // mid-slide.
        root->presentViewController(other, true, [&] { ++done; });
        QTest::qWait(30);
        // The window lets go of the root before the test deletes it.
        window.setRootViewController(nullptr);
        delete root;
        QTest::qWait(350);
        // Waiting past the slide's end, the completion of a presenter that no longer exists must
        // never run.
        QCOMPARE(done, 0);
    }

    void overlappingSlides()
    {
        AnimationSpeed::setFactor(1.0);
        Window window;
        auto *root = new Probe("Root");
        window.setRootViewController(root);
        window.show();

        // Dismissed while still sliding up: the presenter ends on screen.
        QPointer<ViewController> quick = new Probe("Quick");
        root->presentViewController(quick, true);
        // Dismissal starts 30 ms into the upward slide.
        QTest::qWait(30);
        root->dismissViewController(true);
        QTRY_VERIFY(quick.isNull());
        QTest::qWait(350);
        QVERIFY(root->view()->isVisible());
        // The root must end fully Appeared, not stuck in a half transition.
        QCOMPARE(root->appearance(), ViewController::Appearance::Appeared);

        // Presenting while the previous one is still sliding down.
        QPointer<ViewController> first = new Probe("First");
        // First comes up instantly, then its dismissal slides down with factor 1.0.
        root->presentViewController(first, false);
        root->dismissViewController(true);
        auto *next = new Probe("Next");
        int presented = 0;
        // A non-animated present while the slide down runs completes synchronously, so the count
        // is already 1.
        root->presentViewController(next, false, [&] { ++presented; });
        QCOMPARE(presented, 1);
        QCOMPARE(root->presentedViewController(), next);
        QVERIFY(next->view()->isVisible());
        QTRY_VERIFY(first.isNull());
    }

    void dismissWithNothingPresented()
    {
        Window window;
        auto *root = new Probe("Root");
        window.setRootViewController(root);
        window.show();
        int called = 0;
        // With nothing presented the completion is not called and the root's appearance state
        // stays Appeared.
        root->dismissViewController(false, [&] { ++called; });
        QCOMPARE(called, 0);
        QCOMPARE(root->appearance(), ViewController::Appearance::Appeared);
    }
};

// Builds the application object and runs every private slot as a test function.
QTEST_MAIN(ModalTest)
#include "tst_modal.moc"
