#pragma once

#include "organization/OrganizationMineScreen.h"

#include <QPointer>

namespace platform {
class View;
}

// "我的" of a store account: logo and full name, the three commission
// amounts and their total, the counts of recommended, visited and sold
// customers and the rank, from the store's summary (loaded on every
// appearance and on "reloadSubOrgMineInfo_notification"). Opens the
// information page, the ranking of the stores and the commissions.
class SubOrganizationMineViewController : public OrganizationMineScreen
{
    Q_OBJECT
public:
    explicit SubOrganizationMineViewController(QObject *parent = nullptr);
    ~SubOrganizationMineViewController() override;

    void myRankPress();
    void recommendNumSingleClicked();
    void singleTaphouseSuccessNumSingleClicked();
    void singleTapsaleSuccessNumSingleClicked();
    void commissionLookPress(platform::Button *sender);

    void reloadSubOrgMineInfo_notification();
    void completeRequest(const platform::HttpResponse &response, int type) override;

protected:
    void viewDidLoad() override;
    void sendSummaryRequest(MaxServerDataRequest *client) override;

private:
    void buildLayout();
    void configControls();
    void showSummary();
    // Pushes the store customers of one kind (MaxStoreCustomerList).
    void openCustomers(int myType);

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
};
