/*
 * A widget that covers its parent view and paints a dark box with a spinner and texts at a fading
 * opacity. The box and its texts are drawn once into a cached picture, and text layouts are cached
 * per width. Setters clear these caches through contentChanged. An 80 ms timer turns the spinner
 * and repaints only its area. show and hide drive a QVariantAnimation that feeds setOpacity.
 * Hiding ends in done, which hides the widget, emits hidden, calls the delegate and may delete the
 * indicator.
 */
#include "platform/ProgressHUD.h"

#include "platform/AnimationSpeed.h"
#include "platform/Label.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace platform {

namespace {
constexpr qreal kSpinnerSize = 37;
constexpr qreal kPadding = 4;
constexpr int kFadeMs = 300;
}

ProgressHUD::ProgressHUD(QWidget *view)
    : QWidget(view)
    , m_labelFont(Label::boldSystemFont(16))
{
    setObjectName(QStringLiteral("platformProgressHUD"));
    // The parent stays visible wherever nothing is painted.
    setAttribute(Qt::WA_NoSystemBackground);
    if (view) {
        setGeometry(view->rect());
        // Lets eventFilter follow the parent's resizes.
        view->installEventFilter(this);
    }
    m_spinTimer = new QTimer(this);
    m_spinTimer->setInterval(80);
    // There is one step per spoke, so a full turn takes 12 × 80 = 960 ms.
    connect(m_spinTimer, &QTimer::timeout, this, [this] {
        m_spinStep = (m_spinStep + 1) % 12;
        // Only the spinner turns; what lies beneath the rest is not drawn again.
        update(spinnerArea());
    });
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    // The base-class hide is used because the indicator's own hide does nothing unless it is
    // showing.
    QWidget::hide();
}

ProgressHUD::~ProgressHUD() = default;

ProgressHUD *ProgressHUD::showHUDAddedTo(QWidget *view, bool animated)
{
    auto *hud = new ProgressHUD(view);
    // The indicator deletes itself after hiding, so the caller need not keep the pointer.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(animated);
    return hud;
}

bool ProgressHUD::hideHUDForView(QWidget *view, bool animated)
{
    if (!view)
        return false;
    bool any = false;
    // Only direct children are considered, and indicators already hiding are skipped.
    const auto huds = view->findChildren<ProgressHUD *>(Qt::FindDirectChildrenOnly);
    for (ProgressHUD *hud : huds) {
        if (!hud->isShowing())
            continue;
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(animated);
        any = true;
    }
    return any;
}

void ProgressHUD::setDelegate(ProgressHUDDelegate *delegate)
{
    m_delegate = delegate;
}

void ProgressHUD::setMode(Mode mode)
{
    m_mode = mode;
    // Text mode stops the spinner. Leaving it restarts the spinner only while shown, so a hidden
    // indicator never ticks.
    if (mode == Mode::Text)
        m_spinTimer->stop();
    else if (m_showing)
        m_spinTimer->start();
    contentChanged();
}

void ProgressHUD::setLabelText(const QString &text)
{
    m_labelText = Label::boundedText(text, kMaxTextLength);
    // Clearing the block sets its width back to -1, so laidOut lays the new text out again.
    m_labelBlock = TextBlock();
    contentChanged();
}

void ProgressHUD::setDetailsLabelText(const QString &text)
{
    m_detailsText = Label::boundedText(text, kMaxTextLength);
    m_detailsBlock = TextBlock();
    contentChanged();
}

void ProgressHUD::setMargin(qreal margin)
{
    m_margin = margin;
    contentChanged();
}

void ProgressHUD::setXOffset(qreal offset)
{
    m_xOffset = offset;
    contentChanged();
}

void ProgressHUD::setYOffset(qreal offset)
{
    m_yOffset = offset;
    contentChanged();
}

void ProgressHUD::setDimBackground(bool dim)
{
    m_dim = dim;
    contentChanged();
}

void ProgressHUD::setLabelFont(const QFont &font)
{
    m_labelFont = font;
    m_labelBlock = TextBlock();
    contentChanged();
}

void ProgressHUD::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    // The cached box picture stays valid, so only the drawn part is repainted.
    update(drawnArea());
}

void ProgressHUD::contentChanged()
{
    m_boxPicture = QPixmap();
    update();
}

