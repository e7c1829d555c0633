// The development server's answers as its data grows, against its
// executable in a child process:
// - three shapes of data: the sample data as shipped; the same grown
//   through its own generator settings to many customers (generate.json:
//   10,000 customers for broker 10088, 450 for each generated store
//   member, 50,000 commissions for 10088: about 100,000 customers and
//   50,000 commissions); and grown to many stores (300 stores of
//   organisation 2001 with 60–70 members each: about 20,000 brokers);
// - two modes: in memory (--memory) and with a state file made afresh
//   (--db FILE --reset);
// - the time until it listens; per read the client sends (a broker's 我的
//   figures, customers, commissions and points, the organisation and store
//   figures, rankings, lists and member records, projects and news): the
//   first round trip after the start, then the median, the 99th percentile
//   and the slowest, one after another on a kept-alive connection;
// - per write the client sends (recommendation, booking, profile, commission
//   application and confirmation, team member added and removed, important
//   customer): its round trip, and the first round trip of each of the
//   figure and list reads right after it;
// - a trivial GET (the version check) sent on a connection of its own right
//   after a burst of 50 figure requests on 50 other connections: its round
//   trip (median and slowest over the rounds). The server answers one
//   request at a time, so a slow answer stalls every client.
//
//   bench_devserver_figures [--only sample|customers|stores] [--mode memory|file]
//                           [--samples N] [--writes N] [--rounds N] [--start-timeout S]
//                           [--route-seconds S] [--server PATH]
#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One read the benchmark times: the label printed in its row and the request target sent as a GET
// below /broker.
struct Request
{
    const char *name;
    const char *target; // below /broker, with its account; {client}: a customer of 10088
};

// Query parameters appended to a target by string-literal concatenation. They name the account the
// request is sent as (broker 10088, store 2101 or organisation 2001), each with its account type.
#define BROKER "&checkAccount=10088&checkAccountType=1"
#define STORE "&checkAccount=2101&checkAccountType=3"
#define ORG "&checkAccount=2001&checkAccountType=4"

