/*
 * open() creates the screen and slides it in. When the slide ends, the opener's callback runs and
 * then a tab is chosen. viewDidLoad builds three tabs and three CommissionListView pages with only
 * the first page shown and none loaded. Choosing a tab hides every page, shows the chosen one and
 * requests its first page. Each request carries its tab and the ticket from beginFirstPage, so
 * completeRequest fills the page it was made for. Two answer shapes are read: one for
 * sub-organisations and one for brokers.
 */
#include "brokerage/MyCommissionViewController.h"

#include "brokerage/AnswerRoute.h"
#include "brokerage/CommissionListView.h"
#include "brokerage/CommissionRecord.h"
#include "brokerage/EarningsLook.h"
#include "platform/AlertView.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/SlideIn.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"
#include "widgets/TabView.h"

using namespace platform;

namespace {

const char *const kTabTitles[] = {"待提佣", "发放中", "已提佣"};

} // namespace

MyCommissionViewController::MyCommissionViewController(QObject *parent)
    : ViewController(parent)
{
}

MyCommissionViewController::~MyCommissionViewController() = default;

MyCommissionViewController *MyCommissionViewController::open(ViewController *opener, int tab,
                                                             std::function<void()> slid)
{
    if (!opener)
        return nullptr;
    auto *screen = new MyCommissionViewController;
    // The guard becomes null if the screen is destroyed before the slide ends, and the tab is then
    // not selected.
    QPointer<MyCommissionViewController> guard(screen);
    // slid runs before the tab is chosen, so the opener re-enables its control even when the
    // screen has gone away.
    SlideIn::showInNavigation(screen, SlideIn::hostFor(opener), [guard, tab, slid = std::move(slid)] {
        if (slid)
            slid();
        if (guard)
            guard->gotoCustomer_tab(tab);
    });
    return screen;
}

void MyCommissionViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWidget *root = view();
    // -1 marks that no tab has been chosen yet; tabChanges sets it.
    m_selectdeIndex = -1;
    m_serverDataRequest = new MaxServerDataRequest(this);

    auto *strip = new View(QRect(0, 0, root->width(), 44), root);
    strip->setBackgroundColor(Qt::transparent);
    for (int i = 0; i < 3; ++i) {
        // The tabs are 106 wide, at x 0, 106 and 212.
        auto *tab = new TabView(QRect(i * 106, 0, 106, 44), strip);
        tab->lblTitle()->setText(QString::fromUtf8(kTabTitles[i]));
        tab->setTag(i);
        // tabChanges reads this tag from the clicked button to learn which tab was pressed.
        View::setWidgetTag(tab->button(), i);
        Button *button = tab->button();
        connect(button, &Button::clicked, this, [this, button] { tabChanges(button); });
        m_aryTabs[i] = tab;
    }

    // The page height is the screen height less the 44-pixel tab strip and 64 more.
    const int pageHeight = Device::screenHeight() - 44 - 64;
    for (int i = 0; i < 3; ++i) {
        // Each page's list type is i + 1, from 1 to 3. The same offset appears in listStatus(tab +
        // 1) and in commissionListViewReloadData's viewType − 1.
        auto *page = new CommissionListView(QRect(0, 44, root->width(), pageHeight), i + 1, root);
        page->setBackgroundColor(Qt::transparent);
        page->setDelegate(this);
        page->setTag(i);
        page->setObjectName(QStringLiteral("commissionListView_%1").arg(i));
        page->setAutoresizingMask(View::FlexibleWidth);
        page->setVisible(i == 0);
        m_aryViewControllers[i] = page;
    }

    setViewBackgroundColor(QColor(245, 245, 245));
    setTitle(QStringLiteral("我的佣金"));
    navigationItem()->setLeftBarButtonItem(BarButtonItem::withImage(QStringLiteral("btn_back"), QSize(30, 30), [this] {
        backPress();
    }));
    // The commission rule stays out of reach: no right bar item.
    navigationItem()->setRightBarButtonItem(nullptr);
}

CommissionListView *MyCommissionViewController::listPage(int tab) const
{
    // An index outside 0 to 2 yields null rather than reading outside the array.
    return tab >= 0 && tab < 3 ? m_aryViewControllers[tab].data() : nullptr;
}

void MyCommissionViewController::gotoCustomer_tab(int tab)
{
    if (tab < 0 || tab > 2 || !m_aryTabs[tab])
        return;
    tabChanges(m_aryTabs[tab]->button());
}

