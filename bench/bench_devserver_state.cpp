// The development server's state file: what a read and a one-row write
// cost with 100,000 guests and devices stored, against a fresh file. The
// cost should not depend on how much is stored: the ratios printed at the
// end should stay near 1. Writes wait for the disk (every save is synced),
// so run it on a quiet machine, best with --benchmark_repetitions=5 (the
// ratios then use the medians).
#include "DataStore.h"
#include "DevServer.h"
#include "ServerLog.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>

namespace {

constexpr int kStored = 100000;

// A server on a state file of its own, seeded, plus `guests` guests with a
// device each and as many devices signed in to broker 10086 (saved in one
// go).
struct StateFixture
{
    explicit StateFixture(int guests)
    {
        QString error;
        if (!dir.isValid() || !server.openData(dir.filePath(QStringLiteral("state.sqlite")), {}, true, &error))
            qFatal("state file: %s", qPrintable(error));
        for (int i = 0; i < guests; ++i) {
            server.store().addGuest(QStringLiteral("device-%1").arg(i));
            server.store().registerDevice(QStringLiteral("10086"), QStringLiteral("phone-%1").arg(i));
        }
        if (!server.store().commit(&error))
            qFatal("state file: %s", qPrintable(error));
    }
    QTemporaryDir dir;
    DevServer server;
};

// Built once per size; emptied before the application goes.
std::map<int, std::unique_ptr<StateFixture>> &fixtures()
{
    static std::map<int, std::unique_ptr<StateFixture>> all;
    return all;
}

StateFixture &fixture(int guests)
{
    auto &f = fixtures()[guests];
    if (!f)
        f = std::make_unique<StateFixture>(guests);
    return *f;
}

// `query` may hold "%1": alternately 0 and 1, or (`fresh`) a new number each time.
void run(benchmark::State &state, const QString &path, const QString &query, bool alternate = false, bool fresh = false)
{
    StateFixture &f = fixture(int(state.range(0)));
    static int counter = 0;
    int n = 0;
    for (auto _ : state) {
        const QString q = fresh ? query.arg(++counter) : alternate ? query.arg(++n % 2) : query;
        const ApiReply reply = f.server.dispatch(ApiRequest::make(QStringLiteral("GET"), path, q));
        if (reply.status() != 200)
            state.SkipWithError("request refused");
        benchmark::DoNotOptimize(reply);
    }
}

// A read with a guest's account check (the version check of every start).
void BM_Read(benchmark::State &state)
{
    run(state, QStringLiteral("/broker/sys/getVersion"), QStringLiteral("type=0&checkAccount=G100231&checkAccountType=2"));
}

// One broker record changed.
void BM_WriteOneRow(benchmark::State &state)
{
    run(state, QStringLiteral("/broker/rest/broker/updateBroker"), QStringLiteral("id=10086&name=Bench%1"), true);
}

// One more guest with its device (two entries and the counters).
void BM_WriteNewGuest(benchmark::State &state)
{
    run(state, QStringLiteral("/broker/rest/broker/addGuest"), QStringLiteral("iosDevice=bench"));
}

// A sign-in from a device the broker has not used before (one more device
// of the broker's).
void BM_SignInNewDevice(benchmark::State &state)
{
    run(state, QStringLiteral("/broker/rest/broker/login1"),
        QStringLiteral("userName=13800000000&password=123456&isAndroid=0&device=new-%1"), false, true);
}

BENCHMARK(BM_Read)->Arg(0)->Arg(kStored)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteOneRow)->Arg(0)->Arg(kStored)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteNewGuest)->Arg(0)->Arg(kStored)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SignInNewDevice)->Arg(0)->Arg(kStored)->Unit(benchmark::kMicrosecond);

// Prints as the console does and keeps each run's time per operation.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the run.
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            if (r.run_type == Run::RT_Iteration && !medians.count(r.run_name.str()))
                times[r.run_name.str()] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                times[r.run_name.str()] = r.GetAdjustedRealTime();
                medians.insert(r.run_name.str());
            }
        }
    }
    std::map<std::string, double> times;
    std::set<std::string> medians;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ServerLog::setEnabled(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCost with %d guests and devices stored / cost on a fresh file:\n", kStored);
    for (const char *name : {"BM_Read", "BM_WriteOneRow", "BM_WriteNewGuest", "BM_SignInNewDevice"}) {
        const auto fresh = reporter.times.find(std::string(name) + "/0");
        const auto full = reporter.times.find(std::string(name) + "/" + std::to_string(kStored));
        if (fresh != reporter.times.end() && full != reporter.times.end() && fresh->second > 0)
            std::printf("  %-18s %.2f\n", name, full->second / fresh->second);
    }
    std::fflush(stdout);
    fixtures().clear();
    benchmark::Shutdown();
    return 0;
}
