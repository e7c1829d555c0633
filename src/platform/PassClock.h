#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>

namespace platform {

// How long the UI thread has been at work since its event loop last woke.
//
// A pass of the event loop handles everything that is ready when it wakes:
// an answer from the network, the events its handling posts, and the paint
// those changes ask for (Qt posts the window's update request as an event,
// delivered in the same pass). The clock lets a step that can wait (a
// window's paint) see that the pass is long already and leave itself to
// the next one.
//
// It stamps the time when GLib's main context, which Qt's event dispatcher
// on the UI thread runs, has polled and checks its sources; with another
// dispatcher it knows nothing.
class PassClock
{
public:
    // Once, on the UI thread with the application object made; later calls
    // do nothing.
    static void install();
    // Milliseconds since the loop last woke, or -1 when the clock is not
    // installed or does not run (another event dispatcher).
    static qint64 elapsedMs();
    // The passes begun since the clock was installed.
    static quint64 passes();
    // Calls `call` in a later pass that runs nothing else: it is ready at a
    // higher priority than the loop's own work (posted events, timers, the
    // network, the X server), and GLib dispatches no source of a lower
    // priority than one it found ready. Not called when `context` is gone
    // by then. Asked on the UI thread with the clock installed; otherwise
    // (another dispatcher, another thread) it is a plain queued call, which
    // may come in the same pass.
    static void runInOwnPass(QObject *context, std::function<void()> call);
};

} // namespace platform
