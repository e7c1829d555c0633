/*
 * Implements the screen controller: lazy loading of its view, parent–child containment, appearance
 * callbacks and modal presentation. A process-wide hash maps each view to its controller so code
 * can find a controller from a widget, and an event filter on the view turns show and hide into
 * appearance calls when no container drives them. Appearance moves through Appearing to Appeared
 * and through Disappearing to Disappeared; beginAppearanceTransition and endAppearanceTransition
 * come in pairs, and each step is forwarded to the children whose views are on screen.
 * Presentation links the presenter and the presented screen through m_presented and m_presenting
 * and slides the presented view over the window. Dismissal takes down the whole presented chain,
 * and controllers left with no owner are deleted later.
 */
#include "platform/ViewController.h"

#include "platform/AnimationSpeed.h"
#include "platform/Animator.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ScreenAppearances.h"
#include "platform/TabBarController.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

// Duration in milliseconds of both the presenting and the dismissing slide.
constexpr int kPresentMs = 300;

QHash<const QWidget *, ViewController *> &viewOwners()
{
    // A function-local static: one table for the whole process, made on first use.
    static QHash<const QWidget *, ViewController *> owners;
    return owners;
}

bool reallyAnimated(bool animated)
{
    // An animated request counts as animated only while AnimationSpeed::isInstant() is false.
    return animated && !AnimationSpeed::isInstant();
}

void fillViewBackground(QWidget *view, const QColor &color)
{
    // Without autoFillBackground, Qt would not paint the palette's Window colour at all.
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
}

} // namespace

ViewController::ViewController(QObject *parent)
    : QObject(parent)
{
}

ViewController::~ViewController()
{
    // A presented controller that goes away without being dismissed gives
    // its presenter back its screen.
    if (ViewController *presenter = m_presenting.data(); presenter && presenter->m_presented == this) {
        // Clearing the link comes first, so the presenter can present another screen after this.
        presenter->m_presented = nullptr;
        if (QWidget *hostView = presenter->m_view.data())
            hostView->show();
        // Appearance calls are made only when the presenter had left or was leaving, as an
        // immediate begin and end pair.
        if (presenter->m_appearance == Appearance::Disappeared
            || presenter->m_appearance == Appearance::Disappearing) {
            presenter->beginAppearanceTransition(true, false);
            presenter->endAppearanceTransition();
        }
    }
    // Disconnected before the view is deleted, so the destroyed handler does not run for a
    // controller that is being torn down.
    disconnect(m_viewWatch);
    if (QWidget *view = m_view.data()) {
        view->removeEventFilter(this);
        // The mapping is removed before the delete, so controllerForView never returns this
        // controller for a dying view.
        viewOwners().remove(view);
        m_view = nullptr;
        delete view;
    }
}

QWidget *ViewController::view()
{
    if (!m_view) {
        // A call made from inside loadView before it sets a view gets a plain widget, which
        // becomes the view. That widget is not resized to the screen.
        if (m_loadingView) {
            // loadView asked for the view before setting one.
            auto *plain = new QWidget;
            attachView(plain);
            return plain;
        }
        m_loadingView = true;
        loadView();
        // When loadView sets no view, a plain widget of screen size takes its place.
        if (!m_view) {
            auto *plain = new QWidget;
            plain->resize(Device::screenSize());
            attachView(plain);
        }
        m_loadingView = false;
        // viewDidLoad may delete the controller; the guard detects that and null is returned.
        QPointer<ViewController> self(this);
        viewDidLoad();
        if (!self)
            return nullptr;
    }
    return m_view.data();
}

bool ViewController::isViewLoaded() const
{
    return !m_view.isNull();
}

QWidget *ViewController::viewIfLoaded() const
{
    return m_view.data();
}

void ViewController::setViewBackgroundColor(const QColor &color)
{
    fillViewBackground(view(), color);
}

QWidget *ViewController::makeScreenView()
{
    auto *view = new QWidget;
    view->resize(Device::screenSize());
    fillViewBackground(view, Qt::white);
    return view;
}

void ViewController::loadView()
{
    setView(makeScreenView());
}

