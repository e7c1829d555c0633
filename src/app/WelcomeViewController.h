#pragma once

#include "platform/AlertView.h"
#include "platform/ImageView.h"
#include "platform/ViewController.h"

#include <QPointer>

// A splash screen: the launch picture for three seconds, a version check in
// the meantime, then the tab screen pushed onto its navigation controller.
// The start-up itself does not use it.
class WelcomeViewController : public platform::ViewController, public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    explicit WelcomeViewController(QObject *parent = nullptr);
    ~WelcomeViewController() override;

    void pushToMainView();
    void checkVersion();
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;
    // The splash has no update to offer.
    void gotoUpdate() {}

    platform::ImageView *welcomeImage() const { return m_welcomeImage; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QPointer<platform::ImageView> m_welcomeImage;
    bool m_scheduled = false;
};
