#pragma once

#include "platform/ShareContent.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

namespace platform {

class Config;
class ViewController;

// The appearance delegate of the sharing service's own screens (its share
// editor, authorisation and friend-list views): told before such a screen is
// shown and when it rotates, so that the application can dress its
// navigation bar.
class ShareAppearanceDelegate
{
public:
    virtual ~ShareAppearanceDelegate() = default;
    virtual void viewOnWillDisplay(ViewController *viewController, ShareType type) {}
    virtual void viewOnWillRotate(ViewController *viewController,
                                  Qt::ScreenOrientation orientation, ShareType type) {}
};

// Where the service's views are anchored on a tablet (ignored on a phone).
struct ShareContainer
{
    QPointer<QWidget> anchorView;
    int arrowDirection = 0; // 1: arrow up
    void setIPadContainerWithView(QWidget *view, int direction)
    {
        anchorView = view;
        arrowDirection = direction;
    }
};

// The members stand in the order of SocialShareService::authOptions()'s
// parameters, which fills them in that order.
struct ShareAuthOptions
{
    bool autoAuth = true;
    bool allowCallback = true;
    int viewStyle = 0;
    ShareAppearanceDelegate *viewDelegate = nullptr;
    ShareAppearanceDelegate *authManagerViewDelegate = nullptr;
};

// The members stand in the order of SocialShareService::shareOptions()'s
// parameters, which fills them in that order.
struct ShareOptions
{
    QString title;
    QList<ShareType> oneKeyShareList;
    bool qqButtonHidden = false;
    bool wxSessionButtonHidden = false;
    bool wxTimelineButtonHidden = false;
    bool autoShowKeyboard = true;
    ShareAppearanceDelegate *shareViewDelegate = nullptr;
    ShareAppearanceDelegate *friendsViewDelegate = nullptr;
};

// What a platform reports about a finished share.
struct ShareStatusInfo
{
    ShareType platform = ShareType::SinaWeibo;
    QString sid;
    QUrl url;
};

struct ShareError
{
    int code = 0;
    QString description;
    bool isNull() const { return code == 0 && description.isEmpty(); }
};

// The social-sharing service. Nothing on this desktop posts to WeChat or
// Weibo directly, so the service does what a desktop user can: its share
// editor shows the title, text, picture and link with "分享" and "取消";
// "分享" copies the text and link to the clipboard and, for the two WeChat
// targets, shows the link as a QR code to scan with a phone, then reports
// success (state 1). "取消" reports a cancel.
//
// The screens use SocialShareService::instance(); tests put a double in its
// place with setInstance().
class SocialShareService : public QObject
{
    Q_OBJECT
public:
    // Platform, state, what the platform reports, error, and whether this
    // is the last report of the share.
    using ResultHandler = std::function<void(ShareType type, ShareState state,
                                             const ShareStatusInfo &info,
                                             const ShareError &error, bool end)>;

    explicit SocialShareService(QObject *parent = nullptr);
    ~SocialShareService() override;

    // The service in use: the one set with setInstance() while it lives,
    // else the built-in desktop service.
    static SocialShareService *instance();
    static void setInstance(SocialShareService *service);

    // Registration. Keys and secrets are kept in memory only.
    void registerApp(const QString &appKey);
    void connectSinaWeibo(const QString &appKey, const QString &appSecret, const QString &redirectUri);
    void connectTencentWeibo(const QString &appKey, const QString &appSecret,
                             const QString &redirectUri);
    void connectSms();
    void connectWeChat(const QString &appId);
    // Hands the WeChat client library to the service a second time.
    void importWeChatClient();
    void connectQZone(const QString &appKey);
    // The application's registration: the application key, then Sina Weibo,
    // Tencent Weibo, SMS, WeChat (with the client import) and QQ, with the
    // keys of the configuration.
    void registerFromConfig(const Config &config);

    QString appKey() const { return m_appKey; }
    bool isRegistered() const { return !m_appKey.isEmpty(); }
    // Connected platforms in the order of connection.
    QList<ShareType> connectedPlatforms() const { return m_platforms; }
    bool isConnected(ShareType type) const { return m_platforms.contains(type); }
    // The key or id a platform was connected with (empty when not connected).
    QString platformKey(ShareType type) const { return m_keys.value(int(type)); }
    int weChatClientImports() const { return m_weChatImports; }

    // Builders of the option records.
    static ShareContainer container() { return {}; }
    static ShareAuthOptions authOptions(bool autoAuth, bool allowCallback, int viewStyle,
                                        ShareAppearanceDelegate *viewDelegate,
                                        ShareAppearanceDelegate *authManagerViewDelegate);
    static ShareOptions shareOptions(const QString &title, const QList<ShareType> &oneKeyShareList,
                                     bool qqButtonHidden, bool wxSessionButtonHidden,
                                     bool wxTimelineButtonHidden, bool autoShowKeyboard,
                                     ShareAppearanceDelegate *shareViewDelegate,
                                     ShareAppearanceDelegate *friendsViewDelegate);
    static QList<ShareType> defaultOneKeyShareList();
    // A name of the platform for screens ("微信好友", "新浪微博", ...).
    static QString platformName(ShareType type);

    // Shows the share editor for one platform on the key window. `result`
    // is called with each state the share passes through; never once
    // `context` is gone.
    virtual void showShareView(ShareType type, const ShareContainer &container,
                               const ShareContent &content, bool statusBarTips,
                               const ShareAuthOptions &authOptions, const ShareOptions &shareOptions,
                               QObject *context, ResultHandler result);

    // A URL handed to the application: yes when it is the callback address
    // of a connected platform (WeChat's application id, "wb<key>" of Sina
    // Weibo, "tencent<id>" of QQ), else no.
    virtual bool handleOpenUrl(const QUrl &url, const QString &sourceApplication = QString(),
                               const QVariant &annotation = QVariant(),
                               QObject *weChatDelegate = nullptr);

private:
    void connectPlatform(ShareType type, const QString &key, const QString &secret = QString());

    QString m_appKey;
    QList<ShareType> m_platforms;
    QHash<int, QString> m_keys;
    QHash<int, QString> m_secrets;
    int m_weChatImports = 0;
};

} // namespace platform
