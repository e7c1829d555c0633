#pragma once

#include "platform/AlertView.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QVariantMap>

#include <functional>

class MaxServerDataRequest;

namespace platform {
class Button;
class ImageView;
class Label;
class TapGestureRecognizer;
}

// The broker's "mine" tab (account types "0" and "3"), placed straight in
// the fourth tab without a navigation stack. It shows the profile the
// server reports (request 10) — name, real-name state, level, ranking,
// commission sums, customer counters and points — keeps the global broker
// record current, and opens the settings page (modally) and real-name
// authentication (slid in over the tab screen).
//
// The tab asks through its own request client, so it hears only the
// answers of its own requests.
class MyInfoHomeViewController : public platform::ViewController,
                                 public MaxServerDataRequestDelegate,
                                 public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRefusedAlertTag = 555;

    explicit MyInfoHomeViewController(QObject *parent = nullptr);
    ~MyInfoHomeViewController() override;

    // The identifier asked for when the account type is "1" or "2".
    QString brokerIDToSearch() const { return m_brokerIDToSearch; }
    void setBrokerIDToSearch(const QString &id) { m_brokerIDToSearch = id; }

    // Notification handlers.
    void reloadMyInfoHomeData_notification();
    void changeLabelText(const QVariantMap &object);

    void completeRequest(const platform::HttpResponse &response, int type) override;
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;

    // Actions.
    void clickHeadPic();
    // Customer buttons, tag 0 "重要客户" … 4 "推荐确认".
    void customer_look_Press(int tag);
    // Commission buttons, tag 0 "待提佣", 1 "发放中", 2 "已提佣".
    void commissionLookPress(int tag);
    void MyIntegrate();
    void gotoDevelopingPage();
    void clickAuthenticateLabel();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildHeader();
    void buildCommissionStrip(int top);
    void buildCustomerStrip(int top);
    platform::Button *addRow(const QRect &frame, const QString &icon, const QString &title);
    void sendProfileRequest();
    void applyAccountType();
    void showProfile(const QJsonObject &record);
    // Slides `screen` in over the tab screen inside a new navigation
    // controller; `busy` take no touches until the slide ends, then `done` runs.
    void slideIn(platform::ViewController *screen, const QList<QWidget *> &busy,
                 std::function<void()> done = {});

    QString m_brokerIDToSearch;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
    bool m_authenticateTapAttached = false;

    QPointer<platform::ImageView> m_headPic;
    QPointer<platform::Label> m_nameLabel;
    QPointer<platform::ImageView> m_authenticateView;
    QPointer<platform::Label> m_authenticateLabel;
    QPointer<platform::ImageView> m_diamondView;
    QPointer<platform::Label> m_diamondLabel;
    QPointer<platform::Label> m_rankNumLabel;
    QPointer<platform::Label> m_rankLabel;

    QPointer<platform::Label> m_brokerageNum;
    QPointer<platform::Button> m_willgetMoneyButton;
    QPointer<platform::Button> m_gettingMoneyButton;
    QPointer<platform::Button> m_havegetMoneyButton;
    QPointer<platform::Label> m_willGetMoneyNum;
    QPointer<platform::Label> m_gettingMoneyNum;
    QPointer<platform::Label> m_haveGetMoneyNum;

    QPointer<platform::Label> m_recommendConfirmNum;
    QPointer<platform::Label> m_recommendSuccessNum;
    QPointer<platform::Label> m_importantCustomNum;
    QPointer<platform::Label> m_haveVisitBuildNum;
    QPointer<platform::Label> m_sellSuccessNum;

    QPointer<platform::Button> m_scoreButton;
    QPointer<platform::Label> m_myScoreSubLabel;
    QPointer<platform::Button> m_followingButton;
    QRect m_jifenFrame;
    QRect m_guanzhuFrame;
};
