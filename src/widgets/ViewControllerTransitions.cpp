/*
 * Presents or dismisses a modal view controller with a push Transition over the key window, in
 * place of the platform's own animation. The transition is added before the controller change, so
 * that change happens under it. Each call also creates an InputBlock, an application-wide event
 * filter that swallows mouse, wheel, key, touch and shortcut events. Its static counter lets
 * isIgnoringInteraction answer while any block lives. A block is deleted one duration after its
 * transition completes, or by a longer safety timer.
 */
#include "widgets/ViewControllerTransitions.h"

#include "platform/Animator.h"
#include "platform/AnimationSpeed.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

using namespace platform;

namespace {

// Swallows the application's input while it lives.
class InputBlock : public QObject
{
public:
    InputBlock()
    {
        qApp->installEventFilter(this);
        ++s_count;
    }
    ~InputBlock() override
    {
        qApp->removeEventFilter(this);
        --s_count;
    }

    // Counts live blocks, not transitions. Overlapping transitions each hold their own block, so
    // input only returns once the last block is deleted.
    static int s_count;

protected:
    // Returning true drops the event. Every other type, such as paints and timers, passes on.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Shortcut:
            return true;
        default:
            return false;
        }
    }
};

int InputBlock::s_count = 0;

// Starts the key-window transition and the input block; the block ends the
// transition's duration after the transition has ended (or, as a safety
// net, after a generous time whatever happens to the transition).
void runKeyWindowTransition(Transition::Subtype subtype)
{
    Window *window = Window::keyWindow();
    // With no key window there is neither transition nor block, but the callers still change the
    // controllers.
    if (!window)
        return;
    // Both the safety timer and the completion call release; the QPointer turns whichever comes
    // second into a no-op.
    QPointer<InputBlock> block = new InputBlock;
    auto release = [block] {
        if (block)
            delete block.data();
    };
    // Safety net: four durations (1000 ms before AnimationSpeed scaling) plus 1000 ms. The block
    // is the timer's context, so the timer is dropped if the block goes first.
    QTimer::singleShot(AnimationSpeed::scaled(ViewControllerTransitions::kDurationMs * 4) + 1000, block,
                       release);
    // Completion waits one more duration (250 ms) before releasing, which keeps input ignored
    // briefly after the push ends.
    Transition::add(window, Transition::Type::Push, subtype, ViewControllerTransitions::kDurationMs,
                    AnimationCurve::Linear, block, [block, release] {
                        Animator::after(ViewControllerTransitions::kDurationMs, block, release);
                    });
}

} // namespace

void ViewControllerTransitions::presentModalViewController(ViewController *presenter,
                                                           ViewController *controller,
                                                           Transition::Subtype withPushDirection)
{
    if (!presenter || !controller)
        return;
    // The transition is set up before the present call, so the change happens under it.
    runKeyWindowTransition(withPushDirection);
    presenter->presentViewController(controller, false);
}

void ViewControllerTransitions::dismissModalViewController(ViewController *presenter,
                                                           Transition::Subtype withPushDirection)
{
    if (!presenter)
        return;
    // As in presenting, the transition starts first, then the controller is dismissed without its
    // own animation.
    runKeyWindowTransition(withPushDirection);
    presenter->dismissViewController(false);
}

bool ViewControllerTransitions::isIgnoringInteraction()
{
    return InputBlock::s_count > 0;
}
