#pragma once

namespace platform {

// One global speed factor for every animation, delay and timed notice of the
// platform layer. Tests set it to 0 so that everything completes at once.
class AnimationSpeed
{
public:
    static double factor();
    static void setFactor(double factor);
    static bool isInstant() { return factor() <= 0.0; }
    // A duration in milliseconds after the speed factor is applied.
    static int scaled(int milliseconds);
};

} // namespace platform
