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
#include <QTcpSocket>

#include <exception>

namespace {

bool isSecretKey(const QString &key)
{
    static const QStringList secrets = {
        QStringLiteral("password"), QStringLiteral("oldpassword"), QStringLiteral("newpassword"),
        QStringLiteral("oldPwd"),   QStringLiteral("pwd"),         QStringLiteral("mqq"),
    };
    return secrets.contains(key);
}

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
        return route->handler(routed);
    } catch (const std::exception &e) {
        ServerLog::write(QStringLiteral("  handler error: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        ServerLog::write(QStringLiteral("  handler error"));
    }
    return ApiReply::refuse(QStringLiteral("服务器内部错误，请稍后重试")).withStatus(500);
}

QString DevServer::loggableQuery(const ApiRequest &request)
{
    QStringList parts;
    for (const auto &item : request.queryItems()) {
        const QString value = isSecretKey(item.first) && !item.second.isEmpty()
                                  ? QStringLiteral("***") : item.second;
        parts.append(item.first + QLatin1Char('=') + value);
    }
    return parts.join(QLatin1Char('&'));
}

bool DevServer::handleRequest(const QHttpServerRequest &httpRequest, QTcpSocket *socket)
{
    const ApiRequest request = ApiRequest::fromHttp(httpRequest);
    const ApiReply reply = dispatch(request);
    ServerLog::write(QStringLiteral("%1 %2 %3 -> %4")
                         .arg(request.method(), request.path(), loggableQuery(request))
                         .arg(reply.status()));
    QHttpServerResponder responder = makeResponder(httpRequest, socket);
    const QByteArray mime = reply.mimeType();
    responder.write(reply.body(), {{"Content-Type", mime}},
                    static_cast<QHttpServerResponder::StatusCode>(reply.status()));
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
