/*
 * Shows the account's personal messages in a table, loaded page by page through a PagedList. Each
 * request carries a ticket from the list, and its answer or failure goes back to the list with
 * that ticket; the list decides whether to apply it. Page 1 is requested when the view loads and
 * on each "loadMyMessage_notification". The next page is requested when the last row is about to
 * show. Accepted rows are also copied into MobileData, and a row with a detail opens the detail
 * screen.
 */
#include "brokerage/MyMessageViewController.h"

#include "brokerage/MyMessageCell.h"
#include "brokerage/MyMessageDetailViewController.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"
#include "shell/ServerAnswer.h"

using namespace platform;

namespace {
const QString kMessageCell = QStringLiteral("cell");
}

MyMessageViewController::MyMessageViewController(QObject *parent)
    : ViewController(parent)
{
}

// Detaches the data source and delegate so the table does not call back into this object while it
// is being destroyed. The QPointer is null if the table is already gone.
MyMessageViewController::~MyMessageViewController()
{
    if (m_tableview) {
        m_tableview->setDataSource(nullptr);
        m_tableview->setDelegate(nullptr);
    }
}

// Signed out gives the guest value. Otherwise brokerTypeValue decides: 0 and 3 give the broker
// value "1", 1 and 2 give the organization value "3". Any other value gives an empty string, which
// is still sent. Example: a signed-in account with brokerTypeValue 2 sends "3".
QString MyMessageViewController::receiverType()
{
    const MobileData &data = MobileData::sharedInstance();
    if (!data.isLogin())
        return QString::number(MaxMessageReceiverTypeGuest);
    switch (data.brokerTypeValue()) {
    case 0:
    case 3:
        return QString::number(MaxMessageReceiverTypeBroker);
    case 1:
    case 2:
        return QString::number(MaxMessageReceiverTypeOrganization);
    default:
        return QStringLiteral("");
    }
}

void MyMessageViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWidget *root = view();
    m_tableview = new TableView(QRect(0, 0, Device::screenWidth(), Device::screenHeight() - 113),
                                TableView::Style::Plain, root);
    m_tableview->setObjectName(QStringLiteral("tableview"));
    m_tableview->setBackgroundColor(Qt::transparent);
    m_tableview->setSeparatorStyle(TableView::SeparatorStyle::SingleLine);
    // Cells come from this registered factory, which is what the static_cast in
    // cellForRowAtIndexPath relies on.
    m_tableview->registerCell(kMessageCell, [] { return new MyMessageCell(kMessageCell); });
    m_tableview->setDelegate(this);
    m_tableview->setDataSource(this);

    getMyMessageList(m_list.beginFirst());
    NotificationCenter::defaultCenter().addObserver(QStringLiteral("loadMyMessage_notification"), this,
                                                    &MyMessageViewController::loadMyMessage_notification);
}

void MyMessageViewController::loadMyMessage_notification()
{
    getMyMessageList(m_list.beginFirst());
}

void MyMessageViewController::getMyMessageList(const PagedList::Ticket &ticket)
{
    ScreenRequest::Options options;
    // Only the first page shows the progress indicator over the view; later pages load silently
    // while scrolling.
    if (ticket.page <= 1)
        options.hudView = view();
    ScreenRequest::get(QStringLiteral("%@/%@/%@/getMyMsg/%@?id=%@&receiverType=%@"),
                       {QStringLiteral("rest"), QStringLiteral("msg"), ticket.page,
                        MobileData::sharedInstance().userToken(), receiverType()},
                       this,
                       [this, ticket](const HttpResponse &response, const ServerAnswer &answer) {
                           // The ticket is captured by value, so the answer is judged against the
                           // request that produced it, not against the list's state when the
                           // answer arrives.
                           if (response.hasError())
                               requestInfoListFailed(ticket);
                           else
                               requestInfoListDone(answer, ticket);
                       },
                       options);
}

void MyMessageViewController::requestInfoListDone(const ServerAnswer &answer, const PagedList::Ticket &ticket)
{
    // When the list refuses this answer for the ticket, neither the shared copy nor the table
    // changes.
    if (!m_list.accept(ticket, answer))
        return;
    // The shared array in MobileData is replaced with every row loaded so far, not only the newly
    // arrived page.
    MobileData::sharedInstance().myMessageArr() = m_list.rows().toVariantList();
    m_tableview->reloadData();
}

void MyMessageViewController::requestInfoListFailed(const PagedList::Ticket &ticket)
{
    // The rows stay; the same page is asked again at the end of the list.
    m_list.fail(ticket);
}

int MyMessageViewController::numberOfRowsInSection(TableView *, int)
{
    return m_list.count();
}

TableViewCell *MyMessageViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<MyMessageCell *>(tableView->dequeueReusableCell(kMessageCell, indexPath));
    cell->configCellWithDictionary(m_list.at(indexPath.row));
    return cell;
}

qreal MyMessageViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Measured once per message, kept until the list changes.
    return m_list.rowHeight(indexPath.row, &MyMessageCell::rowHeight);
}

void MyMessageViewController::willDisplayCell(TableView *, TableViewCell *, const IndexPath &indexPath)
{
    // Only the last row triggers a further load. Example: with 20 rows, showing row index 19 asks
    // beginMore for a ticket, and none comes back while no further page is due.
    if (indexPath.row + 1 != m_list.count())
        return;
    if (const auto ticket = m_list.beginMore())
        getMyMessageList(*ticket);
}

void MyMessageViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    const QJsonObject record = m_list.at(indexPath.row);
    // A row without a detail is only deselected.
    if (MyMessageCell::hasDetail(record)) {
        auto *detail = new MyMessageDetailViewController;
        detail->setDataDic(record);
        // The detail screen gets its own navigation controller, so it has a bar to hold its back
        // button.
        presentViewController(new NavigationController(detail), true);
    }
    tableView->deselectRow(indexPath, true);
}
