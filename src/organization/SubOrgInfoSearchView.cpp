/*
 * Builds one of a member's record pages by wrapping a SubOrgCustomerList and supplying this page's
 * kind. The commission page moves the shared filter up by the date row's height and hides that
 * row. Its row fill puts the amount, status, broker name and phone into the cell's lower labels.
 * Every page request goes out through the feed's send callback, which adds the member id and the
 * page's listType to the filter texts. Searches from the filter and picks from the field list are
 * passed straight to the list.
 */
#include "organization/SubOrgInfoSearchView.h"

#include "organization/OrganizationListFeed.h"
#include "organization/SubOrgCustomerList.h"
#include "organization/SubOrgMyCustomerCell.h"
#include "platform/Label.h"
#include "shell/JsonReader.h"
#include "shell/MaxServerDataRequest.h"

#include <QtGlobal>

SubOrgInfoSearchView::SubOrgInfoSearchView(const QRect &frame, int viewType, QWidget *parent)
    : platform::View(frame, parent), m_myViewType(viewType)
{
    setBackgroundColor(Qt::transparent);
    const bool commission = viewType == MaxMemberRecordListCommission;
    // Commissions have no date row: the filter moves up by its height.
    m_list = new SubOrgCustomerList(this, commission ? -SubOrgCustomerSelectorView::kDateRowHeight : 0,
                                    sortTypeArray(), this, this);
    m_list->setBackgroundTapClosesMenu(true);
    if (commission) {
        m_list->selectorView()->datetimeView()->hide();
        // Commission rows reuse the cell's three lower labels for amount with status, broker name
        // and phone, replacing the date. The phone label loses 20 on its right and the time label
        // gains 20 on its left.
        m_list->setRowFill([](SubOrgMyCustomerCell *cell, const QJsonObject &row) {
            cell->brokerNameLabel()->setText(QStringLiteral("佣金: %1 (%2)")
                                                 .arg(JsonReader::text(row, QStringLiteral("amount")),
                                                      JsonReader::text(row, QStringLiteral("brokerageStatus"))));
            cell->brokerPhoneLabel()->setText(
                QStringLiteral("经纪人: %1").arg(JsonReader::text(row, QStringLiteral("brokerName"))));
            cell->brokerPhoneLabel()->setGeometry(SubOrgMyCustomerCell::brokerPhoneLabelFrame().adjusted(0, 0, -20, 0));
            cell->timeLabel()->setText(
                QStringLiteral("手  机: %1").arg(JsonReader::text(row, QStringLiteral("brokerPhone"))));
            cell->timeLabel()->setGeometry(SubOrgMyCustomerCell::timeLabelFrame().adjusted(-20, 0, 0, 0));
        });
    }
    m_list->feed()->setSend([this](MaxServerDataRequest *client, const QString &pageNo) {
        // Recomputed before each page, so the rank type follows the view type.
        m_rankTypeString = SubOrgCustomerList::sent(listType(m_myViewType));
        const SubOrgCustomerList::Filter &filter = m_list->filter();
        // An unset broker id goes out as an empty value. The page size goes out as the text "10".
        client->getClientListOfBrokerWithbrokerId(SubOrgCustomerList::sent(m_brokerIDString), filter.timeBegin, filter.timeEnd, filter.type,
                                                  filter.searchStr, m_rankTypeString, pageNo,
                                                  QString::number(SubOrgCustomerList::kPageSize), this);
    });
}

SubOrgInfoSearchView::~SubOrgInfoSearchView() = default;

QString SubOrgInfoSearchView::tabTitle(int viewType)
{
    static const char *const titles[] = {"成交", "推荐", "看房", "佣金"};
    // qBound clamps out-of-range types: 7 gives 佣金 and −1 gives 成交.
    return QString::fromUtf8(titles[qBound(0, viewType, 3)]);
}

QString SubOrgInfoSearchView::listType(int viewType)
{
    // The deal page sends an empty listType; recommend, visit and commission send 1, 2 and 3.
    static const char *const types[] = {"", "1", "2", "3"};
    return QLatin1String(types[qBound(0, viewType, 3)]);
}

QStringList SubOrgInfoSearchView::sortTypeArray()
{
    // Position 0, 全部, sends an empty type; 客户 and 楼盘 send 1 and 2.
    return {QStringLiteral("全部"), QStringLiteral("客户"), QStringLiteral("楼盘")};
}

SubOrgCustomerSelectorView *SubOrgInfoSearchView::selectorView() const
{
    return m_list->selectorView();
}

platform::TableView *SubOrgInfoSearchView::teamTableView() const
{
    return m_list->teamTableView();
}

MaxPullDownMenu *SubOrgInfoSearchView::pullDownMenu() const
{
    return m_list->pullDownMenu();
}

void SubOrgInfoSearchView::addPullView()
{
    // Puts the field list above its sibling views in this page.
    m_list->pullDownMenu()->raise();
}

void SubOrgInfoSearchView::getClientListOfBroker_firstPage()
{
    m_list->feed()->reload();
}

void SubOrgInfoSearchView::getClientListOfBroker()
{
    // Asks the feed for its next page, which goes out through the same send callback and filter.
    m_list->feed()->loadMore();
}

void SubOrgInfoSearchView::subOrgCustomerSelectorViewSearchPress(const QString &timeBegin, const QString &timeEnd,
                                                                 const QString &type, const QString &searchStr)
{
    // The list stores the searched texts and reloads from page 1.
    m_list->search(timeBegin, timeEnd, type, searchStr);
}

void SubOrgInfoSearchView::maxPullDownMenuClickWithIndex(int index)
{
    // Only retitles the field box; the new field is used at the next search.
    m_list->chooseField(index);
}
