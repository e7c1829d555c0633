// Stall watchdog: the application launched and toured as a broker uses it
// (BrokerTour.h: a returning user's launch to the home tab drawn, then as a
// guest and signed in as broker, organisation and store every tab, every
// list to its last page, the first rows opened with the ids they hand over,
// every screen left open until its pictures are drawn), offscreen at
// 320 × 568 against the development server in a child process, with
// animations at their own speed. It measures the longest time the UI thread
// did not come back to its event loop, per screen, from the start of the
// process to the end of the tour; nothing is left out (the launch, the
// tabs' building and the home tab's first paint are screens of the table).
//
//   bench_stalls [--trace MS [--events]] [--goal MS] [--start-only] [--cold-fonts] [--signed-in] [--finger-taps] [--spinning]
//
// --start-only ends after the launch (the home tab drawn with its
// pictures): the start's passes alone, quick to repeat. --signed-in starts
// as a returning broker who is signed in (BrokerTour::storeSignedInBroker)
// instead of a returning guest; the tour then goes on from that account.
// --cold-fonts first drops the system's font files from the page cache, as
// the kernel does with files unused for a while (the start then reads the
// faces it draws with from the disk). --finger-taps taps as a finger does,
// the press and the release in separate passes of the event loop (by
// default both come in one pass, as the test driver sends them).
//
// Offscreen unless QT_QPA_PLATFORM says otherwise; on X (xcb, under Xvfb)
// the passes also hold the round trips to the X server.
//
// The UI thread stamps the time on every pass of its event loop (the
// dispatcher's aboutToBlock/awake) and around each wait of the loop for
// something to do (GLib's poll of the main context): a gap between two
// stamps is work, and the time the loop sleeps is left out, so the thread
// sleeps when idle as the application's does and leaves the processors to
// the X server and the other threads. --spinning keeps the loop from
// sleeping with a zero timer instead (how the table was measured before;
// the busy UI thread then holds a processor the whole tour).
// Each gap is charged to the screen being opened, shown or closed at that
// moment. Before the event loop first runs, the process's own start (to
// main, from the kernel's start time, 10 ms resolution) and the making of
// the QApplication are passes too and are reported first. A watcher thread
// reports a UI thread that stays away for a second or more while it is
// still away. For the longest gap of each screen the table splits the wall
// time into the UI thread's processor time, its time waiting for a
// processor (the kernel's schedstat of the thread) and the rest, time it was
// blocked: X replies, disk, locks, Qt's thread pool. Each gap of `--trace`
// ms or more is printed as it happens,
// with the steady clock (CLOCK_MONOTONIC) at its end, which lines up with
// `perf record -k CLOCK_MONOTONIC` samples. With --events, each such gap
// is followed by the events it delivered that took a millisecond or more
// (three levels deep: a paint of the window, then of its widgets), each
// with its receiver, its wall and processor time.
#include "BrokerTour.h"
#include "DevServerProcess.h"

#include "platform/AnimationSpeed.h"
#include "platform/FontWarmup.h"
#include "platform/HeapSettings.h"
#include "platform/ImagesAhead.h"
#include "platform/SessionBus.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <glib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The UI thread's own processor time: on a busy machine a gap also holds
// the time the thread waited for a processor, which this leaves out.
qint64 threadCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Page faults of the UI thread so far (minor and major): on a virtual
// machine each costs tens of microseconds of the thread's processor time.
qint64 threadFaults()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return qint64(usage.ru_minflt) + qint64(usage.ru_majflt);
}

// The time the UI thread was ready to run but waited for a processor (the
// second field of the kernel's schedstat of the thread): what a gap holds
// beyond this and its processor time is time the thread was blocked (X
// replies, disk, locks). Read at most once a millisecond, so a gap's figure
// may take in up to a millisecond before it.
class RunDelay
{
public:
    RunDelay()
        : m_fd(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC))
    {
    }
    ~RunDelay()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RunDelay(const RunDelay &) = delete;
    RunDelay &operator=(const RunDelay &) = delete;

    qint64 readNs() const
    {
        char text[96] = {};
        if (m_fd < 0 || ::pread(m_fd, text, sizeof text - 1, 0) <= 0)
            return 0;
        unsigned long long onCpu = 0, waiting = 0;
        return std::sscanf(text, "%llu %llu", &onCpu, &waiting) == 2 ? qint64(waiting) : 0;
    }

