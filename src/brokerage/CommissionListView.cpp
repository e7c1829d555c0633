/*
 * Builds and drives one tab page of commission rows. The constructor lays out a top total line and
 * a table. On the waiting page, when the account is not list-only, it also adds a selection bar
 * with select-all, a running sum and an apply button. The screen feeds first pages through
 * reloadDataWithData with a ticket from beginFirstPage. Scrolling to the end asks PagedList for a
 * further-page ticket, and completeNextPage accepts rows only while that ticket is current. Ticked
 * rows are kept as row indexes. Apply, confirm and page requests share one MaxServerDataRequest
 * whose delegate requestClient rebinds for each call, and their completions update the list and
 * totals and tell the screen's delegate.
 */
#include "brokerage/CommissionListView.h"

#include "brokerage/AnswerRoute.h"
#include "brokerage/CommissionCell.h"
#include "brokerage/CommissionRecord.h"
#include "brokerage/Commission_WaitForCell.h"
#include "brokerage/EarningsLook.h"
#include "platform/Button.h"
#include "platform/HttpResponse.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "shell/BoundedSum.h"
#include "shell/JsonReader.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <algorithm>

using namespace platform;

namespace {

// Reuse identifiers for the two cell kinds. They only need to differ from each other, because
// cellForRowAtIndexPath dequeues with the same strings that the constructor registers.
const QString kWaitingCell = QStringLiteral("cell");
const QString kCommissionCell = QStringLiteral("celllll");

// Caption of the top total line. Waiting and in-progress have their own texts; any other type, the
// done page included, gets the last one.
QString totalCaption(int type)
{
    switch (type) {
    case MaxCommissionListViewTypeWaiting:
        return QStringLiteral("待提佣总计:");
    case MaxCommissionListViewTypeInProgress:
        return QStringLiteral("发放中佣金总计:");
    default:
        return QStringLiteral("已提佣总计:");
    }
}

// Left edge of the amount label inside the top total line. The in-progress caption is two
// characters longer than the other two, so its amount starts at 110 instead of 80.
int amountX(int type)
{
    return type == MaxCommissionListViewTypeInProgress ? 110 : 80;
}

// A label in the selection bar's shared style at size 15 with its text set. Callers keep the
// returned pointer only when they restyle or update the label later.
Label *barLabel(const QRect &frame, QWidget *parent, const QString &text)
{
    Label *label = EarningsLook::label(frame, parent, 15);
    label->setText(text);
    return label;
}

// Token of the signed-in user, sent with every apply, confirm and further-page request.
QString userToken()
{
    return MobileData::sharedInstance().userToken();
}

} // namespace