// Each entry is timed once right after the server starts (the "first" column), then repeatedly for
// the median, 99th percentile and slowest. kAfterWrite refers to entries by position, so inserting
// or reordering entries changes which reads are timed after writes.
const Request kReads[] = {
    {"getVersion", "/sys/getVersion?type=0"},
    {"home projects", "/rest/building/queryBuilding/1?isRecommand=0&city=%E8%8B%8F%E5%B7%9E" BROKER},
    {"project detail 301", "/rest/building/queryBuildingInfo?id=301&operatorId=10088" BROKER},
    {"news list", "/rest/news/queryNews1/1?pageSize=10&catagoryId=1,2&isHot=" BROKER},
    {"messages 10088", "/rest/msg/getMyMsg/1?id=10088&receiverType=1" BROKER},
    {"getBrokerInfo 10088", "/rest/broker/getBrokerInfo?id=10088" BROKER},
    {"getIntegral 10088", "/rest/broker/getIntegral?id=10088" BROKER},
    {"points summary 10088", "/rest/broker/getBrokerIntegral/10088?x=" BROKER},
    {"customer list 10088", "/rest/broker/brokerClientList1/1?id=10088&isVip=&isVisited=&isSignup=&state=&pageSize=10" BROKER},
    {"customer list 10088 (20,40,50)", "/rest/broker/brokerClientList1/1?id=10088&isVip=&isVisited=&isSignup=&state=20,40,50&pageSize=10" BROKER},
    {"customer list 10088 important", "/rest/broker/brokerClientList1/1?id=10088&isVip=0&isVisited=&isSignup=&state=&pageSize=10" BROKER},
    {"getBrokerClientinfo 10088", "/rest/broker/getBrokerClientinfo?brokerId=10088&clientId={client}&status=" BROKER},
    {"searchClient 10088", "/rest/broker/searchClient/1?brokerId=10088&name=%E7%8E%8B" BROKER},
    {"searchClient 10088 phone", "/rest/broker/searchClient/1?brokerId=10088&name=1990" BROKER},
    {"commission list 10088 (30)", "/rest/broker/brokerageList/1?brokerId=10088&status=30" BROKER},
    {"commission list 10088 (40,50,60)", "/rest/broker/brokerageList/1?brokerId=10088&status=40,50,60" BROKER},
    {"commission list 10088 (100)", "/rest/broker/brokerageList/1?brokerId=10088&status=100" BROKER},
    {"getOrgNumDetail 2001", "/rest/org/getOrgNumDetail?id=2001" ORG},
    {"getOrgRankList", "/rest/org/getOrgRankList?pageNo=1&pageSize=20&queryType=" ORG},
    {"getSubOrgRankList 2001", "/rest/org/getSubOrgRankList?pageNo=1&pageSize=20&queryType=&orgId=2001" ORG},
    {"getSubOrgRankBySaleNum 2001", "/rest/org/getSubOrgRankBySaleNum?pageNo=1&pageSize=10&orgId=2001" ORG},
    {"org commissions 2001", "/rest/org/getOrgBrokerageList?pageNo=1&pageSize=20&status=40,50,60&spOrgId=2001" ORG},
    {"getOrgDetails 2101", "/rest/org/getOrgDetails?id=2101" ORG},
    {"getSubOrgDetails 2101", "/rest/org/getSubOrgDetails?subOrgId=2101" STORE},
    {"team list 2101 (sales)", "/rest/org/getSubOrgTeamListByOrderOrRecommend?orgId=2101&pageNo=1&pageSize=20&queryType=1" STORE},
    {"team list 2101 (recommended)", "/rest/org/getSubOrgTeamListByOrderOrRecommend?orgId=2101&pageNo=1&pageSize=20&queryType=3" STORE},
    {"store recommend list 2101", "/rest/org/getSubOrgRecommendClientList?pageNo=1&pageSize=10&orgId=2101&startTime=&endTime=&selectType=&searchStr=&rankType=1" STORE},
    {"store sold list 2101", "/rest/org/getSubOrgSaleClientList?pageNo=1&pageSize=10&id=2101&date1=&date2=&selectOption=&searchStr=&rankType=2" STORE},
    {"store visited list 2101", "/rest/org/getSubOrgVisitedClientList?pageNo=1&pageSize=10&id=2101&date1=&date2=&selectType=&searchStr=&rankType=" STORE},
    {"store filing list 2101", "/rest/org/getSubOrgFilingClientList?pageNo=1&pageSize=10&Id=2101&date1=&date2=&selectType=&searchStr=&rankType=" STORE},
    {"store commissions 2101", "/rest/org/getSubOrgBrokerageList?pageNo=1&pageSize=10&status=30&orgId=2101" STORE},
    {"member deals 10088", "/rest/org/getClientListOfBroker?brokerId=10088&date1=&date2=&selectOption=&searchStr=&listType=&pageNo=1&pageSize=10" STORE},
    {"member recommended 10088 (1)", "/rest/org/getClientListOfBroker?brokerId=10088&date1=&date2=&selectOption=&searchStr=&listType=1&pageNo=1&pageSize=10" STORE},
    {"member viewings 10088 (2)", "/rest/org/getClientListOfBroker?brokerId=10088&date1=&date2=&selectOption=&searchStr=&listType=2&pageNo=1&pageSize=10" STORE},
    {"member commissions 10088 (3)", "/rest/org/getClientListOfBroker?brokerId=10088&date1=&date2=&selectOption=&searchStr=&listType=3&pageNo=1&pageSize=10" STORE},
    {"member commissions 10088 (3) p50", "/rest/org/getClientListOfBroker?brokerId=10088&date1=&date2=&selectOption=&searchStr=&listType=3&pageNo=50&pageSize=10" STORE},
};

// The reads timed right after each write (indexes into kReads).
const int kAfterWrite[] = {5, 9, 11, 14, 17, 18, 19, 20, 23, 24, 26, 32, 34};

