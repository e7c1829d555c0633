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

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

Q_SIGNALS:
    // The window became active again after being inactive or minimised.
    void willEnterForeground();

private:
    ViewController *topVisibleController() const;

    QPointer<ViewController> m_root;
    bool m_wasInactive = false;
};

} // namespace platform
