#pragma once

#include "platform/AlertView.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class AGViewDelegate;

namespace platform {
class MapManager;
class PushService;
class Window;
}

// The application delegate: launches the application (window, map
// component, push registration, first-run flags, root screen, device
// identifier, bar styling, sharing service, version check, launch payload)
// and answers the life-cycle, remote-notification and URL callbacks.
//
// One instance per process at a time; appDelegate() returns it.
class AppDelegate : public QObject, public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    // Key of the launch options holding the payload the process was
    // launched with (a dictionary).
    static inline const QString kLaunchOptionsRemoteNotificationKey =
        QStringLiteral("UIApplicationLaunchOptionsRemoteNotificationKey");

    // `pushService` is not owned and must outlive the delegate.
    explicit AppDelegate(platform::PushService *pushService, QObject *parent = nullptr);
    ~AppDelegate() override;

    // The running application's delegate, or nullptr.
    static AppDelegate *appDelegate();

    // The pictures the launch draws before its first frame (the launch
    // picture and the bars' background), to be decoded ahead
    // (platform::ImagesAhead) while the QApplication is made.
    static QStringList launchPictures();

    // The launch sequence; returns true.
    bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions = {});

    // Remote notifications.
    void didRegisterUserNotificationSettings();
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    void didFailToRegisterForRemoteNotificationsWithError(const QString &error);
    void didReceiveRemoteNotification(const QVariantMap &userInfo);
    // Handles the kept launch payload when it holds "aps" (once: it is
    // dropped when handled). The tab screen calls it after building its tabs.
    void applicationDidReceiveRemoteNotification();

    // URL callbacks: handed to the sharing service.
    bool openURL(const QUrl &url, const QString &sourceApplication = QString(),
                 const QVariant &annotation = QVariant());
    bool handleOpenURL(const QUrl &url);

    // Life cycle.
    void applicationWillEnterForeground();

    // Version check.
    void checkVersion();
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;
    void gotoUpdate();

    platform::Window *window() const;
    platform::MapManager *mapManager() const { return m_mapManager; }
    // The appearance delegate of the sharing service's own screens, made
    // with the delegate and kept for its life; the share panel hands it on.
    AGViewDelegate *viewDelegate() const { return m_viewDelegate; }
    QVariantMap receiveRemoteNotificationUserInfo() const { return m_receiveRemoteNotificationUserInfo; }
    bool isCheckUpdate_ing() const { return m_isCheckUpdate_ing; }

    // The token's text as the server knows it: hexadecimal in groups of
    // eight digits separated by spaces.
    static QString deviceTokenText(const QByteArray &deviceToken);

private:
    QPointer<platform::PushService> m_pushService;
    std::unique_ptr<platform::Window> m_window;
    platform::MapManager *m_mapManager = nullptr;
    AGViewDelegate *m_viewDelegate = nullptr;
    QVariantMap m_receiveRemoteNotificationUserInfo;
    bool m_isCheckUpdate_ing = false;
};
