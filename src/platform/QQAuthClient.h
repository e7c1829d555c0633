#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace platform {

// The QQ sign-in client: authorises the application with the user's QQ
// account (OAuth 2), keeps the access token and fetches the user's
// information. Every signal is emitted on the main thread.
//
// A cancelled or failed authorisation emits loginFailed() at most; the
// caller is free to ignore it. Screens create their client through create(),
// so tests can hand out a scripted double instead (setFactory()).
class QQAuthClient : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<QQAuthClient *(const QString &appId, QObject *parent)>;

    explicit QQAuthClient(const QString &appId, QObject *parent = nullptr);
    ~QQAuthClient() override;

    // A new client for `appId`: from the installed factory, else the
    // network client (QQAuthNetworkClient).
    static QQAuthClient *create(const QString &appId, QObject *parent = nullptr);
    // Replaces the factory; an empty one restores the network client.
    static void setFactory(Factory factory);

    QString appId() const { return m_appId; }

    // Starts an authorisation asking for `permissions`. `inSafari` asks for
    // the system browser rather than an embedded page where the client has
    // the choice. False when it could not start.
    virtual bool authorize(const QStringList &permissions, bool inSafari) = 0;
    // The access token of the last successful authorisation ("" before).
    virtual QString accessToken() const = 0;
    // Starts the user-information call; false (and no signal) when the
    // client cannot start it, e.g. without an access token.
    virtual bool getUserInfo() = 0;

Q_SIGNALS:
    // The authorisation succeeded; accessToken() holds the token.
    void loginSucceeded();
    // The authorisation was cancelled or failed.
    void loginFailed(bool cancelled);
    // Answer of getUserInfo(): `returnCode` 0 on success, otherwise an error
    // code with `errorMessage`; `info` holds the returned fields.
    void userInfoReceived(int returnCode, const QString &errorMessage, const QVariantMap &info);

private:
    QString m_appId;
};

} // namespace platform
