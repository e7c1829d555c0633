#pragma once

#include "shell/PagedList.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class MaxServerDataRequest;

namespace platform {
class ScrollView;
class TableView;
struct HttpResponse;
}

// One organisation list: its rows (organisation paging of PagedList), its
// own request client, and the answers matched to the request that asked for
// them. A reload supersedes whatever is still under way, so a late answer of
// another sort, tab, filter or an earlier reload is dropped. A network
// failure shows the failure text, a refusal the server's "value" (or a fixed
// text); rows and page counter then stay. The next page is asked when the
// list comes to rest at its end and the paging rule allows it.
//
//   m_feed = new OrganizationListFeed(20, this);
//   m_feed->setTable(m_teamTableView);
//   m_feed->setSend([this](MaxServerDataRequest *client, const QString &pageNo) {
//       client->getOrgRankListWithPageNo(pageNo, "20", "", view());
//   });
//   m_feed->reload();
class OrganizationListFeed : public QObject
{
    Q_OBJECT
public:
    // Sends the list request for `pageNo` through `client`.
    using Send = std::function<void(MaxServerDataRequest *client, const QString &pageNo)>;

    OrganizationListFeed(int pageSize, QObject *parent);
    ~OrganizationListFeed() override;

    void setSend(Send send) { m_send = std::move(send); }
    // Reloaded after every accepted page.
    void setTable(platform::TableView *table) { m_table = table; }
    // The notice of a network failure ("连接服务器出错啦" unless set).
    void setFailureText(const QString &text) { m_failureText = text; }
    // The notice of a refusal: the server's "value" while this is null.
    void setRefusalText(const QString &text) { m_refusalText = text; }
    // Runs after every accepted page (after the table reload).
    void setAccepted(std::function<void()> accepted) { m_accepted = std::move(accepted); }

    MaxServerDataRequest *client() const { return m_client; }
    const PagedList &list() const { return m_list; }
    const QJsonArray &rows() const { return m_list.rows(); }
    int count() const { return m_list.count(); }
    // The row at `index`, or an empty object outside the list.
    QJsonObject at(int index) const { return m_list.at(index); }
    bool isLoading() const { return m_list.isLoading(); }
    // The page counter ("pageNO"): the page asked next.
    int pageNO() const { return m_list.nextPage(); }

    // Page 1; the rows stay until its answer replaces them.
    void reload();
    // The next page, when no page is loading and the pages received hold
    // exactly (counter − 1) × page size rows (the counter advances when a
    // page is asked, and comes back when it fails: a failed page is asked
    // again, an empty one is not).
    void loadMore();
    // The list stopped decelerating: the next page when it rests at its end.
    void scrollViewDidEndDecelerating(platform::ScrollView *scrollView);
    // Removes the first row for which `match` holds; its index or -1.
    int removeFirst(const std::function<bool(const QJsonObject &)> &match);

private:
    void send(PagedList::Ticket ticket);
    void answer(const PagedList::Ticket &ticket, const platform::HttpResponse &response);

    PagedList m_list;
    MaxServerDataRequest *m_client = nullptr;
    QPointer<platform::TableView> m_table;
    Send m_send;
    std::function<void()> m_accepted;
    QString m_failureText;
    QString m_refusalText;
};
