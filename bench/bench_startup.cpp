// Start-up benchmark: separate processes, each timed from just before it
// is started to the milestone its start-up probe reports (see
// src/app/StartupProbe.h):
//
//   window  the bare Qt Widgets window (startup_window) to its first frame
//   frame   the application to its first drawn screen (the launch picture)
//   tabs    the application to the tab screen drawn with its tabs built
//   home    the application to its home tab drawn with the project cards and
//           their pictures, against the development server on loopback
//
// each for two starts: a returning guest (frame, tabs, home: not signed in,
// so a guest registration comes first) and a returning broker who is signed
// in (frame+, tabs+, home+: the account and its remembered sign-in stored,
// so the tabs are built without waiting for the server and a silent sign-in
// follows). The time of the launch code (QApplication made to the launch
// finished) of the two starts is compared too, pair by pair: each signed-in
// run against the guest run of the same milestone in the same round, in
// wall time and in the main thread's processor time (which a busy machine
// disturbs less).
//
// Every run of the application is paired with a run of the bare window
// right before or after it (the order turns); each pair gives one ratio,
// and the ratios' median, minimum and quartiles are reported, so that a
// machine whose load changes during the run still compares like with like.
//
// Every run of the application starts with fresh settings, caches and data
// folders of its own (a returning user: no guide pages, city 苏州). The
// development server runs for the whole benchmark with an in-memory store.
//
//   bench_startup [--runs N] [--platform offscreen|xcb] [--port P] [--app PATH]
//   bench_startup --to-main [--runs N] [--app PATH]
//
// N pairs per milestone, 15 by default; --app starts another build of the
// application (an earlier one, to compare with).
//
// --to-main measures only what comes before main(), N rounds of four
// programs stopped at the entry of main (startup_to_main.cpp), in turns:
// a program without Qt (exec and the C++ runtime), the bare window, the
// application's libraries without its code (startup_libraries.cpp) and the
// application (its copy stopped at main, or the one --app names). For each
// it gives the wall and processor time and the page faults up to three
// points: every library mapped and relocated, the libraries' initialisers
// run, the program's own initialisers run (main); and each program against
// the one before it, round by round.
//
// The children run on QT_QPA_PLATFORM=offscreen unless --platform (or
// QT_QPA_PLATFORM in the environment) says otherwise.
#include "DevServerProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace {

std::int64_t now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The four clock readings a probe prints, relative to the parent's start.
struct Sample
{
    double toMain = 0; // process start and loading until main
    double toApp = 0; // QApplication made
    double toLaunched = 0; // launch code finished
    double total = 0; // milestone
    double launchCpu = -1; // the launch code's processor time (main thread); -1 when not reported
};

struct Kind
{
    const char *name;
    QString program;
    const char *probe;
    bool application;
    bool signedIn = false;
    const char *guestKind = nullptr; // the guest start of the same milestone
};

// The broker a signed-in start has stored: the sign-in answer's record.
struct StoredAccount
{
    QString id;
    QString phone;
    QString userName;
    QString password;
};

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The broker's record, as the sign-in screen receives it.
std::optional<StoredAccount> signInBroker(const QString &server)
{
    StoredAccount account {{}, {}, QStringLiteral("13800000000"), QStringLiteral("123456")};
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(
        QUrl(server + QStringLiteral("/rest/broker/login1?userName=%1&password=%2&isAndroid=0&device=bench")
                          .arg(account.userName, account.password))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject record =
        QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("objValue")).toObject();
    delete reply;
    account.id = record.value(QStringLiteral("id")).toVariant().toString();
    account.phone = record.value(QStringLiteral("mphone")).toString();
    if (account.id.isEmpty() || account.phone.isEmpty())
        return std::nullopt;
    return account;
}

