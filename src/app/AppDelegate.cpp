#include "app/AppDelegate.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Config.h"
#include "platform/FontWarmup.h"
#include "platform/MapManager.h"
#include "platform/NavigationBarAppearance.h"
#include "platform/NotificationCenter.h"
#include "platform/PushService.h"
#include "platform/SocialShareService.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "shell/AGViewDelegate.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MobileData.h"
#include "shell/Trevalo.h"
#include "app/GuideViewController.h"
#include "app/MainViewController.h"
#include "app/VersionCheck.h"

namespace {
QPointer<AppDelegate> g_appDelegate;

const QString kDeviceTokenNotification = QStringLiteral("getAppInfoAfterGetDeviceToken_notification");
const QString kBarBackground = QStringLiteral("toptit_bg.png");
} // namespace

AppDelegate::AppDelegate(platform::PushService *pushService, QObject *parent)
    : QObject(parent)
    , m_pushService(pushService)
    , m_viewDelegate(new AGViewDelegate(this))
{
    g_appDelegate = this;
    if (pushService) {
        connect(pushService, &platform::PushService::didRegisterForRemoteNotifications, this,
                &AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken);
        connect(pushService, &platform::PushService::didFailToRegisterForRemoteNotifications, this,
                &AppDelegate::didFailToRegisterForRemoteNotificationsWithError);
        connect(pushService, &platform::PushService::didReceiveRemoteNotification, this,
                &AppDelegate::didReceiveRemoteNotification);
    }
}

AppDelegate::~AppDelegate()
{
    // The window goes first: its screens may still ask for the delegate.
    m_window.reset();
}

AppDelegate *AppDelegate::appDelegate()
{
    return g_appDelegate.data();
}

QStringList AppDelegate::launchPictures()
{
    return {MainViewController::launchPictureName(), kBarBackground};
}

platform::Window *AppDelegate::window() const
{
    return m_window.get();
}

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    platform::Config &config = platform::Config::instance();
    MobileData &data = MobileData::sharedInstance();
    platform::UserDefaults &defaults = platform::UserDefaults::standard();

    // 1. The window.
    m_window = std::make_unique<platform::Window>();

    // 2. The map component.
    if (!m_mapManager)
        m_mapManager = new platform::MapManager(this);
    m_mapManager->start(config.text(QString::fromLatin1(platform::ConfigKey::MapKey)));

    // 3. Notification settings (system 8): the registration follows at once.
    didRegisterUserNotificationSettings();

    // 4. No badge.
    platform::ApplicationLifecycle &lifecycle = platform::ApplicationLifecycle::shared();
    lifecycle.setApplicationIconBadgeNumber(0);

    // 5. The very first run.
    if (!defaults.boolForKey(QStringLiteral("everLaunched"))) {
        defaults.setBool(true, QStringLiteral("everLaunched"));
        defaults.setBool(true, QStringLiteral("firstLaunch"));
    }

    // 6. The chosen city.
    data.setHomeSelectedCity(MaxCommonHelper::userDefaults_getObjectForKey(QStringLiteral("homeSelectedCity")).toString());

    // Navigation bars. Bars take this look when they are made, and a
    // signed-in account gets its tabs (and their bars) when the identifier
    // is announced below, so the look is set before any screen exists.
    platform::NavigationBarAppearance::setBackgroundImageNamed(kBarBackground);
    platform::NavigationBarAppearance::setTintColor(Qt::white);
    platform::NavigationBarAppearance::setTitleTextColor(Qt::white);

    // 7. The root screen.
    platform::ViewController *root = nullptr;
    if (defaults.boolForKey(QStringLiteral("firstLaunch")))
        root = new GuideViewController;
    else
        root = new MainViewController;
    m_window->setRootViewController(root);

    // 8. Key and visible; the root's view (and so the tab screen's
    // observers) exists from here on.
    m_window->makeKeyAndVisible();
    root->view();
    lifecycle.watch(m_window.get());
    connect(&lifecycle, &platform::ApplicationLifecycle::willEnterForeground, this,
            &AppDelegate::applicationWillEnterForeground, Qt::UniqueConnection);

    // The launch payload, handled when the tab screen hands it back. It is
    // kept before the identifier is announced: a signed-in account gets its
    // tabs during the announcement, and its only build must find it.
    m_receiveRemoteNotificationUserInfo = launchOptions.value(kLaunchOptionsRemoteNotificationKey).toMap();

    // Fonts made ready a little per pass, after the first frame and ahead
    // of the first screens. Asked for before the identifier is announced:
    // a signed-in account's tabs then wait for the fonts, as a guest's do,
    // instead of being built (and their fonts loaded) inside the launch.
    platform::FontWarmup::startAfterFirstPaint(m_window.get());

    // 9. Without push delivery the generated identifier is the device token.
    if (!m_pushService || !m_pushService->remoteNotificationsEnabled()) {
        data.setDeviceToken(Trevalo::UDID());
        platform::NotificationCenter::defaultCenter().postNotification(kDeviceTokenNotification);
    }

    // 11. The sharing service and its platforms, keys from the settings.
    platform::SocialShareService::instance()->registerFromConfig(config);

    // 12. Version check.
    checkVersion();

    return true;
}

