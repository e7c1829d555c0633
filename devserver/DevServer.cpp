/*
 * Turns HTTP requests into API replies. Handler groups register their routes in one route table,
 * and listeners hand accepted sockets to connections whose count is capped by holding the
 * listeners. Each request is matched to a route, optionally has its checkAccount checked, and is
 * run by its handler. The DataStore is then committed before the reply is returned, or rolled back
 * for HEAD, a thrown error or a failed save. Log lines escape control characters and mask secret
 * query values. prepare() replays a fixed set of organisation-screen reads through dispatch()
 * before DataStore::prepare(), and path holds delay or cut the answers of chosen paths.
 */
#include "DevServer.h"

#include "AccountHandlers.h"
#include "BuildingHandlers.h"
#include "CommissionHandlers.h"
#include "CustomerHandlers.h"
#include "HandlerGroup.h"
#include "JsonFields.h"
#include "MessageHandlers.h"
#include "NewsHandlers.h"
#include "OrganizationHandlers.h"
#include "PointsHandlers.h"
#include "ServerLog.h"
#include "StaticHandlers.h"
#include "SystemHandlers.h"

#include "HttpListener.h"

#include <QSet>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

// Parameter names whose values never reach the log, in any letter case
// ("Password=" is as secret as "password=").
bool isSecretKey(const QString &key)
{
    // All entries are lower case, so comparing against key.toLower() matches any casing:
    // "OldPassword" and "PWD" both count as secret.
    static const QStringList secrets = {
        QStringLiteral("password"),     QStringLiteral("oldpassword"),   QStringLiteral("newpassword"),
        QStringLiteral("oldpwd"),       QStringLiteral("pwd"),           QStringLiteral("mqq"),
        QStringLiteral("access_token"), QStringLiteral("refresh_token"), QStringLiteral("client_secret"),
    };
    return secrets.contains(key.toLower());
}

// Every parameter name the client sends. After a secret, the query is
// masked up to the next of these: a raw "&" inside a password splits it
// into further items that must not reach the log.
bool isKnownParameter(const QString &key)
{
    // Built once, on the first call. Unlike isSecretKey() the match is exact in letter case, so an
    // item named "PAGE" after a secret still stays masked.
    static const QSet<QString> known = [] {
        const char *names[] = {
            "Id", "access_token", "action", "agentEmail", "agentProfession", "agentQQ", "agentWeiXin", "androidDevice", "area",
            "bankName", "bankNo", "bespeakMark", "bespeakTime", "body", "brokerId", "brokerType", "brokerageId",
            "buildings", "catagoryId", "checkAccount", "checkAccountType", "city", "clientId", "clientName",
            "clientPhone", "client_id", "client_secret", "code", "date1", "date2", "device", "deviceNum", "deviceType", "email",
            "endTime", "gender", "houseType", "id", "idCardNum", "idcardImg", "idcardNegImg", "iosDevice",
            "isAndroid", "isDisabled", "isHot", "isLike", "isOrg", "isRecommand", "isSignup", "isVip",
            "isVisited", "itemId", "listType", "mphone", "mqq", "mweixin", "name", "newpassword", "oldPwd",
            "oldpassword", "operator", "operatorId", "orgId", "page", "pageNo", "pageSize", "password", "phone",
            "pwd", "qq", "queryType", "rankType", "receiverType", "recommendMark", "recommendedBuilding",
            "recommendid", "redirect_uri", "refresh_token", "relationId", "response_type", "ruleType", "scope", "screenName",
            "searchStr", "selectOption", "selectType", "sourceId", "sourceType", "spOrgId", "startTime", "state",
            "status", "subOrgId", "superOrgId", "superiorId", "type", "url", "userId", "userName", "username", "wx",
        };
        QSet<QString> set;
        for (const char *name : names)
            set.insert(QLatin1String(name));
        return set;
    }();
    return known.contains(key);
}

// What of a method and of a path or query reaches the log: enough for
// every request the API knows, the rest is cut.
constexpr qsizetype kLoggedMethod = 16;
constexpr qsizetype kLoggedTarget = 2000;

QString clipped(const QString &text, qsizetype length)
{
    // A text at or under the limit passes unchanged. Otherwise, for example, a 2500-character path
    // logs as its first 2000 characters followed by "…(2500 characters)", the full length being
    // counted before the cut.
    if (text.size() <= length)
        return text;
    return text.left(length) + QStringLiteral("…(%1 characters)").arg(text.size());
}

