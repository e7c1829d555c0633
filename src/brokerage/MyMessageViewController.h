#pragma once

#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "shell/PagedList.h"

#include <QPointer>

namespace platform {
struct HttpResponse;
}
class ServerAnswer;

// Who the messages are for ("receiverType").
enum MaxMessageReceiverType {
    MaxMessageReceiverTypeBroker = 1,
    MaxMessageReceiverTypeGuest = 2,
    MaxMessageReceiverTypeOrganization = 3,
};

// The personal messages ("我的消息") of the current account, page by page
// (pages counted from 1 in the path; a further page while the answer's page
// count is above the page loaded and no page is loading; a failed page is
// asked again). Page 1 is asked when the view loads and on every
// "loadMyMessage_notification". A message with a detail ("smsMsg" "2")
// opens MyMessageDetailViewController, presented modally.
//
// Hosted by the news tab: it creates the list once as a hidden child screen
// (addChildViewController, its view inside the tab's view), shows it when a
// signed-in user picks the message tab and then posts
// "loadMyMessage_notification".
class MyMessageViewController : public platform::ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit MyMessageViewController(QObject *parent = nullptr);
    ~MyMessageViewController() override;

    // The "receiverType" sent for the current account.
    static QString receiverType();

    void loadMyMessage_notification();
    const PagedList &messages() const { return m_list; }
    platform::TableView *tableview() const { return m_tableview; }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void willDisplayCell(platform::TableView *tableView, platform::TableViewCell *cell,
                         const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void getMyMessageList(const PagedList::Ticket &ticket);
    void requestInfoListDone(const ServerAnswer &answer, const PagedList::Ticket &ticket);
    void requestInfoListFailed(const PagedList::Ticket &ticket);

    PagedList m_list{PagedList::Style::PathPage};
    QPointer<platform::TableView> m_tableview;
};
