#include "platform/TableView.h"

#include "platform/AnimationSpeed.h"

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
} // namespace

qreal TableView::Section::rowsHeight() const
{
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
    return rowTops[size_t(row) + 1] - rowTops[size_t(row)];
}

int TableView::Section::rowAt(qreal y) const
{
    if (rows <= 0)
        return -1;
    if (rowTops.empty()) {
        if (uniformHeight <= 0)
            return 0;
        return qBound(0, int(std::floor(y / uniformHeight)), rows - 1);
    }
    // rowTops has rows + 1 entries; find the last top <= y.
    auto it = std::upper_bound(rowTops.begin(), rowTops.begin() + rows, y);
    const int index = int(it - rowTops.begin()) - 1;
    return qBound(0, index, rows - 1);
}

TableView::TableView(Style style, QWidget *parent)
    : ScrollView(parent)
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
    m_dataSource = nullptr;
    m_tableDelegate = nullptr;
    m_dataSourceIsObject = false;
    m_tableDelegateIsObject = false;
    ScrollView::setDelegate(nullptr);
}

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    QObject *object = dynamic_cast<QObject *>(dataSource);
    m_dataSourceGuard = object;
    m_dataSourceIsObject = object != nullptr;
    m_loaded = false;
}

TableViewDataSource *TableView::dataSource() const
{
    return liveDataSource();
}

TableViewDataSource *TableView::liveDataSource() const
{
    if (m_dataSourceIsObject && m_dataSourceGuard.isNull())
        return nullptr;
    return m_dataSource;
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_tableDelegate = delegate;
    QObject *object = dynamic_cast<QObject *>(delegate);
    m_tableDelegateGuard = object;
    m_tableDelegateIsObject = object != nullptr;
    ScrollView::setDelegate(delegate);
}

TableViewDelegate *TableView::tableDelegate() const
{
    return liveDelegate();
}

TableViewDelegate *TableView::liveDelegate() const
{
    if (m_tableDelegateIsObject && m_tableDelegateGuard.isNull())
        return nullptr;
    return m_tableDelegate;
}

void TableView::registerCell(const QString &identifier, std::function<TableViewCell *()> factory)
{
    m_factories.insert(identifier, std::move(factory));
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    auto it = m_pool.find(identifier);
    if (it == m_pool.end() || it->isEmpty())
        return nullptr;
    TableViewCell *cell = it->takeLast();
    cell->prepareForReuse();
    return cell;
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier, const IndexPath &)
{
    if (TableViewCell *cell = dequeueReusableCell(identifier))
        return cell;
    const auto factory = m_factories.constFind(identifier);
    TableViewCell *cell = nullptr;
    if (factory != m_factories.constEnd() && *factory)
        cell = (*factory)();
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Default, identifier);
    if (cell->m_reuseIdentifier.isEmpty())
        cell->m_reuseIdentifier = identifier;
    return cell;
}

void TableView::setRowHeight(qreal height)
{
    m_rowHeight = qMax<qreal>(0, height);
    if (m_loaded)
        reloadData();
}

void TableView::setSectionHeaderHeight(qreal height)
{
    m_sectionHeaderHeight = height;
    if (m_loaded)
        reloadData();
}

void TableView::setSectionFooterHeight(qreal height)
{
    m_sectionFooterHeight = height;
    if (m_loaded)
        reloadData();
}

void TableView::setTableHeaderView(QWidget *view)
{
    if (m_tableHeader == view)
        return;
    if (m_tableHeader)
        m_tableHeader->deleteLater();
    m_tableHeader = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    if (m_loaded) {
        computeLayout();
        layoutVisibleCells();
    }
}

void TableView::setTableFooterView(QWidget *view)
{
    if (m_tableFooter == view)
        return;
    if (m_tableFooter)
        m_tableFooter->deleteLater();
    m_tableFooter = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    if (m_loaded) {
        computeLayout();
        layoutVisibleCells();
    }
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it)
        applySeparator(it.value(), it.key());
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it)
        applySeparator(it.value(), it.key());
}

void TableView::setSeparatorInset(const QMargins &inset)
{
    m_separatorInset = inset;
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it)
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
    m_loaded = true;
    recycleAll();
    if (m_selected.isValid()) {
        m_selected = IndexPath(-1, -1);
    }
    computeLayout();
    layoutVisibleCells();
}

void TableView::recycleAll()
{
    const auto cells = m_visible.values();
    m_visible.clear();
    for (TableViewCell *cell : cells)
        enqueue(cell);
}

