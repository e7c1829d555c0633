#pragma once

#include "ApiReply.h"
#include "ApiRequest.h"
#include "DataStore.h"
#include "RouteTable.h"

#include <QAbstractHttpServer>
#include <QHostAddress>

#include <memory>
#include <vector>

class HandlerGroup;
class QTcpServer;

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

    // Loads the sample data from `dir` (the built-in data when empty); the
    // state lives in memory for the run.
    bool loadData(const QString &dir, QString *error);
    // Keeps the state in the SQLite file `file`, seeded from `dir` the
    // first time or with `reset` (see DataStore::open).
    bool openData(const QString &file, const QString &dir, bool reset, QString *error);

    // Listens like QAbstractHttpServer::listen and keeps accepting: when
    // accepting fails for want of file descriptors, the listener tries
    // again every half second and logs when it accepts again.
    quint16 listen(const QHostAddress &address = QHostAddress::Any, quint16 port = 0);

    // "http://host:port" used for absolute addresses in answers; empty
    // (default): the server's own address the request arrived on.
    void setPublicUrl(const QString &url) { m_publicUrl = url; }
    QString publicUrl() const { return m_publicUrl; }
    DataStore &store() { return *m_store; }

    // Adds a group of request forms (the standard groups are installed by
    // the constructor).
    void addHandlers(std::unique_ptr<HandlerGroup> group);
    const RouteTable &routes() const { return m_routes; }

    // When off, "checkAccount" is never refused (default on).
    void setAccountCheckEnabled(bool enabled) { m_checkAccounts = enabled; }
    bool isAccountCheckEnabled() const { return m_checkAccounts; }

    // Holds every answer this many milliseconds before it goes out (0, the
    // default: at once). The request is handled when it arrives; only the
    // answer waits, so a client sees every request of a screen in flight.
    void setAnswerHold(int ms) { m_holdMs = ms > 0 ? ms : 0; }
    int answerHold() const { return m_holdMs; }

    // Answers one request without the network (used by handleRequest()).
    ApiReply dispatch(const ApiRequest &request);

    // The query of `request` for the log: secrets masked (also the parts of
    // a secret that a raw "&" split off), control characters escaped.
    static QString loggableQuery(const ApiRequest &request);
    // `text` with control characters written as \n, \r, \t, \0 or \xNN.
    static QString loggable(const QString &text);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    void installStandardHandlers();
    void watchAccepting(QTcpServer *listener);
    void writeHeldAnswer(bool headOnly, const ApiReply &reply, QTcpSocket *socket);

    std::unique_ptr<DataStore> m_store;
    RouteTable m_routes;
    std::vector<std::unique_ptr<HandlerGroup>> m_groups;
    bool m_checkAccounts = true;
    int m_holdMs = 0;
    QString m_publicUrl;
};
