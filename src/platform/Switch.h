#pragma once

#include "platform/View.h"

namespace platform {

// An on/off switch (51 x 31 points) toggled by a tap.
class Switch : public View
{
    Q_OBJECT
    Q_PROPERTY(qreal knobPosition READ knobPosition WRITE setKnobPosition)
public:
    explicit Switch(QWidget *parent = nullptr);
    ~Switch() override;

    void setOn(bool on, bool animated = false);
    bool isOn() const { return m_on; }
    void setOnTintColor(const QColor &color);
    void setTintColor(const QColor &color);

    qreal knobPosition() const { return m_knob; }
    void setKnobPosition(qreal position);

    QSize sizeHint() const override { return {51, 31}; }

Q_SIGNALS:
    // A tap changed the value (not emitted for setOn).
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_on = false;
    bool m_pressed = false;
    qreal m_knob = 0;
    QColor m_onTint {76, 217, 100};
    QColor m_tint {229, 229, 229};
};

} // namespace platform
