#pragma once

#include "brokerage/MyMessageViewController.h"

#include "buildings/TrendViewController.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"
#include "shell/PagedList.h"
#include "widgets/MaxBadgeLabel.h"

#include <QPointer>
#include <QVariantMap>

class MaxServerDataRequest;
class ServerAnswer;

namespace platform {
class ImageView;
class Label;
class View;
}

// News categories: the "catagoryId" of the news list.
namespace MaxNewsCategory {
inline const QString Brand = QStringLiteral("1,2");
inline const QString BuildingActivity = QStringLiteral("3");
} // namespace MaxNewsCategory

// The news tab: three tabs in the navigation bar (brand news, project
// activities, the signed-in user's messages). It loads the news list and
// the banners of the chosen category itself, page by page, and hands them
// to its list page (TrendViewController); it keeps the red "new" dot of the
// project activities, clears the tab bar's "new" mark once activities have
// loaded, and shows the unread-message count on the message tab.
//
// From the moment its view loads it follows "clickTrend", "clickTrend2",
// "clickTrend3" (the tab screen selects this tab first, which loads the
// view), "changeBuildingActivityNewBadge_notification" and the list page's
// "addNewInfoListData".
class InfoHomeViewController : public platform::ViewController, public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    enum Page { BrandNews = 0, ProjectActivities = 1, MyMessages = 2 };

    explicit InfoHomeViewController(QObject *parent = nullptr);
    ~InfoHomeViewController() override;

    Page currentPage() const { return m_currentPage; }
    QString catagoryId() const { return m_catagoryId; }
    TrendViewController *trendVC() const { return m_trendVC; }
    MyMessageViewController *myMessageVC() const { return m_myMessageVC; }
    // The "new" dot of the project-activity tab is shown.
    bool isActivityMarkedNew() const;
    // The unread badge on the message tab, or null.
    MaxBadgeLabel *badgeLabel_myMessages() const { return m_badgeLabel_myMessages; }

    // Tab selections (taps on the titles and the notifications of the same
    // names).
    void clickTrend();
    void clickTrend2();
    void clickTrend3();
    // The next page, asked by the list page.
    void addNewInfoListData();
    void changeBuildingActivityNewBadge_notification(const QVariantMap &object);

    // The unread count.
    void completeRequest(const platform::HttpResponse &response, int type) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildTitleView();
    void selectNewsPage(Page page, const QString &category);
    void showSelectedTitle(Page page);
    void getInformationList(const PagedList::Ticket &ticket);
    void requestInfoListDone(const PagedList::Ticket &ticket, const ServerAnswer &answer);
    void requestInfoListFailed(const PagedList::Ticket &ticket);
    void getHotInformationList(bool withIndicator);
    void requestHotInfoListDone(const ServerAnswer &answer);
    void setActivityDotVisible(bool visible);
    // "我的消息" in its column: centred alone, or, while the unread badge
    // shows, centred together with the badge just after its text, so that
    // the badge covers none of it.
    void placeMessageTitle();

    Page m_currentPage = ProjectActivities;
    QString m_catagoryId;
    PagedList m_list {PagedList::Style::PathPage, 10};
    MaxServerDataRequest *m_serverDataRequest = nullptr;
    platform::Label *m_trendLabel = nullptr;
    platform::Label *m_trend2Label = nullptr;
    platform::Label *m_trend3Label = nullptr;
    platform::ImageView *m_buttomView = nullptr;
    platform::ImageView *m_buttomView2 = nullptr;
    platform::ImageView *m_buttomView3 = nullptr;
    platform::ImageView *m_trend2Label_isNew = nullptr;
    platform::View *m_trend3 = nullptr;
    QPointer<MaxBadgeLabel> m_badgeLabel_myMessages;
    QPointer<TrendViewController> m_trendVC;
    QPointer<MyMessageViewController> m_myMessageVC;
};
