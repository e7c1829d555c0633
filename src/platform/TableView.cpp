/*
 * Lays out a table of sections, each with an optional header, rows and an optional footer, and
 * keeps cells only for the rows inside the viewport. Cells come from the data source and go back
 * to the base scroll view's reuse pool. reloadData() clears the cells, and computeLayout() asks
 * the data source and delegate for counts, heights and section views and stores each section's
 * offsets. layoutVisibleCells() then maps the visible range to index paths, recycles cells that
 * left it and creates the missing ones. m_inLayout blocks re-entry from callbacks and defers
 * reloads asked for meanwhile. insertRows() and deleteRows() remap the visible cells to their new
 * index paths and slide them from their old positions.
 */
#include "platform/TableView.h"

#include "platform/AnimationSpeed.h"
#include "platform/ShowBatch.h"

#include <QPropertyAnimation>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
const QColor kGroupedBackground(239, 239, 244);
constexpr qreal kPlainHeaderHeight = 22;
constexpr qreal kGroupedFirstHeaderHeight = 35;
constexpr qreal kGroupedHeaderHeight = 17;
constexpr qreal kGroupedFooterHeight = 17;
// Object name that marks a cell's slide animations, so endRowSlides() can find them among the
// cell's children.
const char *const kRowSlideName = "tableRowSlide";

// Ends the row slides running on a cell: at their end when `atEnd`, else
// where the layout puts the cell next.
void endRowSlides(QWidget *cell, bool atEnd)
{
    const auto slides = cell->findChildren<QPropertyAnimation *>(QLatin1String(kRowSlideName),
                                                                 Qt::FindDirectChildrenOnly);
    // With atEnd false, the cell stays where the slide left it and the next placeCell() sets its
    // frame.
    for (QPropertyAnimation *slide : slides) {
        if (atEnd)
            cell->move(slide->endValue().toPoint());
        slide->stop(); // deletes itself
    }
}
} // namespace

qreal TableView::Section::rowsHeight() const
{
    // Without per-row heights every row is uniformHeight tall. Otherwise rowTops holds rows + 1
    // offsets and the last one is the total: heights 44, 60 and 44 give [0, 44, 104, 148] and a
    // total of 148.
    if (rowTops.empty())
        return rows * uniformHeight;
    return rowTops.back();
}

qreal TableView::Section::rowTop(int row) const
{
    if (rowTops.empty())
        return row * uniformHeight;
    return rowTops[size_t(row)];
}

qreal TableView::Section::rowHeight(int row) const
{
    if (rowTops.empty())
        return uniformHeight;
    // Needs 0 <= row < rows; the height is the gap to the next row's top.
    return rowTops[size_t(row) + 1] - rowTops[size_t(row)];
}

int TableView::Section::rowAt(qreal y) const
{
    if (rows <= 0)
        return -1;
    if (rowTops.empty()) {
        // A zero row height would divide by zero, so every y maps to row 0.
        if (uniformHeight <= 0)
            return 0;
        // Example: y 100 with rows 44 high gives floor(2.27), which is row 2; a y past the last
        // row is clamped to rows - 1.
        return qBound(0, int(std::floor(y / uniformHeight)), rows - 1);
    }
    // rowTops has rows + 1 entries; find the last top <= y.
    auto it = std::upper_bound(rowTops.begin(), rowTops.begin() + rows, y);
    // With tops [0, 44, 104, 148], y 50 stops at 104 (index 2) and gives row 1; a negative y gives
    // -1, which is clamped to 0.
    const int index = int(it - rowTops.begin()) - 1;
    return qBound(0, index, rows - 1);
}

TableView::TableView(Style style, QWidget *parent)
    : CellScrollView(parent)
    , m_style(style)
{
    setBackgroundColor(style == Style::Grouped ? kGroupedBackground : QColor(Qt::white));
    setAlwaysBounceVertical(true);
    setShowsHorizontalScrollIndicator(false);
}

TableView::TableView(const QRect &frame, Style style, QWidget *parent)
    : TableView(style, parent)
{
    setGeometry(frame);
}

TableView::~TableView()
{
    // Cells and header views are children of the content widget and go
    // with it; no callbacks from here on.
    m_dataSource.reset();
    m_tableDelegate.reset();
    ScrollView::setDelegate(nullptr);
}

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    // Until reloadData() runs again the table counts as not loaded, so layoutVisibleCells() makes
    // no cells and row changes fall back to a full reload.
    setLoaded(false);
}

