/*
 * Turns layer-style transition requests, given as type, subtype and timing names, into the four
 * drawn platform transitions, and draws two snapshot effects that scale and rotate a view.
 * addTransition records each request in one shared slot that lastTransition returns. It maps the
 * names through typeFor, subtypeFor and curveFor, and converts seconds to milliseconds. The fixed
 * animation methods call addTransition with set names, except the flip, curl and rotate methods,
 * which go straight to Transition or SnapshotEffect and leave the slot unchanged.
 */
#include "widgets/MaxAnimation.h"

#include "platform/AnimationSpeed.h"
#include "platform/Animator.h"
#include "platform/Transition.h"

#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>
#include <functional>

using platform::AnimationCurve;
using platform::Transition;

namespace {

MaxAnimation::LayerTransition &lastSlot()
{
    // One record shared by every caller; each addTransition call overwrites it with its arguments,
    // including type and subtype names that typeFor reduces to Fade.
    static MaxAnimation::LayerTransition last;
    return last;
}

AnimationCurve curveFor(const QString &timing)
{
    if (timing == QLatin1String("linear"))
        return AnimationCurve::Linear;
    if (timing == QLatin1String("easeIn"))
        return AnimationCurve::EaseIn;
    if (timing == QLatin1String("easeOut"))
        return AnimationCurve::EaseOut;
    // Any name other than the three above, including an empty one, gives ease-in-ease-out.
    return AnimationCurve::EaseInOut; // "easeInEaseOut", "default"
}

bool subtypeFor(const QString &subtype, Transition::Subtype *out)
{
    // An empty or unknown name returns false and leaves *out as it was.
    if (subtype == QLatin1String("fromLeft"))
        *out = Transition::Subtype::FromLeft;
    else if (subtype == QLatin1String("fromRight"))
        *out = Transition::Subtype::FromRight;
    else if (subtype == QLatin1String("fromTop"))
        *out = Transition::Subtype::FromTop;
    else if (subtype == QLatin1String("fromBottom"))
        *out = Transition::Subtype::FromBottom;
    else
        return false;
    return true;
}

// The nearest of the four drawn transitions.
Transition::Type typeFor(const QString &type)
{
    if (type == QLatin1String("push") || type == QLatin1String("cube")
        || type == QLatin1String("oglFlip"))
        return Transition::Type::Push;
    if (type == QLatin1String("moveIn") || type == QLatin1String("pageUnCurl"))
        return Transition::Type::MoveIn;
    if (type == QLatin1String("reveal") || type == QLatin1String("pageCurl"))
        return Transition::Type::Reveal;
    // Every other type, such as "fade", "suckEffect", "rippleEffect" or the camera iris names,
    // becomes a cross-fade.
    return Transition::Type::Fade;
}

// A snapshot of a view drawn scaled and turned about its centre while the
// view itself is hidden; removed (and the view shown again) at the end.
class SnapshotEffect : public QWidget
{
public:
    using Frame = std::function<void(double ms, double *scale, double *degrees)>;

