#pragma once

#include "buildings/BuildingDetailRecord.h"
#include "buildings/BuildingDetailViewControllerDelegate.h"
#include "buildings/BuildingFollow.h"
#include "platform/AlertView.h"
#include "platform/CycleBannerViewDataSource.h"
#include "platform/CycleBannerViewDelegate.h"
#include "platform/DelegatePointer.h"
#include "platform/MessageComposer.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"
#include "shell/ShareView.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class BuildDetailCountLabel;
class MaxServerDataRequest;
class PriceView;

namespace platform {
class Animator;
class Button;
class CycleBannerView;
class HttpRequest;
class ImageView;
class Label;
class MapView;
class NavigationController;
class ScrollView;
class View;
}

// One project ("楼盘详情"): photo banner, commission with the recommend and
// book buttons, name block with prices and counters, a foldable block of
// nine information rows, a small map with the address, a foldable traffic
// text, a strip of house types and the hotline bar. Given only the building
// id, it loads the detail record itself, keeps it (and the position) in the
// global state for the map screen and the recommend tab, and carries the
// actions: follow, share, hotline, map, recommend and book.
//
// Every action works on the record of the project shown: share, hotline,
// map, recommend and book wait for this project's answer; follow waits for
// the answer that tells whether the project is followed.
//
// Opening: openFromHome() pushes it on the home tab's navigation stack;
// openFromList() wraps it in a navigation controller of its own and slides
// that in over a list (project list, search, followed projects).
class BuildDetailNoTabViewController : public platform::ViewController,
                                       public MaxServerDataRequestDelegate,
                                       public platform::AlertViewDelegate,
                                       public ShareViewDelegate,
                                       public platform::MessageComposeDelegate,
                                       public platform::CycleBannerViewDataSource,
                                       public platform::CycleBannerViewDelegate
{
    Q_OBJECT
public:
    // Follow button tags.
    static constexpr int MaxCollectTagCollected = BuildingFollow::kFollowed;
    static constexpr int MaxCollectTagNotCollected = BuildingFollow::kNotFollowed;
    static constexpr int kHotlineAlertTag = 1001;

    explicit BuildDetailNoTabViewController(QObject *parent = nullptr);
    ~BuildDetailNoTabViewController() override;

    // Pushes a new detail of `buildingId` on the home tab's navigation
    // controller (animated); closing pops it and shows the tab bar again.
    static BuildDetailNoTabViewController *openFromHome(const QVariant &buildingId,
                                                        platform::NavigationController *navigation);
    // Puts a new detail of `buildingId` into a navigation controller of its
    // own, slides that in as a child of `host` (the list, or the followed
    // list's navigation controller) and tells `delegate` before it closes
    // after a hand-off. Closing slides it out and leaves the tab bar hidden.
    static BuildDetailNoTabViewController *openFromList(const QVariant &buildingId,
                                                        BuildingDetailViewControllerDelegate *delegate,
                                                        platform::ViewController *host);

    bool isFromeHomeView() const { return m_isFromeHomeView; }
    void setIsFromeHomeView(bool fromHome) { m_isFromeHomeView = fromHome; }
    void setDelegate(BuildingDetailViewControllerDelegate *delegate);
    // Keeps the building id and starts loading (the detail, then whether
    // the project is followed). Called once, right after creation.
    void setVCDatas(const QVariant &buildingId);
    QVariant buildingId() const { return m_buildingId; }

    // The record of the project shown (empty until its answer arrived).
    QJsonObject detail() const { return m_record.record(); }
    bool hasDetail() const { return m_record.isLoaded(); }
    int followTag() const { return m_follow.tag(); }

    // Actions.
    void backPress();
    void addFavBuilding(platform::Button *sender);
    void requestLikeBuilding();
    void shareButtonPressed();
    void btnPhonePress();
    void btnLookMapPress(platform::Button *sender);
    void recommendNowPress(platform::Button *sender);
    void orderNowPress(platform::Button *sender);
    void expandAndPackUpBuildIntroduction(platform::Button *sender);
    void expandAndPackUpBuildTraffic(platform::Button *sender);
    void clickImage(platform::Button *sender);

    // Answers.
    void completeRequest(const platform::HttpResponse &response, int type) override;
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;
    void shareView_presentModalViewController(platform::ViewController *controller) override;
    void shareView_successShare() override;
    void messageComposeViewController(platform::MessageComposer *controller,
                                      platform::MessageComposeResult result) override;
    QStringList cycleBannerViewImageURLs(platform::CycleBannerView *banner) override;
    platform::ContentMode cycleBannerViewContentModeForImageIndex(platform::CycleBannerView *, int) override;
    QString cycleBannerViewPlaceHolderImageOfZeroBanner(platform::CycleBannerView *) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildInterface();
    platform::View *makeBlock(const QString &name, const QString &caption, int y, int height,
                              platform::View **content);
    platform::Button *makeFoldButton(QWidget *parent, platform::ImageView **arrow, const QString &name);
    void requestBuildingDetail();
    void requestBuildingDetailDone();
    void reloadViewData();
    void layoutInfoRows();
    void layoutTraffic();
    void init_houseTypeContentScrollView();
    void setMapRegionWithCoordinate();
    void updateActionAvailability();
    void openSharePanel(const QImage &picture);
    void handOver(const QString &jumpType, const QString &organisationNotice, bool recommend);
    // The map, traffic and house-type blocks to their stacked places (with
    // the animation when one is given).
    void restackBlocks(platform::Animator *animator);
    // Where the blocks under the information block belong once the running
    // folds have ended: each 10 points under the one above, from the
    // heights the blocks are given (not the heights they pass through while
    // a fold animates).
    int stackedMapY() const;
    int stackedTrafficY() const;
    int stackedHouseTypeY() const;
    void showAlert(const QString &message);
    QList<QJsonObject> houseTypeEntries() const;

    QVariant m_buildingId;
    bool m_isFromeHomeView = false;
    platform::DelegatePointer<BuildingDetailViewControllerDelegate> m_delegate;
    QPointer<platform::HttpRequest> m_sharePictureRequest;
    MaxServerDataRequest *serverDataRequest = nullptr;
    BuildingDetailRecord m_record;
    BuildingFollow m_follow;
    bool m_shareOpening = false;
    QStringList aryBannerImages;
    QVariantMap shareDataDic;
    int m_infoOpenHeight = 0;
    int m_trafficOpenHeight = 0;
    // The heights the information and traffic blocks were last given.
    int m_infoHeight = 0;
    int m_trafficHeight = 0;

    // Page and blocks.
    platform::ScrollView *scrollContentView = nullptr;
    platform::CycleBannerView *cycleBannerView = nullptr;
    PriceView *priceView = nullptr;
    platform::View *buildNameView = nullptr;
    platform::View *buildInfoContentView = nullptr;
    platform::Label *buildNameView_name = nullptr;
    platform::Label *buildNameView_area = nullptr;
    platform::Label *buildNameView_subtitle = nullptr;
    platform::Label *buildNameView_huiPrice = nullptr;
    platform::Label *buildNameView_averagePrice_title = nullptr;
    platform::Label *buildNameView_averagePrice = nullptr;
    BuildDetailCountLabel *buildNameView_recommendNum = nullptr;
    BuildDetailCountLabel *buildNameView_orderedNum = nullptr;
    platform::Label *buildNameView_discountTime = nullptr;
    platform::View *buildInfoView = nullptr;
    platform::View *buildIntroduceContentView = nullptr;
    // The nine rows (title, value), in the record's order.
    QList<QPair<platform::Label *, platform::Label *>> m_infoRows;
    platform::Button *btnContraction = nullptr;
    platform::ImageView *buildInfoViewFoldImage = nullptr;
    platform::View *mapView = nullptr;
    platform::MapView *smallMapView = nullptr;
    platform::Button *btnLookMap = nullptr;
    platform::Label *addressLabel = nullptr;
    platform::View *trafficView = nullptr;
    platform::View *trafficContentView = nullptr;
    platform::Label *trafficView_trafficCfg = nullptr;
    platform::Button *btnContraction_traffic = nullptr;
    platform::ImageView *trafficViewFoldImage = nullptr;
    platform::View *houseTypeView = nullptr;
    platform::View *houseTypeContentView = nullptr;
    platform::ScrollView *houseTypeContentScrollView = nullptr;
    platform::Label *lblPhoneNum = nullptr;
    platform::Button *phoneButton = nullptr;
    platform::Button *favBtn = nullptr;
    platform::Button *shareBtn = nullptr;
};
