#pragma once

#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QPointer>

class MaxServerDataRequest;
class OrganizationListFeed;

// "我的排名": what the two ranking screens share. Accounts ranked by sold
// units, twenty a page, medals on the first three rows, and the account's
// own rank from the summary record in the header. Page 1 is asked once,
// when the view is built; rows do not react to taps.
class OrganizationRankViewController : public platform::ViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate
{
    Q_OBJECT
public:
    ~OrganizationRankViewController() override;

    platform::TableView *teamTableView() const { return m_teamTableView; }

    void backPress();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    void scrollViewDidEndDecelerating(platform::ScrollView *scrollView) override;

protected:
    explicit OrganizationRankViewController(QObject *parent = nullptr);

    void viewDidLoad() override;

    // The list request of one page.
    virtual void sendPage(MaxServerDataRequest *client, const QString &pageNo) = 0;
    // The notice of a network failure.
    virtual QString failureText() const = 0;
    // The row cell under "myCell".
    virtual platform::TableViewCell *makeCell() const = 0;

    OrganizationListFeed *feed() const { return m_feed; }

private:
    QPointer<platform::TableView> m_teamTableView;
    OrganizationListFeed *m_feed = nullptr;
};