// Sub-organization accounts page the list in the organization style and others by path, ten rows a
// page. Waiting rows are 90 high and the others 100, though heightForRowAtIndexPath overrides this
// for sub-organization pages.
CommissionListView::CommissionListView(const QRect &frame, int type, QWidget *parent)
    : View(frame, parent)
    , m_viewType(type)
    , m_list(CommissionRecord::isSubOrganization() ? PagedList::Style::OrganizationPage : PagedList::Style::PathPage,
             kPageSize)
    , m_cellHeight(type == MaxCommissionListViewTypeWaiting ? 90 : 100)
{
    // Further pages: the page number advances when a page is asked, so an
    // empty or failed page is not asked again. A store's list asks while
    // its rows number exactly (page number − 1) × 10, another account's
    // while (page number − 1) × 10 < the total count of the first page.
    m_list.setFailedPage(PagedList::FailedPage::Skipped);
    // Rows are keyed by CommissionRecord::identifier, whose JSON field depends on the account
    // kind, so the list holds one row per commission.
    m_list.setRowKey([](const QJsonObject &row) { return CommissionRecord::identifier(row); });
    // Neither rule asks for more before a first page has loaded (loadedPage() >= 1).
    if (CommissionRecord::isSubOrganization()) {
        m_list.setMoreRule([](const PagedList &list) {
            return list.loadedPage() >= 1 && PagedList::organizationPageHasMore(list);
        });
    } else {
        // The rule reads m_totalSize live, as set by reloadDataWithData. Example with a total of
        // 25: once page 2 is asked, nextPage is 3 and (3−1)×10 = 20 < 25, so page 3 is asked.
        // After that, (4−1)×10 = 30 ≥ 25 and paging stops. The product is taken in qint64 so it
        // cannot overflow int.
        m_list.setMoreRule([this](const PagedList &list) {
            return list.loadedPage() >= 1 && qint64(list.nextPage() - 1) * list.pageSize() < m_totalSize;
        });
    }

    const int width = frame.width();
    const int height = frame.height();
    setBackgroundColor(QColor(245, 245, 245));

    // The amount label and the 元 label are children of this caption label, so their x positions
    // are relative to it.
    m_lblTotalTop = new Label(QRect(10, 0, width, 24), this);
    m_lblTotalTop->setBackgroundColor(QColor(240, 240, 240));
    m_lblTotalTop->setFont(Label::boldSystemFont(14));
    m_lblTotalTop->setTextColor(QColor(170, 170, 170));
    m_lblTotalTop->setText(totalCaption(type));
    const int x = amountX(type);
    m_lblTotalNum_Top = new Label(QRect(x, 0, width - x, 24), m_lblTotalTop);
    m_lblTotalNum_Top->setObjectName(QStringLiteral("lblTotalNum_Top"));
    m_lblTotalNum_Top->setFont(Label::boldSystemFont(14));
    m_lblTotalNum_Top->setTextColor(QColor(27, 186, 21));
    m_lblTotalNum_Top->setBackgroundColor(Qt::transparent);

    // The selection bar appears only on the waiting page for accounts that are not list-only. The
    // table gives up the bar's 60 pixels at the bottom only when the bar is there.
    const bool withSelectionBar = type == MaxCommissionListViewTypeWaiting && !CommissionRecord::isListOnly();
    m_tbView = new TableView(QRect(0, 24, width, height - 24 - (withSelectionBar ? 60 : 0)), TableView::Style::Plain,
                             this);
    m_tbView->setObjectName(QStringLiteral("tbView"));
    m_tbView->setShowsVerticalScrollIndicator(false);
    m_tbView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_tbView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tbView->setBackgroundColor(Qt::transparent);
    m_tbView->setAllowsSelection(false);
    const bool subOrg = CommissionRecord::isSubOrganization();
    // Each new waiting cell gets its check box wired once, at creation. The row a box stands for
    // is read from the box's tag, which cellForRowAtIndexPath rewrites on every reuse, so a reused
    // cell always toggles its current row.
    m_tbView->registerCell(kWaitingCell, [this, subOrg]() -> TableViewCell * {
        auto *cell = new Commission_WaitForCell(
            subOrg ? Commission_WaitForCell::Layout::SubOrganization : Commission_WaitForCell::Layout::Ordinary,
            kWaitingCell);
        Button *box = cell->btnCheckBox();
        connect(box, &Button::clicked, this, [this, box] { checkBoxPress(box); });
        return cell;
    });
    // Commission cells need no wiring here; cellForRowAtIndexPath sets the page as their delegate
    // each time a cell is dequeued.
    m_tbView->registerCell(kCommissionCell, [subOrg]() -> TableViewCell * {
        return new CommissionCell(subOrg ? CommissionCell::Layout::SubOrganization : CommissionCell::Layout::Ordinary,
                                  kCommissionCell);
    });
    // The destructor detaches both roles again.
    m_tbView->setDataSource(this);
    m_tbView->setDelegate(this);

    if (withSelectionBar) {
        m_viewTotalChoose = new View(QRect(0, height - 60, width, 60), this);
        m_viewTotalChoose->setObjectName(QStringLiteral("viewTotalChoose"));
        m_viewTotalChoose->setBackgroundColor(QColor(230, 230, 230));
        m_viewTotalChoose->setAutoresizingMask(FlexibleWidth | FlexibleTopMargin);
        m_btnSelectAll = new Button(QRect(20, 20, 20, 20), m_viewTotalChoose);
        m_btnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
        m_btnSelectAll->setImageNamed(QStringLiteral("ico_checkbox.png"));
        m_btnSelectAll->setImageNamed(QStringLiteral("ico_checkbox_on.png"), Button::Selected);
        connect(m_btnSelectAll, &Button::clicked, this, &CommissionListView::selectAllPress);
        barLabel(QRect(45, 20, 30, 20), m_viewTotalChoose, QStringLiteral("全选"))->setTextColor(Qt::black);
        barLabel(QRect(95, 20, 40, 20), m_viewTotalChoose, QStringLiteral("合计:"));
        // This label holds the sum of the ticked rows. calculateTotalMoney returns early when it
        // was never created, so pages without a bar keep no sum.
        m_lblTotalNum = barLabel(QRect(135, 20, 60, 20), m_viewTotalChoose, QStringLiteral("¥"));
        m_lblTotalNum->setObjectName(QStringLiteral("lblTotalNum"));
        m_lblTotalNum->setTextColor(QColor(27, 186, 21));
        m_lblTotalNum->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_lblTotalNum->setAdjustsFontSizeToFitWidth(true);
        barLabel(QRect(200, 20, 15, 20), m_viewTotalChoose, QStringLiteral("元"));
        auto *apply = new Button(QRect(220, 10, 90, 40), m_viewTotalChoose);
        apply->setObjectName(QStringLiteral("applyButton"));
        apply->setTitle(QStringLiteral("申请"));
        apply->setTitleColor(Qt::white);
        apply->setCornerRadius(20);
        apply->setBorderWidth(2);
        apply->setBorderColor(QColor(255, 161, 120));
        apply->setBackgroundColor(QColor(242, 90, 37));
        connect(apply, &Button::clicked, this, &CommissionListView::applyForPress);
    }

    // Only sub-organization pages observe this notification, and its handler does nothing.
    if (subOrg)
        NotificationCenter::defaultCenter().addObserver(QStringLiteral("refreshTotalCommissionNum_notification"), this,
                                                        &CommissionListView::refreshTotalCommissionNum_notification);
}

