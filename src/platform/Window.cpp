/*
 * Puts the root controller's view across the whole window and turns the window's show and hide
 * into appearance callbacks for the topmost screen. It keeps a weak global pointer to the window
 * made key most recently. A paint request that comes late in a busy pass is put off once, into a
 * pass of its own. The window signals when it becomes active again after being inactive, and it
 * quits the application when the window system closes it.
 */
#include "platform/Window.h"

#include "platform/Device.h"
#include "platform/PassClock.h"
#include "platform/TouchLeave.h"
#include "platform/ViewController.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QPalette>
#include <QShowEvent>

namespace platform {

namespace {
// A weak pointer, so keyWindow() returns nullptr once that window is deleted; the destructor
// clears it as well.
QPointer<Window> g_keyWindow;
}

Window::Window(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(Device::screenSize());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    TouchLeave::install();
    PassClock::install();
}

Window::~Window()
{
    if (g_keyWindow == this)
        g_keyWindow = nullptr;
}

Window *Window::keyWindow()
{
    return g_keyWindow.data();
}

bool Window::event(QEvent *event)
{
    // The repaint manager posts one update request and waits for it: the
    // changes made meanwhile are painted with it, whenever it comes.
    if (event->type() == QEvent::UpdateRequest && !m_paintPutOff
        && PassClock::elapsedMs() >= kPaintInNextPassAfterMs) {
        // Set before the deferred send, so the request sent from the lambda passes this check and
        // reaches QWidget::event instead of being put off again.
        m_paintPutOff = true;
        // In a pass of its own: a timer or a posted call would share the
        // next pass with whatever else became ready meanwhile (answers
        // from the network, above all).
        PassClock::runInOwnPass(this, [this] {
            QEvent request(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(this, &request);
            m_paintPutOff = false;
        });
        // The request is swallowed here; the repaint comes only from the one sent in the pass of
        // its own.
        return true;
    }
    return QWidget::event(event);
}

void Window::makeKeyAndVisible()
{
    g_keyWindow = this;
    show();
    raise();
    activateWindow();
}

void Window::setRootViewController(ViewController *controller)
{
    if (controller == m_root)
        return;
    if (ViewController *old = m_root.data()) {
        m_root = nullptr;
        // Only a root that is appearing or has appeared gets the disappear callbacks, so a root
        // that was never shown gets no unmatched pair.
        if (old->isAppeared() || old->appearance() == ViewController::Appearance::Appearing) {
            old->beginAppearanceTransition(false, false);
            old->endAppearanceTransition();
        }
        old->m_isWindowRoot = false;
        if (QWidget *v = old->viewIfLoaded(); v && v->parentWidget() == this)
            v->hide();
        // Only a root the window owns is released; a root with another QObject parent stays with
        // that owner.
        if (old->parent() == this) {
            old->setParent(nullptr);
            old->releaseLater();
        }
    }
    if (!controller)
        return;
    if (controller->parentViewController())
        controller->removeFromParentViewController();
    m_root = controller;
    controller->m_isWindowRoot = true;
    if (!controller->parent())
        controller->setParent(this);
    // view() may run loadView() and viewDidLoad(), which can delete the controller, so the guard
    // is checked before the view is used.
    QPointer<ViewController> guard(controller);
    QWidget *view = controller->view();
    if (!guard || !view)
        return;
    view->setParent(this);
    view->setGeometry(rect());
    // Keeps the root's view beneath the overlays that are children of the window.
    view->lower();
    view->show();
    // A root that already presents something is covered, so it gets no appear callbacks. While the
    // window is hidden, showEvent() sends them later.
    if (isVisible() && !controller->presentedViewController()) {
        controller->beginAppearanceTransition(true, false);
        if (guard)
            guard->endAppearanceTransition();
    }
}

ViewController *Window::rootViewController() const
{
    return m_root.data();
}

ViewController *Window::topVisibleController() const
{
    ViewController *c = m_root.data();
    // Stops below a controller that is being dismissed: with root → A → B and B dismissing, the
    // result is A.
    while (c && c->presentedViewController() && !c->presentedViewController()->isBeingDismissed())
        c = c->presentedViewController();
    return c;
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root) {
        if (QWidget *v = m_root->viewIfLoaded(); v && v->parentWidget() == this)
            v->setGeometry(rect());
    }
}

void Window::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the top screen gets the callbacks; the screens under it are covered.
    if (ViewController *top = topVisibleController()) {
        QPointer<ViewController> guard(top);
        top->beginAppearanceTransition(true, false);
        if (guard)
            guard->endAppearanceTransition();
    }
}

void Window::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return; // minimised: the screens stay where they are
    if (ViewController *top = topVisibleController()) {
        QPointer<ViewController> guard(top);
        top->beginAppearanceTransition(false, false);
        if (guard)
            guard->endAppearanceTransition();
    }
}

void Window::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Only the window system's request: a close() by the program (a test
    // tearing down its window) ends nothing.
    if (event->spontaneous() && event->isAccepted())
        QCoreApplication::quit();
}

void Window::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange) {
        // willEnterForeground fires only on a change from inactive to active. m_wasInactive starts
        // false, so the first activation emits nothing.
        const bool inactive = !isActiveWindow() || (windowState() & Qt::WindowMinimized);
        if (inactive) {
            m_wasInactive = true;
        } else if (m_wasInactive) {
            m_wasInactive = false;
            Q_EMIT willEnterForeground();
        }
    }
    QWidget::changeEvent(event);
}

} // namespace platform
