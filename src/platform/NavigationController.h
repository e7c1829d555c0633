#pragma once

#include "platform/ViewController.h"

#include <QList>
#include <QPointer>

namespace platform {

class NavigationBar;

// A stack of screens with a navigation bar. Pushing slides the new screen
// in from the right (0.3 s), popping slides it back out. The bar is 44
// points high at y = 20; its background covers 0..64. While the bar shows,
// the top screen's view fills the area below it (y = 64 down to the bottom);
// while it is hidden the screen's view fills the whole controller view.
class NavigationController : public ViewController
{
    Q_OBJECT
public:
    explicit NavigationController(ViewController *root = nullptr, QObject *parent = nullptr);
    ~NavigationController() override;

    void pushViewController(ViewController *controller, bool animated);
    // Returns the popped controller (deleted later), nullptr at the root.
    ViewController *popViewController(bool animated);
    QList<ViewController *> popToRootViewController(bool animated);
    QList<ViewController *> popToViewController(ViewController *controller, bool animated);
    void setViewControllers(const QList<ViewController *> &controllers, bool animated = false);

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;
    // The top controller, or what it presents modally.
    ViewController *visibleViewController() const;

    NavigationBar *navigationBar();
    bool isNavigationBarHidden() const;
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // The area where the top screen's view is placed (controller-view coordinates).
    QRect contentRect() const;

    // True while a push or pop animation runs.
    bool isTransitioning() const;

Q_SIGNALS:
    void didShowViewController(platform::ViewController *controller);

protected:
    void loadView() override;
    QList<ViewController *> childViewControllersForAppearance() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutContent();
    void refreshBar();
    void transition(ViewController *from, ViewController *to, bool push, bool animated,
                    const QList<ViewController *> &removed);
    void finishTransition();
    void takeChild(ViewController *controller);
    void dropChild(ViewController *controller);

    QList<QPointer<ViewController>> m_stack;
    NavigationBar *m_bar = nullptr;
    QWidget *m_content = nullptr;
    bool m_barHidden = false;
    bool m_transitioning = false;
    QPointer<QObject> m_running; // the running slide animation
    std::function<void()> m_finish;
    // Screens popped by the running transition: still children until it
    // ends, but no longer on the stack nor slid in over it.
    QList<QPointer<ViewController>> m_leaving;
};

} // namespace platform
