#pragma once

#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "shell/PagedList.h"

class ServerAnswer;

// "热点活动": the project activities ten to a page, slid in over the tab's
// navigation controller, with its own top bar. The last row is the "more"
// row: while a page loads or more pages exist it reads "加载中", and its
// display asks for the next page. A row slides in the news detail.
class HotNewsViewController : public platform::ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 80;
    static constexpr int kCatagoryId = 3;

    explicit HotNewsViewController(QObject *parent = nullptr);
    ~HotNewsViewController() override;

    platform::TableView *tableview() const { return m_tableview; }
    // The rows received so far.
    int requestResultCount() const { return m_list.count(); }
    bool isHaveNext() const;
    bool isLoading() const { return m_list.isLoading(); }

    void backClicked();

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
    void getHotNewsList(const PagedList::Ticket &ticket);
    void requestHotNewsListDone(const PagedList::Ticket &ticket, const ServerAnswer &answer);
    void requestHotNewsListFailed(const PagedList::Ticket &ticket);
    platform::TableViewCell *newsCell(platform::TableView *tableView, const QJsonObject &item);
    void updateMoreCell();
    void deselect();

    PagedList m_list {PagedList::Style::PathPage, 10};
    platform::TableView *m_tableview = nullptr;
    QPointer<platform::TableViewCell> m_moreCell;
    QPointer<QWidget> m_moreBackground;
};
