/*
 * Isolates each test's environment and then acts on widgets as a user would. The constructor
 * points HOME and the XDG folders at a temporary directory, sends QSettings there and sets
 * animations to instant. The destructor deletes stray alerts and the owned window, then puts the
 * speed and environment back. Every lookup goes through visibleWidgets, which lists shown widgets
 * topmost first, so findByText and the others return the frontmost match. Input methods send
 * synthetic events and then run the event loop, so a test can check the result on its next line.
 */
#include "ScreenDriver.h"

#include "platform/AlertView.h"
#include "platform/AnimationSpeed.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/Toast.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace {
// Index i here names the folder at index i of the paths array in the constructor, so both must
// keep the same four entries in the same order.
const char *const kEnvNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"};
}

ScreenDriver::ScreenDriver()
    : m_dir(std::make_unique<QTemporaryDir>())
{
    Q_ASSERT(m_dir->isValid());
    // Off, so that QStandardPaths resolves folders from the environment variables set below rather
    // than from its own test-mode locations.
    QStandardPaths::setTestModeEnabled(false);
    const QString root = m_dir->path();
    const QString paths[] = {root + QStringLiteral("/home"), root + QStringLiteral("/config"),
                             root + QStringLiteral("/cache"), root + QStringLiteral("/data")};
    for (int i = 0; i < 4; ++i) {
        QDir().mkpath(paths[i]);
        const char *name = kEnvNames[i];
        // Each variable is recorded either with its old value or as unset. The destructor can then
        // restore the exact prior state, including removing a variable the test introduced.
        if (qEnvironmentVariableIsSet(name))
            m_savedEnv.append({QByteArray(name), qgetenv(name)});
        else
            m_unsetEnv.append(QByteArray(name));
        // encodeName converts the path to the local 8-bit encoding that environment variables use.
        qputenv(name, QFile::encodeName(paths[i]));
    }
    // QSettings keeps its folders from the first use; point it here too.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, paths[1]);
    // Both formats are redirected, so settings written in either form land in the test's config
    // folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, paths[1]);
    // Saved so the destructor restores whatever speed was in effect. Factor 0 makes animations
    // finish at once, so tests see end states without waiting.
    m_savedSpeed = platform::AnimationSpeed::factor();
    platform::AnimationSpeed::setFactor(0.0);
}

ScreenDriver::~ScreenDriver()
{
    // Overlays of this test go with its window; alerts without a window
    // are closed here.
    const auto alerts = platform::AlertView::visibleAlerts();
    // Only parentless alerts are deleted here; any parented to the owned window go with it when it
    // is destroyed next.
    for (platform::AlertView *alert : alerts)
        if (!alert->parentWidget())
            delete alert;
    // Destroys only a window made by window(); a window handed over through setWindow is not owned
    // and survives.
    m_ownWindow.reset();
    processEvents();
    // Deferred deletes are flushed explicitly, because a bare processEvents outside an event loop
    // can leave them queued. Widgets scheduled with deleteLater are then gone before the
    // environment is restored.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::AnimationSpeed::setFactor(m_savedSpeed);
    for (const auto &[name, value] : std::as_const(m_savedEnv))
        qputenv(name.constData(), value);
    // Variables that did not exist before the test are removed rather than left pointing into the
    // deleted temporary directory.
    for (const QByteArray &name : std::as_const(m_unsetEnv))
        qunsetenv(name.constData());
}

QString ScreenDriver::homePath() const
{
    // Rebuilt on each call from the temporary directory; it matches the folder the constructor
    // created and exported as HOME.
    return m_dir->path() + QStringLiteral("/home");
}

QString ScreenDriver::configPath() const
{
    return m_dir->path() + QStringLiteral("/config");
}

QString ScreenDriver::cachePath() const
{
    return m_dir->path() + QStringLiteral("/cache");
}

QString ScreenDriver::dataPath() const
{
    return m_dir->path() + QStringLiteral("/data");
}

// Creates and owns a window only while m_window is null: before first use, or after
// setWindow(nullptr). Later calls return the same window.
platform::Window *ScreenDriver::window()
{
    if (!m_window) {
        m_ownWindow = std::make_unique<platform::Window>();
        m_window = m_ownWindow.get();
        m_window->makeKeyAndVisible();
        // The wait for exposure lets later clicks reach a mapped native window. A failure only
        // warns, leaving the test to fail on its own checks.
        if (!QTest::qWaitForWindowExposed(m_window))
            qWarning("ScreenDriver: the window was not exposed");
    }
    return m_window;
}

// Replaces the target without taking ownership. A window already made by window() stays alive
// until the destructor.
void ScreenDriver::setWindow(platform::Window *window)
{
    m_window = window;
    if (window) {
        window->makeKeyAndVisible();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("ScreenDriver: the window was not exposed");
    }
}

