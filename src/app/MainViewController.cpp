#include "app/MainViewController.h"

#include "account/LoginViewController.h"
#include "account/MyInfoHomeViewController.h"
#include "brokerage/RecommondHomeViewController.h"
#include "buildings/BuildingHomeViewController.h"
#include "buildings/InfoHomeViewController.h"
#include "organization/OrganizationMineViewController.h"
#include "organization/OrganizationRetailStoreViewController.h"
#include "organization/OrganizationTeamViewController.h"
#include "organization/SubOrganizationMineViewController.h"
#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/ApplicationLifecycle.h"
#include "platform/Device.h"
#include "platform/FontWarmup.h"
#include "platform/HttpClient.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ScreenAppearances.h"
#include "platform/TabBarController.h"
#include "platform/View.h"
#include "shell/AccountChange.h"
#include "shell/AccountSignIn.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"
#include "shell/StringHelper.h"
#include "app/AppDelegate.h"

#include <QWidget>

#include <algorithm>

namespace {

constexpr int kTabCount = 4;
constexpr int kTabBarHeight = 49;
constexpr int kFadeMs = 200;
// Pauses between tries of a failed silent sign-in: 2 s, doubled after each
// failure, up to a minute.
constexpr int kFirstRetryPauseMs = 2000;
constexpr int kLongestRetryPauseMs = 60000;

// The tab set an account type gets: 0 broker (types 0 and 3), 1
// organisation, 2 sub-organisation, -2 none.
int tabSetFor(int brokerType)
{
    switch (brokerType) {
    case 0:
    case 3:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return -2;
    }
}

struct TabItem
{
    QString unselected;
    QString selected;
    QString title;
};

TabItem tabItem(int index, int brokerType)
{
    switch (index) {
    case 0:
        return {QStringLiteral("menu_1.png"), QStringLiteral("menu_1_on.png"), QStringLiteral("楼盘")};
    case 1:
        return {QStringLiteral("menu_2.png"), QStringLiteral("menu_2_on.png"), QStringLiteral("资讯")};
    case 2:
        if (brokerType == 1)
            return {QStringLiteral("menu_store"), QStringLiteral("menu_store_on"), QStringLiteral("门店")};
        if (brokerType == 2)
            return {QStringLiteral("menu_team"), QStringLiteral("menu_team_on"), QStringLiteral("团队")};
        return {QStringLiteral("menu_3.png"), QStringLiteral("menu_3_on.png"), QStringLiteral("推荐")};
    default:
        return {QStringLiteral("menu_4.png"), QStringLiteral("menu_4_on.png"), QStringLiteral("我的")};
    }
}

QString storedText(const QString &key)
{
    return StringHelper::convertNullStringToEmpty(MaxCommonHelper::userDefaults_getObjectForKey(key)).toString();
}

void setClear(QWidget *widget)
{
    if (!widget)
        return;
    if (auto *view = qobject_cast<platform::View *>(widget)) {
        view->setBackgroundColor(Qt::transparent);
    } else {
        widget->setAutoFillBackground(false);
        widget->setAttribute(Qt::WA_NoSystemBackground, false);
    }
}

} // namespace

MainViewController::MainViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

MainViewController::~MainViewController() = default;

QString MainViewController::launchPictureName()
{
    return platform::Device::screenHeight() == 568 ? QStringLiteral("Default-568h@2x.png")
                                                    : QStringLiteral("Default@2x.png");
}

void MainViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();

    // 1. The launch picture covers the screen until the tabs exist.
    m_loadingImageView = new platform::ImageView(view()->rect(), view());
    m_loadingImageView->setObjectName(QStringLiteral("loadingImageView"));
    m_loadingImageView->setImageNamed(launchPictureName());
    m_loadingImageView->show();

    // 2. Observers, for the life of the screen.
    auto &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(QStringLiteral("changeTabSelected_notification"), this,
                       &MainViewController::changeTabSelected_notification);
    center.addObserver(QStringLiteral("gotoMyMessage_notification"), this,
                       &MainViewController::gotoMyMessage_notification);
    center.addObserver(QStringLiteral("getAppInfoAfterGetDeviceToken_notification"), this,
                       &MainViewController::getAppInfoAfterGetDeviceToken_notification);
    center.addObserver(QStringLiteral("changeTabBarNewBadge_notification"), this,
                       &MainViewController::changeTabBarNewBadge_notification);
    center.addObserver(QStringLiteral("hiddenSystemTabbar_notification"), this,
                       &MainViewController::hiddenSystemTabbar_notification);
    center.addObserver(QStringLiteral("showSystemTabbar_notification"), this,
                       &MainViewController::showSystemTabbar_notification);
    center.addObserver(QStringLiteral("changeSystemTabbar_notification"), this,
                       &MainViewController::changeSystemTabbar_notification);
    center.addObserver(QStringLiteral("requestAddGuest_notification"), this,
                       &MainViewController::requestAddGuest_notification);
    center.addObserver(QStringLiteral("httpResponseCheckResultFalse_notification"), this,
                       &MainViewController::httpResponseCheckResultFalse_notification);
    // "我的" and the first tab are selected on request from the start, not
    // only once "我的" has been asked for: the tab an account change lands
    // on must not depend on what was tapped earlier in the run.
    center.addObserver(QStringLiteral("gotoTabMine_notification"), this,
                       &MainViewController::gotoTabMine_notification);
    center.addObserver(QStringLiteral("gotoTabFirst_notification"), this,
                       &MainViewController::gotoTabFirst_notification);

    // A silent sign-in that failed on the way is tried again on return,
    // whenever the user looks at another screen, and on its own after a
    // pause.
    connect(&platform::ApplicationLifecycle::shared(), &platform::ApplicationLifecycle::willEnterForeground, this,
            &MainViewController::applicationWillEnterForeground);
    connect(&platform::ScreenAppearances::shared(), &platform::ScreenAppearances::didAppear, this,
            &MainViewController::signInAgain);
    m_retrySignInTimer = new QTimer(this);
    m_retrySignInTimer->setSingleShot(true);
    connect(m_retrySignInTimer, &QTimer::timeout, this, &MainViewController::signInAgain);

    // 3. The stored identity.
    MobileData &data = MobileData::sharedInstance();
    data.setTelNum(storedText(QStringLiteral("mPhone")));
    data.setUserToken(storedText(QStringLiteral("uuid")));
    data.setBrokerType(storedText(QStringLiteral("brokerType")));

    // 4.
    m_isFromLoginViewAccess = false;
}

QList<MaxTabBarView *> MainViewController::aryTabBars() const
{
    QList<MaxTabBarView *> out;
    for (const auto &item : m_aryTabBars)
        if (item)
            out.append(item.data());
    return out;
}

void MainViewController::releaseRootScreens()
{
    // The replaced screens are deleted a moment later; from now on no
    // notification may reach them.
    auto &center = platform::NotificationCenter::defaultCenter();
    const QList<QObject *> screens {m_buildHomeVC,        m_infoHomeVC,          m_recommondVC,
                                    m_myInfoHomeVC,       m_organizationMineVC,  m_organizationTeamVC,
                                    m_organizationRetailStoreVC, m_subOrganizationMineVC};
    for (QObject *screen : screens)
        if (screen)
            center.removeObserver(screen);
}

