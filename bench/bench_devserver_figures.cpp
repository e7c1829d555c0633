// The development server's answers as its data grows, against its
// executable in a child process (in memory):
// - the sample data as shipped, and the same data grown through its own
//   generator settings (generate.json: 10,000 customers for broker 10088,
//   450 for each generated store member, 50,000 commissions for 10088:
//   about 100,000 customers and 50,000 commissions);
// - per request (the broker's 我的 figures, customer and commission lists,
//   the organisation and store figures and lists, points): the median, the
//   99th percentile and the slowest of its round trips, one after another
//   on a kept-alive connection;
// - a trivial GET (the version check) sent on a connection of its own right
//   after a burst of 50 figure requests on 50 other connections: its round
//   trip (median and slowest over the rounds). The server answers one
//   request at a time, so a slow answer stalls every client.
//
//   bench_devserver_figures [--only sample|grown] [--samples N] [--rounds N] [--start-timeout S]
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct Request
{
    const char *name;
    const char *target; // below /broker, with its account
};

const Request kRequests[] = {
    {"getBrokerInfo 10088", "/rest/broker/getBrokerInfo?id=10088&checkAccount=10088&checkAccountType=1"},
    {"customer list 10088", "/rest/broker/brokerClientList1/1?id=10088&isVip=&isVisited=&isSignup=&state=&pageSize=10&checkAccount=10088&checkAccountType=1"},
    {"customer list 10088 (20,40,50)", "/rest/broker/brokerClientList1/1?id=10088&isVip=&isVisited=&isSignup=&state=20,40,50&pageSize=10&checkAccount=10088&checkAccountType=1"},
    {"commission list 10088", "/rest/broker/brokerageList/1?brokerId=10088&status=30&checkAccount=10088&checkAccountType=1"},
    {"getIntegral 10088", "/rest/broker/getIntegral?id=10088&checkAccount=10088&checkAccountType=1"},
    {"getOrgNumDetail 2001", "/rest/org/getOrgNumDetail?id=2001&checkAccount=2001&checkAccountType=4"},
    {"getOrgRankList", "/rest/org/getOrgRankList?pageNo=1&pageSize=20&queryType=&checkAccount=2001&checkAccountType=4"},
    {"getSubOrgRankList 2001", "/rest/org/getSubOrgRankList?pageNo=1&pageSize=20&queryType=&orgId=2001&checkAccount=2001&checkAccountType=4"},
    {"getSubOrgDetails 2101", "/rest/org/getSubOrgDetails?subOrgId=2101&checkAccount=2101&checkAccountType=3"},
    {"team list 2101", "/rest/org/getSubOrgTeamListByOrderOrRecommend?orgId=2101&pageNo=1&pageSize=20&queryType=1&checkAccount=2101&checkAccountType=3"},
    {"store recommend list 2101", "/rest/org/getSubOrgRecommendClientList?pageNo=1&pageSize=10&orgId=2101&startTime=&endTime=&selectType=&searchStr=&rankType=1&checkAccount=2101&checkAccountType=3"},
    {"store sold list 2101", "/rest/org/getSubOrgSaleClientList?pageNo=1&pageSize=10&id=2101&date1=&date2=&selectOption=&searchStr=&rankType=2&checkAccount=2101&checkAccountType=3"},
    {"store commissions 2101", "/rest/org/getSubOrgBrokerageList?pageNo=1&pageSize=10&status=30&orgId=2101&checkAccount=2101&checkAccountType=3"},
    {"org commissions 2001", "/rest/org/getOrgBrokerageList?pageNo=1&pageSize=20&status=40,50,60&spOrgId=2001&checkAccount=2001&checkAccountType=4"},
};

// The figure requests of the burst, taken in turn.
const char *const kFigureTargets[] = {
    "/rest/broker/getBrokerInfo?id=10088&checkAccount=10088&checkAccountType=1",
    "/rest/org/getOrgNumDetail?id=2001&checkAccount=2001&checkAccountType=4",
    "/rest/org/getSubOrgRankList?pageNo=1&pageSize=20&queryType=&orgId=2001&checkAccount=2001&checkAccountType=4",
    "/rest/org/getSubOrgDetails?subOrgId=2101&checkAccount=2101&checkAccountType=3",
    "/rest/org/getSubOrgRecommendClientList?pageNo=1&pageSize=10&orgId=2101&startTime=&endTime=&selectType=&searchStr=&rankType=1&checkAccount=2101&checkAccountType=3",
};
constexpr int kBurst = 50;
const char *const kTrivialTarget = "/sys/getVersion?type=0";

QByteArray get(const char *target)
{
    return QByteArray("GET /broker") + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

class Connection
{
public:
    explicit Connection(quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
            qFatal("cannot connect to the development server");
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~Connection()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void send(const QByteArray &bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                qFatal("the development server closed the connection");
            sent += n;
        }
    }
    // Reads one whole answer (Content-Length framing); its status.
    int readAnswer(int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                const QByteArray head = m_buffer.left(headEnd).toLower();
                const qsizetype at = head.indexOf("content-length:");
                const qsizetype length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
                if (m_buffer.size() >= headEnd + 4 + length) {
                    const int status = m_buffer.mid(9, 3).toInt();
                    m_buffer.remove(0, headEnd + 4 + length);
                    return status;
                }
            }
            pollfd p{m_fd, POLLIN, 0};
            const int left = int(std::max<qint64>(0, deadline.remainingTime()));
            if (::poll(&p, 1, left) <= 0)
                qFatal("no answer within %d ms", timeoutMs);
            char chunk[65536];
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                qFatal("the development server closed the connection");
            m_buffer.append(chunk, n);
        }
    }

