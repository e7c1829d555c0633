/*
 * Keeps a single global, never-negative speed factor and scales millisecond durations by it. At 0
 * every duration is 0.
 */
#include "platform/AnimationSpeed.h"

#include <cmath>

namespace platform {

namespace {
double g_factor = 1.0;
}

double AnimationSpeed::factor()
{
    return g_factor;
}

void AnimationSpeed::setFactor(double factor)
{
    g_factor = factor < 0.0 ? 0.0 : factor;
}

int AnimationSpeed::scaled(int milliseconds)
{
    if (g_factor <= 0.0)
        return 0;
    // Rounded to the nearest integer: a factor of 0.5 turns 300 ms into 150 ms.
    return int(std::lround(milliseconds * g_factor));
}

} // namespace platform
