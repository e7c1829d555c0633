#pragma once

#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "platform/TableViewCell.h"
#include "shell/PagedList.h"

#include <QPointer>
#include <QVariant>

class LoadMoreCell;

namespace platform {
class HttpRequest;
}

// The "楼盘动态" page of the tabbed project detail: the project's news items
// (category "3"), paged from 1, with a load-more row after the last item.
// The rows are shared through MobileData curBuildingActivity. Every time
// the page is about to appear it starts again at page 1. Choosing an item
// posts "buildDetail_showBuildingInfoDetail_notification" with
// {"selectedNewsIndex": its id}.
class BuildingActivityViewController : public platform::ViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 80;

    explicit BuildingActivityViewController(QObject *parent = nullptr);
    ~BuildingActivityViewController() override;

    QVariant buildingId() const { return m_buildingId; }
    void setBuildingId(const QVariant &buildingId) { m_buildingId = buildingId; }

    platform::TableView *tableview() const { return m_tableview; }
    int curIndex() const { return m_curIndex; }
    bool isLoading() const { return m_list.isLoading(); }
    bool isHaveNext() const { return m_list.canLoadMore(); }

    // Table.
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void willDisplayCell(platform::TableView *tableView, platform::TableViewCell *cell,
                         const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void getCurBuildingActivity();
    void getCurBuildingActivityURL(PagedList::Ticket ticket);
    void requestCurBuildingActivityDone(PagedList::Ticket ticket, const ServerAnswer &answer);
    void requestCurBuildingActivityFailed(PagedList::Ticket ticket);
    void deselect();
    void fillRow(platform::TableViewCell *cell, const QJsonObject &item);
    void updateMoreCell();

    platform::TableView *m_tableview = nullptr;
    QPointer<LoadMoreCell> m_moreCell;
    PagedList m_list{PagedList::Style::PathPage};
    int m_curIndex = 1;
    QPointer<platform::HttpRequest> m_requestInfoList;
    QVariant m_buildingId;
};
