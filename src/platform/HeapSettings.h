#pragma once

namespace platform {

// Process-wide settings of the C library's allocator.
class HeapSettings
{
public:
    // One allocation arena for every thread. By default each thread that
    // allocates (picture decoding and disk writes in the thread pool, Qt's
    // own worker threads) gets an arena of its own, and memory freed on the
    // UI thread stays reserved in those arenas: resident memory then grows
    // for a while as screens come and go. The client allocates almost only
    // on its UI thread, so sharing one arena costs it nothing measurable.
    // Call first thing in main(), before any thread starts.
    static void useSingleArena();
};

} // namespace platform
