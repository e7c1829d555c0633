#include "platform/OffThread.h"

#include <QMutex>

#include <utility>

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

} // namespace platform
