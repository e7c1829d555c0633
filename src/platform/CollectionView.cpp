/*
 * Lays out a vertically scrolling grid. computeLayout() asks the data source for counts and the
 * delegate for sizes, stores one frame per item in each section, and sets the content size.
 * layoutVisibleCells() then gives cells only to the items that meet the visible rect, reusing
 * cells through CellScrollView. Layout setters reload only once the view has loaded; before that,
 * loading waits for a viewport width.
 */
#include "platform/CollectionView.h"

#include "platform/ShowBatch.h"

#include <QSet>

#include <cmath>

namespace platform {

CollectionView::CollectionView(QWidget *parent)
    : CellScrollView(parent)
{
    setBackgroundColor(Qt::black);
    setShowsHorizontalScrollIndicator(false);
}

CollectionView::CollectionView(const QRect &frame, QWidget *parent)
    : CollectionView(parent)
{
    setGeometry(frame);
}

// The data source and delegate are released before the base class destructors run, so no callback
// reaches them during teardown.
CollectionView::~CollectionView()
{
    // No callbacks from here on.
    m_dataSource.reset();
    m_collectionDelegate.reset();
    ScrollView::setDelegate(nullptr);
}

void CollectionView::setDataSource(CollectionViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    // This does not reload; clearing the loaded flag makes the next viewport resize with a width
    // reload the data.
    setLoaded(false);
}

void CollectionView::setDelegate(CollectionViewDelegate *delegate)
{
    m_collectionDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

// Before the first load, a layout change is only stored; the first load will use it.
void CollectionView::setItemSize(const QSizeF &size)
{
    m_itemSize = size;
    if (isLoaded())
        reloadData();
}

void CollectionView::setMinimumInteritemSpacing(qreal spacing)
{
    m_interitemSpacing = spacing;
    if (isLoaded())
        reloadData();
}

void CollectionView::setMinimumLineSpacing(qreal spacing)
{
    m_lineSpacing = spacing;
    if (isLoaded())
        reloadData();
}

void CollectionView::setSectionInset(const QMarginsF &inset)
{
    m_sectionInset = inset;
    if (isLoaded())
        reloadData();
}

void CollectionView::registerCell(const QString &identifier, std::function<CollectionViewCell *()> factory)
{
    // A null factory is stored as an empty CellFactory, so dequeueOrMakeCell skips it and uses the
    // fallback.
    registerCellFactory(identifier, factory ? CellFactory(std::move(factory)) : CellFactory());
}

CollectionViewCell *CollectionView::dequeueReusableCell(const QString &identifier, const IndexPath &)
{
    // The index path is not used; the fallback makes a plain cell that carries the identifier.
    return static_cast<CollectionViewCell *>(
        dequeueOrMakeCell(identifier, [&identifier] { return new CollectionViewCell(identifier); }));
}

int CollectionView::numberOfItemsInSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return m_sections[size_t(section)].items;
}

void CollectionView::reloadData()
{
    setLoaded(true);
    // The items' cells appear with one show of the content.
    const ShowBatch batch(contentView());
    // All cells go back to the pool first, so layoutVisibleCells() can reuse them for the new
    // data.
    recycleAllCells();
    computeLayout();
    layoutVisibleCells();
}

void CollectionView::computeLayout()
{
    CollectionViewDataSource *ds = m_dataSource.get();
    CollectionViewDelegate *d = m_collectionDelegate.get();
    m_sections.clear();
    const qreal width = viewport()->width();
    qreal y = 0;
    // A negative section count from the data source counts as zero; item counts are clamped the
    // same way.
    const int sectionCount = ds ? qMax(0, ds->numberOfSectionsInCollectionView(this)) : 0;
    m_sections.resize(size_t(sectionCount));
    for (int s = 0; s < sectionCount; ++s) {
        Section &section = m_sections[size_t(s)];
        section.items = qMax(0, ds->numberOfItemsInSection(this, s));
        section.top = y;
        y += m_sectionInset.top();
        const qreal left = m_sectionInset.left();
        const qreal right = width - m_sectionInset.right();
        qreal x = left;
        qreal lineHeight = 0;
        section.frames.reserve(size_t(section.items));
        // Items fill each line left to right; the free space of a full line
        // is spread between its items, like the platform's flow layout.
        QList<int> lineItems;
        // On a full line, the first item sits at the left edge and the last ends at the right
        // edge. Example: width 320, no insets, 50-wide items, spacing 10: items go at 0, 60, 120,
        // 180, 240, and a sixth would need 350 > 320. The line holds 5 items using 250, so the gap
        // is 70 / 4 = 17.5. The last line and single-item lines keep the minimum spacing.
        auto finishLine = [&](bool last) {
            if (lineItems.isEmpty())
                return;
            qreal used = 0;
            for (int i : lineItems)
                used += section.frames[size_t(i)].width();
            const qreal free = (right - left) - used;
            const qreal gap = (lineItems.size() > 1 && !last) ? free / (lineItems.size() - 1)
                                                             : m_interitemSpacing;
            qreal cx = left;
            for (int i : lineItems) {
                QRectF &f = section.frames[size_t(i)];
                f.moveLeft(cx);
                // Items shorter than the line are centred vertically within it.
                f.moveTop(y + (lineHeight - f.height()) / 2);
                cx += f.width() + gap;
            }
            y += lineHeight;
            lineItems.clear();
            lineHeight = 0;
            x = left;
        };
        for (int i = 0; i < section.items; ++i) {
            // Without a delegate, or when it returns an invalid size, the layout's item size is
            // used.
            QSizeF size = d ? d->sizeForItemAtIndexPath(this, IndexPath(i, s)) : QSizeF();
            if (!size.isValid())
                size = m_itemSize;
            // The 0.01 tolerance absorbs floating-point error. The first item of a line is always
            // placed, even when it is wider than the row.
            if (!lineItems.isEmpty() && x + size.width() > right + 0.01) {
                finishLine(false);
                // Line spacing is added only between lines, not after the last one.
                y += m_lineSpacing;
            }
            section.frames.push_back(QRectF(QPointF(x, y), size));
            lineItems.append(i);
            x += size.width() + m_interitemSpacing;
            lineHeight = qMax(lineHeight, size.height());
        }
        finishLine(true);
        y += m_sectionInset.bottom();
        section.bottom = y;
    }
    // The content is as wide as the viewport, so it only scrolls vertically.
    setContentSize(QSizeF(width, y));
}

void CollectionView::layoutVisibleCells()
{
    if (!isLoaded())
        return;
    const QRectF visible(contentOffset(), QSizeF(viewport()->size()));
    QList<IndexPath> needed;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section &section = m_sections[size_t(s)];
        // Whole sections outside the visible rect are skipped before their items are tested one by
        // one.
        if (section.bottom < visible.top() || section.top > visible.bottom())
            continue;
        for (int i = 0; i < section.items; ++i)
            if (section.frames[size_t(i)].intersects(visible))
                needed.append(IndexPath(i, s));
    }
    // Off-screen cells are recycled before new ones are requested, so the data source can dequeue
    // them.
    recycleCellsExcept(QSet<IndexPath>(needed.cbegin(), needed.cend()));
    QPointer<CollectionView> self(this);
    for (const IndexPath &p : std::as_const(needed)) {
        ReusableCell *cell = visibleCell(p);
        if (!cell) {
            CollectionViewDataSource *ds = m_dataSource.get();
            cell = ds ? ds->cellForItemAtIndexPath(this, p) : nullptr;
            // The data source callback may have destroyed this view; if so, nothing more is
            // touched.
            if (!self)
                return;
            // A null cell from the data source is replaced by a blank cell, so every visible item
            // has one.
            if (!cell)
                cell = new CollectionViewCell();
            adoptCell(cell);
            setVisibleCell(p, cell);
        }
        // The index path and frame are set on every pass, including for cells already on screen.
        setCellIndexPath(cell, p);
        cell->setGeometry(m_sections[size_t(p.section)].frames[size_t(p.row)].toAlignedRect());
        cell->show();
    }
}

