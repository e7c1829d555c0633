#pragma once

namespace platform {

// A damped spring as an easing: maps the progress of an animation (0..1 of
// its duration) to the travelled share of the distance, which overshoots 1
// while the spring is under-damped and settles at exactly 1 at the end.
class SpringEasing
{
public:
    // Spring view animation: `dampingRatio` 1 settles without overshoot,
    // below 1 oscillates, above 1 creeps; `initialVelocity` is in distances
    // per second (1 = the whole distance in one second). The spring is
    // tuned to settle within `durationSeconds`.
    SpringEasing(double dampingRatio = 1.0, double initialVelocity = 0.0, double durationSeconds = 1.0);

    // A spring described by bounciness and speed (0..20 each, larger is
    // bouncier / faster). Its duration is how long it takes to settle:
    // see naturalDurationMs().
    static SpringEasing fromBounciness(double bounciness, double speed);

    double valueForProgress(double progress) const;
    double dampingRatio() const { return m_zeta; }
    double initialVelocity() const { return m_velocity; }
    // Time until the motion stays within 0.1 % of the target.
    int naturalDurationMs() const;

private:
    double displacement(double seconds) const;

    double m_zeta = 1.0;
    double m_velocity = 0.0;
    double m_duration = 1.0; // seconds
    double m_omega = 10.0;   // undamped angular frequency, rad/s
};

} // namespace platform
