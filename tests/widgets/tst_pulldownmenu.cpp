/*
 * Tests MaxPullDownMenu, a list of choices that fades in on its own show() and fades out once a
 * row or the empty area below the rows is tapped. MenuScreen builds each test's scene: a 320 x 568
 * screen view in the driver's window, the menu placed 64 points down with kSorts as rows, and
 * MenuOwner as delegate recording every index reported through maxPullDownMenuClickWithIndex.
 * Tests read the fade through Animator::opacity and wait with QTRY_COMPARE for it to settle at 1
 * before tapping rows and at 0 after closing.
 */
#include "support/ScreenDriver.h"

#include "widgets/MaxPullDownMenu.h"

#include "platform/Animator.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QTest>

using platform::IndexPath;

namespace {

class MenuOwner : public QObject, public MaxPullDownMenuDelegate
{
public:
    void maxPullDownMenuClickWithIndex(int index) override { indices.append(index); }
    QList<int> indices;
};

const QStringList kSorts {QStringLiteral("默认排序"), QStringLiteral("按时间排序"), QStringLiteral("按金额排序")};

struct MenuScreen
{
    ScreenDriver driver;
    MenuOwner owner;
    MaxPullDownMenu *menu = nullptr;

    // The defaults give three 40-point rows in a 300-point menu, leaving the empty footer area
    // that emptyAreaOnlyCloses taps.
    explicit MenuScreen(const QStringList &rows = kSorts, int height = 300)
    {
        auto *screen = new platform::View(QRect(0, 0, 320, 568), driver.window());
        screen->show();
        menu = new MaxPullDownMenu(QRect(0, 64, 320, height), rows, screen);
        // QWidget::show() makes the widget present without the menu's own show(), so the menu
        // starts at opacity 0 until a test calls show().
        menu->QWidget::show();
        menu->setDelegate(&owner);
    }

    platform::TableViewCell *cell(int row) const
    {
        // Rows live in section 0; the lookup gives null for a row that has no cell in view.
        return menu->teamTableView()->cellForRowAtIndexPath(IndexPath(row, 0));
    }
};

} // namespace

class TestPullDownMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsHiddenAndShows();
    void rowReportsIndexAndCloses_data();
    void rowReportsIndexAndCloses();
    void emptyAreaOnlyCloses();
    void hiddenMenuTakesNoTaps();
    void showsAgainAfterClosing();
    void longListDoesNotScroll();
    void goneOwnerIsNotCalled();
};

void TestPullDownMenu::startsHiddenAndShows()
{
    MenuScreen s;
    // Before show() the menu is transparent yet already holds its rows.
    QCOMPARE(platform::Animator::opacity(s.menu), 0.0);
    QCOMPARE(s.menu->dataArray(), kSorts);
    s.menu->show();
    QTRY_COMPARE(platform::Animator::opacity(s.menu), 1.0);
    QVERIFY(s.menu->isShown());
    for (int row = 0; row < kSorts.size(); ++row) {
        QVERIFY(s.cell(row));
        QCOMPARE(s.cell(row)->textLabel()->text(), kSorts.at(row));
        QCOMPARE(s.cell(row)->height(), 40);
    }
}

void TestPullDownMenu::rowReportsIndexAndCloses_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 1;
    QTest::newRow("last") << 2;
}

void TestPullDownMenu::rowReportsIndexAndCloses()
{
    QFETCH(int, row);
    MenuScreen s;
    s.menu->show();
    QTRY_COMPARE(platform::Animator::opacity(s.menu), 1.0);

    s.driver.click(s.cell(row));
    // The index is compared at once, without waiting, so the report comes with the click and the
    // fade-out follows.
    QCOMPARE(s.owner.indices, QList<int> {row});
    QTRY_COMPARE(platform::Animator::opacity(s.menu), 0.0);
    QVERIFY(!s.menu->isShown());
    // Still in the screen, ready to be shown again.
    QVERIFY(s.menu->parentWidget());
}

void TestPullDownMenu::emptyAreaOnlyCloses()
{
    MenuScreen s;
    s.menu->show();
    QTRY_COMPARE(platform::Animator::opacity(s.menu), 1.0);
    QWidget *footer = s.menu->teamTableView()->tableFooterView();
    QVERIFY(footer);
    QVERIFY(footer->height() > 0);
    // The footer lies below the last row; a tap there closes the menu and reports no index.
    s.driver.click(footer);
    QVERIFY(s.owner.indices.isEmpty());
    QTRY_COMPARE(platform::Animator::opacity(s.menu), 0.0);
}

void TestPullDownMenu::hiddenMenuTakesNoTaps()
{
    MenuScreen s;
    // The second row's centre in window coordinates; with the menu never shown, whatever widget
    // lies there is clicked and must report nothing.
    const QPoint onSecondRow = s.cell(1)->mapTo(s.driver.window(), s.cell(1)->rect().center());
    QWidget *under = s.driver.window()->childAt(onSecondRow);
    QVERIFY(under);
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(s.driver.window(), onSecondRow));
    // Lets queued events run before the list is checked, so a late report would still be seen.
    ScreenDriver::processEvents();
    QVERIFY(s.owner.indices.isEmpty());
}

void TestPullDownMenu::showsAgainAfterClosing()
{
    MenuScreen s;
    s.menu->show();
    s.driver.click(s.cell(0));
    QTRY_COMPARE(platform::Animator::opacity(s.menu), 0.0);
    s.menu->show();
    QTRY_COMPARE(platform::Animator::opacity(s.menu), 1.0);
    s.driver.click(s.cell(2));
    // Indices accumulate across both showings, 0 from the first and 2 from the second.
    QCOMPARE(s.owner.indices, (QList<int> {0, 2}));
}

void TestPullDownMenu::longListDoesNotScroll()
{
    QStringList rows;
    // Twenty 40-point rows make 800 points of content in a 200-point menu, yet a 160-point upward
    // drag must leave the offset unchanged.
    for (int i = 0; i < 20; ++i)
        rows.append(QStringLiteral("选项%1").arg(i));
    MenuScreen s(rows, 200);
    s.menu->show();
    platform::TableView *table = s.menu->teamTableView();
    const QPointF before = table->contentOffset();
    s.driver.drag(table, QPoint(160, 180), QPoint(160, 20));
    ScreenDriver::processEvents(50);
    QCOMPARE(table->contentOffset(), before);
    // The rows beyond the menu's height never come into view.
    QVERIFY(!table->cellForRowAtIndexPath(IndexPath(19, 0)));
}

void TestPullDownMenu::goneOwnerIsNotCalled()
{
    MenuScreen s;
    auto owner = std::make_unique<MenuOwner>();
    s.menu->setDelegate(owner.get());
    s.menu->show();
    owner.reset();
    // Deleting the owner clears the menu's delegate; tapping a row still closes the menu.
    QCOMPARE(s.menu->delegate(), nullptr);
    s.driver.click(s.cell(1));
    QTRY_COMPARE(platform::Animator::opacity(s.menu), 0.0);
}

QTEST_MAIN(TestPullDownMenu)
#include "tst_pulldownmenu.moc"
