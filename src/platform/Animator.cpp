/*
 * Animates the geometry, opacity or transform of widgets, with each target's start value captured
 * at start(). Changes are gathered into per-widget, per-property targets, and start() claims them
 * in a global table, so a newer animator takes a property from an older one. A timer handles the
 * delay, then a QVariantAnimation drives apply() from 0 to 1, optionally remapped by a spring.
 * complete() runs once: it releases the claims, stops the animation, schedules the animator's own
 * deletion and calls the completion with whether it finished with every target intact.
 */
#include "platform/Animator.h"

#include "platform/CallbackGuard.h"
#include "platform/AnimationSpeed.h"
#include "platform/View.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {

using ClaimKey = QPair<const QWidget *, int>;

// Which animator drives which property of which widget at present.
QHash<ClaimKey, Animator *> &claims()
{
    // A property is claimed under the pair of its widget and its Property value, and each pair
    // maps to at most one animator.
    static QHash<ClaimKey, Animator *> map;
    return map;
}

int lerp(int from, int to, double t)
{
    // Rounds to the nearest integer: lerp(10, 20, 0.25) is 12.5, which rounds to 13.
    return int(std::lround(from + (to - from) * t));
}

} // namespace

Animator::Animator(int durationMs, AnimationCurve curve, QObject *parent)
    : QObject(parent)
    , m_duration(std::max(0, durationMs))
    , m_curve(easingCurve(curve))
{
}

Animator::~Animator()
{
    // An animator that is destroyed without completing must not leave claims that point to it.
    for (auto it = claims().begin(); it != claims().end();) {
        if (it.value() == this)
            it = claims().erase(it);
        else
            ++it;
    }
}

QEasingCurve Animator::easingCurve(AnimationCurve curve)
{
    // The phone platform's cubic Bézier timing functions.
    auto bezier = [](QPointF c1, QPointF c2) {
        // Each curve starts at (0,0) and ends at (1,1), and the two given points are its control
        // points.
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(c1, c2, QPointF(1.0, 1.0));
        return c;
    };
    switch (curve) {
    case AnimationCurve::Linear:
        return QEasingCurve(QEasingCurve::Linear);
    case AnimationCurve::EaseIn:
        return bezier({0.42, 0.0}, {1.0, 1.0});
    case AnimationCurve::EaseOut:
        return bezier({0.0, 0.0}, {0.58, 1.0});
    case AnimationCurve::EaseInOut:
        return bezier({0.42, 0.0}, {0.58, 1.0});
    }
    return QEasingCurve(QEasingCurve::Linear);
}

Animator &Animator::setDelay(int delayMs)
{
    m_delay = std::max(0, delayMs);
    return *this;
}

Animator &Animator::setSpring(const SpringEasing &spring)
{
    m_spring = spring;
    return *this;
}

Animator::Target &Animator::targetFor(QWidget *widget, Property property)
{
    // Returns the existing target for the widget and property, so that moveTo then resizeTo on one
    // widget merge into a single geometry target.
    for (Target &t : m_targets) {
        if (t.widget == widget && t.property == property)
            return t;
    }
    Target t;
    t.widget = widget;
    t.property = property;
    m_targets.append(t);
    return m_targets.last();
}

Animator &Animator::moveTo(QWidget *widget, const QPoint &position)
{
    if (!widget)
        return *this;
    Target &t = targetFor(widget, Property::Geometry);
    t.moveOnly = true;
    t.toPos = position;
    return *this;
}

Animator &Animator::setGeometry(QWidget *widget, const QRect &geometry)
{
    if (!widget)
        return *this;
    Target &t = targetFor(widget, Property::Geometry);
    t.toRect = geometry;
    t.moveOnly = false;
    // An invalid toSize tells start() and apply() that the whole rectangle was given.
    t.toSize = QSize();
    return *this;
}

Animator &Animator::resizeTo(QWidget *widget, const QSize &size, bool aroundCentre)
{
    if (!widget)
        return *this;
    Target &t = targetFor(widget, Property::Geometry);
    t.toSize = size;
    t.resizeAroundCentre = aroundCentre;
    return *this;
}

Animator &Animator::fadeTo(QWidget *widget, qreal opacity)
{
    if (!widget)
        return *this;
    Target &t = targetFor(widget, Property::Opacity);
    t.toOpacity = qBound<qreal>(0.0, opacity, 1.0);
    return *this;
}

Animator &Animator::transformTo(QWidget *widget, const QTransform &transform)
{
    if (!widget)
        return *this;
    Target &t = targetFor(widget, Property::Transform);
    t.toTransform = transform;
    return *this;
}

Animator &Animator::onFinished(QObject *context, std::function<void(bool)> completion)
{
    // Drops the destroyed hookup to an earlier context, so that only the latest context can end
    // the animation.
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = context;
    m_hasContext = context != nullptr;
    m_completion = std::move(completion);
    if (context) {
        // If the context is destroyed, the animation stops and the completion is never called.
        connect(context, &QObject::destroyed, this, [this] {
            // Nobody left to tell: stop quietly.
            m_completion = nullptr;
            complete(false);
        });
    }
    return *this;
}