void AppDelegate::didRegisterUserNotificationSettings()
{
    if (m_pushService)
        m_pushService->registerForRemoteNotifications();
}

QString AppDelegate::deviceTokenText(const QByteArray &deviceToken)
{
    const QByteArray hex = deviceToken.toHex();
    QString text;
    for (qsizetype i = 0; i < hex.size(); i += 8) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QString::fromLatin1(hex.mid(i, 8));
    }
    return text;
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    MobileData::sharedInstance().setDeviceToken(deviceTokenText(deviceToken));
    platform::NotificationCenter::defaultCenter().postNotification(kDeviceTokenNotification);
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const QString &error)
{
    Q_UNUSED(error)
    MobileData::sharedInstance().setDeviceToken(Trevalo::UDID());
    platform::NotificationCenter::defaultCenter().postNotification(kDeviceTokenNotification);
}

void AppDelegate::didReceiveRemoteNotification(const QVariantMap &userInfo)
{
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    const QVariantMap badge {{QStringLiteral("index"), 1}, {QStringLiteral("isNew"), true}};
    center.postNotification(QStringLiteral("changeTabBarNewBadge_notification"), badge);

    MobileData::sharedInstance().setIsBuildingActivityNew(true);
    center.postNotification(QStringLiteral("changeBuildingActivityNewBadge_notification"), badge);

    const QVariant key = userInfo.value(QStringLiteral("key"));
    if (key.typeId() != QMetaType::QString)
        return;
    const QString text = key.toString();
    const QString gotoMyMessage = QStringLiteral("gotoMyMessage_notification");
    if (text == QLatin1String("M"))
        center.postNotification(gotoMyMessage, {{QStringLiteral("type"), QStringLiteral("m")}});
    if (text == QLatin1String("Z"))
        center.postNotification(gotoMyMessage, {{QStringLiteral("type"), QStringLiteral("z")}});
    if (text == QLatin1String("H"))
        center.postNotification(gotoMyMessage, {{QStringLiteral("type"), QStringLiteral("h")}});
}

void AppDelegate::applicationDidReceiveRemoteNotification()
{
    if (!m_receiveRemoteNotificationUserInfo.contains(QStringLiteral("aps")))
        return;
    // Handled once: a later rebuild of the tabs must not open the page again.
    const QVariantMap payload = std::exchange(m_receiveRemoteNotificationUserInfo, QVariantMap());
    didReceiveRemoteNotification(payload);
}

bool AppDelegate::openURL(const QUrl &url, const QString &sourceApplication, const QVariant &annotation)
{
    return platform::SocialShareService::instance()->handleOpenUrl(url, sourceApplication, annotation, this);
}

bool AppDelegate::handleOpenURL(const QUrl &url)
{
    return platform::SocialShareService::instance()->handleOpenUrl(url, QString(), QVariant(), this);
}

void AppDelegate::applicationWillEnterForeground()
{
    platform::ApplicationLifecycle::shared().setApplicationIconBadgeNumber(0);
    checkVersion();
}

void AppDelegate::checkVersion()
{
    if (m_isCheckUpdate_ing)
        return;
    // Set before the start, so that an answer delivered at once still
    // clears it.
    m_isCheckUpdate_ing = true;
    VersionCheck::start(this, [this](VersionCheck::Outcome outcome) {
        // Every answer ends the check, a refused one included, so that the
        // next foreground entry checks again.
        m_isCheckUpdate_ing = false;
        if (outcome == VersionCheck::Outcome::Newer)
            VersionCheck::showUpdateAlert(this);
    });
}

void AppDelegate::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    if (alertView && alertView->tag() == VersionCheck::kUpdateAlertTag && buttonIndex == 0)
        gotoUpdate();
}

void AppDelegate::gotoUpdate()
{
    // No installer handles "itms-services" here: the manifest address itself
    // is opened in the browser.
    const QString manifest =
        platform::Config::instance().text(QString::fromLatin1(platform::ConfigKey::UpdateManifestUrl));
    const QUrl url(manifest, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        qWarning("The update manifest address in the settings is not a web address");
        return;
    }
    platform::UrlOpener::open(url);
}
