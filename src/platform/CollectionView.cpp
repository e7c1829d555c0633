#include "platform/CollectionView.h"

#include <QSet>

#include <cmath>

namespace platform {

CollectionView::CollectionView(QWidget *parent)
    : ScrollView(parent)
{
    setBackgroundColor(Qt::black);
    setShowsHorizontalScrollIndicator(false);
}

CollectionView::CollectionView(const QRect &frame, QWidget *parent)
    : CollectionView(parent)
{
    setGeometry(frame);
}

CollectionView::~CollectionView()
{
    m_dataSource = nullptr;
    m_collectionDelegate = nullptr;
    m_dataSourceIsObject = false;
    m_collectionDelegateIsObject = false;
    ScrollView::setDelegate(nullptr);
}

void CollectionView::setDataSource(CollectionViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    QObject *object = dynamic_cast<QObject *>(dataSource);
    m_dataSourceGuard = object;
    m_dataSourceIsObject = object != nullptr;
    m_loaded = false;
}

void CollectionView::setDelegate(CollectionViewDelegate *delegate)
{
    m_collectionDelegate = delegate;
    QObject *object = dynamic_cast<QObject *>(delegate);
    m_collectionDelegateGuard = object;
    m_collectionDelegateIsObject = object != nullptr;
    ScrollView::setDelegate(delegate);
}

CollectionViewDataSource *CollectionView::liveDataSource() const
{
    if (m_dataSourceIsObject && m_dataSourceGuard.isNull())
        return nullptr;
    return m_dataSource;
}

CollectionViewDelegate *CollectionView::liveDelegate() const
{
    if (m_collectionDelegateIsObject && m_collectionDelegateGuard.isNull())
        return nullptr;
    return m_collectionDelegate;
}

void CollectionView::setItemSize(const QSizeF &size)
{
    m_itemSize = size;
    if (m_loaded)
        reloadData();
}

void CollectionView::setMinimumInteritemSpacing(qreal spacing)
{
    m_interitemSpacing = spacing;
    if (m_loaded)
        reloadData();
}

void CollectionView::setMinimumLineSpacing(qreal spacing)
{
    m_lineSpacing = spacing;
    if (m_loaded)
        reloadData();
}

void CollectionView::setSectionInset(const QMarginsF &inset)
{
    m_sectionInset = inset;
    if (m_loaded)
        reloadData();
}

void CollectionView::registerCell(const QString &identifier, std::function<CollectionViewCell *()> factory)
{
    m_factories.insert(identifier, std::move(factory));
}

CollectionViewCell *CollectionView::dequeueReusableCell(const QString &identifier, const IndexPath &)
{
    auto it = m_pool.find(identifier);
    if (it != m_pool.end() && !it->isEmpty()) {
        CollectionViewCell *cell = it->takeLast();
        cell->prepareForReuse();
        return cell;
    }
    CollectionViewCell *cell = nullptr;
    const auto factory = m_factories.constFind(identifier);
    if (factory != m_factories.constEnd() && *factory)
        cell = (*factory)();
    if (!cell)
        cell = new CollectionViewCell(identifier);
    if (cell->m_reuseIdentifier.isEmpty())
        cell->m_reuseIdentifier = identifier;
    return cell;
}

int CollectionView::numberOfItemsInSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return m_sections[size_t(section)].items;
}

void CollectionView::reloadData()
{
    m_loaded = true;
    for (CollectionViewCell *cell : std::as_const(m_visible)) {
        cell->hide();
        cell->m_indexPath = IndexPath(-1, -1);
        m_pool[cell->m_reuseIdentifier].append(cell);
    }
    m_visible.clear();
    computeLayout();
    layoutVisibleCells();
}

void CollectionView::computeLayout()
{
    CollectionViewDataSource *ds = liveDataSource();
    CollectionViewDelegate *d = liveDelegate();
    m_sections.clear();
    const qreal width = viewport()->width();
    qreal y = 0;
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
                f.moveTop(y + (lineHeight - f.height()) / 2);
                cx += f.width() + gap;
            }
            y += lineHeight;
            lineItems.clear();
            lineHeight = 0;
            x = left;
        };
        for (int i = 0; i < section.items; ++i) {
            QSizeF size = d ? d->sizeForItemAtIndexPath(this, IndexPath(i, s)) : QSizeF();
            if (!size.isValid())
                size = m_itemSize;
            if (!lineItems.isEmpty() && x + size.width() > right + 0.01) {
                finishLine(false);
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
    setContentSize(QSizeF(width, y));
}

void CollectionView::layoutVisibleCells()
{
    if (!m_loaded)
        return;
    const QRectF visible(contentOffset(), QSizeF(viewport()->size()));
    QList<IndexPath> needed;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section &section = m_sections[size_t(s)];
        if (section.bottom < visible.top() || section.top > visible.bottom())
            continue;
        for (int i = 0; i < section.items; ++i)
            if (section.frames[size_t(i)].intersects(visible))
                needed.append(IndexPath(i, s));
    }
    const QSet<IndexPath> neededSet(needed.cbegin(), needed.cend());
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!neededSet.contains(it.key())) {
            CollectionViewCell *cell = it.value();
            cell->hide();
            cell->m_indexPath = IndexPath(-1, -1);
            m_pool[cell->m_reuseIdentifier].append(cell);
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    QPointer<CollectionView> self(this);
    for (const IndexPath &p : std::as_const(needed)) {
        CollectionViewCell *cell = m_visible.value(p, nullptr);
        if (!cell) {
            CollectionViewDataSource *ds = liveDataSource();
            cell = ds ? ds->cellForItemAtIndexPath(this, p) : nullptr;
            if (!self)
                return;
            if (!cell)
                cell = new CollectionViewCell();
            cell->m_collection = this;
            if (cell->parentWidget() != contentView())
                cell->setParent(contentView());
            m_pool[cell->m_reuseIdentifier].removeAll(cell);
            m_visible.insert(p, cell);
        }
        cell->m_indexPath = p;
        cell->setGeometry(m_sections[size_t(p.section)].frames[size_t(p.row)].toAlignedRect());
        cell->show();
    }
}

CollectionViewCell *CollectionView::cellForItemAtIndexPath(const IndexPath &indexPath) const
{
    return m_visible.value(indexPath, nullptr);
}

QList<CollectionViewCell *> CollectionView::visibleCells() const
{
    return m_visible.values();
}

QRectF CollectionView::rectForItemAtIndexPath(const IndexPath &indexPath) const
{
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

void CollectionView::itemTapped(CollectionViewCell *cell)
{
    const IndexPath p = cell->m_indexPath;
    if (!p.isValid())
        return;
    QPointer<CollectionView> self(this);
    Q_EMIT didSelectItem(p);
    if (!self)
        return;
    if (CollectionViewDelegate *d = liveDelegate())
        d->didSelectItemAtIndexPath(this, p);
}

void CollectionView::contentOffsetChanged()
{
    ScrollView::contentOffsetChanged();
    layoutVisibleCells();
}

void CollectionView::viewportResized()
{
    ScrollView::viewportResized();
    if (!m_loaded) {
        if (liveDataSource() && viewport()->width() > 0)
            reloadData();
        return;
    }
    computeLayout();
    layoutVisibleCells();
}

} // namespace platform
