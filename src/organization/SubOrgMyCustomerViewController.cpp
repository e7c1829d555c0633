/*
 * Lists the store's customers of one kind (myType, set before the view loads) under two sort tabs,
 * by time or by broker. Paging, the filter bar and the pull-down field menu live in a
 * SubOrgCustomerList. Its feed calls sendListRequest for each page, which picks the request by
 * myType and reads the current tab and filter at that moment. Search and field choices from the
 * delegates go to the list, and tab presses reload it from the start.
 */
#include "organization/SubOrgMyCustomerViewController.h"

#include "organization/OrganizationListFeed.h"
#include "organization/OrganizationScreen.h"
#include "organization/SubOrgCustomerList.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "widgets/TabView.h"

#include <QWidget>

SubOrgMyCustomerViewController::SubOrgMyCustomerViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

SubOrgMyCustomerViewController::~SubOrgMyCustomerViewController() = default;

QString SubOrgMyCustomerViewController::titleFor(int myType)
{
    // Any type other than visited or sold, unknown values included, gets the recommend title.
    switch (myType) {
    case MaxStoreCustomerListVisited:
        return QStringLiteral("看房成功");
    case MaxStoreCustomerListSold:
        return QStringLiteral("销售成功");
    default:
        return QStringLiteral("推荐成功");
    }
}

QStringList SubOrgMyCustomerViewController::sortTypeArray()
{
    return {QStringLiteral("全部"), QStringLiteral("经纪人"), QStringLiteral("客户"), QStringLiteral("楼盘"),
            QStringLiteral("经纪人手机号")};
}

SubOrgCustomerSelectorView *SubOrgMyCustomerViewController::selectorView() const
{
    // These accessors return null until viewDidLoad has created the list.
    return m_list ? m_list->selectorView() : nullptr;
}

platform::TableView *SubOrgMyCustomerViewController::teamTableView() const
{
    return m_list ? m_list->teamTableView() : nullptr;
}

MaxPullDownMenu *SubOrgMyCustomerViewController::pullDownMenu() const
{
    return m_list ? m_list->pullDownMenu() : nullptr;
}

void SubOrgMyCustomerViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    setViewBackgroundColor(QColor(236, 236, 236));
    setTitle(titleFor(m_myType));
    OrganizationScreen::addBackButton(this);

    const int width = view()->width();
    const QStringList tabTitles = {QStringLiteral("时间排序"), QStringLiteral("经纪人排序")};
    for (int i = 0; i < tabTitles.size(); ++i) {
        auto *tab = new TabView(QRect(i * (width / 2), 0, width / 2, 44), view());
        tab->lblTitle()->setText(tabTitles.at(i));
        // Each tab is tagged with its index so tabChanges and sendListRequest can map a press to
        // time sort (0) or broker sort (1).
        tab->setTag(i);
        tab->button()->setTag(i);
        platform::Button *button = tab->button();
        connect(button, &platform::Button::clicked, this, [this, button] { tabChanges(button); });
        m_aryTabs.append(tab);
    }

    // The list sits at y 44, under the tabs, and receives the search fields in the order of
    // sortTypeArray.
    m_list = new SubOrgCustomerList(view(), 44, sortTypeArray(), this, this);
    // The request is built when it is sent, so a later tab change or filter applies to the next
    // page requested.
    m_list->feed()->setSend([this](MaxServerDataRequest *client, const QString &pageNo) {
        sendListRequest(client, pageNo);
    });
    // This only marks tab 0; nothing is loaded until viewDidAppear.
    m_aryTabs.first()->setSelected(true);
    m_tabSelectedIndex = 0;
}

void SubOrgMyCustomerViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    // Page 1 again until a full first page came; after it the next page
    // when the paging rule allows it.
    const PagedList &list = m_list->feed()->list();
    // Example: if nothing has been loaded, or a page of 10 brought only 7 rows, the list reloads;
    // a page that brought 10 of 10 leads to loading the next page.
    if (list.loadedPage() == 0 || list.receivedCount() < list.pageSize())
        m_list->feed()->reload();
    else
        m_list->feed()->loadMore();
}

void SubOrgMyCustomerViewController::backPress()
{
    OrganizationScreen::leave(this);
}

void SubOrgMyCustomerViewController::gotoCustomer_tab(int index)
{
    if (index >= 0 && index < m_aryTabs.size())
        tabChanges(m_aryTabs.at(index)->button());
}

void SubOrgMyCustomerViewController::tabChanges(platform::Button *button)
{
    for (TabView *tab : m_aryTabs) {
        // Pressing the tab that is already selected still triggers the reload below.
        tab->setSelected(tab->tag() == button->tag());
        if (tab->tag() == button->tag())
            m_tabSelectedIndex = tab->tag();
    }
    // The reload starts again from page 1 with the new sort.
    m_list->feed()->reload();
}

void SubOrgMyCustomerViewController::sendListRequest(MaxServerDataRequest *client, const QString &pageNo)
{
    // Tab 0 sends rank type 1 (time); any other tab sends 2 (broker).
    m_rankTypeString = m_tabSelectedIndex == 0 ? QStringLiteral("1") : QStringLiteral("2");
    const SubOrgCustomerList::Filter &filter = m_list->filter();
    const QString pageSize = QString::number(SubOrgCustomerList::kPageSize);
    // The logged-in user's token is sent as the id for all three lists.
    const QString id = MobileData::sharedInstance().userToken();
    switch (m_myType) {
    case MaxStoreCustomerListRecommend:
        client->getSubOrgRecommendClientListWithpageNo(pageNo, pageSize, id, filter.timeBegin, filter.timeEnd,
                                                       filter.type, filter.searchStr, m_rankTypeString, view());
        break;
    case MaxStoreCustomerListVisited:
        client->getSubOrgVisitedClientListWithpageNo(pageNo, pageSize, id, filter.timeBegin, filter.timeEnd,
                                                     filter.type, filter.searchStr, m_rankTypeString, view());
        break;
    case MaxStoreCustomerListSold:
        client->getSubOrgSaleClientListWithpageNo(pageNo, pageSize, id, filter.timeBegin, filter.timeEnd,
                                                  filter.type, filter.searchStr, m_rankTypeString, view());
        break;
    // An unknown myType sends no request.
    default:
        break;
    }
}

void SubOrgMyCustomerViewController::subOrgCustomerSelectorViewSearchPress(const QString &timeBegin,
                                                                           const QString &timeEnd,
                                                                           const QString &type,
                                                                           const QString &searchStr)
{
    m_list->search(timeBegin, timeEnd, type, searchStr);
}

void SubOrgMyCustomerViewController::maxPullDownMenuClickWithIndex(int index)
{
    m_list->chooseField(index);
}
