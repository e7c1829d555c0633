// A project detail whose answers come late or never, left in every way a
// user can leave it: the hand-over to the recommend tab (马上推荐,
// 我要预约), its back button and the tab bar, at moments before and after
// the answers, opened from every screen that opens it. Whatever the order,
// the user ends on a screen with a way out: the tab bar takes taps, or a
// back button does and leads on to one.
#include "StartupFixture.h"
#include "support/TestShards.h"

#include "DevServerStart.h"
#include "buildings/BuildDetailNoTabViewController.h"
#include "buildings/CustomBuildingListTableViewCell.h"
#include "platform/NavigationController.h"
#include "platform/Animator.h"
#include "platform/TableView.h"
#include "platform/TextField.h"

#include <QTest>

#include <functional>

namespace {

// Long enough that a tap meant to come before the answer does so on a
// loaded machine under the sanitizers too.
constexpr int kHoldMs = 1000;

const QString kDetailPath = QStringLiteral("/broker/rest/building/queryBuildingInfo");
const QString kFollowPath = QStringLiteral("/broker/rest/building/isCollect");

// Buttons that take the user one screen back: bar items named after their
// picture, the navigation bar's own back, and the screens' own ones.
const QStringList kBackNames = {
    QStringLiteral("btn_back"),         QStringLiteral("navigationBackButton"), QStringLiteral("backButton"),
    QStringLiteral("buildingListBack"), QStringLiteral("buildSearchCancel"),
};

// Whether a tap at the widget's centre reaches it (shown, enabled, not
// covered by another screen).
bool tappable(QWidget *widget)
{
    if (!widget || !ScreenDriver::isShown(widget) || !widget->isEnabled())
        return false;
    QWidget *top = widget->window();
    QWidget *hit = top->childAt(widget->mapTo(top, widget->rect().center()));
    return hit && (hit == widget || widget->isAncestorOf(hit));
}

} // namespace

class TestDetailWayOut : public QObject
{
    Q_OBJECT
    StartupFixture f;
    std::unique_ptr<DevServer> dev;

    // The tab bar is on view and every item takes taps.
    bool tabBarTakesTaps() const
    {
        MainViewController *main = f.main();
        if (!main || !main->viewTabbar() || !ScreenDriver::isShown(main->viewTabbar()))
            return false;
        if (platform::Animator::opacity(main->viewTabbar()) < 1.0)
            return false;
        const auto items = main->aryTabBars();
        for (MaxTabBarView *item : items)
            if (!item || !tappable(item->button()))
                return false;
        return !items.isEmpty();
    }

    // What the tab bar looks like to a finger, for failure messages.
    QString barState() const
    {
        MainViewController *main = f.main();
        if (!main || !main->viewTabbar())
            return QStringLiteral("no tab bar");
        QString out = QStringLiteral("bar shown %1, opacity %2, tab %3;")
                          .arg(ScreenDriver::isShown(main->viewTabbar()))
                          .arg(platform::Animator::opacity(main->viewTabbar()))
                          .arg(main->tabbar()->selectedIndex());
        for (MaxTabBarView *item : main->aryTabBars()) {
            QWidget *w = item->button();
            QWidget *top = w->window();
            QWidget *hit = top->childAt(w->mapTo(top, w->rect().center()));
            QString path;
            for (QWidget *p = hit; p; p = p->parentWidget())
                path += QStringLiteral("/%1(%2)").arg(QString::fromLatin1(p->metaObject()->className()), p->objectName());
            out += QStringLiteral(" [%1 hit %2]").arg(item->title(), path);
        }
        return out;
    }

    QWidget *tappableBack() const
    {
        for (const QString &name : kBackNames)
            for (QWidget *w : f.driver->findAll<QWidget>())
                if (w->objectName() == name && tappable(w))
                    return w;
        return nullptr;
    }

    // The last detail opened (nullptr once it is gone).
    QPointer<BuildDetailNoTabViewController> m_detail;