// Walks up from the widget and returns false at the first hidden one. The walk stops at the
// enclosing window, so the parent of a separate window does not count. For nullptr the loop never
// runs and the result is false.
bool ScreenDriver::isShown(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->isHidden())
            return false;
        if (w->isWindow())
            break;
    }
    return widget != nullptr;
}

// Platform types are tried first. If one of them derives from a Qt class checked below, its own
// accessor is the one used.
QString ScreenDriver::textOf(const QWidget *widget)
{
    if (auto *button = qobject_cast<const platform::Button *>(widget))
        return button->currentTitle();
    if (auto *label = qobject_cast<const platform::Label *>(widget))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
    if (auto *text = qobject_cast<const QTextEdit *>(widget))
        return text->toPlainText();
    // Widgets without text yield an empty string, so searching by exact text for "" matches all of
    // them.
    return {};
}

// With no root, the driver's window comes first, then every other visible top-level widget. That
// way popups and alerts in their own windows are searched too.
QList<QWidget *> ScreenDriver::visibleWidgets(QWidget *root) const
{
    QList<QWidget *> roots;
    if (root) {
        roots.append(root);
    } else {
        if (m_window)
            roots.append(m_window.data());
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget *top : tops)
            if (top != m_window && top->isVisible())
                roots.append(top);
    }
    QList<QWidget *> out;
    for (QWidget *r : std::as_const(roots)) {
        // Depth-first in paint order, reversed below so that the topmost
        // (last painted) widget comes first.
        QList<QWidget *> stack {r};
        QList<QWidget *> ordered;
        while (!stack.isEmpty()) {
            QWidget *w = stack.takeLast();
            // The root is kept even when hidden (isShown drops it later). A hidden child is
            // skipped with its whole subtree, since its children are never pushed.
            if (w->isHidden() && w != r)
                continue;
            ordered.append(w);
            const auto children = w->children();
            // Children are pushed in reverse, so the first child pops first. Child windows are
            // skipped because they are visited as top levels.
            for (auto it = children.crbegin(); it != children.crend(); ++it)
                if (auto *child = qobject_cast<QWidget *>(*it); child && !child->isWindow())
                    stack.append(child);
        }
        // Example: parent P with children A then B is collected as P, A, B and becomes B, A, P.
        // The later sibling, painted over A, comes first, and children precede their parent.
        std::reverse(ordered.begin(), ordered.end());
        // Also filters out a root under a hidden ancestor and any root that is itself hidden.
        for (QWidget *w : std::as_const(ordered))
            if (isShown(w))
                out.append(w);
    }
    return out;
}

QList<QWidget *> ScreenDriver::findAllByText(const QString &text, QWidget *root) const
{
    QList<QWidget *> out;
    const auto widgets = visibleWidgets(root);
    for (QWidget *w : widgets) {
        // A button's own title label is reported as the button.
        if (qobject_cast<platform::Label *>(w) && qobject_cast<platform::Button *>(w->parentWidget()))
            continue;
        // An exact comparison that is case-sensitive; use findContainingText for partial matches.
        if (textOf(w) == text)
            out.append(w);
    }
    return out;
}

QWidget *ScreenDriver::findByText(const QString &text, QWidget *root) const
{
    const auto all = findAllByText(text, root);
    // The first entry is the topmost match, in the order built by visibleWidgets.
    return all.isEmpty() ? nullptr : all.first();
}

QWidget *ScreenDriver::findContainingText(const QString &part, QWidget *root) const
{
    const auto widgets = visibleWidgets(root);
    for (QWidget *w : widgets)
        if (!part.isEmpty() && textOf(w).contains(part))
            return w;
    return nullptr;
}

QWidget *ScreenDriver::findByName(const QString &objectName, QWidget *root) const
{
    const auto widgets = visibleWidgets(root);
    // Only shown widgets are checked, so a hidden widget with that name gives nullptr.
    for (QWidget *w : widgets)
        if (w->objectName() == objectName)
            return w;
    return nullptr;
}

void ScreenDriver::click(QWidget *widget, QPoint pos)
{
    if (!widget)
        return;
    // (-1, -1) is the sentinel for the centre, so a click at exactly that point cannot be asked
    // for.
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    // Through the window, so that Qt finds the widget under the point as
    // for a real tap (overlays, views that take no touches).
    QWidget *top = widget->window();
    // A finger taps what is on screen: a target still sliding in from
    // outside the window is given a moment to arrive.
    const QPointer<QWidget> target(widget);
    // The wait is bounded at one second. If the target is deleted meanwhile the click is dropped;
    // if it is still outside, the click is sent at the off-window point anyway.
    if (!top->rect().contains(widget->mapTo(top, pos))) {
        waitUntil([&] { return !target || top->rect().contains(target->mapTo(top, pos)); }, 1000);
        if (!target)
            return;
    }
    // Without a native handle, the event goes straight to the widget and skips hit-testing under
    // the point.
    if (QWindow *handle = top->windowHandle()) {
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, pos));
    } else {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
    }
    processEvents();
}

