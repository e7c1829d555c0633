/*
 * Draws a map pin and keeps accessory widgets whose frames are stored in pin coordinates. Adding
 * an accessory records its frame and calls fitAccessories. That method grows the widget to the
 * union of the pin bounds and every live accessory frame, and shifts m_origin so the pin's (0, 0)
 * lies inside that union. It then moves the widget so the anchor keeps its place in the parent.
 * paintEvent translates by m_origin, so the pin is always drawn in its own coordinates.
 */
#include "platform/PinAnnotationView.h"

#include <QPainter>

namespace platform {

PinAnnotationView::PinAnnotationView(PointAnnotation *annotation, const QString &reuseIdentifier,
                                     QWidget *parent)
    : View(QRect(0, 0, kWidth, kHeight), parent)
    , m_annotation(annotation)
    , m_reuseIdentifier(reuseIdentifier)
{
    // Only the needle and head are painted, so the rest of the widget has to let the map show
    // through.
    setAttribute(Qt::WA_TranslucentBackground);
}

PinAnnotationView::~PinAnnotationView() = default;

void PinAnnotationView::addAccessoryView(QWidget *view)
{
    if (!view)
        return;
    // The two lists stay parallel: entry i of m_accessories belongs to frame i, and the frame is
    // read before reparenting, so the view's current geometry is taken as pin coordinates.
    m_accessories.append(view);
    m_accessoryFrames.append(view->geometry());
    view->setParent(this);
    view->show();
    fitAccessories();
}

QList<QWidget *> PinAnnotationView::accessoryViews() const
{
    QList<QWidget *> out;
    // A destroyed accessory leaves a null QPointer that is skipped, not removed, so indices in
    // both lists keep matching.
    for (const QPointer<QWidget> &v : m_accessories)
        if (v)
            out.append(v);
    return out;
}

QPoint PinAnnotationView::anchorPoint() const
{
    // With m_origin at (0, 0) this is (8, 32).
    return m_origin + QPoint(kWidth / 2, kHeight);
}

void PinAnnotationView::fitAccessories()
{
    // Example: an accessory frame (-20, -40, 60×30) with the pin's (0, 0, 16×32) gives a union
    // from (-20, -40) of size 60×72, so m_origin becomes (20, 40) and the anchor (28, 72).
    QRect all = bounds();
    for (int i = 0; i < m_accessories.size(); ++i)
        if (m_accessories.at(i))
            all |= m_accessoryFrames.at(i);
    // Taken before m_origin changes, because anchorPoint depends on it.
    const QPoint oldAnchorInParent = pos() + anchorPoint();
    m_origin = -all.topLeft();
    for (int i = 0; i < m_accessories.size(); ++i)
        if (m_accessories.at(i))
            m_accessories.at(i)->setGeometry(m_accessoryFrames.at(i).translated(m_origin));
    // The new top left is the old anchor minus the new anchor, so the pin's tip stays on the same
    // map point.
    setGeometry(QRect(oldAnchorInParent - anchorPoint(), all.size()));
    update();
}

void PinAnnotationView::setPinColor(PinColor color)
{
    m_pinColor = color;
    update();
}

QColor PinAnnotationView::colorOf(PinColor color)
{
    switch (color) {
    case PinColor::Green:
        return QColor(52, 168, 83);
    case PinColor::Purple:
        return QColor(142, 68, 173);
    case PinColor::Red:
        break;
    }
    // Red and any value outside the three cases end here.
    return QColor(219, 50, 54);
}

void PinAnnotationView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn in pin coordinates.
    p.translate(m_origin);
    const qreal cx = kWidth / 2.0;
    const qreal head = 14;
    // The needle from the head down to the bottom centre.
    p.setPen(QPen(QColor(90, 90, 90), 2, Qt::SolidLine, Qt::RoundCap));
    // The needle starts 2 px inside the head, so the head covers its top end.
    p.drawLine(QPointF(cx, head - 2), QPointF(cx, kHeight - 1));
    // The head with a small highlight.
    const QRectF headRect(cx - head / 2, 1, head - 1, head - 1);
    p.setPen(QPen(colorOf(m_pinColor).darker(140), 1));
    p.setBrush(colorOf(m_pinColor));
    p.drawEllipse(headRect);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    // The highlight is a circle of head/3 in diameter, 3 px in from the head's top left corner.
    p.drawEllipse(QRectF(headRect.x() + 3, headRect.y() + 3, head / 3, head / 3));
}

} // namespace platform
