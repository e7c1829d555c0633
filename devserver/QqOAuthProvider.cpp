/*
 * Plays the QQ side of an OAuth 2 authorisation-code sign-in for a local client, with every route
 * skipping the account check. The path runs from authorizePage to approve or deny, then back to
 * the client's loopback redirect address, then token, then userInfo. Two in-memory tables link the
 * steps: m_codes holds one-time codes with their grant until token consumes them, and m_tokens
 * maps issued access tokens to QQ numbers for userInfo. Every value placed in a page is
 * HTML-escaped.
 */
#include "QqOAuthProvider.h"

#include "DevServer.h"
#include "RouteTable.h"
#include "ServerLog.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

namespace {

// Every request value placed into a page, including inside attribute values, goes through this
// escape.
QString html(const QString &text)
{
    return text.toHtmlEscaped();
}

// Wraps a body fragment in a small UTF-8 HTML page. Only the title is escaped here, so callers
// must escape anything they put into the body.
ApiReply page(const QString &title, const QString &body)
{
    const QString document = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title>"
        "<style>body{font-family:sans-serif;margin:2em;max-width:28em}"
        "button{font-size:1.1em;padding:.5em 1.5em}input{font-size:1.1em}</style>"
        "</head><body>%2</body></html>").arg(html(title), body);
    return ApiReply::content(document.toUtf8(), "text/html; charset=utf-8");
}

// Builds a 32-character code from an alphabet without look-alike characters. Subtracting 1 from
// sizeof keeps the terminating NUL out of the draw, and the system generator is used, not a seeded
// one.
QString randomCode()
{
    QString code;
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    for (int i = 0; i < 32; ++i)
        code.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]));
    return code;
}

} // namespace

QqOAuthProvider::QqOAuthProvider() = default;
QqOAuthProvider::~QqOAuthProvider() = default;

void QqOAuthProvider::install(DevServer &server)
{
    server.addHandlers(std::make_unique<QqOAuthProvider>());
}

void QqOAuthProvider::registerRoutes(RouteTable &routes)
{
    using std::bind_front;
    const auto skip = RouteTable::AccountCheck::Skip;
    routes.add(QStringLiteral("/qq/authorize"), bind_front(&QqOAuthProvider::authorizePage, this), skip);
    routes.add(QStringLiteral("/qq/authorize/approve"), bind_front(&QqOAuthProvider::approve, this), skip);
    routes.add(QStringLiteral("/qq/authorize/deny"), bind_front(&QqOAuthProvider::deny, this), skip);
    routes.add(QStringLiteral("/qq/token"), bind_front(&QqOAuthProvider::token, this), skip);
    routes.add(QStringLiteral("/qq/userinfo"), bind_front(&QqOAuthProvider::userInfo, this), skip);
}

// Deterministic: the SHA-256 of a fixed prefix plus the QQ number, of which the first 30 hex
// digits are kept and uppercased behind "QQ", giving 32 characters. The same number therefore
// always yields the same token.
QString QqOAuthProvider::tokenForQq(const QString &qq)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray(QByteArrayLiteral("devserver-qq-token:") + qq.toUtf8()), QCryptographicHash::Sha256);
    return QStringLiteral("QQ") + QString::fromLatin1(digest.toHex().left(30)).toUpper();
}

