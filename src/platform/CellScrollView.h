#pragma once

#include "platform/IndexPath.h"
#include "platform/ReusableCell.h"
#include "platform/ScrollView.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>

#include <functional>

namespace platform {

// The machinery lists and grids share: cells reused by identifier (made by
// a registered factory when the pool is empty), the cells on screen keyed
// by index path, and virtualisation, so that only the visible rows or items
// have cells and the cost per frame does not grow with their number. The
// content is loaded on the first layout with a width, like the platform's
// lists before they first appear, and laid out again on every scroll and
// resize.
class CellScrollView : public ScrollView
{
    Q_OBJECT
public:
    explicit CellScrollView(QWidget *parent = nullptr);
    ~CellScrollView() override;

    // Reads the data source again and rebuilds the visible cells.
    virtual void reloadData() = 0;

protected:
    using CellFactory = std::function<ReusableCell *()>;

    // Computes the layout of every section from the data source (not the
    // cells), and makes the cells of what is visible now.
    virtual void computeLayout() = 0;
    virtual void layoutVisibleCells() = 0;
    // Whether a data source is set and alive.
    virtual bool hasDataSource() const = 0;
    // A cell of this list was tapped (not while scrolling).
    virtual void cellTapped(ReusableCell *cell) = 0;
    // After a size change: the layout again and the cells where they now
    // belong.
    virtual void relayout();

    void contentOffsetChanged() override;
    void viewportResized() override;

    bool isLoaded() const { return m_loaded; }
    void setLoaded(bool loaded) { m_loaded = loaded; }

    void registerCellFactory(const QString &identifier, CellFactory factory);
    // A pooled cell of that identifier (prepared for reuse), or nullptr.
    ReusableCell *dequeuePooledCell(const QString &identifier);
    // A pooled cell, else one from the registered factory, else one from
    // `fallback`; it carries `identifier` when it had none.
    ReusableCell *dequeueOrMakeCell(const QString &identifier, const CellFactory &fallback);
    // Takes a cell handed out by the data source into the content: true
    // the first time this list sees it.
    bool adoptCell(ReusableCell *cell);
    // Hides the cell and puts it back into its pool; a cell without an
    // identifier cannot be reused and is deleted.
    void enqueueCell(ReusableCell *cell);

    // The cells on screen.
    const QMap<IndexPath, ReusableCell *> &visibleCellMap() const { return m_visible; }
    ReusableCell *visibleCell(const IndexPath &indexPath) const { return m_visible.value(indexPath, nullptr); }
    void setVisibleCell(const IndexPath &indexPath, ReusableCell *cell);
    // Replaces the whole map (cells that moved to other index paths).
    void setVisibleCellMap(const QMap<IndexPath, ReusableCell *> &cells) { m_visible = cells; }
    // Gives every visible cell back to the pool.
    void recycleAllCells();
    // Gives back the cells of index paths not in `needed` (first, so the
    // new rows can reuse them).
    void recycleCellsExcept(const QSet<IndexPath> &needed);
    // Gives back one visible cell; false when none was there.
    bool recycleCell(const IndexPath &indexPath);
    IndexPath indexPathOfVisibleCell(const ReusableCell *cell) const;
    template <typename Cell>
    QList<Cell *> visibleCellsAs() const
    {
        QList<Cell *> out;
        out.reserve(m_visible.size());
        for (ReusableCell *cell : m_visible)
            out.append(static_cast<Cell *>(cell));
        return out;
    }

    static void setCellIndexPath(ReusableCell *cell, const IndexPath &indexPath) { cell->m_indexPath = indexPath; }

private:
    friend class ReusableCell;

    QHash<QString, CellFactory> m_factories;
    QHash<QString, QList<ReusableCell *>> m_pool;
    QMap<IndexPath, ReusableCell *> m_visible;
    bool m_loaded = false;
};

} // namespace platform
