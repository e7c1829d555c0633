#include "account/KeyboardShift.h"

#include "platform/Animator.h"

KeyboardShift::KeyboardShift(QWidget *view, QObject *parent)
    : QObject(parent)
    , m_view(view)
{
}

int KeyboardShift::shiftFor(const QWidget *row) const
{
    if (!row || !m_view)
        return 0;
    const int height = m_view->height();
    // The row's bottom in the screen's view.
    const int rowBottom = row->mapTo(m_view.data(), QPoint(0, 0)).y() + row->height();
    if (rowBottom <= height - kKeyboardHeight)
        return 0;
    return rowBottom - (height - kKeyboardHeight) + kMargin;
}

void KeyboardShift::beginEditing(QWidget *field)
{
    m_field = field;
    m_row = field ? field->parentWidget() : nullptr;
    moveBy(-shiftFor(m_row));
}

void KeyboardShift::endEditing()
{
    moveBy(shiftFor(m_row));
    m_field = nullptr;
    m_row = nullptr;
}

void KeyboardShift::moveBy(int dy)
{
    if (dy == 0 || !m_view)
        return;
    // Begins from wherever a running shift has got to, towards the place
    // the shifts asked for so far lead to.
    const QPoint from = m_animation ? m_target : m_view->pos();
    m_target = from + QPoint(0, dy);
    m_animation = platform::Animator::animatePos(m_view, m_target, 300, platform::AnimationCurve::EaseInOut, m_view);
}
