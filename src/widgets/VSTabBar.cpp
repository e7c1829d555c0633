/*
 * Draws a bar of equal-width tab items itself and keeps one child view per item for its picture
 * and title. Every setter and setItems go through setNeedsDisplay. It deletes the previous item
 * views, builds new ones sized from the current width and item count, and schedules a repaint.
 * resizeEvent does the same, so item widths follow the bar. paintEvent draws only the background,
 * the glow under m_selectedItem, the marker at m_currentItemViewed and the separators. A left
 * press selects the item under it and starts tracking; the matching release clears the selection
 * and passes m_currentItemViewed to the delegate.
 */
#include "widgets/VSTabBar.h"

#include "widgets/KitColors.h"

#include "shell/ImageProcessing.h"

#include "platform/ImageView.h"
#include "platform/Label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

using namespace platform;

VSTabBar::VSTabBar(QWidget *parent)
    : View(parent)
{
    initTabBar();
}

VSTabBar::VSTabBar(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    initTabBar();
}

VSTabBar::~VSTabBar() = default;

// Repeats the header's in-class defaults and also sets the colours, which have no in-class
// initializers; both constructors call this.
void VSTabBar::initTabBar()
{
    m_drawImage = true;
    m_drawTitle = true;
    m_isTopBar = false;
    m_showSelectedItem = false;
    m_showCurrentSelected = true;
    m_showSeparationBetweenItems = true;
    m_backgroundColor = KitColors::green();
    m_selectionGradientColor = KitColors::green();
    // An invalid QColor keeps the current-item marker off until a colour is set, because
    // paintEvent checks isValid before filling it.
    m_currentSelectionIndicatorColor = QColor();
    m_separatorColor = Qt::white;
    m_foregroundColor = Qt::white;
    m_selectedItem = 0;
    m_currentItemViewed = 0;
}

void VSTabBar::setItems(const QList<VSTabBarItem> &items)
{
    m_items = items;
    setNeedsDisplay();
}

// Each generated setter stores the value and rebuilds every item view through setNeedsDisplay, so
// even changing an index recreates all child views.
#define VSTABBAR_SETTER(Name, member, Type)                                                        \
    void VSTabBar::Name(Type value)                                                                \
    {                                                                                              \
        member = value;                                                                            \
        setNeedsDisplay();                                                                         \
    }

VSTABBAR_SETTER(setDrawImage, m_drawImage, bool)
VSTABBAR_SETTER(setDrawTitle, m_drawTitle, bool)
VSTABBAR_SETTER(setIsTopBar, m_isTopBar, bool)
VSTABBAR_SETTER(setShowSelectedItem, m_showSelectedItem, bool)
VSTABBAR_SETTER(setShowCurrentSelected, m_showCurrentSelected, bool)
VSTABBAR_SETTER(setShowSeparationBetweenItems, m_showSeparationBetweenItems, bool)
VSTABBAR_SETTER(setBackgroundColor, m_backgroundColor, const QColor &)
VSTABBAR_SETTER(setSelectionGradientColor, m_selectionGradientColor, const QColor &)
VSTABBAR_SETTER(setCurrentSelectionIndicatorColor, m_currentSelectionIndicatorColor, const QColor &)
VSTABBAR_SETTER(setSeparatorColor, m_separatorColor, const QColor &)
VSTABBAR_SETTER(setForegroundColor, m_foregroundColor, const QColor &)
VSTABBAR_SETTER(setSelectedItem, m_selectedItem, int)
VSTABBAR_SETTER(setCurrentItemViewed, m_currentItemViewed, int)

#undef VSTABBAR_SETTER

QList<QWidget *> VSTabBar::itemsView() const
{
    // The list holds QPointers, so an item view deleted elsewhere reads as null and is skipped;
    // the result can then be shorter than the item list.
    QList<QWidget *> views;
    for (const auto &view : m_itemsView)
        if (view)
            views.append(view);
    return views;
}

qreal VSTabBar::itemWidth() const
{
    // Example: 320 wide with 3 items gives 106.67 per item. An empty list gives 0, which avoids a
    // division by zero.
    return m_items.isEmpty() ? 0.0 : qreal(width()) / m_items.size();
}

