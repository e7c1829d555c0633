#include "platform/Window.h"

#include "platform/Device.h"

#include <QEvent>
#include <QPalette>

namespace platform {

namespace {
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

void Window::makeKeyAndVisible()
{
    g_keyWindow = this;
    show();
    raise();
    activateWindow();
}

void Window::setRootViewController(ViewController *controller)
{
    // Completed together with ViewController.
    m_root = controller;
}

ViewController *Window::rootViewController() const
{
    return m_root;
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

void Window::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange) {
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