private:
    int m_fd = -1;
};

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

using BrokerTour::Step;
using BrokerTour::stepName;

struct Worst
{
    QString name;
    qint64 gapNs = 0;
    Step step = Step::Open;
    qint64 cpuNs = 0; // the longest gap counted in the thread's processor time
    qint64 gapCpuNs = 0; // the longest gap's own processor time
    qint64 gapReadyNs = 0; // and the time in it the thread waited for a processor
    int overGoal = 0; // gaps longer than the goal
    int passes = 0;
};

// The application with every delivery timed, for --events: the deliveries
// of the pass under way, three levels deep, that took a millisecond or more.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    void setTiming(bool on) { m_timing = on; }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!m_timing || m_depth >= 3 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        const int depth = m_depth++;
        const size_t at = m_log.size();
        m_log.push_back(Delivery {depth, int(event->type()), QString(), 0, 0, 0});
        // The receiver may be deleted by its own event.
        const char *className = receiver->metaObject()->className();
        const QPointer<QObject> alive(receiver);
        const qint64 startNs = nowNs();
        const qint64 startCpuNs = threadCpuNs();
        const qint64 startFaults = threadFaults();
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        const qint64 wallNs = nowNs() - startNs;
        if (wallNs < 1000000) {
            m_log.resize(at); // with what it held
            return result;
        }
        Delivery &d = m_log[at];
        d.wallNs = wallNs;
        d.cpuNs = threadCpuNs() - startCpuNs;
        d.faults = threadFaults() - startFaults;
        d.receiver = alive ? describe(receiver) : QString::fromLatin1(className) + QStringLiteral(" (deleted)");
        return result;
    }

    // What the pass that just ended delivered; empties the log.
    void printPass()
    {
        for (const Delivery &d : m_log)
            std::fprintf(stderr, "    %*s%6.1f ms (%5.1f cpu, %lld page faults) event %d to %s\n", d.depth * 2, "",
                         ms(d.wallNs), ms(d.cpuNs), qlonglong(d.faults), d.type, qPrintable(d.receiver));
        m_log.clear();
    }
    void clearPass()
    {
        if (m_depth == 0)
            m_log.clear();
    }

private:
    struct Delivery
    {
        int depth;
        int type;
        QString receiver;
        qint64 wallNs;
        qint64 cpuNs;
        qint64 faults;
    };

    static QString describe(QObject *receiver)
    {
        QString text = QString::fromLatin1(receiver->metaObject()->className());
        if (!receiver->objectName().isEmpty())
            text += QLatin1Char(' ') + receiver->objectName();
        for (QObject *up = receiver->parent(); up; up = up->parent())
            if (QString::fromLatin1(up->metaObject()->className()).endsWith(QLatin1String("ViewController")))
                return text + QStringLiteral(" in ") + QString::fromLatin1(up->metaObject()->className());
        return text;
    }

    bool m_timing = false;
    int m_depth = 0;
    std::vector<Delivery> m_log;
};

