#pragma once

#include "platform/Animator.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <functional>

class QWidget;

namespace platform {

// A snapshot transition over a widget (what a layer transition does): the
// widget's old look, grabbed when the transition is added, gives way to its
// new look, grabbed after the caller's changes, by pushing, moving in over,
// revealing or cross-fading. The subtype names the side the new look comes
// from. The widget itself is not moved; an overlay of the two pictures
// covers it while the transition runs.
class Transition : public QObject
{
    Q_OBJECT
public:
    enum class Type { Push, MoveIn, Reveal, Fade };
    enum class Subtype { FromRight, FromLeft, FromTop, FromBottom };

    // Grabs `host` now; the caller then changes it in the same event-loop
    // turn. The new look is grabbed on the next turn and animated over
    // `durationMs` (scaled). Returns the running transition (deletes itself).
    static Transition *add(QWidget *host, Type type, Subtype subtype, int durationMs,
                           AnimationCurve curve = AnimationCurve::EaseInOut,
                           QObject *context = nullptr, std::function<void()> completion = {});
    // Grabs, runs `changes` at once, grabs again and animates.
    static Transition *perform(QWidget *host, Type type, Subtype subtype, int durationMs,
                               AnimationCurve curve, const std::function<void()> &changes,
                               QObject *context = nullptr, std::function<void()> completion = {});

    // The overlay widget while running (tests).
    QWidget *overlay() const;

    ~Transition() override;

private:
    Transition(QWidget *host, Type type, Subtype subtype, int durationMs, AnimationCurve curve);
    void grabNewAndRun();
    void finish();

    class Overlay;
    QPointer<QWidget> m_host;
    Type m_type;
    Subtype m_subtype;
    int m_duration;
    AnimationCurve m_curve;
    QPixmap m_old;
    QPointer<QWidget> m_overlay;
    QPointer<QObject> m_context;
    bool m_hasContext = false;
    std::function<void()> m_completion;
    bool m_finished = false;
};

} // namespace platform
