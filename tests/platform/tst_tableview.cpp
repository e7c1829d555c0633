/*
 * Checks a table view and a grid view by building them in a ScreenDriver window and driving them
 * with clicks, drags, scrolls and data changes. Rows, Sections, Items and a local Cities class act
 * as data source and delegate and log what they are asked, and the tests compare those logs, cell
 * geometry and cell counts with what the layout should give. makeTable wires one Rows object as
 * both data source and delegate of a 320x440 table at y 64 before showing it, so 44-point rows
 * fill the screen exactly ten at a time. Some tests switch AnimationSpeed to a factor of 1.0 so
 * slides and scroll animations take real frames.
 */
#include "support/ScreenDriver.h"
#include "support/SteppedAnimationClock.h"

#include "platform/AnimationSpeed.h"
#include "platform/Button.h"
#include "platform/CollectionView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/Window.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;

namespace {

// A list screen's side of a table: rows of text, optional per-row heights,
// a button in every row, and a log of the callbacks.
class Rows : public QObject, public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    // Row i reads "row i", so a test can tell from a cell's text which data row it shows.
    explicit Rows(int count)
    {
        for (int i = 0; i < count; ++i)
            rows.append(QStringLiteral("row %1").arg(i));
    }
    // The section argument is ignored, and no section count is given here.
    int numberOfRowsInSection(TableView *, int) override { return int(rows.size()); }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        // This dequeue takes no index path and may return null. A new cell is then made and
        // counted in `created`, which the reuse tests cap.
        TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("cell"));
        if (!cell) {
            ++created;
            cell = new TableViewCell(TableViewCell::Style::Value1, QStringLiteral("cell"));
            // The button sits at x 250 to 310 of the content view, so the test clicks at x 40 land
            // on the row and not on it.
            auto *button = new platform::Button(QRect(250, 5, 60, 30), cell->contentView());
            button->setObjectName(QStringLiteral("rowButton"));
            button->setTitle(QStringLiteral("按"));
            // The handler reads cell->indexPath() at click time rather than capturing indexPath,
            // so a reused cell reports the row it shows now.
            QObject::connect(button, &platform::Button::clicked, this, [this, cell] {
                buttonRows.append(cell->indexPath().row);
            });
        }
        // The text is set on every call, for made and reused cells alike, so a reused cell never
        // shows its old row.
        cell->textLabel()->setText(rows.at(indexPath.row));
        return cell;
    }
    qreal heightForRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        // With no heights set it returns -1, and in these tests the rows then come out 44 high.
        // With heights {95, 40, 40}, rows 0 to 2 get those values and row 3 onward falls back to
        // 44 through value()'s default.
        return heights.isEmpty() ? -1 : heights.value(indexPath.row, 44);
    }
    void willDisplayCell(TableView *, TableViewCell *, const IndexPath &indexPath) override
    {
        displayed.append(indexPath.row);
    }
    void didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        selected.append(indexPath.row);
        // Deselecting in the callback lets tests check that nothing stays selected after a click.
        table->deselectRow(indexPath, true);
    }
    void scrollViewDidScroll(platform::ScrollView *) override { ++scrolls; }
    void scrollViewDidEndDragging(platform::ScrollView *, bool willDecelerate) override
    {
        // A false entry means the finger lifted with no deceleration to follow, which
        // dragScrollCallbacks uses as one way of knowing the scroll is over.
        endDragging.append(willDecelerate);
    }
    void scrollViewDidEndDecelerating(platform::ScrollView *) override { ++endDecelerating; }

    QStringList rows;
    QList<qreal> heights;
    // Rows in the order willDisplayCell reported them.
    QList<int> displayed;
    QList<int> selected;
    QList<int> buttonRows;
    QList<bool> endDragging;
    int created = 0;
    int scrolls = 0;
    int endDecelerating = 0;
};

// A grid's side: `count` plain items and a log of the selections.
class Items : public QObject, public platform::CollectionViewDataSource, public platform::CollectionViewDelegate
{
public:
    // 600 items by default. Tests lower `count` and reload to shrink the grid.
    int count = 600;
    int numberOfItemsInSection(platform::CollectionView *, int) override { return count; }
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view, const IndexPath &indexPath) override
    {
        // Dequeueing with an index path draws on the factory registered for "Cells", so
        // registerCell must run before the first reload.
        return view->dequeueReusableCell(QStringLiteral("Cells"), indexPath);
    }
    void didSelectItemAtIndexPath(platform::CollectionView *, const IndexPath &indexPath) override
    {
        picked.append(indexPath.item());
    }
    QList<int> picked;
};

