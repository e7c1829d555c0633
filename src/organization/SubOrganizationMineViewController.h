#pragma once

#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QPointer>

class MaxServerDataRequest;

namespace platform {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}

// "我的" of a store account: logo and full name, the three commission
// amounts and their total, the counts of recommended, visited and sold
// customers and the rank, from the store's summary (loaded on every
// appearance and on "reloadSubOrgMineInfo_notification"). Opens the
// information page, the ranking of the stores and the commissions.
class SubOrganizationMineViewController : public platform::ViewController, public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    explicit SubOrganizationMineViewController(QObject *parent = nullptr);
    ~SubOrganizationMineViewController() override;

    void headImageViewClicked();
    void myRankPress();
    void recommendNumSingleClicked();
    void singleTaphouseSuccessNumSingleClicked();
    void singleTapsaleSuccessNumSingleClicked();
    void commissionLookPress(platform::Button *sender);

    void reloadSubOrgMineInfo_notification();
    void completeRequest(const platform::HttpResponse &response, int type) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void buildLayout();
    void configControls();
    void getSubOrgDetails();
    void showSummary();

    MaxServerDataRequest *m_serverDataRequest = nullptr;
    quint64 m_summarySerial = 0;

    QPointer<platform::ScrollView> m_contentScrollView;
    QPointer<platform::ImageView> m_headImageViewBorder;
    QPointer<platform::ImageView> m_headImageView;
    QPointer<platform::Label> m_organizationNameLabel;
    QPointer<platform::View> m_daitiyong_View;
    QPointer<platform::View> m_fafangzhong_View;
    QPointer<platform::View> m_yitiyong_View;
    QPointer<platform::Label> m_daitiyongLabel;
    QPointer<platform::Label> m_fafangzhongLabel;
    QPointer<platform::Label> m_yitiyongLabel;
    QPointer<platform::Label> m_zongyongjinLabel;
    QPointer<platform::Label> m_recommendSuccessNumLabel;
    QPointer<platform::Label> m_houseSuccessNumLabel;
    QPointer<platform::Label> m_saleSuccessNumLabel;
    QPointer<platform::Label> m_rankLabel;
    QPointer<platform::Button> m_myRankButton;
};
