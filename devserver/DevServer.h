#pragma once

#include "ApiReply.h"
#include "ApiRequest.h"
#include "DataStore.h"
#include "HttpConnection.h"
#include "RouteTable.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>

#include <memory>
#include <vector>

class HandlerGroup;
class HttpListener;

// The development server: routes every request under "/broker" through the
// table of request forms, applies the account check, wraps refusals in the
// JSON envelope and logs one line per request. Connections are its own
// (HttpListener, HttpConnection): requests are bounded in size and time.
// GET and POST run handlers; HEAD runs the GET handler and then forgets
// every change it made; any other method is answered 405.
//
//   DevServer server;
//   server.loadData({}, &error);          // built-in sample data
//   server.listen(QHostAddress::LocalHost, 8092);
class DevServer : public QObject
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
    // Counts ahead, after the data is loaded or opened, what the first
    // requests of a run would count (the figures of every member, store
    // and organisation, the stores' customer lists and commission sums,
    // the members' customers by state, the indexes), and gives each table
    // an array of its own, so that neither the first request of a kind
    // nor the first write waits for that. Nothing is written.
    void prepare();

    // Listens on `address`:`port` (0: a free port) and answers the bound
    // port, 0 on failure. May be called for several addresses. Out of file
    // descriptors, accepting pauses (logged once) until a connection closes.
    quint16 listen(const QHostAddress &address = QHostAddress::Any, quint16 port = 0);
    // Limits and time-outs of connections accepted from now on.
    void setLimits(const HttpLimits &limits) { m_limits = limits; }
    const HttpLimits &limits() const { return m_limits; }
    int connectionCount() const { return m_connections; }
    // Body bytes received of requests still being read, over all connections.
    qint64 bodyBytesHeld() const { return m_budget.bodyBytesHeld; }
    bool isAcceptingPaused() const;
    // accept() calls that failed for want of descriptors, since the start.
    qint64 failedAccepts() const;

Q_SIGNALS:
    // Accepting paused (out of file descriptors) or resumed.
    void acceptingPausedChanged(bool paused);

public:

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
    // default: at once), on a connection closed after it. The request is
    // handled when it arrives; only the answer waits, so a client sees
    // every request of a screen in flight.
    void setAnswerHold(int ms) { m_holdMs = ms > 0 ? ms : 0; }
    int answerHold() const { return m_holdMs; }
    // The answers of one path ("/broker/rest/building/isCollect") held
    // `ms` instead (0: at once), and with `fail` not written at all: the
    // connection is cut once the hold is over, as a network failure. The
    // request is still handled when it arrives.
    void setPathHold(const QString &path, int ms, bool fail = false);
    void clearPathHolds() { m_pathHolds.clear(); }

    // Answers one request without the network. A HEAD request's changes
    // are rolled back instead of saved.
    ApiReply dispatch(const ApiRequest &request);

    // The query of `request` for the log: secrets masked (also the parts of
    // a secret that a raw "&" split off), control characters escaped.
    static QString loggableQuery(const ApiRequest &request);
    // `text` with control characters written as \n, \r, \t, \0 or \xNN.
    static QString loggable(const QString &text);

private:
    void installStandardHandlers();
    void accept(qintptr descriptor);
    // At maxConnections new connections wait in the listen queue.
    void holdListeners(bool held);
    HttpResponse respond(const HttpRequest &request, const HttpConnection &connection);

    std::unique_ptr<DataStore> m_store;
    RouteTable m_routes;
    std::vector<std::unique_ptr<HandlerGroup>> m_groups;
    bool m_checkAccounts = true;
    int m_holdMs = 0;
    struct PathHold
    {
        int ms = 0;
        bool fail = false;
    };
    QHash<QString, PathHold> m_pathHolds;
    QString m_publicUrl;
    HttpLimits m_limits;
    HttpBudget m_budget;
    std::vector<HttpListener *> m_listeners;
    int m_connections = 0;
    bool m_listenersHeld = false;
};
