/*
 * Manages a stack of child view controllers under one navigation bar. Push, pop, pop-to and
 * setViewControllers first rewrite m_stack, so topViewController already names the new top. They
 * then call transition, which starts the child appearance change, places the new top view in the
 * content widget, refreshes the bar and stores a finish closure in m_finish. finishTransition runs
 * that closure either at once or when the slide animation ends. Every stack operation first
 * settles any pending transition, so at most one closure is ever waiting.
 */
#include "platform/NavigationController.h"

#include "platform/AnimationSpeed.h"
#include "platform/Animator.h"
#include "platform/Device.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace platform {

namespace {
// Milliseconds for a push or pop slide, and for showing or hiding the bar.
constexpr int kPushSlideMs = 300;
constexpr int kBarShowHideMs = 200;
// The screen underneath moves a third of the way while another slides over it.
constexpr double kParallax = 0.3;
} // namespace

// A non-null root becomes a child and the bottom of the stack; with a null root the stack starts
// empty.
NavigationController::NavigationController(ViewController *root, QObject *parent)
    : ViewController(parent)
{
    if (root) {
        takeChild(root);
        m_stack.append(root);
    }
}

NavigationController::~NavigationController() = default;

void NavigationController::loadView()
{
    QWidget *view = makeScreenView();
    m_content = new QWidget(view);
    m_content->setObjectName(QStringLiteral("navigationContent"));
    m_content->setGeometry(view->rect());

    // Created after the content widget, so as a later sibling the bar sits above the screens.
    m_bar = new NavigationBar(view);
    m_bar->setGeometry(0, 0, view->width(), NavigationBar::totalHeight());
    m_bar->setVisible(!m_barHidden);
    // The bar's back button pops with animation, like a user-driven pop.
    connect(m_bar, &NavigationBar::backRequested, this, [this] { popViewController(true); });

    setView(view);

    // A stack built before the view loaded gets its top view placed now; lower screens stay
    // unloaded.
    if (ViewController *top = topViewController()) {
        QWidget *topView = top->view();
        topView->setParent(m_content);
        topView->setGeometry(contentRect());
        topView->show();
    }
    refreshBar();
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    const bool result = ViewController::eventFilter(watched, event);
    // During a slide the views are mid-animation, so a resize is left to the finish closure, which
    // sets the top view's geometry again.
    if (watched == viewIfLoaded() && event->type() == QEvent::Resize && !m_transitioning)
        layoutContent();
    return result;
}

QList<ViewController *> NavigationController::viewControllers() const
{
    return heldChildren(m_stack);
}

ViewController *NavigationController::topViewController() const
{
    const auto list = viewControllers();
    return list.isEmpty() ? nullptr : list.last();
}

ViewController *NavigationController::visibleViewController() const
{
    ViewController *top = topViewController();
    // A modally presented controller takes precedence over the stack's top.
    if (ViewController *presented = presentedViewController())
        return presented;
    return top;
}

NavigationBar *NavigationController::navigationBar()
{
    // Forces loadView, so the returned bar is not null.
    view();
    return m_bar;
}

bool NavigationController::isNavigationBarHidden() const
{
    return m_barHidden;
}

bool NavigationController::isTransitioning() const
{
    return m_transitioning;
}

QRect NavigationController::contentRect() const
{
    // Before the view loads, the screen size stands in for the view. With a 375 by 667 view and a
    // bar height of 64, the area runs from y 64 to 666 and is 603 high.
    QRect r = viewIfLoaded() ? viewIfLoaded()->rect() : QRect(QPoint(), Device::screenSize());
    if (!m_barHidden)
        r.setTop(NavigationBar::totalHeight());
    return r;
}

void NavigationController::layoutContent()
{
    QWidget *view = viewIfLoaded();
    if (!view || !m_content)
        return;
    m_content->setGeometry(view->rect());
    m_bar->setGeometry(0, 0, view->width(), NavigationBar::totalHeight());
    m_bar->setVisible(!m_barHidden);
    if (ViewController *top = topViewController()) {
        // Only a top view already inside the content widget is resized; one elsewhere is left
        // alone.
        if (QWidget *topView = top->viewIfLoaded(); topView && topView->parentWidget() == m_content)
            topView->setGeometry(contentRect());
    }
}

void NavigationController::refreshBar()
{
    if (!m_bar)
        return;
    ViewController *top = topViewController();
    // The bar offers a back button only when at least two controllers are stacked.
    m_bar->showItem(top ? top->navigationItem() : nullptr, top ? top->title() : QString(),
                    viewControllers().size() > 1);
}

void NavigationController::takeChild(ViewController *controller)
{
    // Checking the parent avoids adding a child twice. UniqueConnection keeps setViewControllers,
    // which takes every listed controller again, from stacking duplicate title connections.
    if (controller->parentViewController() != this)
        addChildViewController(controller);
    connect(controller, &ViewController::titleChanged, this, &NavigationController::refreshBar,
            Qt::UniqueConnection);
}

