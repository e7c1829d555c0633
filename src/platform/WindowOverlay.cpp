/*
 * Base of the dimmed overlays that cover a host window. presentOn() runs once: it parents the
 * overlay to the host, follows the host's resizes through an event filter, builds the content,
 * registers the overlay and gives it the focus. Dismissal takes two steps. beginDismiss() runs
 * once and stops following the host; finishDismiss() hides the overlay, unregisters it, hands the
 * focus to the topmost remaining overlay and deletes it later.
 */
#include "platform/WindowOverlay.h"

#include "platform/Window.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace platform {

namespace {
QList<QPointer<WindowOverlay>> &overlayRegistry()
{
    // Weak pointers kept in the order of presentation, so the last shown entry is the overlay on
    // top.
    static QList<QPointer<WindowOverlay>> overlays;
    return overlays;
}

const QColor kDim(0, 0, 0, 102);
} // namespace

WindowOverlay::WindowOverlay(const QString &objectName)
    : QWidget(nullptr)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    // Stays hidden until presentOn().
    hide();
}

WindowOverlay::~WindowOverlay()
{
    if (m_host)
        m_host->removeEventFilter(this);
    overlayRegistry().removeAll(QPointer<WindowOverlay>(this));
    // Also prunes the null entries left by overlays that were destroyed earlier.
    overlayRegistry().removeAll(QPointer<WindowOverlay>());
}

QList<WindowOverlay *> WindowOverlay::shownOverlays()
{
    QList<WindowOverlay *> out;
    for (const QPointer<WindowOverlay> &overlay : std::as_const(overlayRegistry()))
        if (overlay && overlay->isShownOverlay())
            out.append(overlay.data());
    return out;
}

QWidget *WindowOverlay::hostWindow()
{
    // Tried in this order: the key window if it is visible, the active window, the key window even
    // when hidden, then the first visible top-level widget that is neither an overlay nor a menu.
    if (Window *key = Window::keyWindow(); key && key->isVisible())
        return key;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (Window *key = Window::keyWindow())
        return key;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops)
        if (top->isVisible() && !qobject_cast<WindowOverlay *>(top) && !top->inherits("QMenu"))
            return top;
    return nullptr;
}

bool WindowOverlay::presentOn(QWidget *host)
{
    // Refuses a second presentation of the same overlay.
    if (m_shown)
        return false;
    m_shown = true;
    if (host) {
        m_host = host;
        setParent(host);
        setGeometry(host->rect());
        // Lets eventFilter() follow the host's resizes.
        host->installEventFilter(this);
    } else {
        // No window yet: an overlay of the phone's size on its own.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        resize(320, 568);
    }
    buildContent();
    overlayRegistry().append(this);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    return true;
}

bool WindowOverlay::beginDismiss()
{
    // Returns true only on the first call, so the dismissal work runs once.
    if (m_dismissed)
        return false;
    m_dismissed = true;
    if (m_host)
        m_host->removeEventFilter(this);
    return true;
}

void WindowOverlay::finishDismiss()
{
    hide();
    overlayRegistry().removeAll(QPointer<WindowOverlay>(this));
    // The next overlay below takes the keys.
    const QList<WindowOverlay *> remaining = shownOverlays();
    if (!remaining.isEmpty())
        remaining.last()->setFocus(Qt::OtherFocusReason);
    deleteLater();
}

void WindowOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kDim);
}

bool WindowOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        setGeometry(m_host->rect());
        // Called after the geometry is updated, so subclasses lay out for the new size.
        hostResized();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