// The heartbeat on the UI thread: every pass of the event loop stamps the
// time; the gap since the previous stamp is charged to the current screen.
class Heartbeat : public QObject
{
public:
    Heartbeat(qint64 goalNs, qint64 traceNs, bool spinning)
        : m_goalNs(goalNs)
        , m_traceNs(traceNs)
        , m_spinning(spinning)
    {
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &Heartbeat::beat, Qt::DirectConnection);
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &Heartbeat::beat, Qt::DirectConnection);
        if (m_spinning) {
            m_timer.setInterval(0);
            connect(&m_timer, &QTimer::timeout, this, &Heartbeat::beat);
        } else {
            // The main thread's loop polls GLib's default context (Qt's GLib
            // event dispatcher, on xcb and offscreen alike).
            s_instance = this;
            s_poll = g_main_context_get_poll_func(nullptr);
            g_main_context_set_poll_func(nullptr, &Heartbeat::poll);
        }
    }
    ~Heartbeat() override
    {
        if (!m_spinning) {
            g_main_context_set_poll_func(nullptr, s_poll);
            s_instance = nullptr;
        }
    }

    // The loop is asleep, waiting for something to do (not away).
    bool idle() const { return m_idle.load(); }

    // Stamps from now on; the gap from `sinceNs` (and `sinceCpuNs`) to the
    // first stamp goes to the first screen entered.
    void start(qint64 sinceNs, qint64 sinceCpuNs)
    {
        m_last.store(sinceNs);
        m_lastCpu = sinceCpuNs;
        m_lastReady = m_runDelay.readNs();
        m_lastReadyReadNs = sinceNs;
        m_running = true;
        if (m_spinning)
            m_timer.start();
    }
    void stop()
    {
        beat();
        m_running = false;
        m_timer.stop();
    }

    // A pass measured by hand (before the event loop ran).
    void record(const QString &name, qint64 gapNs, qint64 cpuNs, qint64 readyNs)
    {
        Worst &w = slot(name);
        if (gapNs > w.gapNs) {
            w.gapNs = gapNs;
            w.gapCpuNs = cpuNs;
            w.gapReadyNs = readyNs;
        }
        w.cpuNs = std::max(w.cpuNs, cpuNs);
        ++w.passes;
        if (gapNs > m_goalNs)
            ++w.overGoal;
    }

    // From now on gaps go to `name`, in `step`.
    void enter(const QString &name, Step step)
    {
        m_current = name;
        m_step = step;
        // Traced passes name the account section they fall in.
        if (name.startsWith(QLatin1String("(sign-in)")) || name.startsWith(QLatin1String("(launch)")))
            m_section = name;
        m_stepStartNs = nowNs();
        m_index.store(int(slotIndex(name)));
    }

    const std::vector<Worst> &rows() const { return m_rows; }
    qint64 lastBeatNs() const { return m_last.load(); }
    int currentIndex() const { return m_index.load(); }
    QString currentName() const { return m_current; }
    // With --events: what each traced pass delivered, from `application`.
    void showEvents(TimedApplication *application) { m_events = application; }

private:
    size_t slotIndex(const QString &name)
    {
        const auto it = m_byName.constFind(name);
        if (it != m_byName.constEnd())
            return *it;
        m_rows.push_back(Worst {name});
        m_byName.insert(name, m_rows.size() - 1);
        return m_rows.size() - 1;
    }
    Worst &slot(const QString &name) { return m_rows[slotIndex(name)]; }

    // GLib's poll of the main context: a wait that may sleep ends the pass
    // before it; the pass after it starts when it returns.
    static gint poll(GPollFD *fds, guint count, gint timeout)
    {
        Heartbeat *self = s_instance;
        if (!self || timeout == 0 || !self->m_running)
            return s_poll(fds, count, timeout);
        self->beat();
        self->m_idle = true;
        const gint result = s_poll(fds, count, timeout);
        self->m_idle = false;
        self->resume();
        return result;
    }
    // Starts the next pass now: the time asleep is nobody's.
    void resume()
    {
        const qint64 now = nowNs();
        m_last.store(now);
        m_lastCpu = threadCpuNs();
        // The wait for a processor after waking counts in the next pass
        // only as far as it falls in it: read again after a long sleep.
        if (now - m_lastReadyReadNs >= 1000000) {
            m_lastReady = m_runDelay.readNs();
            m_lastReadyReadNs = now;
        }
    }

    void beat()
    {
        if (!m_running)
            return;
        const qint64 now = nowNs();
        const qint64 gap = now - m_last.exchange(now);
        const qint64 cpu = threadCpuNs();
        const qint64 cpuGap = cpu - m_lastCpu;
        m_lastCpu = cpu;
        if (m_current.isEmpty())
            return;
        qint64 readyGap = 0;
        if (now - m_lastReadyReadNs >= 1000000) {
            const qint64 ready = m_runDelay.readNs();
            readyGap = ready - m_lastReady;
            m_lastReady = ready;
            m_lastReadyReadNs = now;
        }
        Worst &worst = slot(m_current);
        ++worst.passes;
        if (gap > worst.gapNs) {
            worst.gapNs = gap;
            worst.step = m_step;
            worst.gapCpuNs = cpuGap;
            worst.gapReadyNs = readyGap;
        }
        worst.cpuNs = std::max(worst.cpuNs, cpuGap);
        if (gap > m_goalNs)
            ++worst.overGoal;
        const bool traced = m_traceNs > 0 && gap >= m_traceNs;
        if (traced)
            std::fprintf(stderr,
                         "  stall %7.1f ms (%5.1f ms processor, %5.1f ms waiting for one)  %s %s (ended %.1f ms into "
                         "the step, at %.6f s; since %s)\n",
                         ms(gap), ms(cpuGap), ms(readyGap), stepName(m_step), qPrintable(m_current), ms(now - m_stepStartNs),
                         double(now) / 1e9, qPrintable(m_section));
        if (m_events) {
            if (traced)
                m_events->printPass();
            else
                m_events->clearPass();
        }
    }

    TimedApplication *m_events = nullptr;
    static inline Heartbeat *s_instance = nullptr;
    static inline GPollFunc s_poll = nullptr;

    QTimer m_timer;
    std::atomic<bool> m_idle {false};
    std::vector<Worst> m_rows;
    QHash<QString, size_t> m_byName;
    qint64 m_goalNs = 0;
    qint64 m_traceNs = 0;
    bool m_spinning = false;
    bool m_running = false;
    QString m_current;
    QString m_section;
    Step m_step = Step::Open;
    qint64 m_stepStartNs = 0;
    qint64 m_lastCpu = 0;
    RunDelay m_runDelay;
    qint64 m_lastReady = 0;
    qint64 m_lastReadyReadNs = 0;
    std::atomic<qint64> m_last {0};
    std::atomic<int> m_index {-1};
};

