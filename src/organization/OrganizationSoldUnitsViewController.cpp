/*
 * The sold units page: a caption and the total from the shared summary record sit above the stores
 * ranked by sold units. An OrganizationListFeed owns the rows and the paging. This controller
 * supplies the request the feed sends for a page, serves count and rows from the feed, and
 * forwards scroll ends to it. The list is started once, when the view loads.
 */
#include "organization/OrganizationSoldUnitsViewController.h"

#include "organization/OrganizationListFeed.h"
#include "organization/OrganizationScreen.h"
#include "organization/OrganizationSoldUnitsCell.h"
#include "organization/OrganizationSummaryRecord.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/JsonReader.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"

#include <QWidget>

OrganizationSoldUnitsViewController::OrganizationSoldUnitsViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

OrganizationSoldUnitsViewController::~OrganizationSoldUnitsViewController() = default;

void OrganizationSoldUnitsViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    setViewBackgroundColor(QColor(240, 240, 240));
    setTitle(QStringLiteral("成交套数"));
    OrganizationScreen::addBackButton(this, QStringLiteral("btn_back.png"));

    const int width = view()->width();
    auto *caption = new platform::Label(QRect(10, 0, 85, 25), view());
    caption->setText(QStringLiteral("成交套数总计:"));
    caption->setFont(platform::Label::boldSystemFont(13));
    caption->setTextColor(QColor(171, 171, 171));
    auto *total = new platform::Label(QRect(95, 0, 300, 25), view());
    total->setObjectName(QStringLiteral("soldUnitsTotal"));
    // Read once from the shared record when the view loads; it is not updated afterwards.
    total->setText(OrganizationSummaryRecord::text(QStringLiteral("saleNum")));
    total->setFont(platform::Label::boldSystemFont(13));
    total->setTextColor(QColor(27, 186, 21));

    // Starts under the 25-point total line and fills the rest of the view.
    m_teamTableView = OrganizationSoldUnitsCell::addTable(QRect(0, 25, width, view()->height() - 25), view(), this, this);

    // The page size here must match the "10" sent in the request below.
    m_feed = new OrganizationListFeed(10, this);
    m_feed->setTable(m_teamTableView);
    // Both a network failure and a server refusal show the same text.
    m_feed->setFailureText(QStringLiteral("服务器连接出错啦"));
    m_feed->setRefusalText(QStringLiteral("服务器连接出错啦"));
    // The feed supplies the page number; the token is read anew at each send.
    m_feed->setSend([this](MaxServerDataRequest *client, const QString &pageNo) {
        client->getSubOrgRankBySaleNumWithpageNo(pageNo, QStringLiteral("10"),
                                                 MobileData::sharedInstance().userToken(), view());
    });
    getSubOrgRankBySaleNum();
}

void OrganizationSoldUnitsViewController::backPress()
{
    OrganizationScreen::leave(this);
}

void OrganizationSoldUnitsViewController::getSubOrgRankBySaleNum()
{
    m_feed->loadMore();
}

int OrganizationSoldUnitsViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_feed->count();
}

platform::TableViewCell *OrganizationSoldUnitsViewController::cellForRowAtIndexPath(
    platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    // The cast holds because addTable registered "myCell" with a factory making this cell type.
    auto *cell = static_cast<OrganizationSoldUnitsCell *>(
        tableView->dequeueReusableCell(QStringLiteral("myCell"), indexPath));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    const QJsonObject row = m_feed->at(indexPath.row);
    const QString logo = JsonReader::text(row, QStringLiteral("companyLogo"));
    // The icon is set on every path, since a reused cell still holds the previous row's picture.
    // With a logo URL, the cache loads it with the default picture as fallback.
    if (logo.isEmpty())
        cell->imageIcon()->setImageNamed(QStringLiteral("userimg_default"));
    else
        MobileData::sharedInstance().imageCacheWithURL(logo, cell->imageIcon(), QStringLiteral("userimg_default.png"));
    cell->nameLabel()->setText(JsonReader::text(row, QStringLiteral("orgFullName")));
    cell->amountLabel()->setText(JsonReader::text(row, QStringLiteral("saleNum")));
    return cell;
}

void OrganizationSoldUnitsViewController::scrollViewDidEndDecelerating(platform::ScrollView *scrollView)
{
    // Passed to the feed, which owns the paging.
    m_feed->scrollViewDidEndDecelerating(scrollView);
}