void NavigationController::dropChild(ViewController *controller)
{
    if (!controller)
        return;
    disconnect(controller, &ViewController::titleChanged, this, &NavigationController::refreshBar);
    releaseChild(controller, m_content);
}

QList<ViewController *> NavigationController::childViewControllersForAppearance() const
{
    // The top screen, and screens slid in over the stack. A screen being
    // popped is neither: were the navigation controller to appear again
    // before the pop ends (its tab selected again), it would be told it
    // appears once more.
    const QList<ViewController *> stack = viewControllers();
    // Screens still sliding out stay in the appearance set until the transition finishes.
    QList<ViewController *> held = stack;
    for (const QPointer<ViewController> &leaving : m_leaving)
        if (leaving)
            held.append(leaving.data());
    return appearanceChildren(stack.isEmpty() ? nullptr : stack.last(), held);
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    // Null or duplicate controllers are rejected with a warning and the stack is unchanged.
    if (!controller || viewControllers().contains(controller)) {
        qWarning("NavigationController: cannot push a controller that is already on the stack");
        return;
    }
    // Settling a pending transition first makes from the real resting top.
    if (m_transitioning)
        finishTransition();
    ViewController *from = topViewController();
    takeChild(controller);
    m_stack.append(controller);
    transition(from, controller, true, animated, {});
}

ViewController *NavigationController::popViewController(bool animated)
{
    if (m_transitioning)
        finishTransition();
    QList<ViewController *> stack = viewControllers();
    if (stack.size() < 2)
        return nullptr;
    // A single-controller stack returns nullptr above. Otherwise the popped controller leaves
    // m_stack before the slide, so it is no longer top while it animates out.
    ViewController *from = stack.takeLast();
    m_stack.removeAll(QPointer<ViewController>(from));
    transition(from, stack.last(), false, animated, {from});
    return from;
}

// An empty stack returns empty; a stack holding only the root also returns empty, because
// popToViewController treats the top as nothing to pop.
QList<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    const QList<ViewController *> stack = viewControllers();
    if (stack.isEmpty())
        return {};
    return popToViewController(stack.first(), animated);
}

QList<ViewController *> NavigationController::popToViewController(ViewController *controller, bool animated)
{
    if (m_transitioning)
        finishTransition();
    const QList<ViewController *> stack = viewControllers();
    const int index = stack.indexOf(controller);
    // For a stack A, B, C, popping to A gives index 0 and removed B, C, leaves the stack as A, and
    // slides C off to reveal A.
    if (index < 0 || index == stack.size() - 1)
        return {};
    const QList<ViewController *> removed = stack.mid(index + 1);
    m_stack.clear();
    for (ViewController *c : stack.mid(0, index + 1))
        m_stack.append(c);
    transition(removed.last(), controller, false, animated, removed);
    return removed;
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    if (m_transitioning)
        finishTransition();
    const QList<ViewController *> old = viewControllers();
    ViewController *from = old.isEmpty() ? nullptr : old.last();
    QList<ViewController *> removed;
    for (ViewController *c : old) {
        if (!controllers.contains(c))
            removed.append(c);
    }
    m_stack.clear();
    for (ViewController *c : controllers) {
        // Nulls and repeated entries in the new list are skipped.
        if (!c || m_stack.contains(c))
            continue;
        takeChild(c);
        m_stack.append(c);
    }
    ViewController *to = topViewController();
    // With the top unchanged there is no slide: removed controllers are released at once and only
    // the bar is refreshed.
    if (from == to) {
        for (ViewController *c : removed)
            dropChild(c);
        refreshBar();
        return;
    }
    // Push style is used when the new top was not on the old stack. Going from A, B to A, B, C
    // pushes; going to A alone pops.
    transition(from, to, !old.contains(to), animated, removed);
}