// A fresh home for one run of a child: settings of a returning user (and
// the device identifier its earlier launch kept in the file secret store),
// signed in as `account` when there is one (the stored identity and the
// remembered sign-in form, the password in the file secret store).
QProcessEnvironment childEnvironment(const QString &home, const QString &platform, const char *probe,
                                     const StoredAccount *account)
{
    const QString config = home + QStringLiteral("/config");
    const QString runtime = home + QStringLiteral("/runtime");
    for (const QString &folder : QStringList {config, home + QStringLiteral("/cache"), home + QStringLiteral("/data"), runtime})
        QDir().mkpath(folder);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        QSettings defaults(config + QStringLiteral("/broker/userdefaults.ini"), QSettings::IniFormat);
        defaults.setValue(QStringLiteral("everLaunched"), true);
        defaults.setValue(QStringLiteral("firstLaunch"), false);
        defaults.setValue(QStringLiteral("homeSelectedCity"), QStringLiteral("苏州"));
        if (account) {
            defaults.setValue(QStringLiteral("uuid"), account->id);
            defaults.setValue(QStringLiteral("mPhone"), account->phone);
            defaults.setValue(QStringLiteral("brokerType"), QStringLiteral("0"));
            defaults.setValue(QStringLiteral("kLoginBorkerType"), QStringLiteral("1"));
            defaults.setValue(QStringLiteral("kLoginUserName"), account->userName);
        }
    }
    {
        // The device identifier an earlier launch stored, and the password.
        const QString folder = home + QStringLiteral("/data/broker");
        QDir().mkpath(folder);
        QFile secrets(folder + QStringLiteral("/secrets.json"));
        if (secrets.open(QIODevice::WriteOnly)) {
            QJsonObject items {{QStringLiteral("ZOVO_UUID"),
                                QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()}};
            if (account)
                items.insert(QStringLiteral("kLoginPwd"), account->password);
            secrets.write(QJsonDocument(QJsonObject {{QStringLiteral("com.broker.client"), items}}).toJson());
        }
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("BROKER_SECRET_STORE"), QStringLiteral("file"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("BROKER_STARTUP_PROBE"), QString::fromLatin1(probe));
    return env;
}

std::optional<Sample> runOnce(const Kind &kind, const QString &platform, const QString &server,
                             const StoredAccount &account)
{
    QTemporaryDir home;
    if (!home.isValid())
        return std::nullopt;
    QProcess child;
    child.setProcessEnvironment(childEnvironment(home.path(), platform, kind.probe, kind.signedIn ? &account : nullptr));
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList arguments;
    if (kind.application)
        arguments << QStringLiteral("--server") << server;
    const std::int64_t started = now();
    child.start(kind.program, arguments);
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        std::fprintf(stderr, "%s: no milestone within 60 s\n", kind.name);
        return std::nullopt;
    }
    const QByteArray out = child.readAllStandardOutput();
    const qsizetype at = out.indexOf("startup-probe: ");
    if (at < 0) {
        std::fprintf(stderr, "%s: no probe line (exit %d)\n%s\n", kind.name, child.exitCode(),
                     child.readAllStandardError().constData());
        return std::nullopt;
    }
    std::map<QByteArray, std::int64_t> stamps;
    for (const QByteArray &field : out.mid(at).split('\n').first().split(' ')) {
        const qsizetype eq = field.indexOf('=');
        if (eq > 0)
            stamps[field.left(eq)] = field.mid(eq + 1).toLongLong();
    }
    auto ms = [&](const char *key) { return double(stamps[key] - started) / 1e6; };
    // Builds before the processor times were reported print none.
    const double launchCpu = stamps.count("appcpu") && stamps.count("launchedcpu")
        ? double(stamps["launchedcpu"] - stamps["appcpu"]) / 1e6
        : -1;
    return Sample {ms("main"), ms("app"), ms("launched"), ms("done"), launchCpu};
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const double pos = q * double(v.size() - 1);
    const size_t lo = size_t(pos);
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (pos - double(lo));
}

// One run of a program stopped at main: the clocks and page faults at its
// three points (startup_to_main.cpp), from the parent's clock reading just
// before it started the process.
struct ToMain
{
    struct Point
    {
        double wall = 0; // ms
        double cpu = 0; // ms, the process's processor time
        double faults = 0; // minor page faults
    };
    Point loaded; // every library mapped and relocated
    Point libraries; // the libraries' initialisers run
    Point main; // the program's own initialisers run
};

