#pragma once

#include "platform/TableView.h"
#include "platform/HttpClient.h"
#include "platform/Label.h"
#include "platform/ViewController.h"
#include "shell/PagedList.h"

#include <QPointer>
#include <QString>

namespace platform {
class HttpRequest;
class Label;
}

// All projects of one city, page by page, with a city button to switch the
// city; slid in by the home tab. A row opens the project's detail.
class BuildingListViewController : public platform::ViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit BuildingListViewController(QObject *parent = nullptr);
    ~BuildingListViewController() override;

    QString selectedCityStr() const { return m_selectedCityStr; }
    void setSelectedCityStr(const QString &city) { m_selectedCityStr = city; }

    // Shows the city and loads its first page.
    void queryData();
    void queryBuildingListData();
    void queryBuildingList();

    void changeCity();
    void backClick();
    void refreshBuildingListData();
    // The project detail hands over to the recommend tab: the list closes.
    void recommendNowBack() { backClick(); }
    void orderNowBack() { backClick(); }

    const PagedList &buildingList() const { return m_list; }
    platform::TableView *tableView() const { return m_table; }
    platform::Label *cityLabel() const { return m_cityLabel; }
    // The server has told of pages after the last one received.
    bool isHaveNext() const;
    // The load-more row's text.
    QString moreText() const;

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
    void request(const PagedList::Ticket &ticket);
    void showRows();

    QString m_selectedCityStr;
    PagedList m_list{PagedList::Style::PathPage};
    QPointer<platform::HttpRequest> m_request;
    QPointer<platform::TableView> m_table;
    QPointer<platform::Label> m_cityLabel;
};
