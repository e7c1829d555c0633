// The head-picture page offers the photo source in a sheet as soon as it
// opens. The sheet lives on the window: however the page leaves, the sheet
// leaves with it and nothing of either stays behind.
#include "MineFixture.h"

#include "account/HeadImageEditViewController.h"
#include "platform/ActionSheet.h"

#include <QtTest>

using namespace mine;

// Each row leaves the page in a different way, then checks that the page and its sheet are both
// deleted, not merely hidden.
class HeadImageEditTest : public QObject
{
    Q_OBJECT

private:
    MineFixture f;

    // Events are processed, then deferred deletions are flushed twice, so objects scheduled for
    // deletion during the first round are also gone before the checks.
    static void settle()
    {
        ScreenDriver::processEvents(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenDriver::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void sheetLeavesWithThePage_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel in the sheet") << "cancel";
        QTest::newRow("tap beside the sheet") << "outside";
        QTest::newRow("popped with the sheet up") << "pop";
        QTest::newRow("its flow dismissed with the sheet up") << "dismiss";
    }
    void sheetLeavesWithThePage()
    {
        QFETCH(QString, how);
        // A plain root controller puts the page second on the stack, so that popping it is
        // possible.
        f.navigation = new platform::NavigationController(new platform::ViewController);
        f.host->presentViewController(f.navigation, false);
        QPointer<HeadImageEditViewController> page = new HeadImageEditViewController;
        f.navigation->pushViewController(page, false);
        ScreenDriver::processEvents();
        // The sheet appears on opening alone, with no tap, and it is the only visible sheet.
        QCOMPARE(platform::ActionSheet::visibleSheets().size(), 1);
        QPointer<platform::ActionSheet> sheet = platform::ActionSheet::visibleSheets().first();
        QCOMPARE(sheet->buttonTitles(), (QStringList{"拍照", "选择本地照片", "取消"}));
        QVERIFY(f.driver->findByText("选择本地照片"));
        // The widget count is taken with the sheet up; it must fall once the page and sheet are
        // gone.
        const qsizetype widgetsBefore = QApplication::allWidgets().size();

        if (how == "cancel") {
            QVERIFY(f.driver->clickText("取消"));
        } else if (how == "outside") {
            // The click lands 10 px below the top edge of the sheet widget, centred across it,
            // which this row treats as a tap beside the buttons.
            f.driver->click(sheet, QPoint(sheet->width() / 2, 10));
        } else if (how == "pop") {
            f.navigation->popViewController(false);
        } else {
            // This dismisses the whole presented navigation with the page and its sheet still
            // inside.
            f.host->dismissViewController(false);
        }
        settle();

        QVERIFY(!page);
        QVERIFY(!sheet);
        QVERIFY(platform::ActionSheet::visibleSheets().isEmpty());
        // The window is searched too, because the sheet is parented to the window rather than to
        // the page.
        QVERIFY(f.driver->window()->findChildren<platform::ActionSheet *>().isEmpty());
        QVERIFY(!f.driver->findByText("选择本地照片"));
        QVERIFY(QApplication::allWidgets().size() < widgetsBefore);
        // Nothing was picked or sent.
        QVERIFY(!FakeImagePicker::last());
        // Leaving in any of the four ways must not create a picker or send a head upload.
        QCOMPARE(f.server->requestCount(kHeadUpload), 0);
    }
};

QTEST_MAIN(HeadImageEditTest)
#include "tst_headimageedit.moc"