QString hostText(const QHostAddress &address)
{
    QHostAddress plain = address;
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4)
        plain = QHostAddress(v4);
    const QString text = plain.toString();
    return plain.protocol() == QAbstractSocket::IPv6Protocol ? QLatin1Char('[') + text + QLatin1Char(']') : text;
}

} // namespace

DevServer::DevServer(QObject *parent)
    : QObject(parent)
    , m_store(std::make_unique<DataStore>())
{
    // Done in the constructor, so the standard routes are in the table before a caller adds any
    // group of its own.
    installStandardHandlers();
}

DevServer::~DevServer() = default;

void DevServer::installStandardHandlers()
{
    DataStore &store = *m_store;
    addHandlers(std::make_unique<AccountHandlers>(store));
    addHandlers(std::make_unique<BuildingHandlers>(store));
    addHandlers(std::make_unique<NewsHandlers>(store));
    addHandlers(std::make_unique<MessageHandlers>(store));
    addHandlers(std::make_unique<CustomerHandlers>(store));
    addHandlers(std::make_unique<PointsHandlers>(store));
    addHandlers(std::make_unique<CommissionHandlers>(store));
    addHandlers(std::make_unique<OrganizationHandlers>(store));
    addHandlers(std::make_unique<SystemHandlers>(store));
    addHandlers(std::make_unique<StaticHandlers>(store));
    // Further groups (e.g. a sign-in provider) are added here or by the
    // caller through addHandlers().
}

bool DevServer::loadData(const QString &dir, QString *error)
{
    return m_store->load(dir, error);
}

bool DevServer::openData(const QString &file, const QString &dir, bool reset, QString *error)
{
    return m_store->open(file, dir, reset, error);
}

void DevServer::prepare()
{
    QStringList orgIds;
    QStringList storeIds;
    for (const QJsonObject &o : std::as_const(m_store->orgs)) {
        const QString type = JsonFields::text(o, "orgType");
        (type == QLatin1String("1") ? orgIds : storeIds).append(JsonFields::text(o, "id"));
    }
    // Each read goes through dispatch(), so the account check and the commit apply to it as to a
    // client request, and its reply is discarded.
    const auto read = [this](const char *path, const QString &query) {
        dispatch(ApiRequest::make(QStringLiteral("GET"), QStringLiteral("/broker") + QLatin1String(path), query));
    };
    // The ranking counts every organisation, store and member.
    if (!orgIds.isEmpty())
        read("/rest/org/getOrgNumDetail", QStringLiteral("id=") + orgIds.first());
    // The commission tabs of the organisation screens and their sums.
    for (const QString &id : std::as_const(orgIds)) {
        // The three commission tabs, in the same groups as pendingStatuses(), payingStatuses() and
        // paidStatuses().
        for (const char *status : {"30", "40,50,60", "100"})
            read("/rest/org/getOrgBrokerageList", QStringLiteral("pageNo=1&pageSize=20&spOrgId=%1&status=%2").arg(id, QLatin1String(status)));
    }
    for (const QString &id : std::as_const(storeIds)) {
        read("/rest/org/getSubOrgRecommendClientList", QStringLiteral("pageNo=1&pageSize=10&orgId=") + id);
        read("/rest/org/getSubOrgSaleClientList", QStringLiteral("pageNo=1&pageSize=10&id=") + id);
        read("/rest/org/getSubOrgVisitedClientList", QStringLiteral("pageNo=1&pageSize=10&id=") + id);
        read("/rest/org/getSubOrgFilingClientList", QStringLiteral("pageNo=1&pageSize=10&Id=") + id);
    }
    // Runs after every read above, once their commits are done.
    m_store->prepare();
}

quint16 DevServer::listen(const QHostAddress &address, quint16 port)
{
    // The listener is parented to this server. If listen() binds nothing it is deleted at once and
    // 0 is answered; otherwise the port actually bound is answered.
    auto *listener = new HttpListener(this);
    const quint16 bound = listener->listen(address, port);
    if (bound == 0) {
        delete listener;
        return 0;
    }
    // A listener added while the connection cap is already reached starts out held.
    listener->setHeld(m_listenersHeld);
    connect(listener, &HttpListener::accepted, this, &DevServer::accept);
    connect(listener, &HttpListener::pausedChanged, this, &DevServer::acceptingPausedChanged);
    m_listeners.push_back(listener);
    return bound;
}

