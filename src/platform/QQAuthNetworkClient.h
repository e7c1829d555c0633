#pragma once

#include "platform/QQAuthClient.h"

#include <QPointer>
#include <QUrl>


class QNetworkReply;
class QOAuth2AuthorizationCodeFlow;
class QOAuthHttpServerReplyHandler;
class QTimer;

namespace platform {

class DeadlineNetworkAccessManager;

// Configuration keys of the QQ sign-in provider (see Config).
namespace QQAuthConfigKey {
// Unset, each is its path on the host of the server's base address.
inline constexpr char AuthorizeUrl[] = "qq/authorizeUrl"; // "/qq/authorize"
inline constexpr char TokenUrl[] = "qq/tokenUrl";         // "/qq/token"
inline constexpr char UserInfoUrl[] = "qq/userInfoUrl";   // "/qq/userinfo"
} // namespace QQAuthConfigKey

// The QQ sign-in client on QtNetworkAuth: an OAuth 2 authorisation-code
// flow whose authorisation page opens in the desktop's browser (through
// UrlOpener; without a browser the address is shown in an alert and put on
// the clipboard) and whose answer comes back to a one-shot listener on the
// loopback interface. The listener closes once the code has been exchanged
// for a token, after a failure, or when no answer completes within five
// minutes (reported as a cancelled authorisation).
//
// The user-information call sends the token as a bearer header (never in
// the address) with "oauth_consumer_key" = the application id and expects
// {"ret": 0, "msg": "", ...fields}.
class QQAuthNetworkClient : public QQAuthClient
{
    Q_OBJECT
public:
    static constexpr int kListenTimeoutMs = 5 * 60 * 1000;

    explicit QQAuthNetworkClient(const QString &appId, QObject *parent = nullptr);
    ~QQAuthNetworkClient() override;

    bool authorize(const QStringList &permissions, bool inSafari) override;
    QString accessToken() const override { return m_token; }
    bool getUserInfo() override;

    // Provider addresses: the configured ones, otherwise on the host of the
    // server's base address.
    static QUrl authorizeUrl();
    static QUrl tokenUrl();
    static QUrl userInfoUrl();

    // The loopback address the provider redirects to while an
    // authorisation waits (empty otherwise).
    QUrl redirectUri() const;
    bool isAuthorizing() const;

private:
    void finishAuthorization(bool granted, bool cancelled);
    void userInfoFinished(QNetworkReply *reply);

    DeadlineNetworkAccessManager *m_network = nullptr;
    QPointer<QOAuth2AuthorizationCodeFlow> m_flow;
    QPointer<QOAuthHttpServerReplyHandler> m_handler;
    QPointer<QNetworkReply> m_userInfoReply;
    QTimer *m_listenTimer = nullptr;
    QString m_token;
};

} // namespace platform