// Clears the table's data source and delegate first so the table cannot call back into a page
// being destroyed. The QPointer is null if the table is already gone.
CommissionListView::~CommissionListView()
{
    if (m_tbView) {
        m_tbView->setDataSource(nullptr);
        m_tbView->setDelegate(nullptr);
    }
}

// --- First page ------------------------------------------------------------

PagedList::Ticket CommissionListView::beginFirstPage()
{
    return m_list.beginFirst();
}

// A superseded ticket changes nothing and returns false. Otherwise the totals are stored and the
// client is created if absent. The selection, the confirmed set and the select-all box are reset,
// because those indexes and confirmations belong to the replaced rows.
bool CommissionListView::reloadDataWithData(const PagedList::Ticket &ticket, const QJsonArray &data,
                                            const QString &totalAmounts, int totalSize)
{
    if (!m_list.accept(ticket, data))
        return false;
    m_totalSize = totalSize;
    m_myTotalAmountsString = totalAmounts;
    if (!m_serverDataRequest)
        m_serverDataRequest = new MaxServerDataRequest(this);
    calculateTotalNum_Top();
    m_aryCheckBoxSelected.clear();
    m_confirmed.clear();
    if (m_btnSelectAll)
        m_btnSelectAll->setSelected(false);
    calculateTotalMoney();
    m_tbView->reloadData();
    return true;
}

void CommissionListView::firstPageFailed(const PagedList::Ticket &ticket)
{
    m_list.fail(ticket);
}

// Writes the top amount, then rebuilds the trailing 元 label just after the text. Its x is the
// amount label's x plus the text width measured in the caption's font plus 5; for example, an
// amount at x 80 with text 42 wide puts 元 at 127. The old label is deleted first, and deleting a
// null QPointer does nothing.
void CommissionListView::calculateTotalNum_Top()
{
    m_lblTotalNum_Top->setText(m_myTotalAmountsString);
    delete m_lblYuan_Top;
    const qreal textWidth = Label::textSize(m_myTotalAmountsString, m_lblTotalTop->font(), QSizeF(0, 0)).width();
    const QRect amount = m_lblTotalNum_Top->geometry();
    m_lblYuan_Top = new Label(QRect(amount.x() + int(textWidth) + 5, amount.y(), 20, amount.height()), m_lblTotalTop);
    m_lblYuan_Top->setFont(m_lblTotalTop->font());
    m_lblYuan_Top->setTextColor(m_lblTotalTop->textColor());
    m_lblYuan_Top->setBackgroundColor(Qt::transparent);
    m_lblYuan_Top->setText(QStringLiteral("元"));
    m_lblYuan_Top->show();
}

