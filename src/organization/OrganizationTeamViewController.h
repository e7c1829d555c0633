#pragma once

#include "platform/AlertView.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "widgets/MaxPullDownMenu.h"

#include <QPointer>
#include <QStringList>

class MaxServerDataRequest;
class OrganizationListFeed;

namespace platform {
class Button;
class Label;
}

// Team sort orders (the sort button's tag).
enum MaxTeamSortType : int {
    MaxTeamSortTypeSaleNum = 0,   // "成交套数排名", queryType "1"
    MaxTeamSortTypeRecommend = 1, // "推荐数排名", queryType "3"
    MaxTeamSortTypeVisit = 2,     // "看房数排名", queryType "2"
};

// "团队": the store's members ranked by sold units, recommendations or
// viewings, twenty a page, each with a medal (first three) and a delete
// button; "+" adds a member, a photo opens the member's details. Every
// appearance starts again sorted by sold units from page 1.
class OrganizationTeamViewController : public platform::ViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public MaxPullDownMenuDelegate,
                                       public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kDeleteAlertTag = 1001;

    explicit OrganizationTeamViewController(QObject *parent = nullptr);
    ~OrganizationTeamViewController() override;

    // Set when the screen is a tab's root: it then shows no back button.
    bool isTabViewController() const { return m_isTabViewController; }
    void setIsTabViewController(bool isTab);

    platform::TableView *teamTableView() const { return m_teamTableView; }
    MaxPullDownMenu *pullDownMenu() const { return m_pullDownMenu; }
    // The sort titles in index order.
    static QStringList sortTypeArray();
    static QString queryType(int sortIndex);

    void sortTypePress();
    void addTeamPress();
    void cellHeadImageSingleClicked(int row);
    void deleteButtonPress(int row);
    void backPress();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    void willDisplayCell(platform::TableView *tableView, platform::TableViewCell *cell,
                         const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(platform::ScrollView *scrollView) override;
    void maxPullDownMenuClickWithIndex(int index) override;
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void chooseSort(int index);
    // The delete of one member, known by its own record ("brokerId").
    void deleteMember(const QString &brokerId);

    bool m_isTabViewController = false;
    OrganizationListFeed *m_feed = nullptr;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
    QPointer<platform::TableView> m_teamTableView;
    QPointer<platform::Button> m_typeChooseButton;
    QPointer<platform::Label> m_sortTypeLabel;
    QPointer<MaxPullDownMenu> m_pullDownMenu;
    // The member whose deletion is being confirmed.
    QString m_deleteBrokerId;
};
