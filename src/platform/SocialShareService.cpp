/*
 * Runs the share service in-process. Registration calls record each platform's key and optional
 * secret, and showShareView() opens a ShareEditor and forwards its states to a toast and the
 * caller's result handler. handleOpenUrl() claims URLs whose scheme is derived from a connected
 * platform's key. instance() returns a service set with setInstance() while it exists, otherwise a
 * function-local static one. registerFromConfig() connects the configured platforms in one call.
 */
#include "platform/SocialShareService.h"

#include "platform/Config.h"
#include "platform/ShareEditor.h"
#include "platform/Toast.h"

namespace platform {

namespace {
QPointer<SocialShareService> &shareServiceOverride()
{
    static QPointer<SocialShareService> slot;
    return slot;
}
} // namespace

SocialShareService::SocialShareService(QObject *parent)
    : QObject(parent)
{
}

SocialShareService::~SocialShareService() = default;

SocialShareService *SocialShareService::instance()
{
    // The override is a QPointer, so once the set service is destroyed instance() falls back to
    // the static service.
    if (SocialShareService *service = shareServiceOverride())
        return service;
    static SocialShareService desktop;
    return &desktop;
}

void SocialShareService::setInstance(SocialShareService *service)
{
    // Passing nullptr restores the fallback service.
    shareServiceOverride() = service;
}

void SocialShareService::registerApp(const QString &appKey)
{
    m_appKey = appKey;
}

void SocialShareService::connectPlatform(ShareType type, const QString &key, const QString &secret)
{
    // Reconnecting moves the platform to the end of the list without duplicating it, and replaces
    // its key.
    m_platforms.removeAll(type);
    m_platforms.append(type);
    m_keys.insert(int(type), key);
    // An empty secret leaves any earlier stored secret in place.
    if (!secret.isEmpty())
        m_secrets.insert(int(type), secret);
}

void SocialShareService::connectSinaWeibo(const QString &appKey, const QString &appSecret,
                                          const QString &redirectUri)
{
    // The redirect URI is accepted but not stored.
    Q_UNUSED(redirectUri)
    connectPlatform(ShareType::SinaWeibo, appKey, appSecret);
}

void SocialShareService::connectTencentWeibo(const QString &appKey, const QString &appSecret,
                                             const QString &redirectUri)
{
    Q_UNUSED(redirectUri)
    connectPlatform(ShareType::TencentWeibo, appKey, appSecret);
}

void SocialShareService::connectSms()
{
    // SMS is connected with an empty key, so handleOpenUrl() never matches a scheme for it.
    connectPlatform(ShareType::Sms, QString());
}

void SocialShareService::connectWeChat(const QString &appId)
{
    // One registration serves both WeChat targets.
    connectPlatform(ShareType::WeChatSession, appId);
    connectPlatform(ShareType::WeChatTimeline, appId);
}

void SocialShareService::importWeChatClient()
{
    // Only counts calls; nothing else is recorded.
    ++m_weChatImports;
}

void SocialShareService::connectQZone(const QString &appKey)
{
    connectPlatform(ShareType::QZone, appKey);
}

void SocialShareService::registerFromConfig(const Config &config)
{
    // Config keys are Latin-1 C strings converted to QString for lookup.
    const auto text = [&config](const char *key) { return config.text(QString::fromLatin1(key)); };
    registerApp(text(ConfigKey::ShareAppKey));
    connectSinaWeibo(text(ConfigKey::SinaWeiboAppKey), text(ConfigKey::SinaWeiboAppSecret),
                     text(ConfigKey::SinaWeiboRedirectUrl));
    connectTencentWeibo(text(ConfigKey::TencentWeiboAppKey), text(ConfigKey::TencentWeiboAppSecret),
                        text(ConfigKey::TencentWeiboRedirectUrl));
    connectSms();
    connectWeChat(text(ConfigKey::WeChatAppId));
    importWeChatClient();
    connectQZone(text(ConfigKey::QZoneAppId));
}

ShareAuthOptions SocialShareService::authOptions(bool autoAuth, bool allowCallback, int viewStyle,
                                                 ShareAppearanceDelegate *viewDelegate,
                                                 ShareAppearanceDelegate *authManagerViewDelegate)
{
    // Brace initialisation follows the order in which ShareAuthOptions declares its fields, so
    // this argument order must match it.
    return {autoAuth, allowCallback, viewStyle, viewDelegate, authManagerViewDelegate};
}

ShareOptions SocialShareService::shareOptions(const QString &title,
                                              const QList<ShareType> &oneKeyShareList,
                                              bool qqButtonHidden, bool wxSessionButtonHidden,
                                              bool wxTimelineButtonHidden, bool autoShowKeyboard,
                                              ShareAppearanceDelegate *shareViewDelegate,
                                              ShareAppearanceDelegate *friendsViewDelegate)
{
    return {title, oneKeyShareList, qqButtonHidden, wxSessionButtonHidden, wxTimelineButtonHidden,
            autoShowKeyboard, shareViewDelegate, friendsViewDelegate};
}

QList<ShareType> SocialShareService::defaultOneKeyShareList()
{
    // SMS and QQ are left out of the default list.
    return {ShareType::SinaWeibo, ShareType::TencentWeibo, ShareType::QZone,
            ShareType::WeChatSession, ShareType::WeChatTimeline};
}

QString SocialShareService::platformName(ShareType type)
{
    switch (type) {
    case ShareType::SinaWeibo: return QStringLiteral("新浪微博");
    case ShareType::TencentWeibo: return QStringLiteral("腾讯微博");
    case ShareType::QZone: return QStringLiteral("QQ空间");
    case ShareType::Sms: return QStringLiteral("短信");
    case ShareType::WeChatSession: return QStringLiteral("微信好友");
    case ShareType::WeChatTimeline: return QStringLiteral("微信朋友圈");
    case ShareType::QQ: return QStringLiteral("QQ");
    }
    // Reached only for a value outside the enumerators, for example an integer cast to ShareType.
    return QString();
}

void SocialShareService::showShareView(ShareType type, const ShareContainer &container,
                                       const ShareContent &content, bool statusBarTips,
                                       const ShareAuthOptions &authOptions,
                                       const ShareOptions &shareOptions, QObject *context,
                                       ResultHandler result)
{
    // The container and auth options have no effect on the editor shown.
    Q_UNUSED(container)
    Q_UNUSED(authOptions)
    auto *editor = new ShareEditor(type, content);
    // hasContext separates "no context given", where results are always delivered, from "context
    // given and since destroyed", where they stop.
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    // The link is resolved for the same platform as the editor, so the reported URL matches the
    // one shown and copied.
    const QUrl link(content.resolvedFor(type).url);
    // The editor is the connection context, so the handler is dropped when the editor is
    // destroyed.
    connect(editor, &ShareEditor::stateChanged, editor,
            [=](ShareState state) {
                // Only Success and Fail raise a toast; Begin and Cancel are silent.
                if (statusBarTips) {
                    if (state == ShareState::Success)
                        Toast::showTextOnly(QStringLiteral("分享成功"));
                    else if (state == ShareState::Fail)
                        Toast::showTextOnly(QStringLiteral("分享失败"));
                }
                if ((hasContext && !guard) || !result)
                    return;
                ShareStatusInfo info;
                info.platform = type;
                info.url = link;
                // The last argument is true for each state except Begin, and the error is always a
                // default ShareError.
                result(type, state, info, ShareError(), state != ShareState::Begin);
            });
    // Presenting may report Fail synchronously when there is no host window. The handler is
    // already connected, so it still receives that state.
    editor->presentOnKeyWindow(shareOptions.shareViewDelegate);
}

bool SocialShareService::handleOpenUrl(const QUrl &url, const QString &sourceApplication,
                                       const QVariant &annotation, QObject *weChatDelegate)
{
    Q_UNUSED(sourceApplication)
    Q_UNUSED(annotation)
    Q_UNUSED(weChatDelegate)
    const QString scheme = url.scheme();
    if (scheme.isEmpty())
        return false;
    const auto matches = [&scheme](const QString &expected) {
        // An empty expected scheme never matches, so a platform connected with an empty key claims
        // nothing.
        return !expected.isEmpty() && scheme.compare(expected, Qt::CaseInsensitive) == 0;
    };
    // For WeChat, the scheme is the app id itself.
    if (isConnected(ShareType::WeChatSession) && matches(platformKey(ShareType::WeChatSession)))
        return true;
    // Sina Weibo claims "wb" or "sinaweibosso." followed by its key, compared case-insensitively.
    if (isConnected(ShareType::SinaWeibo) && !platformKey(ShareType::SinaWeibo).isEmpty()
        && (matches(QStringLiteral("wb") + platformKey(ShareType::SinaWeibo))
            || matches(QStringLiteral("sinaweibosso.") + platformKey(ShareType::SinaWeibo))))
        return true;
    if (isConnected(ShareType::QZone) && !platformKey(ShareType::QZone).isEmpty()) {
        bool ok = false;
        // A numeric QZone key also matches "QQ" plus the key in hex padded to 8 digits: "255"
        // gives "QQ000000ff". A non-numeric key matches only "tencent" plus the key.
        const qulonglong id = platformKey(ShareType::QZone).toULongLong(&ok);
        if (matches(QStringLiteral("tencent") + platformKey(ShareType::QZone))
            || (ok && matches(QStringLiteral("QQ%1").arg(id, 8, 16, QLatin1Char('0')))))
            return true;
    }
    return false;
}

} // namespace platform
