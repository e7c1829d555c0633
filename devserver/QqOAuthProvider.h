#pragma once

#include "HandlerGroup.h"
#include "ApiReply.h"
#include "ApiRequest.h"

#include <QDateTime>
#include <QHash>
#include <QString>

class DevServer;

// A minimal QQ sign-in provider (OAuth 2 authorisation code) for the
// client's QQ road on a development machine:
//
//   GET  /qq/authorize?response_type=code&client_id=&redirect_uri=&state=&scope=
//        a page with a QQ number field and the button "授权并登录"
//   GET  /qq/authorize/approve?qq=&client_id=&redirect_uri=&state=
//        gives out a one-time code and sends the browser to
//        redirect_uri?code=…&state=… (a refresh page, since answers here
//        carry no Location header)
//   GET  /qq/authorize/deny?redirect_uri=&state=
//        sends the browser to redirect_uri?error=access_denied&state=…
//   POST /qq/token  (form: grant_type=authorization_code, code, client_id,
//        redirect_uri) → {"access_token", "token_type", "expires_in"}
//   GET  /qq/userinfo  (Authorization: Bearer <token>)
//        → {"ret": 0, "msg": "", "nickname", "gender", "figureurl_qq_1"}
//
// Only loopback redirect addresses are accepted. A QQ number always gets the
// same access token, so a binding made with it holds across restarts.
class QqOAuthProvider : public HandlerGroup
{
public:
    static constexpr int kCodeLifetimeSeconds = 600;

    QqOAuthProvider();
    ~QqOAuthProvider() override;

    // Adds the provider's routes to `server`.
    static void install(DevServer &server);

    void registerRoutes(RouteTable &routes) override;

    // The access token the provider gives for a QQ number.
    static QString tokenForQq(const QString &qq);

private:
    struct Grant
    {
        QString qq;
        QString clientId;
        QString redirectUri;
        QDateTime expires;
    };

    ApiReply authorizePage(const ApiRequest &r);
    ApiReply approve(const ApiRequest &r);
    ApiReply deny(const ApiRequest &r);
    ApiReply token(const ApiRequest &r);
    ApiReply userInfo(const ApiRequest &r);

    static bool isLoopbackRedirect(const QString &redirectUri);
    static ApiReply redirectPage(const QUrl &target);
    static ApiReply oauthError(const QString &error, const QString &description, int status = 400);

    QHash<QString, Grant> m_codes;
    QHash<QString, QString> m_tokens; // access token → QQ number
};
