#pragma once

#include "platform/CallbackGuard.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>

namespace platform {

// Work that must not hold up the UI thread (decoding, scaling pictures):
// `work` runs on a worker thread (of `pool`, the global pool when none is
// given) and must touch nothing but what it was given; `done` then runs on
// the main thread with its result. `done` is dropped when `context` (if
// given) is gone by then (CallbackGuard), and when the application is. Without an
// application object there is no event loop to answer on, and both run at
// once on the calling thread.
class OffThread
{
public:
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
        QThreadPool *runner = pool ? pool : QThreadPool::globalInstance();
        runner->start([receiver, guard, work = std::move(work), done = std::move(done)] {
            const Result result = work();
            // The application waits for the global pool before it goes
            // away; a pool of its own may outlive it.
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
