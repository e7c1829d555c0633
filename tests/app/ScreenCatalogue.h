/*
 * Collects a factory for each screen of the application and two polls that tell when a shown
 * screen has gone quiet. Each Screen pairs a factory with a flag saying whether the caller should
 * wrap the controller in a navigation controller. screen<T>() builds such an entry, and screens()
 * returns them in the fixed order callers visit them. After setting a screen up, callers wait
 * until loadingShown() is false and requestsRunning() is zero before treating it as drawn. Nothing
 * is built until a factory is called, so taking the list constructs no controllers.
 */
#pragma once

// Every screen of the application, for the programs and tests that go
// through all of them (the screen gallery, the malformed-answer table). A
// screen that lands is one more line in screens(); one that needs values
// handed over from another screen sets them in its own lambda.
#include "account/BQXViewController.h"
#include "account/BindingPhoneNumViewController.h"
#include "account/ForgetPwdFirstViewController.h"
#include "account/ForgetPwdSecondViewController.h"
#include "account/HeadImageEditViewController.h"
#include "account/LoginViewController.h"
#include "account/MyInfoHomeViewController.h"
#include "account/NickNameEditViewController.h"
#include "account/PasswordEditViewController.h"
#include "account/PersonalContactViewController.h"
#include "account/PersonalSetMainViewController.h"
#include "account/QRCodeCardViewController.h"
#include "account/RealNameAuthViewController.h"
#include "account/RegisterViewController.h"
#include "account/TermsOfUseViewController.h"
#include "app/GuideViewController.h"
#include "app/MainViewController.h"
#include "app/WelcomeViewController.h"
#include "brokerage/ChooseDistrictViewController.h"
#include "brokerage/CustomerSearchViewController.h"
#include "brokerage/EarnScoreViewController.h"
#include "brokerage/IntegralExchangeRuleViewController.h"
#include "brokerage/MyCommissionViewController.h"
#include "brokerage/MyCustomerDetailViewController.h"
#include "brokerage/MyCustomerViewController.h"
#include "brokerage/MyIntegrateViewController.h"
#include "brokerage/MyMessageDetailViewController.h"
#include "brokerage/MyMessageViewController.h"
#include "brokerage/RecommondHomeViewController.h"
#include "brokerage/ScoreRuleViewController.h"
#include "buildings/BuildDetailHouseTypeViewController.h"
#include "buildings/BuildDetailMapViewController.h"
#include "buildings/BuildDetailNoTabViewController.h"
#include "buildings/BuildSearchViewController.h"
#include "buildings/BuildingHomeViewController.h"
#include "buildings/BuildingListViewController.h"
#include "buildings/ChangeCityViewController.h"
#include "buildings/HotNewsViewController.h"
#include "buildings/InfoDetailViewController.h"
#include "buildings/InfoHomeViewController.h"
#include "buildings/MyFollowsViewController.h"
#include "buildings/TrendViewController.h"
#include "buildings/UserHelperDetailViewController.h"
#include "buildings/UserHelperViewController.h"
#include "organization/AddSubOrganizationViewController.h"
#include "organization/OrgCommisionViewController.h"
#include "organization/OrganizationMineViewController.h"
#include "organization/OrganizationMyInfoViewController.h"
#include "organization/OrganizationMyRankViewController.h"
#include "organization/OrganizationRetailStoreLookInfoViewController.h"
#include "organization/OrganizationRetailStoreViewController.h"
#include "organization/OrganizationSoldUnitsViewController.h"
#include "organization/OrganizationTeamViewController.h"
#include "organization/SubOrgInfoSearchViewController.h"
#include "organization/SubOrgMyCustomerViewController.h"
#include "organization/SubOrganizationMineViewController.h"
#include "organization/SubOrganizationMyRankViewController.h"
#include "platform/HttpClient.h"
#include "platform/ProgressHUD.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace ScreenCatalogue {

// A recipe for a screen rather than a built one, so each walk through the list gets a fresh
// controller with no state left over from an earlier visit.
struct Screen
{
    // Each call returns a controller newly made with new, and the caller takes it over, for
    // example by handing it to a window or a navigation controller.
    std::function<platform::ViewController *()> make;
    // Shown inside a navigation controller, as the application pushes it.
    bool inNavigation = true;
};