// Texts in visibleCells() order. The tests treat the first entry as the top row on screen.
QStringList shownTexts(TableView *table)
{
    QStringList out;
    for (TableViewCell *cell : table->visibleCells())
        out.append(cell->textLabel()->text());
    return out;
}

} // namespace

class TestTableView : public QObject
{
    Q_OBJECT

private:
    TableView *makeTable(ScreenDriver &driver, Rows &rows, TableView::Style style = TableView::Style::Plain)
    {
        // The frame is 320x440, so exactly ten rows of 44 fit with no partial row.
        auto *table = new TableView(QRect(0, 64, 320, 440), style, driver.window());
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->show();
        return table;
    }

private Q_SLOTS:
    void onlyVisibleRowsHaveCells();
    void scrollingReusesCells();
    void perRowHeights();
    void insertAndDeleteRows();
    void clickSelectsRow();
    void clickOnButtonInsideCell();
    void selectionOffStillNoCallback();
    void programmaticScrollCallbacks();
    void dragScrollCallbacks();
    void scrollingDisabled();
    void headersFootersAndGroupedStyle();
    void contentSizeSetByScreen();
    void goneDataSourceIsNotAsked();
    void collectionViewGrid();
    void plainSectionHeadersStayPinned_data();
    void plainSectionHeadersStayPinned();
    void shorterContentBringsThePositionBack_data();
    void shorterContentBringsThePositionBack();
    void reloadEndsRowSlides_data();
    void reloadEndsRowSlides();
    void dragFromARowSelectsNothing_data();
    void dragFromARowSelectsNothing();
    void scrollTakingOverAPressCancelsIt();
};

