#pragma once

#include "platform/CallbackGuard.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>

namespace platform {

// Work that must not hold up the UI thread (decoding, scaling pictures):
// `work` runs on a worker thread (of `pool`, the application's own workers()
// when none is given) and must touch nothing but what it was given; `done`
// then runs on the main thread with its result. `done` is dropped when
// `context` (if given) is gone by then (CallbackGuard), and when the
// application is. Without an application object there is no event loop to
// answer on, and both run at once on the calling thread.
class OffThread
{
public:
    // The pool our own work runs on. Not Qt's global pool: the raster paint
    // engine splits large fills, blends and smooth scaling across the global
    // pool and the UI thread waits for the pieces, so a picture decoding
    // there would hold up every paint until it ends. Made on first use (on
    // the UI thread, which then makes Qt's helper threads too: PaintHelpers);
    // it finishes its tasks before the application object goes, as the
    // global pool does.
    static QThreadPool *workers();
    // Waits until the tasks of workers() have ended (tests and benchmarks).
    static void waitForDone();
    // Lowers the calling worker thread's priority (kBackgroundNiceness above
    // the process's nice value; once per thread): background work gives way
    // to the UI thread and the display server whenever they want a
    // processor, and runs at full speed when they do not. Every task of
    // run() starts with it; pools of our own (the disk writers) call it in
    // theirs.
    static void runInBackground();
    static constexpr int kBackgroundNiceness = 10;

    template <typename Result>
    static void run(QObject *context, std::function<Result()> work, std::function<void(const Result &)> done,
                    QThreadPool *pool = nullptr)
    {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app) {
            done(work());
            return;
        }
        const CallbackGuard guard(context);
        const QPointer<QCoreApplication> receiver(app);
        QThreadPool *runner = pool ? pool : workers();
        runner->start([receiver, guard, work = std::move(work), done = std::move(done)] {
            runInBackground();
            const Result result = work();
            // workers() ends before the application object goes; a pool
            // of the caller's may outlive it.
            if (!receiver)
                return;
            QMetaObject::invokeMethod(
                receiver.data(),
                [guard, done, result] {
                    if (!guard.allows())
                        return;
                    done(result);
                },
                Qt::QueuedConnection);
        });
    }
};

} // namespace platform
