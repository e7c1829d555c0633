#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

namespace platform {
class Window;
class AlertView;
}

// Drives screens in tests as a user would. One driver per test: it gives
// the test fresh temporary home, config, cache and data folders (through
// HOME and the XDG variables, restored afterwards), sets the animation
// speed to instant, and owns the window (made key and visible) unless one
// is handed over.
class ScreenDriver
{
public:
    struct AlertInfo
    {
        QString title;
        QString message;
        // By button index (cancel first when present).
        QStringList buttons;
        int tag = 0;
        QPointer<platform::AlertView> alert;
    };

    ScreenDriver();
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver &) = delete;
    ScreenDriver &operator=(const ScreenDriver &) = delete;

    QString homePath() const;
    QString configPath() const;
    QString cachePath() const;
    QString dataPath() const;

    // The window (created, made key and shown on first use).
    platform::Window *window();
    // Uses `window` instead (not owned); it is made key and shown.
    void setWindow(platform::Window *window);

    // Visible widgets under `root` (default: the window) whose shown text
    // is exactly `text`: buttons (title), labels, line edits (text or
    // placeholder), text views. The topmost / last created first.
    QList<QWidget *> findAllByText(const QString &text, QWidget *root = nullptr) const;
    QWidget *findByText(const QString &text, QWidget *root = nullptr) const;
    // Visible widgets whose text contains `part`.
    QWidget *findContainingText(const QString &part, QWidget *root = nullptr) const;
    QWidget *findByName(const QString &objectName, QWidget *root = nullptr) const;
    template<typename T>
    T *find(const QString &objectName = QString(), QWidget *root = nullptr) const
    {
        const auto all = findAll<T>(root);
        for (T *w : all)
            if (objectName.isEmpty() || w->objectName() == objectName)
                return w;
        return nullptr;
    }
    // Visible widgets of type T under `root`.
    template<typename T>
    QList<T *> findAll(QWidget *root = nullptr) const
    {
        QList<T *> out;
        const auto widgets = visibleWidgets(root);
        for (QWidget *w : widgets)
            if (auto *t = qobject_cast<T *>(w))
                out.append(t);
        return out;
    }
    // The shown text of a widget (button title, label text, field text).
    static QString textOf(const QWidget *widget);
    // Whether the widget and all its ancestors are shown.
    static bool isShown(const QWidget *widget);

    // Clicks at the widget's centre (or `pos` in its coordinates).
    void click(QWidget *widget, QPoint pos = QPoint(-1, -1));
    // Clicks the first visible widget with that text; false when none.
    bool clickText(const QString &text, QWidget *root = nullptr);
    // A press, a few moves and a release from `from` to `to` (widget
    // coordinates), like a finger drag.
    void drag(QWidget *widget, QPoint from, QPoint to, int steps = 8, int msPerStep = 16);
    // Focuses the widget (by a click) and types `text` key by key.
    void type(QWidget *widget, const QString &text);
    void keyClick(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Runs the event loop until `condition` holds or `timeoutMs` passed.
    // The bound is only reached when something is wrong: a machine running
    // many sanitizer builds at once can take several seconds for what takes
    // a fraction of one here.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 20000);
    // Runs the event loop for a moment (posted events, zero timers).
    static void processEvents(int ms = 0);

    // Alerts now shown, oldest first.
    QList<AlertInfo> alerts() const;
    // The newest alert, or an empty record.
    AlertInfo topAlert() const;
    // Closes every alert still shown with its first button, so that none
    // outlives the test.
    void dismissAlerts();
    // Presses the button with that title on the newest alert that has it.
    bool pressAlertButton(const QString &title);
    // Texts of the notices now shown, oldest first.
    QStringList toasts() const;
    // Whether a loading indicator is showing (one fading out counts as gone).
    bool indicatorShowing() const;

private:
    QList<QWidget *> visibleWidgets(QWidget *root) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QList<QPair<QByteArray, QByteArray>> m_savedEnv;
    QList<QByteArray> m_unsetEnv;
    double m_savedSpeed = 1.0;
    std::unique_ptr<platform::Window> m_ownWindow;
    QPointer<platform::Window> m_window;
};
