#pragma once

#include "brokerage/CommissionListViewDelegate.h"
#include "platform/Button.h"
#include "platform/ViewController.h"
#include "shell/PagedList.h"

#include <QPointer>
#include <array>
#include <functional>

class CommissionListView;
class MaxServerDataRequest;
class TabView;

namespace platform {
struct HttpResponse;
}

// "我的佣金": the commissions of the signed-in broker or store in three tabs
// by state ("待提佣", "发放中", "已提佣"), each a CommissionListView. It asks
// for nothing until a tab is chosen; every choice of a tab, also of the one
// shown, asks for that tab's first page again, and the answer goes to the
// page it was asked for.
//
// Opened by the broker's and the store's "mine" pages with open(): the
// screen in a new navigation controller slides in from the right over the
// opener's parent, then shows the tab of the pressed amount button.
class MyCommissionViewController : public platform::ViewController, public CommissionListViewDelegate
{
    Q_OBJECT
public:
    enum { TabWaiting = 0, TabInProgress = 1, TabDone = 2 };

    explicit MyCommissionViewController(QObject *parent = nullptr);
    ~MyCommissionViewController() override;

    // Slides the screen in over `opener`'s parent controller (or `opener`
    // when it has none) and selects `tab` (0 to 2) when the slide ends;
    // then `slid` runs (the opener enables its pressed control again).
    static MyCommissionViewController *open(platform::ViewController *opener, int tab,
                                            std::function<void()> slid = {});

    // As if the button of that tab were pressed.
    void gotoCustomer_tab(int tab);
    int selectdeIndex() const { return m_selectdeIndex; }
    CommissionListView *listPage(int tab) const;

    void commissionListViewReloadData(int viewType) override;
    void backPress();

protected:
    void viewDidLoad() override;

private:
    void tabChanges(platform::Button *button);
    void requestFirstPage(int tab);
    void completeRequest(const platform::HttpResponse &response, int type, int tab, const PagedList::Ticket &ticket);

    std::array<QPointer<TabView>, 3> m_aryTabs;
    std::array<QPointer<CommissionListView>, 3> m_aryViewControllers;
    int m_selectdeIndex = -1;
    QPointer<MaxServerDataRequest> m_serverDataRequest;
};
