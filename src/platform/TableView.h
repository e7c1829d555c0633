#pragma once

#include "platform/CellScrollView.h"
#include "platform/DelegatePointer.h"
#include "platform/IndexPath.h"
#include "platform/TableViewCell.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <vector>

namespace platform {

class TableView;

// Rows of a table. numberOfRowsInSection and cellForRowAtIndexPath are
// required; the rest have the platform's defaults.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView *tableView) { return 1; }
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    // The cell for a row: dequeued from the table or newly created (the
    // table takes ownership).
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;
};

// Layout and interaction callbacks of a table; all optional. Heights below
// 0 mean "use the table's own height".
class TableViewDelegate : public ScrollViewDelegate
{
public:
    virtual qreal heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) { return -1; }
    virtual qreal heightForHeaderInSection(TableView *tableView, int section) { return -1; }
    virtual qreal heightForFooterInSection(TableView *tableView, int section) { return -1; }
    // Owned by the table from then on; asked again on every reload.
    virtual QWidget *viewForHeaderInSection(TableView *tableView, int section) { return nullptr; }
    virtual QWidget *viewForFooterInSection(TableView *tableView, int section) { return nullptr; }
    virtual void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath) {}
    virtual void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) {}
    virtual void didDeselectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) {}
};

// A list of rows in sections with the platform's model: plain or grouped
// style, table header/footer views, section header/footer views, fixed or
// per-row heights, cells reused by identifier, insert/delete with
// animation, selection, separators. Only the visible rows have cells, so
// the cost per frame does not grow with the row count.
class TableView : public CellScrollView
{
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class RowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
    enum class ScrollPosition { None, Top, Middle, Bottom };

    explicit TableView(Style style = Style::Plain, QWidget *parent = nullptr);
    TableView(const QRect &frame, Style style, QWidget *parent);
    ~TableView() override;

    Style style() const { return m_style; }

    // Neither is owned; a QObject data source or delegate that is destroyed
    // is no longer called.
    void setDataSource(TableViewDataSource *dataSource);
    TableViewDataSource *dataSource() const;
    void setDelegate(TableViewDelegate *delegate);
    TableViewDelegate *tableDelegate() const;

    // A factory for cells of `identifier`, used by dequeueReusableCell
    // (identifier, indexPath) when the pool is empty.
    void registerCell(const QString &identifier, std::function<TableViewCell *()> factory);
    // A pooled cell of that identifier, or nullptr.
    TableViewCell *dequeueReusableCell(const QString &identifier);
    // A pooled or newly made cell (the identifier must be registered;
    // otherwise a Default-style cell is made).
    TableViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &indexPath);

    void setRowHeight(qreal height);
    qreal rowHeight() const { return m_rowHeight; }
    void setSectionHeaderHeight(qreal height);
    void setSectionFooterHeight(qreal height);
    // Owned; placed above the first / below the last section.
    void setTableHeaderView(QWidget *view);
    QWidget *tableHeaderView() const { return m_tableHeader; }
    void setTableFooterView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooter; }

    void setSeparatorStyle(SeparatorStyle style);
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorColor(const QColor &color);
    void setSeparatorInset(const QMargins &inset);
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsSelection() const { return m_allowsSelection; }

    void reloadData() override;
    // The data source already reflects the change; rows move animated.
    void insertRows(const QList<IndexPath> &indexPaths, RowAnimation animation = RowAnimation::Automatic);
    void deleteRows(const QList<IndexPath> &indexPaths, RowAnimation animation = RowAnimation::Automatic);
    void reloadRows(const QList<IndexPath> &indexPaths, RowAnimation animation = RowAnimation::None);
    void beginUpdates() {}
    void endUpdates() {}

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // The cell of a visible row, or nullptr.
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath) const;
    QList<TableViewCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    // Invalid (-1, -1) when no row is there; `point` in content coordinates.
    IndexPath indexPathForRowAtPoint(const QPointF &point) const;
    IndexPath indexPathForCell(const TableViewCell *cell) const;
    // In content coordinates.
    QRectF rectForRowAtIndexPath(const IndexPath &indexPath) const;
    QRectF rectForSection(int section) const;

    IndexPath indexPathForSelectedRow() const { return m_selected; }
    void selectRow(const IndexPath &indexPath, bool animated = false,
                   ScrollPosition position = ScrollPosition::None);
    void deselectRow(const IndexPath &indexPath, bool animated = false);
    void scrollToRow(const IndexPath &indexPath, ScrollPosition position, bool animated);

    // Cells made so far by dequeueReusableCell(identifier, indexPath) plus
    // cells handed over by the data source for the first time.
    int cellsAdopted() const { return m_cellsAdopted; }

Q_SIGNALS:
    void didSelectRow(const platform::IndexPath &indexPath);

protected:
    void computeLayout() override;
    void layoutVisibleCells() override;
    bool hasDataSource() const override { return m_dataSource.get() != nullptr; }
    void cellTapped(ReusableCell *cell) override;
    void relayout() override;

private:
    struct Section
    {
        qreal top = 0;
        qreal headerHeight = 0;
        qreal footerHeight = 0;
        int rows = 0;
        // Row tops relative to the first row; empty when all rows share
        // m_rowHeight.
        std::vector<qreal> rowTops;
        qreal uniformHeight = 0;
        qreal rowsHeight() const;
        qreal rowTop(int row) const;
        qreal rowHeight(int row) const;
        int rowAt(qreal y) const;
        QPointer<QWidget> header;
        QPointer<QWidget> footer;
    };

    TableViewCell *makeCell(const IndexPath &indexPath);
    qreal supplementaryHeight(QWidget *view, qreal asked, qreal tableWide, qreal groupedDefault) const;
    void placeSupplementary(QWidget *view, qreal y, qreal height);
    void pinSectionViews();
    void placeCell(ReusableCell *cell, const IndexPath &indexPath);
    void placeVisibleCells();
    void applySeparator(ReusableCell *cell, const IndexPath &indexPath);
    void applySeparators();
    void setTableEndView(QPointer<QWidget> &slot, QWidget *view);
    void updateContentSizeFromLayout();
    void animateRowChange(const std::function<IndexPath(const IndexPath &)> &remap,
                          const QList<IndexPath> &added, RowAnimation animation);

    Style m_style;
    DelegatePointer<TableViewDataSource> m_dataSource;
    DelegatePointer<TableViewDelegate> m_tableDelegate;
    std::vector<Section> m_sections;
    QPointer<QWidget> m_tableHeader;
    QPointer<QWidget> m_tableFooter;
    qreal m_rowHeight = 44;
    qreal m_sectionHeaderHeight = -1;
    qreal m_sectionFooterHeight = -1;
    qreal m_layoutHeight = 0;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor {200, 199, 204};
    QMargins m_separatorInset {15, 0, 0, 0};
    IndexPath m_selected {-1, -1};
    int m_cellsAdopted = 0;
    bool m_allowsSelection = true;
    bool m_inLayout = false;
    bool m_reloadPending = false;
};

} // namespace platform
