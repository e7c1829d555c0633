/*
 * The "门店" tab: ranks the organisation's stores by sold units, 20 to a page, through an
 * OrganizationListFeed, sending the user token with each page request. The view only prepares the
 * feed. Each appearance reloads from page 1. A tapped row pushes that store's details screen,
 * given the row's identifier and logo.
 */
#include "organization/OrganizationRetailStoreViewController.h"

#include "organization/OrganizationListFeed.h"
#include "organization/OrganizationRetailStoreCell.h"
#include "organization/OrganizationRetailStoreLookInfoViewController.h"
#include "organization/OrganizationRowDecor.h"
#include "organization/OrganizationScreen.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/JsonReader.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"

#include <QWidget>

OrganizationRetailStoreViewController::OrganizationRetailStoreViewController(QObject *parent)
    : platform::ViewController(parent)
{
    // Set in the constructor, so the title exists before the view is ever built.
    setTitle(QStringLiteral("门店"));
}

OrganizationRetailStoreViewController::~OrganizationRetailStoreViewController() = default;

void OrganizationRetailStoreViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    setViewBackgroundColor(QColor(236, 236, 236));
    const int width = view()->width();
    auto *header = new platform::Label(QRect(10, 0, width, 25), view());
    header->setText(QStringLiteral("当前以成交套数排名"));
    header->setFont(platform::Label::boldSystemFont(13));
    header->setTextColor(QColor(171, 171, 171));

    // 25 points are left above for the header and 50 below the table.
    m_teamTableView = new platform::TableView(QRect(0, 25, width, view()->height() - 25 - 50),
                                              platform::TableView::Style::Plain, view());
    m_teamTableView->setShowsVerticalScrollIndicator(false);
    m_teamTableView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_teamTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_teamTableView->setBackgroundColor(Qt::transparent);
    m_teamTableView->setRowHeight(OrganizationRetailStoreCell::kRowHeight);
    // The default cell layout is used unchanged, unlike in the ranking screen.
    m_teamTableView->registerCell(QStringLiteral("myCell"), [] { return new OrganizationRetailStoreCell; });
    m_teamTableView->setDataSource(this);
    m_teamTableView->setDelegate(this);

    m_feed = new OrganizationListFeed(20, this);
    m_feed->setTable(m_teamTableView);
    // The page size "20" matches the feed's page size of 20.
    m_feed->setSend([this](MaxServerDataRequest *client, const QString &pageNo) {
        client->getSubOrgRankListWithPageNo(pageNo, QStringLiteral("20"), QStringLiteral(""),
                                            MobileData::sharedInstance().userToken(), view());
    });
}

void OrganizationRetailStoreViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // The reload runs on every appearance, the first included, so coming back from a store's
    // details fetches the list again.
    getSubOrgRankList();
}

void OrganizationRetailStoreViewController::getSubOrgRankList()
{
    m_feed->reload();
}

int OrganizationRetailStoreViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return m_feed->count();
}

platform::TableViewCell *OrganizationRetailStoreViewController::cellForRowAtIndexPath(
    platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<OrganizationRetailStoreCell *>(
        tableView->dequeueReusableCell(QStringLiteral("myCell"), indexPath));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    const QJsonObject row = m_feed->at(indexPath.row);
    OrganizationRowDecor::showMedal(cell, indexPath.row);

    const QString logo = JsonReader::text(row, QStringLiteral("companyLogo"));
    // A row without a logo gets the named default directly and makes no cache call.
    if (logo.isEmpty())
        cell->headImageView()->setImageNamed(QStringLiteral("userimg_default"));
    else
        MobileData::sharedInstance().imageCacheWithURL(logo, cell->headImageView(),
                                                       QStringLiteral("userimg_default.png"));
    cell->retailStoreNameLabel()->setText(JsonReader::text(row, QStringLiteral("orgFullName")));
    cell->retailStorePersonNumLabel()->setText(
        QStringLiteral("(%1人)").arg(JsonReader::text(row, QStringLiteral("brokerNum"))));
    cell->totalTransactionNumLabel()->setText(JsonReader::text(row, QStringLiteral("saleNum")));
    cell->totalCommissionNumLabel()->setText(JsonReader::text(row, QStringLiteral("brokerageNum")));
    cell->placeCountAfterName();
    return cell;
}

void OrganizationRetailStoreViewController::didSelectRowAtIndexPath(platform::TableView *,
                                                                    const platform::IndexPath &indexPath)
{
    // Tapping a row passes both the store's identifier and its logo, so the details screen shows
    // the logo before its own request returns.
    const QJsonObject row = m_feed->at(indexPath.row);
    auto *details = new OrganizationRetailStoreLookInfoViewController;
    details->setOrgIDString(JsonReader::text(row, QStringLiteral("id")));
    details->setOrgcompanyLogo(JsonReader::text(row, QStringLiteral("companyLogo")));
    OrganizationScreen::push(this, details);
}

void OrganizationRetailStoreViewController::scrollViewDidEndDecelerating(platform::ScrollView *scrollView)
{
    m_feed->scrollViewDidEndDecelerating(scrollView);
}