bool DevServer::isAcceptingPaused() const
{
    return std::any_of(m_listeners.cbegin(), m_listeners.cend(), [](const HttpListener *l) { return l->isPaused(); });
}

qint64 DevServer::failedAccepts() const
{
    qint64 n = 0;
    for (const HttpListener *l : m_listeners)
        n += l->failedAccepts();
    return n;
}

void DevServer::accept(qintptr descriptor)
{
    auto *connection = new HttpConnection(
        descriptor, m_limits, &m_budget,
        [this](const HttpRequest &request, const HttpConnection &c) { return respond(request, c); }, this);
    // The new connection is counted before the cap check, so reaching maxConnections holds every
    // listener.
    ++m_connections;
    if (m_connections >= m_limits.maxConnections)
        holdListeners(true);
    connect(connection, &HttpConnection::refused, this, [connection](int status, const QByteArray &line) {
        // Method and path only: the query of a refused request may hold a secret.
        const QList<QByteArray> parts = line.split(' ');
        const QByteArray target = parts.value(1);
        // The target is the second space-separated piece of the request line (empty when there is
        // none), cut before any "?".
        const QString path = QString::fromLatin1(target.left(target.contains('?') ? target.indexOf('?') : target.size()));
        // One arg() for all: a "%2" the path brings is text, not a place.
        ServerLog::write(QStringLiteral("%1 %2 (from %3) -> %4")
                             .arg(loggable(clipped(QString::fromLatin1(parts.value(0)), kLoggedMethod)),
                                  loggable(clipped(path, kLoggedTarget)), connection->peerAddress().toString(),
                                  QString::number(status)));
    });
    connect(connection, &HttpConnection::closed, this, [this] {
        // Dropping below the cap releases the listeners. resumeSoon() goes to every listener, held
        // or not, because a paused listener may have been stopped by a lack of descriptors.
        --m_connections;
        if (m_connections < m_limits.maxConnections)
            holdListeners(false);
        // A descriptor is free again.
        for (HttpListener *l : m_listeners)
            l->resumeSoon();
    });
}

void DevServer::holdListeners(bool held)
{
    // Switching only on a real change keeps the "connections open" line to one per hold.
    if (held == m_listenersHeld)
        return;
    m_listenersHeld = held;
    if (held)
        ServerLog::write(QStringLiteral("%1 connections open; new ones wait until one closes").arg(m_connections));
    for (HttpListener *l : m_listeners)
        l->setHeld(held);
}

void DevServer::addHandlers(std::unique_ptr<HandlerGroup> group)
{
    group->registerRoutes(m_routes);
    m_groups.push_back(std::move(group));
}

ApiReply DevServer::dispatch(const ApiRequest &request)
{
    QStringList args;
    // The route match fills args, and the request copy carries them to the handler through
    // setArgs().
    const RouteTable::Route *route = m_routes.match(request.encodedPath(), &args);
    if (!route)
        return ApiReply::refuse(QStringLiteral("请求的接口不存在")).withStatus(404);

    // Only routes marked Check are checked, and only when checks are enabled. A request without
    // checkAccount passes; only an unknown, non-empty account is refused.
    if (m_checkAccounts && route->accountCheck == RouteTable::AccountCheck::Check) {
        const QString account = request.param(QStringLiteral("checkAccount"));
        if (!account.isEmpty() && !m_store->isKnownAccount(account))
            return ApiReply::invalidAccount();
    }

    ApiRequest routed = request;
    routed.setArgs(args);
    try {
        // A handler may change the store freely; nothing becomes permanent until commit() below.
        const ApiReply reply = route->handler(routed);
        // HEAD answers as GET would and changes nothing.
        if (request.method() == QLatin1String("HEAD")) {
            // Rolling back undoes any change the handler made, so a HEAD request leaves the state
            // as a GET would have found it.
            m_store->rollback();
            return reply;
        }
        // What the answer reports is on disk before it goes out; a save
        // that fails leaves the state as it was before the request.
        if (!m_store->commit())
            return ApiReply::refuse(QStringLiteral("服务器保存数据失败，请稍后重试")).withStatus(500);
        // Reached only after a successful commit, so the state the reply reports is already saved.
        return reply;
    } catch (const std::exception &e) {
        // The exception text is escaped like any other log text, so a newline inside it cannot
        // forge a log line.
        ServerLog::write(QStringLiteral("  handler error: %1").arg(loggable(QString::fromUtf8(e.what()))));
    } catch (...) {
        ServerLog::write(QStringLiteral("  handler error"));
    }
    // A handler that failed half-way changes nothing.
    m_store->rollback();
    return ApiReply::refuse(QStringLiteral("服务器内部错误，请稍后重试")).withStatus(500);
}

