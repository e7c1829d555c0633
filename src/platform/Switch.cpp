/*
 * Draws a rounded on/off track whose 0..1 knobPosition property drives both the knob's x and the
 * opacity of the on-tint fill. setOn() sets the value at once and then moves the knob, either
 * directly or through a property animation. A press followed by a release inside the enabled
 * widget toggles the value and emits valueChanged.
 */
#include "platform/Switch.h"

#include "platform/AnimationSpeed.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

namespace platform {

Switch::Switch(QWidget *parent)
    : View(parent)
{
    resize(51, 31);
}

Switch::~Switch() = default;

void Switch::setOn(bool on, bool animated)
{
    // The value changes before the knob moves, so isOn() already reports the new state while the
    // animation runs; with no start value set, the animation starts from the knob's current
    // position.
    m_on = on;
    const qreal target = on ? 1.0 : 0.0;
    const int duration = animated ? AnimationSpeed::scaled(200) : 0;
    if (duration <= 0) {
        setKnobPosition(target);
        return;
    }
    auto *animation = new QPropertyAnimation(this, "knobPosition", this);
    animation->setDuration(duration);
    animation->setEndValue(target);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void Switch::setOnTintColor(const QColor &color)
{
    m_onTint = color;
    update();
}

void Switch::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void Switch::setKnobPosition(qreal position)
{
    m_knob = qBound<qreal>(0, position, 1);
    update();
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(0, 0, 51, 31).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;
    QColor fill = m_onTint;
    fill.setAlphaF(m_knob);
    painter.setPen(QPen(m_tint, 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(track, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);
    const qreal knob = track.height() - 3;
    // The knob is 27 points across, so its left edge goes from x = 2 at position 0 to x = 22 at
    // position 1.
    const qreal x = track.left() + 1.5 + m_knob * (track.width() - knob - 3);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 1.5, knob, knob));
}

void Switch::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    event->accept();
}

void Switch::mouseReleaseEvent(QMouseEvent *event)
{
    // A release toggles only when the press began on this switch, the switch is enabled and the
    // pointer is still inside it.
    if (!m_pressed)
        return;
    m_pressed = false;
    if (!isEnabled() || !rect().contains(event->position().toPoint()))
        return;
    setOn(!m_on, true);
    Q_EMIT valueChanged(m_on);
}

} // namespace platform
