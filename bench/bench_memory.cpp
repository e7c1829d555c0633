// Resident memory of the client, offscreen at 320 × 568, against the
// development server started as a child process on loopback, as the
// process holds it and after giving freed memory back (malloc_trim, which
// the application never calls), side by side:
//   1. a bare window (a label and a list) before anything else,
//   2. after the application was launched and toured as a broker uses it
//      (BrokerTour.h: every account type, every tab, lists to their last
//      page, screens opened with the ids the lists hand over and left open
//      until their pictures are drawn),
//   3. while every screen is opened and closed the way the application
//      shows it (pushed and popped, presented and dismissed, slid in and
//      out, made the window's root and replaced), 100 rounds, sampled every
//      10 rounds.
// After each close the screen's controllers must be gone and the number of
// widgets and objects back where it was; the screens that leave something
// behind are listed.
//
//   bench_memory [rounds]    (100 by default)
#include "BrokerTour.h"
#include "DevServerProcess.h"

#include "platform/AlertView.h"
#include "platform/AnimationSpeed.h"
#include "platform/Config.h"
#include "platform/HeapSettings.h"
#include "platform/HeapTrim.h"
#include "brokerage/MyIntegrateViewController.h"
#include "platform/NavigationController.h"
#include "platform/OffThread.h"
#include "platform/SlideIn.h"
#include "platform/Window.h"
#include "shell/MobileData.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QThread>
#include <QVBoxLayout>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <map>

// Qt's object hooks (as used by object inspectors): called from QObject's
// constructor and destructor.
extern "C" Q_DECL_IMPORT quintptr qtHookData[];