    static void run(QWidget *view, int totalMs, Frame frame)
    {
        // Without a parent there is nowhere to draw the snapshot. In instant animation mode the
        // effect is skipped and the view is left as it is.
        if (!view || !view->parentWidget() || platform::AnimationSpeed::isInstant())
            return;
        // The effect owns itself: it deletes itself when its animation ends or when the view is
        // destroyed.
        new SnapshotEffect(view, totalMs, std::move(frame));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_view)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The snapshot is drawn about the view's centre in parent coordinates, and it rotates
        // before it scales, so both happen around that centre.
        const QPointF centre = QRectF(m_view->geometry()).center();
        painter.translate(centre);
        painter.rotate(m_degrees);
        painter.scale(m_scale, m_scale);
        painter.drawPixmap(QPointF(-m_view->width() / 2.0, -m_view->height() / 2.0), m_snapshot);
    }

private:
    SnapshotEffect(QWidget *view, int totalMs, Frame frame)
        : QWidget(view->parentWidget())
        , m_view(view)
        , m_frame(std::move(frame))
        , m_opacity(platform::Animator::opacity(view))
    {
        // The overlay covers the whole parent so a turned snapshot can go beyond the view's
        // bounds. Mouse events pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_snapshot = view->grab();
        setGeometry(parentWidget()->rect());
        // The real view is made invisible through opacity, keeping its place; its previous opacity
        // is saved and restored when the animation finishes.
        platform::Animator::setOpacity(view, 0.0);
        show();
        raise();
        auto *animation = new QVariantAnimation(this);
        const int scaled = platform::AnimationSpeed::scaled(totalMs);
        animation->setStartValue(0.0);
        // The animated value runs from 0 to totalMs in effect time while the real duration is
        // scaled, so frame functions always see unscaled milliseconds. The minimum of 1 avoids a
        // zero-length animation.
        animation->setEndValue(double(totalMs));
        animation->setDuration(qMax(1, scaled));
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_frame(value.toDouble(), &m_scale, &m_degrees);
            update();
        });
        connect(animation, &QVariantAnimation::finished, this, [this] {
            if (m_view)
                platform::Animator::setOpacity(m_view, m_opacity);
            deleteLater();
        });
        connect(view, &QObject::destroyed, this, &QObject::deleteLater);
        animation->start();
    }

    QPointer<QWidget> m_view;
    Frame m_frame;
    qreal m_opacity;
    QPixmap m_snapshot;
    double m_scale = 1.0;
    double m_degrees = 0.0;
};

double ease(double t)
{
    // Progress is clamped to 0..1 before easing, so the frame functions may pass values slightly
    // out of range.
    return platform::Animator::easingCurve(AnimationCurve::EaseInOut).valueForProgress(qBound(0.0, t, 1.0));
}

} // namespace

MaxAnimation::LayerTransition MaxAnimation::lastTransition()
{
    return lastSlot();
}

void MaxAnimation::addTransition(const QString &type, const QString &subType, double duration,
                                 const QString &timingFunction, bool fillForwards, QWidget *view)
{
    if (!view)
        return;
    // The request is recorded before any mapping, so lastTransition returns the caller's names,
    // duration in seconds and fillForwards as given.
    lastSlot() = {type, subType, duration, timingFunction, fillForwards};
    const Transition::Type drawn = typeFor(type);
    Transition::Subtype direction = Transition::Subtype::FromLeft;
    // Without a direction a moving transition becomes a cross-fade.
    const bool directed = subtypeFor(subType, &direction);
    // Seconds become rounded milliseconds, so 0.35 gives 350. Only directed push, move-in and
    // reveal transitions keep their type.
    Transition::add(view, directed ? drawn : Transition::Type::Fade, direction,
                    int(std::lround(duration * 1000.0)), curveFor(timingFunction));
}

void MaxAnimation::showAnimationType(const QString &type, const QString &subType, double duration,
                                     const QString &timingFunction, QWidget *view)
{
    // fillForwards is always true here.
    addTransition(type, subType, duration, timingFunction, true, view);
}

// Each generated method issues a 0.35 s transition with fillForwards set. Names without a drawn
// form, such as "suckEffect" or "cameraIrisHollowOpen" even with "fromRight", come out as fades.
#define MAX_TRANSITION(name, type, subtype, timing)                                     \
    void MaxAnimation::name(QWidget *view)                                                \
    {                                                                                     \
        addTransition(QStringLiteral(type), QStringLiteral(subtype), 0.35,                \
                      QStringLiteral(timing), true, view);                                \
    }

