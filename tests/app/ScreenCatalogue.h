#pragma once

// Every screen of the application, for the programs and tests that go
// through all of them (the screen gallery, the malformed-answer table). A
// screen that lands is one more line in screens(); one that needs values
// handed over from another screen sets them in its own lambda.
#include "account/BindingPhoneNumViewController.h"
#include "account/ForgetPwdFirstViewController.h"
#include "account/ForgetPwdSecondViewController.h"
#include "account/LoginViewController.h"
#include "account/MyInfoHomeViewController.h"
#include "account/RegisterViewController.h"
#include "account/TermsOfUseViewController.h"
#include "app/GuideViewController.h"
#include "app/MainViewController.h"
#include "app/WelcomeViewController.h"
#include "brokerage/RecommondHomeViewController.h"
#include "buildings/BuildDetailHouseTypeViewController.h"
#include "buildings/BuildDetailMapViewController.h"
#include "buildings/BuildDetailNoTabViewController.h"
#include "buildings/BuildingHomeViewController.h"
#include "buildings/HotNewsViewController.h"
#include "buildings/InfoDetailViewController.h"
#include "buildings/InfoHomeViewController.h"
#include "buildings/TrendViewController.h"
#include "buildings/UserHelperViewController.h"
#include "organization/OrganizationMineViewController.h"
#include "organization/OrganizationRetailStoreViewController.h"
#include "organization/OrganizationTeamViewController.h"
#include "organization/SubOrganizationMineViewController.h"
#include "platform/ProgressHUD.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace ScreenCatalogue {

struct Screen
{
    std::function<platform::ViewController *()> make;
    // Shown inside a navigation controller, as the application pushes it.
    bool inNavigation = true;
};

template<typename T>
Screen screen(bool inNavigation = true)
{
    return {[] { return new T; }, inNavigation};
}

inline QList<Screen> screens()
{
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
    };
}

// A loading indicator is up somewhere in `window`.
inline bool loadingShown(QWidget *window)
{
    const auto huds = window->findChildren<platform::ProgressHUD *>();
    for (platform::ProgressHUD *hud : huds)
        if (hud->isShowing() && hud->mode() == platform::ProgressHUD::Mode::Indeterminate)
            return true;
    return false;
}

} // namespace ScreenCatalogue
