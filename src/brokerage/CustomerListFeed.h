#pragma once

#include "brokerage/MaxCustomerListType.h"
#include "shell/CustomerModel.h"
#include "shell/MaxServerDataRequestDelegate.h"
#include "shell/PagedList.h"

#include <QList>
#include <QObject>
#include <QString>

#include "shell/MaxServerDataRequest.h"
class QWidget;

// One of the broker's customer lists: its filter, its pages and its own
// loading mark. Every answer is filed under the list that asked for it:
// the feed is the delegate of each request it sends, so several lists may
// load at once on the screen's one request client.
//
// Stop rule: a further page is asked only while the number of pages of
// the latest answer (2 before any) is not below the page last asked for;
// the list waiting for confirmation allows one page more. A failed or
// refused page clears the loading mark and is asked again next time.
class CustomerListFeed : public QObject, public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    CustomerListFeed(MaxCustomerListType type, MaxServerDataRequest *client, QObject *parent = nullptr);
    ~CustomerListFeed() override;

    MaxCustomerListType type() const { return m_type; }
    // The filter sent as "isVip" and "state", and the status filter the
    // detail screen gets for a customer of this list.
    QString isVip() const;
    QString state() const;
    QString detailStatus() const { return state(); }

    // The first page again, replacing the rows once it answers (a tab
    // selected). Returns whether a request was sent.
    bool requestFirstPage(QWidget *hudView);
    // The next page, appended once it answers (scrolled near the end).
    bool requestNextPage(QWidget *hudView);

    bool isLoading() const { return m_list.isLoading(); }
    QList<CustomerModel> customers() const;
    int count() const { return m_list.count(); }
    int totalSize() const { return m_totalSize; }
    // The number of pages reported last (2 before any answer).
    int pageNo() const;

    void completeRequest(const platform::HttpResponse &response, int type) override;

Q_SIGNALS:
    // A page was taken into the rows.
    void loaded(CustomerListFeed *feed);
    // The server refused the page, with its "value".
    void refused(CustomerListFeed *feed, const QString &message);

private:
    bool allows(int page) const;
    void send(PagedList::Ticket ticket, QWidget *hudView);

    MaxCustomerListType m_type;
    MaxServerDataRequest *m_client;
    PagedList m_list {PagedList::Style::PathPage, 10};
    PagedList::Ticket m_ticket;
    int m_totalSize = 0;
};
