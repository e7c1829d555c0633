#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

class ViewController;

// The application's one top-level window: exactly the emulated screen size,
// white background. It hosts the root screen and, on top of it, every
// overlay that the phone platform puts on the key window (alerts, notices,
// share panel, popups).
class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // The window made key most recently and still alive, or nullptr.
    static Window *keyWindow();

    void makeKeyAndVisible();

    // The root screen: its view fills the window and it gets the appear
    // callbacks when the window shows (or at once when already shown). The
    // window owns a root that has no QObject parent; a replaced root that the
    // window owned is deleted later.
    void setRootViewController(ViewController *controller);
    ViewController *rootViewController() const;

    // A paint asked for when the pass of the event loop has already worked
    // this long is left to a pass of its own (once; it is not put off
    // again).
    // An answer's handling and the paint of what it built came in one pass,
    // 12–22 ms of the UI thread where each half stayed under 10; apart,
    // each pass is its own half, and the paint follows at once.
    static constexpr int kPaintInNextPassAfterMs = 6;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // The window manager's close request ends the application, whatever
    // is on screen: an overlay shown before the window existed (a window
    // of its own) would otherwise keep it running with nothing to close.
    void closeEvent(QCloseEvent *event) override;

Q_SIGNALS:
    // The window became active again after being inactive or minimised.
    void willEnterForeground();

private:
    ViewController *topVisibleController() const;

    QPointer<ViewController> m_root;
    bool m_wasInactive = false;
    // A paint left to the next pass is on its way, or being delivered.
    bool m_paintPutOff = false;
};

} // namespace platform