void TableView::enqueue(TableViewCell *cell)
{
    if (!cell)
        return;
    cell->hide();
    cell->m_indexPath = IndexPath(-1, -1);
    cell->m_pressed = false;
    cell->m_highlighted = false;
    cell->m_selected = false;
    if (cell->m_reuseIdentifier.isEmpty()) {
        // Without an identifier a cell cannot be reused.
        cell->deleteLater();
        return;
    }
    m_pool[cell->m_reuseIdentifier].append(cell);
}

void TableView::adopt(TableViewCell *cell)
{
    if (cell->m_table != this) {
        if (!cell->m_table)
            ++m_cellsAdopted;
        cell->m_table = this;
    }
    if (cell->parentWidget() != contentView())
        cell->setParent(contentView());
    // A cell handed out from the pool and returned: it is in use again.
    auto it = m_pool.find(cell->m_reuseIdentifier);
    if (it != m_pool.end())
        it->removeAll(cell);
}

TableViewCell *TableView::makeCell(const IndexPath &indexPath)
{
    TableViewDataSource *ds = liveDataSource();
    TableViewCell *cell = ds ? ds->cellForRowAtIndexPath(this, indexPath) : nullptr;
    if (!cell) {
        qWarning("TableView: the data source gave no cell for row %d of section %d", indexPath.row,
                 indexPath.section);
        cell = new TableViewCell();
    }
    adopt(cell);
    return cell;
}

void TableView::computeLayout()
{
    TableViewDataSource *ds = liveDataSource();
    TableViewDelegate *d = liveDelegate();
    const int width = viewport()->width();

    for (Section &section : m_sections) {
        if (section.header)
            section.header->deleteLater();
        if (section.footer)
            section.footer->deleteLater();
    }
    m_sections.clear();

    qreal y = 0;
    if (m_tableHeader) {
        m_tableHeader->setGeometry(0, 0, width, m_tableHeader->height());
        m_tableHeader->show();
        y += m_tableHeader->height();
    }
    const int sectionCount = ds ? qMax(0, ds->numberOfSectionsInTableView(this)) : 0;
    m_sections.resize(size_t(sectionCount));
    for (int s = 0; s < sectionCount; ++s) {
        Section &section = m_sections[size_t(s)];
        section.rows = qMax(0, ds->numberOfRowsInSection(this, s));
        section.uniformHeight = m_rowHeight;

        QWidget *header = d ? d->viewForHeaderInSection(this, s) : nullptr;
        qreal headerHeight = d ? d->heightForHeaderInSection(this, s) : -1;
        if (headerHeight < 0)
            headerHeight = m_sectionHeaderHeight;
        if (headerHeight < 0) {
            if (m_style == Style::Grouped)
                headerHeight = s == 0 ? kGroupedFirstHeaderHeight : kGroupedHeaderHeight;
            else
                headerHeight = header ? (header->height() > 0 ? header->height() : kPlainHeaderHeight) : 0;
        }
        QWidget *footer = d ? d->viewForFooterInSection(this, s) : nullptr;
        qreal footerHeight = d ? d->heightForFooterInSection(this, s) : -1;
        if (footerHeight < 0)
            footerHeight = m_sectionFooterHeight;
        if (footerHeight < 0) {
            if (m_style == Style::Grouped)
                footerHeight = kGroupedFooterHeight;
            else
                footerHeight = footer ? (footer->height() > 0 ? footer->height() : kPlainHeaderHeight) : 0;
        }
        section.top = y;
        section.headerHeight = headerHeight;
        section.footerHeight = footerHeight;

        // Per-row heights when the delegate gives any.
        if (d && section.rows > 0 && d->heightForRowAtIndexPath(this, IndexPath(0, s)) >= 0) {
            section.rowTops.resize(size_t(section.rows) + 1);
            qreal top = 0;
            for (int r = 0; r < section.rows; ++r) {
                section.rowTops[size_t(r)] = top;
                const qreal h = d->heightForRowAtIndexPath(this, IndexPath(r, s));
                top += h >= 0 ? h : m_rowHeight;
            }
            section.rowTops[size_t(section.rows)] = top;
        }
        if (header) {
            header->setParent(contentView());
            header->setGeometry(0, int(std::lround(y)), width, int(std::lround(headerHeight)));
            header->show();
            header->raise();
            section.header = header;
        }
        y += headerHeight + section.rowsHeight();
        if (footer) {
            footer->setParent(contentView());
            footer->setGeometry(0, int(std::lround(y)), width, int(std::lround(footerHeight)));
            footer->show();
            footer->raise();
            section.footer = footer;
        }
        y += footerHeight;
    }
    if (m_tableFooter) {
        m_tableFooter->setGeometry(0, int(std::lround(y)), width, m_tableFooter->height());
        m_tableFooter->show();
        y += m_tableFooter->height();
    }
    m_layoutHeight = y;
    updateContentSizeFromLayout();
}

