#include "SteppedAnimationClock.h"

SteppedAnimationClock::SteppedAnimationClock()
{
    install();
}

SteppedAnimationClock::~SteppedAnimationClock()
{
    uninstall();
}

void SteppedAnimationClock::step(int ms)
{
    m_ms += ms;
    advance();
}

void SteppedAnimationClock::start()
{
    // Counted from each start, as the default clock's is.
    m_ms = 0;
    QAnimationDriver::start();
}
