/*
 * Models a damped spring pulled toward 1 and exposes it as an easing curve. The constructor or
 * fromBounciness() fixes the damping ratio, the initial velocity, the duration and the angular
 * frequency omega. valueForProgress() turns progress into seconds and subtracts the remaining
 * displacement from 1.
 */
#include "platform/SpringEasing.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// ln(1000): the spring counts as settled within 0.1 % of the distance.
const double kSettle = std::log(1000.0);
}

SpringEasing::SpringEasing(double dampingRatio, double initialVelocity, double durationSeconds)
    : m_zeta(std::max(0.01, dampingRatio))
    , m_velocity(initialVelocity)
    , m_duration(std::max(0.001, durationSeconds))
{
    // Tune the stiffness so that the slowest part of the motion has died
    // down by the end of the duration.
    double slowest;
    // Example: zeta 0.5 over 1 s gives omega = ln(1000) / 0.5 ≈ 13.8 rad/s; zeta 2 gives slowest =
    // 2 − √3 ≈ 0.268 and omega ≈ 25.8 rad/s.
    if (m_zeta < 1.0)
        slowest = m_zeta;
    else if (m_zeta == 1.0)
        slowest = 0.7; // (1 + t) e^-t decays a little slower than e^-t
    else
        slowest = m_zeta - std::sqrt(m_zeta * m_zeta - 1.0);
    m_omega = kSettle / (slowest * m_duration);
}

SpringEasing SpringEasing::fromBounciness(double bounciness, double speed)
{
    bounciness = std::clamp(bounciness, 0.0, 20.0);
    speed = std::clamp(speed, 0.0, 20.0);
    SpringEasing spring;
    // Example: bounciness 10 and speed 10 give zeta 0.3 and omega 15, so the duration is ln(1000)
    // / 4.5 ≈ 1.535 s and naturalDurationMs() returns 1535.
    spring.m_zeta = std::clamp(0.9 - 0.06 * bounciness, 0.08, 1.0);
    spring.m_velocity = 0.0;
    spring.m_omega = 8.0 + 0.7 * speed;
    const double slowest = spring.m_zeta < 1.0 ? spring.m_zeta : 0.7;
    spring.m_duration = kSettle / (slowest * spring.m_omega);
    return spring;
}

// Returns the share of the distance still to go. In each of the three damping cases it is 1 at t =
// 0 with a slope of −v0, and it decays toward 0.
double SpringEasing::displacement(double t) const
{
    const double w = m_omega;
    const double z = m_zeta;
    const double v0 = m_velocity;
    if (z < 1.0) {
        const double wd = w * std::sqrt(1.0 - z * z);
        return std::exp(-z * w * t) * (std::cos(wd * t) + ((z * w - v0) / wd) * std::sin(wd * t));
    }
    if (z == 1.0)
        return std::exp(-w * t) * (1.0 + (w - v0) * t);
    const double root = std::sqrt(z * z - 1.0);
    const double r1 = -w * (z - root);
    const double r2 = -w * (z + root);
    const double a = (-v0 - r2) / (r1 - r2);
    return a * std::exp(r1 * t) + (1.0 - a) * std::exp(r2 * t);
}

double SpringEasing::valueForProgress(double progress) const
{
    if (progress <= 0.0)
        return 0.0;
    // Clamped so the animation ends exactly on target, even though the spring is then only within
    // 0.1 % of it.
    if (progress >= 1.0)
        return 1.0;
    return 1.0 - displacement(progress * m_duration);
}

int SpringEasing::naturalDurationMs() const
{
    return int(std::lround(m_duration * 1000.0));
}

} // namespace platform
