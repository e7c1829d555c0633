#include "DevServer.h"

#include "AccountHandlers.h"
#include "BuildingHandlers.h"
#include "CommissionHandlers.h"
#include "CustomerHandlers.h"
#include "HandlerGroup.h"
#include "MessageHandlers.h"
#include "NewsHandlers.h"
#include "OrganizationHandlers.h"
#include "PointsHandlers.h"
#include "ServerLog.h"
#include "StaticHandlers.h"
#include "SystemHandlers.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

// Parameter names whose values never reach the log, in any letter case
// ("Password=" is as secret as "password=").
bool isSecretKey(const QString &key)
{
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

constexpr int kAcceptRetryMs = 500;

} // namespace

DevServer::DevServer(QObject *parent)
    : QAbstractHttpServer(parent)
    , m_store(std::make_unique<DataStore>())
{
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

quint16 DevServer::listen(const QHostAddress &address, quint16 port)
{
    const quint16 bound = QAbstractHttpServer::listen(address, port);
    if (bound != 0) {
        const QList<QTcpServer *> listeners = servers();
        if (!listeners.isEmpty())
            watchAccepting(listeners.constLast());
    }
    return bound;
}

void DevServer::watchAccepting(QTcpServer *listener)
{
    // QTcpServer stops accepting for good after a resource error (no file
    // descriptors left); try again until connections come in again.
    auto *retry = new QTimer(listener);
    retry->setSingleShot(true);
    retry->setInterval(kAcceptRetryMs);
    auto paused = std::make_shared<bool>(false);
    connect(listener, &QTcpServer::acceptError, listener, [listener, retry, paused](QAbstractSocket::SocketError) {
        if (!*paused)
            ServerLog::write(QStringLiteral("cannot accept connections (%1); trying again")
                                 .arg(loggable(listener->errorString())));
        *paused = true;
        retry->start();
    });
    connect(retry, &QTimer::timeout, listener, [listener] { listener->resumeAccepting(); });
    connect(listener, &QTcpServer::newConnection, listener, [paused] {
        if (*paused)
            ServerLog::write(QStringLiteral("accepting connections again"));
        *paused = false;
    });
}

void DevServer::addHandlers(std::unique_ptr<HandlerGroup> group)
{
    group->registerRoutes(m_routes);
    m_groups.push_back(std::move(group));
}

ApiReply DevServer::dispatch(const ApiRequest &request)
{
    QStringList args;
    const RouteTable::Route *route = m_routes.match(request.encodedPath(), &args);
    if (!route)
        return ApiReply::refuse(QStringLiteral("请求的接口不存在")).withStatus(404);

    if (m_checkAccounts && route->accountCheck == RouteTable::AccountCheck::Check) {
        const QString account = request.param(QStringLiteral("checkAccount"));
        if (!account.isEmpty() && !m_store->isKnownAccount(account))
            return ApiReply::invalidAccount();
    }

    ApiRequest routed = request;
    routed.setArgs(args);
    try {
        const ApiReply reply = route->handler(routed);
        // What the answer reports is on disk before it goes out; a save
        // that fails leaves the state as it was before the request.
        if (!m_store->commit())
            return ApiReply::refuse(QStringLiteral("服务器保存数据失败，请稍后重试")).withStatus(500);
        return reply;
    } catch (const std::exception &e) {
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

bool DevServer::handleRequest(const QHttpServerRequest &httpRequest, QTcpSocket *socket)
{
    const QString origin = !m_publicUrl.isEmpty()
                               ? m_publicUrl
                               : QStringLiteral("http://%1:%2").arg(hostText(socket->localAddress())).arg(socket->localPort());
    const ApiRequest request = ApiRequest::fromHttp(httpRequest, origin);
    const ApiReply reply = dispatch(request);
    ServerLog::write(QStringLiteral("%1 %2 %3 -> %4")
                         .arg(request.method(), loggable(request.path()), loggableQuery(request))
                         .arg(reply.status()));
    const bool close = httpRequest.value("Connection").toLower().contains("close");
    {
        QHttpServerResponder responder = makeResponder(httpRequest, socket);
        const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.status());
        const QByteArray body = reply.body();
        if (httpRequest.method() == QHttpServerRequest::Method::Head) {
            // The headers a GET would get, without the body.
            responder.writeStatusLine(status);
            responder.writeHeader("Content-Type", reply.mimeType());
            responder.writeHeader("Content-Length", QByteArray::number(body.size()));
            if (close)
                responder.writeHeader("Connection", "close");
            responder.writeBody(QByteArray());
        } else if (close) {
            responder.write(body, {{"Content-Type", reply.mimeType()}, {"Connection", "close"}}, status);
        } else {
            responder.write(body, {{"Content-Type", reply.mimeType()}}, status);
        }
    }
    if (close)
        socket->disconnectFromHost();
    return true;
}

void DevServer::missingHandler(const QHttpServerRequest &httpRequest, QTcpSocket *socket)
{
    // Not reached: handleRequest() answers every request.
    QHttpServerResponder responder = makeResponder(httpRequest, socket);
    responder.write(ApiReply::refuse(QStringLiteral("请求的接口不存在")).body(),
                    {{"Content-Type", "application/json; charset=utf-8"}},
                    QHttpServerResponder::StatusCode::NotFound);
}
