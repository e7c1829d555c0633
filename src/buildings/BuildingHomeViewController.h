#pragma once

#include "platform/Button.h"
#include "platform/CycleBannerView.h"
#include "platform/HttpClient.h"
#include "platform/Label.h"
#include "platform/MessageComposer.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"
#include "shell/ShareView.h"
#include "widgets/MaxBadgeLabel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>

class CustomBuildingView;

class MaxServerDataRequest;

namespace platform {
class TapGestureRecognizer;
}

// The home tab, root of the "楼盘" tab for every account type: the chosen
// city, the search entry, the messages with their unread count, the news
// banner, the two earning entries, the strip of recommended projects of the
// city with the way to all of them, and the one-key share.
//
// The home owns the chosen city of the whole system: its label is the
// working copy; a choice from the city chooser ("changeLocationLabel") is
// kept in MobileData and the user defaults ("homeSelectedCity"). Every
// appearance with a city reloads the strip and the banner; without one it
// asks for a city.
class BuildingHomeViewController : public platform::ViewController,
                                   public platform::TextFieldDelegate,
                                   public MaxServerDataRequestDelegate,
                                   public ShareViewDelegate,
                                   public platform::MessageComposeDelegate
{
    Q_OBJECT
public:
    static constexpr int kSearchFieldTag = 1001;
    static constexpr int kCardButtonTagBase = 1000;
    static constexpr int kBannerHeight = 120;
    static constexpr int kStripHeight = 170;
    // A strip's first answer builds the cards of its first page in its own
    // pass; the cards further along come a frame later, this many a pass.
    static constexpr int kCardsOnFirstPage = 2;
    static constexpr int kLaterCardsPerPass = 8;
    static constexpr int kLaterCardsDelayMs = 16;
    // Delays of the two requests after a city change.
    static constexpr int kStripDelayMs = 500;
    static constexpr int kBannerDelayMs = 1000;

    explicit BuildingHomeViewController(QObject *parent = nullptr);
    ~BuildingHomeViewController() override;

    platform::Label *locationLabel() const { return m_locationLabel; }
    platform::Button *scoreButton() const { return m_scoreButton; }
    platform::Button *moneyButton() const { return m_moneyButton; }
    MaxBadgeLabel *badgeLabel() const { return m_badgeLabel_myMessages; }
    platform::CycleBannerView *cycleBannerView() const { return m_cycleBannerView; }
    // The strip now shown (null before the first answer).
    platform::ScrollView *recommendStrip() const { return m_recommendStrip; }
    QJsonArray recommendBuildingList() const { return m_recommendBuildingListArray; }
    QStringList bannerImageArray() const { return m_bannerImageArray; }
    QWidget *shareTile() const { return m_andmadeShareView; }

    // Entries.
    void changeCity();
    void gotoMyMessage();
    void gotoNewsDetail(int index);
    void scoreButtonPressed();
    void gotoEarnScoreView();
    void moneyButtonPressed();
    void moreBuildingButtonPressed();
    void gotoDetail(int tag);
    void andmadeShareViewSingleClicked(platform::TapGestureRecognizer *recognizer);

    // Notifications.
    void changeLocationLabel();
    void getMyUnreadMsgNum_notification();

    // Banner and strip.
    void reloadHomeDatas();
    void getRecommendBuildList();
    void drawRecommendBuildingList();
    void getBanner();
    void initArray();

    bool textFieldShouldBeginEditing(platform::TextField *textField) override;
    void completeRequest(const platform::HttpResponse &response, int type) override;
    void shareView_presentModalViewController(platform::ViewController *controller) override;
    void shareView_successShare() override;
    void messageComposeViewController(platform::MessageComposer *controller,
                                      platform::MessageComposeResult result) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void buildTopBar(int topHeight, int w);
    void buildPage(int topHeight, int w);
    platform::Button *earningButton(const QRect &frame, const QString &icon, const QString &title,
                                    const QString &subtitle);
    void presentLogin(const QString &fromWhere);
    void enableEarningEntries();
    void showShare(const QImage &image);
    // A card of the strip and the project it shows.
    struct StripCard
    {
        QPointer<CustomBuildingView> view;
        QJsonObject item;
    };
    void fillCard(StripCard &card, const QJsonObject &item);

    QPointer<platform::Label> m_locationLabel;
    QPointer<platform::ScrollView> m_scrollView;
    QPointer<platform::Button> m_scoreButton;
    QPointer<platform::Button> m_moneyButton;
    QPointer<platform::Button> m_myMessage;
    QPointer<MaxBadgeLabel> m_badgeLabel_myMessages;
    QPointer<platform::View> m_andmadeShareView;
    QJsonObject m_shareDataDic;
    MaxServerDataRequest *m_serverDataRequest = nullptr;

    QPointer<platform::CycleBannerView> m_cycleBannerView;
    QJsonArray m_bannerArray;
    QStringList m_bannerImageArray;
    QJsonArray m_recommendBuildingListArray;
    int m_recommendBuildingListCount = 0;
    int m_recommendBuildingListY = 0;
    QPointer<platform::ScrollView> m_recommendStrip;
    QList<StripCard> m_cards;
    bool m_laterCardsAsked = false;
    bool m_bannerShown = false;
    QPointer<platform::HttpRequest> m_requestBanner;
    QPointer<platform::HttpRequest> m_requestRecommendBuildingList;
};
