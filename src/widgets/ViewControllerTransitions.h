#pragma once

#include "platform/Transition.h"

namespace platform {
class ViewController;
}

// Presents and dismisses a modal screen with a push transition over the key
// window instead of the platform's slide-up: the window's old look is pushed
// out by the new one from the given side in 0.25 s. Input is ignored while
// the transition runs and for the same time again afterwards.
class ViewControllerTransitions
{
public:
    static void presentModalViewController(platform::ViewController *presenter,
                                           platform::ViewController *controller,
                                           platform::Transition::Subtype withPushDirection);
    static void dismissModalViewController(platform::ViewController *presenter,
                                           platform::Transition::Subtype withPushDirection);

    // Whether input is being ignored because of such a transition.
    static bool isIgnoringInteraction();

    static constexpr int kDurationMs = 250;
};
