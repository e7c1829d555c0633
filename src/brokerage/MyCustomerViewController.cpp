/*
 * Shows the broker's customers in five lists switched by a strip of tabs. viewDidLoad builds one
 * CustomerListFeed per list type on a shared request client, the scrollable tab strip with an
 * arrow over each end, and one ImportCustomerView per list type, with only the selected one
 * visible. selectTab keeps the tab highlight, the visible list and the first-page request in step.
 * Feeds report back through customerListLoaded and customerListRefused, and a notification asks
 * for further pages. gotoCustomer_tab may run before the view is loaded; it stores the index, and
 * viewDidLoad applies it.
 */
#include "brokerage/MyCustomerViewController.h"

#include "brokerage/CustomerListFeed.h"
#include "brokerage/CustomerSearchViewController.h"
#include "brokerage/ImportCustomerView.h"
#include "brokerage/MyCustomerDetailViewController.h"
#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "shell/MaxServerDataRequest.h"
#include "widgets/TabView.h"

namespace {

constexpr int kStripHeight = 44;
constexpr int kArrowFadeMs = 300;

} // namespace

MyCustomerViewController::MyCustomerViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

MyCustomerViewController::~MyCustomerViewController()
{
    // Undoes the observer registration made in viewDidLoad.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

MyCustomerViewController *MyCustomerViewController::presentFrom(platform::ViewController *presenter, int tabIndex)
{
    auto *screen = new MyCustomerViewController;
    // The screen is wrapped in its own navigation controller so that the search and detail screens
    // can be pushed from it.
    presenter->presentViewController(new platform::NavigationController(screen), true);
    // Whether or not the view has loaded by now, the tab is taken: gotoCustomer_tab either selects
    // it at once or leaves it for viewDidLoad.
    screen->gotoCustomer_tab(tabIndex);
    return screen;
}

MaxCustomerListType MyCustomerViewController::listTypeForTab(int index)
{
    static const MaxCustomerListType types[kTabCount] = {
        MaxCustomerListTypeImportant, MaxCustomerListTypeSigned, MaxCustomerListTypeVisited,
        MaxCustomerListTypeRecommended, MaxCustomerListTypeRecommendConfirm,
    };
    // Out-of-range indexes are clamped rather than rejected, so 7 maps to the last type and -1 to
    // the first.
    return types[std::clamp(index, 0, kTabCount - 1)];
}

QString MyCustomerViewController::titleForTab(int index)
{
    static const char *const titles[kTabCount] = {"重要客户", "销售成功", "看房成功", "推荐成功", "推荐确认"};
    return QString::fromUtf8(titles[std::clamp(index, 0, kTabCount - 1)]);
}

CustomerListFeed *MyCustomerViewController::feed(MaxCustomerListType type) const
{
    // Both lookups index the lists by the list type's integer value, which is the order
    // viewDidLoad appends them in; a type outside the lists gives null.
    return m_feeds.value(int(type), nullptr);
}

ImportCustomerView *MyCustomerViewController::listView(MaxCustomerListType type) const
{
    return m_views.value(int(type));
}

void MyCustomerViewController::viewDidLoad()
{
    QWidget *root = view();
    setTitle(QStringLiteral("我的客户"));

    // The five lists, by list type, on one request client.
    m_serverDataRequest = new MaxServerDataRequest(this);
    // Feed i is built for MaxCustomerListType(i), so m_feeds[i] is always the feed of type i.
    for (int type = 0; type < kTabCount; ++type) {
        auto *list = new CustomerListFeed(MaxCustomerListType(type), m_serverDataRequest, this);
        connect(list, &CustomerListFeed::loaded, this, &MyCustomerViewController::customerListLoaded);
        connect(list, &CustomerListFeed::refused, this, &MyCustomerViewController::customerListRefused);
        m_feeds.append(list);
    }

    // The tab strip.
    m_tabStrip = new platform::ScrollView(QRect(0, 0, root->width(), kStripHeight), root);
    m_tabStrip->setObjectName(QStringLiteral("customerTabStrip"));
    m_tabStrip->setBackgroundColor(Qt::transparent);
    m_tabStrip->setBounces(false);
    m_tabStrip->setShowsHorizontalScrollIndicator(false);
    m_tabStrip->setShowsVerticalScrollIndicator(false);
    m_tabStrip->setDelegate(this);
    for (int i = 0; i < kTabCount; ++i) {
        auto *tab = new TabView(QRect(i * kTabWidth, 0, kTabWidth, kStripHeight));
        tab->setObjectName(QStringLiteral("customerTab%1").arg(i));
        tab->lblTitle()->setText(titleForTab(i));
        tab->setTag(i);
        tab->button()->setTag(i);
        // Each button captures its own index, so a click selects that tab directly; the tags are
        // set for other code that reads them.
        connect(tab->button(), &platform::Button::clicked, this, [this, i] { selectTab(i); });
        m_tabStrip->addSubview(tab);
        m_tabs.append(tab);
    }
    // Five tabs of 97 make the content 485 wide, wider than the strip, which is what lets it
    // scroll.
    m_tabStrip->setContentSize(QSizeF(kTabCount * kTabWidth, kStripHeight));

    // The arrows over the strip's ends.
    m_arrowLeft = new platform::Button(root);
    m_arrowLeft->setObjectName(QStringLiteral("tabArrowLeft"));
    m_arrowLeft->setGeometry(0, 0, kArrowWidth, 42);
    m_arrowLeft->setBackgroundColor(QColor(243, 243, 243));
    m_arrowLeft->setImageNamed(QStringLiteral("tab_arrow_left.png"));
    // The strip starts at offset 0, so only the right arrow is shown at first; scrollViewDidScroll
    // switches them afterwards.
    m_arrowLeft->setHidden(true);
    connect(m_arrowLeft, &platform::Button::clicked, this,
            [this] { m_tabStrip->setContentOffset(QPointF(0, 0), true); });
    m_arrowRight = new platform::Button(root);
    m_arrowRight->setObjectName(QStringLiteral("tabArrowRight"));
    m_arrowRight->setGeometry(root->width() - kArrowWidth, 0, kArrowWidth, 42);
    m_arrowRight->setBackgroundColor(QColor(243, 243, 243));
    m_arrowRight->setImageNamed(QStringLiteral("tab_right.png"));
    connect(m_arrowRight, &platform::Button::clicked, this,
            [this] { m_tabStrip->setContentOffset(QPointF(kStripEndOffset, 0), true); });

    // One list view per list type, below the strip down to the bottom.
    // The navigation bar is not taken off here: the navigation resizes the
    // view below its bar, and the lists follow in height.
    const QRect listFrame(0, kStripHeight, root->width(), root->height() - kStripHeight);
    for (int type = 0; type < kTabCount; ++type) {
        auto *list = new ImportCustomerView(listFrame, root);
        list->setObjectName(QStringLiteral("customerList%1").arg(type));
        list->setBackgroundColor(Qt::white);
        list->setMyCustomerType(MaxCustomerListType(type));
        list->setDelegate(this);
        list->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
        // Only list 0 starts visible; selectTab then shows the one for the default tab.
        list->setHidden(type != 0);
        m_views.append(list);
    }

    // m_selectdeIndex is still -1 here, so this call always passes the early return and selects
    // the stored default tab, 0 unless gotoCustomer_tab set another.
    selectTab(m_defaultTabIndex);
    // Tabs 3 and 4 lie past the right end of the visible strip, so the strip is scrolled to its
    // end to bring them into view.
    if (m_defaultTabIndex == 3 || m_defaultTabIndex == 4)
        m_tabStrip->setContentOffset(QPointF(kStripEndOffset, 0), true);

    navigationItem()->setLeftBarButtonItem(
        platform::BarButtonItem::withImage(QStringLiteral("btn_back"), {30, 30}, [this] { backButtonPressed(); }));
    navigationItem()->setRightBarButtonItem(platform::BarButtonItem::withImage(
        QStringLiteral("ico_search.png"), {30, 30}, [this] { searchButtonPressed(); }));
    platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("requestCustomerData_notification"), this,
        &MyCustomerViewController::requestCustomerData_notification);
}