void ViewController::viewDidLoad() {}
void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}
void ViewController::viewWillDisappear(bool) {}
void ViewController::viewDidDisappear(bool) {}
void ViewController::willMoveToParentViewController(ViewController *) {}
void ViewController::didMoveToParentViewController(ViewController *) {}

void ViewController::setView(QWidget *view)
{
    // Setting the same view again does nothing.
    if (view == m_view)
        return;
    // The old view is only detached, not deleted, so whoever holds it keeps a live widget.
    if (QWidget *old = m_view.data()) {
        old->removeEventFilter(this);
        viewOwners().remove(old);
    }
    disconnect(m_viewWatch);
    m_view = nullptr;
    if (view)
        attachView(view);
}

void ViewController::attachView(QWidget *view)
{
    m_view = view;
    viewOwners().insert(view, this);
    view->installEventFilter(this);
    // Runs when the view is destroyed by someone other than this controller.
    m_viewWatch = connect(view, &QObject::destroyed, this, [this, view] {
        // The entry is removed only if it still names this controller, since another controller
        // may have taken the view since.
        if (viewOwners().value(view) == this)
            viewOwners().remove(view);
        m_viewLost = true;
        // The timers this screen and what it owns keep (a banner's turn, a
        // long press) would reach for widgets that are gone: they stop.
        const auto timers = findChildren<QTimer *>();
        // findChildren searches recursively, so the timers of child controllers (QObject children
        // through addChildViewController) stop as well.
        for (QTimer *timer : timers)
            timer->stop();
    });
}

ViewController *ViewController::controllerForView(const QWidget *view)
{
    return view ? viewOwners().value(view, nullptr) : nullptr;
}

QString ViewController::title() const
{
    return m_title;
}

void ViewController::setTitle(const QString &title)
{
    // The signal is emitted only on a real change.
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged(title);
}

NavigationItem *ViewController::navigationItem()
{
    // Made on first use, as a child of the controller, and so destroyed with it.
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(this);
    return m_navigationItem;
}

// Containment ---------------------------------------------------------------

ViewController *ViewController::parentViewController() const
{
    return m_parent.data();
}

QList<ViewController *> ViewController::childViewControllers() const
{
    QList<ViewController *> list;
    for (const auto &child : m_children) {
        // Deleted children, and children that have since moved to another parent, are skipped.
        if (child && child->m_parent == this)
            list.append(child.data());
    }
    return list;
}

void ViewController::addChildViewController(ViewController *child)
{
    // A null child, the controller itself, or a controller that is already a child is ignored.
    if (!child || child == this || child->m_parent == this)
        return;
    // Walks up from this controller: adding an ancestor would form a cycle.
    for (ViewController *p = this; p; p = p->m_parent) {
        if (p == child) {
            qWarning("ViewController: a controller cannot become a child of its own descendant");
            return;
        }
    }
    // The child first leaves its old parent, so that parent's list and callbacks stay consistent.
    if (child->m_parent)
        child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->m_parent = this;
    // Removing null pointers prunes entries for children that were deleted.
    m_children.removeAll(QPointer<ViewController>());
    m_children.append(child);
    // The parent also owns the child as a QObject, so the child is deleted with the parent.
    child->setParent(this);
    child->didMoveToParentViewController(this);
}

void ViewController::removeFromParentViewController()
{
    ViewController *parent = m_parent.data();
    if (!parent)
        return;
    willMoveToParentViewController(nullptr);
    parent->m_children.removeAll(QPointer<ViewController>(this));
    parent->m_children.removeAll(QPointer<ViewController>());
    m_parent = nullptr;
    // Only a parent that also owned the child as a QObject gives up ownership, and the child is
    // then released for later deletion.
    if (QObject::parent() == parent) {
        setParent(nullptr);
        releaseLater();
    }
    didMoveToParentViewController(nullptr);
}

void ViewController::releaseLater()
{
    // Deleted once it is certain that nobody took it over in the meantime.
    QTimer::singleShot(0, this, [this] {
        // Runs after the events queued now; a controller that was re-added, presented or made the
        // window root by then survives.
        if (!parent() && !m_parent && !m_presenting && !m_isWindowRoot)
            deleteLater();
    });
}