void MyCommissionViewController::tabChanges(Button *button)
{
    const int pressed = View::widgetTag(button);
    // Every tab is deselected and every page hidden before the pressed one is shown. Slots whose
    // tab or page is gone are skipped.
    for (int i = 0; i < 3; ++i) {
        if (!m_aryTabs[i] || !m_aryViewControllers[i])
            continue;
        m_aryTabs[i]->setSelected(false);
        m_aryViewControllers[i]->hide();
    }
    // An invalid tag leaves every page hidden and m_selectdeIndex unchanged.
    if (pressed < 0 || pressed > 2 || !m_aryTabs[pressed])
        return;
    m_aryTabs[pressed]->setSelected(true);
    m_selectdeIndex = pressed;
    m_aryViewControllers[pressed]->show();
    requestFirstPage(pressed);
}

void MyCommissionViewController::requestFirstPage(int tab)
{
    CommissionListView *page = m_aryViewControllers[tab];
    // The ticket tags this request. completeRequest returns it to the page, so the page can match
    // the answer to this particular first-page load.
    const PagedList::Ticket ticket = page->beginFirstPage();
    // Each request installs a new route that captures the tab and the ticket current at that
    // moment.
    m_serverDataRequest->setDelegate(AnswerRoute::to(this, [this, tab, ticket](const HttpResponse &response, int type) {
        completeRequest(response, type, tab, ticket);
    }));
    const QString status = CommissionRecord::listStatus(tab + 1);
    const QString userToken = MobileData::sharedInstance().userToken();
    // Sub-organisations use the paged endpoint, page 1 with size 10. Brokers use the broker list,
    // page 1.
    if (CommissionRecord::isSubOrganization())
        m_serverDataRequest->getSubOrgBrokerageListWithPageNo(QStringLiteral("1"), QStringLiteral("10"), status,
                                                              userToken, view());
    else
        m_serverDataRequest->brokerageListWithBrokerId(userToken, status, QStringLiteral("1"), view());
}

void MyCommissionViewController::completeRequest(const HttpResponse &response, int type, int tab,
                                                 const PagedList::Ticket &ticket)
{
    CommissionListView *page = listPage(tab);
    if (!page)
        return;
    // On a transport error the page is told its first load failed and a "服务器连接出错" HUD is shown.
    if (response.hasError()) {
        page->firstPageFailed(ticket);
        MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("服务器连接出错"));
        return;
    }
    // Answers of any other request type are dropped without touching the page.
    if (type != MaxRequestTypeBrokerageList && type != MaxRequestTypeGetSubOrgBrokerageList)
        return;
    const ServerAnswer answer(response);
    // An answer without "result" fails the page and shows the server's refusal text in an alert.
    if (!answer.object().contains(QStringLiteral("result"))) {
        page->firstPageFailed(ticket);
        EarningsLook::showAlert(answer.refusalText());
        return;
    }
    // In the sub-organisation shape, the rows are the answer's value array and the amount comes
    // from paramMap.brokerageNum. The total is passed as 0.
    if (type == MaxRequestTypeGetSubOrgBrokerageList) {
        const QJsonObject paramMap = JsonReader::objectAt(answer.object(), QStringLiteral("paramMap"));
        page->reloadDataWithData(ticket, answer.objValueArray(), JsonReader::text(paramMap, QStringLiteral("brokerageNum")),
                                 0);
    } else {
        // In the broker shape, the answer's value is an object holding resultList, amounts and
        // totalSize.
        const QJsonObject payload = answer.objValueObject();
        page->reloadDataWithData(ticket, JsonReader::arrayAt(payload, QStringLiteral("resultList")),
                                 JsonReader::text(payload, QStringLiteral("amounts")),
                                 JsonReader::count(payload, QStringLiteral("totalSize")));
    }
}

// viewType runs from 1 to 3 and maps to tabs 0 to 2; a viewType of 2, for example, reloads tab 1's
// first page. The mine-info reload notice goes out first.
void MyCommissionViewController::commissionListViewReloadData(int viewType)
{
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("reloadSubOrgMineInfo_notification"));
    gotoCustomer_tab(viewType - 1);
}

void MyCommissionViewController::backPress()
{
    // These three notices are posted on every back press, even when the screen does not close.
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.postNotification(QStringLiteral("showSystemTabbar_notification"));
    center.postNotification(QStringLiteral("reloadMyInfoHomeData_notification"));
    center.postNotification(QStringLiteral("reloadSubOrgMineInfo_notification"));
    NavigationController *navigation = navigationController();
    // The navigation controller closes only if it was slid in; otherwise the back press only posts
    // the notices.
    if (navigation && SlideIn::isSlidIn(navigation))
        SlideIn::close(navigation, SlideIn::Exit::ToLeft);
}
