/*
 * Builds and runs a shared customer list. The constructor places a SubOrgCustomerSelectorView at
 * the given top in the host, a table below it and a pull-down field list over both, then hands the
 * table to an OrganizationListFeed that pages ten rows at a time. Row counts and row data come
 * from the feed. The owner's send callback reads filter(), which search() fills before it reloads
 * the feed. chooseField() only retitles the filter, and an optional row fill runs after each row's
 * common labels are set.
 */
#include "organization/SubOrgCustomerList.h"

#include "organization/OrganizationListFeed.h"
#include "organization/SubOrgCustomerSelectorView.h"
#include "organization/SubOrgMyCustomerCell.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "widgets/MaxPullDownMenu.h"

#include <QWidget>

namespace {

const QString kStoreCustomerCellIdentifier = QStringLiteral("myCell");

} // namespace

SubOrgCustomerList::SubOrgCustomerList(QWidget *host, int filterTop, const QStringList &fieldTitles,
                                       SubOrgCustomerSelectorViewDelegate *filterDelegate,
                                       MaxPullDownMenuDelegate *menuDelegate)
    : QObject(host), m_fieldTitles(fieldTitles)
{
    m_selectorView = new SubOrgCustomerSelectorView(host);
    // move keeps x and changes only y, so a negative filterTop puts the filter's top row above the
    // host's top edge.
    m_selectorView->move(m_selectorView->x(), filterTop);
    m_selectorView->setDelegate(filterDelegate);
    // Taps inside the field box are left to that box's own recognizer, which opens the field list.
    // Any other tap on the filter ends text editing and, only if the owner asked for it, closes an
    // open field list.
    platform::TapGestureRecognizer::attach(m_selectorView, this, [this](platform::TapGestureRecognizer *tap) {
        platform::View *typeView = m_selectorView->typeView();
        if (typeView->rect().contains(tap->locationInView(typeView)))
            return; // the field list's own tap
        m_selectorView->endEditing();
        if (m_backgroundTapClosesMenu && m_pullDownMenu->isShown())
            m_pullDownMenu->dismiss();
    });
    platform::TapGestureRecognizer::attach(m_selectorView->typeView(), this, &SubOrgCustomerList::showFieldList);

    // QRect::bottom() is top + height − 1, so + 1 is the first row below the filter. With
    // filterTop 0 and the 80-high filter this gives 80; with filterTop −40 it gives 40. The table
    // fills the rest of the host from there.
    const int filterBottom = m_selectorView->geometry().bottom() + 1;
    m_teamTableView = new platform::TableView(QRect(0, filterBottom, host->width(), host->height() - filterBottom),
                                              platform::TableView::Style::Plain, host);
    m_teamTableView->setObjectName(QStringLiteral("teamTableView"));
    m_teamTableView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_teamTableView->setShowsVerticalScrollIndicator(false);
    m_teamTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_teamTableView->setBackgroundColor(QColor(236, 236, 236));
    m_teamTableView->setRowHeight(SubOrgMyCustomerCell::kRowHeight);
    m_teamTableView->setAllowsSelection(false);
    m_teamTableView->registerCell(kStoreCustomerCellIdentifier, [] { return new SubOrgMyCustomerCell(kStoreCustomerCellIdentifier); });
    m_teamTableView->setDataSource(this);
    m_teamTableView->setDelegate(this);

    m_pullDownMenu = new MaxPullDownMenu(QRect(0, filterBottom + 10, host->width(), platform::Device::screenHeight()),
                                         m_fieldTitles, host);
    m_pullDownMenu->setDelegate(menuDelegate);
    // value(0) gives an empty title when there are no fields.
    m_selectorView->typeLabel()->setText(m_fieldTitles.value(0));

    m_feed = new OrganizationListFeed(kPageSize, this);
    m_feed->setTable(m_teamTableView);
    m_feed->setFailureText(QStringLiteral("服务器连接出错啦"));
    m_feed->setRefusalText(QStringLiteral("服务器连接出错啦"));
}

SubOrgCustomerList::~SubOrgCustomerList() = default;

void SubOrgCustomerList::showFieldList()
{
    m_selectorView->endEditing();
    m_pullDownMenu->raise();
    m_pullDownMenu->show();
}

void SubOrgCustomerList::search(const QString &timeBegin, const QString &timeEnd, const QString &type,
                                const QString &searchStr)
{
    if (m_pullDownMenu->isShown())
        m_pullDownMenu->dismiss();
    // Absent texts become empty ones, so each page's request carries every filter value.
    m_filter.timeBegin = sent(timeBegin);
    m_filter.timeEnd = sent(timeEnd);
    m_filter.searchStr = sent(searchStr);
    // The first title and an unknown title (indexOf gives −1) both send an empty type. With the
    // titles 全部, 客户, 楼盘, choosing 楼盘 sends "2".
    const int position = m_fieldTitles.indexOf(type);
    m_filter.type = position > 0 ? QString::number(position) : QStringLiteral("");
    m_feed->reload();
}

void SubOrgCustomerList::chooseField(int index)
{
    // Out-of-range indexes are ignored. The chosen field takes effect only at the next search,
    // which is given this label's text.
    if (index >= 0 && index < m_fieldTitles.size())
        m_selectorView->typeLabel()->setText(m_fieldTitles.at(index));
}

int SubOrgCustomerList::numberOfRowsInSection(platform::TableView *, int)
{
    return m_feed->count();
}

platform::TableViewCell *SubOrgCustomerList::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                   const platform::IndexPath &indexPath)
{
    // The cast holds because the factory registered for this identifier in the constructor makes
    // SubOrgMyCustomerCell.
    auto *cell = static_cast<SubOrgMyCustomerCell *>(tableView->dequeueReusableCell(kStoreCustomerCellIdentifier, indexPath));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    const QJsonObject row = m_feed->at(indexPath.row);
    cell->nameLabel()->setText(JsonReader::text(row, QStringLiteral("clientName")));
    cell->buildNameLabel()->setText(JsonReader::text(row, QStringLiteral("buildingName")));
    cell->brokerNameLabel()->setText(QStringLiteral("经纪人: %1").arg(JsonReader::text(row, QStringLiteral("brokerName"))));
    cell->brokerPhoneLabel()->setText(QStringLiteral("手  机: %1").arg(JsonReader::text(row, QStringLiteral("brokerPhone"))));
    cell->timeLabel()->setText(MaxCommonHelper::convertDateTimeToDate(JsonReader::text(row, QStringLiteral("time"))));
    // The owner's fill runs last, so it may overwrite any of the common labels or their frames.
    if (m_rowFill)
        m_rowFill(cell, row);
    return cell;
}

void SubOrgCustomerList::scrollViewDidEndDecelerating(platform::ScrollView *scrollView)
{
    // Forwarded so that the feed, which handles the paging, sees the end of each scroll.
    m_feed->scrollViewDidEndDecelerating(scrollView);
}
