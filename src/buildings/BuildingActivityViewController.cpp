/*
 * Lists one building's news items in a table that pages from 1, with a load-more row always after
 * the items. Each time the view is about to appear, the shared rows in `MobileData` and the paged
 * list are cleared and page 1 is asked. Answers come back through a callback that carries the
 * ticket of the page they belong to. Accepted pages are copied whole into the shared
 * `curBuildingActivity` list. Showing the load-more row asks for the next page. Choosing an item
 * posts its id and deselects the row half a second later.
 */
#include "buildings/BuildingActivityViewController.h"

#include "buildings/LoadMoreCell.h"
#include "platform/CallbackGuard.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TableViewCell.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"

#include <QTimer>

using namespace platform;

namespace {
// This identifier is for item rows; the load-more row has its own identifier from `LoadMoreCell`.
const QString kActivityRowIdentifier = QStringLiteral("Cell");
}

BuildingActivityViewController::BuildingActivityViewController(QObject *parent)
    : ViewController(parent)
{
}

// The request under way is cancelled because its callback captures this controller.
BuildingActivityViewController::~BuildingActivityViewController()
{
    if (m_requestInfoList)
        m_requestInfoList->cancel();
}

void BuildingActivityViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_curIndex = 1;
    m_tableview = new TableView(QRect(0, 0, 320, Device::screenHeight() - 60 - 44 - 20), TableView::Style::Plain,
                                view());
    m_tableview->setObjectName(QStringLiteral("tableview"));
    m_tableview->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableview->registerCell(kActivityRowIdentifier,
                              [] { return new TableViewCell(TableViewCell::Style::Subtitle, kActivityRowIdentifier); });
    m_tableview->registerCell(LoadMoreCell::kIdentifier, [] { return new LoadMoreCell; });
    m_tableview->setDelegate(this);
    m_tableview->setDataSource(this);
}

void BuildingActivityViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Until page 1 is accepted, the table has only the load-more row (count 0 + 1).
    MobileData::sharedInstance().curBuildingActivity().clear();
    m_list.restart();
    m_curIndex = 1;
    if (m_tableview)
        m_tableview->reloadData();
    getCurBuildingActivity();
}

void BuildingActivityViewController::getCurBuildingActivity()
{
    getCurBuildingActivityURL(m_list.beginFirst());
}

void BuildingActivityViewController::getCurBuildingActivityURL(PagedList::Ticket ticket)
{
    // `m_curIndex` follows the page last requested, not the page last accepted.
    m_curIndex = ticket.page;
    // The load-more row is refreshed as the request starts, so its text matches the list's loading
    // state.
    updateMoreCell();
    m_requestInfoList = ScreenRequest::get(
        QStringLiteral("%@/rest/news/queryBuildingNews/%@?catagoryId=%@&isHot=%@&buildings=%@"),
        {ticket.page, QStringLiteral("3"), QStringLiteral(""), m_buildingId}, this,
        [this, ticket](const HttpResponse &response, const ServerAnswer &answer) {
            // The captured ticket decides which page the answer or the failure applies to.
            if (response.hasError())
                requestCurBuildingActivityFailed(ticket);
            else
                requestCurBuildingActivityDone(ticket, answer);
        });
}

void BuildingActivityViewController::requestCurBuildingActivityDone(PagedList::Ticket ticket,
                                                                    const ServerAnswer &answer)
{
    // "result" is not examined: the rows are whatever the answer holds.
    if (!m_list.accept(ticket, answer))
        return;
    QVariantList &rows = MobileData::sharedInstance().curBuildingActivity();
    // The shared list is rebuilt from all accepted rows rather than appended to, so it always
    // mirrors every page loaded so far.
    rows.clear();
    for (const QJsonValue &row : m_list.rows())
        rows.append(row.toObject().toVariantMap());
    m_tableview->reloadData();
    updateMoreCell();
}

void BuildingActivityViewController::requestCurBuildingActivityFailed(PagedList::Ticket ticket)
{
    m_list.fail(ticket);
    updateMoreCell();
}

int BuildingActivityViewController::numberOfRowsInSection(TableView *, int)
{
    // The extra row is the load-more row, present even when its text is empty.
    return m_list.count() + 1;
}

qreal BuildingActivityViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return kRowHeight;
}

// While loading or while more pages remain, the row shows the loading text; otherwise it stays but
// is blank.
void BuildingActivityViewController::updateMoreCell()
{
    if (m_moreCell)
        m_moreCell->setText(m_list.isLoading() || m_list.canLoadMore() ? LoadMoreCell::loadingText() : QString());
}

