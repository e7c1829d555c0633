/*
 * Runs snapshot transitions. add grabs the host's current look into an Overlay child raised over
 * it, and on the next event-loop turn grabNewAndRun hides that overlay, grabs the changed host and
 * drives progress from 0 to 1 with a QVariantAnimation. Overlay paints the two pictures shifted or
 * blended by that progress, reading type and subtype from its owner. finish removes the overlay,
 * schedules the transition's deletion and calls the completion unless a given context has since
 * been destroyed. perform does the same with the caller's changes run between the two grabs.
 */
#include "platform/Transition.h"

#include "platform/AnimationSpeed.h"

#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

namespace platform {

// Paints the old and the new look of the host by the transition's progress.
class Transition::Overlay : public QWidget
{
public:
    Overlay(QWidget *host, Transition *owner)
        : QWidget(host)
        , m_owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setObjectName(QStringLiteral("transitionOverlay"));
        setGeometry(host->rect());
    }

    QPixmap oldLook;
    QPixmap newLook;
    double progress = 0.0;
    bool running = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Until the new look is grabbed, only the old picture is drawn, so the caller's changes
        // stay hidden under it.
        if (!running || newLook.isNull()) {
            p.drawPixmap(0, 0, oldLook);
            return;
        }
        QPointF dir;
        switch (m_owner->m_subtype) {
        case Subtype::FromRight: dir = {1, 0}; break;
        case Subtype::FromLeft: dir = {-1, 0}; break;
        case Subtype::FromTop: dir = {0, -1}; break;
        case Subtype::FromBottom: dir = {0, 1}; break;
        }
        // Example: FromRight on a 320-wide host gives span (320, 0); a Push at t = 0.25 draws the
        // old look at x = -80 and the new one at x = 240.
        const QPointF span(dir.x() * width(), dir.y() * height());
        const double t = progress;
        switch (m_owner->m_type) {
        case Type::Push:
            p.drawPixmap(-span * t, oldLook);
            p.drawPixmap(span * (1.0 - t), newLook);
            break;
        case Type::MoveIn:
            p.drawPixmap(0, 0, oldLook);
            p.drawPixmap(span * (1.0 - t), newLook);
            break;
        case Type::Reveal:
            // The new look stays still underneath while the old one slides off, opposite to the
            // subtype's side.
            p.drawPixmap(0, 0, newLook);
            p.drawPixmap(-span * t, oldLook);
            break;
        case Type::Fade:
            p.drawPixmap(0, 0, oldLook);
            p.setOpacity(t);
            p.drawPixmap(0, 0, newLook);
            break;
        }
    }

private:
    Transition *m_owner;
};

Transition::Transition(QWidget *host, Type type, Subtype subtype, int durationMs, AnimationCurve curve)
    : m_host(host)
    , m_type(type)
    , m_subtype(subtype)
    , m_duration(durationMs)
    , m_curve(curve)
{
}

Transition::~Transition()
{
    // The QPointer yields null when the overlay is already gone, and deleting null does nothing.
    delete m_overlay.data();
}

QWidget *Transition::overlay() const
{
    return m_overlay.data();
}

Transition *Transition::add(QWidget *host, Type type, Subtype subtype, int durationMs, AnimationCurve curve,
                            QObject *context, std::function<void()> completion)
{
    auto *t = new Transition(host, type, subtype, durationMs, curve);
    t->m_context = context;
    // Needed because the QPointer reads null both when no context was given and when it was
    // destroyed.
    t->m_hasContext = context != nullptr;
    t->m_completion = std::move(completion);
    // Finishing is queued, so the completion runs after whatever the caller changes in this turn,
    // and the returned pointer is still valid on return.
    if (!host || AnimationSpeed::scaled(durationMs) <= 0) {
        // Nothing to see: the caller's changes simply take effect.
        QTimer::singleShot(0, t, [t] { t->finish(); });
        return t;
    }
    t->m_old = host->grab();
    auto *overlay = new Overlay(host, t);
    overlay->oldLook = t->m_old;
    overlay->show();
    overlay->raise();
    t->m_overlay = overlay;
    // If perform has already run grabNewAndRun, this queued call finds the overlay running and
    // returns.
    QTimer::singleShot(0, t, [t] { t->grabNewAndRun(); });
    return t;
}

Transition *Transition::perform(QWidget *host, Type type, Subtype subtype, int durationMs, AnimationCurve curve,
                                const std::function<void()> &changes, QObject *context,
                                std::function<void()> completion)
{
    // Without animation the completion runs before perform returns; the returned object is then
    // already queued for deletion.
    if (!host || AnimationSpeed::scaled(durationMs) <= 0) {
        if (changes)
            changes();
        auto *t = new Transition(host, type, subtype, durationMs, curve);
        t->m_context = context;
        t->m_hasContext = context != nullptr;
        t->m_completion = std::move(completion);
        t->finish();
        return t;
    }
    Transition *t = add(host, type, subtype, durationMs, curve, context, std::move(completion));
    if (changes)
        changes();
    t->grabNewAndRun();
    return t;
}

void Transition::grabNewAndRun()
{
    auto *overlay = static_cast<Overlay *>(m_overlay.data());
    // This makes the second of the two calls perform causes, one direct and one queued by add, do
    // nothing.
    if (m_finished || overlay == nullptr || overlay->running)
        return;
    if (!m_host) {
        finish();
        return;
    }
    // Hidden during the grab, so the new picture shows the host itself rather than the overlay
    // covering it.
    overlay->hide();
    overlay->newLook = m_host->grab();
    // The host may have been resized since the first grab.
    overlay->setGeometry(m_host->rect());
    overlay->running = true;
    overlay->show();
    overlay->raise();

    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // At least 1 ms, in case the scaled duration has dropped to zero since add.
    animation->setDuration(std::max(1, AnimationSpeed::scaled(m_duration)));
    animation->setEasingCurve(Animator::easingCurve(m_curve));
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        auto *o = static_cast<Overlay *>(m_overlay.data());
        if (!o) {
            finish();
            return;
        }
        o->progress = value.toDouble();
        o->update();
    });
    connect(animation, &QVariantAnimation::finished, this, [this] { finish(); });
    animation->start();
}

void Transition::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    delete m_overlay.data();
    // The completion is moved out first, so a later call cannot run it again.
    auto completion = std::move(m_completion);
    m_completion = nullptr;
    const bool call = completion && (!m_hasContext || m_context);
    // Deferred deletion, because finish runs from this object's own animation and timer signals.
    deleteLater();
    if (call)
        completion();
}

} // namespace platform
