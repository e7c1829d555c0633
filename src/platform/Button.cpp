/*
 * Draws a tappable control that keeps a title, title colour, picture and background picture for
 * each state, and shows the one that fits the current state. state() folds the enabled,
 * highlighted and selected flags into one value, and valueForState looks that value up with
 * fallbacks. refresh() pushes the chosen title, colour and picture into the child label and image
 * view, then calls layoutContent() to place them side by side inside the insets. paintEvent draws
 * the background picture separately. The mouse handlers track one left-button press, keep the
 * highlight in step with the pointer, and emit clicked() on a release near the button.
 */
#include "platform/Button.h"

#include "platform/ImageView.h"
#include "platform/Label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
// How far a finger may leave the button while pressed and still count as
// inside, like the platform's touch tracking.
constexpr int kTouchSlop = 70;

// Returns a copy with translucent black painted over the picture; SourceAtop keeps the picture's
// own alpha, so transparent pixels stay transparent. A null picture comes back unchanged.
QPixmap darkened(const QPixmap &picture)
{
    if (picture.isNull())
        return picture;
    QPixmap out = picture;
    QPainter painter(&out);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(out.rect(), QColor(0, 0, 0, 90));
    return out;
}
} // namespace

// White is stored as the Normal title colour, so every state's colour lookup ends in a valid
// colour unless that entry is replaced. The final refresh() fills the label and places the
// children.
Button::Button(QWidget *parent)
    : View(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_imageView = new ImageView(this);
    m_imageView->setContentMode(ContentMode::Center);
    m_titleLabel = new Label(this);
    m_titleLabel->setFont(Label::systemFont(15));
    m_titleLabel->setTextAlignment(Qt::AlignHCenter);
    m_titleLabel->setTextColor(Qt::white);
    m_titleColors.insert(Normal, Qt::white);
    refresh();
}

Button::Button(const QRect &frame, QWidget *parent)
    : Button(parent)
{
    setGeometry(frame);
}

Button::~Button() = default;

// Lookup order is the exact state, then Selected for the combined Selected|Highlighted state, then
// Normal, then a default-constructed value (empty string, invalid colour, null pixmap). For
// example, with only Normal and Selected titles set, state 5 (Selected|Highlighted) shows the
// Selected title, while Highlighted alone (1) shows the Normal one.
template<typename T>
T Button::valueForState(const QMap<int, T> &map, State state) const
{
    const auto it = map.constFind(int(state));
    if (it != map.constEnd())
        return *it;
    if (state == (Selected | Highlighted)) {
        const auto selected = map.constFind(int(Selected));
        if (selected != map.constEnd())
            return *selected;
    }
    return map.value(int(Normal));
}

void Button::setTitle(const QString &title, State state)
{
    m_titles.insert(int(state), title);
    refresh();
}

// Returns only the entry stored for exactly this state, with no fallback, unlike currentTitle().
QString Button::title(State state) const
{
    return m_titles.value(int(state));
}

QString Button::currentTitle() const
{
    return valueForState(m_titles, state());
}

void Button::setTitleColor(const QColor &color, State state)
{
    m_titleColors.insert(int(state), color);
    refresh();
}

QColor Button::titleColor(State state) const
{
    return m_titleColors.value(int(state));
}

// Each per-state setter calls refresh() so the change shows at once, even when the state it sets
// is not the current one.
void Button::setImage(const QPixmap &picture, State state)
{
    m_images.insert(int(state), picture);
    refresh();
}

void Button::setImageNamed(const QString &name, State state)
{
    setImage(ImageView::imageNamed(name), state);
}

QPixmap Button::image(State state) const
{
    return m_images.value(int(state));
}

QPixmap Button::currentImage() const
{
    return valueForState(m_images, state());
}

void Button::setBackgroundImage(const QPixmap &picture, State state)
{
    m_backgroundImages.insert(int(state), picture);
    refresh();
}

void Button::setBackgroundImageNamed(const QString &name, State state)
{
    setBackgroundImage(ImageView::imageNamed(name), state);
}

QPixmap Button::backgroundImage(State state) const
{
    return m_backgroundImages.value(int(state));
}

