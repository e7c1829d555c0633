#pragma once

#include "ApiReply.h"
#include "ApiRequest.h"
#include "DataStore.h"
#include "RouteTable.h"

#include <QAbstractHttpServer>

#include <memory>
#include <vector>

class HandlerGroup;

// The development server: routes every request under "/broker" through the
// table of request forms, applies the account check, wraps refusals in the
// JSON envelope and logs one line per request.
//
//   DevServer server;
//   server.loadData({}, &error);          // built-in sample data
//   server.listen(QHostAddress::LocalHost, 8092);
class DevServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    explicit DevServer(QObject *parent = nullptr);
    ~DevServer() override;

    // Loads the sample data from `dir` (the built-in data when empty).
    bool loadData(const QString &dir, QString *error);
    DataStore &store() { return *m_store; }

    // Adds a group of request forms (the standard groups are installed by
    // the constructor).
    void addHandlers(std::unique_ptr<HandlerGroup> group);
    const RouteTable &routes() const { return m_routes; }

    // When off, "checkAccount" is never refused (default on).
    void setAccountCheckEnabled(bool enabled) { m_checkAccounts = enabled; }
    bool isAccountCheckEnabled() const { return m_checkAccounts; }

    // Answers one request without the network (used by handleRequest()).
    ApiReply dispatch(const ApiRequest &request);

    // The query of `request` for the log, with secrets masked.
    static QString loggableQuery(const ApiRequest &request);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    void installStandardHandlers();

    std::unique_ptr<DataStore> m_store;
    RouteTable m_routes;
    std::vector<std::unique_ptr<HandlerGroup>> m_groups;
    bool m_checkAccounts = true;
};
