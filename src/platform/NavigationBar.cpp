/*
 * Shows a NavigationItem on a bar: a title label or title view, left and right widgets, and an
 * optional back button. showItem swaps the item and rewires its changed signal to refresh. refresh
 * resolves colours (a per-bar override or the global appearance), adopts the item's widgets, hides
 * the ones it replaces, and decides whether the back button shows. relayout then pins the buttons
 * to the edges and centres the title in the room they leave. Painting fills the bar with the
 * background image or, when there is none, the bar tint and a bottom line.
 */
#include "platform/NavigationBar.h"

#include "platform/BarButton.h"
#include "platform/BarButtonItem.h"
#include "platform/Device.h"
#include "platform/Images.h"
#include "platform/Label.h"
#include "platform/NavigationBarAppearance.h"
#include "platform/NavigationItem.h"

#include <QPainter>

namespace platform {

namespace {
constexpr int kSideMargin = 8;
constexpr int kTitleFontPx = 17;
} // namespace

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationBar"));
    // paintEvent covers the whole rect, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only an initial size; resizeEvent lays out again.
    resize(Device::screenWidth(), totalHeight());

    // The title is a Label like every text of the screens: emoji in it are
    // drawn from the colour emoji font, a title too long for the bar ends
    // in "…".
    m_title = new Label(this);
    m_title->setObjectName(QStringLiteral("navigationTitle"));
    m_title->setTextAlignment(Qt::AlignHCenter);
    m_title->setFont(Label::boldSystemFont(kTitleFontPx));

    auto *back = new BarButton(this);
    back->setText(QStringLiteral("\u2039 返回"));
    back->setObjectName(QStringLiteral("navigationBackButton"));
    QFont backFont = back->font();
    backFont.setPixelSize(16);
    back->setFont(backFont);
    // Stays hidden until refresh decides.
    back->hide();
    connect(back, &BarButton::clicked, this, &NavigationBar::backRequested);
    m_back = back;
    refresh();
}

NavigationBar::~NavigationBar()
{
    detachWidgets();
}

// The device's top area plus the 44-point bar; a 20-point top gives 64.
int NavigationBar::totalHeight()
{
    return Device::topHeight() + kBarHeight;
}

QPixmap NavigationBar::backgroundImage() const
{
    // A null override pixmap falls back to the global image.
    return m_background.isNull() ? NavigationBarAppearance::backgroundImage() : m_background;
}

void NavigationBar::setBackgroundImage(const QPixmap &picture)
{
    m_background = picture;
    update();
}

void NavigationBar::setBackgroundImageNamed(const QString &pictureName)
{
    setBackgroundImage(Images::named(pictureName));
}

QColor NavigationBar::tintColor() const
{
    // A default, invalid colour falls back to the global tint.
    return m_tint.isValid() ? m_tint : NavigationBarAppearance::tintColor();
}

void NavigationBar::setTintColor(const QColor &colour)
{
    m_tint = colour;
    refresh();
}

QColor NavigationBar::titleTextColor() const
{
    return m_titleColour.isValid() ? m_titleColour : NavigationBarAppearance::titleTextColor();
}

void NavigationBar::setTitleTextColor(const QColor &colour)
{
    m_titleColour = colour;
    refresh();
}

NavigationItem *NavigationBar::item() const
{
    return m_item.data();
}

QWidget *NavigationBar::backButton() const
{
    // isVisibleTo(this) is relative to the bar, so the answer holds even while the bar itself is
    // hidden.
    return m_back->isVisibleTo(this) ? m_back : nullptr;
}

Label *NavigationBar::titleLabel() const
{
    return m_title;
}

void NavigationBar::showItem(NavigationItem *item, const QString &fallbackTitle, bool showBackButton)
{
    // Only a change of item drops the old widgets and reconnects changed; the same item just takes
    // the new fallback title and back flag.
    if (item != m_item) {
        detachWidgets();
        disconnect(m_itemConnection);
        m_item = item;
        if (item)
            m_itemConnection = connect(item, &NavigationItem::changed, this, [this] { refresh(); });
    }
    m_fallbackTitle = fallbackTitle;
    m_showBack = showBackButton;
    refresh();
}