bool ScreenDriver::clickText(const QString &text, QWidget *root)
{
    QWidget *widget = findByText(text, root);
    if (!widget)
        return false;
    click(widget);
    return true;
}

void ScreenDriver::drag(QWidget *widget, QPoint from, QPoint to, int steps, int msPerStep)
{
    if (!widget)
        return;
    QWidget *top = widget->window();
    QPointer<QWindow> handle = top->windowHandle();
    if (!handle)
        return;
    // Converts widget coordinates to window coordinates once, so a widget that moves during the
    // drag does not change the path.
    const QPoint offset = widget->mapTo(top, QPoint(0, 0));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from + offset);
    // Clamped so the interpolation below never divides by zero.
    steps = qMax(1, steps);
    for (int i = 1; i <= steps && handle; ++i) {
        // Waits in the event loop, as the finger's pause would: the loop
        // handles what comes meanwhile and otherwise sleeps (QTest::qWait
        // sleeps outside the loop between its rounds, which a watch of the
        // loop's passes would take for work).
        QEventLoop pause;
        QTimer::singleShot(msPerStep, &pause, &QEventLoop::quit);
        pause.exec();
        // Flushed so that a window destroyed by the gesture clears the guarded handle before the
        // next event is sent.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!handle)
            return;
        // QPoint division rounds each coordinate. From y 0 to 100 in 8 steps gives 13, 25, 38, 50,
        // 63, 75, 88, 100, so the last move lands exactly on `to`.
        const QPoint p = from + (to - from) * i / steps;
        QTest::mouseMove(handle, p + offset);
    }
    if (handle)
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to + offset);
    processEvents();
}

void ScreenDriver::type(QWidget *widget, const QString &text)
{
    if (!widget)
        return;
    // Focus is also set directly, in case the click does not give the widget focus.
    if (!widget->hasFocus()) {
        click(widget);
        widget->setFocus(Qt::MouseFocusReason);
    }
    // QTest types only ASCII by key; other characters (Chinese) arrive as
    // key events that carry their text.
    for (const QChar c : text) {
        // Control characters such as newline also take the text-event path below, since only codes
        // 0x20 to 0x7F go through keyClick.
        if (c.unicode() < 0x80 && c.unicode() >= 0x20) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    processEvents();
}

void ScreenDriver::keyClick(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!widget)
        return;
    QTest::keyClick(widget, key, modifiers);
    processEvents();
}

// Checks once more after the deadline, so a condition that became true in the last round is not
// reported as failed. Each round handles events for up to 10 ms, flushes deferred deletes so
// QPointer-based conditions see deletions, then waits 5 ms.
bool ScreenDriver::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    // A negative timeout makes a deadline that never expires.
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(5);
    }
    return true;
}

void ScreenDriver::processEvents(int ms)
{
    // The second pass handles events posted by the first pass or during the wait.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (ms > 0)
        QTest::qWait(ms);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ScreenDriver::dismissAlerts()
{
    // Each alert gets index 0, its first button. The QPointer check skips any alert already
    // deleted by an earlier dismissal in the loop.
    for (const AlertInfo &alert : alerts())
        if (alert.alert)
            alert.alert->dismissWithClickedButtonIndex(0, false);
}

QList<ScreenDriver::AlertInfo> ScreenDriver::alerts() const
{
    QList<AlertInfo> out;
    const auto alerts = platform::AlertView::visibleAlerts();
    // A snapshot; the guarded pointer lets a caller tell later whether the alert has closed.
    for (platform::AlertView *alert : alerts)
        out.append({alert->title(), alert->message(), alert->buttonTitles(), alert->tag(), alert});
    return out;
}

ScreenDriver::AlertInfo ScreenDriver::topAlert() const
{
    const auto all = alerts();
    // An empty record has empty texts, tag 0 and a null alert.
    return all.isEmpty() ? AlertInfo() : all.last();
}

bool ScreenDriver::pressAlertButton(const QString &title)
{
    const auto all = alerts();
    // Newest first, so the alert in front wins when several offer the same title.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        const int index = int(it->buttons.indexOf(title));
        if (index < 0 || !it->alert)
            continue;
        // Through the button on screen, as a user would.
        QWidget *button = it->alert->findChild<QWidget *>(QStringLiteral("alertButton%1").arg(index));
        if (button && isShown(button))
            const_cast<ScreenDriver *>(this)->click(button);
        else
            it->alert->dismissWithClickedButtonIndex(index, false);
        processEvents();
        return true;
    }
    return false;
}

QStringList ScreenDriver::toasts() const
{
    return platform::Toast::visibleMessages();
}

bool ScreenDriver::indicatorShowing() const
{
    // findAll returns only shown HUDs; isShowing then excludes one that is still visible but
    // fading out.
    const auto huds = findAll<platform::ProgressHUD>();
    for (const platform::ProgressHUD *hud : huds)
        if (hud->isShowing())
            return true;
    return false;
}
