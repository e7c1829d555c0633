#pragma once

#include <QAnimationDriver>

// Animation time for tests that look at an animation's frames: while
// installed, every animation of this thread moves only when step() is
// called, however busy the machine is. Uninstalls itself when it goes.
class SteppedAnimationClock : public QAnimationDriver
{
public:
    SteppedAnimationClock();
    ~SteppedAnimationClock() override;

    qint64 elapsed() const override { return m_ms; }
    // Moves the animations `ms` on.
    void step(int ms);

protected:
    void start() override;

private:
    qint64 m_ms = 0;
};