void MainViewController::drawTabBarControllers()
{
    // The first tab set is built once the launch's font warm-up has readied
    // the home tab's text (a few short passes): the font database and a
    // face per size would otherwise be loaded inside this build and the
    // first paint, two long passes. What is asked meanwhile is built then,
    // as things stand at that moment.
    if (m_buildCount == 0 && !m_firstFontsReady) {
        if (!m_awaitingFonts) {
            m_awaitingFonts = true;
            platform::FontWarmup::afterFirstScreenFonts(this, [this] {
                m_awaitingFonts = false;
                m_firstFontsReady = true;
                if (m_buildCount == 0)
                    drawTabBarControllers();
            });
        }
        return;
    }
    MobileData &data = MobileData::sharedInstance();
    const int brokerType = data.brokerTypeValue();
    QWidget *root = view();

    // 1. Away with the previous tabs and everything on the screen (the
    // launch picture included).
    releaseRootScreens();
    if (platform::TabBarController *old = m_tabbar.data()) {
        if (old->isAppeared()) {
            old->beginAppearanceTransition(false, false);
            old->endAppearanceTransition();
        }
        // The old screens and their views go together, a moment later: a
        // screen never outlives its views, so nothing still on its way to
        // one of them can find it without them.
        if (QWidget *oldView = old->viewIfLoaded()) {
            oldView->hide();
            oldView->setParent(nullptr);
        }
        old->removeFromParentViewController();
        old->deleteLater();
    }
    platform::View::removeAllSubviews(root);
    m_aryTabBars.clear();

    // 3. The tab controller; the root screens are its QObject children until
    // a container takes them, so those of other tab sets go with it.
    auto *tabbar = new platform::TabBarController(this);
    m_tabbar = tabbar;

    // 2. The eight root screens, anew.
    m_buildHomeVC = new BuildingHomeViewController(tabbar);
    m_infoHomeVC = new InfoHomeViewController(tabbar);
    m_recommondVC = new RecommondHomeViewController(tabbar);
    m_myInfoHomeVC = new MyInfoHomeViewController(tabbar);
    m_organizationMineVC = new OrganizationMineViewController(tabbar);
    m_organizationTeamVC = new OrganizationTeamViewController(tabbar);
    m_organizationTeamVC->setIsTabViewController(true);
    m_organizationRetailStoreVC = new OrganizationRetailStoreViewController(tabbar);
    m_subOrganizationMineVC = new SubOrganizationMineViewController(tabbar);

    addChildViewController(tabbar);
    QWidget *tabView = tabbar->view();
    tabView->setGeometry(QRect(QPoint(0, 0), platform::Device::screenSize()));

    // 4. The tab set of the account type; a new controller starts on tab 0.
    auto nav = [](platform::ViewController *screen) { return new platform::NavigationController(screen); };
    QList<platform::ViewController *> controllers;
    switch (tabSetFor(brokerType)) {
    case 0:
        controllers = {nav(m_buildHomeVC), nav(m_infoHomeVC), m_recommondVC, m_myInfoHomeVC};
        break;
    case 1:
        m_organizationMineVC->setOrganizationViewType(0);
        controllers = {nav(m_buildHomeVC), nav(m_infoHomeVC), nav(m_organizationRetailStoreVC),
                       nav(m_organizationMineVC)};
        break;
    case 2:
        controllers = {nav(m_buildHomeVC), nav(m_infoHomeVC), nav(m_organizationTeamVC),
                       nav(m_subOrganizationMineVC)};
        break;
    default:
        break;
    }
    tabbar->setViewControllers(controllers);

    // 5. The system bar stays hidden under the drawn one.
    tabbar->setTabBarHidden(true);

    // 6.–8. The drawn tab bar where the system bar would be.
    QWidget *barArea = tabbar->tabBarArea();
    const int width = root->width();
    auto *viewTabbar = new platform::View(QRect(0, root->height() - kTabBarHeight, width, kTabBarHeight), barArea);
    viewTabbar->setObjectName(QStringLiteral("viewTabbar"));
    m_viewTabbar = viewTabbar;
    const int itemWidth = width / kTabCount;
    for (int i = 0; i < kTabCount; ++i) {
        const TabItem item = tabItem(i, brokerType);
        auto *tab = new MaxTabBarView(QRect(i * itemWidth, 0, itemWidth, kTabBarHeight), item.unselected,
                                      item.selected, item.title, i, viewTabbar);
        tab->setDelegate(this);
        tab->setSelected(i == 0);
        m_aryTabBars.append(tab);
    }
    viewTabbar->show();
    viewTabbar->raise();

    // 9. Clear backgrounds: the items make the visible bar.
    setClear(viewTabbar);
    setClear(tabbar->tabBar());
    setClear(barArea);
    setClear(tabView);
    setClear(root);

    // 10. On the screen.
    tabView->setParent(root);
    tabView->setGeometry(root->rect());
    tabView->show();
    if (isAppeared()) {
        tabbar->beginAppearanceTransition(true, false);
        tabbar->endAppearanceTransition();
    } else if (appearance() == Appearance::Appearing) {
        // Rebuilt while coming back (the sign-in screen is still leaving):
        // the new tab set appears with this screen, which ends it.
        tabbar->beginAppearanceTransition(true, false);
    }

    m_builtTabSet = tabSetFor(brokerType);
    m_rebuildForGuest = false;
    // New screens ask for their data as they appear.
    m_refusalAbsorbed = false;
    ++m_buildCount;

    // 11. The cover is already gone with the other subviews.
    dismissLoadingImageView();

    // 12. A stored account is signed in again in the background.
    if (data.isLogin() && !m_isFromLoginViewAccess)
        loginButtonPressed();

    // 13. The payload the application was launched with.
    if (AppDelegate *delegate = AppDelegate::appDelegate())
        delegate->applicationDidReceiveRemoteNotification();
}

void MainViewController::dismissLoadingImageView()
{
    platform::ImageView *cover = m_loadingImageView.data();
    if (!cover)
        return;
    platform::Animator::animateOpacity(cover, 0.0, 300, platform::AnimationCurve::EaseInOut, cover,
                                       [cover](bool) { cover->deleteLater(); });
}

