#pragma once

#include "organization/OrganizationRankViewController.h"

// "我的排名" of a store: the ranking of the stores under the same superior
// organisation (the summary record's "spOrgID").
class SubOrganizationMyRankViewController : public OrganizationRankViewController
{
    Q_OBJECT
public:
    explicit SubOrganizationMyRankViewController(QObject *parent = nullptr);
    ~SubOrganizationMyRankViewController() override;

    void getSubOrgRankList();

    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;

protected:
    void sendPage(MaxServerDataRequest *client, const QString &pageNo) override;
    QString failureText() const override;
    platform::TableViewCell *makeCell() const override;
};
