#pragma once

#include "platform/DelegatePointer.h"
#include "widgets/VSTabBarItem.h"

#include "platform/View.h"

#include <QColor>
#include <QList>
#include <QPointer>

class VSTabBar;

// Hears the item chosen on a VSTabBar; optional.
class VSTabBarDelegate
{
public:
    virtual ~VSTabBarDelegate() = default;
    virtual void tabBar(VSTabBar *tabBar, int selectedItemWithIndex) {}
};

// A self-drawn tab bar (or top bar) of equal-width items with a picture
// (tinted with the foreground colour) and/or a title, a glow under the item
// being touched, a triangular marker at the current item and thin
// separators. A press chooses the item under it; the release reports it to
// the delegate (not retained), wherever the release happens.
class VSTabBar : public platform::View
{
    Q_OBJECT
public:
    explicit VSTabBar(QWidget *parent = nullptr);
    VSTabBar(const QRect &frame, QWidget *parent);
    ~VSTabBar() override;

    QList<VSTabBarItem> items() const { return m_items; }
    // Keeps the items and redraws the bar with them only.
    void setItems(const QList<VSTabBarItem> &items);

    void setDelegate(VSTabBarDelegate *delegate) { m_delegate = delegate; }
    VSTabBarDelegate *delegate() const { return m_delegate.get(); }

    bool drawImage() const { return m_drawImage; }
    void setDrawImage(bool draw);
    bool drawTitle() const { return m_drawTitle; }
    void setDrawTitle(bool draw);
    bool isTopBar() const { return m_isTopBar; }
    void setIsTopBar(bool top);
    bool showSelectedItem() const { return m_showSelectedItem; }
    void setShowSelectedItem(bool show);
    bool showCurrentSelected() const { return m_showCurrentSelected; }
    void setShowCurrentSelected(bool show);
    bool showSeparationBetweenItems() const { return m_showSeparationBetweenItems; }
    void setShowSeparationBetweenItems(bool show);
    // The bar's fill; replaces the view's own background colour.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    QColor selectionGradientColor() const { return m_selectionGradientColor; }
    void setSelectionGradientColor(const QColor &color);
    // Invalid (the default): no marker is filled.
    QColor currentSelectionIndicatorColor() const { return m_currentSelectionIndicatorColor; }
    void setCurrentSelectionIndicatorColor(const QColor &color);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);
    QColor foregroundColor() const { return m_foregroundColor; }
    void setForegroundColor(const QColor &color);
    // The item under the finger, -1 when none.
    int selectedItem() const { return m_selectedItem; }
    void setSelectedItem(int index);
    int currentItemViewed() const { return m_currentItemViewed; }
    void setCurrentItemViewed(int index);

    // The item views of the last drawing pass, in item order.
    QList<QWidget *> itemsView() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void initTabBar();
    // Rebuilds the item views and repaints.
    void setNeedsDisplay();
    qreal itemWidth() const;

    QList<VSTabBarItem> m_items;
    bool m_drawImage = true;
    bool m_drawTitle = true;
    bool m_isTopBar = false;
    bool m_showSelectedItem = false;
    bool m_showCurrentSelected = true;
    bool m_showSeparationBetweenItems = true;
    QColor m_backgroundColor;
    QColor m_selectionGradientColor;
    QColor m_currentSelectionIndicatorColor;
    QColor m_separatorColor;
    QColor m_foregroundColor;
    int m_selectedItem = 0;
    int m_currentItemViewed = 0;
    QList<QPointer<QWidget>> m_itemsView;
    platform::DelegatePointer<VSTabBarDelegate> m_delegate;
    bool m_tracking = false;
};