void Button::setTitleEdgeInsets(const QMargins &insets)
{
    m_titleInsets = insets;
    layoutContent();
}

void Button::setImageEdgeInsets(const QMargins &insets)
{
    m_imageInsets = insets;
    layoutContent();
}

void Button::setContentEdgeInsets(const QMargins &insets)
{
    m_contentInsets = insets;
    layoutContent();
}

void Button::setContentHorizontalAlignment(Qt::Alignment alignment)
{
    // Vertical bits are masked off; only left, right and centre are tested in layoutContent().
    m_horizontalAlignment = alignment & Qt::AlignHorizontal_Mask;
    layoutContent();
}

void Button::setAdjustsImageWhenHighlighted(bool adjusts)
{
    m_adjustsImage = adjusts;
    refresh();
}

void Button::setSelected(bool selected)
{
    // Returning early on an unchanged value avoids a refresh and relayout on every mouse move.
    if (m_selected == selected)
        return;
    m_selected = selected;
    refresh();
}

void Button::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    refresh();
}

// Disabled overrides the other flags and is never combined with them; otherwise the value is 0, 1,
// 4 or 5.
Button::State Button::state() const
{
    if (!isEnabled())
        return Disabled;
    int s = Normal;
    if (m_highlighted)
        s |= Highlighted;
    if (m_selected)
        s |= Selected;
    return State(s);
}

void Button::refresh()
{
    const State current = state();
    m_titleLabel->setText(valueForState(m_titles, current));
    QColor color = valueForState(m_titleColors, current);
    // A disabled button with no Disabled colour of its own gets the fallback colour at half
    // opacity, for example the default white at alpha 1.0 becomes alpha 0.5.
    if (current == Disabled && !m_titleColors.contains(int(Disabled)))
        color.setAlphaF(color.alphaF() * 0.5);
    m_titleLabel->setTextColor(color);

    QPixmap picture = valueForState(m_images, current);
    // Darkening applies only when no picture is stored under exactly the current state. In
    // Selected|Highlighted with only a Selected picture set, the Selected picture is shown
    // darkened.
    if ((current & Highlighted) && m_adjustsImage && !m_images.contains(int(current)))
        picture = darkened(picture);
    m_imageView->setImage(picture);
    // Layout comes after the new text and picture because their sizes decide where both go;
    // update() repaints the background picture for the new state.
    layoutContent();
    update();
}

