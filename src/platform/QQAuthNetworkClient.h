#pragma once

#include "platform/QQAuthClient.h"

#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QOAuth2AuthorizationCodeFlow;
class QOAuthHttpServerReplyHandler;
class QTimer;

namespace platform {

// Configuration keys of the QQ sign-in provider (see Config).
namespace QQAuthConfigKey {
inline constexpr char AuthorizeUrl[] = "qq/authorizeUrl"; // "http://127.0.0.1:8092/qq/authorize"
inline constexpr char TokenUrl[] = "qq/tokenUrl";         // "http://127.0.0.1:8092/qq/token"
inline constexpr char UserInfoUrl[] = "qq/userInfoUrl";   // "http://127.0.0.1:8092/qq/userinfo"
} // namespace QQAuthConfigKey

// The QQ sign-in client on QtNetworkAuth: an OAuth 2 authorisation-code
// flow whose authorisation page opens in the desktop's browser (through
// UrlOpener) and whose answer comes back to a one-shot listener on the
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

    // Provider addresses from the configuration (defaults: the development
    // server on 127.0.0.1:8092).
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

    QNetworkAccessManager *m_network = nullptr;
    QPointer<QOAuth2AuthorizationCodeFlow> m_flow;
    QPointer<QOAuthHttpServerReplyHandler> m_handler;
    QPointer<QNetworkReply> m_userInfoReply;
    QTimer *m_listenTimer = nullptr;
    QString m_token;
};

} // namespace platform