void MainViewController::tabWithIndex(int index)
{
    // There are four tabs whatever the set: any other index (a stray
    // "tabToIndex") would leave no item marked.
    if (index < 0 || index >= kTabCount)
        return;
    if (index == 3 && !MobileData::sharedInstance().isLogin()) {
        presentLogin();
        return;
    }
    if (m_tabbar)
        m_tabbar->setSelectedIndex(index);
    setSelectedIndex(index);
    // Also when the tab was already on view.
    signInAgain();
}

void MainViewController::setSelectedIndex(int index)
{
    for (int i = 0; i < m_aryTabBars.size(); ++i)
        if (MaxTabBarView *item = m_aryTabBars.at(i))
            item->setSelected(i == index);
}

platform::NavigationController *MainViewController::presentLogin()
{
    auto *login = new LoginViewController;
    auto *navigation = new platform::NavigationController(login);
    presentViewController(navigation, true);
    // Refused while another screen is presented: nobody owns it then.
    if (!navigation->presentingViewController()) {
        navigation->deleteLater();
        return nullptr;
    }
    return navigation;
}

bool MainViewController::accountRoadRunning() const
{
    return m_guestRegistration || m_silentSignIn || (m_roadLogin && m_roadLogin->presentingViewController());
}

// --- Tab notifications ---

void MainViewController::changeTabSelected_notification(const QVariantMap &object)
{
    const QString jumpType = object.value(QStringLiteral("jumpType")).toString();
    if (jumpType == QLatin1String("jumpType_recommend") || jumpType == QLatin1String("jumpType_order")) {
        tabWithIndex(2);
        // The hand-over comes from a full-screen page that hid the bar; the
        // recommend form is a tab's own page and needs it back.
        if (recommendTabOnView())
            showSystemTabbar_notification();
        platform::NotificationCenter::defaultCenter().postNotification(
            QStringLiteral("changeRecommondHomeTab_notification"), object);
        return;
    }
    tabWithIndex(object.value(QStringLiteral("tabToIndex")).toInt());
}

void MainViewController::gotoMyMessage_notification(const platform::Notification &notification)
{
    tabWithIndex(1);
    const QString type = notification.object.value(QStringLiteral("type")).toString();
    auto &center = platform::NotificationCenter::defaultCenter();
    if (type == QLatin1String("z"))
        center.postNotification(QStringLiteral("clickTrend"));
    else if (type == QLatin1String("m"))
        center.postNotification(QStringLiteral("clickTrend3"));
    else
        center.postNotification(QStringLiteral("clickTrend2"));
}

void MainViewController::changeTabBarNewBadge_notification(const QVariantMap &object)
{
    const int index = object.value(QStringLiteral("index")).toInt();
    if (index < 0 || index >= kTabCount || index >= m_aryTabBars.size())
        return;
    if (MaxTabBarView *item = m_aryTabBars.at(index))
        item->haveNew(object.value(QStringLiteral("isNew")).toBool());
}

void MainViewController::hiddenSystemTabbar_notification()
{
    platform::View *bar = m_viewTabbar.data();
    if (!bar)
        return;
    // The broker's recommend tab opens nothing that hides the bar: a request
    // arriving while it is on view comes late from a screen of another tab
    // (a project detail closing after its hand-over) and would leave the
    // form without a way to another tab.
    if (recommendTabOnView())
        return;
    platform::Animator::animateOpacity(bar, 0.0, kFadeMs, platform::AnimationCurve::EaseInOut, bar,
                                       [bar](bool finished) {
                                           // A newer fade-in took over: the bar stays.
                                           if (finished)
                                               bar->hide();
                                       });
}

bool MainViewController::recommendTabOnView() const
{
    return m_tabbar && m_recommondVC && m_tabbar->selectedViewController() == m_recommondVC.data();
}

void MainViewController::showSystemTabbar_notification()
{
    platform::View *bar = m_viewTabbar.data();
    if (!bar)
        return;
    bar->show();
    if (m_tabbar && m_tabbar->viewIfLoaded())
        m_tabbar->viewIfLoaded()->show();
    platform::Animator::animateOpacity(bar, 1.0, kFadeMs, platform::AnimationCurve::EaseInOut);
}

void MainViewController::changeSystemTabbar_notification()
{
    // Another account now: a failed sign-in of the earlier one is not retried.
    stopSigningInAgain();
    m_isFromLoginViewAccess = true;
    drawTabBarControllers();
}

