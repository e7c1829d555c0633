#include "platform/OffThread.h"

#include "platform/PaintHelpers.h"

#include <QMutex>
#include <QThread>

#include <utility>

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

QMutex s_workersLock;
QThreadPool *s_workers = nullptr;

// Run as the application object goes (a post routine): every task ends
// first, and the next application gets a pool of its own.
void endWorkers()
{
    QThreadPool *workers = nullptr;
    {
        QMutexLocker lock(&s_workersLock);
        workers = std::exchange(s_workers, nullptr);
    }
    if (!workers)
        return;
    workers->waitForDone();
    delete workers;
}

} // namespace

QThreadPool *OffThread::workers()
{
    QMutexLocker lock(&s_workersLock);
    if (!s_workers) {
        s_workers = new QThreadPool;
        s_workers->setObjectName(QStringLiteral("platform::OffThread"));
        qAddPostRoutine(endWorkers);
        // Before the first background task: Qt's helper threads made now,
        // by the UI thread, are never made by a lowered worker.
        const QCoreApplication *app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread())
            PaintHelpers::startFromThisThread();
    }
    return s_workers;
}

void OffThread::waitForDone()
{
    QThreadPool *workers = nullptr;
    {
        QMutexLocker lock(&s_workersLock);
        workers = s_workers;
    }
    if (workers)
        workers->waitForDone();
}

void OffThread::runInBackground()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    // Per thread on Linux: the nice value of this thread only, counted from
    // the one it started with (the process's).
    errno = 0;
    const int started = ::getpriority(PRIO_PROCESS, ::gettid());
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, ::gettid(), qMin(19, started + kBackgroundNiceness));
}

} // namespace platform