std::optional<ToMain> runToMain(const QString &program)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const std::int64_t started = now();
    env.insert(QStringLiteral("TO_MAIN_T0"), QString::number(started));
    child.setProcessEnvironment(env);
    child.start(program, {});
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return std::nullopt;
    }
    const QByteArray out = child.readAllStandardOutput();
    const qsizetype at = out.indexOf("to-main: ");
    if (at < 0)
        return std::nullopt;
    std::map<QByteArray, ToMain::Point> points;
    for (const QByteArray &field : out.mid(at).split('\n').first().split(' ')) {
        const qsizetype eq = field.indexOf('=');
        const QList<QByteArray> values = field.mid(eq + 1).split('/');
        if (eq > 0 && values.size() == 3)
            points[field.left(eq)] = {values[0].toDouble() / 1e6, values[1].toDouble() / 1e6, values[2].toDouble()};
    }
    if (!points.count("loaded") || !points.count("libs") || !points.count("main"))
        return std::nullopt;
    return ToMain {points["loaded"], points["libs"], points["main"]};
}

// The phases before main of one run, as named in the report.
std::vector<std::pair<const char *, double>> toMainPhases(const ToMain &run)
{
    return {
        {"wall: to main", run.main.wall},
        {"cpu: exec, loading, relocation", run.loaded.cpu},
        {"cpu: libraries' initialisers", run.libraries.cpu - run.loaded.cpu},
        {"cpu: own initialisers", run.main.cpu - run.libraries.cpu},
        {"cpu: to main", run.main.cpu},
        {"faults: to loaded", run.loaded.faults},
        {"faults: libraries' initialisers", run.libraries.faults - run.loaded.faults},
        {"faults: own initialisers", run.main.faults - run.libraries.faults},
    };
}