// The figure requests of the burst, taken in turn.
const char *const kFigureTargets[] = {
    "/rest/broker/getBrokerInfo?id=10088" BROKER,
    "/rest/org/getOrgNumDetail?id=2001" ORG,
    "/rest/org/getSubOrgRankList?pageNo=1&pageSize=20&queryType=&orgId=2001" ORG,
    "/rest/org/getSubOrgDetails?subOrgId=2101" STORE,
    "/rest/org/getSubOrgRecommendClientList?pageNo=1&pageSize=10&orgId=2101&startTime=&endTime=&selectType=&searchStr=&rankType=1" STORE,
    "/rest/org/getOrgRankList?pageNo=1&pageSize=20&queryType=" ORG,
    "/rest/org/getClientListOfBroker?brokerId=10088&date1=&date2=&selectOption=&searchStr=&listType=3&pageNo=1&pageSize=10" STORE,
};
// Number of figure requests sent at once, each on its own connection, before the trivial GET. With
// the seven figure targets taken in turn, 50 requests send the first target eight times and each
// of the others seven times.
constexpr int kBurst = 50;
const char *const kTrivialTarget = "/sys/getVersion?type=0";

// A complete HTTP/1.1 GET with no body and no Connection header, so under HTTP/1.1's default
// persistent connection one Session can send every request on the same socket.
QByteArray get(const QByteArray &target)
{
    return "GET /broker" + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// A blocking loopback socket that sends whole requests and reads framed answers. It is used
// directly for the burst and wrapped by Session for the timed requests; any failure stops the
// whole program with qFatal instead of returning an error.
class Connection
{
public:
    explicit Connection(quint16 port)
    {
        // SOCK_CLOEXEC keeps the descriptor out of processes started later, such as the server of
        // the next shape or mode.
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A failed socket() or connect() is fatal, so callers never see an unconnected Connection.
        if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
            qFatal("cannot connect to the development server");
        // TCP_NODELAY sends each small request at once instead of holding it back to coalesce with
        // later bytes, which would add delay to the measured round trip.
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~Connection()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Copying is deleted because two copies would close the same descriptor twice.
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Loops because one send call may write only part of the buffer; sent counts the bytes written
    // so far.
    void send(const QByteArray &bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of
            // SIGPIPE, so it reaches the qFatal below with a message.
            const ssize_t n = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                qFatal("the development server closed the connection");
            sent += n;
        }
    }
    // Reads one whole answer (Content-Length framing); its status (the body
    // in body()).
    int readAnswer(int timeoutMs)
    {
        // One deadline for the whole answer, however many recv calls it takes, so a slow trickle
        // still fails after timeoutMs in total.
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            // The buffer may already hold a complete answer, or the start of the next one, from
            // earlier reads, so it is checked before waiting for more bytes.
            const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                // Header names are matched case-insensitively by lowercasing only the head; the
                // body is later taken from the original bytes.
                const QByteArray head = m_buffer.left(headEnd).toLower();
                const qsizetype at = head.indexOf("content-length:");
                // Takes the text between "content-length:" (15 characters) and the end of its
                // line. For "content-length: 42\r\n" that is " 42", trimmed to 42. Without the
                // header the body is taken as empty.
                const qsizetype length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
                // Waits until the head, the blank line (4 bytes) and the body are all buffered.
                // With headEnd 120 and length 42, that is 166 bytes.
                if (m_buffer.size() >= headEnd + 4 + length) {
                    // The status line begins "HTTP/1.1 ", nine characters, so bytes 9 to 11 hold
                    // the code: "200" from "HTTP/1.1 200 OK".
                    const int status = m_buffer.mid(9, 3).toInt();
                    m_body = m_buffer.mid(headEnd + 4, length);
                    // Removes only this answer, keeping any bytes that belong to the next one.
                    m_buffer.remove(0, headEnd + 4 + length);
                    return status;
                }
            }
            pollfd p{m_fd, POLLIN, 0};
            // Clamped at zero so an expired deadline makes poll return at once; a result of zero
            // (timeout) or below (error) stops the program.
            const int left = int(std::max<qint64>(0, deadline.remainingTime()));
            if (::poll(&p, 1, left) <= 0)
                qFatal("no answer within %d ms", timeoutMs);
            // Up to 64 KiB per recv, so a large list answer arrives over several passes of the
            // loop.
            char chunk[65536];
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                qFatal("the development server closed the connection");
            m_buffer.append(chunk, n);
        }
    }

    // Holds the last answer's body until the next readAnswer replaces it.
    const QByteArray &body() const { return m_body; }

