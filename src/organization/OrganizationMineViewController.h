#pragma once

#include "organization/OrganizationMineScreen.h"

#include <QPointer>

// "我的" of an organisation account: logo and full name, total commission,
// sold units, number of stores and rank from the organisation summary,
// which it loads on every appearance for the screens it opens (information,
// ranking, sold units, commissions) and the stores tab it switches to.
class OrganizationMineViewController : public OrganizationMineScreen
{
    Q_OBJECT
public:
    explicit OrganizationMineViewController(QObject *parent = nullptr);
    ~OrganizationMineViewController() override;

    // Set by the tab screen (0 for an organisation); not read.
    int organizationViewType() const { return m_organizationViewType; }
    void setOrganizationViewType(int type) { m_organizationViewType = type; }
    QString subOrganizationID() const { return m_subOrganizationID; }
    void setSubOrganizationID(const QString &id) { m_subOrganizationID = id; }

    void myRankPress();
    void soldUnitsPress();
    void commissionPress();
    void mendianPress();

    void completeRequest(const platform::HttpResponse &response, int type) override;

protected:
    void viewDidLoad() override;
    void sendSummaryRequest(MaxServerDataRequest *client) override;

private:
    // A counter box: the number, its caption and a button over both.
    platform::Button *addCounter(int index, const QString &caption, const QColor &shadow,
                                 QPointer<platform::Label> &numLabel, QPointer<platform::Label> &nameLabel);
    void showSummary();

    int m_organizationViewType = 0;
    QString m_subOrganizationID;

    QPointer<platform::Label> m_totalCommissionNameLabel;
    QPointer<platform::Label> m_totalCommissionNumLabel;
    QPointer<platform::Label> m_totalTransactionNameLabel;
    QPointer<platform::Label> m_totalTransactionNumLabel;
    QPointer<platform::Label> m_totalRetailStoreNameLabel;
    QPointer<platform::Label> m_totalRetailStoreNumLabel;
    QPointer<platform::Label> m_rankNumLabel;
};