TableViewDataSource *TableView::dataSource() const
{
    return m_dataSource.get();
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_tableDelegate = delegate;
    // The one object serves as both the table delegate and the base class's scroll delegate.
    ScrollView::setDelegate(delegate);
}

TableViewDelegate *TableView::tableDelegate() const
{
    return m_tableDelegate.get();
}

void TableView::registerCell(const QString &identifier, std::function<TableViewCell *()> factory)
{
    registerCellFactory(identifier, factory ? CellFactory(std::move(factory)) : CellFactory());
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    return static_cast<TableViewCell *>(dequeuePooledCell(identifier));
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier, const IndexPath &)
{
    // When no pooled cell is available, a Default-style cell with this identifier is made.
    return static_cast<TableViewCell *>(dequeueOrMakeCell(
        identifier, [&identifier] { return new TableViewCell(TableViewCell::Style::Default, identifier); }));
}

void TableView::setRowHeight(qreal height)
{
    // Negative heights become 0. The new height takes effect through a reload only when data was
    // already loaded.
    m_rowHeight = qMax<qreal>(0, height);
    if (isLoaded())
        reloadData();
}

void TableView::setSectionHeaderHeight(qreal height)
{
    // Unlike the row height, this is not clamped: a negative value means there is no table-wide
    // height, and supplementaryHeight() falls back to the style default.
    m_sectionHeaderHeight = height;
    if (isLoaded())
        reloadData();
}

void TableView::setSectionFooterHeight(qreal height)
{
    m_sectionFooterHeight = height;
    if (isLoaded())
        reloadData();
}

void TableView::setTableHeaderView(QWidget *view)
{
    setTableEndView(m_tableHeader, view);
}

void TableView::setTableFooterView(QWidget *view)
{
    setTableEndView(m_tableFooter, view);
}

void TableView::setTableEndView(QPointer<QWidget> &slot, QWidget *view)
{
    // Setting the same view again does nothing; a replaced view is deleted later, not at once.
    if (slot == view)
        return;
    if (slot)
        slot->deleteLater();
    slot = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    if (isLoaded()) {
        // Only a loaded table relayouts. computeLayout() places the header at y 0 and the footer
        // after the last section.
        computeLayout();
        layoutVisibleCells();
    }
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    applySeparators();
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    applySeparators();
}

void TableView::setSeparatorInset(const QMargins &inset)
{
    m_separatorInset = inset;
    applySeparators();
}

void TableView::applySeparators()
{
    // Only cells now on screen are updated; cells made later get the current settings in
    // layoutVisibleCells().
    const auto &cells = visibleCellMap();
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        applySeparator(it.value(), it.key());
}

int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return m_sections[size_t(section)].rows;
}

void TableView::reloadData()
{
    if (m_inLayout) {
        // Asked from a callback during layout: done when layout finishes.
        m_reloadPending = true;
        return;
    }
    setLoaded(true);
    // Rows drawn after a reload are exactly the new data: no slide of an
    // earlier change goes on moving a reused cell.
    for (ReusableCell *cell : visibleCellMap())
        endRowSlides(cell, false);
    // The rows' cells appear with one show of the content.
    const ShowBatch batch(contentView());
    recycleAllCells();
    // The selection is dropped together with all the cells.
    m_selected = IndexPath(-1, -1);
    computeLayout();
    layoutVisibleCells();
}

TableViewCell *TableView::makeCell(const IndexPath &indexPath)
{
    TableViewDataSource *ds = m_dataSource.get();
    TableViewCell *cell = ds ? ds->cellForRowAtIndexPath(this, indexPath) : nullptr;
    // A missing data source or a null cell yields a blank cell and a warning, so every visible row
    // still has a cell.
    if (!cell) {
        qWarning("TableView: the data source gave no cell for row %d of section %d", indexPath.row,
                 indexPath.section);
        cell = new TableViewCell();
    }
    if (adoptCell(cell))
        ++m_cellsAdopted;
    // A cell from the pool may still be sliding for the row it showed.
    endRowSlides(cell, false);
    return cell;
}