private:
    int m_fd = -1;
    // Bytes received but not yet consumed as a whole answer.
    QByteArray m_buffer;
    QByteArray m_body;
};

// Twenty minutes per answer, so a very slow request on grown data is measured rather than cut off.
constexpr int kAnswerTimeoutMs = 1200000;

// Nanoseconds to milliseconds, e.g. 2,500,000 ns gives 2.5 ms.
double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// One printed row in milliseconds; all zero when no sample was taken.
struct Figures
{
    double median = 0;
    double p99 = 0;
    double max = 0;
};

// Sorts its own copy of the samples. The median is the element at half the size (the upper middle
// for even sizes). The p99 index is size × 0.99, truncated and clamped to the last element. 200
// samples give indexes 100 and 198; 10 samples give 5 and 9, where p99 equals the maximum.
Figures figuresOf(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    Figures f;
    if (ns.empty())
        return f;
    f.median = ms(ns[ns.size() / 2]);
    f.p99 = ms(ns[std::min(ns.size() - 1, size_t(double(ns.size()) * 0.99))]);
    f.max = ms(ns.back());
    return f;
}

// The sample data with the generator's settings changed by `change`.
bool writeData(const QString &dir, const std::function<void(QJsonObject &)> &change)
{
    // Every .json file of the build-time sample data folder is copied, so the grown set differs
    // from the shipped one only in generate.json.
    const QDir source(QStringLiteral(BROKER_DEVSERVER_DATA));
    for (const QString &name : source.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        // QFile::copy does not overwrite, so the destination is expected to be a fresh folder, as
        // the caller's temporary one is.
        if (!QFile::copy(source.filePath(name), dir + QLatin1Char('/') + name))
            return false;
    }
    QFile file(dir + QStringLiteral("/generate.json"));
    // If generate.json is missing from the copied files, the whole write fails.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    change(config);
    // Reopened with Truncate so a shorter document leaves no trailing bytes of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(QJsonDocument(config).toJson());
    return true;
}

// Only broker 10088's entry is replaced; other brokers in customersPerBroker keep their shipped
// counts.
void growCustomers(QJsonObject &config)
{
    QJsonObject perBroker = config.value(QStringLiteral("customersPerBroker")).toObject();
    perBroker.insert(QStringLiteral("10088"), 10000);
    config.insert(QStringLiteral("customersPerBroker"), perBroker);
    config.insert(QStringLiteral("customersPerGeneratedMember"), 450);
    QJsonObject commissions = config.value(QStringLiteral("commissionsPerBroker")).toObject();
    // Commissions of 10088 by status: 20,000 + 15,000 + 15,000 = 50,000 in all.
    commissions.insert(QStringLiteral("10088"), QJsonObject{{QStringLiteral("30"), 20000},
                                                            {QStringLiteral("60"), 15000},
                                                            {QStringLiteral("100"), 15000}});
    config.insert(QStringLiteral("commissionsPerBroker"), commissions);
}

void growStores(QJsonObject &config)
{
    // Other organisations keep their store counts; only 2001 is set to 300.
    QJsonObject stores = config.value(QStringLiteral("storesPerOrg")).toObject();
    stores.insert(QStringLiteral("2001"), 300);
    config.insert(QStringLiteral("storesPerOrg"), stores);
    // The 60–70 members per generated store, given as a two-element array.
    config.insert(QStringLiteral("membersPerGeneratedStore"), QJsonArray{60, 70});
}

// Defaults for the command-line options; main raises any parsed value below 1 to 1.
struct Options
{
    QString server = QStringLiteral(BROKER_DEVSERVER_PATH);
    // samples, writes and rounds are repetitions of each read, of each write and of the burst.
    // routeSeconds caps the time spent repeating one read or one write.
    int samples = 200;
    int writes = 30;
    int rounds = 10;
    int startTimeoutS = 300;
    int routeSeconds = 60;
};