NavigationController *ViewController::navigationController() const
{
    // Returns the nearest NavigationController among the controller ancestors.
    for (ViewController *p = m_parent.data(); p; p = p->m_parent.data()) {
        if (auto *nav = qobject_cast<NavigationController *>(p))
            return nav;
    }
    return nullptr;
}

TabBarController *ViewController::tabBarController() const
{
    for (ViewController *p = m_parent.data(); p; p = p->m_parent.data()) {
        if (auto *tabs = qobject_cast<TabBarController *>(p))
            return tabs;
    }
    // A tab set whose view was put into another screen's view.
    for (const ViewController *c = this; c;) {
        const ViewController *top = c;
        while (top->m_parent)
            top = top->m_parent.data();
        // The top of the chain counts too, unless it is this controller itself.
        if (auto *tabs = qobject_cast<TabBarController *>(const_cast<ViewController *>(top));
            tabs && tabs != this)
            return tabs;
        const QWidget *v = top->m_view.data();
        ViewController *owner = nullptr;
        // The nearest ancestor widget that is registered in the view table gives the owner.
        for (const QWidget *w = v ? v->parentWidget() : nullptr; w && !owner; w = w->parentWidget())
            owner = controllerForView(w);
        c = owner;
        if (auto *tabs = qobject_cast<TabBarController *>(owner))
            return tabs;
    }
    return nullptr;
}

// Appearance ----------------------------------------------------------------

ViewController::Appearance ViewController::appearance() const
{
    return m_appearance;
}

QList<ViewController *> ViewController::childViewControllersForAppearance() const
{
    QList<ViewController *> list;
    const QWidget *own = m_view.data();
    if (!own)
        return list;
    for (ViewController *child : childViewControllers()) {
        const QWidget *v = child->m_view.data();
        // isVisibleTo(own) counts a child whose view would show if this view were shown, even
        // while this view is hidden.
        if (v && own->isAncestorOf(v) && v->isVisibleTo(own))
            list.append(child);
    }
    return list;
}

QList<ViewController *> ViewController::heldChildren(const QList<QPointer<ViewController>> &held) const
{
    QList<ViewController *> list;
    for (const auto &c : held) {
        // Keeps only the held controllers that are still alive and still children of this one.
        if (c && c->parentViewController() == this)
            list.append(c.data());
    }
    return list;
}

QList<ViewController *> ViewController::appearanceChildren(ViewController *onScreen,
                                                           const QList<ViewController *> &held) const
{
    QList<ViewController *> list;
    // The on-screen child comes first, followed by the other visible children that are not in
    // held.
    if (onScreen)
        list.append(onScreen);
    for (ViewController *c : ViewController::childViewControllersForAppearance()) {
        if (!held.contains(c))
            list.append(c);
    }
    return list;
}

bool ViewController::beginChildChange(ViewController *from, ViewController *to, bool animated)
{
    // Called when a container replaces child `from` with child `to`. When appeared, both begin
    // with the requested animation. When appearing, `from` leaves at once and `to` begins
    // unanimated, so the forwarded end of this controller's own transition can finish it.
    const bool appeared = appearance() == Appearance::Appeared;
    const bool appearing = appearance() == Appearance::Appearing;
    QPointer<ViewController> fromGuard(from);
    QPointer<ViewController> toGuard(to);
    if (appeared) {
        if (fromGuard)
            fromGuard->beginAppearanceTransition(false, animated);
        if (toGuard)
            toGuard->beginAppearanceTransition(true, animated);
    } else if (appearing) {
        if (fromGuard) {
            fromGuard->beginAppearanceTransition(false, false);
            // The guard is checked again, because the begin callbacks may have deleted `from`.
            if (fromGuard)
                fromGuard->endAppearanceTransition();
        }
        if (toGuard)
            toGuard->beginAppearanceTransition(true, false);
    }
    // True only in the Appeared case, where both begun transitions are still open for
    // finishChildChange.
    return appeared;
}

void ViewController::finishChildChange(const QPointer<ViewController> &from, const QPointer<ViewController> &to)
{
    if (from)
        from->endAppearanceTransition();
    if (to)
        to->endAppearanceTransition();
}

