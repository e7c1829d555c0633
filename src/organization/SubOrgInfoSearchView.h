#pragma once

#include "organization/SubOrgCustomerSelectorView.h"
#include "platform/View.h"
#include "widgets/MaxPullDownMenu.h"

#include <QStringList>

class SubOrgCustomerList;

namespace platform {
class TableView;
}

// A member's record pages (tab position = view type).
enum MaxMemberRecordList : int {
    MaxMemberRecordListDeal = 0,       // "成交"
    MaxMemberRecordListRecommend = 1,  // "推荐"
    MaxMemberRecordListVisit = 2,      // "看房"
    MaxMemberRecordListCommission = 3, // "佣金"
};

// One page of a member's records: the filter (no date row for
// commissions), the field list and the records, ten a page.
class SubOrgInfoSearchView : public platform::View,
                             public SubOrgCustomerSelectorViewDelegate,
                             public MaxPullDownMenuDelegate
{
    Q_OBJECT
public:
    SubOrgInfoSearchView(const QRect &frame, int viewType, QWidget *parent = nullptr);
    ~SubOrgInfoSearchView() override;

    static QString tabTitle(int viewType);
    // The listType sent for a page.
    static QString listType(int viewType);
    // The search fields in index order.
    static QStringList sortTypeArray();

    int myViewType() const { return m_myViewType; }
    QString brokerIDString() const { return m_brokerIDString; }
    void setBrokerIDString(const QString &brokerId) { m_brokerIDString = brokerId; }
    SubOrgCustomerSelectorView *selectorView() const;
    platform::TableView *teamTableView() const;
    MaxPullDownMenu *pullDownMenu() const;

    // The field list joins the page (over the filter and the list).
    void addPullView();
    // Page 1 with the page's current filter.
    void getClientListOfBroker_firstPage();
    void getClientListOfBroker();

    void subOrgCustomerSelectorViewSearchPress(const QString &timeBegin, const QString &timeEnd, const QString &type,
                                               const QString &searchStr) override;
    void maxPullDownMenuClickWithIndex(int index) override;

private:
    int m_myViewType;
    QString m_brokerIDString;
    QString m_rankTypeString;
    SubOrgCustomerList *m_list = nullptr;
};