qreal TableView::supplementaryHeight(QWidget *view, qreal asked, qreal tableWide, qreal groupedDefault) const
{
    // The delegate's value comes first, then the table-wide value, then the grouped default; a
    // negative value counts as unset. Example: in a plain table with neither value set, a header
    // view of height 0 gets a height of 22, and a section without a view gets 0.
    if (asked >= 0)
        return asked;
    if (tableWide >= 0)
        return tableWide;
    if (m_style == Style::Grouped)
        return groupedDefault;
    // Plain tables show a header or footer only where there is a view.
    return view ? (view->height() > 0 ? view->height() : kPlainHeaderHeight) : 0;
}

void TableView::placeSupplementary(QWidget *view, qreal y, qreal height)
{
    view->setParent(contentView());
    view->setGeometry(0, int(std::lround(y)), viewport()->width(), int(std::lround(height)));
    view->show();
    // Raised so the view stays above the row cells.
    view->raise();
}

void TableView::computeLayout()
{
    TableViewDataSource *ds = m_dataSource.get();
    TableViewDelegate *d = m_tableDelegate.get();
    const int width = viewport()->width();

    // The row tops' buffers are kept for the new layout: a long table then
    // reloads without allocating and faulting in its tops again.
    std::vector<std::vector<qreal>> spareTops;
    spareTops.reserve(m_sections.size());
    for (Section &section : m_sections) {
        // Section views are rebuilt on every layout: the old ones are deleted later and the
        // delegate is asked for new ones below.
        if (section.header)
            section.header->deleteLater();
        if (section.footer)
            section.footer->deleteLater();
        spareTops.push_back(std::move(section.rowTops));
    }
    m_sections.clear();

    qreal y = 0;
    if (m_tableHeader) {
        m_tableHeader->setGeometry(0, 0, width, m_tableHeader->height());
        m_tableHeader->show();
        y += m_tableHeader->height();
    }
    // A negative section or row count from the data source is treated as 0.
    const int sectionCount = ds ? qMax(0, ds->numberOfSectionsInTableView(this)) : 0;
    m_sections.resize(size_t(sectionCount));
    for (int s = 0; s < sectionCount; ++s) {
        Section &section = m_sections[size_t(s)];
        section.rows = qMax(0, ds->numberOfRowsInSection(this, s));
        section.uniformHeight = m_rowHeight;

        QWidget *header = d ? d->viewForHeaderInSection(this, s) : nullptr;
        section.headerHeight = supplementaryHeight(header, d ? d->heightForHeaderInSection(this, s) : -1,
                                                   m_sectionHeaderHeight,
                                                   s == 0 ? kGroupedFirstHeaderHeight : kGroupedHeaderHeight);
        QWidget *footer = d ? d->viewForFooterInSection(this, s) : nullptr;
        section.footerHeight = supplementaryHeight(footer, d ? d->heightForFooterInSection(this, s) : -1,
                                                   m_sectionFooterHeight, kGroupedFooterHeight);
        section.top = y;

        // Per-row heights when the delegate gives any.
        const qreal firstHeight = d && section.rows > 0 ? d->heightForRowAtIndexPath(this, IndexPath(0, s)) : -1;
        // The first row decides the mode. If its height is negative, the whole section uses
        // m_rowHeight and rowTops stays empty, whatever later rows would answer. Otherwise a
        // negative later height falls back to m_rowHeight: 44, -1 and 60 with m_rowHeight 50 give
        // tops [0, 44, 94, 154].
        if (firstHeight >= 0) {
            if (size_t(s) < spareTops.size())
                section.rowTops = std::move(spareTops[size_t(s)]);
            // A section without a spare buffer starts from an empty vector; resize gives rows + 1
            // entries either way.
            section.rowTops.resize(size_t(section.rows) + 1);
            qreal *tops = section.rowTops.data();
            tops[0] = 0;
            qreal top = firstHeight;
            for (int r = 1; r < section.rows; ++r) {
                tops[r] = top;
                const qreal h = d->heightForRowAtIndexPath(this, IndexPath(r, s));
                top += h >= 0 ? h : m_rowHeight;
            }
            tops[section.rows] = top;
        }
        if (header) {
            placeSupplementary(header, y, section.headerHeight);
            section.header = header;
        }
        // y moves past the header and the rows, so the footer sits right after the last row.
        y += section.headerHeight + section.rowsHeight();
        if (footer) {
            placeSupplementary(footer, y, section.footerHeight);
            section.footer = footer;
        }
        y += section.footerHeight;
    }
    if (m_tableFooter) {
        m_tableFooter->setGeometry(0, int(std::lround(y)), width, m_tableFooter->height());
        m_tableFooter->show();
        y += m_tableFooter->height();
    }
    // The total, including the table header and footer, becomes the content height.
    m_layoutHeight = y;
    updateContentSizeFromLayout();
    pinSectionViews();
}

