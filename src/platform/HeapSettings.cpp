/*
 * Applies the header's allocator settings through glibc's mallopt; with other C libraries both
 * calls do nothing.
 */
#include "platform/HeapSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void HeapSettings::useSingleArena()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void HeapSettings::returnFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
#endif
}

} // namespace platform