bool QqOAuthProvider::isLoopbackRedirect(const QString &redirectUri)
{
    const QUrl url(redirectUri, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("http") || url.hasFragment())
        return false;
    const QString host = url.host();
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The target is fully encoded and then HTML-escaped, so it is safe inside both the refresh tag and
// the link's href.
ApiReply QqOAuthProvider::redirectPage(const QUrl &target)
{
    const QString link = html(target.toString(QUrl::FullyEncoded));
    return page(QStringLiteral("QQ登录"),
                QStringLiteral("<meta http-equiv=\"refresh\" content=\"0;url=%1\">"
                               "<p>正在返回应用… <a id=\"continue\" href=\"%1\">继续</a></p>").arg(link));
}

// Gives the OAuth error object as bare JSON with status 400 unless a caller passes another.
ApiReply QqOAuthProvider::oauthError(const QString &error, const QString &description, int status)
{
    return ApiReply::bareJson(QJsonObject{{QStringLiteral("error"), error},
                                          {QStringLiteral("error_description"), description}})
        .withStatus(status);
}

// state may be empty, but a missing client_id or a non-loopback redirect gets a 400 page. The
// hidden fields carry client_id, redirect_uri and state into both forms, so approve and deny
// receive them again. The field's pattern mirrors approve's 5-to-12-digit rule.
ApiReply QqOAuthProvider::authorizePage(const ApiRequest &r)
{
    const QString clientId = r.param(QStringLiteral("client_id"));
    const QString redirectUri = r.param(QStringLiteral("redirect_uri"));
    const QString state = r.param(QStringLiteral("state"));
    if (clientId.isEmpty() || !isLoopbackRedirect(redirectUri))
        return page(QStringLiteral("QQ登录"), QStringLiteral("<p>授权请求无效：缺少应用标识或回调地址不是本机地址。</p>"))
            .withStatus(400);
    const QString hidden = QStringLiteral("<input type=\"hidden\" name=\"client_id\" value=\"%1\">"
                                          "<input type=\"hidden\" name=\"redirect_uri\" value=\"%2\">"
                                          "<input type=\"hidden\" name=\"state\" value=\"%3\">")
                               .arg(html(clientId), html(redirectUri), html(state));
    const QString body =
        QStringLiteral("<h2>QQ登录</h2><p>应用 %1 请求使用你的QQ帐号登录。</p>"
                       "<form id=\"approve\" method=\"get\" action=\"/qq/authorize/approve\">%2"
                       "<p><label>QQ号 <input name=\"qq\" value=\"10001\" pattern=\"[0-9]{5,12}\"></label></p>"
                       "<p><button type=\"submit\">授权并登录</button></p></form>"
                       "<form id=\"deny\" method=\"get\" action=\"/qq/authorize/deny\">%2"
                       "<p><button type=\"submit\">取消</button></p></form>")
            .arg(html(clientId), hidden);
    return page(QStringLiteral("QQ登录"), body);
}

// Re-checks everything the page passed along, since the approve address can be called directly. A
// QQ number is accepted after trimming spaces only if it is 5 to 12 digits.
ApiReply QqOAuthProvider::approve(const ApiRequest &r)
{
    const QString clientId = r.param(QStringLiteral("client_id"));
    const QString redirectUri = r.param(QStringLiteral("redirect_uri"));
    const QString qq = r.param(QStringLiteral("qq")).trimmed();
    static const QRegularExpression qqNumber(QStringLiteral("^[0-9]{5,12}$"));
    if (clientId.isEmpty() || !isLoopbackRedirect(redirectUri))
        return page(QStringLiteral("QQ登录"), QStringLiteral("<p>授权请求无效。</p>")).withStatus(400);
    if (!qqNumber.match(qq).hasMatch())
        return page(QStringLiteral("QQ登录"), QStringLiteral("<p>QQ号应为5到12位数字。</p>")).withStatus(400);

    // Expired codes are dropped on each approval. Codes that are never redeemed are therefore
    // removed only here or in token.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (auto it = m_codes.begin(); it != m_codes.end();)
        it = it->expires < now ? m_codes.erase(it) : std::next(it);
    const QString code = randomCode();
    // The grant remembers the client and redirect address so token can compare them, and it
    // expires kCodeLifetimeSeconds (600 s) from now.
    m_codes.insert(code, Grant{qq, clientId, redirectUri, now.addSecs(kCodeLifetimeSeconds)});

    QUrl target(redirectUri);
    QUrlQuery query(target);
    query.addQueryItem(QStringLiteral("code"), code);
    // state is percent-encoded before it is added, so a '&', '=' or '#' inside it stays within its
    // own query value.
    query.addQueryItem(QStringLiteral("state"), QString::fromLatin1(QUrl::toPercentEncoding(r.param(QStringLiteral("state")))));
    target.setQuery(query);
    return redirectPage(target);
}

// Only the redirect address is checked here. The client is sent back with error=access_denied and
// its state, and no code is created.
ApiReply QqOAuthProvider::deny(const ApiRequest &r)
{
    const QString redirectUri = r.param(QStringLiteral("redirect_uri"));
    if (!isLoopbackRedirect(redirectUri))
        return page(QStringLiteral("QQ登录"), QStringLiteral("<p>授权请求无效。</p>")).withStatus(400);
    QUrl target(redirectUri);
    QUrlQuery query(target);
    query.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    query.addQueryItem(QStringLiteral("state"), QString::fromLatin1(QUrl::toPercentEncoding(r.param(QStringLiteral("state")))));
    target.setQuery(query);
    return redirectPage(target);
}

// The form body is parsed as a query string. client_id and redirect_uri are compared only when the
// client sends them.
ApiReply QqOAuthProvider::token(const ApiRequest &r)
{
    if (r.method() != QLatin1String("POST"))
        return oauthError(QStringLiteral("invalid_request"), QStringLiteral("POST required"), 405);
    QUrlQuery form(QString::fromUtf8(r.body()));
    auto value = [&form](const char *name) {
        return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
    };
    if (value("grant_type") != QLatin1String("authorization_code"))
        return oauthError(QStringLiteral("unsupported_grant_type"), QStringLiteral("authorization_code only"));
    const QString code = value("code");
    const auto it = m_codes.constFind(code);
    if (code.isEmpty() || it == m_codes.constEnd())
        return oauthError(QStringLiteral("invalid_grant"), QStringLiteral("unknown or used code"));
    const Grant grant = it.value();
    // The code is removed before the expiry and mismatch checks, so a code that fails any of them
    // cannot be tried again.
    m_codes.remove(code); // one use only
    if (grant.expires < QDateTime::currentDateTimeUtc())
        return oauthError(QStringLiteral("invalid_grant"), QStringLiteral("code expired"));
    if (!value("client_id").isEmpty() && value("client_id") != grant.clientId)
        return oauthError(QStringLiteral("invalid_client"), QStringLiteral("client mismatch"));
    if (!value("redirect_uri").isEmpty() && value("redirect_uri") != grant.redirectUri)
        return oauthError(QStringLiteral("invalid_grant"), QStringLiteral("redirect_uri mismatch"));

    // Each call for the same QQ number rewrites the same m_tokens entry. 7776000 seconds is 90
    // days.
    const QString accessToken = tokenForQq(grant.qq);
    m_tokens.insert(accessToken, grant.qq);
    ServerLog::write(QStringLiteral("  qq: token issued for a QQ account"));
    return ApiReply::bareJson(QJsonObject{{QStringLiteral("access_token"), accessToken},
                                          {QStringLiteral("token_type"), QStringLiteral("bearer")},
                                          {QStringLiteral("expires_in"), 7776000}});
}

// Only a "Bearer " header naming a token from m_tokens passes, and the check sets no error status
// on the reply. The nickname ends in the last four digits of the QQ number, for example 10001
// gives "QQ用户0001".
ApiReply QqOAuthProvider::userInfo(const ApiRequest &r)
{
    const QByteArray authorization = r.header("Authorization");
    const QString accessToken = authorization.startsWith("Bearer ")
                                    ? QString::fromUtf8(authorization.mid(7)).trimmed()
                                    : QString();
    const auto it = m_tokens.constFind(accessToken);
    if (accessToken.isEmpty() || it == m_tokens.constEnd())
        return ApiReply::bareJson(QJsonObject{{QStringLiteral("ret"), 100016},
                                              {QStringLiteral("msg"), QStringLiteral("access token check failed")}});
    return ApiReply::bareJson(QJsonObject{{QStringLiteral("ret"), 0},
                                          {QStringLiteral("msg"), QString()},
                                          {QStringLiteral("nickname"), QString(QStringLiteral("QQ用户") + it.value().right(4))},
                                          {QStringLiteral("gender"), QStringLiteral("男")},
                                          {QStringLiteral("figureurl_qq_1"), QString()}});
}