// Reports, while it lasts, a UI thread that stays away from its event loop
// for a second or more (a hang would otherwise never be measured).
class Watcher : public QThread
{
public:
    explicit Watcher(const Heartbeat &heartbeat)
        : m_heartbeat(heartbeat)
    {
    }
    ~Watcher() override
    {
        m_stop = true;
        wait();
    }

protected:
    void run() override
    {
        qint64 reported = 0;
        while (!m_stop) {
            // Often enough for a report after a second, and seldom: each
            // wake takes a processor from what is measured.
            QThread::msleep(100);
            const qint64 last = m_heartbeat.lastBeatNs();
            if (last == 0 || last == reported || m_heartbeat.idle() || nowNs() - last < 1000000000LL)
                continue;
            reported = last;
            std::fprintf(stderr, "  UI thread away for over a second (screen #%d)\n", m_heartbeat.currentIndex() + 1);
        }
    }

private:
    const Heartbeat &m_heartbeat;
    std::atomic<bool> m_stop {false};
};

// The steady clock at the process's start: the kernel's start time of the
// process (clock ticks since boot) against the boot-time clock now.
qint64 processStartNs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which is in parentheses.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return 0;
    const qint64 startTicks = fields.at(19).toLongLong();
    timespec boot {};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const qint64 bootNs = qint64(boot.tv_sec) * 1000000000 + boot.tv_nsec;
    const qint64 startBootNs = startTicks * (1000000000 / sysconf(_SC_CLK_TCK));
    return nowNs() - (bootNs - startBootNs);
}