void TableView::pinSectionViews()
{
    // Plain tables keep the header of the section at the top of the screen
    // in view while its rows scroll under it, until the end of the section
    // pushes it up; footers likewise stay at the bottom.
    if (m_style != Style::Plain)
        return;
    // Both edges leave out the content insets, so pinned views stop below a top inset and above a
    // bottom one.
    const qreal top = contentOffset().y() + contentInset().top();
    const qreal bottom = contentOffset().y() + viewport()->height() - contentInset().bottom();
    for (const Section &section : m_sections) {
        const qreal end = section.top + section.headerHeight + section.rowsHeight() + section.footerHeight;
        if (section.header) {
            const qreal natural = section.top;
            const qreal limit = end - section.headerHeight;
            // Example: a section at 100 with a 22-point header, 200 points of rows and no footer
            // ends at 322. With the visible top at 150 the header sits at 150; at 310 it stops at
            // 300; at 50 it stays at 100.
            const qreal y = qMax(natural, qMin(top, limit));
            const int rounded = int(std::lround(y));
            // Moved only when the rounded y changes, so a pass with nothing to change moves
            // nothing.
            if (section.header->y() != rounded)
                section.header->move(0, rounded);
        }
        if (section.footer) {
            const qreal natural = end - section.footerHeight;
            const qreal limit = section.top + section.headerHeight;
            // The footer rides at the visible bottom, but never above the section's rows and never
            // below its own place.
            const qreal y = qMin(natural, qMax(bottom - section.footerHeight, limit));
            const int rounded = int(std::lround(y));
            if (section.footer->y() != rounded)
                section.footer->move(0, rounded);
        }
    }
}

void TableView::updateContentSizeFromLayout()
{
    // The earlier flag is restored rather than cleared, so a caller that is already inside a
    // layout keeps its guard.
    const bool was = m_inLayout;
    m_inLayout = true; // no cell layout from inside setContentSize
    setContentSize(QSizeF(viewport()->width(), m_layoutHeight));
    m_inLayout = was;
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath &indexPath) const
{
    // Out-of-range sections or rows give an empty rect.
    if (indexPath.section < 0 || indexPath.section >= int(m_sections.size()))
        return {};
    const Section &section = m_sections[size_t(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= section.rows)
        return {};
    // The row's y is the section top plus its header height plus the row's offset within the
    // section; the rect is as wide as the viewport.
    return QRectF(0, section.top + section.headerHeight + section.rowTop(indexPath.row), viewport()->width(),
                  section.rowHeight(indexPath.row));
}

QRectF TableView::rectForSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const Section &s = m_sections[size_t(section)];
    return QRectF(0, s.top, viewport()->width(), s.headerHeight + s.rowsHeight() + s.footerHeight);
}

IndexPath TableView::indexPathForRowAtPoint(const QPointF &point) const
{
    // Only y is tested: points over headers, over footers or past the last section give (-1, -1).
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section &section = m_sections[size_t(s)];
        const qreal rowsTop = section.top + section.headerHeight;
        if (point.y() >= rowsTop && point.y() < rowsTop + section.rowsHeight() && section.rows > 0)
            return IndexPath(section.rowAt(point.y() - rowsTop), s);
    }
    return IndexPath(-1, -1);
}

IndexPath TableView::indexPathForCell(const TableViewCell *cell) const
{
    return indexPathOfVisibleCell(cell);
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath) const
{
    return static_cast<TableViewCell *>(visibleCell(indexPath));
}

QList<TableViewCell *> TableView::visibleCells() const
{
    return visibleCellsAs<TableViewCell>();
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    return visibleCellMap().keys();
}