void TestTableView::onlyVisibleRowsHaveCells()
{
    ScreenDriver driver;
    Rows rows(10000);
    TableView *table = makeTable(driver, rows);
    // 10000 rows of the default 44 give a content height of 440000.
    QCOMPARE(table->contentSize(), QSizeF(320, 10000 * 44.0));
    // 440 / 44 = 10 rows on screen.
    QCOMPARE(table->visibleCells().size(), 10);
    // Every one of the ten visible rows needed a new cell, since nothing had been queued for reuse
    // yet.
    QCOMPARE(rows.created, 10);
    QCOMPARE(shownTexts(table).first(), QStringLiteral("row 0"));
    QCOMPARE(rows.displayed, (QList<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

void TestTableView::scrollingReusesCells()
{
    ScreenDriver driver;
    Rows rows(10000);
    TableView *table = makeTable(driver, rows);
    // The step of 173 is not a multiple of 44, so most positions leave part of a row at each edge.
    // The loop ends near row 4545, at 200000 / 44.
    for (int y = 0; y <= 200000; y += 173)
        table->setContentOffset(QPointF(0, y));
    // 44 * 5000 = 220000 puts row 5000 exactly at the top.
    table->setContentOffset(QPointF(0, 44 * 5000));
    // A row partly shown on each edge at most: 11 cells, never more made.
    QVERIFY2(rows.created <= 12, qPrintable(QString::number(rows.created)));
    QVERIFY(table->visibleCells().size() <= 11);
    QCOMPARE(shownTexts(table).first(), QStringLiteral("row 5000"));
    QCOMPARE(table->indexPathsForVisibleRows().first(), IndexPath(5000, 0));
    // Every visible cell sits where its row is.
    for (TableViewCell *cell : table->visibleCells())
        QCOMPARE(QRectF(cell->geometry()), table->rectForRowAtIndexPath(cell->indexPath()));
    // Row 5000 spans 220000 to 220044, so a point 50 below its top lies 6 points into row 5001.
    QCOMPARE(table->indexPathForRowAtPoint(QPointF(10, 44 * 5000 + 50)), IndexPath(5001, 0));
}

void TestTableView::perRowHeights()
{
    ScreenDriver driver;
    Rows rows(100);
    rows.heights = {95, 40, 40};
    TableView *table = makeTable(driver, rows);
    // Row 1 starts right after row 0's 95 points.
    QCOMPARE(table->rectForRowAtIndexPath(IndexPath(1, 0)), QRectF(0, 95, 320, 40));
    // 95 + 40 + 40 = 175, and row 3 falls back to 44 high.
    QCOMPARE(table->rectForRowAtIndexPath(IndexPath(3, 0)), QRectF(0, 175, 320, 44));
    QCOMPARE(table->contentSize().height(), 95 + 40 + 40 + 97 * 44.0);
    // Row 2 spans 135 to 175, so y 170 is inside it.
    QCOMPARE(table->indexPathForRowAtPoint(QPointF(0, 170)), IndexPath(2, 0));
}

void TestTableView::insertAndDeleteRows()
{
    ScreenDriver driver;
    Rows rows(5);
    TableView *table = makeTable(driver, rows);
    // The cell of row 2, tracked across the inserts and deletes below.
    TableViewCell *keep = table->cellForRowAtIndexPath(IndexPath(2, 0));
    QVERIFY(keep);

    // The data changes before insertRows, so the row count the table asks for already includes the
    // new rows.
    rows.rows.insert(1, QStringLiteral("new A"));
    rows.rows.insert(2, QStringLiteral("new B"));
    table->insertRows({IndexPath(1, 0), IndexPath(2, 0)}, TableView::RowAnimation::Fade);
    QCOMPARE(shownTexts(table), (QStringList {QStringLiteral("row 0"), QStringLiteral("new A"),
                                              QStringLiteral("new B"), QStringLiteral("row 1"),
                                              QStringLiteral("row 2"), QStringLiteral("row 3"),
                                              QStringLiteral("row 4")}));
    // The cell of old row 2 moved down with its row.
    QCOMPARE(keep->indexPath(), IndexPath(4, 0));
    // Old row 2 is now row 4 at 4 * 44 = 176.
    QCOMPARE(keep->geometry().top(), 4 * 44);
    QCOMPARE(table->contentSize().height(), 7 * 44.0);

    rows.rows.removeAt(0);
    // After the first removal "row 1" is at index 2. The table still gets index 3, its position
    // before either deletion, so deleteRows takes indexes in the old row order.
    rows.rows.removeAt(2); // "row 1"
    table->deleteRows({IndexPath(0, 0), IndexPath(3, 0)}, TableView::RowAnimation::Automatic);
    QCOMPARE(shownTexts(table), (QStringList {QStringLiteral("new A"), QStringLiteral("new B"),
                                              QStringLiteral("row 2"), QStringLiteral("row 3"),
                                              QStringLiteral("row 4")}));
    // Row 4 loses the two rows above it and becomes row 2.
    QCOMPARE(keep->indexPath(), IndexPath(2, 0));
    QCOMPARE(table->visibleCells().size(), 5);
    QCOMPARE(table->contentSize().height(), 5 * 44.0);
}

void TestTableView::clickSelectsRow()
{
    ScreenDriver driver;
    Rows rows(50);
    TableView *table = makeTable(driver, rows);
    // The click must raise the didSelectRow signal as well as the delegate call.
    QSignalSpy spy(table, &TableView::didSelectRow);
    TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath(3, 0));
    // (40, 22) is the middle of a 44-high row, left of the button.
    driver.click(cell, QPoint(40, 22));
    QCOMPARE(rows.selected, QList<int> {3});
    QCOMPARE(spy.size(), 1);
    // The delegate deselected it.
    QVERIFY(!table->indexPathForSelectedRow().isValid());
    QVERIFY(!cell->isSelected());

    // After a scroll, a click hits the row now under the mouse.
    table->setContentOffset(QPointF(0, 44 * 20));
    driver.click(table->cellForRowAtIndexPath(IndexPath(21, 0)), QPoint(40, 22));
    QCOMPARE(rows.selected, (QList<int> {3, 21}));
}

void TestTableView::clickOnButtonInsideCell()
{
    ScreenDriver driver;
    Rows rows(50);
    TableView *table = makeTable(driver, rows);
    TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath(4, 0));
    auto *button = cell->findChild<platform::Button *>(QStringLiteral("rowButton"));
    QVERIFY(button);
    // The click goes to the button, whose handler logs row 4. The row itself must not see it.
    driver.click(button);
    QCOMPARE(rows.buttonRows, QList<int> {4});
    QVERIFY(rows.selected.isEmpty());
}

void TestTableView::selectionOffStillNoCallback()
{
    ScreenDriver driver;
    Rows rows(10);
    TableView *table = makeTable(driver, rows);
    // With selection off, the click must not reach didSelectRowAtIndexPath.
    table->setAllowsSelection(false);
    driver.click(table->cellForRowAtIndexPath(IndexPath(1, 0)), QPoint(40, 22));
    QVERIFY(rows.selected.isEmpty());

    // A cell that stops taking touches is not selected either.
    table->setAllowsSelection(true);
    TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath(2, 0));
    // The same cell is clicked twice, once ignoring input and once taking it again, so only the
    // second click may select.
    cell->setUserInteractionEnabled(false);
    driver.click(cell, QPoint(40, 22));
    QVERIFY(rows.selected.isEmpty());
    cell->setUserInteractionEnabled(true);
    driver.click(cell, QPoint(40, 22));
    QCOMPARE(rows.selected, QList<int> {2});
}

