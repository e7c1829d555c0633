#pragma once

#include "platform/TableView.h"
#include "platform/View.h"

#include <QPointer>

class OrganizationListFeed;

namespace platform {
class Label;
}

// One tab of the organisation commissions: the tab's total from the
// summary record above the commission rows of one state, twenty a page.
class OrgCommissionListView : public platform::View,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate
{
    Q_OBJECT
public:
    // The tabs (myType): waiting, being paid, paid.
    enum Type { Unclaimed = 0, Paying = 1, Paid = 2 };

    OrgCommissionListView(const QRect &frame, int type, QWidget *parent = nullptr);
    ~OrgCommissionListView() override;

    // The tab title, the total's caption, its key in the summary record and
    // the commission states sent for a type.
    static QString tabTitle(int type);
    static QString totalCaption(int type);
    static QString amountKey(int type);
    static QString statusFilter(int type);

    int myType() const { return m_myType; }
    platform::Label *lblTitle() const { return m_lblTitle; }
    platform::TableView *teamTableView() const { return m_teamTableView; }

    void getOrgBrokerageList_firstPage();
    void getOrgBrokerageList();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(platform::ScrollView *scrollView) override;

private:
    int m_myType;
    platform::Label *m_lblTitle = nullptr;
    QPointer<platform::TableView> m_teamTableView;
    OrganizationListFeed *m_feed = nullptr;
};
