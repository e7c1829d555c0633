/*
 * Lists the stores that share the current store's superior organisation, in ranked order, on top
 * of OrganizationRankViewController's paging feed. sendPage supplies the request for each page and
 * makeCell the reusable row. cellForRowAtIndexPath fills a SubOrganizationTeamCell from the row's
 * JSON with a medal by position, the logo, the name, sales, commission and the member count.
 */
#include "organization/SubOrganizationMyRankViewController.h"

#include "organization/OrganizationListFeed.h"
#include "organization/OrganizationRowDecor.h"
#include "organization/OrganizationSummaryRecord.h"
#include "organization/SubOrganizationTeamCell.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/JsonReader.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"

SubOrganizationMyRankViewController::SubOrganizationMyRankViewController(QObject *parent)
    : OrganizationRankViewController(parent)
{
}

SubOrganizationMyRankViewController::~SubOrganizationMyRankViewController() = default;

void SubOrganizationMyRankViewController::getSubOrgRankList()
{
    // Asks the feed for the next page rather than starting again from the first.
    feed()->loadMore();
}

// The page size is fixed at 20 rows per request.
void SubOrganizationMyRankViewController::sendPage(MaxServerDataRequest *client, const QString &pageNo)
{
    // A record without "spOrgID" asks with an empty "orgId".
    client->getSubOrgRankListWithPageNo(pageNo, QStringLiteral("20"), QStringLiteral(""),
                                        OrganizationSummaryRecord::text(QStringLiteral("spOrgID")), view());
}

QString SubOrganizationMyRankViewController::failureText() const
{
    return QStringLiteral("服务器连接出错啦");
}

platform::TableViewCell *SubOrganizationMyRankViewController::makeCell() const
{
    // Uses the same "myCell" identifier that cellForRowAtIndexPath dequeues, and the static_cast
    // there depends on it.
    return new SubOrganizationTeamCell(QStringLiteral("myCell"));
}

platform::TableViewCell *SubOrganizationMyRankViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                                    const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<SubOrganizationTeamCell *>(
        tableView->dequeueReusableCell(QStringLiteral("myCell"), indexPath));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    const QJsonObject row = feed()->at(indexPath.row);
    OrganizationRowDecor::showMedal(cell, indexPath.row);
    // The default image is set first so a reused cell drops the previous row's logo, whether or
    // not this row has one to load.
    cell->headImageView()->setImageNamed(QStringLiteral("userimg_default"));
    const QString logo = JsonReader::text(row, QStringLiteral("companyLogo"));
    if (!logo.isEmpty())
        MobileData::sharedInstance().imageCacheWithURL(logo, cell->headImageView(),
                                                       QStringLiteral("userimg_default.png"));
    cell->nameLabel()->setText(JsonReader::text(row, QStringLiteral("orgFullName")));
    cell->totalTransactionNumLabel()->setText(JsonReader::text(row, QStringLiteral("saleNum")));
    cell->totalCommissionNumLabel()->setText(JsonReader::text(row, QStringLiteral("brokerageNum")));
    // The member count is placed after the name, up to the right edge computed for this cell.
    cell->showMemberCount(QStringLiteral("(%1人)").arg(JsonReader::text(row, QStringLiteral("brokerNum"))),
                          OrganizationRowDecor::textRightEdge(cell));
    // The delete button is hidden on every ranking row, reused cells included.
    cell->deleteButton()->hide();
    return cell;
}
