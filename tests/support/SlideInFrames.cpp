#include "SlideInFrames.h"

#include "ScreenDriver.h"
#include "SteppedAnimationClock.h"
#include "platform/AnimationSpeed.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

SlideInFrames::Result SlideInFrames::watch(QWidget *host, const std::function<void()> &open,
                                           const std::function<QWidget *()> &sliding)
{
    Result result;
    QPointer<QWidget> guard(host);
    auto clock = std::make_unique<SteppedAnimationClock>();
    platform::AnimationSpeed::setFactor(1);
    const auto done = [&clock] {
        clock.reset();
        platform::AnimationSpeed::setFactor(0);
        ScreenDriver::processEvents(20);
    };
    open();
    // The page as the opening leaves it (an entry may have turned itself
    // off), the new view still beside it, before the first frame moves
    // anything.
    const auto offsetOf = [host](QWidget *view) {
        return host->mapFromGlobal(view->mapToGlobal(QPoint(0, 0))).x();
    };
    QWidget *entering = sliding();
    if (!entering || offsetOf(entering) < host->width()) {
        result.fault = QStringLiteral("the new view did not start beside the page");
        done();
        return result;
    }
    const QImage before = host->grab().toImage();
    // Ten seconds of animation time at most: far longer than any opening.
    for (int frame = 0; guard && frame < 10000 / kFrameMs; ++frame) {
        // What was posted (an animation's start among it) is handled before
        // the clock moves on.
        ScreenDriver::processEvents();
        QWidget *view = sliding();
        if (view && view->isVisible()) {
            const int x = offsetOf(view);
            if (x <= 0) {
                result.arrived = true;
                break;
            }
            // What the new view leaves uncovered, as it is on screen now,
            // less the column next to its edge: a scaled picture cut off
            // there is filtered a little differently when drawn in part.
            const QRect uncovered(0, 0, qMin(x, host->width()) - 1, host->height());
            const QImage frameImage = host->grab().toImage();
            if (x < host->width()) {
                ++result.partlyCovered;
                if (result.fault.isEmpty()
                    && frameImage.copy(uncovered) != before.copy(uncovered))
                    result.fault = QStringLiteral("the page beneath differs with the new view at x = %1").arg(x);
            }
        }
        clock->step(kFrameMs);
    }
    done();
    return result;
}