void VSTabBar::setNeedsDisplay()
{
    // The item views of the previous pass give way to new ones.
    for (const auto &view : std::as_const(m_itemsView))
        if (view)
            delete view.data();
    m_itemsView.clear();

    const qreal e = itemWidth();
    const qreal h = height();
    for (int i = 0; i < m_items.size(); ++i) {
        const VSTabBarItem &item = m_items.at(i);
        // Each edge is rounded on its own. With e = 106.67, the items start at x = 0, 107 and 213,
        // each 107 wide, so neighbours can overlap by one pixel.
        auto *itemView = new View(QRect(int(std::lround(e * i)), 0, int(std::lround(e)), int(h)), this);
        // Presses pass through the item views so that they reach this bar's mousePressEvent.
        itemView->setAttribute(Qt::WA_TransparentForMouseEvents);

        // A null pixmap or null title counts as absent. An empty but non-null title still gets a
        // label.
        const bool withImage = m_drawImage && !item.image().isNull();
        const bool withTitle = m_drawTitle && !item.title().isNull();
        const int top = m_isTopBar ? 5 : 10;
        if (withImage) {
            // With a title, the picture takes the upper half less 5 points. Alone, it runs from
            // top to 5 points above the bottom in a bottom bar (10 + h − 15), or 10 points above
            // it in a top bar.
            QRectF frame;
            if (withTitle)
                frame = QRectF(10, top, e - 20, h / 2 - 5);
            else
                frame = QRectF(10, top, e - 20, h - 15);
            auto *imageView = new ImageView(frame.toRect(), itemView);
            // The tint is applied when the view is built, so a new foreground colour only shows
            // after the rebuild that setForegroundColor triggers.
            const QImage tinted = ImageProcessing::tintWithColor(item.image().toImage(), m_foregroundColor);
            imageView->setImage(QPixmap::fromImage(tinted));
            imageView->setContentMode(ContentMode::ScaleAspectFit);
        }
        if (withTitle) {
            QRectF frame;
            // Example for h = 49 with a picture: the title starts at y = 29.5 and is 19.5 tall in
            // a bottom bar, or 9.5 tall in a top bar.
            if (withImage)
                frame = QRectF(10, h / 2 + 5, e - 20, m_isTopBar ? h / 2 - 15 : h / 2 - 5);
            else
                frame = QRectF(10, 5, e - 20, h - 5);
            auto *title = new Label(frame.toRect(), itemView);
            title->setText(item.title());
            title->setFont(Label::systemFont(12));
            title->setTextAlignment(Qt::AlignHCenter);
            title->setBackgroundColor(Qt::transparent);
            title->setTextColor(m_foregroundColor);
            title->setLineBreakMode(LineBreakMode::TruncateMiddle);
        }
        // Children created under an already visible widget stay hidden until shown explicitly.
        itemView->show();
        m_itemsView.append(itemView);
    }
    // The background, glow, marker and separators are not child views, so they need a repaint of
    // their own.
    update();
}

void VSTabBar::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    setNeedsDisplay();
}

void VSTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const qreal w = bounds.width();
    const qreal h = bounds.height();
    const int n = int(m_items.size());
    const qreal e = itemWidth();

    // This fill covers the whole bar and replaces the view's own background colour.
    painter.fillRect(bounds, m_backgroundColor);

    // The glow only appears when showSelectedItem is on, which is off by default. It is centred on
    // the selected item's middle at the bottom edge (top edge for a top bar), with a radius of
    // half an item: e = 100 and item 2 give centre (250, h), radius 50.
    if (n > 0 && m_selectedItem >= 0 && m_showSelectedItem) {
        const QPointF centre(e * m_selectedItem + e / 2, m_isTopBar ? 0 : h);
        QRadialGradient glow(centre, e / 2);
        glow.setColorAt(0, m_selectionGradientColor);
        glow.setColorAt(1, m_backgroundColor);
        // Pad spread continues the background colour past the radius, so filling the whole bounds
        // only tints the circle.
        glow.setSpread(QGradient::PadSpread);
        painter.fillRect(bounds, glow);
    }

    // The marker is a triangle 10 wide and 7 tall on the edge opposite the glow. In a bottom bar
    // it sits on the top edge and points down; in a top bar it sits on the bottom edge and points
    // up.
    if (n > 0 && m_currentItemViewed >= 0 && m_showCurrentSelected
        && m_currentSelectionIndicatorColor.isValid()) {
        const qreal x = e * m_currentItemViewed + e / 2;
        QPainterPath marker;
        if (m_isTopBar) {
            marker.moveTo(x - 5, h);
            marker.lineTo(x + 5, h);
            marker.lineTo(x, h - 7);
        } else {
            marker.moveTo(x - 5, 0);
            marker.lineTo(x + 5, 0);
            marker.lineTo(x, 7);
        }
        marker.closeSubpath();
        painter.fillPath(marker, m_currentSelectionIndicatorColor);
    }

    if (m_showSeparationBetweenItems && n >= 2) {
        for (int i = 1; i < n; ++i) {
            // Example: w = 300 and n = 3 put separators at x = 100 and 200. Each is 0.1 wide, so
            // antialiasing draws it as a faint hairline.
            const qreal x = w / n * i;
            painter.fillRect(QRectF(x - 0.05, 0, 0.1, h), m_separatorColor);
        }
    }
}

void VSTabBar::mousePressEvent(QMouseEvent *event)
{
    // Other buttons, and presses on an empty bar, go to the base class and start no tracking.
    if (event->button() != Qt::LeftButton || m_items.isEmpty()) {
        View::mousePressEvent(event);
        return;
    }
    // Example: itemWidth 100 and x = 250 give item 2. qBound maps presses past the edges to the
    // first or last item.
    const int index = qBound(0, int(event->position().x() / itemWidth()), int(m_items.size()) - 1);
    // Only this line sets tracking, so a release reports something only when its press started
    // here.
    m_tracking = true;
    m_selectedItem = index;
    m_currentItemViewed = index;
    setNeedsDisplay();
    event->accept();
}

void VSTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracking) {
        View::mouseReleaseEvent(event);
        return;
    }
    m_tracking = false;
    // -1 removes the glow, while the current item and its marker stay on the item pressed.
    m_selectedItem = -1;
    setNeedsDisplay();
    event->accept();
    // The delegate hears the item chosen at the press, wherever the release lands. It is told
    // last, after the redraw. With no delegate set, nothing is reported.
    if (auto *delegate = m_delegate.get())
        delegate->tabBar(this, m_currentItemViewed);
}