// --- Rows ------------------------------------------------------------------

int CommissionListView::numberOfRowsInSection(TableView *, int)
{
    return m_list.count();
}

// Every row is rebuilt from its record and the page's state, since cells are reused. Waiting rows
// get a check box tagged with the row index, ticked when that index is in the selection and hidden
// for list-only accounts. Other rows get a commission cell typed 1 on the in-progress page and 2
// otherwise.
TableViewCell *CommissionListView::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    const int row = indexPath.row;
    const QJsonObject record = m_list.at(row);
    if (m_viewType == MaxCommissionListViewTypeWaiting) {
        auto *cell = static_cast<Commission_WaitForCell *>(tableView->dequeueReusableCell(kWaitingCell, indexPath));
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        Button *box = cell->btnCheckBox();
        View::setWidgetTag(box, row);
        box->setSelected(m_aryCheckBoxSelected.contains(row));
        box->setVisible(!CommissionRecord::isListOnly());
        cell->configCellWithData(record);
        return cell;
    }
    auto *cell = static_cast<CommissionCell *>(tableView->dequeueReusableCell(kCommissionCell, indexPath));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setDelegate(this);
    View::setWidgetTag(cell, row);
    cell->configCellWithType(m_viewType == MaxCommissionListViewTypeInProgress ? CommissionCell::TypeInProgress
                                                                              : CommissionCell::TypeDone,
                             record);
    // The processing look is taken from m_confirmed on every dequeue, so a confirmed row keeps it
    // after scrolling out and back.
    if (m_viewType == MaxCommissionListViewTypeInProgress && m_confirmed.contains(cell->strID()))
        cell->showProcessing();
    // List-only accounts get no confirm button on any row.
    if (CommissionRecord::isListOnly())
        cell->btnConfirm()->hide();
    return cell;
}

qreal CommissionListView::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    // Sub-organization rows outside the waiting page use the store layout, which adds the broker's
    // name line, and are 130 high.
    if (CommissionRecord::isSubOrganization() && m_viewType != MaxCommissionListViewTypeWaiting)
        return 130;
    return m_cellHeight;
}

// --- Selection -------------------------------------------------------------

void CommissionListView::checkBoxPress(Button *box)
{
    const int row = View::widgetTag(box);
    if (box->isSelected())
        m_aryCheckBoxSelected.removeAll(row);
    else if (row >= 0 && row < m_list.count())
        m_aryCheckBoxSelected.append(row);
    box->setSelected(!box->isSelected());
    calculateTotalMoney();
    showSelectAllState();
}

void CommissionListView::showSelectAllState()
{
    // Selected exactly when every row is: rows of a later page arrive
    // unticked, so the box is cleared then.
    if (m_btnSelectAll)
        m_btnSelectAll->setSelected(m_list.count() > 0 && m_aryCheckBoxSelected.size() == m_list.count());
}

// Toggles against the select-all box. From unticked it selects indexes 0 to count−1 in order; from
// ticked it clears the selection. Visible boxes are updated directly because the table is not
// reloaded.
void CommissionListView::selectAllPress()
{
    const bool wasSelected = m_btnSelectAll->isSelected();
    m_aryCheckBoxSelected.clear();
    if (!wasSelected) {
        for (int row = 0; row < m_list.count(); ++row)
            m_aryCheckBoxSelected.append(row);
    }
    m_btnSelectAll->setSelected(!wasSelected);
    refreshCheckBoxes();
    calculateTotalMoney();
}

// Only visible cells need updating; off-screen rows pick up the selection when
// cellForRowAtIndexPath dequeues them.
void CommissionListView::refreshCheckBoxes()
{
    const auto cells = m_tbView->visibleCells();
    for (TableViewCell *cell : cells) {
        if (auto *row = qobject_cast<Commission_WaitForCell *>(cell))
            row->btnCheckBox()->setSelected(m_aryCheckBoxSelected.contains(View::widgetTag(row->btnCheckBox())));
    }
}