void ViewController::releaseChild(ViewController *child, const QWidget *container)
{
    if (!child)
        return;
    // The view is hidden only while it sits directly in the given container.
    if (QWidget *v = child->viewIfLoaded(); v && container && v->parentWidget() == container)
        v->hide();
    if (child->parentViewController() == this)
        child->removeFromParentViewController();
}

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated)
{
    QPointer<ViewController> self(this);
    if (isAppearing) {
        // A second begin in the same direction does nothing.
        if (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing)
            return;
        m_appearance = Appearance::Appearing;
        m_transitionAnimated = animated;
        // The view is loaded before viewWillAppear; loading may delete the controller, which the
        // guard catches.
        view();
        if (!self)
            return;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing)
            return;
        m_appearance = Appearance::Disappearing;
        m_transitionAnimated = animated;
        // A leaving screen gives up the keyboard focus. Left to Qt, hiding
        // its view would pass the focus on to the next field in the window
        // (as if Tab had been pressed, text selected), e.g. to the screen
        // that comes back.
        if (m_view) {
            QWidget *focus = QApplication::focusWidget();
            if (focus && (focus == m_view || m_view->isAncestorOf(focus)))
                focus->clearFocus();
        }
        viewWillDisappear(animated);
    }
    if (!self)
        return;
    // Children begin after this controller's own callback, and in the same direction.
    forwardAppearance(true, isAppearing, animated);
}

void ViewController::endAppearanceTransition()
{
    QPointer<ViewController> self(this);
    bool appearing;
    // An end with no open transition is ignored.
    if (m_appearance == Appearance::Appearing) {
        appearing = true;
        m_appearance = Appearance::Appeared;
        // The animated flag comes from the matching begin.
        viewDidAppear(m_transitionAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        appearing = false;
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_transitionAnimated);
    } else {
        return;
    }
    if (!self)
        return;
    // Children end after this controller's own callback.
    forwardAppearance(false, appearing, m_transitionAnimated);
    if (appearing && self)
        ScreenAppearances::shared().report(this);
}

void ViewController::forwardAppearance(bool begin, bool isAppearing, bool animated)
{
    // Guarded pointers, because the callbacks can delete children while the loop runs.
    QList<QPointer<ViewController>> targets;
    for (ViewController *child : childViewControllersForAppearance())
        targets.append(child);
    if (!begin) {
        // Children that began with this controller but are no longer the
        // ones on screen (or vice versa) finish too; only those in the same
        // direction are touched.
        for (ViewController *child : childViewControllers()) {
            // Example: a child that was swapped out during the transition is no longer visible but
            // is still Disappearing; it finishes here.
            if (!targets.contains(child))
                targets.append(child);
        }
    }
    for (const auto &child : targets) {
        // A child with explicit transitions is driven by its container and is skipped.
        if (!child || child->m_explicitTransitions > 0)
            continue;
        if (begin) {
            child->beginAppearanceTransition(isAppearing, animated);
        } else {
            const Appearance expected = isAppearing ? Appearance::Appearing : Appearance::Disappearing;
            if (child->m_appearance == expected)
                child->endAppearanceTransition();
        }
    }
}

bool ViewController::isManagedExternally() const
{
    // Presented screens, the window root, children of a navigation or tab controller, and children
    // of a plain parent that is not Appeared all get their calls from elsewhere; the view filter
    // leaves them alone.
    if (m_presenting || m_isWindowRoot || m_explicitTransitions > 0)
        return true;
    if (ViewController *parent = m_parent.data()) {
        if (qobject_cast<NavigationController *>(parent) || qobject_cast<TabBarController *>(parent))
            return true;
        // A plain parent hands its own transitions on; a child shown while
        // the parent is on screen appears by itself.
        return parent->m_appearance != Appearance::Appeared;
    }
    return false;
}