// The answer body parsed as a JSON object. A body that is not an object gives an empty one, whose
// lookups yield empty values.
QJsonObject envelope(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

// The first row of a list answer (objValue a list or a path page).
QJsonObject firstRow(const QByteArray &body)
{
    // objValue is either the array of rows itself or an object whose resultList holds them. An
    // empty list gives an empty object, whose missing keys read as empty strings.
    const QJsonValue value = envelope(body).value(QStringLiteral("objValue"));
    const QJsonArray rows = value.isArray() ? value.toArray() : value.toObject().value(QStringLiteral("resultList")).toArray();
    return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
}

// One kept-alive connection on which requests go strictly one after another, each waiting for its
// answer, so each time covers only that request's round trip.
class Session
{
public:
    explicit Session(quint16 port)
        : m_connection(port)
    {
    }
    // The round trip of `target` in ns; stops the program on a status other than 200.
    qint64 timed(const QByteArray &target)
    {
        // The timer covers sending, the server's work and reading the complete body.
        QElapsedTimer t;
        t.start();
        m_connection.send(get(target));
        const int status = m_connection.readAnswer(kAnswerTimeoutMs);
        const qint64 ns = t.nsecsElapsed();
        if (status != 200)
            qFatal("%s: answered %d", target.constData(), status);
        return ns;
    }
    QByteArray body() const { return m_connection.body(); }
    // A write counts as accepted only when the envelope's result field is 1; a 200 status alone
    // does not show it.
    bool accepted() const { return envelope(m_connection.body()).value(QStringLiteral("result")).toVariant().toInt() == 1; }

private:
    Connection m_connection;
};

// One write the client sends: `prepare` answers its target (empty: none
// left), untimed requests allowed.
struct Write
{
    const char *name;
    // Given the session and the repetition number. It may send its own requests (to look up an
    // id), whose times are not recorded.
    std::function<QByteArray(Session &, int)> prepare;
};

// The writes, in the order they run. deleteTeamMember signs in as the member that addTeamMember
// added with the same repetition number, so it depends on running after it.
std::vector<Write> writes()
{
    // Computed once, so every booking in a run asks for the same day.
    const QByteArray tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate).toLatin1();
    // Sends a list request on the same session, discarding its time, and returns a field of the
    // first row as text, or empty when the list has no rows.
    const auto fromList = [](Session &s, const QByteArray &list, const char *key) -> QByteArray {
        s.timed(list);
        return firstRow(s.body()).value(QLatin1String(key)).toVariant().toString().toLatin1();
    };
    return {
        {"recommendation 10088", [](Session &, int i) -> QByteArray {
             // 1000 + i gives each repetition its own phone number: i = 0 ends in 1000, i = 29 in
             // 1029.
             return "/rest/broker/brokerRecommendClient?clientName=%E8%B5%B5%E6%95%8F&clientPhone=1990000" + QByteArray::number(1000 + i)
                    + "&recommendedBuilding=301&brokerId=10088&recommendMark=" BROKER;
         }},
        {"booking 10088", [tomorrow](Session &, int i) -> QByteArray {
             return "/rest/broker/beSpeakedClientByBroker?clientName=%E9%92%B1%E5%A4%9A&clientPhone=1990001" + QByteArray::number(1000 + i)
                    + "&recommendedBuilding=302&brokerId=10088&bespeakMark=&bespeakTime=" + tomorrow + BROKER;
         }},
        {"updateBroker 10088", [](Session &, int i) -> QByteArray {
             // i % 2 alternates between two names, so consecutive updates change the record.
             return "/rest/broker/updateBroker?id=10088&name=%E7%8E%8B%E8%8A%B3" + QByteArray::number(i % 2) + BROKER;
         }},
        {"applyBrokerage 10088", [fromList](Session &s, int) -> QByteArray {
             // Applies for the first commission of status 30. An empty list ends the repetitions,
             // so the row may show fewer samples than wanted.
             const QByteArray id = fromList(s, "/rest/broker/brokerageList/1?brokerId=10088&status=30" BROKER, "id");
             return id.isEmpty() ? QByteArray() : "/rest/broker/applyBrokerage?brokerageId=" + id + "&brokerId=10088" BROKER;
         }},
        {"confirm commission 10088", [fromList](Session &s, int) -> QByteArray {
             const QByteArray id = fromList(s, "/rest/broker/brokerageList/1?brokerId=10088&status=60" BROKER, "id");
             // The same for the first commission of status 60.
             return id.isEmpty() ? QByteArray() : "/rest/broker/updateBrokerageState/10088/" + id + "?x=" BROKER;
         }},
        {"store apply 2101", [fromList](Session &s, int) -> QByteArray {
             // The store's list names its id field brokerageId rather than id.
             const QByteArray id = fromList(s, "/rest/org/getSubOrgBrokerageList?pageNo=1&pageSize=10&status=30&orgId=2101" STORE, "brokerageId");
             return id.isEmpty() ? QByteArray() : "/rest/org/applyBrokerage?id=" + id + "&orgId=2101" STORE;
         }},
        {"important customer 10088", [fromList](Session &s, int i) -> QByteArray {
             const QByteArray id = fromList(s, "/rest/broker/brokerClientList1/1?id=10088&isVip=&isVisited=&isSignup=&state=&pageSize=10" BROKER, "id");
             // isLike alternates between 0 and 1 by repetition.
             return "/rest/building/addCollect?brokerId=10088&relationId=" + id + "&isLike=" + QByteArray::number(i % 2)
                    + "&sourceType=1" BROKER;
         }},
        {"addTeamMember 2101", [](Session &, int i) -> QByteArray {
             return "/rest/org/addTeamMember?superOrgId=2001&subOrgId=2101&mphone=1990002" + QByteArray::number(1000 + i)
                    + "&name=%E8%B5%B5%E5%85%AD&password=123456&wx=&qq=&email=&isAndroid=1&deviceNum=d3" STORE;
         }},
        {"deleteTeamMember 2101", [](Session &s, int i) -> QByteArray {
             // Signs in with the phone number addTeamMember used for this i, to learn the member's
             // id.
             s.timed("/rest/broker/login1?userName=1990002" + QByteArray::number(1000 + i) + "&password=123456&isAndroid=0&device=d1");
             const QByteArray id = envelope(s.body()).value(QStringLiteral("objValue")).toObject().value(QStringLiteral("id")).toVariant().toString().toLatin1();
             return id.isEmpty() ? QByteArray() : "/rest/org/deleteteamMember?brokerId=" + id + STORE;
         }},
    };
}

