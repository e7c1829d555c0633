/*
 * Organisation ranking: fills the three hooks of OrganizationRankViewController (the page request,
 * the failure notice and the row cell's shape) and draws each row from the feed. getOrgRankList
 * asks the feed for its next page.
 */
#include "organization/OrganizationMyRankViewController.h"

#include "organization/OrganizationListFeed.h"
#include "organization/OrganizationRetailStoreCell.h"
#include "organization/OrganizationRowDecor.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/JsonReader.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"

OrganizationMyRankViewController::OrganizationMyRankViewController(QObject *parent)
    : OrganizationRankViewController(parent)
{
}

OrganizationMyRankViewController::~OrganizationMyRankViewController() = default;

void OrganizationMyRankViewController::getOrgRankList()
{
    feed()->loadMore();
}

void OrganizationMyRankViewController::sendPage(MaxServerDataRequest *client, const QString &pageNo)
{
    // "20" matches the page size that the base controller gives OrganizationListFeed.
    client->getOrgRankListWithPageNo(pageNo, QStringLiteral("20"), QStringLiteral(""), view());
}

QString OrganizationMyRankViewController::failureText() const
{
    // Read once in the base controller's viewDidLoad, when it is handed to the feed.
    return QStringLiteral("连接服务器出错啦");
}

platform::TableViewCell *OrganizationMyRankViewController::makeCell() const
{
    // Runs through the registered "myCell" factory, so the layout below is applied once per
    // created cell and kept when the cell is reused.
    auto *cell = new OrganizationRetailStoreCell;
    // The ranking's own arrangement of the row: a round 65-point logo, the
    // name 20 points further left and wider, values and captions 20 left.
    platform::ImageView *head = cell->headImageView();
    head->setGeometry(QRect(head->pos(), QSize(65, 65)));
    head->setCircular(true);
    head->setBorderWidth(1);
    head->setBorderColor(QColor(231, 231, 231));
    // adjusted(-20, 0, 0, 0) moves only the left edge: the frame (100, 12, 140, 22) becomes (80,
    // 12, 160, 22). setNameFrame stores it as the layout frame, so placeCountAfterName starts from
    // there.
    cell->setNameFrame(OrganizationRetailStoreCell::layoutFrame(cell->retailStoreNameLabel()).adjusted(-20, 0, 0, 0));
    // Only x changes; each label keeps its row.
    for (platform::Label *label : {cell->totalTransactionNumLabel(), cell->totalCommissionNumLabel(),
                                   cell->totalTransactionTitleLabel(), cell->totalCommissionTitleLabel()})
        label->move(label->x() - 20, label->y());
    return cell;
}

platform::TableViewCell *OrganizationMyRankViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                                 const platform::IndexPath &indexPath)
{
    // The cast holds because "myCell" is registered with makeCell, which builds an
    // OrganizationRetailStoreCell.
    auto *cell = static_cast<OrganizationRetailStoreCell *>(
        tableView->dequeueReusableCell(QStringLiteral("myCell"), indexPath));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    const QJsonObject row = feed()->at(indexPath.row);
    OrganizationRowDecor::showMedal(cell, indexPath.row);
    // The reused cell's image is reset before the row's logo is requested.
    cell->headImageView()->setImageNamed(QStringLiteral("userimg_default"));
    MobileData::sharedInstance().imageCacheWithURL(JsonReader::text(row, QStringLiteral("companyLogo")),
                                                   cell->headImageView(), QStringLiteral("userimg_default.png"));
    cell->retailStoreNameLabel()->setText(JsonReader::text(row, QStringLiteral("orgFullName")));
    // Here the count is the organisation's stores, where the stores tab shows members.
    cell->retailStorePersonNumLabel()->setText(
        QStringLiteral("(%1门店)").arg(JsonReader::text(row, QStringLiteral("subOrgNum"))));
    cell->totalTransactionNumLabel()->setText(JsonReader::text(row, QStringLiteral("saleNum")));
    cell->totalCommissionNumLabel()->setText(JsonReader::text(row, QStringLiteral("brokerageNum")));
    // Comes after the texts are set, since the count's place depends on the name just written.
    cell->placeCountAfterName();
    return cell;
}
