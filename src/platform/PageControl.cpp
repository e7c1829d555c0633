/*
 * Draws a row of page indicators, one slot per page, each either a tinted ellipse or a supplied
 * picture, centred in the control, and turns a release on the left or right half into a one-page
 * step. Every setter clamps the current page into [0, count-1] and repaints. setNumberOfPages and
 * setHidesForSinglePage also recompute visibility. A tap that changes the page emits valueChanged
 * with the new page.
 */
#include "platform/PageControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
// kDot is the diameter of a painted dot and kSpacing the gap between neighbouring slots;
// sizeForNumberOfPages and paintEvent both rely on them.
constexpr qreal kDot = 7;
constexpr qreal kSpacing = 9;
} // namespace

PageControl::PageControl(QWidget *parent)
    : View(parent)
{
}

PageControl::PageControl(const QRect &frame, QWidget *parent)
    : PageControl(parent)
{
    setGeometry(frame);
}

PageControl::~PageControl() = default;

void PageControl::setNumberOfPages(int count)
{
    m_count = qMax(0, count);
    // Reclamping keeps the current page valid when the count shrinks: at page 4 of 5,
    // setNumberOfPages(3) moves it to 2; with zero pages the upper bound is qMax(0, -1) = 0, so it
    // stays 0.
    m_current = qBound(0, m_current, qMax(0, m_count - 1));
    updateVisibility();
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = qBound(0, page, qMax(0, m_count - 1));
    update();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    updateVisibility();
}

void PageControl::setPageIndicatorTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &color)
{
    m_currentTint = color;
    update();
}

void PageControl::setDotImages(const QPixmap &normal, const QPixmap &current)
{
    m_dot = normal;
    m_currentDot = current;
    update();
}

QSize PageControl::sizeForNumberOfPages(int pageCount) const
{
    if (pageCount <= 0)
        return {0, 37};
    // The width covers painted dots and the gaps between them, and the height is fixed at 37: 4
    // pages give 4*7 + 3*9 = 55. Pictures set with setDotImages are not measured here.
    return {int(pageCount * kDot + (pageCount - 1) * kSpacing), 37};
}

void PageControl::updateVisibility()
{
    // Visibility is only touched in hiding mode; with it off, the control keeps whatever
    // visibility the caller gave it.
    if (m_hidesForSinglePage)
        setVisible(m_count > 1);
}

void PageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    if (m_count <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Dots (or pictures) centred in the bounds, one slot per page.
    auto slotSize = [&](int i) {
        const QPixmap &p = i == m_current ? m_currentDot : m_dot;
        if (p.isNull())
            return QSizeF(kDot, kDot);
        // Dividing by the device pixel ratio gives the slot in logical pixels, so a 28x28 picture
        // at ratio 2 takes a 14x14 slot.
        return QSizeF(p.size()) / p.devicePixelRatio();
    };
    qreal total = 0;
    for (int i = 0; i < m_count; ++i)
        total += slotSize(i).width() + (i ? kSpacing : 0);
    // The row is centred as a whole: width 100 with 3 painted dots (3*7 + 2*9 = 39) starts at x =
    // 30.5.
    qreal x = (width() - total) / 2;
    for (int i = 0; i < m_count; ++i) {
        const QSizeF size = slotSize(i);
        const QRectF dot(x, (height() - size.height()) / 2, size.width(), size.height());
        const QPixmap &picture = i == m_current ? m_currentDot : m_dot;
        if (!picture.isNull()) {
            painter.drawPixmap(dot, picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(i == m_current ? m_currentTint : m_tint);
            painter.drawEllipse(dot);
        }
        x += size.width() + kSpacing;
    }
}

void PageControl::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes this widget the one that receives the matching release.
    event->accept();
}

void PageControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_count <= 1 || !isEnabled())
        return;
    // A tap on either side of the centre moves one page that way.
    const bool forward = event->position().x() > width() / 2.0;
    // The step is clamped at the ends: at page 2 of 3, a right-half tap gives qBound(0, 3, 2) = 2,
    // which equals the current page, so nothing is emitted.
    const int page = qBound(0, m_current + (forward ? 1 : -1), m_count - 1);
    if (page == m_current)
        return;
    m_current = page;
    update();
    Q_EMIT valueChanged(page);
}

} // namespace platform
