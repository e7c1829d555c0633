/*
 * Declares the sold units page. It is its own table's data source and delegate, and it serves rows
 * from a feed it creates in viewDidLoad. backPress leaves the page and shows the tab bar again.
 * getSubOrgRankBySaleNum asks the feed for more rows.
 */
#pragma once

#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QPointer>

class OrganizationListFeed;

// "成交套数": the organisation's total of sold units (from the summary
// record) above its stores ranked by sold units, ten a page.
class OrganizationSoldUnitsViewController : public platform::ViewController,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit OrganizationSoldUnitsViewController(QObject *parent = nullptr);
    ~OrganizationSoldUnitsViewController() override;

    platform::TableView *teamTableView() const { return m_teamTableView; }

    void backPress();
    void getSubOrgRankBySaleNum();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(platform::ScrollView *scrollView) override;

protected:
    void viewDidLoad() override;

private:
    QPointer<platform::TableView> m_teamTableView;
    // Null until viewDidLoad runs, so the data source methods rely on the view having loaded.
    OrganizationListFeed *m_feed = nullptr;
};