void TestTableView::programmaticScrollCallbacks()
{
    ScreenDriver driver;
    Rows rows(100);
    TableView *table = makeTable(driver, rows);
    QSignalSpy ended(table, &platform::ScrollView::didEndScrollingAnimation);
    // These checks run before the speed factor is set below, and expect the animated call to reach
    // 212 and report its end once by the time it returns.
    table->setContentOffset(QPointF(0, 212), true);
    QCOMPARE(table->contentOffset(), QPointF(0, 212));
    // bounds() follows the offset: its origin is the content offset.
    QCOMPARE(table->bounds(), QRectF(0, 212, 320, 440));
    QVERIFY(rows.scrolls >= 1);
    QCOMPARE(ended.size(), 1);

    // At the phone's speed the offset animates through several steps
    // (frames of 16 ms on a clock of the test's own).
    platform::AnimationSpeed::setFactor(1.0);
    const int before = rows.scrolls;
    {
        // The stepped clock lives only in this scope. Each pass handles pending events and moves
        // it 16 ms, for at most 1000 frames or until the second end report.
        SteppedAnimationClock clock;
        table->setContentOffset(QPointF(0, 2000), true);
        for (int frame = 0; frame < 1000 && ended.size() < 2; ++frame) {
            ScreenDriver::processEvents();
            clock.step(16);
        }
    }
    // Waits in case the end report comes only after the clock is gone.
    QVERIFY(driver.waitUntil([&] { return ended.size() == 2; }));
    QCOMPARE(table->contentOffset(), QPointF(0, 2000));
    // More than two scroll reports show the offset went through frames between its start and its
    // end.
    QVERIFY(rows.scrolls - before > 2);
    // 2000 / 44 is about 45.45, so row 45 (1980 to 2024) is partly visible at the top.
    QCOMPARE(shownTexts(table).first(), QStringLiteral("row 45"));

    table->scrollToRow(IndexPath(99, 0), TableView::ScrollPosition::Bottom, false);
    // Bottom alignment puts row 99's bottom edge, at 100 * 44, at the view's bottom: 4400 - 440 =
    // 3960.
    QCOMPARE(table->contentOffset().y(), 100 * 44.0 - 440);
}

void TestTableView::dragScrollCallbacks()
{
    ScreenDriver driver;
    Rows rows(200);
    TableView *table = makeTable(driver, rows);
    QSignalSpy decelerated(table, &platform::ScrollView::didEndDecelerating);
    // A quick upward flick with the mouse.
    driver.drag(table->viewport(), QPoint(160, 400), QPoint(160, 100), 10, 10);
    // The scroll is over either once deceleration ends or once a drag ends with no deceleration to
    // follow.
    QVERIFY(driver.waitUntil([&] { return rows.endDecelerating > 0 || (!rows.endDragging.isEmpty()
                                                                       && !rows.endDragging.last()); }));
    QVERIFY(!rows.endDragging.isEmpty());
    QVERIFY(rows.scrolls > 0);
    QVERIFY(table->contentOffset().y() > 100);
    // Only a drag that reported it would decelerate must also raise the didEndDecelerating signal,
    // once.
    if (rows.endDragging.last())
        QCOMPARE(decelerated.size(), 1);
    // The drag selected nothing.
    QVERIFY(rows.selected.isEmpty());
    // It ends within the content.
    QVERIFY(table->contentOffset().y() <= table->maximumContentOffset().y());
    // The rows on screen are the ones at the offset (where a flick ends
    // depends on the machine's timing: the offset may leave a sliver of
    // the row above on screen, and that row counts).
    const IndexPath top = table->indexPathForRowAtPoint(QPointF(0, table->contentOffset().y()));
    QCOMPARE(table->indexPathsForVisibleRows().first(), top);
}

void TestTableView::scrollingDisabled()
{
    ScreenDriver driver;
    Rows rows(200);
    TableView *table = makeTable(driver, rows);
    table->setScrollEnabled(false);
    // The same flick as in dragScrollCallbacks, which moves the content there.
    driver.drag(table->viewport(), QPoint(160, 400), QPoint(160, 100), 10, 10);
    driver.processEvents(50);
    QCOMPARE(table->contentOffset(), QPointF(0, 0));
    // No drag began, so the end-of-drag callback never came.
    QVERIFY(rows.endDragging.isEmpty());
    // Rows are still tappable.
    driver.click(table->cellForRowAtIndexPath(IndexPath(0, 0)), QPoint(40, 22));
    QCOMPARE(rows.selected, QList<int> {0});
}

