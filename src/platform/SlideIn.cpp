/*
 * Slides a child controller's view in from the right over its host's view and out again, and keeps
 * a shared set of the controllers currently slid in. show() attaches the child, records it, begins
 * the appearing transition only when the host is on screen, and finishes at once or when the
 * animator ends. close() begins the disappearing transition, moves the view out, then hides it,
 * ends the transition, drops the child from the set and detaches it from the host. Both paths hold
 * the child in a QPointer because appearance callbacks may delete it.
 */
#include "platform/SlideIn.h"

#include "platform/AnimationSpeed.h"
#include "platform/Animator.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

namespace platform {

namespace {

constexpr int kSlideMs = 300;

// The set is shared by show(), close() and isSlidIn(). Its pointers are only compared, never
// dereferenced.
QSet<const ViewController *> &slidIn()
{
    static QSet<const ViewController *> set;
    return set;
}

} // namespace

bool SlideIn::isSlidIn(const ViewController *child)
{
    return slidIn().contains(child);
}

void SlideIn::show(ViewController *child, ViewController *host, std::function<void()> completion)
{
    if (!child || !host || child == host)
        return;
    QWidget *hostView = host->view();
    if (!hostView)
        return;
    const bool animated = !AnimationSpeed::isInstant();
    const bool hostOnScreen = host->appearance() == ViewController::Appearance::Appeared
        || host->appearance() == ViewController::Appearance::Appearing;

    host->addChildViewController(child);
    slidIn().insert(child);
    // Removing on destruction keeps a freed address, later reused by another controller, from
    // being reported as slid in.
    QObject::connect(child, &QObject::destroyed, [child] { slidIn().remove(child); });
    // The count is raised here and lowered in finish, so it stays raised for the length of the
    // slide.
    ++child->m_explicitTransitions;

    QPointer<ViewController> guard(child);
    // With the host off screen no transition begins, and finish ends one only when the child is
    // Appearing.
    if (hostOnScreen)
        child->beginAppearanceTransition(true, animated);
    if (!guard)
        return;
    QWidget *view = child->view();
    const QRect full = hostView->rect();
    view->setParent(hostView);
    // When animated, the view starts one host width to the right: a 320-wide host puts it at x =
    // 320, moving to 0. At instant speed it is placed directly.
    view->setGeometry(animated ? full.translated(full.width(), 0) : full);
    view->show();
    view->raise();

    auto finish = [guard, completion = std::move(completion)](bool) {
        if (!guard)
            return;
        --guard->m_explicitTransitions;
        if (guard->appearance() == ViewController::Appearance::Appearing)
            guard->endAppearanceTransition();
        if (guard && completion)
            completion();
    };
    if (!animated) {
        // At instant speed, finish and the completion run before show() returns.
        finish(true);
        return;
    }
    auto *animator = new Animator(kSlideMs, AnimationCurve::EaseInOut);
    // Only the new view moves: the host's view stays still underneath.
    animator->moveTo(view, full.topLeft());
    animator->onFinished(child, std::move(finish)).start();
}

std::function<void()> SlideIn::entriesOffUntilShown(const QList<QWidget *> &entries, std::function<void()> then)
{
    // QPointer lets entries deleted before the slide ends be skipped when turning them back on.
    QList<QPointer<QWidget>> held;
    for (QWidget *entry : entries) {
        if (!entry)
            continue;
        entry->setEnabled(false);
        held.append(entry);
    }
    return [held, then = std::move(then)] {
        for (const QPointer<QWidget> &entry : held)
            if (entry)
                entry->setEnabled(true);
        if (then)
            then();
    };
}

NavigationController *SlideIn::showInNavigation(ViewController *screen, ViewController *host,
                                                std::function<void()> completion)
{
    if (!screen)
        return nullptr;
    if (!host) {
        delete screen;
        return nullptr;
    }
    auto *navigation = new NavigationController(screen);
    show(navigation, host, std::move(completion));
    return navigation;
}

ViewController *SlideIn::hostFor(ViewController *opener)
{
    if (!opener)
        return nullptr;
    // A top-level opener with no parent hosts the new screen itself.
    return opener->parentViewController() ? opener->parentViewController() : opener;
}

void SlideIn::close(ViewController *child, Exit exit, std::function<void()> completion)
{
    if (!child)
        return;
    const bool animated = !AnimationSpeed::isInstant();
    QPointer<ViewController> guard(child);
    ++child->m_explicitTransitions;
    if (child->appearance() == ViewController::Appearance::Appeared
        || child->appearance() == ViewController::Appearance::Appearing)
        child->beginAppearanceTransition(false, animated);
    if (!guard)
        return;

    auto finish = [guard, completion = std::move(completion)](bool) {
        if (!guard)
            return;
        ViewController *c = guard.data();
        if (QWidget *v = c->viewIfLoaded())
            v->hide();
        --c->m_explicitTransitions;
        c->endAppearanceTransition();
        // Ending the transition may delete the child, so the guard is checked again before it is
        // detached.
        if (!guard)
            return;
        slidIn().remove(c);
        c->removeFromParentViewController();
        if (guard && completion)
            completion();
    };

    QWidget *view = child->viewIfLoaded();
    // Without animation, a loaded view or a visible view, the child is removed at once.
    if (!animated || !view || !view->isVisible()) {
        finish(true);
        return;
    }
    const QSize area = view->parentWidget() ? view->parentWidget()->size() : view->size();
    // For a 320 × 504 parent: ToRight moves to (320, y), ToLeft to (−320, y), and Down to (x,
    // 504).
    QPoint out(exit == Exit::ToRight ? area.width() : -area.width(), view->y());
    if (exit == Exit::Down)
        out = QPoint(view->x(), area.height());
    auto *animator = new Animator(kSlideMs, AnimationCurve::EaseInOut);
    animator->moveTo(view, out).onFinished(child, std::move(finish)).start();
}

} // namespace platform
