#pragma once

#include "platform/AlertView.h"
#include "platform/ProgressHUD.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

class OrganizationInfoBoard;

namespace platform {
class Button;
class ScrollView;
}

// "查看信息": the information page of an organisation or store account. It
// shows the sign-in record (logo, full name, registration and bank fields),
// opens the password editor and signs the account out: the device is
// unregistered, registered again as a guest, and the tab set becomes the
// broker/guest one.
class OrganizationMyInfoViewController : public platform::ViewController,
                                         public platform::AlertViewDelegate,
                                         public platform::ProgressHUDDelegate
{
    Q_OBJECT
public:
    static constexpr int kLogOutAlertTag = 1001;

    explicit OrganizationMyInfoViewController(QObject *parent = nullptr);
    ~OrganizationMyInfoViewController() override;

    void backPress();
    void viewSection0Event();
    void logOutPress();

    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;
    void hudWasHidden(platform::ProgressHUD *hud) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void hideHUD();
    // The logo and the fields from the sign-in record, again whenever the
    // record changed (a sign-in confirmed while the page was open).
    void showRecord();

    QPointer<platform::ProgressHUD> m_HUD;
    platform::ScrollView *m_scrollView = nullptr;
    std::unique_ptr<OrganizationInfoBoard> m_board;
    QVariantMap m_shownRecord;
    bool m_recordShown = false;
};
