#pragma once

#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QJsonArray>
#include <QPointer>

class MaxServerDataRequest;

// The projects the signed-in broker follows ("我的关注"), asked once per
// visit. The broker's "mine" page slides it in as the root of a navigation
// controller; its back button slides that controller out again. A row
// opens the project's detail.
class MyFollowsViewController : public platform::ViewController,
                                public MaxServerDataRequestDelegate,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit MyFollowsViewController(QObject *parent = nullptr);
    ~MyFollowsViewController() override;

    void backPress();
    void recommendNowBack() { backPress(); }
    void orderNowBack() { backPress(); }

    QJsonArray followedBuildings() const { return m_aryDatas; }
    platform::TableView *tableView() const { return m_tbView; }

    void completeRequest(const platform::HttpResponse &response, int type) override;

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QJsonArray m_aryDatas;
    QPointer<platform::TableView> m_tbView;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
};
