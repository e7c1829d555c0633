#pragma once

#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "shell/ShellFixture.h"

#include <QPointer>
#include <QString>

// The screen under test as the root of a navigation controller in the
// driver's window, against the fake server.
struct NavigationFixture : ShellFixture
{
    QPointer<platform::NavigationController> navigation;

    template<typename Screen>
    Screen *show(Screen *screen)
    {
        navigation = new platform::NavigationController(screen);
        driver->window()->setRootViewController(navigation);
        ScreenDriver::processEvents();
        return screen;
    }

    platform::ViewController *top() const { return navigation ? navigation->topViewController() : nullptr; }
};