Animator &Animator::onFinished(std::function<void(bool)> completion)
{
    return onFinished(nullptr, std::move(completion));
}

bool Animator::isRunning() const
{
    return m_started && !m_done;
}

void Animator::claimTargets()
{
    for (Target &t : m_targets) {
        if (!t.widget)
            continue;
        const ClaimKey key(t.widget.data(), int(t.property));
        // When a newer animator claims a property, the older one loses that target and is marked
        // as having lost one. If it is running and has no targets left, it completes with false.
        Animator *previous = claims().value(key, nullptr);
        claims().insert(key, this);
        if (previous && previous != this) {
            // The newer animation takes the property over from here on.
            previous->m_targets.erase(std::remove_if(previous->m_targets.begin(), previous->m_targets.end(),
                                                     [&](const Target &o) {
                                                         return o.widget == t.widget && o.property == t.property;
                                                     }),
                                      previous->m_targets.end());
            previous->m_anyTargetLost = true;
            if (previous->m_targets.isEmpty() && previous->m_started)
                previous->complete(false);
        }
    }
}

void Animator::start()
{
    // Calling start() a second time does nothing.
    if (m_started)
        return;
    m_started = true;
    // Start values as they are now.
    for (Target &t : m_targets) {
        QWidget *w = t.widget.data();
        if (!w)
            continue;
        if (t.property == Property::Opacity) {
            t.fromOpacity = opacity(w);
            continue;
        }
        if (t.property == Property::Transform) {
            t.fromTransform = View::widgetTransform(w);
            continue;
        }
        t.fromRect = w->geometry();
        // When no full rectangle was given, the end rectangle is worked out here from the position
        // and size. For example, resizing from (0,0,100,100) to 50x50 around the centre uses
        // centre (49,49), so the end rectangle is (24,24,50,50).
        if (t.toRect.isNull() || t.moveOnly || !t.toSize.isEmpty()) {
            const QSize size = t.toSize.isValid() && !t.toSize.isEmpty() ? t.toSize : t.fromRect.size();
            QPoint pos = t.moveOnly ? t.toPos : t.fromRect.topLeft();
            if (!t.moveOnly && t.resizeAroundCentre) {
                const QPoint centre = t.fromRect.center();
                pos = QPoint(centre.x() - size.width() / 2, centre.y() - size.height() / 2);
            }
            t.toRect = QRect(pos, size);
        }
    }
    claimTargets();

    const int delay = AnimationSpeed::scaled(m_delay);
    const int duration = AnimationSpeed::scaled(m_duration);
    // When the speed factor leaves no delay and no duration, the end values are applied and the
    // animator completes within the call.
    if (duration <= 0 && delay <= 0) {
        apply(1.0);
        complete(true);
        return;
    }
    if (delay > 0)
        QTimer::singleShot(delay, this, [this] { begin(); });
    else
        begin();
}

void Animator::begin()
{
    // stop() may have run during the delay. Once complete() has run, nothing more happens.
    if (m_done)
        return;
    const int duration = AnimationSpeed::scaled(m_duration);
    if (duration <= 0) {
        apply(1.0);
        complete(true);
        return;
    }
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(duration);
    // With a spring, the animation runs linearly and the spring maps its progress. The spring's
    // value may go past 1 before it settles, though the last frame applies exactly 1.
    m_animation->setEasingCurve(m_spring ? QEasingCurve(QEasingCurve::Linear) : m_curve);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double t = value.toDouble();
        apply(m_spring ? m_spring->valueForProgress(t) : t);
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        apply(1.0);
        complete(true);
    });
    m_animation->start();
}