void TestTableView::headersFootersAndGroupedStyle()
{
    ScreenDriver driver;
    Rows rows(3);
    // Grouped style, with the header and footer set before the data source and then a reloadData
    // to lay everything out.
    auto *table = new TableView(QRect(0, 0, 320, 400), TableView::Style::Grouped, driver.window());
    auto *footer = new platform::View(QRect(0, 0, 100, 60), nullptr);
    table->setTableFooterView(footer);
    auto *header = new platform::View(QRect(0, 0, 100, 30), nullptr);
    table->setTableHeaderView(header);
    // Zero section header and footer heights put row 0 directly under the table header.
    table->setSectionHeaderHeight(0);
    table->setSectionFooterHeight(0);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->show();
    table->reloadData();
    // The header keeps its 30-point height but is stretched from 100 to the table's 320 width.
    QCOMPARE(header->geometry(), QRect(0, 0, 320, 30));
    QCOMPARE(table->rectForRowAtIndexPath(IndexPath(0, 0)).top(), 30.0);
    // The footer starts after the header and three 44-point rows: 30 + 132 = 162.
    QCOMPARE(footer->geometry(), QRect(0, 30 + 3 * 44, 320, 60));
    QCOMPARE(table->contentSize().height(), 30 + 3 * 44 + 60.0);
}

void TestTableView::contentSizeSetByScreen()
{
    ScreenDriver driver;
    Rows rows(20);
    TableView *table = makeTable(driver, rows);
    // A screen hides a trailing row beyond the scrollable area.
    table->setContentSize(QSizeF(320, 19 * 44));
    // 836 - 440 = 396.
    QCOMPARE(table->maximumContentOffset().y(), 19 * 44.0 - 440);
    table->setContentOffset(QPointF(0, 10));
    // Scrolling afterwards keeps the size the screen set instead of recomputing it from the rows.
    QCOMPARE(table->contentSize(), QSizeF(320, 19 * 44));
}

void TestTableView::goneDataSourceIsNotAsked()
{
    ScreenDriver driver;
    auto *rows = new Rows(10);
    TableView *table = makeTable(driver, *rows);
    // The table still has this data source set when it is deleted. The reload must then show no
    // sections and no cells.
    delete rows;
    table->reloadData();
    QCOMPARE(table->numberOfSections(), 0);
    QVERIFY(table->visibleCells().isEmpty());
}

void TestTableView::collectionViewGrid()
{
    class Cities : public QObject, public platform::CollectionViewDataSource, public platform::CollectionViewDelegate
    {
    public:
        int numberOfItemsInSection(platform::CollectionView *, int) override { return 1000; }
        platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view,
                                                             const IndexPath &indexPath) override
        {
            auto *cell = view->dequeueReusableCell(QStringLiteral("Cells"), indexPath);
            // The tag records the item each cell shows.
            cell->setTag(indexPath.item());
            return cell;
        }
        void didSelectItemAtIndexPath(platform::CollectionView *, const IndexPath &indexPath) override
        {
            picked.append(indexPath.item());
        }
        QList<int> picked;
    } cities;
    ScreenDriver driver;
    auto *grid = new platform::CollectionView(QRect(0, 0, 320, 300), driver.window());
    int made = 0;
    // The factory counts every cell it makes, so the test can cap how many the grid makes.
    grid->registerCell(QStringLiteral("Cells"), [&made] {
        ++made;
        return new platform::CollectionViewCell(QStringLiteral("Cells"));
    });
    grid->setItemSize(QSizeF(90, 40));
    grid->setMinimumInteritemSpacing(10);
    grid->setMinimumLineSpacing(10);
    grid->setSectionInset(QMarginsF(10, 10, 10, 10));
    grid->setDataSource(&cities);
    grid->setDelegate(&cities);
    grid->show();
    grid->reloadData();
    // Three per line: 10 + 90 + 15 + 90 + 15 + 90 + 10 = 320.
    QCOMPARE(grid->rectForItemAtIndexPath(IndexPath::forItem(0, 0)), QRectF(10, 10, 90, 40));
    QCOMPARE(grid->rectForItemAtIndexPath(IndexPath::forItem(2, 0)).right(), 310.0);
    // The second line starts at inset 10 + height 40 + line spacing 10 = 60.
    QCOMPARE(grid->rectForItemAtIndexPath(IndexPath::forItem(3, 0)).top(), 60.0);
    // Lines repeat every 50 points, so the 300-high view shows at most 7 lines of 3 items.
    QVERIFY(made <= 21);
    grid->setContentOffset(QPointF(0, 5000));
    grid->setContentOffset(QPointF(0, 10000));
    // Scrolling adds at most one more line of cells, three, to the first count.
    QVERIFY(made <= 24);
    platform::CollectionViewCell *cell = grid->cellForItemAtIndexPath(IndexPath::forItem(601, 0));
    QVERIFY(cell);
    driver.click(cell);
    QCOMPARE(cities.picked, QList<int> {601});
}