void Button::layoutContent()
{
    const QRect content = rect().marginsRemoved(m_contentInsets);
    const QPixmap picture = m_imageView->image();
    // The size is taken in device-independent pixels, so an 88x88 pixmap at ratio 2 lays out as
    // 44x44.
    const QSize imageSize = picture.isNull() ? QSize(0, 0)
                                             : (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
    const bool hasTitle = !m_titleLabel->text().isEmpty();
    QSize titleSize = hasTitle ? m_titleLabel->sizeThatFits(QSize()) : QSize(0, 0);
    // The title is squeezed into the width the picture leaves. With content 100 wide and a 44-wide
    // picture, the title gets at most 56.
    titleSize.setWidth(qMin(titleSize.width(), qMax(0, content.width() - imageSize.width())));
    titleSize.setHeight(qMin(titleSize.height(), content.height()));
    const int total = imageSize.width() + titleSize.width();
    int x = content.left();
    // QRect::right() is left + width - 1, hence the +1 for right alignment.
    if (m_horizontalAlignment & Qt::AlignHCenter)
        x = content.left() + (content.width() - total) / 2;
    else if (m_horizontalAlignment & Qt::AlignRight)
        x = content.right() + 1 - total;

    // Picture left of the title, both vertically centred, then the insets.
    QRect imageRect(x, content.top() + (content.height() - imageSize.height()) / 2, imageSize.width(),
                    imageSize.height());
    if (!hasTitle && !picture.isNull()) {
        // A picture alone is centred in the content less the image insets
        // (the box the insets leave is the picture's room, as on the
        // phone); if larger than that box it is scaled down to fit,
        // keeping its aspect.
        const QRect box = content.marginsRemoved(m_imageInsets);
        // The size is bounded by the picture's own size, so it is only ever shrunk. expandedTo
        // stops a negative box from insets larger than the content. Example: a 100x50 picture in a
        // 60x60 box is bounded to 60x50 and scaled with aspect to 60x30.
        imageRect = QRect(QPoint(0, 0), imageSize.scaled(box.size().boundedTo(imageSize).expandedTo(QSize(0, 0)),
                                                         Qt::KeepAspectRatio));
        imageRect.moveCenter(box.center());
        if (m_horizontalAlignment & Qt::AlignLeft)
            imageRect.moveLeft(box.left());
        else if (m_horizontalAlignment & Qt::AlignRight)
            imageRect.moveRight(box.right());
        m_imageView->setContentMode(ContentMode::ScaleAspectFit);
        m_imageView->setGeometry(imageRect);
    } else {
        // Next to a title, the picture keeps its natural size and is drawn centred; the image
        // insets only shrink its frame.
        m_imageView->setContentMode(ContentMode::Center);
        m_imageView->setGeometry(imageRect.marginsRemoved(m_imageInsets));
    }
    m_imageView->setVisible(!picture.isNull());

    // The title starts where the picture's natural width ends, whatever the image insets did to
    // the picture's frame.
    QRect titleRect(x + imageSize.width(), content.top() + (content.height() - titleSize.height()) / 2,
                    titleSize.width(), titleSize.height());
    m_titleLabel->setGeometry(titleRect.marginsRemoved(m_titleInsets));
    m_titleLabel->setVisible(hasTitle);
}

// View's background is painted first, then the background picture stretched over the whole rect
// from its full pixel size, darkened by the same rule as refresh(). When corners are rounded, it
// is clipped to the view's bounds path.
void Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    QPixmap background = valueForState(m_backgroundImages, state());
    if (!background.isNull()) {
        if ((state() & Highlighted) && m_adjustsImage && !m_backgroundImages.contains(int(state())))
            background = darkened(background);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (cornerRadius() > 0) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setClipPath(boundsPath());
        }
        painter.drawPixmap(QRectF(rect()), background, QRectF(QPointF(0, 0), QSizeF(background.size())));
    }
}

void Button::resizeEvent(QResizeEvent *event)
{
    // Both children are placed from rect(), so every size change needs a new layout.
    View::resizeEvent(event);
    layoutContent();
}

// Only the left button starts tracking; m_tracking is what lets mouseMoveEvent and
// mouseReleaseEvent act on the later events.
void Button::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_tracking = true;
    setHighlighted(true);
    Q_EMIT touchDown();
    event->accept();
}

// Qt delivers the second press of a double click as this event, so forwarding it restarts tracking
// and the following release can emit clicked().
void Button::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second tap is another tap.
    mousePressEvent(event);
}

void Button::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking)
        return;
    // The press area grows by kTouchSlop on every side. A 100x44 button keeps its highlight from
    // (-70,-70) to (169,113).
    const QRect slop = rect().adjusted(-kTouchSlop, -kTouchSlop, kTouchSlop, kTouchSlop);
    setHighlighted(slop.contains(event->position().toPoint()));
}

void Button::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracking || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Tracking ends before anything is emitted. The highlight is cleared first, so clicked()
    // handlers see the normal state.
    m_tracking = false;
    const QRect slop = rect().adjusted(-kTouchSlop, -kTouchSlop, kTouchSlop, kTouchSlop);
    const bool inside = slop.contains(event->position().toPoint());
    setHighlighted(false);
    event->accept();
    if (inside && isEnabled())
        Q_EMIT clicked();
}

void Button::keyPressEvent(QKeyEvent *event)
{
    // These keys emit clicked() at once, with no highlight and no touchDown(); all other keys go
    // to View.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT clicked();
        return;
    }
    View::keyPressEvent(event);
}

void Button::changeEvent(QEvent *event)
{
    // Disabling drops an active press, so its release cannot click. The refresh switches to the
    // Disabled look, or back from it.
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            m_tracking = false;
        refresh();
    }
    View::changeEvent(event);
}

} // namespace platform
