// Stops a program at the entry of its main(), for measuring what comes
// before it: exec, the dynamic loader and the static initialisers.
//
// Linked into a copy of a program with -Wl,--wrap=main, so the C runtime's
// call of main() lands here; the program's own main() stays linked (the
// branch below keeps it referenced), so the copy maps the same libraries
// and runs the same static initialisers as the program itself. It reads
// the clocks at three points:
//
//   loaded  the first entry of the program's .preinit_array: every library
//           mapped and relocated, no initialiser run yet
//   libs    the first entry of the program's own .init_array (priority
//           101): the libraries' initialisers have run, the program's not
//   main    the entry of main: the program's own initialisers have run
//
// and at the entry of main prints one line and leaves without running
// destructors:
//
//   to-main: <point>=<wall ns>/<cpu ns>/<minor faults> for each point
//
// wall: CLOCK_MONOTONIC minus TO_MAIN_T0 (the parent's CLOCK_MONOTONIC in
// nanoseconds, taken just before it started the process; 0 when unset);
// cpu: the process's processor time (CLOCK_PROCESS_CPUTIME_ID, from the
// fork on, the kernel's exec included); faults from getrusage.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" int __real_main(int argc, char **argv);

namespace {

struct Point
{
    long long wall = 0;
    long long cpu = 0;
    long minflt = 0;
};

Point g_loaded;
Point g_libs;

long long nanoseconds(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

Point point()
{
    Point p;
    p.wall = nanoseconds(CLOCK_MONOTONIC);
    p.cpu = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    p.minflt = usage.ru_minflt;
    return p;
}

void markLoaded(int, char **, char **)
{
    g_loaded = point();
}

__attribute__((constructor(101))) void markLibraries()
{
    g_libs = point();
}

} // namespace

__attribute__((section(".preinit_array"), used)) static void (*const s_preinit)(int, char **, char **) = markLoaded;

extern "C" int __wrap_main(int argc, char **argv)
{
    const Point mainEntered = point();
    if (argc < 0) // never: keeps the program's own main linked
        return __real_main(argc, argv);
    const char *t0Text = std::getenv("TO_MAIN_T0");
    const long long t0 = t0Text ? std::atoll(t0Text) : 0;
    const auto wall = [t0](const Point &p) { return t0 ? p.wall - t0 : 0LL; };
    std::printf("to-main: loaded=%lld/%lld/%ld libs=%lld/%lld/%ld main=%lld/%lld/%ld\n", wall(g_loaded), g_loaded.cpu,
                g_loaded.minflt, wall(g_libs), g_libs.cpu, g_libs.minflt, wall(mainEntered), mainEntered.cpu,
                mainEntered.minflt);
    std::fflush(stdout);
    _exit(0);
}
