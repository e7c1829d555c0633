#include "platform/PaintHelpers.h"

#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// The helpers wait for one another so that each task takes a thread of its
// own, the pool making the ones it lacks; a helper busy with earlier work
// is not waited for beyond this.
constexpr std::chrono::milliseconds kGatheringWait {100};

struct Gathering
{
    std::mutex lock;
    std::condition_variable allThere;
    int arrived = 0;
};

} // namespace

void PaintHelpers::startFromThisThread()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool)
        return;
    // Applies to the threads made from now on.
    pool->setExpiryTimeout(-1);
    const int count = pool->maxThreadCount();
    auto gathering = std::make_shared<Gathering>();
    for (int i = 0; i < count; ++i) {
        pool->start([gathering, count] {
            std::unique_lock<std::mutex> hold(gathering->lock);
            if (++gathering->arrived == count) {
                gathering->allThere.notify_all();
                return;
            }
            gathering->allThere.wait_for(hold, kGatheringWait, [&] { return gathering->arrived >= count; });
        });
    }
}

} // namespace platform