bool ViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A screen whose view is shown or hidden without a container driving
    // it (a view put into another screen's view, or a child of a plain
    // screen) appears and disappears with its view.
    if (watched == m_view && !event->spontaneous()) {
        if (event->type() == QEvent::Show) {
            // Each change is an immediate, unanimated begin and end pair.
            if (!isManagedExternally() && m_appearance == Appearance::Disappeared) {
                beginAppearanceTransition(true, false);
                endAppearanceTransition();
            }
        } else if (event->type() == QEvent::Hide) {
            if (!isManagedExternally() && m_appearance == Appearance::Appeared) {
                beginAppearanceTransition(false, false);
                endAppearanceTransition();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// Presentation --------------------------------------------------------------

ViewController *ViewController::presentedViewController() const
{
    return m_presented.data();
}

ViewController *ViewController::presentingViewController() const
{
    // Walks up the parents, so a child of a presented screen reports that screen's presenter.
    for (const ViewController *c = this; c; c = c->m_parent.data()) {
        if (c->m_presenting)
            return c->m_presenting.data();
    }
    return nullptr;
}

bool ViewController::isBeingPresented() const
{
    return m_beingPresented;
}

bool ViewController::isBeingDismissed() const
{
    return m_beingDismissed;
}

ViewController *ViewController::presentationHost()
{
    ViewController *c = this;
    for (;;) {
        // Climbs the controller parents first. Then, at a top that is neither presented nor the
        // window root, it jumps to the controller owning an ancestor widget.
        if (c->m_parent) {
            c = c->m_parent.data();
            continue;
        }
        if (c->m_presenting || c->m_isWindowRoot)
            break;
        // A screen whose view was put into another screen's view.
        ViewController *owner = nullptr;
        const QWidget *v = c->m_view.data();
        for (const QWidget *w = v ? v->parentWidget() : nullptr; w && !owner; w = w->parentWidget())
            owner = controllerForView(w);
        // Stops when there is no owner, or when the owner is the controller itself.
        if (!owner || owner == c)
            break;
        c = owner;
    }
    return c;
}

void ViewController::presentViewController(ViewController *controller, bool animated,
                                           std::function<void()> completion)
{
    if (!controller || controller == this) {
        qWarning("ViewController: nothing to present");
        return;
    }
    // A controller that already has a presenter or a parent cannot be presented.
    if (controller->m_presenting || controller->m_parent) {
        qWarning("ViewController: the controller to present is already shown elsewhere");
        return;
    }
    ViewController *host = presentationHost();
    if (ViewController *leaving = host->m_presented.data(); leaving && leaving->m_beingDismissed) {
        // Its dismissal is under way: let it end now.
        if (auto *running = qobject_cast<Animator *>(leaving->m_presentationAnimation.data()))
            running->stop();
    }
    // A host holds one presented screen at most; further screens are presented from the top one.
    if (host->m_presented) {
        qWarning("ViewController: %s is already presenting a screen; present from that screen",
                 host->metaObject()->className());
        return;
    }
    QWidget *hostView = host->view();
    if (!hostView)
        return;
    // The presented view covers the whole window.
    QWidget *container = hostView->window();

    const bool realAnimated = reallyAnimated(animated);
    // The host owns the presented controller as a QObject until dismissal.
    controller->setParent(host);
    controller->m_presenting = host;
    controller->m_beingPresented = true;
    host->m_presented = controller;

    // Read before the host begins to disappear, because that changes its appearance.
    const bool hostOnScreen = host->m_appearance == Appearance::Appeared
        || host->m_appearance == Appearance::Appearing;
    QPointer<ViewController> hostGuard(host);
    QPointer<ViewController> presented(controller);

    host->beginAppearanceTransition(false, realAnimated);
    if (!presented)
        return;
    QWidget *view = controller->view();
    if (!view || !presented)
        return;
    // The full rect is the window's, unless the presented view is the window itself.
    const QRect full = container == view ? view->rect() : container->rect();
    view->setParent(container == hostView ? hostView : container);
    // When animated, the view starts one full height below and slides up to full's top left.
    // Example: an 844-point-high window starts the view at y 844.
    view->setGeometry(realAnimated ? full.translated(0, full.height()) : full);
    // The presented screen begins appearing only if the host was on screen; otherwise it gets no
    // appearance call here.
    if (hostOnScreen)
        controller->beginAppearanceTransition(true, realAnimated);
    if (!presented)
        return;
    view->show();
    view->raise();

    // Captures guards by value, because the animation may finish after either controller is gone.
    auto finish = [hostGuard, presented, container, hostView = QPointer<QWidget>(hostView),
                   completion = std::move(completion)](bool) {
        if (!presented)
            return;
        presented->m_beingPresented = false;
        if (hostGuard) {
            // The presented screen covers everything: the presenter's view
            // goes off screen as on the phone.
            if (hostView && hostView != container && hostGuard->m_presented == presented
                && !presented->m_beingDismissed)
                hostView->hide();
            // The host ends its disappearance before the presented screen ends its appearance.
            hostGuard->endAppearanceTransition();
        }
        if (presented)
            presented->endAppearanceTransition();
        if (presented && completion)
            completion();
    };

    if (realAnimated) {
        auto *animator = new Animator(kPresentMs, AnimationCurve::EaseInOut);
        controller->m_presentationAnimation = animator;
        animator->moveTo(view, full.topLeft()).onFinished(controller, finish).start();
    } else {
        // Without animation, everything finishes before this returns, the completion included.
        finish(true);
    }
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    ViewController *host = nullptr;
    // The first controller up the chain that presents something, or that is itself presented,
    // decides the host. A presenter dismisses its presented screen; a presented screen, or its
    // child, dismisses itself.
    for (ViewController *c = this; c; c = c->m_parent.data()) {
        if (c->m_presented) {
            host = c;
            break;
        }
        if (c->m_presenting) {
            host = c->m_presenting.data();
            break;
        }
    }
    if (!host || !host->m_presented)
        return;
    ViewController *presented = host->m_presented.data();
    // A dismissal already under way is not started twice.
    if (presented->m_beingDismissed)
        return;

    // Everything presented above goes with it; only the top one is seen leaving.
    ViewController *top = presented;
    while (top->m_presented)
        top = top->m_presented.data();
    // Every screen in the chain is marked, so the present and finish code can see it is leaving.
    for (ViewController *c = presented; c; c = c->m_presented.data())
        c->m_beingDismissed = true;

    const bool realAnimated = reallyAnimated(animated);
    QPointer<ViewController> hostGuard(host);
    QPointer<ViewController> presentedGuard(presented);
    QPointer<ViewController> topGuard(top);

    // Only the top screen and the host get appearance calls; screens in between get none.
    top->beginAppearanceTransition(false, realAnimated);
    if (hostGuard && hostGuard->m_view) {
        QWidget *hostView = hostGuard->m_view.data();
        // The host's view was hidden when the presentation finished; a window is left as it is.
        if (!hostView->isWindow())
            hostView->show();
        hostGuard->beginAppearanceTransition(true, realAnimated);
    }

    auto finish = [hostGuard, presentedGuard, topGuard, completion = std::move(completion)](bool) {
        if (topGuard) {
            if (QWidget *v = topGuard->m_view.data())
                v->hide();
            topGuard->endAppearanceTransition();
        }
        // Hide every view of the dismissed chain.
        for (ViewController *c = presentedGuard.data(); c; c = c->m_presented.data()) {
            if (QWidget *v = c->m_view.data())
                v->hide();
        }
        if (presentedGuard) {
            ViewController *presented = presentedGuard.data();
            presented->m_beingDismissed = false;
            // The links are broken both ways, and the host gives up ownership only if it still
            // holds it. releaseLater then deletes the screen unless something takes it over first.
            presented->m_presenting = nullptr;
            if (hostGuard && hostGuard->m_presented == presented)
                hostGuard->m_presented = nullptr;
            if (presented->parent() == hostGuard.data())
                presented->setParent(nullptr);
            presented->releaseLater();
        }
        if (hostGuard)
            hostGuard->endAppearanceTransition();
        if (completion)
            completion();
    };

    QWidget *topView = top->m_view.data();
    if (realAnimated && topView) {
        QPoint out = topView->pos();
        // The slide ends at the parent's bottom edge, with x unchanged, so the view leaves
        // downward.
        out.setY(topView->parentWidget() ? topView->parentWidget()->height() : topView->height());
        auto *animator = new Animator(kPresentMs, AnimationCurve::EaseInOut);
        presented->m_presentationAnimation = animator;
        animator->moveTo(topView, out).onFinished(host, finish).start();
    } else {
        finish(true);
    }
}

} // namespace platform
