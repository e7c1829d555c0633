// The two buying-tool menus: their three entries, the placeholder page an
// entry slides in, and the screen's back button.
#include "PeripheryFixture.h"

#include "buildings/BuyBuildingToolViewController.h"
#include "buildings/ToolViewController.h"
#include "platform/AnimationSpeed.h"
#include "widgets/DevelopingViewController.h"

class BuyingToolsTest : public QObject
{
    Q_OBJECT

private:
    PeripheryFixture f;
    // A QPointer, so it reads null once the host is destroyed; cleanup can then delete it whether
    // or not a test ever built one.
    QPointer<platform::ViewController> host;

    // Replaces the window's root with a new empty screen and keeps it in host, where
    // shownPlaceholder and cleanup find it.
    platform::ViewController *makeHost()
    {
        host = new platform::ViewController;
        f.driver->window()->setRootViewController(host);
        return host;
    }
    // Looks only at the host's direct children. A placeholder counts as shown only when it is
    // attached there and its view is visible; otherwise the result is null.
    DevelopingViewController *shownPlaceholder() const
    {
        for (platform::ViewController *child : host->childViewControllers())
            if (auto *page = qobject_cast<DevelopingViewController *>(child); page && page->view()->isVisible())
                return page;
        return nullptr;
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup()
    {
        delete host.data();
        f.tearDown();
    }

    void screenShowsTheThreeToolsAndGoesBack()
    {
        // toolButtonPressed attaches the tools screen to the given host. It is held by QPointer so
        // the back-button check can see it destroyed.
        QPointer<BuyBuildingToolViewController> tools = BuyBuildingToolViewController::toolButtonPressed(makeHost());
        ScreenDriver::processEvents(50);
        QCOMPARE(tools->parentViewController(), host.data());
        QCOMPARE(tools->view()->pos(), QPoint(0, 0));
        QVERIFY(f.driver->findByText(QStringLiteral("购房工具"), tools->view()));
        const QStringList entries = {"房贷计算器", "购房资格", "贷款城市"};
        // The left edges step by 103 (30, 133, 236). The top is 20 inside the page plus the 64
        // page offset, giving 84.
        const QList<int> xs = {30, 133, 236};
        for (int i = 0; i < 3; ++i) {
            auto *button = tools->view()->findChild<platform::Button *>(entries.at(i));
            QVERIFY2(button, qPrintable(entries.at(i)));
            QCOMPARE(button->geometry(), QRect(xs.at(i), 20 + 64, 55, 55));
            QVERIFY(f.driver->findByText(entries.at(i), tools->view()));
        }
        f.driver->click(tools->view()->findChild<QWidget *>("backButton"));
        // Back must destroy the tools screen, and the host must be left with no child screens.
        QVERIFY(ScreenDriver::waitUntil([&] { return tools.isNull(); }));
        QVERIFY(host->childViewControllers().isEmpty());
    }

    void everyEntrySlidesInThePlaceholder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("calculator, city") << "房贷计算器" << "贷款城市";
        QTest::newRow("qualification, calculator") << "购房资格" << "房贷计算器";
    }
    void everyEntrySlidesInThePlaceholder()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        BuyBuildingToolViewController *tools = BuyBuildingToolViewController::toolButtonPressed(makeHost());
        ScreenDriver::processEvents(50);
        f.driver->click(tools->view()->findChild<QWidget *>(first));
        ScreenDriver::processEvents(50);
        QPointer<DevelopingViewController> page = shownPlaceholder();
        QVERIFY(page);
        // The visible page must be the instance the tools screen keeps, so later entries reuse the
        // same placeholder.
        QCOMPARE(page.data(), tools->developingVC());
        QCOMPARE(page->view()->pos(), QPoint(0, 0));
        QVERIFY(f.driver->findByText(QStringLiteral("对不起，此页面正在开发中，请稍后..."), page->view()));

        // Closed by its own back button, then asked again.
        page->btnClick();
        // Waits out the slide-out; the placeholder must be hidden or detached before the second
        // entry is clicked.
        QVERIFY(ScreenDriver::waitUntil([&] { return !shownPlaceholder(); }));
        f.driver->click(tools->view()->findChild<QWidget *>(second));
        ScreenDriver::processEvents(50);
        QVERIFY(shownPlaceholder());
        QCOMPARE(shownPlaceholder()->view()->pos(), QPoint(0, 0));
    }

    void toolsPageWithoutParentShowsNothing()
    {
        // Built directly rather than through toolButtonPressed, so there is no tools screen above
        // it to slide a page into.
        auto *tools = new ToolViewController(makeHost());
        tools->view()->setParent(host->view());
        tools->view()->setGeometry(0, 64, 320, 454);
        tools->view()->show();
        ScreenDriver::processEvents(20);
        auto *button = tools->view()->findChild<platform::Button *>(QStringLiteral("购房资格"));
        // Without the 64 offset of the full screen, the button sits at y 20 in its own view.
        QCOMPARE(button->geometry(), QRect(133, 20, 55, 55));
        f.driver->click(button);
        ScreenDriver::processEvents(50);
        QVERIFY(!shownPlaceholder());
        // The click still leaves the placeholder detached, so nothing slides in when there is no
        // parent screen.
        QVERIFY(!tools->developingVC()->parentViewController());
    }
};

QTEST_MAIN(BuyingToolsTest)
#include "tst_buyingtools.moc"