void MyCustomerViewController::gotoCustomer_tab(int index)
{
    // Invalid indexes are ignored and leave the stored default unchanged.
    if (index < 0 || index >= kTabCount)
        return;
    m_defaultTabIndex = index;
    // Before the view is loaded the tabs and lists do not exist yet; viewDidLoad picks up
    // m_defaultTabIndex.
    if (!isViewLoaded())
        return;
    selectTab(index);
    if (index == 3 || index == 4)
        m_tabStrip->setContentOffset(QPointF(kStripEndOffset, 0), true);
}

void MyCustomerViewController::selectTab(int index)
{
    // Selecting the tab that is already selected does nothing, and in that case no new request is
    // made.
    if (index == m_selectdeIndex || index < 0 || index >= kTabCount)
        return;
    // Every tab is cleared and every list hidden before the chosen ones are set, so exactly one of
    // each is active afterwards.
    for (const QPointer<TabView> &tab : std::as_const(m_tabs))
        tab->setSelected(false);
    for (const QPointer<ImportCustomerView> &list : std::as_const(m_views))
        list->setHidden(true);
    m_tabs.at(index)->setSelected(true);
    m_selectdeIndex = index;
    const MaxCustomerListType type = listTypeForTab(index);
    // m_views is indexed by list type, not by tab index, so the tab is first mapped to its type.
    m_views.at(type)->setHidden(false);
    // A tab chosen again shows its list from the first page.
    feed(type)->requestFirstPage(view());
}

