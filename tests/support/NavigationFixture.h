#pragma once

#include "platform/AlertView.h"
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

    // Waits for `count` requests to `path` and lets their answers be handled.
    bool waitFor(const QString &path, int count = 1)
    {
        const bool ok = ScreenDriver::waitUntil([&] { return server->requestCount(path) >= count; });
        ScreenDriver::processEvents(40);
        return ok;
    }

    // Closes the alerts still shown (with their first button), so that none
    // outlives the test.
    void dismissAlerts()
    {
        for (const ScreenDriver::AlertInfo &alert : driver->alerts())
            if (alert.alert)
                alert.alert->dismissWithClickedButtonIndex(0, false);
    }
};
