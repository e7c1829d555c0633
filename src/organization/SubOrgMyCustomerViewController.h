#pragma once

#include "organization/SubOrgCustomerSelectorView.h"
#include "platform/ViewController.h"
#include "widgets/MaxPullDownMenu.h"

#include <QList>
#include <QStringList>

class MaxServerDataRequest;
class SubOrgCustomerList;
class TabView;

namespace platform {
class Button;
class TableView;
}

// The kinds of store customer list (myType).
enum MaxStoreCustomerList : int {
    MaxStoreCustomerListRecommend = 0, // "推荐成功"
    MaxStoreCustomerListVisited = 1,   // "看房成功"
    MaxStoreCustomerListSold = 2,      // "销售成功"
};

// The store's customers of one kind, sorted by time or by broker, narrowed
// by a date range, a field and a search text, ten a page.
class SubOrgMyCustomerViewController : public platform::ViewController,
                                       public SubOrgCustomerSelectorViewDelegate,
                                       public MaxPullDownMenuDelegate
{
    Q_OBJECT
public:
    explicit SubOrgMyCustomerViewController(QObject *parent = nullptr);
    ~SubOrgMyCustomerViewController() override;

    int myType() const { return m_myType; }
    void setMyType(int myType) { m_myType = myType; }
    static QString titleFor(int myType);
    // The search fields in index order.
    static QStringList sortTypeArray();

    int tabSelectedIndex() const { return m_tabSelectedIndex; }
    const QList<TabView *> &aryTabs() const { return m_aryTabs; }
    SubOrgCustomerSelectorView *selectorView() const;
    platform::TableView *teamTableView() const;
    MaxPullDownMenu *pullDownMenu() const;

    void backPress();
    void gotoCustomer_tab(int index);
    void tabChanges(platform::Button *button);

    void subOrgCustomerSelectorViewSearchPress(const QString &timeBegin, const QString &timeEnd, const QString &type,
                                               const QString &searchStr) override;
    void maxPullDownMenuClickWithIndex(int index) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // The list request of myType for the page asked, by the current sort
    // and filter.
    void sendListRequest(MaxServerDataRequest *client, const QString &pageNo);

    int m_myType = MaxStoreCustomerListRecommend;
    int m_tabSelectedIndex = 0;
    QString m_rankTypeString;
    QList<TabView *> m_aryTabs;
    SubOrgCustomerList *m_list = nullptr;
};
