#pragma once

#include "account/MyInfoHomeViewController.h"
#include "brokerage/RecommondHomeViewController.h"
#include "buildings/BuildingHomeViewController.h"
#include "buildings/InfoHomeViewController.h"
#include "organization/OrganizationMineViewController.h"
#include "organization/OrganizationRetailStoreViewController.h"
#include "organization/OrganizationTeamViewController.h"
#include "organization/SubOrganizationMineViewController.h"
#include "platform/ImageView.h"
#include "platform/TabBarController.h"
#include "platform/View.h"
#include "platform/ViewController.h"
#include "widgets/MaxTabBarView.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

namespace platform {
class HttpRequest;
class NavigationController;
struct HttpResponse;
struct Notification;
}
class ServerAnswer;

// The main screen: four tabs whose set depends on the account type, on a
// drawn tab bar over the hidden system bar. It covers itself with the launch
// picture until its tabs are first built, obtains the current identifier
// (a stored account is signed in again in the background, anyone else is
// registered as a guest), guards the "mine" tab with the sign-in screen and
// is the hub of the tab notifications.
class MainViewController : public platform::ViewController, public MaxTabBardelegate
{
    Q_OBJECT
public:
    explicit MainViewController(QObject *parent = nullptr);
    ~MainViewController() override;

    // The launch picture that covers the screen until the tabs exist.
    static QString launchPictureName();

    // Builds (or rebuilds) the tabs for the current account type.
    void drawTabBarControllers();
    // A tab request from an item or a handler; tab 3 is gated.
    void tabWithIndex(int index) override;
    // Marks exactly the item `index` as selected.
    void setSelectedIndex(int index);
    void dismissLoadingImageView();

    // Guest registration and silent sign-in.
    void getAppInfo();
    void loginButtonPressed();
    void clearUserDefault();

    // Notification handlers.
    void changeTabSelected_notification(const QVariantMap &object);
    void gotoMyMessage_notification(const platform::Notification &notification);
    void getAppInfoAfterGetDeviceToken_notification();
    void changeTabBarNewBadge_notification(const QVariantMap &object);
    void hiddenSystemTabbar_notification();
    void showSystemTabbar_notification();
    void changeSystemTabbar_notification();
    void requestAddGuest_notification();
    void httpResponseCheckResultFalse_notification();
    void gotoTabMine_notification();
    void gotoTabFirst_notification();

    // What the screen holds (read by the application and by tests).
    platform::TabBarController *tabbar() const { return m_tabbar; }
    QList<MaxTabBarView *> aryTabBars() const;
    platform::View *viewTabbar() const { return m_viewTabbar; }
    platform::ImageView *loadingImageView() const { return m_loadingImageView; }
    BuildingHomeViewController *buildHomeVC() const { return m_buildHomeVC; }
    InfoHomeViewController *infoHomeVC() const { return m_infoHomeVC; }
    RecommondHomeViewController *recommondVC() const { return m_recommondVC; }
    MyInfoHomeViewController *myInfoHomeVC() const { return m_myInfoHomeVC; }
    OrganizationMineViewController *organizationMineVC() const { return m_organizationMineVC; }
    OrganizationTeamViewController *organizationTeamVC() const { return m_organizationTeamVC; }
    OrganizationRetailStoreViewController *organizationRetailStoreVC() const { return m_organizationRetailStoreVC; }
    SubOrganizationMineViewController *subOrganizationMineVC() const { return m_subOrganizationMineVC; }
    bool isFromLoginViewAccess() const { return m_isFromLoginViewAccess; }
    bool isCheckLoginFalse() const { return m_isCheckLoginFalse; }
    // The silent sign-in is on its way (or a try of it after a failure).
    bool silentSignInRunning() const { return m_silentSignIn; }
    // Number of builds of the tabs so far.
    int buildCount() const { return m_buildCount; }

protected:
    void viewDidLoad() override;

private:
    // The broker's recommend tab is the selected tab.
    bool recommendTabOnView() const;
    void requestAddBrokerDone(const platform::HttpResponse &response, const ServerAnswer &answer);
    void requestAddBrokerFailed();
    void requestLoginDone(const platform::HttpResponse &response, const ServerAnswer &answer,
                          const QString &kind);
    void requestLoginFailed();
    // The tab on view loads its data again, as after a sign-in: when the
    // account road ends with the tabs kept (a guest registered, a sign-in
    // confirmed after a failure or after refusals of what is on view).
    void reloadScreensOnView();
    // The server refused the silent sign-in: forget the account, register a guest.
    void forgetAccountAndRegisterGuest(bool showNotice);
    // The silent sign-in failed on the way (network, time-out, unreadable
    // answer): keep the account and try again later.
    void keepAccountAndRetryLater();
    // Back in the foreground: a failed silent sign-in is tried again.
    void applicationWillEnterForeground();
    // A failed silent sign-in is tried again, quietly, if its account is
    // still the one signed in and no sign-in is running (on return to the
    // foreground, a tab selected, a screen shown, the retry pause over).
    void signInAgain();
    // No more tries: the sign-in succeeded, or the account changed.
    void stopSigningInAgain();
    // The sign-in screen presented, or null when presenting was refused.
    platform::NavigationController *presentLogin();
    // The invalid-account road is under way: its guest registration or a
    // sign-in is running, or the sign-in screen it presented is still up.
    bool accountRoadRunning() const;
    void releaseRootScreens();

    QPointer<platform::TabBarController> m_tabbar;
    QPointer<BuildingHomeViewController> m_buildHomeVC;
    QPointer<InfoHomeViewController> m_infoHomeVC;
    QPointer<RecommondHomeViewController> m_recommondVC;
    QPointer<MyInfoHomeViewController> m_myInfoHomeVC;
    QPointer<OrganizationMineViewController> m_organizationMineVC;
    QPointer<OrganizationTeamViewController> m_organizationTeamVC;
    QPointer<OrganizationRetailStoreViewController> m_organizationRetailStoreVC;
    QPointer<SubOrganizationMineViewController> m_subOrganizationMineVC;
    QPointer<platform::View> m_viewTabbar;
    QList<QPointer<MaxTabBarView>> m_aryTabBars;
    QPointer<platform::ImageView> m_loadingImageView;
    QPointer<platform::HttpRequest> m_guestRegistration;
    QPointer<platform::HttpRequest> m_silentSignIn;
    QPointer<platform::NavigationController> m_roadLogin;
    // The silent sign-in failed on the way and waits to be tried again, for
    // the account of generation m_retryGeneration (AccountChange::generation).
    bool m_signInFailed = false;
    quint64 m_retryGeneration = 0;
    // A refusal of what is on view was absorbed while the account road ran.
    bool m_refusalAbsorbed = false;
    // Tries it again on its own after a pause that grows with each failure.
    QTimer *m_retrySignInTimer = nullptr;
    bool m_isFromLoginViewAccess = false;
    bool m_isCheckLoginFalse = false;
    // The tab kind the current tabs were built for.
    int m_builtTabSet = -1;
    // The tabs on screen belong to an account that has been forgotten and
    // have another set than a guest's: the next guest registration rebuilds.
    bool m_rebuildForGuest = false;
    int m_buildCount = 0;
    // The first tab set waits for the launch's font warm-up.
    bool m_awaitingFonts = false;
    bool m_firstFontsReady = false;
};