QRect ProgressHUD::drawnArea() const
{
    // One extra pixel on each side covers the antialiased edge of the rounded box.
    return m_dim ? rect() : boxRect().toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRect ProgressHUD::spinnerArea() const
{
    // In Text mode the rectangle is empty, so a tick would repaint nothing.
    if (m_mode != Mode::Indeterminate)
        return {};
    const QRectF box = boxRect();
    QRectF spinner(0, 0, kSpinnerSize, kSpinnerSize);
    // This uses the same centre as paintEvent: it is centred horizontally, and its top lies
    // m_margin below the box top. The 2 px margin covers rounding and the 3 px round-capped pen.
    spinner.moveCenter(QPointF(box.center().x(), box.top() + m_margin + kSpinnerSize / 2));
    return spinner.toAlignedRect().adjusted(-2, -2, 2, 2);
}

const QPixmap &ProgressHUD::boxPicture(const QSize &size) const
{
    const qreal ratio = devicePixelRatioF();
    // The picture is reused only for the same logical size and device pixel ratio, so moving to a
    // screen with another ratio redraws it.
    if (!m_boxPicture.isNull() && m_boxPicture.deviceIndependentSize().toSize() == size
        && qFuzzyCompare(m_boxPicture.devicePixelRatio(), ratio))
        return m_boxPicture;
    // The picture holds device pixels, so a 100×80 box at ratio 2 is 200×160.
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 204));
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 10, 10);
    qreal y = m_margin;
    // Texts begin below the spinner and its padding, stacked the same way as in boxRect.
    if (m_mode == Mode::Indeterminate)
        y += kSpinnerSize + kPadding;
    const qreal cx = size.width() / 2.0;
    // This is the same limit boxRect uses, so the cached text blocks are shared. For example, a
    // width of 320 with margin 20 gives 240.
    const qreal maxText = qMax<qreal>(10, width() - 4 * m_margin);
    painter.setPen(Qt::white);
    if (!m_labelText.isEmpty()) {
        painter.setFont(m_labelFont);
        const TextBlock &block = laidOut(m_labelBlock, m_labelText, m_labelFont, maxText);
        // Each text is centred on the box by its laid-out width.
        painter.drawStaticText(QPointF(cx - block.size.width() / 2, y), block.text);
        y += block.size.height() + kPadding;
    }
    if (!m_detailsText.isEmpty()) {
        const QFont font = Label::boldSystemFont(12);
        painter.setFont(font);
        const TextBlock &block = laidOut(m_detailsBlock, m_detailsText, font, maxText);
        painter.drawStaticText(QPointF(cx - block.size.width() / 2, y), block.text);
    }
    painter.end();
    m_boxPicture = picture;
    return m_boxPicture;
}

void ProgressHUD::show(bool animated)
{
    m_hideTimer->stop();
    // A running fade is dropped first. Disconnecting keeps its value changes and queued finish
    // from reaching this indicator.
    if (m_fade) {
        m_fade->disconnect(this);
        m_fade->stop();
        m_fade->deleteLater();
        m_fade = nullptr;
    }
    m_showing = true;
    // Cleared so that the next hide can run done again.
    m_finished = false;
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    QWidget::show();
    // Keeps the indicator above siblings added after it.
    raise();
    if (m_mode == Mode::Indeterminate)
        m_spinTimer->start();
    const int duration = animated ? AnimationSpeed::scaled(kFadeMs) : 0;
    // A show without animation, or one whose scaled duration is zero, jumps straight to full
    // opacity.
    if (duration <= 0) {
        setOpacity(1.0);
        return;
    }
    m_fade = new QVariantAnimation(this);
    // The fade starts from the current opacity, so an interrupted hide turns back smoothly.
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(1.0);
    m_fade->setDuration(duration);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setOpacity(v.toReal()); });
    m_fade->start();
}

void ProgressHUD::hide(bool animated)
{
    m_hideTimer->stop();
    // The timer was stopped first, so a pending delayed hide is cancelled even when the indicator
    // is already hidden.
    if (!m_showing)
        return;
    m_showing = false;
    if (m_fade) {
        m_fade->disconnect(this);
        m_fade->stop();
        m_fade->deleteLater();
        m_fade = nullptr;
    }
    const int duration = animated ? AnimationSpeed::scaled(kFadeMs) : 0;
    if (duration <= 0) {
        setOpacity(0.0);
        done();
        return;
    }
    m_fade = new QVariantAnimation(this);
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(0.0);
    m_fade->setDuration(duration);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setOpacity(v.toReal()); });
    // Finished from the event loop, so the owner may delete the indicator
    // in its callback.
    connect(m_fade, &QVariantAnimation::finished, this, &ProgressHUD::done, Qt::QueuedConnection);
    m_fade->start();
}

void ProgressHUD::hide(bool animated, int delayMs)
{
    m_hideTimer->stop();
    // Drops the previous lambda, so only the latest call's animated flag is used and the timer
    // hides only once.
    m_hideTimer->disconnect(this);
    connect(m_hideTimer, &QTimer::timeout, this, [this, animated] { hide(animated); });
    m_hideTimer->start(AnimationSpeed::scaled(delayMs));
}

