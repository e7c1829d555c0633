#include "platform/TouchLeave.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWindow>

namespace platform {

void TouchLeave::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<TouchLeave *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new TouchLeave(app));
}

TouchLeave::TouchLeave(QObject *parent)
    : QObject(parent)
{
}

bool TouchLeave::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse events reach the window first (Qt's window object), before the
    // widget under the point. Nothing is sent from here: an enter or leave
    // delivered while a mouse event is being delivered moves that event's
    // point (Qt shares it with the hover events), so they are posted.
    if (!watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The widget under a finger that stays down would be asked about
        // until the release: left once the press is handled (Qt keeps
        // nothing under the pointer while a button is down).
        postLeave(watched);
        break;
    case QEvent::MouseButtonRelease:
        // Qt puts the widget under the point back as a release ends.
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
            postLeave(watched);
        break;
    case QEvent::MouseMove:
        if (m_left == watched && !m_enterPending
            && static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton) {
            // A mouse moving with no button down is a pointer again: it
            // enters the window where it is, as it would from outside (Qt
            // sends no enter on a move by itself). Not when the move was
            // Qt's own step before a press elsewhere.
            m_enterPending = true;
            const QPointF position = static_cast<QMouseEvent *>(event)->position();
            QMetaObject::invokeMethod(
                this,
                [this, window = QPointer<QObject>(watched), position] {
                    m_enterPending = false;
                    if (!window || m_left != window || QGuiApplication::mouseButtons() != Qt::NoButton)
                        return;
                    m_left = nullptr;
                    auto *qwindow = static_cast<QWindow *>(window.data());
                    QEnterEvent enter(position, position, qwindow->mapToGlobal(position));
                    QCoreApplication::sendEvent(window.data(), &enter);
                },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return false;
}

void TouchLeave::postLeave(QObject *window)
{
    if (m_leavePending)
        return;
    m_leavePending = true;
    QMetaObject::invokeMethod(
        this,
        [this, window = QPointer<QObject>(window)] {
            m_leavePending = false;
            // Popups (menus) track the pointer themselves.
            if (!window || QApplication::activePopupWidget())
                return;
            m_left = window;
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(window.data(), &leave);
        },
        Qt::QueuedConnection);
}

} // namespace platform
