#pragma once

#include "buildings/BuildingDetailRecord.h"
#include "buildings/BuildingFollow.h"
#include "buildings/BuildingIntroductionView.h"
#include "buildings/DetailHomeView.h"
#include "buildings/HouseTypePicView.h"
#include "buildings/MapViewController.h"
#include "buildings/TrafficView.h"
#include "platform/MessageComposer.h"
#include "platform/ScrollView.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"
#include "shell/ShareView.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QVariant>

class BuildingActivityViewController;
class MaxServerDataRequest;
class ToolViewController;

namespace platform {
class Button;
class HttpRequest;
class ImageView;
class View;
}

// "楼盘详情" as six pages behind a scrollable bottom bar: home, introduction,
// map, traffic, picture galleries and activities (a seventh, the buying
// tools, has a handler but no bar item). The detail record is loaded into
// the global state (MobileData buildingDetailDict, position, the picture
// lists and the three single pictures) that the pages read when they are
// made; each page is made the first time it is chosen and then kept.
//
// Follow, share and hotline act on this screen's own record: share and
// hotline wait for the record, follow for the answer that tells whether the
// project is followed, and the follow mark changes only when the server
// accepted the change. A sign-in started by the follow button resumes the
// follow here only.
//
// Opened as a child screen: open() slides it in over a host; back (and a
// hand-over to the recommend tab) slides it out and detaches it.
class BuildingDetailViewController : public platform::ViewController,
                                     public platform::ScrollViewDelegate,
                                     public DetailHomeViewDelegate,
                                     public MaxServerDataRequestDelegate,
                                     public ShareViewDelegate,
                                     public platform::MessageComposeDelegate
{
    Q_OBJECT
public:
    static constexpr int kFollowed = BuildingFollow::kFollowed;
    static constexpr int kNotFollowed = BuildingFollow::kNotFollowed;
    static constexpr int kItemCount = 6;
    static constexpr int kItemTagBase = 1000;

    explicit BuildingDetailViewController(QObject *parent = nullptr);
    ~BuildingDetailViewController() override;

    // A new detail of `buildingId` slid in as a child of `host`.
    static BuildingDetailViewController *open(const QVariant &buildingId, platform::ViewController *host);

    QVariant buildingId() const { return m_buildingId; }
    void setBuildingId(const QVariant &buildingId);

    // The record of the project shown (empty until its answer arrived).
    QJsonObject detail() const { return m_record.record(); }
    bool hasDetail() const { return m_record.isLoaded(); }
    int followTag() const { return m_follow.tag(); }
    // The activity last chosen on the activities page.
    QString selectedNewsIndex() const { return m_selectedNewsIndex; }

    // Pages (null until made).
    DetailHomeView *detailHome() const { return m_detailHome; }
    BuildingIntroductionView *buildingIntroView() const { return m_buildingIntroView; }
    MapViewController *mapViewVC() const { return m_mapViewVC; }
    TrafficView *traView() const { return m_traView; }
    HouseTypePicView *houseTypePicView() const { return m_houseTypePicView; }
    BuildingActivityViewController *buildingAcViewVC() const { return m_buildingAcViewVC; }
    ToolViewController *toolViewVC() const { return m_toolViewVC; }
    platform::ScrollView *barScrollView() const { return m_scrollView; }

    // Top bar.
    void btnClick();
    void shareButtonPressed();
    void addFavBuilding(platform::Button *sender);
    void callTelFun();
    // Bottom bar.
    void buildingHomeBtnClicked();
    void buildingIntroBtnClicked();
    void mapBtnClicked();
    void trafficBtnClicked();
    void houseTypeBtnClicked();
    void buildingActivityBtnClicked();
    void toolBtnClicked();
    void previousPress();
    void nextPress();
    void scrollViewDidScroll(platform::ScrollView *scrollView) override;
    // Home page.
    void recommendNowPress() override;
    void orderNowPress() override;
    // Answers and notices.
    void completeRequest(const platform::HttpResponse &response, int type) override;
    void shareView_presentModalViewController(platform::ViewController *controller) override;
    void shareView_successShare() override;
    void messageComposeViewController(platform::MessageComposer *controller,
                                      platform::MessageComposeResult result) override;
    void buildDetail_showBuildingInfoDetail_notification(const QVariantMap &object);
    void requestLikeBuilding();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initBottomView();
    void loadData();
    void requestBuildingDetail();
    void requestBuildingDetailDone();
    void clearArrData();
    void addDataToArr();
    void initSubViews();
    void showPage(QWidget *page, int item);
    void selectItem(int item);
    void handOver(const QString &jumpType);
    void updateActionAvailability();

    int m_topHeight;
    QVariant m_buildingId;
    BuildingDetailRecord m_record;
    BuildingFollow m_follow;
    bool m_awaitingSignIn = false;
    bool m_closing = false;
    QString m_selectedNewsIndex;
    MaxServerDataRequest *m_serverDataRequest = nullptr;

    platform::Button *m_btnPrevious = nullptr;
    platform::Button *m_btnNext = nullptr;
    platform::ScrollView *m_scrollView = nullptr;
    QList<platform::View *> m_markers;
    QList<platform::View *> m_lines;
    platform::Button *m_favBtn = nullptr;
    platform::Button *m_shareBtn = nullptr;
    platform::Button *m_phoneBtn = nullptr;

    QPointer<DetailHomeView> m_detailHome;
    QPointer<BuildingIntroductionView> m_buildingIntroView;
    QPointer<MapViewController> m_mapViewVC;
    QPointer<TrafficView> m_traView;
    QPointer<HouseTypePicView> m_houseTypePicView;
    BuildingActivityViewController *m_buildingAcViewVC = nullptr;
    ToolViewController *m_toolViewVC = nullptr;
};