void ProgressHUD::done()
{
    // done acts once per hide, and not at all if show was called after the fade finished.
    if (m_finished || m_showing)
        return;
    m_finished = true;
    m_spinTimer->stop();
    QWidget::hide();
    // A handler of hidden or the delegate may delete the indicator. After that, no member may be
    // touched.
    QPointer<ProgressHUD> self(this);
    // Read before the signal, so a handler that changes the setting does not affect this hide.
    const bool remove = m_removeOnHide;
    Q_EMIT hidden(this);
    if (!self)
        return;
    if (ProgressHUDDelegate *d = m_delegate.get())
        d->hudWasHidden(this);
    if (!self)
        return;
    if (remove)
        deleteLater();
}

const ProgressHUD::TextBlock &ProgressHUD::laidOut(TextBlock &block, const QString &text, const QFont &font,
                                                   qreal width) const
{
    // This is an exact width match. The setters reset width to -1, so changed text or font always
    // misses.
    if (block.width == width)
        return block;
    block.width = width;
    // Measured with the width limit and no height limit.
    block.size = Label::textSize(text, font, QSizeF(width, 0));
    block.text = QStaticText(text);
    block.text.setTextFormat(Qt::PlainText);
    // The block is as wide as its text, so the centred lines line up with the block drawn at cx
    // minus half its width.
    block.text.setTextWidth(block.size.width());
    block.text.setTextOption(QTextOption(Qt::AlignHCenter));
    block.text.prepare(QTransform(), font);
    return block;
}

QSize ProgressHUD::sizeHint() const
{
    return boxRect().size().toSize();
}

QRectF ProgressHUD::boxRect() const
{
    // Example: a spinner and a 60×19 label give content of max(37, 60) × (37 + 4 + 19) = 60×60.
    // With margin 20 that makes a 100×100 box centred on the widget, shifted by the offsets.
    const qreal maxText = qMax<qreal>(10, width() - 4 * m_margin);
    QSizeF content(0, 0);
    if (m_mode == Mode::Indeterminate)
        content = QSizeF(kSpinnerSize, kSpinnerSize);
    if (!m_labelText.isEmpty()) {
        const QSizeF text = laidOut(m_labelBlock, m_labelText, m_labelFont, maxText).size;
        content.setWidth(qMax(content.width(), text.width()));
        content.setHeight(content.height() + (content.height() > 0 ? kPadding : 0) + text.height());
    }
    if (!m_detailsText.isEmpty()) {
        const QSizeF text = laidOut(m_detailsBlock, m_detailsText, Label::boldSystemFont(12), maxText).size;
        content.setWidth(qMax(content.width(), text.width()));
        content.setHeight(content.height() + (content.height() > 0 ? kPadding : 0) + text.height());
    }
    QSizeF box = content + QSizeF(2 * m_margin, 2 * m_margin);
    QRectF r(QPointF(0, 0), box);
    r.moveCenter(QPointF(width() / 2.0 + m_xOffset, height() / 2.0 + m_yOffset));
    return r;
}

void ProgressHUD::paintEvent(QPaintEvent *)
{
    // Draws nothing before the first show or after a full fade out.
    if (m_opacity <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    if (m_dim)
        painter.fillRect(rect(), QColor(0, 0, 0, 90));
    // On whole pixels: the picture is then laid as it is, not resampled.
    const QRectF exact = boxRect();
    const QRect box(exact.topLeft().toPoint(), exact.size().toSize());
    painter.drawPixmap(box.topLeft(), boxPicture(box.size()));
    if (m_mode == Mode::Indeterminate) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The spinner's centre is taken from the whole-pixel box, at the same height boxPicture
        // leaves free for it.
        const QPointF centre(box.x() + box.width() / 2.0, box.y() + m_margin + kSpinnerSize / 2);
        for (int i = 0; i < 12; ++i) {
            // The current spoke has age 0 and is opaque. Each older one loses 18 of alpha, so age
            // 11 gives 57.
            const int age = (m_spinStep - i + 12) % 12;
            QColor c(255, 255, 255, 255 - age * 18);
            painter.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
            // Twelve spokes sit 30° apart, with angle 0 pointing up. Each spans radius 9 to 16.
            const qreal angle = i * M_PI / 6;
            const QPointF dir(std::sin(angle), -std::cos(angle));
            painter.drawLine(centre + dir * 9, centre + dir * 16);
        }
    }
}

bool ProgressHUD::eventFilter(QObject *watched, QEvent *event)
{
    // The text width limit depends on the indicator's width, so the parent's resize invalidates
    // the picture.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The texts are laid out for the width: drawn anew.
        m_boxPicture = QPixmap();
        setGeometry(parentWidget()->rect());
    }
    // The event is passed on, not filtered out.
    return QWidget::eventFilter(watched, event);
}

void ProgressHUD::mousePressEvent(QMouseEvent *event)
{
    // The covered view takes no touches while the indicator is up.
    event->accept();
}

} // namespace platform
