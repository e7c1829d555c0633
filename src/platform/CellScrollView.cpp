/*
 * Keeps a pool of hidden cells per reuse identifier and a map of the cells on screen by index
 * path; the subclass fills the map in layoutVisibleCells(). A list loads itself on the first
 * viewport resize that has a width and a data source. After that, every resize recomputes the
 * layout, and every scroll only re-places the visible cells. Cells leaving the screen are hidden
 * and pooled, and new ones come from the pool, a registered factory, or a fallback.
 */
#include "platform/CellScrollView.h"

namespace platform {

CellScrollView::CellScrollView(QWidget *parent)
    : ScrollView(parent)
{
    // A touch that turns into a scroll is no tap: the pressed cell loses
    // its highlight and nothing is selected when the finger lifts.
    connect(this, &ScrollView::willBeginDragging, this, [this] {
        // The loop runs over a copy of the visible cells, so a cell's cancellation cannot
        // invalidate it.
        const auto cells = m_visible.values();
        for (ReusableCell *cell : cells) {
            if (!cell->m_pressed)
                continue;
            cell->m_pressed = false;
            cell->touchCancelled(false);
        }
    });
}

// Cells are children of the content widget and go with it.
CellScrollView::~CellScrollView() = default;

void CellScrollView::contentOffsetChanged()
{
    ScrollView::contentOffsetChanged();
    layoutVisibleCells();
}

void CellScrollView::viewportResized()
{
    ScrollView::viewportResized();
    // Before the first load the layout has no width to work with, so loading waits for a viewport
    // wider than zero and a data source.
    if (!m_loaded) {
        if (hasDataSource() && viewport()->width() > 0)
            reloadData();
        return;
    }
    relayout();
}

void CellScrollView::relayout()
{
    computeLayout();
    layoutVisibleCells();
}

void CellScrollView::registerCellFactory(const QString &identifier, CellFactory factory)
{
    m_factories.insert(identifier, std::move(factory));
}

ReusableCell *CellScrollView::dequeuePooledCell(const QString &identifier)
{
    auto it = m_pool.find(identifier);
    if (it == m_pool.end() || it->isEmpty())
        return nullptr;
    // The most recently pooled cell is handed out first.
    ReusableCell *cell = it->takeLast();
    cell->prepareForReuse();
    return cell;
}

ReusableCell *CellScrollView::dequeueOrMakeCell(const QString &identifier, const CellFactory &fallback)
{
    if (ReusableCell *cell = dequeuePooledCell(identifier))
        return cell;
    ReusableCell *cell = nullptr;
    const auto factory = m_factories.constFind(identifier);
    if (factory != m_factories.constEnd() && *factory)
        cell = (*factory)();
    if (!cell)
        cell = fallback();
    // An identifier the factory already gave the cell is kept; only an empty one is filled in.
    if (cell->m_reuseIdentifier.isEmpty())
        cell->m_reuseIdentifier = identifier;
    return cell;
}

bool CellScrollView::adoptCell(ReusableCell *cell)
{
    bool first = false;
    // first is true only for a cell that had no live list; a cell moved over from another list
    // returns false.
    if (cell->m_list != this) {
        first = cell->m_list.isNull();
        cell->m_list = this;
    }
    if (cell->parentWidget() != contentView())
        cell->setParent(contentView());
    // A cell handed out from the pool and returned: it is in use again.
    auto it = m_pool.find(cell->m_reuseIdentifier);
    if (it != m_pool.end())
        it->removeAll(cell);
    return first;
}

void CellScrollView::enqueueCell(ReusableCell *cell)
{
    if (!cell)
        return;
    cell->hide();
    // (-1,-1) marks a cell as off screen; CollectionView::cellTapped ignores cells with an invalid
    // index path.
    cell->m_indexPath = IndexPath(-1, -1);
    cell->m_pressed = false;
    cell->wasEnqueued();
    if (cell->m_reuseIdentifier.isEmpty()) {
        // Without an identifier a cell cannot be reused.
        cell->deleteLater();
        return;
    }
    // Cells of an identifier with no pool entry yet get a new list created by operator[].
    m_pool[cell->m_reuseIdentifier].append(cell);
}

void CellScrollView::setVisibleCell(const IndexPath &indexPath, ReusableCell *cell)
{
    m_visible.insert(indexPath, cell);
}

void CellScrollView::recycleAllCells()
{
    const auto cells = m_visible.values();
    m_visible.clear();
    for (ReusableCell *cell : cells)
        enqueueCell(cell);
}

void CellScrollView::recycleCellsExcept(const QSet<IndexPath> &needed)
{
    // erase() returns the following entry, so the iterator advances only when nothing was removed.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!needed.contains(it.key())) {
            enqueueCell(it.value());
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
}

bool CellScrollView::recycleCell(const IndexPath &indexPath)
{
    ReusableCell *cell = m_visible.take(indexPath);
    if (!cell)
        return false;
    enqueueCell(cell);
    return true;
}

IndexPath CellScrollView::indexPathOfVisibleCell(const ReusableCell *cell) const
{
    // A linear scan over the visible cells, which are only the ones on screen.
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it)
        if (it.value() == cell)
            return it.key();
    return IndexPath(-1, -1);
}

} // namespace platform
