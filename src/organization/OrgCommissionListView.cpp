/*
 * Builds one commission tab: a caption with the tab's total, taken from OrganizationSummaryRecord,
 * above a table whose rows come from an OrganizationListFeed that pages the organisation brokerage
 * list twenty at a time. The type given at construction picks a row of kTypes, which supplies the
 * caption, the summary key and the status filter sent with every page request. The view is the
 * table's data source and delegate: row counts and cells read the feed's rows, and a scroll that
 * comes to rest is passed on to the feed. The owner starts a tab with
 * getOrgBrokerageList_firstPage().
 */
#include "organization/OrgCommissionListView.h"

#include "organization/OrganizationListFeed.h"
#include "organization/OrganizationSoldUnitsCell.h"
#include "organization/OrganizationSummaryRecord.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/JsonReader.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"

#include <QtGlobal>

namespace {

struct TypeInfo
{
    const char *title;
    const char *caption;
    const char *amountKey;
    const char *status;
};

// Indexed by Type (Unclaimed 0, Paying 1, Paid 2); each status string, a comma list included, is
// sent as it stands as the request's status filter.
const TypeInfo kTypes[] = {
    {"待提佣", "待提佣总计:", "amount1", "30"},
    {"发放中", "发放中总计:", "amount2", "40,50,60"},
    {"已提佣", "已提佣总计:", "amount3", "100"},
};

// Clamps the type into 0..2, so an out-of-range type reads the nearest row instead of reading past
// the array: -1 gives the first row and 5 gives the last.
const TypeInfo &info(int type)
{
    return kTypes[qBound(0, type, 2)];
}

} // namespace

QString OrgCommissionListView::tabTitle(int type) { return QString::fromUtf8(info(type).title); }
QString OrgCommissionListView::totalCaption(int type) { return QString::fromUtf8(info(type).caption); }
QString OrgCommissionListView::amountKey(int type) { return QLatin1String(info(type).amountKey); }
QString OrgCommissionListView::statusFilter(int type) { return QLatin1String(info(type).status); }

OrgCommissionListView::OrgCommissionListView(const QRect &frame, int type, QWidget *parent)
    : platform::View(frame, parent), m_myType(type)
{
    setBackgroundColor(Qt::transparent);
    const QFont font = platform::Label::boldSystemFont(13);
    m_lblTitle = new platform::Label(QRect(10, 0, 85, 25), this);
    m_lblTitle->setFont(font);
    m_lblTitle->setTextColor(QColor(171, 171, 171));
    m_lblTitle->setText(totalCaption(type));

    // The caption is measured on one practically unbounded line, so the result is its full text
    // width. The total starts 15 past that width, which leaves a 5-pixel gap after the caption at
    // x 10.
    const int captionWidth = int(platform::Label::textSize(m_lblTitle->text(), font, QSizeF(1e6, 25),
                                                           platform::LineBreakMode::Clip).width());
    auto *total = new platform::Label(QRect(captionWidth + 15, 0, width(), 25), this);
    total->setObjectName(QStringLiteral("commissionTotal"));
    total->setFont(font);
    total->setTextColor(QColor(27, 186, 21));
    // The total is read once, here, from the summary record as it stands when the tab is built.
    total->setText(OrganizationSummaryRecord::counter(amountKey(type)));

    m_teamTableView = OrganizationSoldUnitsCell::addTable(QRect(0, 25, width(), height() - 25), this, this, this);

    m_feed = new OrganizationListFeed(20, this);
    m_feed->setTable(m_teamTableView);
    // The page size "20" sent to the server must match the feed's page size of 20, because the
    // feed asks for another page only while the rows received are an exact multiple of its page
    // size. The status filter is looked up from m_myType on each send.
    m_feed->setSend([this](MaxServerDataRequest *client, const QString &pageNo) {
        client->getOrgBrokerageListWithpageNo(pageNo, QStringLiteral("20"), statusFilter(m_myType),
                                              MobileData::sharedInstance().userToken(), this);
    });
}

OrgCommissionListView::~OrgCommissionListView() = default;

// Page 1 again; the old rows stay on screen until its answer replaces them.
void OrgCommissionListView::getOrgBrokerageList_firstPage()
{
    m_feed->reload();
}

// Does nothing while a page is loading or after a page came back short.
void OrgCommissionListView::getOrgBrokerageList()
{
    m_feed->loadMore();
}

int OrgCommissionListView::numberOfRowsInSection(platform::TableView *, int)
{
    return m_feed->count();
}

platform::TableViewCell *OrgCommissionListView::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                      const platform::IndexPath &indexPath)
{
    // The cast requires every cell dequeued as "myCell" from this table to be an
    // OrganizationSoldUnitsCell.
    auto *cell = static_cast<OrganizationSoldUnitsCell *>(
        tableView->dequeueReusableCell(QStringLiteral("myCell"), indexPath));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    const QJsonObject row = m_feed->at(indexPath.row);
    cell->imageIcon()->setImageNamed(QStringLiteral("ico_recommend"));
    cell->nameLabel()->setText(JsonReader::text(row, QStringLiteral("orgName")));
    // The amount gets a leading plus sign: "12.5" becomes "+12.5".
    cell->amountLabel()->setText(QStringLiteral("+%1").arg(JsonReader::text(row, QStringLiteral("amount"))));
    cell->amountLabel()->setAdjustsFontSizeToFitWidth(true);
    return cell;
}

void OrgCommissionListView::scrollViewDidEndDecelerating(platform::ScrollView *scrollView)
{
    m_feed->scrollViewDidEndDecelerating(scrollView);
}
