// Stall watchdog: opens every screen of the application in turn against the
// development server, offscreen at 320 × 568, and measures the longest time
// the UI thread did not come back to its event loop while doing so.
//
//   bench_stalls [--rounds N] [--trace MS] [--goal MS]
//
// The UI thread stamps the time on every pass of its event loop (the
// dispatcher's aboutToBlock/awake and a zero timer, which also keeps the
// loop from sleeping, so a gap between two stamps is work, never idling).
// Each gap is charged to the screen being opened, shown or closed at that
// moment. A watcher thread reads the last stamp and reports a UI thread that
// stays away for a second or more while it is still away, with its screen.
//
// The window is shown and painted once before the watch starts, so the
// window's first paint is not counted. The server runs on its own thread,
// as another process would, so its work is not the client's. Round 1 opens
// every screen cold (first use of its fonts, pictures, code); later rounds
// show what every further opening costs. Each gap of `--trace` ms or more is
// printed as it happens, with the steady clock (CLOCK_MONOTONIC) at its end,
// which lines up with `perf record -k CLOCK_MONOTONIC` samples.
#include "support/ScreenDriver.h"

#include "DevServer.h"
#include "ScreenCatalogue.h"
#include "ServerLog.h"
#include "platform/AlertView.h"
#include "platform/AnimationSpeed.h"
#include "platform/Config.h"
#include "platform/FontWarmup.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "shell/MobileData.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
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

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// What the UI thread is doing for the screen under watch.
enum class Step { Open, Show, Close };

const char *stepName(Step step)
{
    switch (step) {
    case Step::Open:
        return "open";
    case Step::Show:
        return "show";
    case Step::Close:
        return "close";
    }
    return "";
}

struct Worst
{
    qint64 gapNs = 0;
    Step step = Step::Open;
    qint64 cpuNs = 0; // the longest gap counted in the thread's processor time
    int overGoal = 0; // gaps longer than the goal
};

// The heartbeat on the UI thread: every pass of the event loop stamps the
// time; the gap since the previous stamp is charged to the current screen.
class Heartbeat : public QObject
{
public:
    Heartbeat(int screens, int rounds, qint64 goalNs, qint64 traceNs)
        : m_worst(size_t(screens) * size_t(rounds)), m_names(size_t(screens)), m_screens(screens), m_goalNs(goalNs), m_traceNs(traceNs)
    {
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &Heartbeat::beat, Qt::DirectConnection);
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &Heartbeat::beat, Qt::DirectConnection);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &Heartbeat::beat);
    }

    void start()
    {
        m_last.store(nowNs());
        m_lastCpu = threadCpuNs();
        m_running = true;
        m_timer.start();
    }
    void stop()
    {
        m_running = false;
        m_timer.stop();
    }

    // From now on gaps go to screen `index` of round `round`, in `step`.
    void enter(int round, int index, Step step)
    {
        m_round = round;
        m_index.store(index);
        m_step = step;
        m_stepStartNs = nowNs();
    }

    void setName(int index, const QString &name) { m_names[size_t(index)] = name; }
    QString name(int index) const { return m_names[size_t(index)]; }

    const Worst &worst(int round, int index) const { return m_worst[size_t(round) * size_t(m_screens) + size_t(index)]; }
    qint64 lastBeatNs() const { return m_last.load(); }
    int currentIndex() const { return m_index.load(); }

private:
    void beat()
    {
        if (!m_running)
            return;
        const qint64 now = nowNs();
        const qint64 gap = now - m_last.exchange(now);
        const qint64 cpu = threadCpuNs();
        const qint64 cpuGap = cpu - m_lastCpu;
        m_lastCpu = cpu;
        const int index = m_index.load();
        if (index < 0)
            return;
        Worst &worst = m_worst[size_t(m_round) * size_t(m_screens) + size_t(index)];
        if (gap > worst.gapNs) {
            worst.gapNs = gap;
            worst.step = m_step;
        }
        worst.cpuNs = std::max(worst.cpuNs, cpuGap);
        if (gap > m_goalNs)
            ++worst.overGoal;
        if (m_traceNs > 0 && gap >= m_traceNs)
            std::fprintf(stderr,
                         "  stall %7.1f ms (%5.1f ms processor)  round %d  %s %s (ended %.1f ms into the step, "
                         "at %.6f s)\n",
                         ms(gap), ms(cpuGap), m_round + 1, stepName(m_step), qPrintable(name(index)),
                         ms(now - m_stepStartNs), double(now) / 1e9);
    }

    QTimer m_timer;
    std::vector<Worst> m_worst;
    std::vector<QString> m_names;
    int m_screens = 0;
    qint64 m_goalNs = 0;
    qint64 m_traceNs = 0;
    bool m_running = false;
    int m_round = 0;
    Step m_step = Step::Open;
    qint64 m_stepStartNs = 0;
    qint64 m_lastCpu = 0;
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
            QThread::msleep(5);
            const qint64 last = m_heartbeat.lastBeatNs();
            if (last == 0 || last == reported || nowNs() - last < 1000000000LL)
                continue;
            reported = last;
            std::fprintf(stderr, "  UI thread away for over a second (screen #%d)\n", m_heartbeat.currentIndex() + 1);
        }
    }

private:
    const Heartbeat &m_heartbeat;
    std::atomic<bool> m_stop {false};
};