int reportToMain(int runs, const QString &application)
{
    const std::vector<std::pair<const char *, QString>> programs = {
        {"nothing", QStringLiteral(BROKER_NOTHING_TO_MAIN_PATH)},
        {"window", QStringLiteral(BROKER_WINDOW_TO_MAIN_PATH)},
        {"libraries", QStringLiteral(BROKER_LIBRARIES_TO_MAIN_PATH)},
        {"broker", application},
    };
    std::printf("before main, %d rounds, %d CPUs, load average before %s\n", runs, QThread::idealThreadCount(),
                qPrintable(loadAverage()));
    // One untimed round warms the file cache.
    for (const auto &program : programs)
        runToMain(program.second);
    std::vector<std::vector<ToMain>> results(programs.size());
    int failures = 0;
    for (int round = 0; round < runs; ++round) {
        std::vector<std::optional<ToMain>> row(programs.size());
        // The order turns every round, so that each sees the same load.
        for (size_t k = 0; k < programs.size(); ++k) {
            const size_t i = (k + size_t(round)) % programs.size();
            row[i] = runToMain(programs[i].second);
        }
        if (std::any_of(row.begin(), row.end(), [](const std::optional<ToMain> &r) { return !r; })) {
            ++failures;
            continue;
        }
        for (size_t i = 0; i < programs.size(); ++i)
            results[i].push_back(*row[i]);
    }
    if (results.front().empty()) {
        std::fprintf(stderr, "no complete round\n");
        return 1;
    }
    auto cell = [](const std::vector<double> &v) {
        return QStringLiteral("%1 [%2-%3]")
            .arg(median(v), 0, 'f', 1)
            .arg(quantile(v, 0.25), 0, 'f', 1)
            .arg(quantile(v, 0.75), 0, 'f', 1);
    };
    const size_t phases = toMainPhases(results.front().front()).size();
    std::printf("\nmedian [q1-q3] (ms, faults)\n%-32s", "");
    for (const auto &program : programs)
        std::printf(" %-22s", program.first);
    std::printf("\n");
    for (size_t p = 0; p < phases; ++p) {
        std::printf("%-32s", toMainPhases(results.front().front())[p].first);
        for (const std::vector<ToMain> &list : results) {
            std::vector<double> values;
            for (const ToMain &run : list)
                values.push_back(toMainPhases(run)[p].second);
            std::printf(" %-22s", qPrintable(cell(values)));
        }
        std::printf("\n");
    }
    std::printf("\neach program against the one before it, round by round: median [q1-q3]\n%-32s", "");
    for (size_t i = 1; i < programs.size(); ++i)
        std::printf(" %-22s", qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(programs[i].first),
                                                                        QLatin1String(programs[i - 1].first))));
    std::printf("\n");
    for (size_t p = 0; p < phases; ++p) {
        std::printf("%-32s", toMainPhases(results.front().front())[p].first);
        for (size_t i = 1; i < programs.size(); ++i) {
            std::vector<double> differences;
            for (size_t r = 0; r < results[i].size(); ++r)
                differences.push_back(toMainPhases(results[i][r])[p].second
                                      - toMainPhases(results[i - 1][r])[p].second);
            std::printf(" %-22s", qPrintable(cell(differences)));
        }
        std::printf("\n");
    }
    if (failures)
        std::printf("%d rounds failed\n", failures);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const QString &name, const QString &fallback) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
    };
    const int runs = std::max(1, option(QStringLiteral("--runs"), QStringLiteral("15")).toInt());
    if (args.contains(QStringLiteral("--to-main")))
        return reportToMain(runs, option(QStringLiteral("--app"), QStringLiteral(BROKER_TO_MAIN_PATH)));
    const QString platform = option(
        QStringLiteral("--platform"),
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? QStringLiteral("offscreen") : qEnvironmentVariable("QT_QPA_PLATFORM"));
    const quint16 wantedPort = quint16(option(QStringLiteral("--port"), QStringLiteral("0")).toUInt());
    const QString program = option(QStringLiteral("--app"), QStringLiteral(BROKER_APP_PATH));
    DevServerProcess devserver;
    if (!devserver.start(wantedPort)) {
        std::fprintf(stderr, "the development server did not start on port %u\n", unsigned(devserver.port()));
        return 1;
    }
    const QString server = devserver.base();
    const std::optional<StoredAccount> account = signInBroker(server);
    if (!account) {
        std::fprintf(stderr, "the development server did not sign the broker in\n");
        return 1;
    }

    const Kind window {"window", QStringLiteral(BROKER_WINDOW_PATH), "frame", false};
    const std::vector<Kind> kinds = {
        {"frame", program, "frame", true},
        {"tabs", program, "tabs", true},
        {"home", program, "home", true},
        {"frame+", program, "frame", true, true, "frame"},
        {"tabs+", program, "tabs", true, true, "tabs"},
        {"home+", program, "home", true, true, "home"},
    };
    const QString loadBefore = loadAverage();
    std::printf("start-up, %d pairs per milestone, platform %s, %d CPUs, load average before %s\n", runs,
                qPrintable(platform), QThread::idealThreadCount(), qPrintable(loadBefore));
    std::printf("a guest: frame, tabs, home; signed in: frame+, tabs+, home+\n");

    // One untimed round warms the file cache.
    runOnce(window, platform, server, *account);
    for (const Kind &kind : kinds)
        runOnce(kind, platform, server, *account);

    // Pairs: the bare window and the application right after one another
    // (which one first turns every pair), so that both see the same load;
    // the ratio of each pair is what counts.
    std::map<std::string, std::vector<Sample>> samples;
    std::map<std::string, std::vector<double>> ratios;
    // Signed-in launch code / the guest's, same milestone, same round.
    std::map<std::string, std::vector<double>> launchRatios;
    // The same in the main thread's processor time.
    std::map<std::string, std::vector<double>> launchCpuRatios;
    int failures = 0;
    for (int round = 0; round < runs; ++round) {
        std::map<std::string, double> guestLaunch;
        std::map<std::string, double> guestLaunchCpu;
        for (size_t k = 0; k < kinds.size(); ++k) {
            // The guest starts of a round come before its signed-in ones.
            const size_t half = kinds.size() / 2;
            const Kind &kind = kinds[(k / half) * half + (k + size_t(round)) % half];
            const bool windowFirst = (round + int(k)) % 2 == 0;
            std::optional<Sample> first = runOnce(windowFirst ? window : kind, platform, server, *account);
            std::optional<Sample> second = runOnce(windowFirst ? kind : window, platform, server, *account);
            const std::optional<Sample> &bare = windowFirst ? first : second;
            const std::optional<Sample> &app = windowFirst ? second : first;
            if (!bare || !app || bare->total <= 0) {
                ++failures;
                continue;
            }
            samples["window"].push_back(*bare);
            samples[kind.name].push_back(*app);
            ratios[kind.name].push_back(app->total / bare->total);
            const double launch = app->toLaunched - app->toApp;
            if (!kind.signedIn) {
                guestLaunch[kind.name] = launch;
                guestLaunchCpu[kind.name] = app->launchCpu;
            } else {
                if (guestLaunch.count(kind.guestKind) && guestLaunch[kind.guestKind] > 0)
                    launchRatios[kind.name].push_back(launch / guestLaunch[kind.guestKind]);
                if (app->launchCpu > 0 && guestLaunchCpu.count(kind.guestKind) && guestLaunchCpu[kind.guestKind] > 0)
                    launchCpuRatios[kind.name].push_back(app->launchCpu / guestLaunchCpu[kind.guestKind]);
            }
        }
    }
    std::printf("\n%-7s %9s %9s %9s %9s %9s   %s\n", "", "median", "min", "q1", "q3", "max",
                "median of: to main / QApplication / launched / launch code (ms)");
    std::vector<Kind> all {window};
    all.insert(all.end(), kinds.begin(), kinds.end());
    for (const Kind &kind : all) {
        const std::vector<Sample> &list = samples[kind.name];
        std::vector<double> total, toMain, toApp, toLaunched, launchCode, launchCpu;
        for (const Sample &s : list) {
            total.push_back(s.total);
            toMain.push_back(s.toMain);
            toApp.push_back(s.toApp);
            toLaunched.push_back(s.toLaunched);
            launchCode.push_back(s.toLaunched - s.toApp);
            if (s.launchCpu >= 0)
                launchCpu.push_back(s.launchCpu);
        }
        std::printf("%-7s %7.1fms %7.1fms %7.1fms %7.1fms %7.1fms   %.1f / %.1f / %.1f / %.1f", kind.name, median(total),
                    quantile(total, 0), quantile(total, 0.25), quantile(total, 0.75), quantile(total, 1), median(toMain),
                    median(toApp), median(toLaunched), median(launchCode));
        if (!launchCpu.empty())
            std::printf(" (cpu %.1f)", median(launchCpu));
        std::printf("  (n=%zu)\n", list.size());
    }
    std::printf("\nratio to the bare window of the same pair:\n");
    std::printf("%-7s %7s %7s %7s %7s %7s  %s\n", "", "median", "min", "q1", "q3", "max", "goal");
    // Offscreen the home may take three bare windows; on X, where the bare
    // window itself takes longer, two and a half.
    const char *homeGoal = platform == QLatin1String("offscreen") ? "3" : "2.5";
    const std::map<std::string, const char *> goals {{"frame", "1.1"}, {"tabs", "1.5"}, {"home", homeGoal}};
    for (const Kind &kind : kinds) {
        const std::vector<double> &r = ratios[kind.name];
        std::printf("%-7s %7.2f %7.2f %7.2f %7.2f %7.2f  at most %s (n=%zu)\n", kind.name, median(r), quantile(r, 0),
                    quantile(r, 0.25), quantile(r, 0.75), quantile(r, 1), goals.at(kind.probe), r.size());
    }
    // Signed-in launch / the guest's, per signed-in milestone.
    const auto printLaunchRatios = [&kinds](const char *title, std::map<std::string, std::vector<double>> &byKind) {
        std::printf("\n%s (goal: at most 1):\n", title);
        for (const Kind &kind : kinds) {
            if (!kind.signedIn)
                continue;
            const std::vector<double> &r = byKind[kind.name];
            std::printf("%-7s %7.2f %7.2f %7.2f %7.2f %7.2f  (n=%zu)\n", kind.name, median(r), quantile(r, 0),
                        quantile(r, 0.25), quantile(r, 0.75), quantile(r, 1), r.size());
        }
    };
    printLaunchRatios("launch code signed in / a guest's, same milestone and round", launchRatios);
    if (!launchCpuRatios.empty())
        printLaunchRatios("the same in the main thread's processor time", launchCpuRatios);
    std::printf("load average after %s%s\n", qPrintable(loadAverage()),
                failures ? qPrintable(QStringLiteral(", %1 failed pairs").arg(failures)) : "");
    return failures ? 1 : 0;
}