// Prints one fixed-width row. The first column is filled only for reads, and a sample count is
// appended when fewer than wanted were taken (data ran out or the time cap was hit).
void printRow(const char *name, const Figures &f, size_t count, size_t wanted, const char *first = nullptr)
{
    std::printf("%-36s %9s %9.2f %9.2f %9.2f%s\n", name, first ? first : "", f.median, f.p99, f.max,
                count < wanted ? QByteArray("  (" + QByteArray::number(qulonglong(count)) + " samples)").constData() : "");
    std::fflush(stdout);
}

void run(const char *label, const QString &dataDir, bool file, const Options &o)
{
    // A free port is found by listening on port 0, then closed so the server can bind it.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        qFatal("no free port");
    const quint16 port = probe.serverPort();
    probe.close();
    // The state file lives in a temporary folder that is removed when run returns; --reset starts
    // it afresh.
    QTemporaryDir stateDir;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QStringList args{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--quiet")};
    if (file)
        args << QStringLiteral("--db") << stateDir.filePath(QStringLiteral("state.sqlite")) << QStringLiteral("--reset");
    else
        args << QStringLiteral("--memory");
    // An empty dataDir (the sample shape) passes no --data.
    if (!dataDir.isEmpty())
        args << QStringLiteral("--data") << dataDir;
    // Started before the process, so "listening after" includes the process start and the loading
    // of its data.
    QElapsedTimer started;
    started.start();
    process.start(o.server, args);
    if (!process.waitForStarted(5000))
        qFatal("the development server did not start");
    bool listening = false;
    QDeadlineTimer deadline(qint64(o.startTimeoutS) * 1000);
    // Stops early if the server exits, so a failed start is reported at once instead of after the
    // whole timeout.
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(200)) {
            listening = true;
            break;
        }
        QThread::msleep(20);
    }
    std::printf("\n== %s, %s ==\n", label, file ? "state file (--db FILE --reset)" : "in memory (--memory)");
    if (!listening) {
        std::printf("not listening after %.1f s\n", double(started.elapsed()) / 1000);
        // A server that never listened is killed and this shape and mode are skipped; the others
        // still run.
        process.kill();
        process.waitForFinished(5000);
        return;
    }
    std::printf("listening after %.2f s\n", double(started.elapsed()) / 1000);
    std::fflush(stdout);

    Session s(port);
    QByteArray client;
    // Puts the looked-up customer id into targets holding {client}; other targets come back
    // unchanged.
    const auto target = [&](const Request &r) -> QByteArray {
        QByteArray t(r.target);
        return t.replace("{client}", client);
    };
    // The first round trip of each read after the start (the customer for
    // getBrokerClientinfo is looked up first, untimed, after the reads
    // before it).
    std::vector<qint64> first;
    for (const Request &r : kReads) {
        // The customer is looked up once, just before the first read that needs it, on a
        // connection of its own. With kReads as given, that is getBrokerClientinfo, after the
        // eleven reads before it.
        if (QByteArray(r.target).contains("{client}") && client.isEmpty()) {
            Session lookup(port);
            lookup.timed("/rest/broker/brokerClientList1/1?id=10088&isVip=&isVisited=&isSignup=&state=&pageSize=10" BROKER);
            client = firstRow(lookup.body()).value(QStringLiteral("id")).toVariant().toString().toLatin1();
        }
        // first[k] belongs to kReads[k] by position and is printed in that read's row below.
        first.push_back(s.timed(target(r)));
    }
    std::printf("%-36s %9s %9s %9s %9s\n", "read", "first ms", "median ms", "p99 ms", "max ms");
    for (size_t k = 0; k < std::size(kReads); ++k) {
        const Request &r = kReads[k];
        std::vector<qint64> ns;
        QElapsedTimer whole;
        whole.start();
        // Takes at least two samples even when one read exceeds routeSeconds (i >= 1), unless
        // samples is 1.
        for (int i = 0; i < o.samples; ++i) {
            ns.push_back(s.timed(target(r)));
            if (whole.elapsed() > qint64(o.routeSeconds) * 1000 && i >= 1)
                break;
        }
        // The wanted count is o.samples, so a read cut short by the time cap shows how many
        // samples it got.
        printRow(r.name, figuresOf(ns), ns.size(), size_t(o.samples), QByteArray::number(ms(first[k]), 'f', 2).constData());
    }

    // Each write, and the first round trip of each figure read after it.
    std::vector<std::vector<qint64>> after(std::size(kAfterWrite));
    std::printf("%-36s %9s %9s %9s %9s\n", "write", "", "median ms", "p99 ms", "max ms");
    // writes() is built here, so the booking date is taken from this run.
    for (const Write &w : writes()) {
        std::vector<qint64> ns;
        QElapsedTimer whole;
        whole.start();
        for (int i = 0; i < o.writes; ++i) {
            const QByteArray t = w.prepare(s, i);
            // An empty target means nothing is left to act on; the remaining repetitions are
            // skipped.
            if (t.isEmpty())
                break;
            ns.push_back(s.timed(t));
            // A refused write stops the program, printing the answer body.
            if (!s.accepted())
                qFatal("%s: refused: %s", w.name, s.body().constData());
            // After every accepted write, each read in kAfterWrite is timed once, so each of those
            // rows gathers one sample per write across all kinds of write.
            for (size_t k = 0; k < std::size(kAfterWrite); ++k)
                after[k].push_back(s.timed(target(kReads[kAfterWrite[k]])));
            // The same time cap as for reads, applied to each kind of write.
            if (whole.elapsed() > qint64(o.routeSeconds) * 1000 && i >= 1)
                break;
        }
        printRow(w.name, figuresOf(ns), ns.size(), size_t(o.writes));
    }
    std::printf("%-36s %9s %9s %9s %9s\n", "first read after a write", "", "median ms", "p99 ms", "max ms");
    // count and wanted are equal here, so no sample note is printed.
    for (size_t k = 0; k < std::size(kAfterWrite); ++k)
        printRow(kReads[kAfterWrite[k]].name, figuresOf(after[k]), after[k].size(), after[k].size());

    std::vector<qint64> trivial;
    for (int round = 0; round < o.rounds; ++round) {
        // All burst connections are opened before any request is sent, so connecting is not part
        // of what the trivial GET waits behind.
        std::vector<std::unique_ptr<Connection>> burst;
        for (int i = 0; i < kBurst; ++i)
            burst.push_back(std::make_unique<Connection>(port));
        // Also opened before the burst is sent, so only its request, not its connect, follows the
        // 50 figure requests.
        Connection probeConnection(port);
        for (int i = 0; i < kBurst; ++i)
            burst[size_t(i)]->send(get(kFigureTargets[size_t(i) % std::size(kFigureTargets)]));
        // Started after the burst is written, so it measures only the trivial request's send and
        // answer, including any wait behind the burst.
        QElapsedTimer t;
        t.start();
        probeConnection.send(get(kTrivialTarget));
        probeConnection.readAnswer(kAnswerTimeoutMs);
        trivial.push_back(t.nsecsElapsed());
        // Every burst answer is read before the next round, so each round starts with the server
        // idle. The connections close when burst goes out of scope.
        for (auto &c : burst)
            c->readAnswer(kAnswerTimeoutMs);
    }
    const Figures f = figuresOf(trivial);
    // Only the median and slowest are printed for the trivial GET; the p99 column is left blank.
    std::printf("%-36s %9s %9.2f %9s %9.2f  (%d rounds)\n", "trivial GET beside 50 figure reqs", "", f.median, "", f.max,
                o.rounds);
    std::fflush(stdout);
    // Asks the server to exit first and kills it only if it has not finished within a minute.
    process.terminate();
    if (!process.waitForFinished(60000))
        process.kill();
    process.waitForFinished(5000);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString only;
    QString mode;
    Options o;
    const QStringList args = app.arguments();
    // Arguments are read as name–value pairs. An unknown name is skipped with its value, and a
    // trailing name with no value is ignored.
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString &name = args[i];
        const QString &value = args[i + 1];
        if (name == QLatin1String("--only"))
            only = value;
        else if (name == QLatin1String("--mode"))
            mode = value;
        else if (name == QLatin1String("--server"))
            o.server = value;
        else if (name == QLatin1String("--samples"))
            o.samples = std::max(1, value.toInt());
        else if (name == QLatin1String("--writes"))
            o.writes = std::max(1, value.toInt());
        else if (name == QLatin1String("--rounds"))
            o.rounds = std::max(1, value.toInt());
        else if (name == QLatin1String("--start-timeout"))
            o.startTimeoutS = std::max(1, value.toInt());
        else if (name == QLatin1String("--route-seconds"))
            o.routeSeconds = std::max(1, value.toInt());
    }
    // Each shape: its --only name, the label printed, and the function that grows the generator
    // settings (null for the sample data as shipped).
    const struct
    {
        const char *name;
        const char *label;
        void (*grow)(QJsonObject &);
    } shapes[] = {
        {"sample", "sample data", nullptr},
        {"customers", "customers: 10088 with 10,000 customers and 50,000 commissions, 450 per generated member", growCustomers},
        {"stores", "stores: 2001 with 300 stores of 60-70 members", growStores},
    };
    for (const auto &shape : shapes) {
        if (!only.isEmpty() && only != QLatin1String(shape.name))
            continue;
        // One temporary folder per shape, shared by both modes and removed at the end of this
        // iteration.
        QTemporaryDir dir;
        // The grown data is written once; both modes read the same files.
        if (shape.grow && (!dir.isValid() || !writeData(dir.path(), shape.grow)))
            qFatal("cannot write the grown data");
        // In-memory mode runs first, then the state file; --mode keeps only one.
        for (const bool file : {false, true}) {
            if (!mode.isEmpty() && mode != QLatin1String(file ? "file" : "memory"))
                continue;
            // A qFatal inside a run stops the program, so later shapes and modes are not measured.
            run(shape.label, shape.grow ? dir.path() : QString(), file, o);
        }
    }
    return 0;
}
