// Preloaded into a client on the xcb platform (LD_PRELOAD), counts the UI
// thread's pointer queries to the X server (xcb_query_pointer_reply, the
// wait of QCursor::pos) and the time spent waiting for their replies, and
// prints both when the process ends:
//
//   pointer-queries: <count> waits, <ms> ms
//
// With POINTER_QUERIES_STACKS=1 it also prints, for each query, where it was
// made from (module and offset per frame: `addr2line -f -C -e module offset`
// names them; optimised builds keep their function names).
#include <xcb/xcb.h>

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> g_count {0};
std::atomic<long long> g_waitNs {0};

struct Report
{
    ~Report()
    {
        std::fprintf(stderr, "pointer-queries: %ld waits, %.1f ms\n", g_count.load(), double(g_waitNs.load()) / 1e6);
    }
} g_report;

void printStack()
{
    void *frames[24];
    const int n = backtrace(frames, 24);
    std::fprintf(stderr, "pointer-query stack:\n");
    for (int i = 1; i < n; ++i) {
        Dl_info info {};
        if (dladdr(frames[i], &info) && info.dli_fname)
            std::fprintf(stderr, "  %s 0x%lx\n", info.dli_fname,
                         static_cast<unsigned long>(static_cast<char *>(frames[i]) - static_cast<char *>(info.dli_fbase)));
    }
}

} // namespace

extern "C" xcb_query_pointer_reply_t *xcb_query_pointer_reply(xcb_connection_t *c, xcb_query_pointer_cookie_t cookie,
                                                              xcb_generic_error_t **e)
{
    using Fn = xcb_query_pointer_reply_t *(*)(xcb_connection_t *, xcb_query_pointer_cookie_t, xcb_generic_error_t **);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "xcb_query_pointer_reply"));
    static const bool stacks = std::getenv("POINTER_QUERIES_STACKS") != nullptr;
    if (stacks)
        printStack();
    const auto start = std::chrono::steady_clock::now();
    xcb_query_pointer_reply_t *reply = real(c, cookie, e);
    g_waitNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    ++g_count;
    return reply;
}