// Each ticked row's amount text becomes cents and is added through BoundedSum. Example: rows
// "12.5" and "0.05" give 1250 + 5 = 1255 cents, shown as "¥12.55".
void CommissionListView::calculateTotalMoney()
{
    if (!m_lblTotalNum)
        return;
    // Summed in cents from the amounts' texts, so decimals are kept exactly.
    qint64 cents = 0;
    for (int row : std::as_const(m_aryCheckBoxSelected))
        cents = BoundedSum::add(cents, CommissionRecord::amountCents(m_list.at(row)));
    m_lblTotalNum->setText(QStringLiteral("¥") + CommissionRecord::moneyText(cents));
}

// --- Apply -----------------------------------------------------------------

void CommissionListView::applyForPress()
{
    if (m_aryCheckBoxSelected.isEmpty()) {
        showAlert(QStringLiteral("未选择需要申请的佣金"));
        return;
    }
    // "确认" first, "取消" second; closing the alert any other way (Escape)
    // applies nothing.
    auto *alert = new AlertView(QStringLiteral("申请佣金"), QStringLiteral("是否确认申请佣金?"), this, QString(),
                                {QStringLiteral("确认"), QStringLiteral("取消")});
    // The tag lets alertViewClickedButtonAtIndex tell this alert apart from any other alert it is
    // the delegate of.
    alert->setTag(kApplyAlertTag);
    alert->show();
}

void CommissionListView::alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex)
{
    // Matches on the button's title rather than its index, so only 确认 on the apply alert triggers
    // the request.
    if (alertView->tag() == kApplyAlertTag && alertView->buttonTitleAtIndex(buttonIndex) == QStringLiteral("确认"))
        givemebrokerage();
}

// Joins the ticked rows' identifiers with commas, in ticking order. It also keeps them as a set so
// that completeApply removes exactly these rows, even if the selection or row order changes before
// the answer arrives.
void CommissionListView::givemebrokerage()
{
    QStringList ids;
    QSet<QString> applied;
    for (int row : std::as_const(m_aryCheckBoxSelected)) {
        const QString id = CommissionRecord::identifier(m_list.at(row));
        ids.append(id);
        applied.insert(id);
    }
    const QString joined = ids.join(QLatin1Char(','));
    MaxServerDataRequest *client = requestClient([this, applied](const HttpResponse &response, int) {
        completeApply(response, applied);
    });
    if (CommissionRecord::isSubOrganization())
        client->org_applyBrokerageWithID(joined, userToken(), this);
    else
        client->applyBrokerageWithbrokerageId(joined, userToken(), this);
}

// A refusal shows the server's refusal text and keeps the rows. On acceptance the applied rows are
// removed, and the top total is recomputed from the remaining rows instead of being asked from the
// server.
void CommissionListView::completeApply(const HttpResponse &response, const QSet<QString> &applied)
{
    // A failed apply shows nothing and changes nothing.
    if (response.hasError())
        return;
    const ServerAnswer answer(response);
    if (!answer.isAccepted()) {
        showAlert(answer.refusalText());
        return;
    }
    // Only the rows that were applied for go, whatever was ticked since.
    QList<IndexPath> removed;
    // Walks backwards so each removeAt leaves the indexes still to visit unchanged, and prepending
    // keeps `removed` ascending. Example: applied rows 1 and 3 of 5 are removed as 3 then 1,
    // giving [1, 3].
    for (int row = m_list.count() - 1; row >= 0; --row) {
        if (applied.contains(CommissionRecord::identifier(m_list.at(row)))) {
            m_list.removeAt(row);
            removed.prepend(IndexPath(row, 0));
        }
    }
    // The selection is cleared because the removals shifted the row indexes it held.
    m_aryCheckBoxSelected.clear();
    if (m_btnSelectAll)
        m_btnSelectAll->setSelected(false);
    m_tbView->deleteRows(removed, TableView::RowAnimation::Right);
    // Example: remaining amounts "100" and "20.5" sum to 12050 cents, which becomes "120.50" in
    // the top line.
    qint64 remaining = 0;
    for (int row = 0; row < m_list.count(); ++row)
        remaining = BoundedSum::add(remaining, CommissionRecord::amountCents(m_list.at(row)));
    m_myTotalAmountsString = CommissionRecord::moneyText(remaining);
    calculateTotalNum_Top();
    calculateTotalMoney();
    // Tells the screen that the waiting type changed on the server.
    if (CommissionListViewDelegate *delegate = m_delegate.get())
        delegate->commissionListViewReloadData(MaxCommissionListViewTypeWaiting);
}

