/*
 * Lists the projects the signed-in broker follows. viewDidLoad builds a full-size plain table with
 * this object as its data source and delegate, then sends one collect query with the user token.
 * completeRequest appends each row of the answer's objValue array to m_aryDatas and reloads the
 * table. Rows are reusable CustomBuildingListTableViewCell cards of one fixed height, and
 * selecting a row opens that project's detail by its id. The back button posts a notification to
 * show the system tab bar, then slides the navigation controller (or this controller) out to the
 * right.
 */
#include "buildings/MyFollowsViewController.h"

#include "buildings/BuildDetailNoTabViewController.h"
#include "buildings/BuildingListItem.h"
#include "buildings/CustomBuildingListTableViewCell.h"
#include "platform/HttpResponse.h"
#include "platform/AlertView.h"
#include "platform/BarButtonItem.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/SlideIn.h"
#include "platform/View.h"
#include "shell/JsonReader.h"
#include "shell/ServerAnswer.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"

namespace {
// The one reuse identifier: registration in viewDidLoad and dequeuing in cellForRowAtIndexPath
// must use the same string.
const QString kFollowRowIdentifier = QStringLiteral("followCell");
}

MyFollowsViewController::MyFollowsViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

MyFollowsViewController::~MyFollowsViewController() = default;

void MyFollowsViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    setViewBackgroundColor(QColor(245, 245, 245));
    setTitle(QStringLiteral("我的关注"));
    navigationItem()->setLeftBarButtonItem(platform::BarButtonItem::withImage(
        QStringLiteral("btn_back"), {30, 30}, [this] { backPress(); }));

    // The table starts at the view's full size, and the flexible width and height mask keeps it
    // matched to the view afterwards.
    m_tbView = new platform::TableView(QRect(QPoint(0, 0), view()->size()), platform::TableView::Style::Plain, view());
    m_tbView->setObjectName(QStringLiteral("myFollowsTable"));
    m_tbView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_tbView->setShowsVerticalScrollIndicator(false);
    m_tbView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tbView->setBackgroundColor(Qt::transparent);
    // A reused row is filled in full: nothing of another project stays on it.
    m_tbView->registerCell(kFollowRowIdentifier, [] { return new CustomBuildingListTableViewCell(kFollowRowIdentifier); });
    m_tbView->setDataSource(this);
    m_tbView->setDelegate(this);

    // The request is parented to this controller and reports back through completeRequest; the
    // query is sent once per load of the view.
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    m_serverDataRequest->queryBuildingCollectWithBrokerId(MobileData::sharedInstance().userToken(), view());
}

void MyFollowsViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // A failed response or an answer to any other request type is ignored, so the table keeps
    // whatever rows it already had.
    if (response.hasError() || type != MaxRequestTypeQueryBuildingCollect)
        return;
    const QJsonObject envelope = JsonReader::object(response.body);
    // An envelope without a result key is a refusal: the server's refusal text goes into an alert
    // and no rows are added.
    if (!envelope.contains(QStringLiteral("result"))) {
        (new platform::AlertView(QStringLiteral("提示"), ServerAnswer(response.body).refusalText(), nullptr,
                                 QStringLiteral("确认")))
            ->show();
        return;
    }
    // Each element of objValue is stored as it is; cellForRowAtIndexPath and
    // didSelectRowAtIndexPath later read it as an object.
    const QJsonArray rows = JsonReader::arrayAt(envelope, QStringLiteral("objValue"));
    for (const QJsonValue &row : rows)
        m_aryDatas.append(row);
    m_tbView->reloadData();
}

void MyFollowsViewController::backPress()
{
    // The notification goes out before the slide starts, so the tab bar is told to come back as
    // the page leaves.
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("showSystemTabbar_notification"));
    // When the page sits inside a navigation controller, that whole controller slides out;
    // otherwise only this page does.
    platform::ViewController *shown = navigationController();
    platform::SlideIn::close(shown ? shown : this, platform::SlideIn::Exit::ToRight);
}

int MyFollowsViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_aryDatas.size());
}

platform::TableViewCell *MyFollowsViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                       const platform::IndexPath &indexPath)
{
    // The cast depends on the factory registered for kFollowRowIdentifier, which creates only
    // CustomBuildingListTableViewCell.
    auto *cell = static_cast<CustomBuildingListTableViewCell *>(tableView->dequeueReusableCell(kFollowRowIdentifier, indexPath));
    cell->configCellWithItem(m_aryDatas.at(indexPath.row).toObject(),
                             CustomBuildingListTableViewCell::Thumbnail::FollowedItems);
    return cell;
}

qreal MyFollowsViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return CustomBuildingListTableViewCell::kRowHeight;
}

void MyFollowsViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                      const platform::IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    // An index outside 0 … size - 1 opens nothing, but the deselection above has already happened.
    if (indexPath.row < 0 || indexPath.row >= m_aryDatas.size())
        return;
    // The project id is read from the row's object, and the detail opens from this controller on
    // its navigation controller.
    BuildDetailNoTabViewController::openFromList(BuildingListItem::id(m_aryDatas.at(indexPath.row).toObject()), this,
                                                 navigationController());
}