QString DevServer::loggable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Works per UTF-16 unit. For example "a\nb" logs as "a\\nb" and U+0085 as "\\x85". U+2028 logs
    // as "\\x2028", because a width of 2 is only a minimum.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\n')
            out += QStringLiteral("\\n");
        else if (u == '\r')
            out += QStringLiteral("\\r");
        else if (u == '\t')
            out += QStringLiteral("\\t");
        else if (u == 0)
            out += QStringLiteral("\\0");
        else if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029)
            out += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString DevServer::loggableQuery(const ApiRequest &request)
{
    QStringList parts;
    bool inSecret = false;
    // Example: the query "password=a&b&page=1" splits into the items password, b and page, and
    // logs as "password=***&***&page=1". An empty secret logs as "password=" so that its absence
    // still shows.
    for (const auto &item : request.queryItems()) {
        if (isSecretKey(item.first)) {
            inSecret = true;
            parts.append(loggable(item.first) + (item.second.isEmpty() ? QStringLiteral("=") : QStringLiteral("=***")));
            continue;
        }
        // Pieces of a secret split off by a raw "&" run up to the next
        // parameter the client really sends.
        if (inSecret && !isKnownParameter(item.first)) {
            parts.append(QStringLiteral("***"));
            continue;
        }
        inSecret = false;
        parts.append(loggable(item.first) + QLatin1Char('=') + loggable(item.second));
    }
    // Consecutive masked pieces say no more than one.
    parts.erase(std::unique(parts.begin(), parts.end(),
                            [](const QString &a, const QString &b) {
                                return a == QLatin1String("***") && b == a;
                            }),
                parts.end());
    return parts.join(QLatin1Char('&'));
}

HttpResponse DevServer::respond(const HttpRequest &httpRequest, const HttpConnection &connection)
{
    const QString origin = !m_publicUrl.isEmpty() ? m_publicUrl
                                                  : QStringLiteral("http://%1:%2")
                                                        .arg(hostText(connection.localAddress()))
                                                        .arg(connection.localPort());
    const ApiRequest request = ApiRequest::fromHttp(httpRequest, origin);
    HttpResponse response;
    // The API uses GET and POST; HEAD is GET without the body.
    const bool known = httpRequest.method == "GET" || httpRequest.method == "POST" || httpRequest.method == "HEAD";
    ApiReply reply;
    if (known) {
        reply = dispatch(request);
    } else {
        reply = ApiReply::refuse(QStringLiteral("不支持的请求方法")).withStatus(405);
        response.headers.append(qMakePair(QByteArray("Allow"), QByteArray("GET, HEAD, POST")));
    }
    // The path as it came (escapes kept: "%2F" is not "/"), the query with
    // its secrets masked.
    const QString target = request.target();
    // Splitting at the first "?" keeps the path undecoded and logs the query only in masked form.
    const qsizetype queryAt = target.indexOf(QLatin1Char('?'));
    ServerLog::write(QStringLiteral("%1 %2 %3 -> %4")
                         .arg(loggable(clipped(request.method(), kLoggedMethod)),
                              loggable(clipped(queryAt < 0 ? target : target.left(queryAt), kLoggedTarget)),
                              clipped(loggableQuery(request), kLoggedTarget), QString::number(reply.status())));
    response.status = reply.status();
    response.contentType = reply.mimeType();
    response.body = reply.body();
    response.holdMs = m_holdMs;
    // A hold for the request's path replaces the server-wide delay and may also cut the response.
    // Paths with no hold use m_holdMs.
    const auto held = m_pathHolds.constFind(request.path());
    if (held != m_pathHolds.cend()) {
        response.holdMs = held->ms;
        response.cut = held->fail;
    }
    return response;
}

void DevServer::setPathHold(const QString &path, int ms, bool fail)
{
    // A negative delay is stored as 0, so the hold then only applies its fail flag.
    m_pathHolds.insert(path, PathHold {ms > 0 ? ms : 0, fail});
}
