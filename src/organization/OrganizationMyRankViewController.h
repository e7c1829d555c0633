/*
 * Organisation ranking screen: it supplies the base ranking controller with its page request,
 * failure notice and cell shape, fills each row from the feed, and getOrgRankList asks the feed
 * for the next page.
 */
#pragma once

#include "organization/OrganizationRankViewController.h"

// "我的排名" of an organisation: the ranking of organisations.
class OrganizationMyRankViewController : public OrganizationRankViewController
{
    Q_OBJECT
public:
    explicit OrganizationMyRankViewController(QObject *parent = nullptr);
    ~OrganizationMyRankViewController() override;

    void getOrgRankList();

    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;

protected:
    void sendPage(MaxServerDataRequest *client, const QString &pageNo) override;
    QString failureText() const override;
    platform::TableViewCell *makeCell() const override;
};