// The development server on its own thread.
class ServerThread : public QThread
{
public:
    ~ServerThread() override
    {
        quit();
        wait();
    }
    quint16 startServer()
    {
        start();
        m_ready.acquire();
        return m_port;
    }

protected:
    void run() override
    {
        ServerLog::setEnabled(false);
        DevServer server;
        QString error;
        if (server.loadData({}, &error))
            m_port = server.listen(QHostAddress::LocalHost, 0);
        else
            std::fprintf(stderr, "sample data: %s\n", qPrintable(error));
        m_ready.release();
        if (m_port != 0)
            exec();
    }

private:
    QSemaphore m_ready;
    quint16 m_port = 0;
};

// Runs the event loop for `ms` milliseconds.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `condition` holds or `timeoutMs` passed.
void runUntil(const std::function<bool()> &condition, int timeoutMs)
{
    if (condition())
        return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// A guest account, registered as the application registers at its first start.
QString registerGuest(const QString &base)
{
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(base + QStringLiteral("/rest/broker/addGuest?iosDevice=stalls"))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    return answer.value(QStringLiteral("objValue")).toString();
}

int intOption(const QStringList &arguments, const QString &name, int fallback)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int rounds = std::max(1, intOption(arguments, QStringLiteral("--rounds"), 2));
    const int goalMs = intOption(arguments, QStringLiteral("--goal"), 16);
    const int traceMs = intOption(arguments, QStringLiteral("--trace"), 0);

    ServerThread serverThread;
    const quint16 port = serverThread.startServer();
    if (port == 0) {
        std::fprintf(stderr, "the development server cannot listen\n");
        return 1;
    }

    // Fresh settings, cache and data folders; animations at their own speed.
    ScreenDriver driver;
    platform::AnimationSpeed::setFactor(1.0);
    const QString base = QStringLiteral("http://127.0.0.1:%1/broker").arg(port);
    platform::Config::instance().setBaseUrl(base);
    MobileData &data = MobileData::sharedInstance();
    data.setDeviceToken(QStringLiteral("stalls"));
    data.setBrokerType(QStringLiteral("0"));
    data.setUserToken(registerGuest(base));

    // The window shown and painted once, outside the watch.
    platform::Window *window = driver.window();
    window->resize(320, 568);
    runFor(300);

    const QList<ScreenCatalogue::Screen> screens = ScreenCatalogue::screens();
    // Row 0 is the font warm-up the application runs at launch; it is
    // watched like a screen (its passes count) and runs once.
    const int count = int(screens.size()) + 1;
    Heartbeat heartbeat(count, rounds, qint64(goalMs) * 1000000, qint64(traceMs) * 1000000);
    Watcher watcher(heartbeat);
    watcher.start();
    heartbeat.start();
    heartbeat.setName(0, QStringLiteral("(launch) platform::FontWarmup"));
    heartbeat.enter(0, 0, Step::Open);
    platform::FontWarmup *warmup = platform::FontWarmup::start();
    runUntil([warmup] { return warmup->isDone(); }, 5000);
    for (int round = 0; round < rounds; ++round) {
        for (int i = 1; i < count; ++i) {
            const ScreenCatalogue::Screen &screen = screens.at(i - 1);
            heartbeat.enter(round, i, Step::Open);
            platform::ViewController *controller = screen.make();
            heartbeat.setName(i, QString::fromLatin1(controller->metaObject()->className()));
            window->setRootViewController(screen.inNavigation ? new platform::NavigationController(controller)
                                                                 : controller);
            runFor(1);
            heartbeat.enter(round, i, Step::Show);
            // Its requests answered, its pictures in, its animations run.
            runFor(300);
            runUntil([&] { return !ScreenCatalogue::loadingShown(window); }, 5000);
            runFor(700);
            heartbeat.enter(round, i, Step::Close);
            for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
                alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex() >= 0 ? alert->cancelButtonIndex() : 0,
                                                     false);
            window->setRootViewController(nullptr);
            runFor(100);
        }
    }
    heartbeat.stop();

    std::printf("Longest time the UI thread stayed away from its event loop, per screen (ms; goal %d)\n", goalMs);
    std::printf("%-48s", "screen");
    for (int round = 0; round < rounds; ++round)
        std::printf("  round %d: wall step >goal   cpu", round + 1);
    std::printf("\n");
    std::vector<int> worstIndex(size_t(rounds), 0);
    std::vector<int> worstCpuIndex(size_t(rounds), 0);
    for (int i = 0; i < count; ++i) {
        std::printf("%-48s", qPrintable(heartbeat.name(i)));
        for (int round = 0; round < rounds; ++round) {
            const Worst &w = heartbeat.worst(round, i);
            std::printf("  %13.1f %-5s %3d %s %5.1f", ms(w.gapNs), stepName(w.step), w.overGoal,
                        w.gapNs > qint64(goalMs) * 1000000 ? "!" : " ", ms(w.cpuNs));
            if (w.gapNs > heartbeat.worst(round, worstIndex[size_t(round)]).gapNs)
                worstIndex[size_t(round)] = i;
            if (w.cpuNs > heartbeat.worst(round, worstCpuIndex[size_t(round)]).cpuNs)
                worstCpuIndex[size_t(round)] = i;
        }
        std::printf("\n");
    }
    for (int round = 0; round < rounds; ++round) {
        const Worst &w = heartbeat.worst(round, worstIndex[size_t(round)]);
        const int cpuIndex = worstCpuIndex[size_t(round)];
        std::printf("Worst of round %d: %.1f ms in %s (%s); in processor time %.1f ms in %s\n", round + 1,
                    ms(w.gapNs), qPrintable(heartbeat.name(worstIndex[size_t(round)])), stepName(w.step),
                    ms(heartbeat.worst(round, cpuIndex).cpuNs), qPrintable(heartbeat.name(cpuIndex)));
    }
    return 0;
}
