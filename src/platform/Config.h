#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {

// Keys of the built-in configuration ("group/name").
namespace ConfigKey {
inline constexpr char BaseUrl[] = "server/baseUrl";                 // "http://127.0.0.1:8092/broker"
inline constexpr char ServerTimeOut[] = "server/serverTimeOut";     // seconds, "30"
inline constexpr char RequestTimeOut[] = "server/requestTimeOut";   // request-client GETs, seconds, "10"
inline constexpr char SharePagePort[] = "server/sharePagePort";     // 8089
inline constexpr char SharePagePath[] = "server/sharePagePath";     // "/dapp/index2.jsp"
inline constexpr char UpdateManifestUrl[] = "update/manifestUrl";   // https://…/pro-plist/ZOVO.plist
inline constexpr char MapKey[] = "map/apiKey";
inline constexpr char ShareAppKey[] = "share/appKey";               // "9f3ad61eb0c7"
inline constexpr char SinaWeiboAppKey[] = "sinaWeibo/appKey";
inline constexpr char SinaWeiboAppSecret[] = "sinaWeibo/appSecret";
inline constexpr char SinaWeiboRedirectUrl[] = "sinaWeibo/redirectUrl";
inline constexpr char TencentWeiboAppKey[] = "tencentWeibo/appKey";
inline constexpr char TencentWeiboAppSecret[] = "tencentWeibo/appSecret";
inline constexpr char TencentWeiboRedirectUrl[] = "tencentWeibo/redirectUrl";
inline constexpr char WeChatAppId[] = "weChat/appId";
inline constexpr char QZoneAppId[] = "qq/qzoneAppId";               // share platform, "1059873620"
inline constexpr char QQLoginAppId[] = "qq/loginAppId";             // sign-in client, "2483750396"
inline constexpr char KeychainAccessGroup[] = "keychain/accessGroup";
} // namespace ConfigKey

// Built-in configuration: the defaults shipped in the resources
// (":/settings/defaults.ini"), overridden key by key by the user's own
// settings file (AppConfigLocation/settings.ini), overridden in turn by the
// command line (--server URL) and by values set at run time.
class Config
{
public:
    static Config &instance();
    // Forgets the instance; the next instance() reads the files again.
    static void reset();

    // Reads the defaults and the user's file at `userFilePath`.
    explicit Config(const QString &userFilePath);

    QVariant value(const QString &key, const QVariant &fallback = {}) const;
    QString text(const QString &key, const QString &fallback = {}) const;
    int integer(const QString &key, int fallback = 0) const;
    bool contains(const QString &key) const;

    // A run-time override (command line, tests); not written anywhere.
    void setValue(const QString &key, const QVariant &value);

    // Understands "--server URL" and "--share-page-port PORT" (also as
    // "--name=VALUE"); other arguments are left alone. Returns false (and
    // changes nothing) when the URL given is not an http(s) address or the
    // port is not one from 1 to 65535.
    bool applyCommandLine(const QStringList &arguments);

    // The base address without a trailing '/'.
    QString baseUrl() const;
    void setBaseUrl(const QString &url);
    // Time-out of screen-built requests and uploads, in seconds (30).
    int serverTimeOut() const;
    // Time-out of the request client's GETs, in seconds (10).
    int requestTimeOut() const;
    // "http://<host of the base address>:8089/dapp/index2.jsp" (the port
    // is server/sharePagePort, or --share-page-port).
    QString shareDownloadPage() const;

    QString userFilePath() const { return m_userFilePath; }
    static QString standardUserFilePath();

private:
    void load();

    QString m_userFilePath;
    QHash<QString, QVariant> m_values;
    QHash<QString, QVariant> m_overrides;
};

} // namespace platform
