/*
 * Shows and dismisses a page as a child screen by moving its view horizontally over its parent's
 * view. slideIn joins the controllers before the view is reparented and animated. slideOut
 * animates first and detaches only when the animation ends. Both run addPushTransition so the
 * navigation controller's view gets a matching push.
 */
#include "widgets/ChildScreenMotion.h"

#include "platform/Animator.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/Transition.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QWidget>

using namespace platform;

namespace {

void addPushTransition(ViewController *controller)
{
    // Does nothing when the controller has no navigation controller or that controller's view is
    // not loaded yet.
    NavigationController *navigation = controller ? controller->navigationController() : nullptr;
    if (!navigation || !navigation->isViewLoaded())
        return;
    Transition::add(navigation->view(), Transition::Type::Push, Transition::Subtype::FromRight,
                    ChildScreenMotion::kDurationMs, AnimationCurve::EaseInOut, controller);
}

} // namespace

void ChildScreenMotion::slideIn(ViewController *child, ViewController *parent)
{
    if (!child || !parent)
        return;
    parent->addChildViewController(child);
    QWidget *view = child->view();
    QWidget *host = parent->view();
    view->setParent(host);
    const QSize screen = Device::screenSize();
    // The view starts one screen width to the right, at full screen size, so it is entirely
    // off-screen before it moves.
    view->setGeometry(QRect(QPoint(screen.width(), 0), screen));
    view->show();
    // Raised so it lies above every sibling in the parent's view while it slides.
    view->raise();
    addPushTransition(parent);
    Animator::animatePos(view, QPoint(0, 0), kDurationMs, AnimationCurve::EaseInOut, child);
}

void ChildScreenMotion::slideOut(ViewController *child, const QPoint &target,
                                 std::function<void()> beforeRemoval)
{
    if (!child)
        return;
    addPushTransition(child);
    QPointer<ViewController> guard(child);
    Animator::animatePos(child->view(), target, kDurationMs, AnimationCurve::EaseInOut, child,
                         [guard, beforeRemoval = std::move(beforeRemoval)](bool) {
                             // The guard is checked again after beforeRemoval, because that
                             // callback may itself delete or detach the child.
                             if (!guard)
                                 return;
                             if (beforeRemoval)
                                 beforeRemoval();
                             if (!guard)
                                 return;
                             // viewIfLoaded hides an existing view without forcing one to load.
                             if (QWidget *view = guard->viewIfLoaded())
                                 view->hide();
                             guard->removeFromParentViewController();
                         });
}
