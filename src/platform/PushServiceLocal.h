#pragma once

#include "platform/PushService.h"

#include <QPointer>

class QLocalServer;
class QLocalSocket;

namespace platform {

// The desktop's push stand-in. Delivery is off (no token ever comes), so the
// application announces its generated device identifier instead. Payloads
// still arrive the way a user delivers one: a later invocation of the
// application with "--push JSON" hands the payload to the running instance
// over a local socket that only the same user may open.
//
// Wire form: the client sends the payload as one line of compact JSON; the
// server answers "ok" or "error: <reason>" on one line and closes.
class PushServiceLocal : public PushService
{
    Q_OBJECT
public:
    // `serverName` names the socket; the default is per user and per
    // configuration folder, in the user's runtime folder.
    explicit PushServiceLocal(const QString &serverName = defaultServerName(), QObject *parent = nullptr);
    ~PushServiceLocal() override;

    bool remoteNotificationsEnabled() const override { return false; }
    // Delivery is off: neither a token nor a failure is reported.
    void registerForRemoteNotifications() override {}

    // Starts taking payloads from later invocations. False when another
    // instance already listens under the name or the socket cannot be made.
    bool listen();
    bool isListening() const;
    QString serverName() const { return m_serverName; }
    // The socket's path while listening.
    QString socketPath() const;

    // Whether an instance listens under `serverName`.
    static bool isInstanceRunning(const QString &serverName = defaultServerName(), int timeoutMs = 1000);
    // Hands `payload` (already checked with parsePayload) to the running
    // instance; true once that instance has taken it. On failure `error`
    // says why.
    static bool sendToRunningInstance(const QVariantMap &payload,
                                      const QString &serverName = defaultServerName(),
                                      QString *error = nullptr, int timeoutMs = 3000);
    static QString defaultServerName();

private:
    void acceptConnections();
    void readFrom(QLocalSocket *socket);

    QString m_serverName;
    QPointer<QLocalServer> m_server;
};

} // namespace platform