namespace {

constexpr int kAddQObjectHook = 3;
constexpr int kRemoveQObjectHook = 4;

std::atomic<long> g_liveObjects {0};
void objectAdded(QObject *)
{
    ++g_liveObjects;
}
void objectRemoved(QObject *)
{
    --g_liveObjects;
}

// Resident set size in kB, as the process holds it or (`trim`) after giving
// freed memory back to the system. `field` may also name its parts:
// "RssAnon:" (heap and other private memory) or "RssFile:" (pages of
// mapped files: libraries, fonts).
long residentKb(const char *field = "VmRSS:", bool trim = false)
{
    if (trim)
        malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

double mb(long kb)
{
    return double(kb) / 1024.0;
}

void processEvents(int ms)
{
    QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (!deadline.hasExpired());
}

// Runs zero timers and deferred deletes until nothing more goes.
void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// How the application opens a screen.
enum class Opening {
    Root,            // the window's root (start-up screens), replaced afterwards
    RootInNavigation,// a tab's screen: root of its own navigation controller
    Push,            // pushed and popped
    Present,         // in a navigation controller, presented modally and dismissed
    PresentBare,     // presented modally on its own and dismissed
    SlideIn,         // in a navigation controller, slid in and out
    SlideInBare,     // slid in on its own and out
    Child,           // child screen moving in over its parent and out
};

const char *openingName(Opening opening)
{
    switch (opening) {
    case Opening::Root: return "root";
    case Opening::RootInNavigation: return "tab";
    case Opening::Push: return "push";
    case Opening::Present: return "present";
    case Opening::PresentBare: return "present";
    case Opening::SlideIn: return "slide-in";
    case Opening::SlideInBare: return "slide-in";
    case Opening::Child: return "child";
    }
    return "";
}

// As the application's own code opens each screen; the rest are pushed.
Opening openingOf(const QByteArray &className)
{
    static const QHash<QByteArray, Opening> openings = {
        {"WelcomeViewController", Opening::Root},
        {"GuideViewController", Opening::Root},
        {"MainViewController", Opening::Root},
        {"BuildingHomeViewController", Opening::RootInNavigation},
        {"InfoHomeViewController", Opening::RootInNavigation},
        {"RecommondHomeViewController", Opening::RootInNavigation},
        {"MyInfoHomeViewController", Opening::RootInNavigation},
        {"OrganizationMineViewController", Opening::RootInNavigation},
        {"OrganizationTeamViewController", Opening::RootInNavigation},
        {"OrganizationRetailStoreViewController", Opening::RootInNavigation},
        {"SubOrganizationMineViewController", Opening::RootInNavigation},
        {"BuildDetailMapViewController", Opening::Present},
        {"LoginViewController", Opening::Present},
        {"PersonalSetMainViewController", Opening::Present},
        {"MyCustomerViewController", Opening::Present},
        {"MyMessageDetailViewController", Opening::Present},
        {"ChangeCityViewController", Opening::PresentBare},
        {"ForgetPwdFirstViewController", Opening::SlideIn},
        {"BindingPhoneNumViewController", Opening::SlideIn},
        {"RealNameAuthViewController", Opening::SlideIn},
        {"MyFollowsViewController", Opening::SlideIn},
        {"MyCommissionViewController", Opening::SlideIn},
        {"MyIntegrateViewController", Opening::SlideIn},
        {"BuildSearchViewController", Opening::SlideInBare},
        {"BuildingListViewController", Opening::SlideInBare},
        {"ScoreRuleViewController", Opening::Child},
        {"ChooseDistrictViewController", Opening::Child},
    };
    return openings.value(className, Opening::Push);
}

// What one screen left behind after it was closed.
struct Leftovers
{
    int rounds = 0;           // rounds in which one of its controllers survived
    QStringList classes;      // classes of the surviving controllers
    long widgetGrowth = 0;    // widgets left over, summed over the measured rounds
    long objectGrowth = 0;    // objects not yet freed when it closed, summed likewise
};

class MemoryBench
{
public:
    explicit MemoryBench(platform::Window *window)
        : m_window(window)
    {
        // The opener of pushed, presented and slid-in screens; kept by the
        // bench, not released when another root replaces it.
        m_host = new platform::ViewController;
        m_host->setParent(&m_keeper);
        m_hostNavigation = new platform::NavigationController(m_host);
        m_hostNavigation->setParent(&m_keeper);
        m_window->setRootViewController(m_hostNavigation);
        settle();
    }

    struct Closed
    {
        QString name;
        Opening opening;
        // The screen, what wraps it and its children, as QPointers.
        QList<QPointer<platform::ViewController>> controllers;
    };

    // Opens a screen, waits for its answers, closes it and lets the event
    // loop delete what it releases.
    Closed cycle(const ScreenCatalogue::Screen &entry, int waitMs)
    {
        platform::ViewController *screen = entry.make();
        const QString name = QString::fromLatin1(screen->metaObject()->className());
        const Opening opening = openingOf(screen->metaObject()->className());
        platform::ViewController *shown = screen;
        switch (opening) {
        case Opening::Root:
            m_window->setRootViewController(screen);
            break;
        case Opening::RootInNavigation:
            shown = new platform::NavigationController(screen);
            m_window->setRootViewController(shown);
            break;
        case Opening::Push:
            m_hostNavigation->pushViewController(screen, true);
            break;
        case Opening::Present:
            shown = new platform::NavigationController(screen);
            m_host->presentViewController(shown, true);
            break;
        case Opening::PresentBare:
            m_host->presentViewController(screen, true);
            break;
        case Opening::SlideIn:
            shown = new platform::NavigationController(screen);
            platform::SlideIn::show(shown, m_hostNavigation);
            break;
        case Opening::SlideInBare:
            platform::SlideIn::show(screen, m_hostNavigation);
            break;
        case Opening::Child:
            platform::SlideIn::show(screen, m_hostNavigation);
            break;
        }
        processEvents(10);
        QDeadlineTimer deadline(waitMs);
        while (ScreenCatalogue::loadingShown(m_window) && !deadline.hasExpired())
            processEvents(10);
        processEvents(10);

        QList<QPointer<platform::ViewController>> controllers {shown};
        if (shown != screen)
            controllers.append(screen);
        const auto children = shown->findChildren<platform::ViewController *>();
        for (platform::ViewController *child : children)
            controllers.append(child);

        // Alerts belong to the screen that raised them.
        for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex() >= 0 ? alert->cancelButtonIndex() : 0,
                                                 false);
        switch (opening) {
        case Opening::Root:
        case Opening::RootInNavigation:
            m_window->setRootViewController(m_hostNavigation);
            break;
        case Opening::Push:
            m_hostNavigation->popToRootViewController(true);
            break;
        case Opening::Present:
        case Opening::PresentBare:
            m_host->dismissViewController(true);
            break;
        case Opening::SlideIn:
        case Opening::SlideInBare:
            platform::SlideIn::close(shown);
            break;
        case Opening::Child:
            platform::SlideIn::close(screen);
            break;
        }
        settle();
        return {name, opening, controllers};
    }

    static QStringList survivors(const QList<QPointer<platform::ViewController>> &controllers)
    {
        QStringList out;
        for (const auto &controller : controllers)
            if (controller)
                out.append(QString::fromLatin1(controller->metaObject()->className()));
        return out;
    }

private:
    platform::Window *m_window;
    QObject m_keeper;
    platform::ViewController *m_host = nullptr;
    platform::NavigationController *m_hostNavigation = nullptr;
};

// Answers every request on a loopback port with one body (the oversized
// answer of the large-answer round), then closes the connection.
class LargeAnswerServer : public QTcpServer
{
public:
    explicit LargeAnswerServer(QByteArray body)
        : m_body(std::move(body))
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request[socket] += socket->readAll();
                    if (!m_request[socket].contains("\r\n\r\n"))
                        return;
                    m_request.remove(socket);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: "
                                  + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n");
                    socket->write(m_body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/broker").arg(serverPort()); }
    void release() { m_body = QByteArray(); }

private:
    QByteArray m_body;
    QHash<QTcpSocket *, QByteArray> m_request;
};

// The points list's answer with `records` records (about 110 bytes each).
QByteArray pointsAnswer(int records)
{
    QByteArray body = "{\"result\":1,\"message\":\"\",\"objValue\":[";
    body.reserve(records * 120 + 64);
    for (int i = 0; i < records; ++i) {
        if (i)
            body += ',';
        body += "{\"id\":" + QByteArray::number(i) + ",\"sourceType\":\"" + QByteArray::number(1 + i % 11)
            + "\",\"integral\":" + QByteArray::number(i % 50) + ",\"createTime\":\"2014-06-"
            + QByteArray::number(10 + i % 20) + " 10:00:00\",\"brokerId\":\"b" + QByteArray::number(i % 977) + "\"}";
    }
    body += "]}";
    return body;
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator set up as the application's main() sets it up.
    platform::HeapSettings::useSingleArena();
    platform::HeapSettings::returnFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fresh home, settings, cache and data folders: nothing of the user's.
    QTemporaryDir home;
    const char *const names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"};
    const char *const folders[] = {"/home", "/config", "/cache", "/data"};
    for (int i = 0; i < 4; ++i) {
        const QString path = home.path() + QLatin1String(folders[i]);
        QDir().mkpath(path);
        qputenv(names[i], QFile::encodeName(path));
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path() + QStringLiteral("/config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path() + QStringLiteral("/config"));

    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 100;

    // 1. The bare window.
    long bareKb = 0;
    long bareAnonKb = 0;
    long bareFileKb = 0;
    long bareTrimKb = 0;
    {
        QWidget bare;
        bare.resize(320, 568);
        auto *layout = new QVBoxLayout(&bare);
        layout->addWidget(new QLabel(QStringLiteral("楼盘"), &bare));
        auto *list = new QListWidget(&bare);
        for (int i = 0; i < 20; ++i)
            list->addItem(QStringLiteral("项目 %1").arg(i));
        layout->addWidget(list);
        bare.show();
        processEvents(200);
        bareKb = residentKb();
        bareAnonKb = residentKb("RssAnon:");
        bareFileKb = residentKb("RssFile:");
        bareTrimKb = residentKb("VmRSS:", true);
    }
    std::printf("%-28s %10s %10s %10s %10s\n", "", "held MB", "+bare", "trimmed MB", "+bare");
    std::printf("%-28s %10.1f %10s %10.1f %10s  (private %.1f, mapped files %.1f)\n", "bare window", mb(bareKb), "",
                mb(bareTrimKb), "", mb(bareAnonKb), mb(bareFileKb));

    qtHookData[kAddQObjectHook] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[kRemoveQObjectHook] = reinterpret_cast<quintptr>(&objectRemoved);

    DevServerProcess server;
    if (!server.start()) {
        std::fprintf(stderr, "the development server did not start\n");
        return 1;
    }
    // 2. The application launched and toured; it stays as the tour left it.
    QElapsedTimer clock;
    clock.start();
    BrokerTour::Tour tour(server.base(), [](const QString &, BrokerTour::Step) {});
    platform::AnimationSpeed::setFactor(0.0);
    tour.launch();
    tour.run();
    settle();
    const long onceKb = residentKb();
    const long onceAnonKb = residentKb("RssAnon:");
    const long onceFileKb = residentKb("RssFile:");
    const long onceTrimKb = residentKb("VmRSS:", true);
    std::printf("%-28s %10.1f %+10.1f %10.1f %+10.1f  (%lld screens, %.1f s)\n", "after the tour", mb(onceKb),
                mb(onceKb - bareKb), mb(onceTrimKb), mb(onceTrimKb - bareTrimKb), qlonglong(tour.visited().size()),
                clock.elapsed() / 1000.0);
    std::printf("  of which private %+.1f MB, mapped files %+.1f MB (held)\n", mb(onceAnonKb - bareAnonKb),
                mb(onceFileKb - bareFileKb));

    platform::Window window;
    window.resize(320, 568);
    window.makeKeyAndVisible();
    MemoryBench bench(&window);
    const QList<ScreenCatalogue::Screen> screens = ScreenCatalogue::screens();
    std::map<QString, Leftovers> leftovers;
    QHash<QString, Opening> openings;

    // 3. Rounds of opening and closing every screen.
    std::printf("rounds of every screen opened and closed:\n");
    std::printf("  %5s %10s %10s %10s %10s %8s %8s %8s\n", "round", "held MB", "+bare", "trimmed MB", "+bare", "widgets",
                "objects", "s");
    clock.restart();
    long firstSampleKb = 0;
    long lastKb = onceKb;
    long lastTrimKb = onceTrimKb;
    for (int round = 1; round <= rounds; ++round) {
        for (const ScreenCatalogue::Screen &entry : screens) {
            const qsizetype widgetsBefore = QApplication::allWidgets().size();
            const long objectsBefore = g_liveObjects.load();
            const MemoryBench::Closed closed = bench.cycle(entry, 3000);
            if (const QStringList alive = MemoryBench::survivors(closed.controllers); !alive.isEmpty()) {
                Leftovers &l = leftovers[closed.name];
                ++l.rounds;
                l.classes = alive;
            }
            // The first rounds fill caches; growth counts from the third on.
            if (round >= 3) {
                const long widgets = long(QApplication::allWidgets().size() - widgetsBefore);
                const long objects = g_liveObjects.load() - objectsBefore;
                if (widgets > 0 || objects > 0) {
                    Leftovers &l = leftovers[closed.name];
                    l.widgetGrowth += std::max(0L, widgets);
                    l.objectGrowth += std::max(0L, objects);
                }
            }
        }
        if (round % 10 == 0 || round == 1 || round == rounds) {
            lastKb = residentKb();
            lastTrimKb = residentKb("VmRSS:", true);
            if (round == 10)
                firstSampleKb = lastKb;
            std::printf("  %5d %10.1f %+10.1f %10.1f %+10.1f %8lld %8ld %8.1f\n", round, mb(lastKb), mb(lastKb - bareKb),
                        mb(lastTrimKb), mb(lastTrimKb - bareTrimKb), qlonglong(QApplication::allWidgets().size()),
                        g_liveObjects.load(), clock.elapsed() / 1000.0);
            std::fflush(stdout);
        }
    }

    // 4. A screen that receives an oversized answer: the points list with
    // 400,000 records, slid in, drawn and slid out; then the event loop has
    // nothing to do for a second, as when the user looks at the screen below.
    {
        const long beforeKb = residentKb();
        const int trimsBefore = platform::HeapTrim::trimCount();
        QByteArray body = pointsAnswer(400000);
        const double answerMb = double(body.size()) / 1048576.0;
        LargeAnswerServer large(std::move(body));
        const QString base = platform::Config::instance().baseUrl();
        platform::Config::instance().setBaseUrl(large.base());
        ScreenCatalogue::Screen points;
        points.make = [] { return new MyIntegrateViewController; };
        const MemoryBench::Closed closed = bench.cycle(points, 60000);
        large.release();
        platform::Config::instance().setBaseUrl(base);
        settle();
        processEvents(1000);
        platform::OffThread::waitForDone();
        const long afterKb = residentKb();
        const long afterTrimKb = residentKb("VmRSS:", true);
        std::printf("oversized answer (points list, 400,000 records, %.1f MB): held %.1f MB (%+.1f over the last round, "
                    "%+.1f over bare), trimmed %.1f MB (%+.1f over bare); trims by the application: %d; "
                    "screen gone: %s\n",
                    answerMb, mb(afterKb), mb(afterKb - beforeKb), mb(afterKb - bareKb), mb(afterTrimKb), mb(afterTrimKb - bareTrimKb),
                    platform::HeapTrim::trimCount() - trimsBefore,
                    MemoryBench::survivors(closed.controllers).isEmpty() ? "yes" : "no");
    }

    std::printf("screens that leave something behind when closed:\n");
    int leaking = 0;
    for (const auto &[name, l] : leftovers) {
        // Objects alone may be requests still in flight, freed once their
        // answers come in; the objects column above shows whether they stay.
        if (l.rounds == 0 && l.widgetGrowth <= 0)
            continue;
        ++leaking;
        std::printf("  %-45s %-8s controllers alive in %d rounds (%s), widgets +%ld, objects +%ld\n",
                    qPrintable(name), openingName(openings.value(name)), l.rounds, qPrintable(l.classes.join(QStringLiteral(", "))), l.widgetGrowth, l.objectGrowth);
    }
    if (leaking == 0)
        std::printf("  none\n");
    const double growthMb = firstSampleKb > 0 ? mb(lastKb - firstSampleKb) : 0.0;
    const bool withinBudget = lastKb - bareKb <= 40 * 1024 && onceKb - bareKb <= 40 * 1024;
    std::printf("goal: at most bare + 40 MB as held: %s (tour %+.1f, last round %+.1f; trimmed %+.1f, %+.1f); "
                "growth from round 10 to %d: %+.1f MB\n",
                withinBudget ? "met" : "NOT met", mb(onceKb - bareKb), mb(lastKb - bareKb), mb(onceTrimKb - bareTrimKb),
                mb(lastTrimKb - bareTrimKb), rounds, growthMb);
    window.setRootViewController(nullptr);
    settle();
    qtHookData[kAddQObjectHook] = 0;
    qtHookData[kRemoveQObjectHook] = 0;
    return 0;
}