void NavigationBar::detachWidgets()
{
    for (QPointer<QWidget> *w : {&m_leftWidget, &m_rightWidget, &m_titleView}) {
        // Only widgets still parented to the bar are hidden; one moved elsewhere is left alone.
        if (*w && (*w)->parentWidget() == this)
            (*w)->hide();
        *w = nullptr;
    }
}

void NavigationBar::refresh()
{
    NavigationItem *item = m_item.data();
    m_title->setTextColor(titleTextColor());
    m_back->setTitleColor(tintColor());

    // Widgets of the item: hide those no longer used.
    QWidget *left = nullptr;
    QWidget *right = nullptr;
    QWidget *titleView = nullptr;
    if (item) {
        if (BarButtonItem *l = item->leftBarButtonItem())
            left = l->widget(this);
        if (BarButtonItem *r = item->rightBarButtonItem())
            right = r->widget(this);
        titleView = item->titleView();
        // A title view is reparented into the bar so it can be positioned here.
        if (titleView && titleView->parentWidget() != this)
            titleView->setParent(this);
    }
    for (auto [old, now] : {std::pair{&m_leftWidget, left}, std::pair{&m_rightWidget, right},
                            std::pair{&m_titleView, titleView}}) {
        // An old widget is hidden only if it is replaced, still ours and not reused in another
        // slot. A button moved from left to right stays visible.
        if (*old && *old != now && (*old)->parentWidget() == this && (*old).data() != left
            && (*old).data() != right && (*old).data() != titleView)
            (*old)->hide();
        *old = now;
    }
    // The item's title wins; an empty one gives the fallback.
    const QString title = item && !item->title().isEmpty() ? item->title() : m_fallbackTitle;
    m_title->setText(title);
    m_title->setVisible(!titleView);
    // The back button appears only when asked for, with no left widget and no hidesBackButton on
    // the item.
    const bool back = m_showBack && !left && !(item && item->hidesBackButton());
    m_back->setVisible(back);
    if (left)
        left->show();
    if (right)
        right->show();
    if (titleView)
        titleView->show();
    relayout();
    update();
}

void NavigationBar::relayout()
{
    const int top = Device::topHeight();
    const int w = width();
    auto centreY = [top](QWidget *widget) {
        // Example: top 20 and a 30-point widget give y 20 + 7 = 27.
        return top + (kBarHeight - widget->height()) / 2;
    };
    int leftEdge = kSideMargin;
    int rightEdge = w - kSideMargin;
    if (m_leftWidget) {
        QWidget *l = m_leftWidget.data();
        // A zero-size widget takes its size hint.
        if (l->size().isEmpty())
            l->adjustSize();
        l->move(kSideMargin, centreY(l));
        leftEdge = l->geometry().right() + 1;
    } else if (m_back->isVisibleTo(this)) {
        m_back->adjustSize();
        // The back button takes its text width at a fixed height of 30, 4 points from the edge.
        m_back->resize(m_back->width(), 30);
        m_back->move(kSideMargin / 2, centreY(m_back));
        leftEdge = m_back->geometry().right() + 1;
    }
    if (m_rightWidget) {
        QWidget *r = m_rightWidget.data();
        if (r->size().isEmpty())
            r->adjustSize();
        r->move(w - kSideMargin - r->width(), centreY(r));
        rightEdge = r->x();
    }
    // The title stays centred on the bar; it gives way to the buttons.
    const int half = qMax(0, qMin(w / 2 - leftEdge, rightEdge - w / 2) - 4);
    if (m_titleView) {
        QWidget *t = m_titleView.data();
        if (t->size().isEmpty())
            t->adjustSize();
        // A title view is centred on the bar and is not narrowed by the buttons.
        t->move((w - t->width()) / 2, centreY(t));
    }
    // The label's geometry is set even when a title view hides it.
    m_title->setGeometry(w / 2 - half, top, 2 * half, kBarHeight);
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap picture = backgroundImage();
    if (!picture.isNull()) {
        painter.drawPixmap(rect(), picture);
    } else {
        // With no image, the bar tint fills the bar and a grey line marks the bottom edge.
        painter.fillRect(rect(), NavigationBarAppearance::barTintColor());
        painter.setPen(QColor(178, 178, 178));
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }
}

} // namespace platform
