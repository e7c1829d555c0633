/*
 * Keeps the icon badge number, clamped at zero and announced only when it changes, and turns the
 * watched window's willEnterForeground into this object's own signal; watch() keeps at most one
 * window connection at a time.
 */
#include "platform/ApplicationLifecycle.h"

#include "platform/Window.h"

namespace platform {

ApplicationLifecycle::ApplicationLifecycle(QObject *parent)
    : QObject(parent)
{
}

ApplicationLifecycle::~ApplicationLifecycle() = default;

ApplicationLifecycle &ApplicationLifecycle::shared()
{
    // Made on first call and never deleted, so the returned reference stays valid for the whole
    // process.
    static ApplicationLifecycle *lifecycle = new ApplicationLifecycle;
    return *lifecycle;
}

void ApplicationLifecycle::setApplicationIconBadgeNumber(int number)
{
    if (number < 0)
        number = 0;
    if (m_badge == number)
        return;
    m_badge = number;
    Q_EMIT applicationIconBadgeNumberChanged(number);
}

void ApplicationLifecycle::watch(Window *window)
{
    if (m_connection)
        disconnect(m_connection);
    m_window = window;
    if (window)
        m_connection = connect(window, &Window::willEnterForeground, this, &ApplicationLifecycle::enterForeground);
}

void ApplicationLifecycle::enterForeground()
{
    Q_EMIT willEnterForeground();
}

} // namespace platform
