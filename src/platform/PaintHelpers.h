#pragma once

namespace platform {

// Qt's own helper threads (its global thread pool) at the priority of the
// UI thread.
//
// The raster paint engine splits large fills and blends into pieces that
// run on these threads while the painting thread waits for them, and large
// pictures are smoothly scaled and converted the same way. The pool makes a
// thread when a piece finds none idle, from the thread that hands the piece
// over, and lets it go after 30 s without work; a new thread takes the nice
// value of the thread that made it. Our background workers (OffThread) run
// with a lowered priority and scale pictures large enough to be split, so
// the helpers they made ran the UI thread's next paints at that lowered
// priority, behind every other thread: the UI thread waited several
// milliseconds for a fill of a few microseconds.
//
// startFromThisThread() makes every helper the pool may have from the
// calling thread and keeps them for as long as the pool lives, so no worker
// ever makes one. OffThread::workers() calls it on the UI thread when it
// makes the workers, before their first task.
class PaintHelpers
{
public:
    static void startFromThisThread();
};

} // namespace platform
