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

    // Freed memory goes back to the system as it is freed rather than when
    // the allocator gets round to it: blocks of 128 KiB and more (pictures,
    // large buffers) always get pages of their own, which are returned when
    // freed (by default the threshold grows after the first such block is
    // freed, and later pictures then stay in the heap after they are gone),
    // and free memory at the top of the heap over 256 KiB is returned at
    // once. Without it the process held 5–8 MB more than it used after the
    // benchmark tour (docs/memory.md). Call next to useSingleArena().
    static void returnFreedMemory();
};

} // namespace platform