void TableView::updateContentSizeFromLayout()
{
    const bool was = m_inLayout;
    m_inLayout = true; // no cell layout from inside setContentSize
    setContentSize(QSizeF(viewport()->width(), m_layoutHeight));
    m_inLayout = was;
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath &indexPath) const
{
    if (indexPath.section < 0 || indexPath.section >= int(m_sections.size()))
        return {};
    const Section &section = m_sections[size_t(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= section.rows)
        return {};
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
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it)
        if (it.value() == cell)
            return it.key();
    return IndexPath(-1, -1);
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath) const
{
    return m_visible.value(indexPath, nullptr);
}

QList<TableViewCell *> TableView::visibleCells() const
{
    return m_visible.values();
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    return m_visible.keys();
}

void TableView::applySeparator(TableViewCell *cell, const IndexPath &indexPath)
{
    bool visible = m_separatorStyle == SeparatorStyle::SingleLine;
    cell->setSeparatorColor(m_separatorColor);
    // The grouped style runs the last separator of a section edge to edge.
    QMargins inset = m_separatorInset;
    if (m_style == Style::Grouped && indexPath.section >= 0 && indexPath.section < int(m_sections.size())
        && indexPath.row == m_sections[size_t(indexPath.section)].rows - 1)
        inset = QMargins();
    cell->setSeparatorInset(inset);
    cell->setSeparatorVisible(visible);
}

void TableView::placeCell(TableViewCell *cell, const IndexPath &indexPath)
{
    const QRect frame = rectForRowAtIndexPath(indexPath).toAlignedRect();
    cell->m_indexPath = indexPath;
    if (cell->geometry() != frame)
        cell->setGeometry(frame);
}

void TableView::layoutVisibleCells()
{
    if (m_inLayout || !m_loaded)
        return;
    m_inLayout = true;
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
        const int first = section.rowAt(qMax<qreal>(0, top - rowsTop));
        for (int r = first; r < section.rows; ++r) {
            if (rowsTop + section.rowTop(r) >= bottom)
                break;
            if (section.rowHeight(r) <= 0 && rowsTop + section.rowTop(r) < top)
                continue;
            needed.append(IndexPath(r, s));
        }
    }

    // Rows that left the screen give their cells back first, so the new
    // rows can reuse them.
    const QSet<IndexPath> neededSet(needed.cbegin(), needed.cend());
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!neededSet.contains(it.key())) {
            enqueue(it.value());
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }

    for (const IndexPath &indexPath : std::as_const(needed)) {
        TableViewCell *cell = m_visible.value(indexPath, nullptr);
        if (cell) {
            placeCell(cell, indexPath);
            continue;
        }
        cell = makeCell(indexPath);
        if (!self)
            return;
        m_visible.insert(indexPath, cell);
        placeCell(cell, indexPath);
        applySeparator(cell, indexPath);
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
        if (TableViewDelegate *d = liveDelegate())
            d->willDisplayCell(this, cell, indexPath);
        if (!self)
            return;
    }
    m_inLayout = false;
    if (m_reloadPending) {
        m_reloadPending = false;
        reloadData();
    }
}

void TableView::contentOffsetChanged()
{
    ScrollView::contentOffsetChanged();
    layoutVisibleCells();
}

void TableView::viewportResized()
{
    ScrollView::viewportResized();
    if (!m_loaded) {
        // The first layout with a size loads the rows, like the platform's
        // table does before it first appears.
        if (liveDataSource() && viewport()->width() > 0)
            reloadData();
        return;
    }
    computeLayout();
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it)
        placeCell(it.value(), it.key());
    layoutVisibleCells();
}

