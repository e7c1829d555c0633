#pragma once

#include "platform/ViewController.h"

#include <QPoint>
#include <functional>

// The in-house way of showing a page as a child screen: the page joins a
// parent controller, its view lies over the parent's view and moves in or
// out in 0.3 s while a push transition from the right (0.3 s,
// ease-in-ease-out) runs over the navigation controller's view.
class ChildScreenMotion
{
public:
    // Adds `child` to `parent`, puts its view over the parent's view at
    // (screen width, 0) and moves it to (0, 0).
    static void slideIn(platform::ViewController *child, platform::ViewController *parent);
    // Moves the child's view to `target` (its size unchanged); at the end
    // runs `beforeRemoval` (while the child still exists), removes the view
    // and takes the child from its parent, which deletes it later.
    static void slideOut(platform::ViewController *child, const QPoint &target,
                         std::function<void()> beforeRemoval = {});

    static constexpr int kDurationMs = 300;
};