// --- Confirm ---------------------------------------------------------------

void CommissionListView::commissionCellConfirmPress(const QString &strID, CommissionCell *)
{
    MaxServerDataRequest *client = requestClient([this, strID](const HttpResponse &response, int) {
        completeConfirm(response, strID);
    });
    if (CommissionRecord::isSubOrganization())
        client->org_sureBrokerageWithID(strID, userToken(), this);
    else
        client->updateBrokerageStateWithBrokerId(userToken(), strID, this);
}

// Network errors stay silent. Any answer shows its reply text, whether accepted or refused.
void CommissionListView::completeConfirm(const HttpResponse &response, const QString &strID)
{
    if (response.hasError())
        return;
    const ServerAnswer answer(response);
    showAlert(answer.replyText());
    // A refused confirm leaves the row as it was.
    if (!answer.isAccepted())
        return;
    // An accepted id goes into m_confirmed so rows dequeued later show processing, and matching
    // visible rows switch at once. The screen is then told the in-progress type changed.
    m_confirmed.insert(strID);
    const auto cells = m_tbView->visibleCells();
    for (TableViewCell *cell : cells) {
        if (auto *row = qobject_cast<CommissionCell *>(cell); row && row->strID() == strID)
            row->showProcessing();
    }
    if (CommissionListViewDelegate *delegate = m_delegate.get())
        delegate->commissionListViewReloadData(MaxCommissionListViewTypeInProgress);
}

// --- Further pages ---------------------------------------------------------

void CommissionListView::scrollViewDidEndDecelerating(ScrollView *scrollView)
{
    // Only a scroll that stops at the end of the list may ask for more. beginMore yields no ticket
    // when the more rule says no, and then nothing is requested.
    if (!PagedList::isAtEnd(scrollView))
        return;
    if (const auto ticket = m_list.beginMore())
        requestNextPage(*ticket);
}

void CommissionListView::requestNextPage(const PagedList::Ticket &ticket)
{
    MaxServerDataRequest *client = requestClient([this, ticket](const HttpResponse &response, int) {
        completeNextPage(response, ticket);
    });
    // The status filter comes from the page type. Sub-organizations also send the page size, 10;
    // other accounts send the page only.
    const QString status = CommissionRecord::listStatus(m_viewType);
    const QString page = QString::number(ticket.page);
    if (CommissionRecord::isSubOrganization())
        client->getSubOrgBrokerageListWithPageNo(page, QString::number(kPageSize), status, userToken(), nullptr);
    else
        client->brokerageListWithBrokerId(userToken(), status, page, nullptr);
}

// A network error or a refusal fails the ticket. A superseded ticket is dropped before the refusal
// check, so a stale refusal shows no alert.
void CommissionListView::completeNextPage(const HttpResponse &response, const PagedList::Ticket &ticket)
{
    if (response.hasError()) {
        m_list.fail(ticket);
        return;
    }
    const ServerAnswer answer(response);
    if (!m_list.isCurrent(ticket))
        return;
    if (!answer.isAccepted()) {
        m_list.fail(ticket);
        showAlert(answer.refusalText());
        return;
    }
    // Sub-organization answers carry the rows as an array; other answers carry them under
    // resultList inside an object.
    const QJsonArray rows = CommissionRecord::isSubOrganization()
                                ? answer.objValueArray()
                                : JsonReader::arrayAt(answer.objValueObject(), QStringLiteral("resultList"));
    m_list.accept(ticket, rows);
    m_tbView->reloadData();
    calculateTotalNum_Top();
    // The newly appended rows arrive unticked, so the select-all box is recomputed and clears once
    // the page grows.
    showSelectAllState();
    calculateTotalMoney();
}

void CommissionListView::refreshTotalCommissionNum_notification()
{
    // The total line is refreshed with the next first page.
}

// Creates the client lazily as a child of the page. Its delegate is replaced on each call, so each
// answer reaches the completion for the request just made.
MaxServerDataRequest *CommissionListView::requestClient(AnswerRoute::Answer answer)
{
    if (!m_serverDataRequest)
        m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(AnswerRoute::to(this, std::move(answer)));
    return m_serverDataRequest;
}

void CommissionListView::showAlert(const QString &message)
{
    EarningsLook::showAlert(message);
}
