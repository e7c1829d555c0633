#pragma once

#include <QList>

#include <functional>

class QObject;
class QWidget;

namespace platform {

class NavigationController;
class ViewController;

// The slide-in of a child screen: the screen (often a navigation controller
// holding it) becomes a child of a host controller (the opener's parent or
// navigation controller), its view is placed over the host's view one
// screen width to the right and moves to x = 0 in 0.3 s; the host's view
// stays where it is, only the new view moves. Closing moves it out again
// in 0.3 s, then removes its view, detaches it from the host and deletes it
// later.
class SlideIn
{
public:
    enum class Exit { ToRight, ToLeft, Down };

    // `completion` runs when the slide ends (not when `child` is gone by
    // then).
    static void show(ViewController *child, ViewController *host, std::function<void()> completion = {});
    // The usual opening: `screen` becomes the root of a new navigation
    // controller, which show() slides in over `host`. Returns that
    // navigation controller (nullptr, and `screen` deleted, without a host).
    static NavigationController *showInNavigation(ViewController *screen, ViewController *host,
                                                  std::function<void()> completion = {});
    // The entries that open a screen stay off until its slide has ended:
    // turns `entries` off now and answers the completion to give show() or
    // showInNavigation(), which turns those still there on again and runs
    // `then`.
    static std::function<void()> entriesOffUntilShown(const QList<QWidget *> &entries,
                                                      std::function<void()> then = {});
    // Where a screen opened from `opener` slides in: the opener's parent
    // (the tab or navigation controller holding it), or the opener itself.
    static ViewController *hostFor(ViewController *opener);

    // `completion` runs after the view and the child were removed (while
    // the child object still exists, before it is deleted).
    static void close(ViewController *child, Exit exit = Exit::ToRight,
                      std::function<void()> completion = {});

    // True while `child` is shown by show() and not yet closed.
    static bool isSlidIn(const ViewController *child);
};

} // namespace platform
