// The development server's connections under load, against its executable
// in a child process:
// - a burst of connects one after another (each connected, then closed):
//   the time per connect and the slowest one. A listen queue that
//   overflows drops SYNs, and each dropped one costs a second;
// - the round trip of one normal request on a connection of its own while
//   other connections flood the server with pipelined requests whose
//   answers they never read (Arg: the flooding connections, 0 for the
//   same request on an idle server).
// The ratio of the two round trips is printed at the end.
#include "DevServerProcess.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kBurst = 5000;
constexpr int kFloodConnections = 20;
constexpr int kFloodRequests = 200;
// A project list page: a request of the usual weight.
const QByteArray kFloodRequest = "GET /broker/rest/building/queryBuilding/1?isRecommand=&city=%E8%8B%8F%E5%B7%9E HTTP/1.1\r\n"
                                 "Host: 127.0.0.1\r\n\r\n";
const QByteArray kNormalRequest = "GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

DevServerProcess &server()
{
    static std::unique_ptr<DevServerProcess> process;
    if (!process) {
        process = std::make_unique<DevServerProcess>();
        if (!process->start())
            qFatal("the development server did not start");
    }
    return *process;
}

// A blocking socket connected to the server, -1 on failure.
int connectToServer()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server().port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Sends `request` (which closes the connection) and reads the answer to
// its end.
bool roundTrip(const QByteArray &request)
{
    const int fd = connectToServer();
    if (fd < 0 || !sendAll(fd, request))
        return false;
    char buffer[16384];
    QByteArray answer;
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, n);
    ::close(fd);
    return answer.startsWith("HTTP/1.1 200");
}

void BM_ConnectBurst(benchmark::State &state)
{
    server();
    double slowestMs = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i) {
            QElapsedTimer timer;
            timer.start();
            const int fd = connectToServer();
            if (fd < 0) {
                state.SkipWithError("connect failed");
                return;
            }
            slowestMs = std::max(slowestMs, timer.nsecsElapsed() / 1e6);
            ::close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
    state.counters["slowest_ms"] = slowestMs;
}

void BM_RoundTripUnderFlood(benchmark::State &state)
{
    const auto floods = int(state.range(0));
    QByteArray flood;
    for (int i = 0; i < kFloodRequests; ++i)
        flood += kFloodRequest;
    // The server's first answers build what later ones reuse.
    for (int i = 0; i < 20; ++i)
        roundTrip(kNormalRequest);
    for (auto _ : state) {
        std::vector<int> flooding;
        for (int i = 0; i < floods; ++i) {
            const int fd = connectToServer();
            // Small, never read: the answers pile up at the server.
            const int size = 4096;
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
            if (fd < 0 || !sendAll(fd, flood)) {
                state.SkipWithError("flood not sent");
                return;
            }
            flooding.push_back(fd);
        }
        QElapsedTimer timer;
        timer.start();
        const bool ok = roundTrip(kNormalRequest);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        for (const int fd : flooding)
            ::close(fd);
        if (!ok) {
            state.SkipWithError("no answer");
            return;
        }
        // Until the server has let the flood go.
        if (floods > 0)
            ::usleep(500 * 1000);
    }
}

BENCHMARK(BM_ConnectBurst)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RoundTripUnderFlood)->Arg(0)->Arg(kFloodConnections)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Prints as the console does and keeps each run's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                times[r.run_name.str()] = r.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto idle = reporter.times.find("BM_RoundTripUnderFlood/0/iterations:10/manual_time");
    const auto flooded = reporter.times.find("BM_RoundTripUnderFlood/" + std::to_string(kFloodConnections)
                                             + "/iterations:10/manual_time");
    if (idle != reporter.times.end() && flooded != reporter.times.end() && idle->second > 0)
        std::printf("\nRound trip with %d connections flooding / on an idle server: %.1f\n", kFloodConnections,
                    flooded->second / idle->second);
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