    // A button of the detail's page or of its navigation bar.
    QWidget *detailButton(const QString &name) const
    {
        if (!m_detail || !m_detail->viewIfLoaded())
            return nullptr;
        if (QWidget *onPage = m_detail->viewIfLoaded()->findChild<QWidget *>(name))
            return onPage;
        platform::NavigationController *navigation = m_detail->navigationController();
        return navigation && navigation->viewIfLoaded() ? navigation->viewIfLoaded()->findChild<QWidget *>(name) : nullptr;
    }

    // The held answer of `mode` is not in yet.
    bool heldAnswerOutstanding(const QString &mode) const
    {
        QWidget *w = detailButton(mode.startsWith(QLatin1String("detail")) ? QStringLiteral("recommendNowButton")
                                                                           : QStringLiteral("favBtn"));
        return w && !w->isEnabled();
    }

    void launchAsBroker()
    {
        StartupFixture::storeAccount(QStringLiteral("10086"), QStringLiteral("13800000000"), QStringLiteral("0"),
                                     QStringLiteral("1"), QStringLiteral("13800000000"), QStringLiteral("123456"));
        f.launch();
        QVERIFY(f.waitForBuilds(1));
        QVERIFY(ScreenDriver::waitUntil([] { return MobileData::sharedInstance().isLogin(); }));
        QVERIFY2(ScreenDriver::waitUntil([&] { return tabBarTakesTaps(); }), qPrintable(barState()));
    }

    // Waits until `find` gives a widget that takes taps, and taps it.
    bool tapWhenTappable(const std::function<QWidget *()> &find)
    {
        QWidget *w = nullptr;
        if (!ScreenDriver::waitUntil([&] { return tappable(w = find()); }))
            return false;
        f.driver->click(w);
        return true;
    }
    bool tapWhenTappable(const QString &name)
    {
        return tapWhenTappable([&] { return f.driver->findByName(name); });
    }
    // The first project's row of a table (not the list's "more" row).
    bool tapFirstRow(const QString &table)
    {
        return tapWhenTappable([&]() -> QWidget * {
            auto *view = f.driver->find<platform::TableView>(table);
            platform::TableViewCell *cell = view && view->numberOfRowsInSection(0) > 0
                ? view->cellForRowAtIndexPath(platform::IndexPath(0, 0)) : nullptr;
            return qobject_cast<CustomBuildingListTableViewCell *>(cell);
        });
    }

    // Opens a project detail from `opener` as a user would.
    void openDetail(const QString &opener)
    {
        if (opener == QLatin1String("followed projects")) {
            f.driver->click(f.tab(3)->button());
            QVERIFY(tapWhenTappable(QStringLiteral("followingButton")));
            QVERIFY(tapFirstRow(QStringLiteral("myFollowsTable")));
        } else {
            f.driver->click(f.tab(0)->button());
            if (opener == QLatin1String("home strip")) {
                QVERIFY(tapWhenTappable([&]() -> QWidget * {
                    QWidget *strip = f.driver->findByName(QStringLiteral("recommendStrip"));
                    return strip ? strip->findChild<platform::Button *>() : nullptr;
                }));
            } else if (opener == QLatin1String("project list")) {
                QVERIFY(tapWhenTappable(QStringLiteral("moreBuildingButton")));
                QVERIFY(tapFirstRow(QStringLiteral("buildingListTable")));
            } else {
                QVERIFY(tapWhenTappable(QStringLiteral("homeSearchField")));
                QVERIFY(tapWhenTappable(QStringLiteral("buildSearchField")));
                auto *field = f.driver->find<platform::TextField>(QStringLiteral("buildSearchField"));
                f.driver->type(field, QStringLiteral("花园"));
                f.driver->keyClick(field, Qt::Key_Return);
                QVERIFY(tapFirstRow(QStringLiteral("buildSearchTable")));
            }
        }
        QVERIFY(ScreenDriver::waitUntil([&] {
            const auto details = f.main()->findChildren<BuildDetailNoTabViewController *>();
            m_detail = details.isEmpty() ? nullptr : details.last();
            return m_detail != nullptr;
        }));
    }

