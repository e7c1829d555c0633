/*
 * Turns left-button press and release pairs on one widget into taps, through an event filter
 * installed on that widget, and counts consecutive taps until numberOfTapsRequired is reached. A
 * press arms m_pressed, a move past the slop disarms it, and a release inside the widget and
 * within the slop counts one tap. When the count is met it emits recognized, then runs the action,
 * and may swallow the release.
 */
#include "platform/TapGestureRecognizer.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QStyleHints>

namespace platform {

namespace {
// Movement beyond this many points turns a tap into a drag.
constexpr int kTapSlop = 10;
} // namespace

TapGestureRecognizer::TapGestureRecognizer(QWidget *view, Action action)
    : QObject(view)
    , m_view(view)
    , m_action(std::move(action))
{
    if (view)
        view->installEventFilter(this);
}

TapGestureRecognizer::~TapGestureRecognizer()
{
    if (m_view)
        m_view->removeEventFilter(this);
}

QPoint TapGestureRecognizer::locationInView(const QWidget *widget) const
{
    const QWidget *target = widget ? widget : m_view.data();
    return target ? target->mapFromGlobal(m_lastGlobal) : m_lastGlobal;
}

bool TapGestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view || !m_enabled)
        return QObject::eventFilter(watched, event);
    // A disabled view (or one inside a disabled view) takes no taps: Qt hands
    // its mouse events to the filters all the same, so they stop here.
    if (!m_view->isEnabled()) {
        // Clearing here means a press made before the view was disabled cannot finish as a tap
        // once it is enabled again.
        m_pressed = false;
        m_pendingTaps = 0;
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt delivers the second press of a quick pair as a double-click event, so both types must
    // start a press or every second tap would be lost.
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_pressed = true;
        m_pressGlobal = mouse->globalPosition().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_pressed && (mouse->globalPosition().toPoint() - m_pressGlobal).manhattanLength() > kTapSlop)
            m_pressed = false;
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || mouse->button() != Qt::LeftButton)
            break;
        m_pressed = false;
        const QPoint global = mouse->globalPosition().toPoint();
        if ((global - m_pressGlobal).manhattanLength() > kTapSlop)
            break;
        if (!m_view->rect().contains(m_view->mapFromGlobal(global)))
            break;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // A sequence restarts when the gap exceeds the system double-click interval or the tap
        // lands more than 40 points (manhattan) from the previous one. For example, with two taps
        // required and a 400 ms interval, taps 600 ms apart each count as a first tap.
        if (m_pendingTaps > 0 && (now - m_lastTapTime > interval
                                  || (global - m_lastGlobal).manhattanLength() > 4 * kTapSlop))
            m_pendingTaps = 0;
        ++m_pendingTaps;
        m_lastTapTime = now;
        m_lastGlobal = global;
        if (m_pendingTaps >= m_tapsRequired) {
            m_tapCount = m_pendingTaps;
            m_pendingTaps = 0;
            // The action may delete the view (and so this recogniser).
            QPointer<TapGestureRecognizer> self(this);
            Q_EMIT recognized(this);
            if (self && m_action) {
                // Calling a copy keeps the callable alive even if it calls setAction on this
                // recogniser.
                Action action = m_action;
                action(this);
            }
            // Returning true keeps the release from reaching the view, and this only happens while
            // the recogniser still exists.
            if (self && m_cancelsTouchesInView)
                return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