private:
    int m_fd = -1;
    QByteArray m_buffer;
};

constexpr int kAnswerTimeoutMs = 600000;

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

struct Figures
{
    double median = 0;
    double p99 = 0;
    double max = 0;
};

Figures figuresOf(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    Figures f;
    f.median = ms(ns[ns.size() / 2]);
    f.p99 = ms(ns[std::min(ns.size() - 1, size_t(double(ns.size()) * 0.99))]);
    f.max = ms(ns.back());
    return f;
}

// The sample data with the generator's counts grown.
bool writeGrownData(const QString &dir)
{
    const QDir source(QStringLiteral(BROKER_DEVSERVER_DATA));
    for (const QString &name : source.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        if (!QFile::copy(source.filePath(name), dir + QLatin1Char('/') + name))
            return false;
    }
    QFile file(dir + QStringLiteral("/generate.json"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonObject perBroker = config.value(QStringLiteral("customersPerBroker")).toObject();
    perBroker.insert(QStringLiteral("10088"), 10000);
    config.insert(QStringLiteral("customersPerBroker"), perBroker);
    config.insert(QStringLiteral("customersPerGeneratedMember"), 450);
    QJsonObject commissions = config.value(QStringLiteral("commissionsPerBroker")).toObject();
    commissions.insert(QStringLiteral("10088"), QJsonObject{{QStringLiteral("30"), 20000}, {QStringLiteral("50"), 5000},
                                                            {QStringLiteral("60"), 10000}, {QStringLiteral("100"), 15000}});
    config.insert(QStringLiteral("commissionsPerBroker"), commissions);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(QJsonDocument(config).toJson());
    return true;
}

void run(const char *label, const QString &dataDir, int samples, int rounds, int startTimeoutS)
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        qFatal("no free port");
    const quint16 port = probe.serverPort();
    probe.close();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QStringList args{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--memory"),
                     QStringLiteral("--quiet")};
    if (!dataDir.isEmpty())
        args << QStringLiteral("--data") << dataDir;
    QElapsedTimer started;
    started.start();
    process.start(QStringLiteral(BROKER_DEVSERVER_PATH), args);
    if (!process.waitForStarted(5000))
        qFatal("the development server did not start");
    bool listening = false;
    QDeadlineTimer deadline(qint64(startTimeoutS) * 1000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(200)) {
            listening = true;
            break;
        }
        QThread::msleep(50);
    }
    std::printf("\n== %s ==\n", label);
    if (!listening) {
        std::printf("not listening after %.1f s\n", double(started.elapsed()) / 1000);
        process.kill();
        process.waitForFinished(5000);
        return;
    }
    std::printf("listening after %.2f s\n", double(started.elapsed()) / 1000);
    std::fflush(stdout);

    std::printf("%-34s %10s %10s %10s\n", "request", "median ms", "p99 ms", "max ms");
    {
        Connection c(port);
        for (const Request &r : kRequests) {
            const QByteArray request = get(r.target);
            c.send(request); // warm-up
            c.readAnswer(kAnswerTimeoutMs);
            std::vector<qint64> ns;
            QElapsedTimer whole;
            whole.start();
            for (int i = 0; i < samples; ++i) {
                QElapsedTimer t;
                t.start();
                c.send(request);
                if (c.readAnswer(kAnswerTimeoutMs) != 200)
                    qFatal("%s: not answered with 200", r.name);
                ns.push_back(t.nsecsElapsed());
                // A request past a minute is measured once more at most.
                if (whole.elapsed() > 60000 && i >= 1)
                    break;
            }
            const Figures f = figuresOf(ns);
            std::printf("%-34s %10.2f %10.2f %10.2f%s\n", r.name, f.median, f.p99, f.max,
                        ns.size() < size_t(samples) ? "  (fewer samples)" : "");
            std::fflush(stdout);
        }
    }

    std::vector<qint64> trivial;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<Connection>> burst;
        for (int i = 0; i < kBurst; ++i)
            burst.push_back(std::make_unique<Connection>(port));
        Connection probeConnection(port);
        for (int i = 0; i < kBurst; ++i)
            burst[size_t(i)]->send(get(kFigureTargets[size_t(i) % std::size(kFigureTargets)]));
        QElapsedTimer t;
        t.start();
        probeConnection.send(get(kTrivialTarget));
        probeConnection.readAnswer(kAnswerTimeoutMs);
        trivial.push_back(t.nsecsElapsed());
        for (auto &c : burst)
            c->readAnswer(kAnswerTimeoutMs);
    }
    const Figures f = figuresOf(trivial);
    std::printf("%-34s %10.2f %10s %10.2f  (%d rounds)\n", "trivial GET beside 50 figure reqs", f.median, "", f.max,
                rounds);
    std::fflush(stdout);
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(5000);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString only;
    int samples = 200;
    int rounds = 10;
    int startTimeoutS = 300;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--only"))
            only = args[i + 1];
        else if (args[i] == QLatin1String("--samples"))
            samples = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--rounds"))
            rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--start-timeout"))
            startTimeoutS = std::max(1, args[i + 1].toInt());
    }
    if (only.isEmpty() || only == QLatin1String("sample"))
        run("sample data", QString(), samples, rounds, startTimeoutS);
    if (only.isEmpty() || only == QLatin1String("grown")) {
        QTemporaryDir dir;
        if (!dir.isValid() || !writeGrownData(dir.path()))
            qFatal("cannot write the grown data");
        run("grown: 10088 with 10,000 customers and 50,000 commissions, 450 customers per generated member", dir.path(),
            samples, rounds, startTimeoutS);
    }
    return 0;
}