    // Waits until the held or failed answer of `mode` has come (failed
    // GETs are sent twice by the network layer).
    void waitForTheAnswer(const QString &mode)
    {
        if (mode.endsWith(QLatin1String("failed"))) {
            ScreenDriver::processEvents(2 * kHoldMs + 400);
            return;
        }
        const QString button = mode.startsWith(QLatin1String("detail")) ? QStringLiteral("recommendNowButton")
                                                                        : QStringLiteral("favBtn");
        // (The loading indicator fades out over the page.)
        QVERIFY2(ScreenDriver::waitUntil([&] {
            QWidget *w = m_detail ? detailButton(button) : nullptr;
            return !m_detail || (w && w->isEnabled() && tappable(w));
        }, 2 * kHoldMs + 4000), qPrintable(button));
    }

    // Leads the user out: the tab bar, or back buttons until the tab bar.
    void expectWayOut(const QString &after)
    {
        for (int step = 0; step < 5; ++step) {
            QWidget *back = nullptr;
            ScreenDriver::waitUntil([&] { return tabBarTakesTaps() || (back = tappableBack()); });
            if (tabBarTakesTaps()) {
                // The bar works: another tab comes on view and back.
                const int selected = f.main()->tabbar()->selectedIndex();
                const int other = selected == 0 ? 1 : 0;
                f.driver->click(f.tab(other)->button());
                QVERIFY(ScreenDriver::waitUntil([&] { return f.main()->tabbar()->selectedIndex() == other; }));
                f.driver->click(f.tab(selected)->button());
                QVERIFY(ScreenDriver::waitUntil([&] { return f.main()->tabbar()->selectedIndex() == selected; }));
                QVERIFY2(ScreenDriver::waitUntil([&] { return tabBarTakesTaps(); }), qPrintable(barState()));
                return;
            }
            QVERIFY2(back, qPrintable(QStringLiteral("no tab bar and no back button %1 (step %2): %3")
                                          .arg(after).arg(step).arg(barState())));
            f.driver->click(back);
        }
        QFAIL(qPrintable(QStringLiteral("back buttons lead to no tab bar %1").arg(after)));
    }

    // The request held or failed × the user's taps, for the detail opened
    // from `opener`. Taps: the hand-over buttons, the detail's back, a tab
    // item (home or mine), or "answer" (wait for the held or failed answer)
    // and "settle" (let the closing slides end). A tap on what does not take
    // taps then (a hand-over before the detail is in, a tab under the
    // detail) does nothing, as for the user.
    static void addOrders(const char *opener)
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("taps");
        struct Order
        {
            const char *name;
            QStringList taps;
            // The follow state's answer changes only the follow button:
            // the hand-over and the back at one moment each suffice there.
            bool withFollowState;
        };
        const QList<Order> orders = {
            {"recommend then a tab at once", {"answer", "recommend", "home tab"}, true},
            {"book then a tab after the slide", {"answer", "book", "settle", "mine tab"}, false},
            {"back before the answer", {"back"}, true},
            {"back after the answer", {"answer", "back"}, false},
            {"recommend and a tab before the answer, recommend after it", {"recommend", "home tab", "answer", "recommend"}, false},
        };
        for (const char *mode : {"detail held", "detail failed", "follow state held", "follow state failed"})
            for (const Order &order : orders)
                if (order.withFollowState || QByteArray(mode).startsWith("detail"))
                    QTest::addRow("%s, %s, %s", opener, mode, order.name)
                        << QString::fromLatin1(opener) << QString::fromLatin1(mode) << order.taps;
    }