void TableView::applySeparator(ReusableCell *reusable, const IndexPath &indexPath)
{
    auto *cell = static_cast<TableViewCell *>(reusable);
    cell->setSeparatorColor(m_separatorColor);
    // The grouped style runs the last separator of a section edge to edge.
    QMargins inset = m_separatorInset;
    if (m_style == Style::Grouped && indexPath.section >= 0 && indexPath.section < int(m_sections.size())
        && indexPath.row == m_sections[size_t(indexPath.section)].rows - 1)
        inset = QMargins();
    cell->setSeparatorInset(inset);
    cell->setSeparatorVisible(m_separatorStyle == SeparatorStyle::SingleLine);
}

void TableView::placeCell(ReusableCell *cell, const IndexPath &indexPath)
{
    // toAlignedRect() rounds outward to whole pixels, and the frame is set only when it differs,
    // so unchanged cells get no move or resize.
    const QRect frame = rectForRowAtIndexPath(indexPath).toAlignedRect();
    setCellIndexPath(cell, indexPath);
    if (cell->geometry() != frame)
        cell->setGeometry(frame);
}

void TableView::placeVisibleCells()
{
    const auto &cells = visibleCellMap();
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        placeCell(it.value(), it.key());
}

void TableView::layoutVisibleCells()
{
    // Re-entry from a callback and an unloaded table both return at once, so rows are made only
    // after reloadData().
    if (m_inLayout || !isLoaded())
        return;
    m_inLayout = true;
    // The guard lets the loop stop if a data-source or delegate callback deletes the table.
    QPointer<TableView> self(this);

    const qreal top = contentOffset().y();
    const qreal bottom = top + viewport()->height();
    QList<IndexPath> needed;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section &section = m_sections[size_t(s)];
        if (section.rows <= 0)
            continue;
        const qreal rowsTop = section.top + section.headerHeight;
        const qreal rowsBottom = rowsTop + section.rowsHeight();
        if (rowsBottom <= top || rowsTop >= bottom)
            continue;
        // Starts at the row under the visible top instead of scanning the section from its first
        // row.
        const int first = section.rowAt(qMax<qreal>(0, top - rowsTop));
        for (int r = first; r < section.rows; ++r) {
            if (rowsTop + section.rowTop(r) >= bottom)
                break;
            // Zero-height rows that start above the visible top are skipped, since they show no
            // pixels.
            if (section.rowHeight(r) <= 0 && rowsTop + section.rowTop(r) < top)
                continue;
            needed.append(IndexPath(r, s));
        }
    }

    // Rows that left the screen give their cells back first, so the new
    // rows can reuse them.
    recycleCellsExcept(QSet<IndexPath>(needed.cbegin(), needed.cend()));

    // needed is in section and row order, so cells are made from top to bottom.
    for (const IndexPath &indexPath : std::as_const(needed)) {
        if (ReusableCell *cell = visibleCell(indexPath)) {
            placeCell(cell, indexPath);
            continue;
        }
        TableViewCell *cell = makeCell(indexPath);
        if (!self)
            return;
        // Recorded as the row's visible cell before it is placed and before the delegate hears of
        // it.
        setVisibleCell(indexPath, cell);
        placeCell(cell, indexPath);
        applySeparator(cell, indexPath);
        // A reused cell takes its selected state from m_selected, not from the row it showed
        // before.
        cell->setSelected(indexPath == m_selected);
        cell->show();
        cell->layoutSubviews();
        // Section headers stay above the rows.
        for (const Section &section : m_sections) {
            if (section.header)
                section.header->raise();
            if (section.footer)
                section.footer->raise();
        }
        if (TableViewDelegate *d = m_tableDelegate.get())
            d->willDisplayCell(this, cell, indexPath);
        if (!self)
            return;
    }
    pinSectionViews();
    m_inLayout = false;
    // A reloadData() asked for during the pass runs now, after the guard is cleared.
    if (m_reloadPending) {
        m_reloadPending = false;
        reloadData();
    }
}

void TableView::relayout()
{
    computeLayout();
    // Cells are moved to their new rects before layoutVisibleCells() decides which rows stay.
    placeVisibleCells();
    layoutVisibleCells();
}

