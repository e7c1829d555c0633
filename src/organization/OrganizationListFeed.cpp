/*
 * Drives one paged organisation list. PagedList hands out a ticket for each page request, send()
 * routes that request's answer back through a fresh OrganizationAnswerRelay, and answer() applies
 * it only while the ticket is still current. An accepted page goes into the list; then the table
 * reloads and the accepted callback runs.
 */
#include "organization/OrganizationListFeed.h"

#include "organization/OrganizationAnswerRelay.h"
#include "platform/HttpResponse.h"
#include "platform/TableView.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/ServerAnswer.h"

OrganizationListFeed::OrganizationListFeed(int pageSize, QObject *parent)
    : QObject(parent),
      m_list(PagedList::Style::OrganizationPage, pageSize),
      m_client(new MaxServerDataRequest(this)),
      m_failureText(QStringLiteral("连接服务器出错啦"))
{
}

OrganizationListFeed::~OrganizationListFeed() = default;

void OrganizationListFeed::reload()
{
    // Sends page 1 even while another page is loading; the new ticket makes the older one stale.
    send(m_list.beginFirst());
}

void OrganizationListFeed::loadMore()
{
    if (const auto ticket = m_list.beginMore())
        send(*ticket);
}

void OrganizationListFeed::scrollViewDidEndDecelerating(platform::ScrollView *scrollView)
{
    if (PagedList::isAtEnd(scrollView))
        loadMore();
}

int OrganizationListFeed::removeFirst(const std::function<bool(const QJsonObject &)> &match)
{
    const int index = m_list.indexOf(match);
    m_list.removeAt(index);
    return index;
}

void OrganizationListFeed::send(PagedList::Ticket ticket)
{
    // With no send function the ticket is failed at once, so the page counter comes back and no
    // request stays loading.
    if (!m_send) {
        m_list.fail(ticket);
        return;
    }
    m_client->setDelegate(new OrganizationAnswerRelay(this, [this, ticket](const platform::HttpResponse &response, int) {
        answer(ticket, response);
    }));
    m_send(m_client, QString::number(ticket.page));
}

void OrganizationListFeed::answer(const PagedList::Ticket &ticket, const platform::HttpResponse &response)
{
    // A stale ticket is dropped without any notice and without touching the list.
    if (!m_list.isCurrent(ticket))
        return; // superseded by a reload
    if (response.hasError()) {
        m_list.fail(ticket);
        MaxCommonHelper::showTextOnlyHUDWithMessage(m_failureText);
        return;
    }
    const ServerAnswer answer(response);
    if (!answer.isAccepted()) {
        m_list.fail(ticket);
        // A null refusal text means the server's own text is shown.
        MaxCommonHelper::showTextOnlyHUDWithMessage(m_refusalText.isNull() ? answer.refusalText() : m_refusalText);
        return;
    }
    m_list.accept(ticket, answer);
    if (m_table)
        m_table->reloadData();
    if (m_accepted)
        m_accepted();
}
