#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace platform {

class BarButton;
class Label;
class NavigationItem;
class BarButtonItem;

// The bar of a navigation controller: 44 points high under the 20-point
// status-bar area; its background covers both (0..64). Shows the title (label
// or title view; the label draws emoji as every Label does) and the left/right buttons of the top controller's
// navigation item, and a back button when asked to.
class NavigationBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBarHeight = 44;

    explicit NavigationBar(QWidget *parent = nullptr);
    ~NavigationBar() override;

    // Height of the bar including the status-bar area (64 on system 7+).
    static int totalHeight();

    // Per-bar overrides of the global appearance (null / invalid: global).
    QPixmap backgroundImage() const;
    void setBackgroundImage(const QPixmap &picture);
    void setBackgroundImageNamed(const QString &pictureName);
    QColor tintColor() const;
    void setTintColor(const QColor &colour);
    QColor titleTextColor() const;
    void setTitleTextColor(const QColor &colour);

    // What the bar shows; `showBackButton` shows the back button when the
    // item has no left button and does not hide it.
    void showItem(NavigationItem *item, const QString &fallbackTitle, bool showBackButton);
    NavigationItem *item() const;

    // The back button (nullptr when none is shown); for tests and drivers.
    QWidget *backButton() const;
    Label *titleLabel() const;

Q_SIGNALS:
    void backRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void refresh();
    void detachWidgets();

    QPixmap m_background;
    QColor m_tint;
    QColor m_titleColour;
    QPointer<NavigationItem> m_item;
    QString m_fallbackTitle;
    bool m_showBack = false;
    Label *m_title = nullptr;
    BarButton *m_back = nullptr;
    QPointer<QWidget> m_leftWidget;
    QPointer<QWidget> m_rightWidget;
    QPointer<QWidget> m_titleView;
    QMetaObject::Connection m_itemConnection;
};

} // namespace platform