void MainViewController::gotoTabMine_notification()
{
    tabWithIndex(3);
}

void MainViewController::gotoTabFirst_notification()
{
    tabWithIndex(0);
}

// --- Start step, guest registration, silent sign-in ---

void MainViewController::getAppInfoAfterGetDeviceToken_notification()
{
    if (MobileData::sharedInstance().isLogin())
        drawTabBarControllers();
    else
        getAppInfo();
}

void MainViewController::getAppInfo()
{
    // One registration at a time.
    if (m_guestRegistration)
        return;
    // A refused registration is a failed one: it must not start the
    // invalid-account road again.
    ScreenRequest::Options options;
    options.checkAccount = false;
    const quint64 sentUnder = AccountChange::generation();
    m_guestRegistration = ScreenRequest::get(
        QStringLiteral("%@/rest/broker/addGuest?iosDevice=%@"), {MobileData::sharedInstance().deviceToken()}, this,
        [this, sentUnder](const platform::HttpResponse &response, const ServerAnswer &answer) {
            m_guestRegistration = nullptr;
            // Signed in (or out) meanwhile: a guest identifier would replace
            // that account. Only the first tabs are still owed.
            if (AccountChange::generation() != sentUnder) {
                if (m_buildCount == 0)
                    drawTabBarControllers();
                return;
            }
            if (response.hasError())
                requestAddBrokerFailed();
            else
                requestAddBrokerDone(response, answer);
        },
        options);
}

void MainViewController::requestAddBrokerDone(const platform::HttpResponse &response, const ServerAnswer &answer)
{
    Q_UNUSED(response)
    // An answer without a guest identifier that can be sent back, or one
    // that refuses the account, is no registration at all.
    if (!answer.isObject() || !answer.hasObjValue() || answer.isAccountRefused()
        || !MobileData::isSendableValue(answer.objValueText())) {
        requestAddBrokerFailed();
        return;
    }
    clearUserDefault();
    AccountChange::takeGuestIdentifier(answer.objValueText());
    if (!m_isCheckLoginFalse || m_rebuildForGuest) {
        drawTabBarControllers();
        return;
    }
    // The account road ends with the tabs kept: what is on view asked as
    // the account now gone, and was refused or answered for it.
    reloadScreensOnView();
}

void MainViewController::requestAddBrokerFailed()
{
    auto *alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("初始化信息失败，请稍后重试"),
                                          nullptr, QStringLiteral("确定"));
    alert->show();
    AccountChange::takeGuestIdentifier(QString(""));
    drawTabBarControllers();
}

void MainViewController::loginButtonPressed()
{
    const QString kind = storedText(QStringLiteral("kLoginBorkerType"));
    QString templ;
    if (kind == QLatin1String("1"))
        templ = QStringLiteral("%@/rest/broker/login1?userName=%@&password=%@&isAndroid=0&device=%@");
    else if (kind == QLatin1String("0"))
        templ = QStringLiteral("%@/rest/org/login?userName=%@&password=%@&isAndroid=0&device=%@");
    else
        return; // no remembered sign-in form: the stored account stays as it is

    const QString userName = storedText(QStringLiteral("kLoginUserName"));
    const QString password = storedText(QStringLiteral("kLoginPwd"));
    ScreenRequest::Options options;
    // A try after a failure goes on behind what the user is doing.
    if (!m_signInFailed) {
        options.hudView = view();
        options.hudLabel = QStringLiteral("登陆中,请稍后...");
    }
    // A refused sign-in is a failed one (handled below), not the start of
    // the invalid-account road.
    options.checkAccount = false;
    // The answer speaks of the account as it is now: after any change of
    // account (a sign-out, a sign-in, also into this same account, a
    // registration) it is dropped, whatever account it names.
    const quint64 sentUnder = AccountChange::generation();
    m_silentSignIn = ScreenRequest::get(templ, {userName, password, MobileData::sharedInstance().deviceToken()}, this,
                       [this, kind, sentUnder](const platform::HttpResponse &response, const ServerAnswer &answer) {
                           m_silentSignIn = nullptr;
                           if (AccountChange::generation() != sentUnder) {
                               // A failure it was a try of was another
                               // account's: no more tries.
                               if (m_signInFailed && m_retryGeneration != AccountChange::generation())
                                   stopSigningInAgain();
                               return;
                           }
                           if (response.hasError())
                               requestLoginFailed();
                           else
                               requestLoginDone(response, answer, kind);
                       },
                       options);
}