// Three sections of 20 rows, each with a header view 30 points high.
class Sections : public QObject, public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    int numberOfSectionsInTableView(TableView *) override { return 3; }
    int numberOfRowsInSection(TableView *, int) override { return 20; }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        // Dequeued with an index path, and no registerCell appears for "row" in this test.
        TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("row"), indexPath);
        cell->textLabel()->setText(QStringLiteral("%1-%2").arg(indexPath.section).arg(indexPath.row));
        return cell;
    }
    QWidget *viewForHeaderInSection(TableView *, int section) override
    {
        // Each call makes a new header and keeps a guarded pointer to it, so headers the table
        // deletes show up as null entries.
        auto *header = new platform::View(QRect(0, 0, 320, 30), nullptr);
        header->setObjectName(QStringLiteral("header%1").arg(section));
        headers.append(header);
        return header;
    }
    QList<QPointer<QWidget>> headers;
};

void TestTableView::plainSectionHeadersStayPinned_data()
{
    // A section is 30 + 20 * 44 = 910 high; section 1 starts at 910.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("header0");
    QTest::addColumn<int>("header1");
    // At offset 0 both headers sit at their sections' tops.
    QTest::newRow("top") << int(TableView::Style::Plain) << 0 << 0 << 910;
    // Inside section 0 its header follows the offset: 400.
    QTest::newRow("inside section 0: pinned") << int(TableView::Style::Plain) << 400 << 400 << 910;
    // At 900 a pinned header 0 would overlap section 1, so it stops at 880.
    QTest::newRow("pushed up by section 1") << int(TableView::Style::Plain) << 900 << 880 << 910;
    // Section 1's header pins at the offset while header 0 stays at 880.
    QTest::newRow("section 1 pinned") << int(TableView::Style::Plain) << 1000 << 880 << 1000;
    // Grouped headers stay at their sections' tops whatever the offset.
    QTest::newRow("grouped scrolls along") << int(TableView::Style::Grouped) << 400 << 0 << 910;
}

void TestTableView::plainSectionHeadersStayPinned()
{
    QFETCH(int, style);
    QFETCH(int, offset);
    QFETCH(int, header0);
    QFETCH(int, header1);
    ScreenDriver driver;
    Sections sections;
    // The style is carried as an int in the data table and cast back here.
    auto *table = new TableView(QRect(0, 64, 320, 440), TableView::Style(style), driver.window());
    table->setSectionHeaderHeight(30);
    table->setSectionFooterHeight(0);
    table->setDataSource(&sections);
    table->setDelegate(&sections);
    table->show();
    table->reloadData();
    QCOMPARE(table->rectForSection(1).top(), 910.0);
    table->setContentOffset(QPointF(0, offset));
    // The views of the last reload (earlier ones are on their way out).
    QWidget *first = sections.headers.value(sections.headers.size() - 3);
    QWidget *second = sections.headers.value(sections.headers.size() - 2);
    QVERIFY(first && second);
    QCOMPARE(first->objectName(), QStringLiteral("header0"));
    QCOMPARE(first->y(), header0);
    QCOMPARE(second->y(), header1);
    // Headers lie above the rows they cover, and the rows under a pinned
    // header are still laid out where they belong.
    const IndexPath under = table->indexPathForRowAtPoint(QPointF(10, offset + 40));
    QVERIFY(under.isValid());
    QCOMPARE(table->cellForRowAtIndexPath(under)->geometry(),
             table->rectForRowAtIndexPath(under).toRect());
}

