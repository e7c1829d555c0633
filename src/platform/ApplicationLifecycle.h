#pragma once

#include <QObject>
#include <QPointer>

namespace platform {

class Window;

// The application's life cycle as the phone reports it: the icon badge
// number (kept as a value; the desktop shows no badge) and "will enter
// foreground", which is the watched window becoming active again after
// having been inactive or minimised.
class ApplicationLifecycle : public QObject
{
    Q_OBJECT
public:
    explicit ApplicationLifecycle(QObject *parent = nullptr);
    ~ApplicationLifecycle() override;

    // The application's instance (created on first use, lives for the process).
    static ApplicationLifecycle &shared();

    int applicationIconBadgeNumber() const { return m_badge; }
    void setApplicationIconBadgeNumber(int number);

    // Reports the window's return to the foreground as willEnterForeground.
    void watch(Window *window);
    // The application comes back to the foreground (called by the watched
    // window; tests call it directly).
    void enterForeground();

Q_SIGNALS:
    void willEnterForeground();
    void applicationIconBadgeNumberChanged(int number);

private:
    int m_badge = 0;
    QPointer<Window> m_window;
    QMetaObject::Connection m_connection;
};

} // namespace platform
