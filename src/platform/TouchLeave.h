#pragma once

#include <QObject>
#include <QPointer>

namespace platform {

// A touch leaves nothing under the pointer.
//
// Qt remembers the widget that received the last mouse event; while that
// widget's window has it, every widget shown or hidden in the window makes
// Qt ask where the pointer is (QWidget::setVisible → synthetic enter and
// leave → QCursor::pos), for the enter and leave events a widget appearing
// or vanishing under the pointer would get. On X each such question is a
// round trip to the server. A phone has no pointer between touches and none
// that hovers during one, so once a press and once the release of the last
// button have been handled, the window is told the pointer left it (a
// leave event, as when a mouse leaves a window): the views shown or hidden
// while a finger stays down, after it lifts, and by answers that come later
// make no query. Presses and releases go where they went (a tap still taps,
// a drag still drags). A mouse that moves with no button down enters the
// window where it is (an enter event, as from outside), so hovering works
// as before from its first move.
//
// What a release's own handlers show or hide (a tap that pushes a screen)
// still asks when the press came in the same pass of the event loop as the
// release, as with synthesised taps; a finger's press and release come in
// separate passes.
//
// `install()` is called by `Window`, once for the whole application.
class TouchLeave : public QObject
{
    Q_OBJECT
public:
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TouchLeave(QObject *parent);
    void postLeave(QObject *window);

    bool m_leavePending = false;
    bool m_enterPending = false;
    // The window told the pointer left, until a mouse moves in it again.
    QPointer<QObject> m_left;
};

} // namespace platform