// A list reloaded with fewer rows than its position needs: on the next
// layout the position is back inside the content, the rows are drawn, and a
// tap on the top row reaches that row.
void TestTableView::shorterContentBringsThePositionBack_data()
{
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("expectedTop");
    // Five rows (220) are shorter than the 440-point screen, so the position goes back to 0 and
    // row 0 is on top.
    QTest::newRow("fewer than a screen") << 5 << 0;
    // 15 rows give a maximum offset of 660 - 440 = 220, which puts row 5 at the top.
    QTest::newRow("a page and a bit") << 15 << 15 - 10;
    // -1 stands for an empty list with no rows to draw.
    QTest::newRow("none") << 0 << -1;
}
void TestTableView::shorterContentBringsThePositionBack()
{
    QFETCH(int, remaining);
    QFETCH(int, expectedTop);
    ScreenDriver driver;
    Rows rows(60);
    TableView *table = makeTable(driver, rows);
    // Row 40 at the top: an offset of 1760, beyond what any of the shorter lists allows.
    table->setContentOffset(QPointF(0, 44 * 40));
    rows.rows = rows.rows.mid(0, remaining);
    table->reloadData();
    // Waits until the offset has come back within the content, then requires it to sit exactly at
    // the maximum.
    QVERIFY(ScreenDriver::waitUntil([&] { return table->contentOffset().y() <= table->maximumContentOffset().y(); }));
    QCOMPARE(table->contentOffset().y(), table->maximumContentOffset().y());
    if (expectedTop < 0) {
        QVERIFY(table->visibleCells().isEmpty());
        // The empty case stops here, so the grid part below only runs with 5 or 15 items.
        return;
    }
    const IndexPath top = table->indexPathsForVisibleRows().value(0);
    QVERIFY(top.row <= expectedTop);
    QCOMPARE(shownTexts(table).first(), rows.rows.at(top.row));
    // The row drawn at the top of the list is the one a tap there selects.
    TableViewCell *cell = table->cellForRowAtIndexPath(top);
    QVERIFY(cell && cell->isVisible());
    // The middle of the top cell, taken from the cell's content position minus the offset and
    // mapped from the table to the window, so the lookup finds what a finger there would hit.
    const QPoint finger = table->mapTo(driver.window(), QPoint(40, int(cell->geometry().top() - table->contentOffset().y()) + 22));
    // The widget found there must be the cell or a child of it, directly or deeper down.
    QCOMPARE(driver.window()->childAt(finger)->parentWidget() == cell || cell->isAncestorOf(driver.window()->childAt(finger)), true);
    driver.click(cell, QPoint(40, 22));
    QCOMPARE(rows.selected, QList<int> {top.row});

    // The same for a grid.
    Items items;
    auto *grid = new platform::CollectionView(QRect(0, 0, 320, 300), driver.window());
    grid->registerCell(QStringLiteral("Cells"), [] { return new platform::CollectionViewCell(QStringLiteral("Cells")); });
    grid->setItemSize(QSizeF(90, 40));
    grid->setDataSource(&items);
    grid->show();
    grid->reloadData();
    // An offset of 3000 is far beyond what 5 or 15 items need.
    grid->setContentOffset(QPointF(0, 3000));
    items.count = remaining;
    grid->reloadData();
    QVERIFY(ScreenDriver::waitUntil([&] { return grid->contentOffset().y() <= grid->maximumContentOffset().y(); }));
    // Once the offset is back, the last remaining item has a cell.
    QVERIFY(grid->cellForItemAtIndexPath(IndexPath::forItem(remaining - 1, 0)));
}

// A reload while rows are still sliding from a change: the rows drawn are
// the new data, in order, where the layout puts them, and stay there.
void TestTableView::reloadEndsRowSlides_data()
{
    QTest::addColumn<bool>("deleteFirst");
    QTest::newRow("after a deletion") << true;
    QTest::newRow("after an insertion") << false;
}
void TestTableView::reloadEndsRowSlides()
{
    QFETCH(bool, deleteFirst);
    ScreenDriver driver;
    Rows rows(8);
    TableView *table = makeTable(driver, rows);
    // Real speed, so the delete or insert below leaves rows sliding.
    platform::AnimationSpeed::setFactor(1.0);
    if (deleteFirst) {
        rows.rows.removeAt(1);
        rows.rows.removeAt(1);
        table->deleteRows({IndexPath(1, 0), IndexPath(2, 0)}, TableView::RowAnimation::Right);
    } else {
        rows.rows.insert(0, QStringLiteral("new"));
        table->insertRows({IndexPath(0, 0)}, TableView::RowAnimation::Top);
    }
    // 30 ms puts the reload in the middle of the slide.
    ScreenDriver::processEvents(30);
    // The answer reloads the list with other rows.
    rows.rows = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    table->reloadData();
    // True when every visible cell sits exactly on its layout rect and the texts, sorted by each
    // cell's y through the map, match the new data in order.
    auto drawnRight = [&] {
        QStringList texts;
        QMap<int, QString> byTop;
        for (TableViewCell *cell : table->visibleCells()) {
            if (cell->geometry() != table->rectForRowAtIndexPath(cell->indexPath()).toAlignedRect())
                return false;
            byTop.insert(cell->y(), cell->textLabel()->text());
        }
        return byTop.values() == rows.rows;
    };
    QVERIFY(drawnRight());
    // 450 ms lets any leftover slide run out before the speed factor goes back to 0 and the check
    // is repeated.
    ScreenDriver::processEvents(450);
    platform::AnimationSpeed::setFactor(0.0);
    QVERIFY(drawnRight());
}

