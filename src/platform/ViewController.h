#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace platform {

class NavigationController;
class NavigationItem;
class TabBarController;

// A screen: owns one view (a QWidget created on first access), receives the
// appearance callbacks from its container and can be contained (child
// controllers), pushed, selected as a tab, presented modally or slid in.
//
// Ownership: containers own the controllers they hold (QObject parent). A
// controller that is popped, dismissed, replaced in a tab set or removed
// from its parent is deleted shortly afterwards (deleteLater) unless it has
// been put into another container in the meantime. Deleting a controller
// deletes its view, its children and whatever it presents.
class ViewController : public QObject
{
    Q_OBJECT
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    // The view, created on first access by loadView() followed by
    // viewDidLoad(). Never nullptr.
    QWidget *view();
    bool isViewLoaded() const;
    QWidget *viewIfLoaded() const;
    // The view was destroyed while this controller lives on (its container
    // went first). Such a screen is gone for good: answers, timers,
    // animation completions and notifications are no longer delivered to it
    // or to anything it owns (see CallbackGuard).
    bool hasLostView() const { return m_viewLost; }
    // Fills the view (loading it first) with that colour.
    void setViewBackgroundColor(const QColor &color);

    QString title() const;
    void setTitle(const QString &title);

    // Created on first access; owned by the controller.
    NavigationItem *navigationItem();

    // Containment.
    ViewController *parentViewController() const;
    QList<ViewController *> childViewControllers() const;
    void addChildViewController(ViewController *child);
    void removeFromParentViewController();
    // Nearest ancestor (through parents and presenters' containers) of that kind.
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;

    // Modal presentation. The presented controller covers the whole window
    // (slides up from the bottom in 0.3 s when animated); it is presented by
    // the outermost controller that contains this one. Presenting while that
    // controller already presents another one is refused (with a warning),
    // as on the phone: present from the presented controller instead.
    void presentViewController(ViewController *controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller presents; called on a presented
    // controller that presents nothing, dismisses that controller itself.
    // Everything presented above it goes away with it.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController *presentedViewController() const;
    ViewController *presentingViewController() const;
    bool isBeingPresented() const;
    bool isBeingDismissed() const;

    // Appearance state, as driven by the containers.
    Appearance appearance() const;
    bool isAppeared() const { return appearance() == Appearance::Appeared; }
    // Drive the appearance callbacks (used by containers; repeated calls for
    // the same direction are ignored, so every callback fires exactly once
    // per transition).
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();

    // The controller whose view is `view`, or nullptr.
    static ViewController *controllerForView(const QWidget *view);

Q_SIGNALS:
    void titleChanged(const QString &title);

protected:
    // Creates the view. The default makes a plain white widget of the
    // screen's size. Overrides call setView().
    virtual void loadView();
    virtual void viewDidLoad();
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);
    // Containment hooks, called around addChildViewController /
    // removeFromParentViewController (parent is nullptr when removed).
    virtual void willMoveToParentViewController(ViewController *parent);
    virtual void didMoveToParentViewController(ViewController *parent);

    void setView(QWidget *view);
    // A plain white widget of the screen's size: the default view, and the
    // base of the containers' views.
    static QWidget *makeScreenView();

    // The children that receive this controller's appearance callbacks.
    // Default: every child whose view lies visibly inside this view.
    // Containers narrow it to the child on screen.
    virtual QList<ViewController *> childViewControllersForAppearance() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Helpers for containers (navigation, tabs) -----------------------------
    // The controllers of `held` that are still this controller's children.
    QList<ViewController *> heldChildren(const QList<QPointer<ViewController>> &held) const;
    // The child on screen, then the other children (slid in over the
    // container) whose views are visible.
    QList<ViewController *> appearanceChildren(ViewController *onScreen,
                                               const QList<ViewController *> &held) const;
    // Starts the callbacks for a change of the child on screen from `from`
    // to `to` (either may be nullptr), in the platform's order. While this
    // controller is on screen both get their "will" callbacks now and
    // finishChildChange() sends the "did" ones (returns true then); while
    // it is still appearing, `from` disappears at once and `to` appears
    // with this controller.
    bool beginChildChange(ViewController *from, ViewController *to, bool animated);
    static void finishChildChange(const QPointer<ViewController> &from, const QPointer<ViewController> &to);
    // Hides the child's view when it lies in `container` and removes the
    // child (it is released later unless put somewhere else).
    void releaseChild(ViewController *child, const QWidget *container);

private:
    friend class NavigationController;
    friend class TabBarController;
    friend class SlideIn;
    friend class Window;
    class Presentation;

    void attachView(QWidget *view);
    void forwardAppearance(bool begin, bool isAppearing, bool animated);
    ViewController *presentationHost();
    void releaseLater();
    bool isManagedExternally() const;

    QPointer<QWidget> m_view;
    QMetaObject::Connection m_viewWatch;
    bool m_viewLost = false;
    bool m_loadingView = false;
    QString m_title;
    NavigationItem *m_navigationItem = nullptr;
    QPointer<ViewController> m_parent;
    QList<QPointer<ViewController>> m_children;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    bool m_beingPresented = false;
    bool m_beingDismissed = false;
    bool m_isWindowRoot = false;
    int m_explicitTransitions = 0; // containers driving this controller's appearance
    Appearance m_appearance = Appearance::Disappeared;
    bool m_transitionAnimated = false;
    QPointer<QObject> m_presentationAnimation; // the running present/dismiss slide
};

} // namespace platform