void TableView::cellTapped(ReusableCell *reusable)
{
    auto *cell = static_cast<TableViewCell *>(reusable);
    const IndexPath indexPath = cell->indexPath();
    // With selection off, or with a cell that is not on a row, the tap only clears the highlight.
    if (!m_allowsSelection || !indexPath.isValid()) {
        cell->setHighlighted(false);
        return;
    }
    // Tapping the selected row again skips deselection and reports the selection again.
    if (m_selected.isValid() && m_selected != indexPath) {
        const IndexPath previous = m_selected;
        if (TableViewCell *old = cellForRowAtIndexPath(previous))
            old->setSelected(false);
        m_selected = IndexPath(-1, -1);
        // The deselect callback may delete the table, so the table is checked before going on.
        QPointer<TableView> self(this);
        if (TableViewDelegate *d = m_tableDelegate.get())
            d->didDeselectRowAtIndexPath(this, previous);
        if (!self)
            return;
    }
    m_selected = indexPath;
    cell->setHighlighted(false);
    cell->setSelected(true);
    QPointer<TableView> self(this);
    // The signal goes out before the delegate hears of the selection.
    Q_EMIT didSelectRow(indexPath);
    if (!self)
        return;
    if (TableViewDelegate *d = m_tableDelegate.get())
        d->didSelectRowAtIndexPath(this, indexPath);
}

void TableView::selectRow(const IndexPath &indexPath, bool animated, ScrollPosition position)
{
    // Unlike a tap, this sends neither the signal nor any delegate callback.
    if (m_selected.isValid())
        if (TableViewCell *old = cellForRowAtIndexPath(m_selected))
            old->setSelected(false);
    m_selected = indexPath;
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
    // With ScrollPosition::None the table does not scroll at all, whereas scrollToRow() with None
    // scrolls just enough to show the row.
    if (position != ScrollPosition::None)
        scrollToRow(indexPath, position, animated);
}

void TableView::deselectRow(const IndexPath &indexPath, bool animated)
{
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
    // The stored selection is cleared only when it is the row named.
    if (m_selected == indexPath)
        m_selected = IndexPath(-1, -1);
}

