#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {
class Animator;
}

// Keeps the edited row above the (assumed) keyboard: when a field starts
// editing and its row's bottom lies below the view's height minus 216, the
// screen's view moves up by (row bottom − (height − 216) + 44); when
// editing ends it moves down by the amount computed the same way.
class KeyboardShift : public QObject
{
    Q_OBJECT
public:
    static constexpr int kKeyboardHeight = 216;
    static constexpr int kMargin = 44;

    // `view` is the screen's view that moves.
    KeyboardShift(QWidget *view, QObject *parent);

    // `field` starts editing; its row is the field's parent widget.
    void beginEditing(QWidget *field);
    void endEditing();

    QWidget *currentTextfield() const { return m_field; }

private:
    int shiftFor(const QWidget *row) const;
    void moveBy(int dy);

    QPointer<QWidget> m_view;
    QPointer<QWidget> m_field;
    QPointer<QWidget> m_row;
    // The running shift and where it ends: a new shift starts from there,
    // so quick edits one after another never add up to a drift.
    QPointer<platform::Animator> m_animation;
    QPoint m_target;
};