void MyCustomerViewController::backButtonPressed()
{
    dismissViewController(true);
}

void MyCustomerViewController::searchButtonPressed()
{
    navigationController()->pushViewController(new CustomerSearchViewController, true);
}

void MyCustomerViewController::requestCustomerData_notification(const QVariantMap &object)
{
    bool ok = false;
    // The payload must carry "customerType" as a number in 0–4; for example {"customerType": 2}
    // asks the type-2 feed for its next page.
    const int type = object.value(QStringLiteral("customerType")).toInt(&ok);
    if (!ok || type < 0 || type >= kTabCount)
        return;
    CustomerListFeed *list = feed(MaxCustomerListType(type));
    // A page already in flight is not requested twice.
    if (!list->isLoading())
        list->requestNextPage(view());
}

void MyCustomerViewController::didSelectedIndex(ImportCustomerView *listView, int, const QString &clientID)
{
    // The view's own type decides the feed; with no view the selected tab's type is used instead.
    CustomerListFeed *list = feed(listView ? listView->myCustomerType() : listTypeForTab(m_selectdeIndex));
    if (!list || !navigationController())
        return;
    auto *detail = new MyCustomerDetailViewController;
    navigationController()->pushViewController(detail, true);
    // The detail is given the client ID and the feed's detail status, and loads its data after it
    // has been pushed.
    detail->reloadDataWithClientID(clientID, list->detailStatus());
}

void MyCustomerViewController::customerListLoaded(CustomerListFeed *list)
{
    // The feed's type finds the list view to refill, along with its customers and total size.
    if (ImportCustomerView *target = listView(list->type()))
        target->reloadDatasWithData(list->customers(), list->type(), list->totalSize());
}

void MyCustomerViewController::customerListRefused(CustomerListFeed *, const QString &message)
{
    // Any refusal from any of the five feeds shows its message in an alert that has one confirm
    // button.
    auto *alert = new platform::AlertView(QStringLiteral("提示"), message, nullptr, QStringLiteral("确认"));
    alert->show();
}

void MyCustomerViewController::scrollViewDidScroll(platform::ScrollView *scrollView)
{
    // Only the tab strip drives the arrows; other scroll views that use this delegate are ignored.
    if (scrollView != m_tabStrip)
        return;
    const qreal x = scrollView->contentOffset().x();
    QPointer<platform::Button> left = m_arrowLeft;
    QPointer<platform::Button> right = m_arrowRight;
    // Away from the start both arrows fade in; at or past kStripEndOffset (5 × 97 − 320 = 165) the
    // right one fades out again, leaving only the left.
    if (x > 0) {
        for (const QPointer<platform::Button> &arrow : {left, right}) {
            arrow->setHidden(false);
            platform::Animator::animateOpacity(arrow, 1, kArrowFadeMs, platform::AnimationCurve::EaseInOut, arrow,
                                               [arrow](bool) {
                                                   // The completion checks the QPointer because the
                                                   // button may be gone by the time the animation ends.
                                                   if (arrow)
                                                       arrow->setHidden(false);
                                               });
        }
        if (x >= kStripEndOffset) {
            platform::Animator::animateOpacity(right, 0, kArrowFadeMs, platform::AnimationCurve::EaseInOut, right,
                                               [right](bool) {
                                                   if (right)
                                                       right->setHidden(true);
                                               });
        }
    } else if (x == 0) {
        right->setHidden(false);
        platform::Animator::animateOpacity(left, 0, kArrowFadeMs, platform::AnimationCurve::EaseInOut, left,
                                           [left](bool) {
                                               if (left)
                                                   left->setHidden(true);
                                           });
        platform::Animator::animateOpacity(right, 1, kArrowFadeMs, platform::AnimationCurve::EaseInOut, right,
                                           [right](bool) {
                                               if (right)
                                                   right->setHidden(false);
                                           });
    }
}
