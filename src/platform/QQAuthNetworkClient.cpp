#include "platform/QQAuthNetworkClient.h"

#include "platform/AlertView.h"
#include "platform/Config.h"
#include "platform/DeadlineNetworkAccessManager.h"
#include "platform/UrlOpener.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QTimer>
#include <QUrlQuery>

namespace platform {

namespace {

// What an answer of the user information that cannot be read, or a
// refusal without words, tells.
const QString kUserInfoFailed = QStringLiteral("获取用户信息失败");

// A provider address: the setting when one names it, otherwise `path` on
// the host of the server's base address (so --server moves it too).
QUrl configuredUrl(const char *key, const char *path)
{
    const QString named = Config::instance().text(QLatin1String(key)).trimmed();
    if (!named.isEmpty())
        return QUrl(named);
    QUrl url(Config::instance().baseUrl());
    url.setPath(QLatin1String(path));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

// Without a browser to open it, the authorisation address is shown (and
// put on the clipboard) so that the user can open it in a browser.
void showAuthorizationAddress(const QUrl &url)
{
    const QString address = url.toString(QUrl::FullyEncoded);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(address);
    auto *alert = new AlertView(QStringLiteral("QQ账号登录"),
                                QStringLiteral("没有找到可以打开授权页的浏览器。请在浏览器中打开下面的地址"
                                               "（已复制到剪贴板），授权后回到应用：\n")
                                    + address,
                                nullptr, QStringLiteral("确认"));
    alert->setObjectName(QStringLiteral("qqAuthorizationAddressAlert"));
    alert->show();
}

} // namespace

QQAuthNetworkClient::QQAuthNetworkClient(const QString &appId, QObject *parent)
    : QQAuthClient(appId, parent)
    , m_network(new DeadlineNetworkAccessManager(this))
    , m_listenTimer(new QTimer(this))
{
    m_listenTimer->setSingleShot(true);
    m_listenTimer->setInterval(kListenTimeoutMs);
    connect(m_listenTimer, &QTimer::timeout, this, [this] { finishAuthorization(false, true); });
}

QQAuthNetworkClient::~QQAuthNetworkClient()
{
    if (m_userInfoReply)
        m_userInfoReply->abort();
    if (m_handler)
        m_handler->close();
}

QUrl QQAuthNetworkClient::authorizeUrl()
{
    return configuredUrl(QQAuthConfigKey::AuthorizeUrl, "/qq/authorize");
}

QUrl QQAuthNetworkClient::tokenUrl()
{
    return configuredUrl(QQAuthConfigKey::TokenUrl, "/qq/token");
}

QUrl QQAuthNetworkClient::userInfoUrl()
{
    return configuredUrl(QQAuthConfigKey::UserInfoUrl, "/qq/userinfo");
}

QUrl QQAuthNetworkClient::redirectUri() const
{
    return m_handler && m_handler->isListening() ? QUrl(m_handler->callback()) : QUrl();
}

bool QQAuthNetworkClient::isAuthorizing() const
{
    return m_handler && m_handler->isListening();
}

bool QQAuthNetworkClient::authorize(const QStringList &permissions, bool inSafari)
{
    Q_UNUSED(inSafari) // the desktop has only its browser
    // A new authorisation replaces one still waiting.
    if (m_flow)
        m_flow->deleteLater();
    if (m_handler) {
        m_handler->close();
        m_handler->deleteLater();
    }

    auto *flow = new QOAuth2AuthorizationCodeFlow(this);
    // The token exchange has the same overall deadline as every request.
    m_network->setDeadline(Config::instance().serverTimeOut() * 1000);
    flow->setNetworkAccessManager(m_network);
    flow->setClientIdentifier(appId());
    flow->setAuthorizationUrl(authorizeUrl());
    flow->setAccessTokenUrl(tokenUrl());
    flow->setScope(permissions.join(QLatin1Char(',')));

    // One-shot listener on the loopback interface only.
    auto *handler = new QOAuthHttpServerReplyHandler(QHostAddress(QHostAddress::LocalHost), 0, flow);
    if (!handler->isListening()) {
        flow->deleteLater();
        return false;
    }
    handler->setCallbackText(QStringLiteral("授权完成，请回到应用。"));
    flow->setReplyHandler(handler);
    m_flow = flow;
    m_handler = handler;

    connect(flow, &QAbstractOAuth::authorizeWithBrowser, this, [](const QUrl &url) {
        if (!UrlOpener::hasWebBrowser() || !UrlOpener::open(url))
            showAuthorizationAddress(url);
    });
    connect(flow, &QAbstractOAuth::granted, this, [this, flow] {
        if (flow != m_flow)
            return;
        m_token = flow->token();
        finishAuthorization(!m_token.isEmpty(), false);
    });
    connect(flow, &QAbstractOAuth2::error, this,
            [this, flow](const QString &error, const QString &, const QUrl &) {
                if (flow == m_flow)
                    finishAuthorization(false, error == QLatin1String("access_denied"));
            });
    connect(flow, &QAbstractOAuth::requestFailed, this, [this, flow](QAbstractOAuth::Error) {
        if (flow == m_flow)
            finishAuthorization(false, false);
    });
    // The listener stays open until the code has been exchanged: the token
    // request names the same redirect address.

    m_listenTimer->start();
    flow->grant();
    return true;
}

void QQAuthNetworkClient::finishAuthorization(bool granted, bool cancelled)
{
    m_listenTimer->stop();
    if (m_handler)
        m_handler->close();
    if (granted)
        Q_EMIT loginSucceeded();
    else
        Q_EMIT loginFailed(cancelled);
}

bool QQAuthNetworkClient::getUserInfo()
{
    if (m_token.isEmpty() || m_userInfoReply)
        return false;
    QUrl url = userInfoUrl();
    if (!url.isValid())
        return false;
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("oauth_consumer_key"), QString::fromLatin1(QUrl::toPercentEncoding(appId())));
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
    url.setQuery(query);

    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
    m_network->setDeadline(Config::instance().serverTimeOut() * 1000);
    QNetworkReply *reply = m_network->get(request);
    m_userInfoReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { userInfoFinished(reply); });
    return true;
}

void QQAuthNetworkClient::userInfoFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (m_userInfoReply == reply)
        m_userInfoReply = nullptr;
    // No answer at all, or one cut off at its deadline: the network failed.
    if (reply->error() == QNetworkReply::OperationCanceledError
        || (reply->error() != QNetworkReply::NoError
            && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 0)) {
        Q_EMIT userInfoReceived(-1, QStringLiteral("网络连接失败，请稍后重试"), {});
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    if (!document.isObject()) {
        Q_EMIT userInfoReceived(-1, kUserInfoFailed, {});
        return;
    }
    const QJsonObject object = document.object();
    const QJsonValue ret = object.value(QStringLiteral("ret"));
    const int code = ret.isDouble() ? ret.toInt() : ret.toString(QStringLiteral("-1")).toInt();
    // A refusal without words of its own still says what failed.
    QString message = object.value(QStringLiteral("msg")).toString();
    if (code != 0 && message.trimmed().isEmpty())
        message = kUserInfoFailed;
    Q_EMIT userInfoReceived(code, message, object.toVariantMap());
}

} // namespace platform