MAX_TRANSITION(animationRevealFromBottom, "reveal", "fromBottom", "easeIn")
MAX_TRANSITION(animationRevealFromTop, "reveal", "fromTop", "easeOut")
MAX_TRANSITION(animationRevealFromLeft, "reveal", "fromLeft", "easeInEaseOut")
MAX_TRANSITION(animationRevealFromRight, "reveal", "fromRight", "easeInEaseOut")
MAX_TRANSITION(animationEaseIn, "fade", "", "easeIn")
MAX_TRANSITION(animationEaseOut, "fade", "", "easeOut")
MAX_TRANSITION(animationPushUp, "push", "fromTop", "easeOut")
MAX_TRANSITION(animationPushDown, "push", "fromBottom", "easeOut")
MAX_TRANSITION(animationPushLeft, "push", "fromLeft", "easeOut")
MAX_TRANSITION(animationPushRight, "push", "fromRight", "easeOut")
MAX_TRANSITION(animationMoveLeft, "moveIn", "fromLeft", "easeOut")
MAX_TRANSITION(animationMoveRight, "moveIn", "fromRight", "easeOut")
MAX_TRANSITION(animationFlipFromTop, "oglFlip", "fromTop", "easeOut")
MAX_TRANSITION(animationFlipFromBottom, "oglFlip", "fromBottom", "easeOut")
MAX_TRANSITION(animationCubeFromLeft, "cube", "fromLeft", "easeOut")
MAX_TRANSITION(animationCubeFromRight, "cube", "fromRight", "easeOut")
MAX_TRANSITION(animationCubeFromTop, "cube", "fromTop", "easeOut")
MAX_TRANSITION(animationCubeFromBottom, "cube", "fromBottom", "easeOut")
MAX_TRANSITION(animationSuckEffect, "suckEffect", "", "easeOut")
MAX_TRANSITION(animationRippleEffect, "rippleEffect", "", "easeOut")
MAX_TRANSITION(animationCameraOpen, "cameraIrisHollowOpen", "fromRight", "easeOut")
MAX_TRANSITION(animationCameraClose, "cameraIrisHollowClose", "fromRight", "easeOut")

#undef MAX_TRANSITION

void MaxAnimation::animationMoveUp(QWidget *view, double duration)
{
    // The only fixed move that uses the caller's duration.
    addTransition(QStringLiteral("moveIn"), QStringLiteral("fromTop"), duration,
                  QStringLiteral("easeInEaseOut"), true, view);
}

void MaxAnimation::animationMoveDown(QWidget *view, double duration)
{
    // Always 0.4 s, with fillForwards false, whatever duration is passed.
    Q_UNUSED(duration)
    addTransition(QStringLiteral("reveal"), QStringLiteral("fromBottom"), 0.4,
                  QStringLiteral("easeInEaseOut"), false, view);
}

// The view transition blocks are drawn with the nearest snapshot transition
// and are not recorded as layer transitions.
void MaxAnimation::animationFlipFromLeft(QWidget *view)
{
    // Fixed 350 ms snapshot transitions; a null view does nothing.
    if (view)
        Transition::add(view, Transition::Type::Push, Transition::Subtype::FromLeft, 350,
                        AnimationCurve::EaseInOut);
}

void MaxAnimation::animationFlipFromRigh(QWidget *view)
{
    if (view)
        Transition::add(view, Transition::Type::Push, Transition::Subtype::FromRight, 350,
                        AnimationCurve::EaseInOut);
}

void MaxAnimation::animationCurlUp(QWidget *view)
{
    if (view)
        Transition::add(view, Transition::Type::Reveal, Transition::Subtype::FromBottom, 350,
                        AnimationCurve::EaseOut);
}

void MaxAnimation::animationCurlDown(QWidget *view)
{
    if (view)
        Transition::add(view, Transition::Type::MoveIn, Transition::Subtype::FromTop, 350,
                        AnimationCurve::EaseIn);
}

// The angle reaches 180 at 450 ms and then snaps back to 0 while the snapshot is still growing
// from near its minimum.
void MaxAnimation::animationRotateAndScaleEffects(QWidget *view)
{
    // 0.35 s down to a scale of 0.001 while a 0.45 s half turn runs, then
    // 0.35 s back to full size.
    SnapshotEffect::run(view, 700, [](double ms, double *scale, double *degrees) {
        *scale = ms < 350 ? 1.0 - 0.999 * ease(ms / 350.0) : 0.001 + 0.999 * ease((ms - 350) / 350.0);
        *degrees = ms < 450 ? 180.0 * ms / 450.0 : 0.0;
    });
}

void MaxAnimation::animationRotateAndScaleDownUp(QWidget *view)
{
    // 0.35 s of two turns down to nothing, then the same backwards.
    SnapshotEffect::run(view, 700, [](double ms, double *scale, double *degrees) {
        // The easing argument rises from 0 at 0 ms to 1 at 350 ms and falls back to 0 at 700 ms,
        // so shrinking and turning peak at the midpoint and then run backwards.
        const double t = ms < 350 ? ease(ms / 350.0) : ease((700 - ms) / 350.0);
        *scale = 1.0 - t;
        *degrees = 720.0 * t;
    });
}