// A touch that turns into a scroll: the row under it is not left
// highlighted, and nothing is selected, in tables and grids.
void TestTableView::dragFromARowSelectsNothing_data()
{
    QTest::addColumn<bool>("grid");
    QTest::newRow("table") << false;
    QTest::newRow("grid") << true;
}
void TestTableView::dragFromARowSelectsNothing()
{
    QFETCH(bool, grid);
    ScreenDriver driver;
    if (!grid) {
        Rows rows(200);
        TableView *table = makeTable(driver, rows);
        // Three rounds, each starting on the third visible row, so later rounds press cells that
        // may have been reused.
        for (int round = 0; round < 3; ++round) {
            TableViewCell *cell = table->cellForRowAtIndexPath(table->indexPathsForVisibleRows().value(2));
            QVERIFY(cell);
            // The pressed cell may be deleted as rows go by, so it is held through a guarded
            // pointer.
            QPointer<TableViewCell> pressed(cell);
            // The drag starts inside the cell and ends 220 points higher, far enough to scroll.
            driver.drag(cell, QPoint(40, 20), QPoint(40, -200), 10, 10);
            QVERIFY(ScreenDriver::waitUntil([&] { return !table->isDragging() && !table->isDecelerating(); }));
            // Lets any late highlight or release events arrive before the checks.
            ScreenDriver::processEvents(20);
            for (TableViewCell *shown : table->visibleCells())
                QVERIFY2(!shown->isHighlighted(), qPrintable(shown->textLabel()->text()));
            QVERIFY(!pressed || !pressed->isHighlighted());
        }
        QVERIFY(table->contentOffset().y() > 0);
        QVERIFY(rows.selected.isEmpty());
        return;
    }
    Items items;
    auto *view = new platform::CollectionView(QRect(0, 0, 320, 400), driver.window());
    view->registerCell(QStringLiteral("Cells"), [] { return new platform::CollectionViewCell(QStringLiteral("Cells")); });
    view->setItemSize(QSizeF(90, 40));
    view->setDataSource(&items);
    view->setDelegate(&items);
    view->show();
    view->reloadData();
    platform::CollectionViewCell *cell = view->cellForItemAtIndexPath(IndexPath::forItem(4, 0));
    QVERIFY(cell);
    // The same 220-point upward drag, starting on item 4.
    driver.drag(cell, QPoint(40, 20), QPoint(40, -200), 10, 10);
    QVERIFY(ScreenDriver::waitUntil([&] { return !view->isDragging() && !view->isDecelerating(); }));
    ScreenDriver::processEvents(20);
    QVERIFY(view->contentOffset().y() > 0);
    QVERIFY(items.picked.isEmpty());
}

// The row got the press, then the scroller takes the finger over and the
// row hears nothing more of it (as with a real flick gesture): the row is not
// left highlighted, and a later release selects nothing.
void TestTableView::scrollTakingOverAPressCancelsIt()
{
    ScreenDriver driver;
    Rows rows(200);
    TableView *table = makeTable(driver, rows);
    TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath(2, 0));
    QVERIFY(cell);
    // A press alone highlights the row.
    QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, QPoint(40, 20));
    QVERIFY(cell->isHighlighted());
    QScroller *scroller = table->scroller();
    QVERIFY(scroller);
    // The press point relative to the viewport, so the scroller sees the spot the mouse press hit.
    const QPointF start = table->viewport()->mapFromGlobal(cell->mapToGlobal(QPoint(40, 20)));
    qint64 time = 1000;
    scroller->handleInput(QScroller::InputPress, start, time);
    // Eight moves of 25 points, 16 ms apart, carry the finger 200 points up.
    for (int step = 1; step <= 8; ++step)
        scroller->handleInput(QScroller::InputMove, start - QPointF(0, 25 * step), time += 16);
    QVERIFY(table->isDragging());
    // Once the scroller has taken the finger, the row's highlight is gone.
    QVERIFY(!cell->isHighlighted());
    scroller->handleInput(QScroller::InputRelease, start - QPointF(0, 200), time += 16);
    // The mouse release reaches the cell after the scroll took over and must not select it.
    QTest::mouseRelease(cell, Qt::LeftButton, Qt::NoModifier, QPoint(40, 20));
    QVERIFY(ScreenDriver::waitUntil([&] { return !table->isDragging() && !table->isDecelerating(); }));
    QVERIFY(rows.selected.isEmpty());
    QVERIFY(!cell->isHighlighted());
}

QTEST_MAIN(TestTableView)
#include "tst_tableview.moc"
