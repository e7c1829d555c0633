// Navigation stack, bar and slide-in of child screens.
#include "platform/AnimationSpeed.h"
#include "platform/BarButtonItem.h"
#include "platform/Label.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationBarAppearance.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/SlideIn.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/AppearanceProbe.h"
#include "support/SlideInFrames.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace platform;

using Probe = AppearanceProbe;

class NavigationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        AnimationSpeed::setFactor(0.0);
        // The bar's appearance settings are shared, and one test sets a title colour, so they are
        // reset for each test.
        NavigationBarAppearance::reset();
        Probe::log().clear();
    }

    // Neither constructing nor pushing loads a view; the first view() call loads it once, a second
    // returns the same widget, and no appearance calls happen.
    void viewLoadsLazilyOnce()
    {
        auto *a = new Probe("A");
        NavigationController nav(a);
        QVERIFY(!a->isViewLoaded());
        QVERIFY(!nav.isViewLoaded());
        nav.pushViewController(new Probe("B"), false);
        QVERIFY(!a->isViewLoaded()); // nothing is on screen yet
        QWidget *v = a->view();
        QCOMPARE(a->view(), v);
        QCOMPARE(a->loads, 1);
        QVERIFY(Probe::log().isEmpty());
    }

    void pushPopSequence_data()
    {
        QTest::addColumn<double>("speed");
        QTest::newRow("instant") << 0.0;
        QTest::newRow("animated") << 0.1; // 30 ms slides
    }

    void pushPopSequence()
    {
        QFETCH(double, speed);
        Window window;
        auto *a = new Probe("A");
        auto *nav = new NavigationController(a);
        window.setRootViewController(nav);
        window.show();
        QCOMPARE(Probe::takeLog(), QStringList({"A.willAppear", "A.didAppear"}));

        AnimationSpeed::setFactor(speed);
        auto *b = new Probe("B");
        nav->pushViewController(b, true);
        QCOMPARE(nav->topViewController(), b);
        QCOMPARE(b->navigationController(), nav);
        // Polls until the push has produced its four entries, which only happens after the slide
        // when animated.
        QTRY_COMPARE(Probe::log().size(), 4);
        QCOMPARE(Probe::takeLog(), QStringList({"A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
        // The pushed view fills the controller's content rect below the bar.
        QCOMPARE(b->view()->geometry(), nav->contentRect());
        QVERIFY(b->view()->isVisible());
        QVERIFY(!a->view()->isVisible());

        // Held in a QPointer so the later check can see the popped screen being released.
        QPointer<ViewController> popped = nav->popViewController(true);
        QCOMPARE(popped.data(), b);
        QTRY_COMPARE(Probe::log().size(), 4);
        QCOMPARE(Probe::takeLog(), QStringList({"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
        QCOMPARE(nav->viewControllers(), QList<ViewController *>({a}));
        QVERIFY(a->view()->isVisible());
        QTRY_VERIFY(popped.isNull()); // a popped screen is released
        QVERIFY(nav->popViewController(true) == nullptr); // the root stays
    }

    void popToRootSkipsMiddleScreens()
    {
        Window window;
        auto *a = new Probe("A");
        auto *nav = new NavigationController(a);
        window.setRootViewController(nav);
        window.show();
        QPointer<ViewController> b = new Probe("B");
        QPointer<ViewController> c = new Probe("C");
        nav->pushViewController(b, false);
        nav->pushViewController(c, false);
        Probe::takeLog();
        // Returns the removed screens bottom first; only the top C and the root A get appearance
        // calls, B logs nothing.
        const auto removed = nav->popToRootViewController(true);
        QCOMPARE(removed, QList<ViewController *>({b.data(), c.data()}));
        QCOMPARE(Probe::takeLog(), QStringList({"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}));
        QTRY_VERIFY(b.isNull() && c.isNull());
    }

    void pushWhileSlidingFinishesTheFirst()
    {
        AnimationSpeed::setFactor(1.0);
        Window window;
        auto *nav = new NavigationController(new Probe("A"));
        window.setRootViewController(nav);
        window.show();
        Probe::takeLog();
        nav->pushViewController(new Probe("B"), true);
        // The log shows B's push fully finished before C's began, so a push during a slide
        // completes the running one at once.
        nav->pushViewController(new Probe("C"), false);
        QCOMPARE(Probe::takeLog(), QStringList({"A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear",
                                         "B.willDisappear", "C.willAppear", "B.didDisappear", "C.didAppear"}));
        QCOMPARE(nav->viewControllers().size(), 3);
    }

    void barShowsTitleAndBackButton()
    {
        NavigationBarAppearance::setTitleTextColor(Qt::white);
        Window window;
        auto *a = new Probe("首页");
        auto *nav = new NavigationController(a);
        window.setRootViewController(nav);
        window.show();
        NavigationBar *bar = nav->navigationBar();
        // The window is 320 by 568 here; the bar takes the top 64 pixels and the root view gets
        // the 504 below.
        QCOMPARE(bar->geometry(), QRect(0, 0, 320, 64));
        QCOMPARE(bar->titleLabel()->text(), QString("首页"));
        QCOMPARE(bar->titleLabel()->textColor(), QColor(Qt::white));
        QVERIFY(bar->backButton() == nullptr);
        QCOMPARE(a->view()->geometry(), QRect(0, 64, 320, 568 - 64));

        auto *b = new Probe("详细内容");
        nav->pushViewController(b, false);
        QCOMPARE(bar->titleLabel()->text(), QString("详细内容"));
        QVERIFY(bar->backButton() != nullptr);
        // Renaming the top screen updates the bar's title label at once.
        b->setTitle("改名");
        QCOMPARE(bar->titleLabel()->text(), QString("改名"));

        // The back button pops.
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        QCOMPARE(nav->topViewController(), a);
    }

    void leftItemReplacesBackButton()
    {
        Window window;
        auto *nav = new NavigationController(new Probe("A"));
        window.setRootViewController(nav);
        window.show();
        auto *b = new Probe("B");
        int clicks = 0;
        // The image item is given a 25 by 25 size; its handler counts the click and pops the
        // pushed screen.
        b->navigationItem()->setLeftBarButtonItem(BarButtonItem::withImage("btn_back", {25, 25}, [&] {
            ++clicks;
            b->navigationController()->popViewController(true);
        }));
        b->navigationItem()->setRightBarButtonItem(BarButtonItem::withTitle("保存"));
        auto *titleView = new QLabel("自定义");
        b->navigationItem()->setTitleView(titleView);
        nav->pushViewController(b, false);

        NavigationBar *bar = nav->navigationBar();
        QVERIFY(bar->backButton() == nullptr);
        QVERIFY(titleView->isVisible());
        QVERIFY(!bar->titleLabel()->isVisible());
        // The item's widget is looked up for this bar.
        QWidget *left = b->navigationItem()->leftBarButtonItem()->widget(bar);
        QCOMPARE(left->size(), QSize(25, 25));
        QVERIFY(left->isVisible());
        // The left button sits at least 20 pixels down inside the 64-pixel bar.
        QVERIFY(left->geometry().top() >= 20);
        QTest::mouseClick(left, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(nav->topViewController(), nav->viewControllers().first());
        // The root has no left item, so B's widget is hidden after the pop.
        QVERIFY(!left->isVisible()); // the root's item shows again
    }

    void hiddenBarGivesFullScreen()
    {
        Window window;
        auto *a = new Probe("A");
        auto *nav = new NavigationController(a);
        // Hidden before showing, so the root view gets the whole 320 by 568 window.
        nav->setNavigationBarHidden(true, false);
        window.setRootViewController(nav);
        window.show();
        QVERIFY(!nav->navigationBar()->isVisible());
        QCOMPARE(a->view()->geometry(), QRect(0, 0, 320, 568));

        AnimationSpeed::setFactor(0.1);
        nav->setNavigationBarHidden(false, true);
        // Animated showing ends with the view at y 64 and height 568 minus 64, that is 504.
        QTRY_COMPARE(a->view()->geometry(), QRect(0, 64, 320, 504));
        QCOMPARE(nav->navigationBar()->pos(), QPoint(0, 0));
        nav->setNavigationBarHidden(true, true);
        // Animated hiding ends with the bar hidden and the view back to full size.
        QTRY_VERIFY(!nav->navigationBar()->isVisible());
        QCOMPARE(a->view()->geometry(), QRect(0, 0, 320, 568));
    }

    void screensShowAndHideTheBarOnAppearance()
    {
        // A root with its bar hidden pushes a screen that shows the bar each
        // time it appears; coming back, the root hides it again.
        class BarShowing : public Probe
        {
        public:
            // The flag decides both the log name and whether each appearance shows or hides the
            // bar.
            BarShowing(bool show)
                : Probe(show ? "Shows" : "Hides")
                , m_show(show)
            {
            }

        protected:
            void viewWillAppear(bool animated) override
            {
                // The base call comes first so the log entry is written before the bar changes.
                Probe::viewWillAppear(animated);
                // Uses the same animated flag as the appearance, so the bar slides along with a
                // pushed or popped screen.
                navigationController()->setNavigationBarHidden(!m_show, animated);
            }

        private:
            bool m_show;
        };
        AnimationSpeed::setFactor(0.2);
        Window window;
        auto *root = new BarShowing(false);
        auto *nav = new NavigationController(root);
        nav->setNavigationBarHidden(true, false);
        window.setRootViewController(nav);
        window.show();
        auto *detail = new BarShowing(true);
        nav->pushViewController(detail, true);
        QTRY_VERIFY(Probe::log().contains("Shows.didAppear"));
        // Gives the bar's own slide time to end before its position is checked.
        QTest::qWait(80);
        QVERIFY(nav->navigationBar()->isVisible());
        QCOMPARE(nav->navigationBar()->pos(), QPoint(0, 0));
        QCOMPARE(detail->view()->geometry(), QRect(0, 64, 320, 504));
        nav->popViewController(true);
        // Hides.didAppear is logged once at the first show and again after the pop, hence a count
        // of two.
        QTRY_VERIFY(Probe::log().contains("Hides.didAppear") && Probe::log().count("Hides.didAppear") == 2);
        QTRY_VERIFY(!nav->navigationBar()->isVisible());
        QCOMPARE(root->view()->geometry(), QRect(0, 0, 320, 568));
    }

    // Deletes the navigation controller 50 ms into a slow push, then the window; the test passes
    // if nothing crashes.
    void destroyedWhileSliding()
    {
        AnimationSpeed::setFactor(1.0);
        auto window = std::make_unique<Window>();
        auto *nav = new NavigationController(new Probe("A"));
        window->setRootViewController(nav);
        window->show();
        nav->pushViewController(new Probe("B"), true);
        QTest::qWait(50);
        delete nav;
        QTest::qWait(50);
        window.reset();
        QTest::qWait(10);
    }

    // Slide-in of a child screen ------------------------------------------

    void slideInAddsAndCloseRemoves_data()
    {
        QTest::addColumn<double>("speed");
        QTest::newRow("instant") << 0.0;
        QTest::newRow("animated") << 0.1;
    }

    void slideInAddsAndCloseRemoves()
    {
        QFETCH(double, speed);
        Window window;
        auto *home = new Probe("Home");
        auto *nav = new NavigationController(home);
        window.setRootViewController(nav);
        window.show();
        Probe::takeLog();
        AnimationSpeed::setFactor(speed);

        auto *list = new Probe("List");
        QPointer<ViewController> wrapper = new NavigationController(list);
        int shown = 0;
        // Adds the wrapper as a child controller of nav and marks it as slid in.
        SlideIn::show(wrapper, nav, [&] { ++shown; });
        QCOMPARE(wrapper->parentViewController(), nav);
        QVERIFY(nav->childViewControllers().contains(wrapper.data()));
        QVERIFY(SlideIn::isSlidIn(wrapper));
        if (speed > 0) {
            QCOMPARE(shown, 0);
            // When animated the view starts offset to the right.
            QVERIFY(wrapper->view()->x() > 0); // starts one width to the right
        }
        QTRY_COMPARE(shown, 1);
        // The slid-in view covers nav's whole view, bar area included.
        QCOMPARE(wrapper->view()->geometry(), QRect(0, 0, 320, 568));
        QCOMPARE(wrapper->view()->parentWidget(), nav->view());
        // The child appears; the screen underneath stays as it is.
        QCOMPARE(Probe::takeLog(), QStringList({"List.willAppear", "List.didAppear"}));
        // List's navigation controller is the wrapper around it, not the outer nav.
        QCOMPARE(list->navigationController(), wrapper.data());

        int closed = 0;
        // Closing to the right ends the child link and the slid-in mark, then releases the
        // wrapper.
        SlideIn::close(wrapper, SlideIn::Exit::ToRight, [&] { ++closed; });
        QTRY_COMPARE(closed, 1);
        QCOMPARE(Probe::takeLog(), QStringList({"List.willDisappear", "List.didDisappear"}));
        QVERIFY(!nav->childViewControllers().contains(wrapper.data()));
        QVERIFY(!SlideIn::isSlidIn(wrapper));
        QTRY_VERIFY(wrapper.isNull()); // view and controller are gone
        QCOMPARE(nav->topViewController(), home);
        QCOMPARE(shown, 1);
        QCOMPARE(closed, 1);
    }

    // The entries that opened a slide-in take no taps until it has ended,
    // then all that are still there take them again; a second tap meanwhile
    // opens nothing.
    void entriesStayOffUntilTheSlideEnds()
    {
        Window window;
        auto *home = new Probe("Home");
        auto *nav = new NavigationController(home);
        window.setRootViewController(nav);
        window.show();
        AnimationSpeed::setFactor(0.1);
        auto *entry = new QPushButton(home->view());
        QPointer<QWidget> gone = new QPushButton(home->view());
        int opened = 0;
        int shown = 0;
        QObject::connect(entry, &QPushButton::clicked, [&] {
            ++opened;
            // The callback built from the entries disables them now and, once the screen has slid
            // in, enables those still alive and runs the given completion; the null entry is
            // skipped.
            SlideIn::showInNavigation(new Probe("Screen"), nav,
                                      SlideIn::entriesOffUntilShown({entry, gone.data(), nullptr}, [&] { ++shown; }));
        });
        entry->show();
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(!entry->isEnabled());
        QVERIFY(!gone->isEnabled());
        // One entry is deleted while disabled, so the later re-enable must cope with it being
        // gone.
        delete gone.data();
        // The entry is disabled, so this click emits nothing and opens no second screen.
        QTest::mouseClick(entry, Qt::LeftButton);
        QCOMPARE(opened, 1);
        QTRY_COMPARE(shown, 1);
        QVERIFY(entry->isEnabled());
    }

    void slideInInANavigationControllerAndOutDownward()
    {
        Window window;
        auto *home = new Probe("Home");
        auto *nav = new NavigationController(home);
        window.setRootViewController(nav);
        window.show();
        // A screen opened from the home slides in over the home's parent.
        QCOMPARE(SlideIn::hostFor(home), nav);
        QCOMPARE(SlideIn::hostFor(nav), nav);
        QCOMPARE(SlideIn::hostFor(nullptr), nullptr);

        QPointer<ViewController> orphan = new Probe("Orphan");
        // With no host nothing is shown, null is returned and the screen passed in is deleted at
        // once.
        QVERIFY(!SlideIn::showInNavigation(orphan, nullptr));
        QVERIFY(orphan.isNull());

        auto *page = new Probe("Page");
        // Wraps the page in a new navigation controller that becomes a child of the host.
        QPointer<NavigationController> wrapper = SlideIn::showInNavigation(page, SlideIn::hostFor(home));
        QVERIFY(wrapper);
        QCOMPARE(wrapper->topViewController(), page);
        QCOMPARE(wrapper->parentViewController(), nav);
        QVERIFY(SlideIn::isSlidIn(wrapper));
        QTRY_COMPARE(wrapper->view()->pos(), QPoint(0, 0));

        AnimationSpeed::setFactor(0.2);
        int closed = 0;
        SlideIn::close(wrapper, SlideIn::Exit::Down, [&] { ++closed; });
        // Polls until the close has ended or the view has moved down, so the next check sees it
        // mid-slide if it can.
        QTRY_VERIFY(closed == 1 || wrapper->view()->y() > 0);
        if (closed == 0)
            QCOMPARE(wrapper->view()->x(), 0); // straight down
        QTRY_COMPARE(closed, 1);
        QTRY_VERIFY(wrapper.isNull());
    }

    void slidInScreenFollowsItsHost()
    {
        // A screen slid in over a tab's navigation controller disappears
        // when something is presented over everything.
        Window window;
        auto *nav = new NavigationController(new Probe("Home"));
        window.setRootViewController(nav);
        window.show();
        auto *child = new Probe("Child");
        // A slid-in child shares its host's appearance, so presenting over nav makes Home and
        // Child disappear side by side.
        SlideIn::show(child, nav);
        Probe::takeLog();
        nav->presentViewController(new Probe("Modal"), false);
        QCOMPARE(Probe::takeLog(), QStringList({"Home.willDisappear", "Child.willDisappear", "Modal.willAppear",
                                         "Home.didDisappear", "Child.didDisappear", "Modal.didAppear"}));
    }

    void closeWhileSlidingInAndChildDestroyed()
    {
        AnimationSpeed::setFactor(1.0);
        Window window;
        auto *nav = new NavigationController(new Probe("Home"));
        window.setRootViewController(nav);
        window.show();
        auto *child = new Probe("Child");
        int shown = 0, closed = 0;
        SlideIn::show(child, nav, [&] { ++shown; });
        QTest::qWait(30);
        // The close runs at 0.1 so it ends quickly, even though the slide in may not have
        // finished.
        AnimationSpeed::setFactor(0.1);
        SlideIn::close(child, SlideIn::Exit::ToLeft, [&] { ++closed; });
        QTRY_COMPARE(closed, 1);
        // The slide in is cut off, so its completion may or may not have run.
        QVERIFY(shown <= 1);

        // Destroyed mid-slide: no callback, no crash.
        AnimationSpeed::setFactor(1.0);
        auto *other = new Probe("Other");
        int otherShown = 0;
        SlideIn::show(other, nav, [&] { ++otherShown; });
        QTest::qWait(30);
        // Deleted 30 ms into a slide at factor 1.0; after waiting past its end the completion must
        // not have run.
        delete other;
        QTest::qWait(350);
        QCOMPARE(otherShown, 0);
    }

    void slideInMovesOnlyTheNewView()
    {
        // A page with something to see: a band of colour and a caption.
        Window window;
        auto *home = new Probe("Home");
        auto *nav = new NavigationController(home);
        window.setRootViewController(nav);
        window.show();
        // Gives the home view visible content so frames show what moves.
        auto *band = new QLabel(QStringLiteral("楼盘 0123"), home->view());
        band->setGeometry(20, 100, 280, 120);
        band->setStyleSheet(QStringLiteral("background: #1bba15; color: white; font-size: 30px"));
        band->show();
        QPointer<NavigationController> wrapper;
        // The helper watches the host view while the action starts the slide, reading the moving
        // view through the getter.
        const SlideInFrames::Result frames = SlideInFrames::watch(
            nav->view(), [&] { wrapper = SlideIn::showInNavigation(new Probe("Page"), nav); },
            [&]() -> QWidget * { return wrapper ? wrapper->view() : nullptr; });
        QVERIFY2(frames.fault.isEmpty(), qPrintable(frames.fault));
        QVERIFY(frames.arrived);
        // At least two watched frames must show the new view covering the host only partly, so a
        // real slide was seen.
        QVERIFY2(frames.partlyCovered >= 2, qPrintable(QString::number(frames.partlyCovered)));
        // The home view stays at x 0: only the new view moves.
        QCOMPARE(home->view()->mapTo(nav->view(), QPoint(0, 0)).x(), 0);
    }
};

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
