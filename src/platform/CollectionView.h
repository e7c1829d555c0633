#pragma once

#include "platform/CollectionViewCell.h"
#include "platform/IndexPath.h"
#include "platform/ScrollView.h"

#include <QHash>
#include <QMap>
#include <QPointer>

#include <functional>
#include <vector>

namespace platform {

class CollectionView;

class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView *collectionView) { return 1; }
    virtual int numberOfItemsInSection(CollectionView *collectionView, int section) = 0;
    // Usually collectionView->dequeueReusableCell(identifier, indexPath).
    virtual CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView,
                                                       const IndexPath &indexPath) = 0;
};

class CollectionViewDelegate : public ScrollViewDelegate
{
public:
    // An invalid size means the layout's item size.
    virtual QSizeF sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
    {
        return {};
    }
    virtual void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) {}
};

// A vertically scrolling grid (flow layout): items of `itemSize` placed in
// rows with the given spacings and section insets; cells reused by
// identifier; only visible items have cells.
class CollectionView : public ScrollView
{
    Q_OBJECT
public:
    explicit CollectionView(QWidget *parent = nullptr);
    CollectionView(const QRect &frame, QWidget *parent);
    ~CollectionView() override;

    void setDataSource(CollectionViewDataSource *dataSource);
    void setDelegate(CollectionViewDelegate *delegate);

    void setItemSize(const QSizeF &size);
    QSizeF itemSize() const { return m_itemSize; }
    void setMinimumInteritemSpacing(qreal spacing);
    void setMinimumLineSpacing(qreal spacing);
    void setSectionInset(const QMarginsF &inset);

    // The factory makes cells of `identifier` when the pool is empty.
    void registerCell(const QString &identifier, std::function<CollectionViewCell *()> factory);
    CollectionViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &indexPath);

    void reloadData();
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfItemsInSection(int section) const;
    CollectionViewCell *cellForItemAtIndexPath(const IndexPath &indexPath) const;
    QList<CollectionViewCell *> visibleCells() const;
    QRectF rectForItemAtIndexPath(const IndexPath &indexPath) const;
    void scrollToItem(const IndexPath &indexPath, bool animated);

Q_SIGNALS:
    void didSelectItem(const platform::IndexPath &indexPath);

protected:
    void contentOffsetChanged() override;
    void viewportResized() override;

private:
    friend class CollectionViewCell;
    struct Section
    {
        int items = 0;
        std::vector<QRectF> frames;
        qreal top = 0;
        qreal bottom = 0;
    };
    void computeLayout();
    void layoutVisibleCells();
    void itemTapped(CollectionViewCell *cell);
    CollectionViewDataSource *liveDataSource() const;
    CollectionViewDelegate *liveDelegate() const;

    CollectionViewDataSource *m_dataSource = nullptr;
    QPointer<QObject> m_dataSourceGuard;
    bool m_dataSourceIsObject = false;
    CollectionViewDelegate *m_collectionDelegate = nullptr;
    QPointer<QObject> m_collectionDelegateGuard;
    bool m_collectionDelegateIsObject = false;
    QHash<QString, std::function<CollectionViewCell *()>> m_factories;
    QHash<QString, QList<CollectionViewCell *>> m_pool;
    QMap<IndexPath, CollectionViewCell *> m_visible;
    std::vector<Section> m_sections;
    QSizeF m_itemSize {50, 50};
    qreal m_interitemSpacing = 10;
    qreal m_lineSpacing = 10;
    QMarginsF m_sectionInset;
    bool m_loaded = false;
};

} // namespace platform