// Drops the pages of every font file under the system's font folder from
// the page cache, as the kernel does with files unused for a while: the
// start then reads its faces from the disk.
void evictFontFiles()
{
    QDirIterator files(QStringLiteral("/usr/share/fonts"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const int fd = ::open(QFile::encodeName(files.next()).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

int intOption(const QStringList &arguments, const QString &name, int fallback)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    const qint64 mainNs = nowNs();
    const qint64 mainCpuNs = threadCpuNs();
    const RunDelay runDelay;
    const qint64 mainReadyNs = runDelay.readNs();
    const qint64 startNs = processStartNs();
    // Before anything reads a face (argv: the QApplication is not made yet).
    if (std::find_if(argv, argv + argc, [](const char *a) { return std::strcmp(a, "--cold-fonts") == 0; }) != argv + argc)
        evictFontFiles();
    platform::SessionBus::settleAddress();
    platform::HeapSettings::useSingleArena();
    platform::HeapSettings::returnFreedMemory();
    platform::FontWarmup::readConfigurationAhead();
    platform::ImagesAhead::start(AppDelegate::launchPictures());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication application(argc, argv);
    platform::ImagesAhead::prepareReaders();
    const qint64 appNs = nowNs();
    const qint64 appCpuNs = threadCpuNs();
    const qint64 appReadyNs = runDelay.readNs();
    const QStringList arguments = application.arguments();
    const int goalMs = intOption(arguments, QStringLiteral("--goal"), 16);
    const int traceMs = intOption(arguments, QStringLiteral("--trace"), 0);
    const bool startOnly = arguments.contains(QStringLiteral("--start-only"));
    const bool signedIn = arguments.contains(QStringLiteral("--signed-in"));

    // The server is the benchmark's, not the application's: started outside the watch.
    DevServerProcess server;
    if (!server.start()) {
        std::fprintf(stderr, "the development server did not start\n");
        return 1;
    }

    Heartbeat heartbeat(qint64(goalMs) * 1000000, qint64(traceMs) * 1000000,
                        arguments.contains(QStringLiteral("--spinning")));
    heartbeat.record(QStringLiteral("(process) start to main"), mainNs - startNs, mainCpuNs, mainReadyNs);
    heartbeat.record(QStringLiteral("(process) QApplication"), appNs - mainNs, appCpuNs - mainCpuNs,
                     appReadyNs - mainReadyNs);
    if (traceMs > 0 && arguments.contains(QStringLiteral("--events"))) {
        application.setTiming(true);
        heartbeat.showEvents(&application);
    }
    Watcher watcher(heartbeat);
    {
        BrokerTour::Tour tour(server.base(), [&heartbeat](const QString &name, Step step) { heartbeat.enter(name, step); });
        // Animations at their own speed, as the application runs them.
        platform::AnimationSpeed::setFactor(1.0);
        tour.setFingerTaps(arguments.contains(QStringLiteral("--finger-taps")));
        if (signedIn && !tour.storeSignedInBroker()) {
            std::fprintf(stderr, "the development server did not sign the broker in\n");
            return 1;
        }
        watcher.start();
        heartbeat.start(nowNs(), threadCpuNs());
        tour.launch();
        if (!startOnly)
            tour.run();
        heartbeat.stop();
        std::printf("platform %s, %s start, %s; screens visited: %lld\n", qPrintable(QApplication::platformName()),
                    signedIn ? "signed-in" : "guest",
                    arguments.contains(QStringLiteral("--spinning")) ? "spinning loop" : "sleeping loop",
                    qlonglong(tour.visited().size()));
    }

    std::printf("Longest time the UI thread stayed away from its event loop, per screen (ms; goal %d);\n"
                "cpu: the longest pass in processor time; the longest pass's own processor time, time waiting\n"
                "for a processor and time blocked (the rest: X replies, disk, locks)\n",
                goalMs);
    std::printf("%-58s %9s %-5s %6s %7s %8s %7s %7s %7s\n", "screen", "wall", "step", ">goal", "cpu", "passes", "its cpu",
                "waiting", "blocked");
    const Worst *worst = nullptr;
    const Worst *worstCpu = nullptr;
    int over = 0;
    for (const Worst &w : heartbeat.rows()) {
        std::printf("%-58s %9.1f %-5s %5d%s %7.1f %8d %7.1f %7.1f %7.1f\n", qPrintable(w.name), ms(w.gapNs),
                    stepName(w.step), w.overGoal,
                    w.gapNs > qint64(goalMs) * 1000000 ? "!" : " ", ms(w.cpuNs), w.passes, ms(w.gapCpuNs),
                    ms(w.gapReadyNs), ms(std::max<qint64>(0, w.gapNs - w.gapCpuNs - w.gapReadyNs)));
        over += w.overGoal;
        if (w.name.startsWith(QLatin1String("(process) start")))
            continue; // not a pass of ours: loading before main
        if (!worst || w.gapNs > worst->gapNs)
            worst = &w;
        if (!worstCpu || w.cpuNs > worstCpu->cpuNs)
            worstCpu = &w;
    }
    if (worst && worstCpu)
        std::printf("Worst: %.1f ms in %s (%s); in processor time %.1f ms in %s; passes over %d ms: %d\n",
                    ms(worst->gapNs), qPrintable(worst->name), stepName(worst->step), ms(worstCpu->cpuNs),
                    qPrintable(worstCpu->name), goalMs, over);
    return 0;
}