private Q_SLOTS:
    void init()
    {
        f.setUp();
        dev = startDevServer();
        QVERIFY(dev);
    }
    void cleanup()
    {
        platform::AnimationSpeed::setFactor(0.0);
        f.driver->dismissAlerts();
        f.tearDown();
        dev.reset();
    }

    // One function per opener, so that the openers can run side by side.
    void fromTheHomeStrip_data() { addOrders("home strip"); }
    void fromTheHomeStrip() { everyOrderLeavesAWayOut(); }
    void fromTheProjectList_data() { addOrders("project list"); }
    void fromTheProjectList() { everyOrderLeavesAWayOut(); }
    void fromTheSearch_data() { addOrders("search"); }
    void fromTheSearch() { everyOrderLeavesAWayOut(); }
    void fromTheFollowedProjects_data() { addOrders("followed projects"); }
    void fromTheFollowedProjects() { everyOrderLeavesAWayOut(); }

private:
    void everyOrderLeavesAWayOut()
    {
        QFETCH(QString, opener);
        QFETCH(QString, mode);
        QFETCH(QStringList, taps);
        launchAsBroker();
        platform::AnimationSpeed::setFactor(1.0);
        const bool failed = mode.endsWith(QLatin1String("failed"));
        dev->setPathHold(mode.startsWith(QLatin1String("detail")) ? kDetailPath : kFollowPath, kHoldMs, failed);
        openDetail(opener);
        if (QTest::currentTestFailed())
            return;
        bool answered = false;
        bool handedOver = false;
        for (const QString &step : taps) {
            if (step == QLatin1String("answer")) {
                waitForTheAnswer(mode);
                answered = true;
            } else if (step == QLatin1String("settle")) {
                ScreenDriver::processEvents(800);
            } else if (step == QLatin1String("back")) {
                if (!answered && !failed)
                    QVERIFY2(heldAnswerOutstanding(mode), "the answer came before the tap");
                QWidget *back = nullptr;
                QVERIFY2(ScreenDriver::waitUntil([&] { return (back = tappableBack()); }), "the detail has no back");
                f.driver->click(back);
            } else if (step.endsWith(QLatin1String(" tab"))) {
                MaxTabBarView *item = f.tab(step.startsWith(QLatin1String("home")) ? 0 : 3);
                if (tappable(item->button()))
                    f.driver->click(item->button());
            } else {
                QWidget *button = detailButton(step == QLatin1String("recommend") ? QStringLiteral("recommendNowButton")
                                                                                  : QStringLiteral("orderNowButton"));
                if (!answered && !failed)
                    QVERIFY2(heldAnswerOutstanding(mode), "the answer came before the tap");
                const bool takes = tappable(button);
                // The hand-over waits for the project's answer.
                if (!answered || (failed && mode.startsWith(QLatin1String("detail"))))
                    QVERIFY(!takes);
                if (!takes)
                    continue;
                f.driver->click(button);
                // On the recommend tab at once, its form filling in.
                QCOMPARE(f.main()->tabbar()->selectedIndex(), 2);
                handedOver = true;
            }
            if (QTest::currentTestFailed())
                return;
        }
        // Late answers and closing slides.
        ScreenDriver::processEvents((failed ? 2 : 1) * kHoldMs + 500);
        f.driver->dismissAlerts();
        // After a hand-over the tab bar is there without going back.
        if (handedOver)
            QVERIFY2(ScreenDriver::waitUntil([&] { return tabBarTakesTaps(); }), qPrintable(barState()));
        if (handedOver && f.main()->tabbar()->selectedIndex() == 2) {
            const QString form = taps.contains(QStringLiteral("book")) ? QStringLiteral("orderNameText")
                                                                        : QStringLiteral("recommendNameText");
            QVERIFY(ScreenDriver::waitUntil([&] { return tappable(f.driver->findByName(form)); }));
        }
        expectWayOut(taps.join(QStringLiteral(", ")));
        dev->clearPathHolds();
        ScreenDriver::processEvents(200);
    }
};

BROKER_TEST_MAIN(TestDetailWayOut)
#include "tst_detailwayout.moc"