void BuildingActivityViewController::fillRow(TableViewCell *cell, const QJsonObject &item)
{
    const int W = Device::screenWidth();
    QWidget *content = cell->contentView();
    // Cells are reused, so a row's earlier subviews are removed before new ones are added.
    View::removeAllSubviews(content);

    auto *picture = new ImageView(QRect(18, 18, 70, 52), content);
    picture->setObjectName(QStringLiteral("activityPicture"));
    picture->setCornerRadius(5);
    const QString picsrc = JsonReader::text(item, QStringLiteral("picsrc"));
    if (picsrc.isEmpty())
        picture->setImageNamed(QStringLiteral("default_img.png"));
    else
        MobileData::sharedInstance().imageCacheWithURL(picsrc, picture, QStringLiteral("default_img.png"));

    auto *title = new Label(QRect(92, 18, W - 104, 40), content);
    title->setObjectName(QStringLiteral("activityTitle"));
    title->setText(JsonReader::text(item, QStringLiteral("title")));
    title->setNumberOfLines(2);
    title->setTextColor(QColor(0, 123, 0));
    title->setFont(Label::systemFont(15));
    title->setBackgroundColor(Qt::transparent);

    const QString createTime = JsonReader::text(item, QStringLiteral("createTime"));
    auto *date = new Label(QRect(W - 252, 60, 240, 18), content);
    date->setObjectName(QStringLiteral("activityDate"));
    // An item without `createTime` shows a fixed placeholder date.
    date->setText(createTime.isEmpty() ? QStringLiteral("2020-02-02") : createTime);
    date->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    date->setTextColor(QColor(160, 160, 160));
    date->setFont(Label::systemFont(12));
    date->setBackgroundColor(Qt::transparent);

    // The icon goes just before the date's text (a date with its time is
    // longer than the room the short date leaves), never over it.
    const int dateText = qMin(date->sizeThatFits(QSize()).width(), date->width() - 16);
    auto *dateIcon = new ImageView(QRect(qMin(W - 95, date->geometry().right() + 1 - dateText - 3 - 13), 63, 13, 13),
                                   content);
    dateIcon->setObjectName(QStringLiteral("activityDateIcon"));
    dateIcon->setImageNamed(QStringLiteral("ico_date.png"));

    // The separator style is None, so the divider is drawn as two 1-point lines at y 79 and 80 on
    // the cell's background.
    auto *background = new View(QRect(0, 0, W, kRowHeight), nullptr);
    auto *dark = new View(QRect(0, 79, 320, 1), background);
    dark->setBackgroundColor(QColor(0, 0, 0, int(0.15 * 255)));
    auto *light = new View(QRect(0, 80, 320, 1), background);
    light->setBackgroundColor(QColor(255, 255, 255, int(0.15 * 255)));
    cell->setBackgroundView(background);
}

TableViewCell *BuildingActivityViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    if (indexPath.row >= m_list.count()) {
        // The load-more cell is kept so that `updateMoreCell` can change its text after later
        // answers; `QPointer` clears it if the cell is destroyed.
        m_moreCell = static_cast<LoadMoreCell *>(tableView->dequeueReusableCell(LoadMoreCell::kIdentifier, indexPath));
        updateMoreCell();
        return m_moreCell;
    }
    TableViewCell *cell = tableView->dequeueReusableCell(kActivityRowIdentifier, indexPath);
    fillRow(cell, m_list.at(indexPath.row));
    return cell;
}

void BuildingActivityViewController::willDisplayCell(TableView *, TableViewCell *, const IndexPath &indexPath)
{
    // Further pages only: page 1 is asked when the page appears.
    if (indexPath.row != m_list.count() || m_list.loadedPage() == 0)
        return;
    // The row at index count is the load-more row, so this fires when that row comes into view.
    if (auto ticket = m_list.beginMore())
        getCurBuildingActivityURL(*ticket);
}

void BuildingActivityViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < m_list.count()) {
        const QString newsId = JsonReader::text(m_list.at(indexPath.row), QStringLiteral("id"));
        // An item without an id has no news to open.
        if (!newsId.isEmpty())
            NotificationCenter::defaultCenter().postNotification(
                QStringLiteral("buildDetail_showBuildingInfoDetail_notification"),
                QVariantMap{{QStringLiteral("selectedNewsIndex"), newsId}});
    }
    // Deselection waits 500 ms and runs only when `guard.allows()` returns true.
    QTimer::singleShot(500, this, [this, guard = platform::CallbackGuard(this)] {
        if (guard.allows())
            deselect();
    });
}

void BuildingActivityViewController::deselect()
{
    // Whatever row is selected when the timer fires is the one that gets deselected.
    if (m_tableview)
        m_tableview->deselectRow(m_tableview->indexPathForSelectedRow(), true);
}