CollectionViewCell *CollectionView::cellForItemAtIndexPath(const IndexPath &indexPath) const
{
    return static_cast<CollectionViewCell *>(visibleCell(indexPath));
}

QList<CollectionViewCell *> CollectionView::visibleCells() const
{
    return visibleCellsAs<CollectionViewCell>();
}

QRectF CollectionView::rectForItemAtIndexPath(const IndexPath &indexPath) const
{
    // An out-of-range index path gives a null rect, which scrollToItem treats as nothing to scroll
    // to.
    if (indexPath.section < 0 || indexPath.section >= int(m_sections.size()))
        return {};
    const Section &section = m_sections[size_t(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= section.items)
        return {};
    return section.frames[size_t(indexPath.row)];
}

void CollectionView::scrollToItem(const IndexPath &indexPath, bool animated)
{
    const QRectF rect = rectForItemAtIndexPath(indexPath);
    if (!rect.isNull())
        scrollRectToVisible(rect, animated);
}

void CollectionView::cellTapped(ReusableCell *cell)
{
    // Cells that have been enqueued carry an invalid index path and are ignored.
    const IndexPath p = cell->indexPath();
    if (!p.isValid())
        return;
    // The signal's receivers run first and may destroy the view, so the delegate is called only if
    // the view still exists.
    QPointer<CollectionView> self(this);
    Q_EMIT didSelectItem(p);
    if (!self)
        return;
    if (CollectionViewDelegate *d = m_collectionDelegate.get())
        d->didSelectItemAtIndexPath(this, p);
}

} // namespace platform
