/*
 * Loads one customer list page by page through a request client that other lists may share. Paging
 * bookkeeping lives in a PagedList. requestFirstPage and requestNextPage take a ticket from it and
 * send it with the list's filter, setting the feed as the client's delegate each time.
 * completeRequest hands the kept ticket back to PagedList's fail or accept, which decide whether
 * the answer still counts.
 */
#include "brokerage/CustomerListFeed.h"

#include "platform/HttpResponse.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <algorithm>

namespace {

constexpr int kPageSize = 10;

} // namespace

CustomerListFeed::CustomerListFeed(MaxCustomerListType type, MaxServerDataRequest *client, QObject *parent)
    : QObject(parent), m_type(type), m_client(client)
{
    // The next page is PagedList's loaded page + 1: the page last asked
    // for is the loaded one.
    m_list.setMoreRule([this](const PagedList &list) { return allows(list.loadedPage() + 1); });
}

CustomerListFeed::~CustomerListFeed() = default;

QString CustomerListFeed::isVip() const
{
    // The important list sends "0" as isVip; every other list sends the empty text.
    return m_type == MaxCustomerListTypeImportant ? QStringLiteral("0") : QStringLiteral("");
}

QString CustomerListFeed::state() const
{
    switch (m_type) {
    case MaxCustomerListTypeImportant:
        return QStringLiteral("");
    case MaxCustomerListTypeVisited:
        return QStringLiteral("60,70");
    case MaxCustomerListTypeSigned:
        return QStringLiteral("100");
    case MaxCustomerListTypeRecommended:
        return QStringLiteral("20,40,50");
    case MaxCustomerListTypeRecommendConfirm:
        return QStringLiteral("10,30");
    }
    return QStringLiteral("");
}

int CustomerListFeed::pageNo() const
{
    // Before any page has loaded it reports 2, which lets the first pages be asked; after that it
    // is the page count PagedList took from the latest answer.
    return m_list.loadedPage() == 0 ? 2 : m_list.pageCount();
}

bool CustomerListFeed::allows(int page) const
{
    // The page asked before this one must not lie beyond the reported
    // number of pages; one page more for the confirmation list.
    const int lastAsked = std::max(1, page - 1);
    const int bound = m_type == MaxCustomerListTypeRecommendConfirm ? lastAsked - 1 : lastAsked;
    return pageNo() >= bound;
}

bool CustomerListFeed::requestFirstPage(QWidget *hudView)
{
    // A first page is refused while any page of this list is loading.
    if (m_list.isLoading() || !allows(1))
        return false;
    send(m_list.beginFirst(), hudView);
    return true;
}

bool CustomerListFeed::requestNextPage(QWidget *hudView)
{
    const auto ticket = m_list.beginMore();
    // An empty ticket means PagedList declined, either because of the more rule set in the
    // constructor or its own state, and nothing is sent.
    if (!ticket)
        return false;
    send(*ticket, hudView);
    return true;
}

void CustomerListFeed::send(PagedList::Ticket ticket, QWidget *hudView)
{
    // Kept so completeRequest hands the very ticket back to fail or accept.
    m_ticket = ticket;
    // Important customers and those waiting for confirmation load their
    // later pages silently.
    const bool silent = ticket.page > 1
        && (m_type == MaxCustomerListTypeImportant || m_type == MaxCustomerListTypeRecommendConfirm);
    // Set on every send because the client is shared; the last list to send receives the next
    // answer.
    m_client->setDelegate(this);
    m_client->brokerClientListWithBrokerId(MobileData::sharedInstance().userToken(), isVip(), QStringLiteral(""),
                                           QStringLiteral(""), state(), QString::number(ticket.page),
                                           QString::number(kPageSize), silent ? nullptr : hudView);
}

QList<CustomerModel> CustomerListFeed::customers() const
{
    QList<CustomerModel> out;
    out.reserve(m_list.count());
    for (const QJsonValue &row : m_list.rows())
        out.append(CustomerModel::fromJson(row.toObject()));
    return out;
}

void CustomerListFeed::completeRequest(const platform::HttpResponse &response, int type)
{
    if (type != MaxRequestTypeBrokerClientList)
        return;
    if (response.hasError()) {
        // A failed page ends the load without any signal.
        m_list.fail(m_ticket);
        return;
    }
    const ServerAnswer answer(response);
    if (!answer.isAccepted()) {
        // refused is emitted only when fail reports that the ticket still applied.
        if (m_list.fail(m_ticket))
            Q_EMIT refused(this, answer.refusalText());
        return;
    }
    // An answer that PagedList does not accept is dropped, leaving totalSize and the rows as they
    // were.
    if (!m_list.accept(m_ticket, answer))
        return;
    m_totalSize = JsonReader::count(answer.objValueObject(), QStringLiteral("totalSize"));
    Q_EMIT loaded(this);
}