void TableView::scrollToRow(const IndexPath &indexPath, ScrollPosition position, bool animated)
{
    const QRectF row = rectForRowAtIndexPath(indexPath);
    // An out-of-range row gives an empty rect and no scroll.
    if (row.isNull())
        return;
    const qreal h = viewport()->height();
    qreal y = contentOffset().y();
    // Example: with a viewport 400 high and a row spanning 1000..1044, Top gives 1000, Middle 822
    // and Bottom 644; None leaves y alone unless the row is partly outside the viewport.
    switch (position) {
    case ScrollPosition::Top:
        y = row.top();
        break;
    case ScrollPosition::Middle:
        y = row.center().y() - h / 2;
        break;
    case ScrollPosition::Bottom:
        y = row.bottom() - h;
        break;
    case ScrollPosition::None:
        if (row.top() < y)
            y = row.top();
        else if (row.bottom() > y + h)
            y = row.bottom() - h;
        break;
    }
    const qreal maxY = maximumContentOffset().y();
    const qreal minY = minimumContentOffset().y();
    // The upper bound is never below the lower one, so content shorter than the viewport settles
    // at the minimum offset.
    y = qBound(minY, y, qMax(minY, maxY));
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

namespace {
// Sorted rows by section.
QHash<int, QList<int>> rowsBySection(const QList<IndexPath> &indexPaths)
{
    QHash<int, QList<int>> bySection;
    for (const IndexPath &p : indexPaths)
        bySection[p.section].append(p.row);
    // The insert remap depends on this ascending order.
    for (auto &rows : bySection)
        std::sort(rows.begin(), rows.end());
    return bySection;
}
} // namespace

void TableView::insertRows(const QList<IndexPath> &indexPaths, RowAnimation animation)
{
    const QHash<int, QList<int>> bySection = rowsBySection(indexPaths);
    // Each inserted row at or above the running row pushes it down by one. Inserting rows 1 and 3
    // moves old row 2 to 3 and then past 3 to 4, matching the new order 0, new, 1, new, 2.
    animateRowChange(
        [&bySection](const IndexPath &old) {
            IndexPath moved = old;
            const auto it = bySection.constFind(old.section);
            if (it != bySection.constEnd())
                for (int inserted : *it)
                    if (inserted <= moved.row)
                        ++moved.row;
            return moved;
        },
        indexPaths, animation);
}

void TableView::deleteRows(const QList<IndexPath> &indexPaths, RowAnimation animation)
{
    const QHash<int, QList<int>> bySection = rowsBySection(indexPaths);
    // Deleted rows map to (-1, -1) and lose their cells; other rows move up by the number of
    // deleted rows before them, so deleting 1 and 3 moves row 4 to 2. No rows are passed as added,
    // so nothing slides in.
    animateRowChange(
        [&bySection](const IndexPath &old) {
            const auto it = bySection.constFind(old.section);
            if (it == bySection.constEnd())
                return old;
            if (it->contains(old.row))
                return IndexPath(-1, -1);
            IndexPath moved = old;
            for (int deleted : *it)
                if (deleted < old.row)
                    --moved.row;
            return moved;
        },
        {}, animation);
}

void TableView::reloadRows(const QList<IndexPath> &indexPaths, RowAnimation)
{
    // Falls back to a full reload when the table is not loaded or is inside a layout, where
    // reloadData() defers itself.
    if (!isLoaded() || m_inLayout) {
        reloadData();
        return;
    }
    computeLayout();
    // The RowAnimation is ignored. Reloaded rows lose their cells, so layoutVisibleCells() asks
    // the data source for new ones.
    for (const IndexPath &p : indexPaths)
        recycleCell(p);
    placeVisibleCells();
    layoutVisibleCells();
}

void TableView::animateRowChange(const std::function<IndexPath(const IndexPath &)> &remap,
                                 const QList<IndexPath> &added, RowAnimation animation)
{
    if (!isLoaded()) {
        reloadData();
        return;
    }
    if (m_inLayout) {
        // A change asked for during layout becomes a full reload once the layout ends.
        m_reloadPending = true;
        return;
    }
    // A change during another one starts from where the earlier one ends.
    for (ReusableCell *cell : visibleCellMap())
        endRowSlides(cell, true);
    // Old positions of the cells that stay.
    QMap<IndexPath, ReusableCell *> moved;
    QHash<ReusableCell *, QPoint> oldPos;
    const QMap<IndexPath, ReusableCell *> before = visibleCellMap();
    // Each visible cell is remapped: cells of deleted rows go back to the pool, and the others are
    // keyed by their new index paths with their old positions kept for the slides.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const IndexPath next = remap(it.key());
        if (!next.isValid()) {
            enqueueCell(it.value());
            continue;
        }
        moved.insert(next, it.value());
        oldPos.insert(it.value(), it.value()->pos());
    }
    setVisibleCellMap(moved);
    // A deleted selected row leaves no selection; otherwise the selection follows its row.
    if (m_selected.isValid())
        m_selected = remap(m_selected);

    computeLayout();
    // Cells beyond the new row counts cannot stay.
    QSet<IndexPath> staying;
    // If the data source's new counts disagree with the change, cells past the end are recycled
    // here.
    for (const IndexPath &p : moved.keys())
        if (p.section < int(m_sections.size()) && p.row < m_sections[size_t(p.section)].rows)
            staying.insert(p);
    recycleCellsExcept(staying);
    placeVisibleCells();
    applySeparators();
    layoutVisibleCells();

    // There are no slides for RowAnimation::None or when the scaled duration comes out as 0.
    const int duration = animation == RowAnimation::None ? 0 : AnimationSpeed::scaled(300);
    if (duration <= 0)
        return;
    const auto &cells = visibleCellMap();
    // Slides start only after the cells are at their new frames, so each slide ends at the cell's
    // final position.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        ReusableCell *cell = it.value();
        const auto old = oldPos.constFind(cell);
        QPoint from;
        if (old != oldPos.cend()) {
            from = *old;
        } else if (added.contains(it.key())) {
            // New rows slide out from under the row above.
            from = cell->pos() - QPoint(0, cell->height());
        } else {
            // A cell made for a row that scrolled into view without being inserted appears without
            // a slide.
            continue;
        }
        if (from == cell->pos())
            continue;
        // Parented to the cell and named, so the animation goes with the cell and endRowSlides()
        // can end it.
        auto *slide = new QPropertyAnimation(cell, "pos", cell);
        slide->setObjectName(QLatin1String(kRowSlideName));
        slide->setDuration(duration);
        slide->setStartValue(from);
        slide->setEndValue(cell->pos());
        slide->setEasingCurve(QEasingCurve::InOutQuad);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

} // namespace platform
