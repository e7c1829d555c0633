/*
 * Declares the data-source and delegate interfaces and the grid view that calls them. The data
 * source supplies section and item counts and the cell for each item, usually dequeued from the
 * view. The delegate, which extends the scroll delegate, supplies per-item sizes and hears about
 * selection. The view stores both and keeps one Section per data-source section, holding the
 * frames computed by the last layout.
 */
#pragma once

#include "platform/CellScrollView.h"
#include "platform/CollectionViewCell.h"
#include "platform/DelegatePointer.h"
#include "platform/IndexPath.h"

#include <functional>
#include <vector>

namespace platform {

class CollectionView;

class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;
    // Without an override there is one section.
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
        // A default-constructed QSizeF is (-1,-1), which is invalid, so the layout's item size is
        // used.
        return {};
    }
    virtual void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) {}
};

// A vertically scrolling grid (flow layout): items of `itemSize` placed in
// rows with the given spacings and section insets; cells reused by
// identifier; only visible items have cells.
class CollectionView : public CellScrollView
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
    // The index path is accepted but not used when choosing or making the cell.
    CollectionViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &indexPath);

    void reloadData() override;
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfItemsInSection(int section) const;
    CollectionViewCell *cellForItemAtIndexPath(const IndexPath &indexPath) const;
    QList<CollectionViewCell *> visibleCells() const;
    QRectF rectForItemAtIndexPath(const IndexPath &indexPath) const;
    void scrollToItem(const IndexPath &indexPath, bool animated);

Q_SIGNALS:
    void didSelectItem(const platform::IndexPath &indexPath);

protected:
    void computeLayout() override;
    void layoutVisibleCells() override;
    bool hasDataSource() const override { return m_dataSource.get() != nullptr; }
    void cellTapped(ReusableCell *cell) override;

private:
    // frames holds one rect per item in content coordinates. top and bottom include the section
    // insets and are used to skip off-screen sections.
    struct Section
    {
        int items = 0;
        std::vector<QRectF> frames;
        qreal top = 0;
        qreal bottom = 0;
    };

    DelegatePointer<CollectionViewDataSource> m_dataSource;
    DelegatePointer<CollectionViewDelegate> m_collectionDelegate;
    std::vector<Section> m_sections;
    // These defaults apply until the setters change them; the section inset starts at zero.
    QSizeF m_itemSize {50, 50};
    qreal m_interitemSpacing = 10;
    qreal m_lineSpacing = 10;
    QMarginsF m_sectionInset;
};

} // namespace platform