// T must be default-constructible and convertible to platform::ViewController*. For example,
// screen<LoginViewController>() yields a factory for a new LoginViewController with inNavigation
// true, and passing false marks a screen the caller sets as the window's root directly.
template<typename T>
Screen screen(bool inNavigation = true)
{
    // The lambda captures nothing, so every call builds an independent T and the entry can be
    // copied freely.
    return {[] { return new T; }, inNavigation};
}

// Returns a new list on every call, so a caller can walk it more than once without reusing
// controllers.
inline QList<Screen> screens()
{
    // The first three entries (welcome, guide, main) pass false and are shown bare. All the others
    // are pushed inside a navigation controller, as the application shows them.
    return {
        screen<WelcomeViewController>(false),
        screen<GuideViewController>(false),
        screen<MainViewController>(false),
        screen<BuildingHomeViewController>(),
        screen<InfoHomeViewController>(),
        screen<RecommondHomeViewController>(),
        screen<MyInfoHomeViewController>(),
        screen<BuildDetailNoTabViewController>(),
        screen<BuildDetailHouseTypeViewController>(),
        screen<BuildDetailMapViewController>(),
        screen<HotNewsViewController>(),
        screen<InfoDetailViewController>(),
        screen<TrendViewController>(),
        screen<UserHelperViewController>(),
        screen<LoginViewController>(),
        screen<RegisterViewController>(),
        screen<ForgetPwdFirstViewController>(),
        screen<ForgetPwdSecondViewController>(),
        screen<BindingPhoneNumViewController>(),
        screen<TermsOfUseViewController>(),
        screen<OrganizationMineViewController>(),
        screen<OrganizationTeamViewController>(),
        screen<OrganizationRetailStoreViewController>(),
        screen<SubOrganizationMineViewController>(),
        screen<PersonalSetMainViewController>(),
        screen<NickNameEditViewController>(),
        screen<PasswordEditViewController>(),
        screen<HeadImageEditViewController>(),
        screen<PersonalContactViewController>(),
        screen<QRCodeCardViewController>(),
        screen<BQXViewController>(),
        screen<RealNameAuthViewController>(),
        screen<UserHelperDetailViewController>(),
        screen<ChangeCityViewController>(),
        screen<BuildingListViewController>(),
        screen<BuildSearchViewController>(),
        screen<MyFollowsViewController>(),
        screen<ChooseDistrictViewController>(),
        screen<MyCustomerViewController>(),
        screen<CustomerSearchViewController>(),
        screen<MyCustomerDetailViewController>(),
        screen<MyCommissionViewController>(),
        screen<EarnScoreViewController>(),
        screen<MyIntegrateViewController>(),
        screen<MyMessageViewController>(),
        screen<MyMessageDetailViewController>(),
        screen<ScoreRuleViewController>(),
        screen<IntegralExchangeRuleViewController>(),
        screen<OrganizationMyInfoViewController>(),
        screen<OrganizationRetailStoreLookInfoViewController>(),
        screen<OrganizationMyRankViewController>(),
        screen<SubOrganizationMyRankViewController>(),
        screen<OrganizationSoldUnitsViewController>(),
        screen<OrgCommisionViewController>(),
        screen<AddSubOrganizationViewController>(),
        screen<SubOrgMyCustomerViewController>(),
        screen<SubOrgInfoSearchViewController>(),
    };
}

// A loading indicator is up somewhere in `window`.
inline bool loadingShown(QWidget *window)
{
    // findChildren searches the whole object tree under window, not only its direct children, so
    // an indicator nested deep inside a screen's views is found too. window must not be null.
    const auto huds = window->findChildren<platform::ProgressHUD *>();
    // Only an indicator that is showing and in indeterminate mode counts. A showing indicator in
    // any other mode is ignored, as is a hidden one.
    for (platform::ProgressHUD *hud : huds)
        if (hud->isShowing() && hud->mode() == platform::ProgressHUD::Mode::Indeterminate)
            return true;
    // Also reached when the window holds no indicator at all.
    return false;
}

// Requests of the shared HTTP client still under way (pictures among them).
inline int requestsRunning()
{
    // A request is counted only while it is a child of the shared client. One made with another
    // parent is never seen here.
    int running = 0;
    // Requests that are still children but no longer running are skipped through isRunning(), so
    // they do not hold a wait open.
    for (platform::HttpRequest *request : platform::HttpClient::shared().findChildren<platform::HttpRequest *>())
        if (request->isRunning())
            ++running;
    // Zero when the client has no running child requests, which is the value callers wait for.
    return running;
}

} // namespace ScreenCatalogue
