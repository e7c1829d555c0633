/*
 * Carries payloads from a later invocation to the running one over a QLocalSocket. listen creates
 * the server unless another instance already answers under the name. acceptConnections adopts each
 * client, and readFrom reads one line, checks it with parsePayload, answers, disconnects and emits
 * the payload on success. A per-socket "done" property stops a socket from being answered twice.
 * sendToRunningInstance is the client side of the same wire form.
 */
#include "platform/PushServiceLocal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace platform {

namespace {
// Each accepted connection has this long to finish its line.
constexpr int kConnectionTimeoutMs = 5000;
}

PushServiceLocal::PushServiceLocal(const QString &serverName, QObject *parent)
    : PushService(parent)
    , m_serverName(serverName)
{
}

PushServiceLocal::~PushServiceLocal()
{
    // Stops listening; the server itself is deleted as a child.
    if (m_server)
        m_server->close();
}

QString PushServiceLocal::defaultServerName()
{
    // One name per user and configuration folder: another user, or a test
    // with its own folders, never meets this instance's socket.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The first 16 hex characters of the SHA-1 keep the name short.
    const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString name = QStringLiteral("broker-push-") + QString::fromLatin1(hash.left(16));
    // In the user's own runtime folder (not shared with other users, unlike
    // the temporary folder), nobody else can take the name first.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime folder, the bare name is left for QLocalServer to place.
    return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
}

bool PushServiceLocal::isInstanceRunning(const QString &serverName, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    // Used only as a probe: the connection is dropped at once, and the server later discards it.
    const bool connected = socket.waitForConnected(timeoutMs);
    if (connected)
        socket.abort();
    return connected;
}

bool PushServiceLocal::listen()
{
    if (m_server && m_server->isListening())
        return true;
    // A live instance owns the name, so its socket file must not be removed.
    if (isInstanceRunning(m_serverName))
        return false;
    // A socket file left behind by an instance that ended without closing
    // it would block the name.
    QLocalServer::removeServer(m_serverName);
    auto *server = new QLocalServer(this);
    // Only the same user may connect.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    server->setMaxPendingConnections(8);
    if (!server->listen(m_serverName)) {
        qWarning("Push payloads from later invocations cannot be received: %s",
                 qPrintable(server->errorString()));
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &PushServiceLocal::acceptConnections);
    m_server = server;
    return true;
}

bool PushServiceLocal::isListening() const
{
    return m_server && m_server->isListening();
}

QString PushServiceLocal::socketPath() const
{
    return m_server ? m_server->fullServerName() : QString();
}

void PushServiceLocal::acceptConnections()
{
    // One newConnection signal may stand for several clients, so all pending ones are taken.
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket *socket = m_server->nextPendingConnection();
        if (!socket)
            break;
        // Sockets are parented to the service, so they go with it. Disconnection frees each one
        // earlier.
        socket->setParent(this);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A client that never finishes its line is dropped.
        QTimer::singleShot(kConnectionTimeoutMs, socket, [socket] { socket->abort(); });
        // Data that came in before readyRead was connected will not signal again.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void PushServiceLocal::readFrom(QLocalSocket *socket)
{
    // A socket that has been answered ignores further data.
    if (socket->property("done").toBool())
        return;
    if (!socket->canReadLine()) {
        // A valid line takes at most kMaxPayloadBytes + 1 bytes with its newline. More bytes
        // without a newline are refused before the whole line is buffered.
        if (socket->bytesAvailable() > kMaxPayloadBytes + 1) {
            socket->setProperty("done", true);
            socket->write("error: the payload is too large\n");
            socket->disconnectFromServer();
        }
        return;
    }
    socket->setProperty("done", true);
    // Trimming drops the newline, and parsePayload then applies the size limit.
    const QByteArray line = socket->readLine(kMaxPayloadBytes + 2).trimmed();
    QString error;
    const std::optional<QVariantMap> payload = parsePayload(line, &error);
    socket->write(payload ? QByteArray("ok\n") : "error: " + error.toUtf8() + '\n');
    socket->flush();
    socket->disconnectFromServer();
    // The payload is emitted only after the client's answer has been written.
    if (payload)
        Q_EMIT didReceiveRemoteNotification(*payload);
}

bool PushServiceLocal::sendToRunningInstance(const QVariantMap &payload, const QString &serverName,
                                             QString *error, int timeoutMs)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return fail(QStringLiteral("no running instance takes push payloads"));
    // Compact JSON escapes newlines inside strings, so the only newline is the terminator.
    const QByteArray line = QJsonDocument(QJsonObject::fromVariantMap(payload)).toJson(QJsonDocument::Compact) + '\n';
    // This is the server's limit: a JSON text of exactly 65536 bytes plus its newline passes.
    if (line.size() > kMaxPayloadBytes + 1)
        return fail(QStringLiteral("the payload is too large"));
    socket.write(line);
    if (!socket.waitForBytesWritten(timeoutMs))
        return fail(QStringLiteral("the running instance did not take the payload"));
    // The answer may arrive in pieces, and each wait has its own timeout, so the total wait can be
    // longer.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return fail(QStringLiteral("the running instance did not answer"));
    }
    const QByteArray answer = socket.readLine().trimmed();
    socket.disconnectFromServer();
    if (answer == "ok")
        return true;
    // Any other answer, such as the server's "error: …" line, becomes the reason as it is.
    return fail(QString::fromUtf8(answer));
}

} // namespace platform