void Animator::apply(double value)
{
    bool anyAlive = false;
    for (const Target &t : std::as_const(m_targets)) {
        QWidget *w = t.widget.data();
        // A widget that has been destroyed is skipped, and the result then counts as not finished.
        if (!w) {
            m_anyTargetLost = true;
            continue;
        }
        anyAlive = true;
        if (t.property == Property::Opacity) {
            const double o = t.fromOpacity + (t.toOpacity - t.fromOpacity) * value;
            View::setWidgetAlpha(w, qBound(0.0, o, 1.0));
        } else if (t.property == Property::Transform) {
            const QTransform &a = t.fromTransform;
            const QTransform &b = t.toTransform;
            auto mix = [value](qreal from, qreal to) { return from + (to - from) * value; };
            // The matrix components are blended one by one, and the exact end transform is set at
            // 1.
            View::setWidgetTransform(w, value >= 1.0 ? b
                                                     : QTransform(mix(a.m11(), b.m11()), mix(a.m12(), b.m12()),
                                                                  mix(a.m21(), b.m21()), mix(a.m22(), b.m22()),
                                                                  mix(a.dx(), b.dx()), mix(a.dy(), b.dy())));
        } else if (t.moveOnly && !t.toSize.isValid()) {
            // Only the position: a size set meanwhile stays.
            w->move(lerp(t.fromRect.x(), t.toRect.x(), value), lerp(t.fromRect.y(), t.toRect.y(), value));
        } else {
            const QRect r(lerp(t.fromRect.x(), t.toRect.x(), value), lerp(t.fromRect.y(), t.toRect.y(), value),
                          std::max(0, lerp(t.fromRect.width(), t.toRect.width(), value)),
                          std::max(0, lerp(t.fromRect.height(), t.toRect.height(), value)));
            // When the size is unchanged, only a move is made, which avoids a resize.
            if (r.size() == w->size())
                w->move(r.topLeft());
            else
                w->setGeometry(r);
        }
    }
    // If every widget has gone before the end, the animator stops at once with false.
    if (!anyAlive && !m_targets.isEmpty() && value < 1.0)
        complete(false);
}

void Animator::stop()
{
    complete(false);
}

void Animator::complete(bool finished)
{
    // The flag makes later calls do nothing, whether they come from stop(), a lost claim, a
    // destroyed context or the finished signal.
    if (m_done)
        return;
    m_done = true;
    for (auto it = claims().begin(); it != claims().end();) {
        if (it.value() == this)
            it = claims().erase(it);
        else
            ++it;
    }
    if (m_animation) {
        // Disconnecting first keeps the animation from calling apply() again after completion.
        m_animation->disconnect(this);
        m_animation->stop();
    }
    // The completion is taken out before it is called, so it can run only once.
    auto completion = std::move(m_completion);
    m_completion = nullptr;
    // With a context, the call is made only while CallbackGuard reports that context as live.
    // Without one, it is always made.
    const bool call = completion && (!m_hasContext || CallbackGuard::isLive(m_context.data()));
    const bool ok = finished && !m_anyTargetLost;
    // The deletion is only scheduled, so the animator still exists while the completion runs.
    deleteLater();
    if (call)
        completion(ok);
}

void Animator::setOpacity(QWidget *widget, qreal opacity)
{
    View::setWidgetAlpha(widget, opacity);
}

qreal Animator::opacity(const QWidget *widget)
{
    return View::widgetAlpha(widget);
}

namespace {
// Starts a one-property animator made by a shortcut.
Animator *startShortcut(Animator *a, QObject *context, std::function<void(bool)> completion, int delayMs)
{
    a->setDelay(delayMs).onFinished(context, std::move(completion));
    a->start();
    return a;
}
} // namespace

Animator *Animator::animatePos(QWidget *widget, const QPoint &to, int durationMs, AnimationCurve curve,
                               QObject *context, std::function<void(bool)> completion, int delayMs)
{
    // Each shortcut makes an animator with no parent and starts it at once. The animator deletes
    // itself when it completes.
    auto *a = new Animator(durationMs, curve);
    a->moveTo(widget, to);
    return startShortcut(a, context, std::move(completion), delayMs);
}

Animator *Animator::animateGeometry(QWidget *widget, const QRect &to, int durationMs, AnimationCurve curve,
                                    QObject *context, std::function<void(bool)> completion, int delayMs)
{
    auto *a = new Animator(durationMs, curve);
    a->setGeometry(widget, to);
    return startShortcut(a, context, std::move(completion), delayMs);
}

Animator *Animator::animateOpacity(QWidget *widget, qreal to, int durationMs, AnimationCurve curve,
                                   QObject *context, std::function<void(bool)> completion, int delayMs)
{
    auto *a = new Animator(durationMs, curve);
    a->fadeTo(widget, to);
    return startShortcut(a, context, std::move(completion), delayMs);
}

Animator *Animator::springSize(QWidget *widget, const QSize &to, double bounciness, double speed,
                               QObject *context, std::function<void(bool)> completion)
{
    const SpringEasing spring = SpringEasing::fromBounciness(bounciness, speed);
    // The length of the animation comes from the spring, and the widget grows or shrinks about its
    // current centre.
    auto *a = new Animator(spring.naturalDurationMs(), AnimationCurve::Linear);
    a->setSpring(spring).resizeTo(widget, to, true).onFinished(context, std::move(completion));
    a->start();
    return a;
}

void Animator::after(int delayMs, QObject *context, std::function<void()> call)
{
    if (!call)
        return;
    // Without a context, the call is tied to the application object. When there is neither,
    // nothing is scheduled.
    QObject *receiver = context ? context : QCoreApplication::instance();
    if (!receiver)
        return;
    const CallbackGuard guard(context);
    QTimer::singleShot(AnimationSpeed::scaled(delayMs), receiver, [guard, call = std::move(call)] {
        if (guard.allows())
            call();
    });
}

} // namespace platform
