#pragma once

#include "platform/SpringEasing.h"

#include <QEasingCurve>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTransform>

#include <functional>
#include <optional>

class QVariantAnimation;
class QWidget;

namespace platform {

// The timing curves of view animations and transitions.
enum class AnimationCurve { Linear, EaseIn, EaseOut, EaseInOut };

// A view animation: one duration, delay and curve (or a spring) for any
// number of widget properties (position, geometry, size, opacity, view
// transform). Start
// values are taken when start() is called. Durations and delays are given
// in milliseconds and pass through AnimationSpeed::scaled(); at speed 0 the
// end values are set and the completion runs synchronously inside start().
//
//     (new Animator(300, AnimationCurve::EaseInOut))
//         ->moveTo(view, {0, 0})
//         .fadeTo(cover, 0.0)
//         .onFinished(this, [this](bool finished) { ... })
//         .start();
//
// The animator deletes itself after completing. The completion is called
// exactly once: finished == false when the animation was stopped, when a
// newer animation took over one of its properties, or when one of its
// widgets was destroyed. It is not called when its context object is gone
// (destroyed, or part of a screen that lost its view: CallbackGuard).
class Animator : public QObject
{
    Q_OBJECT
public:
    explicit Animator(int durationMs, AnimationCurve curve = AnimationCurve::EaseInOut,
                      QObject *parent = nullptr);
    ~Animator() override;

    Animator &setDelay(int delayMs);
    Animator &setSpring(const SpringEasing &spring);

    Animator &moveTo(QWidget *widget, const QPoint &position);
    Animator &setGeometry(QWidget *widget, const QRect &geometry);
    // Keeps the widget's centre where it is when `aroundCentre` is set.
    Animator &resizeTo(QWidget *widget, const QSize &size, bool aroundCentre = false);
    // Opacity through a QGraphicsOpacityEffect (see setOpacity()).
    Animator &fadeTo(QWidget *widget, qreal opacity);
    // The view transform (see View::setTransform), component by component.
    Animator &transformTo(QWidget *widget, const QTransform &transform);

    Animator &onFinished(QObject *context, std::function<void(bool finished)> completion);
    Animator &onFinished(std::function<void(bool finished)> completion);

    void start();
    // Stops where it is; the completion gets finished == false.
    void stop();
    bool isRunning() const;

    // Opacity of a widget (the phone platform's alpha). Below 0.01 the
    // widget also stops taking mouse input, as a view with alpha 0 does.
    static void setOpacity(QWidget *widget, qreal opacity);
    static qreal opacity(const QWidget *widget);

    // Shortcuts for a single property.
    static Animator *animatePos(QWidget *widget, const QPoint &to, int durationMs,
                                AnimationCurve curve = AnimationCurve::EaseInOut,
                                QObject *context = nullptr,
                                std::function<void(bool)> completion = {}, int delayMs = 0);
    static Animator *animateGeometry(QWidget *widget, const QRect &to, int durationMs,
                                     AnimationCurve curve = AnimationCurve::EaseInOut,
                                     QObject *context = nullptr,
                                     std::function<void(bool)> completion = {}, int delayMs = 0);
    static Animator *animateOpacity(QWidget *widget, qreal to, int durationMs,
                                    AnimationCurve curve = AnimationCurve::EaseInOut,
                                    QObject *context = nullptr,
                                    std::function<void(bool)> completion = {}, int delayMs = 0);
    // Spring on the widget's size around its centre, with visible overshoot
    // (bounciness and speed 0..20).
    static Animator *springSize(QWidget *widget, const QSize &to, double bounciness, double speed,
                                QObject *context = nullptr, std::function<void(bool)> completion = {});

    // A call after a delay (scaled); dropped when the context is gone
    // (CallbackGuard).
    // At speed 0 it runs on the next event-loop turn.
    static void after(int delayMs, QObject *context, std::function<void()> call);

    static QEasingCurve easingCurve(AnimationCurve curve);

private:
    enum class Property { Geometry, Opacity, Transform };
    struct Target {
        QPointer<QWidget> widget;
        Property property;
        QRect fromRect, toRect;
        qreal fromOpacity = 1.0, toOpacity = 1.0;
        QTransform fromTransform, toTransform;
        bool resizeAroundCentre = false;
        QSize toSize;
        bool moveOnly = false;
        QPoint toPos;
    };

    Target &targetFor(QWidget *widget, Property property);
    void begin();
    void apply(double value);
    void complete(bool finished);
    void claimTargets();

    int m_duration;
    int m_delay = 0;
    QEasingCurve m_curve;
    std::optional<SpringEasing> m_spring;
    QList<Target> m_targets;
    QPointer<QObject> m_context;
    bool m_hasContext = false;
    std::function<void(bool)> m_completion;
    QVariantAnimation *m_animation = nullptr;
    bool m_started = false;
    bool m_done = false;
    bool m_anyTargetLost = false;
};

} // namespace platform
