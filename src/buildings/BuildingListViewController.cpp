/*
 * Lists every project of one city in a paged table, with one extra load-more row after the
 * projects. PagedList keeps the pages and tickets. request() sends one page and hands the answer
 * back to the list. Showing the load-more row asks for the next page, and a city chosen in
 * ChangeCityViewController comes back through the "refreshBuildingListData" notification, which
 * restarts the list.
 */
#include "buildings/BuildingListViewController.h"

#include "buildings/BuildDetailNoTabViewController.h"
#include "buildings/BuildingListItem.h"
#include "buildings/ChangeCityViewController.h"
#include "buildings/CustomBuildingListTableViewCell.h"
#include "buildings/LoadMoreCell.h"
#include "platform/HttpResponse.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/SlideIn.h"
#include "platform/View.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"
#include "widgets/TopBarBackButton.h"

namespace {
const QString kBuildingRowIdentifier = QStringLiteral("identifier");
}

BuildingListViewController::BuildingListViewController(QObject *parent)
    : platform::ViewController(parent)
{
    // The list asks this rule whether it may fetch more, so paging follows what the server last
    // reported.
    m_list.setMoreRule([this](const PagedList &) { return isHaveNext(); });
}

bool BuildingListViewController::isHaveNext() const
{
    // Only an answer tells of further pages; a failed first page tells none.
    return m_list.loadedPage() > 0 && m_list.pageCount() - m_list.loadedPage() > 0;
}

BuildingListViewController::~BuildingListViewController()
{
    // The answer callback captures this, so an outstanding request is cancelled before the
    // controller goes away.
    if (m_request)
        m_request->cancel();
}

void BuildingListViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    const int topHeight = platform::Device::topHeight();
    const int w = view()->width();
    setViewBackgroundColor(Qt::white);

    auto *bar = new platform::View(QRect(0, 0, w, topHeight + 44), view());
    bar->setBackgroundPatternNamed(QStringLiteral("toptit_bg.png"));
    auto *title = new platform::Label(QRect(0, topHeight, w, 44), bar);
    title->setText(QStringLiteral("所有楼盘"));
    title->setTextColor(Qt::white);
    title->setFont(platform::Label::systemFont(20));
    title->setTextAlignment(Qt::AlignCenter);
    auto *back = TopBarBackButton::make(bar, QRect(0, topHeight + 2, 40, 40), QSize(25, 23),
                                        QStringLiteral("buildingListBack"));
    connect(back, &platform::Button::clicked, this, &BuildingListViewController::backClick);
    auto *cityButton = new platform::Button(QRect(w - 80, topHeight + 7, 30, 30), bar);
    cityButton->setObjectName(QStringLiteral("buildingListCity"));
    cityButton->setImageNamed(QStringLiteral("btn_city.png"));
    cityButton->setImageNamed(QStringLiteral("btn_city_on.png"), platform::Button::Highlighted);
    connect(cityButton, &platform::Button::clicked, this, &BuildingListViewController::changeCity);
    m_cityLabel = new platform::Label(QRect(w - 50, topHeight, 48, 44), bar);
    m_cityLabel->setObjectName(QStringLiteral("buildingListCityLabel"));
    m_cityLabel->setFont(platform::Label::systemFont(13));
    m_cityLabel->setTextColor(Qt::white);
    m_cityLabel->setText(m_selectedCityStr);

    // The table fills the view below the 44-point bar, and its height is the view height less the
    // top bar.
    m_table = new platform::TableView(QRect(0, topHeight + 44, w, view()->height() - topHeight - 44),
                                      platform::TableView::Style::Plain, view());
    m_table->setObjectName(QStringLiteral("buildingListTable"));
    m_table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_table->setBackgroundColor(QColor(245, 245, 245));
    m_table->registerCell(kBuildingRowIdentifier, [] { return new CustomBuildingListTableViewCell(kBuildingRowIdentifier); });
    m_table->registerCell(LoadMoreCell::kIdentifier, [] { return new LoadMoreCell; });
    m_table->setDataSource(this);
    m_table->setDelegate(this);

    // The city chooser, opened with kFromBuildingList, posts this name once a city is picked.
    platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("refreshBuildingListData"), this, &BuildingListViewController::refreshBuildingListData);
}

void BuildingListViewController::queryData()
{
    // Called only so the view loads first; m_cityLabel and m_table exist only after viewDidLoad.
    view();
    m_cityLabel->setText(m_selectedCityStr);
    queryBuildingListData();
}

void BuildingListViewController::queryBuildingListData()
{
    // Restarting drops the rows and pages of the previous city before page 1 is asked for again.
    m_list.restart(m_selectedCityStr);
    queryBuildingList();
}

