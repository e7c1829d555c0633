/*
 * Paints a row of equal-width segments and turns a press and release on the same segment into a
 * selection. m_selected holds the lasting choice and m_pressed the segment under a press in
 * progress; paintEvent fills both, and mouseReleaseEvent compares them. Setters store their value
 * and schedule a repaint, and only taps emit valueChanged.
 */
#include "platform/SegmentedControl.h"

#include "platform/EmojiText.h"
#include "platform/Label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {

SegmentedControl::SegmentedControl(const QStringList &items, QWidget *parent)
    : View(parent)
    , m_items(items)
    , m_font(Label::systemFont(13))
{
    // Default size is 60 px per item, with at least one item, by 29 px: three items give 180×29.
    resize(qMax(1, int(items.size())) * 60, 29);
}

SegmentedControl::~SegmentedControl() = default;

void SegmentedControl::setItems(const QStringList &items)
{
    m_items = items;
    // A selection past the end of the new list is cleared; one still in range is kept.
    if (m_selected >= m_items.size())
        m_selected = -1;
    update();
}

void SegmentedControl::setTitle(const QString &title, int segment)
{
    if (segment < 0 || segment >= m_items.size())
        return;
    m_items[segment] = title;
    update();
}

QString SegmentedControl::titleForSegment(int segment) const
{
    return m_items.value(segment);
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    // Any index out of range, negatives included, becomes -1; no signal is emitted.
    m_selected = (index >= 0 && index < m_items.size()) ? index : -1;
    update();
}

void SegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void SegmentedControl::setFont(const QFont &font)
{
    m_font = font;
    update();
}

void SegmentedControl::setTitleColor(const QColor &color, bool selected)
{
    (selected ? m_selectedTitleColor : m_normalTitleColor) = color;
    update();
}

int SegmentedControl::segmentAt(const QPoint &pos) const
{
    if (m_items.isEmpty() || !rect().contains(pos))
        return -1;
    // Maps x in proportion to the width: width 180, three items, x = 125 gives 125·3/180 = 2;
    // qBound keeps the result in range.
    return qBound(0, int(pos.x() * m_items.size() / qMax(1, width())), int(m_items.size()) - 1);
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px antialiased border on pixel centres.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = 4;
    QPainterPath outline;
    outline.addRoundedRect(frame, radius, radius);
    const int count = int(m_items.size());
    // With no items the loop does not run, and this avoids dividing by zero.
    const qreal segmentWidth = count ? frame.width() / count : frame.width();
    painter.setFont(m_font);
    for (int i = 0; i < count; ++i) {
        const QRectF segment(frame.left() + i * segmentWidth, frame.top(), segmentWidth, frame.height());
        const bool selected = i == m_selected || i == m_pressed;
        if (selected) {
            painter.save();
            // The fill is clipped to the rounded outline so it does not cover the corners.
            painter.setClipPath(outline);
            QColor fill = m_tint;
            // A segment that is pressed but not selected gets the tint at 20% opacity as press
            // feedback.
            if (i == m_pressed && i != m_selected)
                fill.setAlphaF(0.2);
            painter.fillRect(segment, fill);
            painter.restore();
        }
        // Only the selected segment uses the selected title colour; a segment that is only pressed
        // keeps the normal colour.
        if (selected && i == m_selected)
            painter.setPen(m_selectedTitleColor.isValid() ? m_selectedTitleColor : QColor(Qt::white));
        else
            painter.setPen(m_normalTitleColor.isValid() ? m_normalTitleColor : m_tint);
        EmojiText::draw(painter, segment, Qt::AlignCenter, m_items.at(i));
        if (i > 0) {
            painter.setPen(QPen(m_tint, 1));
            painter.drawLine(QPointF(segment.left(), frame.top()), QPointF(segment.left(), frame.bottom()));
        }
    }
    painter.setPen(QPen(m_tint, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    // A press outside every segment stores -1; accepting the press makes the release come to this
    // widget.
    m_pressed = segmentAt(event->position().toPoint());
    update();
    event->accept();
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressed;
    // Cleared before the checks so the repaint drops the press highlight on every path.
    m_pressed = -1;
    const int segment = segmentAt(event->position().toPoint());
    update();
    // A tap must start and end on the same segment; a disabled control ignores it.
    if (segment < 0 || segment != pressed || !isEnabled())
        return;
    if (m_momentary) {
        // Momentary mode emits on every tap and leaves m_selected unchanged.
        Q_EMIT valueChanged(segment);
        return;
    }
    // Tapping the segment that is already selected emits nothing.
    if (segment == m_selected)
        return;
    m_selected = segment;
    Q_EMIT valueChanged(segment);
}

} // namespace platform
