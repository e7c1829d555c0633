#pragma once

#include "brokerage/AnswerRoute.h"
#include "brokerage/CommissionCellDelegate.h"
#include "brokerage/CommissionListViewDelegate.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/DelegatePointer.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "shell/PagedList.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

class MaxServerDataRequest;

namespace platform {
struct HttpResponse;
}

// One tab page of the commission screen: the total of the tab, the rows,
// further pages at the bottom of the list, and the actions: ticking rows
// and applying for them on the waiting page (type 1), confirming a paid
// commission on the page in progress (type 2). The done page (type 3) only
// lists. The screen asks for the first page (beginFirstPage(), then
// reloadDataWithData() or firstPageFailed() with the same ticket); the
// page asks for the further pages, the apply and the confirm itself.
//
// A store account (type 2) pages by "pageNo"/"pageSize" 10 and asks a
// further page while the rows number exactly (page number − 1) × 10; other
// accounts page by path and ask while (page number − 1) × 10 < the total
// count of the first page. The page number advances when a page is asked,
// so an empty or failed page is not asked again. Rows are one per
// commission identifier. The second broker kind (type 3) has no selection
// bar, check boxes or confirm buttons.
class CommissionListView : public platform::View,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public platform::AlertViewDelegate,
                           public CommissionCellDelegate
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;
    static constexpr int kApplyAlertTag = 1111;

    CommissionListView(const QRect &frame, int type, QWidget *parent = nullptr);
    ~CommissionListView() override;

    int viewType() const { return m_viewType; }
    void setDelegate(CommissionListViewDelegate *delegate) { m_delegate = delegate; }
    platform::TableView *tbView() const { return m_tbView; }

    // A first page is asked for: further pages under way are dropped.
    PagedList::Ticket beginFirstPage();
    // Shows a first page; false when the ticket was superseded.
    bool reloadDataWithData(const PagedList::Ticket &ticket, const QJsonArray &data,
                            const QString &totalAmounts, int totalSize);
    // The first page did not come.
    void firstPageFailed(const PagedList::Ticket &ticket);

    const PagedList &rows() const { return m_list; }
    // Indexes of the ticked rows, in the order they were ticked.
    QList<int> selection() const { return m_aryCheckBoxSelected; }

    // List data source and delegate.
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(platform::ScrollView *scrollView) override;

    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;
    void commissionCellConfirmPress(const QString &strID, CommissionCell *cell) override;

    void refreshTotalCommissionNum_notification();

private:
    void checkBoxPress(platform::Button *box);
    void selectAllPress();
    void applyForPress();
    void givemebrokerage();
    void calculateTotalMoney();
    // The select-all box shows whether the selection holds every row.
    void showSelectAllState();
    void calculateTotalNum_Top();
    void refreshCheckBoxes();
    void requestNextPage(const PagedList::Ticket &ticket);
    void completeNextPage(const platform::HttpResponse &response, const PagedList::Ticket &ticket);
    void completeApply(const platform::HttpResponse &response, const QSet<QString> &applied);
    void completeConfirm(const platform::HttpResponse &response, const QString &strID);
    // The page's client, its next answer routed to `answer`.
    MaxServerDataRequest *requestClient(AnswerRoute::Answer answer);
    void showAlert(const QString &message);

    int m_viewType;
    PagedList m_list;
    QList<int> m_aryCheckBoxSelected;
    // Commissions confirmed on this page since its first page.
    QSet<QString> m_confirmed;
    QString m_myTotalAmountsString;
    int m_totalSize = 0;
    qreal m_cellHeight;
    QPointer<MaxServerDataRequest> m_serverDataRequest;
    platform::DelegatePointer<CommissionListViewDelegate> m_delegate;

    QPointer<platform::Label> m_lblTotalTop;
    QPointer<platform::Label> m_lblTotalNum_Top;
    QPointer<platform::Label> m_lblYuan_Top;
    QPointer<platform::TableView> m_tbView;
    QPointer<platform::View> m_viewTotalChoose;
    QPointer<platform::Button> m_btnSelectAll;
    QPointer<platform::Label> m_lblTotalNum;
};
