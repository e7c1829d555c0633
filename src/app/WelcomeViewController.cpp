/*
 * Shows the launch picture full screen. When the view first appears, it schedules the push to the
 * main tab screen after three seconds and runs a version check in the meantime. A Newer outcome
 * raises the update alert with this controller as its delegate, and the alert's first button calls
 * gotoUpdate. m_scheduled keeps a later appearance from scheduling a second push or check.
 */
#include "app/WelcomeViewController.h"

#include "platform/Animator.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Transition.h"
#include "app/MainViewController.h"
#include "app/VersionCheck.h"

#include <QWidget>

WelcomeViewController::WelcomeViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

WelcomeViewController::~WelcomeViewController() = default;

void WelcomeViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    const int w = platform::Device::screenWidth();
    const int h = platform::Device::screenHeight();
    // A screen 568 high gets the picture named for that height at the origin; any other height
    // uses the other picture, placed 20 above the top edge.
    if (h == 568) {
        m_welcomeImage = new platform::ImageView(QRect(0, 0, w, h), view());
        m_welcomeImage->setImageNamed(QStringLiteral("Default-568@2x.png"));
    } else {
        m_welcomeImage = new platform::ImageView(QRect(0, -20, w, h), view());
        m_welcomeImage->setImageNamed(QStringLiteral("Default@2x.png"));
    }
    m_welcomeImage->show();
}

void WelcomeViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    if (m_scheduled)
        return;
    m_scheduled = true;
    // The push does not wait for the version check, so an update alert may still be open when the
    // main view arrives.
    platform::Animator::after(3000, this, [this] { pushToMainView(); });
    checkVersion();
}

void WelcomeViewController::pushToMainView()
{
    platform::NavigationController *navigation = navigationController();
    // Without a navigation controller the timed call does nothing.
    if (!navigation)
        return;
    auto *main = new MainViewController;
    platform::Transition::add(navigation->view(), platform::Transition::Type::Push,
                              platform::Transition::Subtype::FromLeft, 300, platform::AnimationCurve::EaseInOut);
    // The slide comes from the transition added to the navigation view just before, so the push
    // itself is requested without animation.
    navigation->pushViewController(main, false);
}

void WelcomeViewController::checkVersion()
{
    VersionCheck::start(this, [this](VersionCheck::Outcome outcome) {
        if (outcome == VersionCheck::Outcome::Newer)
            VersionCheck::showUpdateAlert(this);
    });
}

void WelcomeViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    // Only the first button of the alert tagged as the update alert acts; any other alert routed
    // here is ignored.
    if (alertView && alertView->tag() == VersionCheck::kUpdateAlertTag && buttonIndex == 0)
        gotoUpdate();
}
