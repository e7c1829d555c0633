#pragma once

#include "brokerage/ImportCustomerViewDelegate.h"
#include "brokerage/MaxCustomerListType.h"
#include "platform/ScrollView.h"
#include "platform/ViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include "brokerage/ImportCustomerView.h"
#include "platform/Button.h"
#include "shell/MaxServerDataRequest.h"
#include "widgets/TabView.h"

class CustomerListFeed;

// "我的客户": the broker's customers in five lists chosen on a strip of
// tabs (important, signed, visited, recommended, waiting for
// confirmation), each a grid of tiles that loads further pages as it
// scrolls. A tile opens the customer's detail, the search button the
// customer search; the back button closes the presentation.
//
// The broker's "mine" tab presents it in a navigation controller of its
// own and then calls gotoCustomer_tab() with the pressed counter (0–4).
class MyCustomerViewController : public platform::ViewController,
                                 public ImportCustomerViewDelegate,
                                 public platform::ScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kTabCount = 5;
    // The arrows over the strip's ends.
    static constexpr int kArrowWidth = 30;
    // Three tabs fill the phone's width beside one arrow, so that at either
    // end of the strip the arrow shown covers the tab beyond the three in
    // view, never a label in view.
    static constexpr int kTabWidth = 97;
    // The strip's end: the last three tabs in view beside the left arrow.
    static constexpr qreal kStripEndOffset = kTabCount * kTabWidth - 320;

    explicit MyCustomerViewController(QObject *parent = nullptr);
    ~MyCustomerViewController() override;

    // What the "mine" tab's counters do: presents a new customer screen
    // from `presenter` in a navigation controller of its own, animated, and
    // then opens it on `tabIndex` (0–4). Returns the screen.
    static MyCustomerViewController *presentFrom(platform::ViewController *presenter, int tabIndex);

    // Opens on (or switches to) tab 0 "重要客户", 1 "销售成功", 2 "看房成功",
    // 3 "推荐成功" or 4 "推荐确认"; the strip scrolls to its end for 3 and 4.
    void gotoCustomer_tab(int index);

    // The list type a tab shows.
    static MaxCustomerListType listTypeForTab(int index);
    static QString titleForTab(int index);

    int selectedIndex() const { return m_selectdeIndex; }
    CustomerListFeed *feed(MaxCustomerListType type) const;
    ImportCustomerView *listView(MaxCustomerListType type) const;

    void didSelectedIndex(ImportCustomerView *view, int index, const QString &clientID) override;
    void scrollViewDidScroll(platform::ScrollView *scrollView) override;

    void requestCustomerData_notification(const QVariantMap &object);

protected:
    void viewDidLoad() override;

private:
    void selectTab(int index);
    void backButtonPressed();
    void searchButtonPressed();
    void customerListLoaded(CustomerListFeed *feed);
    void customerListRefused(CustomerListFeed *feed, const QString &message);

    QPointer<MaxServerDataRequest> m_serverDataRequest;
    QList<CustomerListFeed *> m_feeds;            // by list type
    QList<QPointer<ImportCustomerView>> m_views;  // by list type
    QList<QPointer<TabView>> m_tabs;              // by tab index
    QPointer<platform::ScrollView> m_tabStrip;
    QPointer<platform::Button> m_arrowLeft;
    QPointer<platform::Button> m_arrowRight;
    int m_selectdeIndex = -1;
    int m_defaultTabIndex = 0;
};