void BuildingListViewController::queryBuildingList()
{
    // Asks for the first page without restarting the list, so the current selection is kept.
    request(m_list.beginFirst());
}

void BuildingListViewController::request(const PagedList::Ticket &ticket)
{
    ScreenRequest::Options options;
    // Only the first page shows the loading overlay; later pages show their progress in the
    // load-more row.
    if (ticket.page == 1) {
        options.hudView = view();
        options.hudLabel = QStringLiteral("加载中");
    }
    // The two %@ after the host take the page number and then the list's selection, the city, in
    // that order.
    m_request = ScreenRequest::get(
        QStringLiteral("%@/rest/building/queryBuilding/%@?isRecommand=&city=%@"),
        {ticket.page, m_list.selection()}, this,
        [this, ticket](const platform::HttpResponse &response, const ServerAnswer &answer) {
            // A failure changes no row: the table stays as it is, and the
            // failed page is asked again the next time the load-more row
            // comes into view (not at once, over and over).
            if (response.hasError())
                m_list.fail(ticket);
            else if (m_list.accept(ticket, answer))
                showRows();
        },
        options);
    // A first page starts from an empty list; later pages only change the
    // load-more row, which already reads "加载中".
    if (ticket.page == 1)
        showRows();
}

void BuildingListViewController::showRows()
{
    m_table->reloadData();
    // Without further pages the empty load-more row lies beyond the end.
    if (!m_list.isLoading() && !isHaveNext())
        m_table->setContentSize(QSizeF(m_table->width(), m_list.count() * CustomBuildingListTableViewCell::kRowHeight));
}

QString BuildingListViewController::moreText() const
{
    // The text is empty only when nothing is loading and the server reports no further page.
    return m_list.isLoading() || isHaveNext() ? LoadMoreCell::loadingText() : QString();
}

void BuildingListViewController::changeCity()
{
    auto *chooser = new ChangeCityViewController;
    // kFromBuildingList makes the chooser answer with "refreshBuildingListData", which is handled
    // below.
    chooser->setFromPage(ChangeCityViewController::kFromBuildingList);
    chooser->setSelectedCity(m_selectedCityStr);
    presentViewController(chooser, true);
}

void BuildingListViewController::refreshBuildingListData()
{
    MobileData &data = MobileData::sharedInstance();
    m_selectedCityStr = data.selectedCityString();
    // The shared choice is cleared once it is read, so the same choice is not taken again later.
    data.setSelectedCityString(QString());
    m_list.restart(m_selectedCityStr);
    m_cityLabel->setText(m_selectedCityStr);
    queryBuildingList();
}

void BuildingListViewController::backClick()
{
    // Cancelled before the slide-out so no answer reaches a closing screen.
    if (m_request)
        m_request->cancel();
    // The tab bar was hidden while this screen was slid in, and this notification asks for it
    // back.
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("showSystemTabbar_notification"));
    platform::SlideIn::close(this, platform::SlideIn::Exit::ToRight);
}

int BuildingListViewController::numberOfRowsInSection(platform::TableView *, int)
{
    // The extra row is the load-more row, and it is there even when the list is empty.
    return m_list.count() + 1;
}

platform::TableViewCell *BuildingListViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                          const platform::IndexPath &indexPath)
{
    // Any row past the projects is the load-more row, and its text comes from moreText().
    if (indexPath.row >= m_list.count()) {
        auto *more = static_cast<LoadMoreCell *>(tableView->dequeueReusableCell(LoadMoreCell::kIdentifier, indexPath));
        more->setText(moreText());
        return more;
    }
    auto *cell = static_cast<CustomBuildingListTableViewCell *>(tableView->dequeueReusableCell(kBuildingRowIdentifier, indexPath));
    cell->backView->setCornerRadius(5);
    cell->configCellWithItem(m_list.at(indexPath.row), CustomBuildingListTableViewCell::Thumbnail::Picsrc);
    return cell;
}

qreal BuildingListViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return CustomBuildingListTableViewCell::kRowHeight;
}

void BuildingListViewController::willDisplayCell(platform::TableView *, platform::TableViewCell *,
                                                 const platform::IndexPath &indexPath)
{
    // Only the load-more row coming into view leads to another page.
    if (indexPath.row != m_list.count())
        return;
    // beginMore() gives a ticket only when another page is to be asked for.
    if (std::optional<PagedList::Ticket> next = m_list.beginMore())
        request(*next);
}

void BuildingListViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                         const platform::IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    // Tapping the load-more row does nothing.
    if (indexPath.row >= m_list.count())
        return;
    BuildDetailNoTabViewController::openFromList(BuildingListItem::id(m_list.at(indexPath.row)), this, this);
}