void NavigationController::transition(ViewController *from, ViewController *to, bool push, bool animated,
                                      const QList<ViewController *> &removed)
{
    QList<QPointer<ViewController>> dropped;
    for (ViewController *c : removed)
        dropped.append(c);
    QWidget *view = viewIfLoaded();
    // Without a loaded view nothing is shown or told to appear; removed controllers are just
    // released.
    if (!view) {
        for (const auto &c : dropped)
            dropChild(c.data());
        return;
    }
    m_leaving = dropped;
    // The slide runs only when animation is wanted and not globally instant, this controller has
    // appeared and is visible, and both ends exist. Otherwise the change completes immediately.
    const bool real = animated && !AnimationSpeed::isInstant() && appearance() == Appearance::Appeared
        && view->isVisible() && from && to;
    // Guarded pointers let later steps and the finish closure see a controller deleted meanwhile
    // as null.
    QPointer<ViewController> fromGuard(from);
    QPointer<ViewController> toGuard(to);
    const bool appeared = beginChildChange(from, to, real);

    QWidget *fromView = fromGuard ? fromGuard->viewIfLoaded() : nullptr;
    QWidget *toView = toGuard ? toGuard->view() : nullptr;
    const QRect area = contentRect();
    if (toView) {
        if (toView->parentWidget() != m_content)
            toView->setParent(m_content);
        toView->setGeometry(area);
        // On a push the new view goes on top. On a pop the leaving view stays on top so it slides
        // off over the one revealed beneath.
        if (push || !fromView || fromView->parentWidget() != m_content)
            toView->raise();
        else
            fromView->raise();
        toView->show();
    }
    refreshBar();

    QPointer<QWidget> fromViewGuard(fromView);
    QPointer<QWidget> toViewGuard(toView);
    m_finish = [this, fromGuard, toGuard, fromViewGuard, toViewGuard, dropped, appeared, area] {
        // The old view is hidden and moved back to the area's origin. After a pop slide it would
        // otherwise stay one width off to the right.
        if (fromViewGuard && fromViewGuard != toViewGuard) {
            fromViewGuard->hide();
            fromViewGuard->move(area.topLeft());
        }
        if (toViewGuard)
            toViewGuard->setGeometry(contentRect());
        // The child change is finished only if beginChildChange reported one was started.
        if (appeared)
            finishChildChange(fromGuard, toGuard);
        for (const auto &c : dropped) {
            // A removed controller that is back on the stack by now keeps its child link.
            if (c && !viewControllers().contains(c.data()))
                dropChild(c.data());
        }
        if (toGuard)
            Q_EMIT didShowViewController(toGuard.data());
    };

    // With a 375-wide area and a push, the new view starts at x 375 and slides to 0 while the old
    // one moves to x -112, int(375 * 0.3). A pop mirrors this: the revealed view starts at -112
    // and the leaving one ends at 375.
    if (real && fromView && toView) {
        m_transitioning = true;
        const int w = area.width();
        auto *animator = new Animator(kPushSlideMs, AnimationCurve::EaseInOut);
        if (push) {
            toView->move(area.x() + w, area.y());
            animator->moveTo(toView, area.topLeft());
            animator->moveTo(fromView, QPoint(area.x() - int(w * kParallax), area.y()));
        } else {
            toView->move(area.x() - int(w * kParallax), area.y());
            animator->moveTo(toView, area.topLeft());
            animator->moveTo(fromView, QPoint(area.x() + w, area.y()));
        }
        animator->onFinished(this, [this](bool) { finishTransition(); });
        // Kept so an interrupting operation can stop the slide through finishTransition.
        m_running = animator;
        animator->start();
    } else {
        finishTransition();
    }
}

void NavigationController::finishTransition()
{
    // The closure is taken and all state cleared before the animator is stopped and the closure
    // runs. A re-entrant finishTransition, or a transition started from the closure, finds nothing
    // pending.
    auto finish = std::move(m_finish);
    m_finish = nullptr;
    m_transitioning = false;
    m_leaving.clear();
    if (auto *running = qobject_cast<Animator *>(m_running.data())) {
        m_running = nullptr;
        running->stop();
    }
    if (finish)
        finish();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    if (hidden == m_barHidden)
        return;
    // Recorded even before the view loads; loadView applies it.
    m_barHidden = hidden;
    QWidget *view = viewIfLoaded();
    if (!view || !m_bar)
        return;
    const bool real = animated && !AnimationSpeed::isInstant() && view->isVisible();
    ViewController *top = topViewController();
    QWidget *topView = top ? top->viewIfLoaded() : nullptr;
    // A top view outside the content widget is not animated.
    if (topView && topView->parentWidget() != m_content)
        topView = nullptr;
    const int barHeight = NavigationBar::totalHeight();
    if (!real) {
        layoutContent();
        return;
    }
    auto *animator = new Animator(kBarShowHideMs, AnimationCurve::EaseInOut);
    if (hidden) {
        // Hiding slides the bar up by its full height; it stays visible until the finish callback
        // lays out again.
        animator->moveTo(m_bar, QPoint(0, -barHeight));
    } else {
        m_bar->move(0, -barHeight);
        m_bar->show();
        m_bar->raise();
        animator->moveTo(m_bar, QPoint(0, 0));
    }
    // contentRect already reflects the new hidden state, so the top view grows or shrinks together
    // with the bar.
    if (topView)
        animator->setGeometry(topView, contentRect());
    animator->onFinished(this, [this](bool) {
        // If a push or pop started meanwhile, only the bar is settled so the running slide is not
        // disturbed.
        if (!m_transitioning) {
            layoutContent();
        } else if (m_bar) {
            m_bar->move(0, 0);
            m_bar->setVisible(!m_barHidden);
        }
    });
    animator->start();
}

} // namespace platform