void MainViewController::requestLoginDone(const platform::HttpResponse &response, const ServerAnswer &answer,
                                          const QString &kind)
{
    Q_UNUSED(response)
    // Only the server's refusal forgets the account: an answer whose
    // "result" says the sign-in is not accepted, or an invalid-account one.
    const QJsonValue result = answer[QStringLiteral("result")];
    const bool refused = answer.isObject()
        && (answer.isAccountRefused() || (!result.isUndefined() && !result.isNull() && !answer.isAccepted()));
    if (refused) {
        forgetAccountAndRegisterGuest(true);
        return;
    }
    // An answer that cannot be read, or an organisation's acceptance without
    // a non-empty identifier that can be sent back (no record, a text, its
    // "id" null, absent or ""), says nothing about the account: kept, as
    // after a network failure. (A broker's acceptance takes nothing from
    // the record.)
    if (!answer.isAccepted()
        || (kind == QLatin1String("0") && !AccountSignIn::hasUsableIdentifier(answer.objValueObject()))) {
        keepAccountAndRetryLater();
        return;
    }
    // A sign-in that succeeds after a failed one, or while answers to what
    // is on view were refused: what is on view asked for its data
    // meanwhile and got nothing.
    const bool reload = m_signInFailed || m_refusalAbsorbed;
    stopSigningInAgain();
    MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("登录成功"));
    if (kind == QLatin1String("0"))
        AccountSignIn::storeOrganization(answer.objValueObject());
    if (reload)
        reloadScreensOnView();
}

void MainViewController::reloadScreensOnView()
{
    m_refusalAbsorbed = false;
    // The screens on view load on every appearance (the home lists and its
    // message badge, each "mine" tab, the news badge): they appear again,
    // as after a sign-in. Those not on view load when they next appear.
    platform::TabBarController *tabs = m_tabbar.data();
    if (!tabs || !tabs->isAppeared())
        return;
    tabs->beginAppearanceTransition(false, false);
    tabs->endAppearanceTransition();
    tabs->beginAppearanceTransition(true, false);
    tabs->endAppearanceTransition();
}

void MainViewController::requestLoginFailed()
{
    keepAccountAndRetryLater();
}

void MainViewController::keepAccountAndRetryLater()
{
    // A network failure or a time-out is no fault of the user's: the stored
    // account stays (and goes on being sent), and the sign-in is tried again
    // until it is confirmed. The user hears of the first failure only.
    const bool firstFailure = !m_signInFailed;
    m_signInFailed = true;
    m_retryGeneration = AccountChange::generation();
    const int pause = firstFailure ? kFirstRetryPauseMs
                                   : std::min(2 * m_retrySignInTimer->interval(), kLongestRetryPauseMs);
    m_retrySignInTimer->start(pause);
    if (firstFailure)
        MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("登录出错啦"));
}

void MainViewController::applicationWillEnterForeground()
{
    signInAgain();
}

void MainViewController::signInAgain()
{
    // Only for the account whose sign-in failed, while no change of account
    // came after it and no sign-in is running.
    if (!m_signInFailed || m_silentSignIn || !MobileData::sharedInstance().isLogin()
        || AccountChange::generation() != m_retryGeneration)
        return;
    loginButtonPressed();
}

void MainViewController::stopSigningInAgain()
{
    m_signInFailed = false;
    if (m_retrySignInTimer)
        m_retrySignInTimer->stop();
}

void MainViewController::forgetAccountAndRegisterGuest(bool showNotice)
{
    clearUserDefault();
    m_isCheckLoginFalse = true;
    // Tabs built for an organisation do not fit a guest: the registration's
    // answer rebuilds them.
    if (m_builtTabSet != tabSetFor(0))
        m_rebuildForGuest = true;
    if (showNotice)
        MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("登录出错啦"));
    getAppInfo();
}

void MainViewController::clearUserDefault()
{
    stopSigningInAgain();
    AccountChange::forgetAccount();
}

void MainViewController::httpResponseCheckResultFalse_notification()
{
    // Refusals that arrive while the road is under way are absorbed: they
    // are answers to requests sent with the identity just forgotten, and
    // what is on view loads again once the road ends.
    if (accountRoadRunning()) {
        m_refusalAbsorbed = true;
        return;
    }
    clearUserDefault();
    if (m_builtTabSet != tabSetFor(0))
        m_rebuildForGuest = true;
    getAppInfo();
    m_roadLogin = presentLogin();
}

void MainViewController::requestAddGuest_notification()
{
    m_isCheckLoginFalse = true;
    getAppInfo();
}
