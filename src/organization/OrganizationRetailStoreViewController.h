#pragma once

#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QPointer>

class OrganizationListFeed;

// "门店": the root of the organisation's stores tab. The organisation's
// stores ranked by sold units, twenty a page, the first three with a medal;
// a store opens its details. Every appearance loads the list from page 1.
class OrganizationRetailStoreViewController : public platform::ViewController,
                                              public platform::TableViewDataSource,
                                              public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit OrganizationRetailStoreViewController(QObject *parent = nullptr);
    ~OrganizationRetailStoreViewController() override;

    platform::TableView *teamTableView() const { return m_teamTableView; }

    void getSubOrgRankList();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(platform::ScrollView *scrollView) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QPointer<platform::TableView> m_teamTableView;
    OrganizationListFeed *m_feed = nullptr;
};