void TableView::cellTapped(TableViewCell *cell)
{
    const IndexPath indexPath = cell->m_indexPath;
    if (!m_allowsSelection || !indexPath.isValid()) {
        cell->setHighlighted(false);
        return;
    }
    if (m_selected.isValid() && m_selected != indexPath) {
        const IndexPath previous = m_selected;
        if (TableViewCell *old = cellForRowAtIndexPath(previous))
            old->setSelected(false);
        m_selected = IndexPath(-1, -1);
        QPointer<TableView> self(this);
        if (TableViewDelegate *d = liveDelegate())
            d->didDeselectRowAtIndexPath(this, previous);
        if (!self)
            return;
    }
    m_selected = indexPath;
    cell->setHighlighted(false);
    cell->setSelected(true);
    QPointer<TableView> self(this);
    Q_EMIT didSelectRow(indexPath);
    if (!self)
        return;
    if (TableViewDelegate *d = liveDelegate())
        d->didSelectRowAtIndexPath(this, indexPath);
}

void TableView::selectRow(const IndexPath &indexPath, bool animated, ScrollPosition position)
{
    if (m_selected.isValid())
        if (TableViewCell *old = cellForRowAtIndexPath(m_selected))
            old->setSelected(false);
    m_selected = indexPath;
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
    if (position != ScrollPosition::None)
        scrollToRow(indexPath, position, animated);
}

void TableView::deselectRow(const IndexPath &indexPath, bool animated)
{
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
    if (m_selected == indexPath)
        m_selected = IndexPath(-1, -1);
}

void TableView::scrollToRow(const IndexPath &indexPath, ScrollPosition position, bool animated)
{
    const QRectF row = rectForRowAtIndexPath(indexPath);
    if (row.isNull())
        return;
    const qreal h = viewport()->height();
    qreal y = contentOffset().y();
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
    y = qBound(minY, y, qMax(minY, maxY));
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

void TableView::insertRows(const QList<IndexPath> &indexPaths, RowAnimation animation)
{
    if (!m_loaded) {
        reloadData();
        return;
    }
    QHash<int, QList<int>> bySection;
    for (const IndexPath &p : indexPaths)
        bySection[p.section].append(p.row);
    for (auto &rows : bySection)
        std::sort(rows.begin(), rows.end());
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
    if (!m_loaded) {
        reloadData();
        return;
    }
    QHash<int, QList<int>> bySection;
    for (const IndexPath &p : indexPaths)
        bySection[p.section].append(p.row);
    for (auto &rows : bySection)
        std::sort(rows.begin(), rows.end());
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
    if (!m_loaded || m_inLayout) {
        reloadData();
        return;
    }
    computeLayout();
    for (const IndexPath &p : indexPaths) {
        if (TableViewCell *cell = m_visible.take(p))
            enqueue(cell);
    }
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it)
        placeCell(it.value(), it.key());
    layoutVisibleCells();
}

void TableView::animateRowChange(const std::function<IndexPath(const IndexPath &)> &remap,
                                 const QList<IndexPath> &added, RowAnimation animation)
{
    if (m_inLayout) {
        m_reloadPending = true;
        return;
    }
    // Old positions of the cells that stay.
    QMap<IndexPath, TableViewCell *> moved;
    QHash<TableViewCell *, QPoint> oldPos;
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        const IndexPath next = remap(it.key());
        if (!next.isValid()) {
            enqueue(it.value());
            continue;
        }
        moved.insert(next, it.value());
        oldPos.insert(it.value(), it.value()->pos());
    }
    m_visible = moved;
    if (m_selected.isValid())
        m_selected = remap(m_selected);

    computeLayout();
    // Cells beyond the new row counts cannot stay.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        const IndexPath p = it.key();
        if (p.section >= int(m_sections.size()) || p.row >= m_sections[size_t(p.section)].rows) {
            enqueue(it.value());
            it = m_visible.erase(it);
        } else {
            it.value()->m_indexPath = p;
            ++it;
        }
    }
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        placeCell(it.value(), it.key());
        applySeparator(it.value(), it.key());
    }
    layoutVisibleCells();

    const int duration = animation == RowAnimation::None ? 0 : AnimationSpeed::scaled(300);
    if (duration <= 0)
        return;
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        TableViewCell *cell = it.value();
        const auto old = oldPos.constFind(cell);
        QPoint from;
        if (old != oldPos.cend()) {
            from = *old;
        } else if (added.contains(it.key())) {
            // New rows slide out from under the row above.
            from = cell->pos() - QPoint(0, cell->height());
        } else {
            continue;
        }
        if (from == cell->pos())
            continue;
        auto *slide = new QPropertyAnimation(cell, "pos", cell);
        slide->setDuration(duration);
        slide->setStartValue(from);
        slide->setEndValue(cell->pos());
        slide->setEasingCurve(QEasingCurve::InOutQuad);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

} // namespace platform
