/*
 * Builds the project detail screen from a top bar (back, share, follow, hotline), a scrolling
 * bottom bar of six items and pages that are made the first time they are chosen and then kept.
 * viewDidLoad builds both bars, starts the record load through m_record and attaches m_follow to a
 * server client owned by this screen. When the record arrives, requestBuildingDetailDone clears
 * and refills the picture lists in MobileData, makes the home page once and re-enables the
 * actions. showPage hides every other page and moves the bar marker. Follow answers come in
 * through completeRequest, and btnClick slides the screen out once.
 */
#include "buildings/BuildingDetailViewController.h"

#include "buildings/BuildingActivityViewController.h"
#include "buildings/BuildingIntroductionView.h"
#include "buildings/DetailHomeView.h"
#include "buildings/HouseTypePicView.h"
#include "buildings/InfoDetailViewController.h"
#include "buildings/MapViewController.h"
#include "buildings/ToolViewController.h"
#include "buildings/TrafficView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/SlideIn.h"
#include "platform/UrlOpener.h"
#include "platform/View.h"
#include "shell/JsonReader.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"
#include "widgets/TopBarBackButton.h"

using namespace platform;

namespace {

const QColor kBarGreen(0, 186, 68);
// Length in milliseconds of each fade of the previous and next arrows.
constexpr int kArrowMs = 100;
// The content offset nextPress scrolls to; scrollViewDidScroll also uses it as the point from
// which the next arrow is hidden.
constexpr int kNextOffset = 100;

// One bottom-bar item; handler is a member function pointer that initBottomView connects straight
// to the item's clicked signal.
struct BarItem
{
    const char *title;
    const char *icon;
    void (BuildingDetailViewController::*handler)();
};

// The position in this table is the item index: the tag is kItemTagBase plus it, selectItem uses
// it, and each click handler passes the same index (0 to 5) to showPage, so reordering rows means
// changing those handlers too.
const BarItem kBarItems[BuildingDetailViewController::kItemCount] = {
    {"楼盘首页", "detail_nav_1.png", &BuildingDetailViewController::buildingHomeBtnClicked},
    {"楼盘介绍", "detail_nav_2.png", &BuildingDetailViewController::buildingIntroBtnClicked},
    {"地图", "detail_nav_3.png", &BuildingDetailViewController::mapBtnClicked},
    {"交通配套", "detail_nav_4.png", &BuildingDetailViewController::trafficBtnClicked},
    {"户型赏析", "detail_nav_5.png", &BuildingDetailViewController::houseTypeBtnClicked},
    {"楼盘动态", "detail_nav_6.png", &BuildingDetailViewController::buildingActivityBtnClicked},
};

// The picture lists and single pictures filled from the record's items.
enum class Target { RealScene, Effective, HouseType, Sample, TrafficList, Back, Traffic, Intro };

// Returns false for a sourceType not in the table and leaves *target untouched, so addDataToArr
// skips that item. Keys are matched as exact text: "01" or " 1" are not found.
bool targetOf(const QString &sourceType, Target *target)
{
    static const QHash<QString, Target> table = {
        {QStringLiteral("1"), Target::RealScene}, {QStringLiteral("2"), Target::Effective},
        {QStringLiteral("3"), Target::HouseType}, {QStringLiteral("4"), Target::Sample},
        {QStringLiteral("8"), Target::TrafficList}, {QStringLiteral("5"), Target::Back},
        {QStringLiteral("6"), Target::Traffic},   {QStringLiteral("7"), Target::Intro},
    };
    const auto it = table.find(sourceType);
    if (it == table.end())
        return false;
    *target = it.value();
    return true;
}

// The home page sits 20 below the top height and leaves 60 for the bottom bar; with top height 20
// on a 320 by 568 screen it is y 40 and height 568 - 20 - 20 - 60 = 468.
QRect homeFrame(int topHeight)
{
    return QRect(0, topHeight + 20, Device::screenWidth(), Device::screenHeight() - topHeight - 20 - 60);
}
// Ordinary pages start under the full 44-point top bar and leave 50 at the bottom; with top height
// 20 and screen height 568 this is y 64 and height 454.
QRect pageFrame(int topHeight)
{
    return QRect(0, topHeight + 44, Device::screenWidth(), Device::screenHeight() - topHeight - 44 - 50);
}
// Same top as pageFrame but leaves 60 at the bottom, so the map is 10 shorter: 444 in the same
// example.
QRect mapFrame(int topHeight)
{
    return QRect(0, topHeight + 44, Device::screenWidth(), Device::screenHeight() - topHeight - 44 - 60);
}

Button *topButton(const QRect &frame, QWidget *parent, const QString &name, const QString &picture)
{
    auto *button = new Button(frame, parent);
    button->setObjectName(name);
    button->setImageNamed(picture);
    return button;
}

// A fade-in shows the widget first so the fade can be seen; the final visibility is set when the
// animation ends, so a faded-out arrow ends up hidden and cannot be clicked.
void fadeThen(QWidget *w, qreal alpha, bool visible)
{
    if (visible)
        w->show();
    Animator::animateOpacity(w, alpha, kArrowMs, AnimationCurve::EaseInOut, w,
                           [w, visible](bool) { w->setVisible(visible); });
}

} // namespace

BuildingDetailViewController::BuildingDetailViewController(QObject *parent)
    : ViewController(parent)
    , m_topHeight(Device::topHeight())
{
}

BuildingDetailViewController::~BuildingDetailViewController()
{
    // Drops the two observers added in viewDidLoad so no notification reaches a destroyed screen.
    NotificationCenter::defaultCenter().removeObserver(this);
}

BuildingDetailViewController *BuildingDetailViewController::open(const QVariant &buildingId, ViewController *host)
{
    // Without a host nothing is made and null is returned.
    if (!host)
        return nullptr;
    auto *detail = new BuildingDetailViewController;
    // Set before the slide-in because viewDidLoad loads the record and asks the follow state using
    // this id.
    detail->setBuildingId(buildingId);
    // A navigation controller of its own (bar hidden) carries the news of
    // an activity.
    SlideIn::showInNavigation(detail, host);
    return detail;
}

void BuildingDetailViewController::setBuildingId(const QVariant &buildingId)
{
    m_buildingId = buildingId;
    // BuildingFollow keeps its own copy for askState and sendChange, so both must be set together.
    m_follow.setBuildingId(buildingId);
}

// --- Building the screen ---

void BuildingDetailViewController::viewDidLoad()
{
    // Order matters below: the buttons must exist before m_follow is attached to m_favBtn, and
    // updateActionAvailability at the end disables share and hotline until the record arrives and
    // follow until its state is known.
    ViewController::viewDidLoad();
    const int W = Device::screenWidth();
    // Only a root that is a platform View gets the white background; any other root is left as it
    // is.
    if (auto *root = qobject_cast<View *>(view()))
        root->setBackgroundColor(Qt::white);

    auto *topBar = new View(QRect(0, 0, W, m_topHeight + 44), view());
    topBar->setBackgroundPatternNamed(QStringLiteral("toptit_bg.png"));
    auto *title = new Label(QRect(40, m_topHeight + 8, 100, 20), topBar);
    title->setText(QStringLiteral("楼盘详情"));
    title->setTextColor(Qt::white);
    title->setFont(Label::systemFont(20));
    title->setTextAlignment(Qt::AlignCenter);
    title->setBackgroundColor(Qt::transparent);

    // The picture at x 7.5 on the phone; whole points here.
    auto *back = TopBarBackButton::make(view(), QRect(0, m_topHeight + 8, 40, 40), QSize(25, 23),
                                        QStringLiteral("backButton"), QPoint(8, 0));
    // Back runs the same close as a hand-over, guarded by m_closing.
    connect(back, &Button::clicked, this, &BuildingDetailViewController::btnClick);
    m_shareBtn = topButton(QRect(195, m_topHeight + 8, 25, 23), view(), QStringLiteral("shareBtn"),
                           QStringLiteral("btn_share.png"));
    m_shareBtn->setImageNamed(QStringLiteral("btn_share_click.png"), Button::Highlighted);
    connect(m_shareBtn, &Button::clicked, this, &BuildingDetailViewController::shareButtonPressed);
    m_favBtn = topButton(QRect(240, m_topHeight + 8, 25, 23), view(), QStringLiteral("favBtn"),
                         QStringLiteral("btn_like.png"));
    // The follow button passes itself, so press reads the follow state from its tag.
    connect(m_favBtn, &Button::clicked, this, [this] { addFavBuilding(m_favBtn); });
    m_phoneBtn = topButton(QRect(285, m_topHeight + 8, 25, 23), view(), QStringLiteral("phoneBtn"),
                           QStringLiteral("btn_phone.png"));
    connect(m_phoneBtn, &Button::clicked, this, &BuildingDetailViewController::callTelFun);

    // The bar is built before the load so selectItem and the arrows exist before any page is
    // shown.
    initBottomView();
    loadData();

    // A client of its own: the follow answers reach this screen only.
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    // askState does nothing without a client, so attach has to come first.
    m_follow.attach(this, m_serverDataRequest, m_favBtn);
    m_follow.askState();

    NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("buildDetail_showBuildingInfoDetail_notification"), this,
        NotificationCenter::ObjectCallback(
            [this](const QVariantMap &object) { buildDetail_showBuildingInfoDetail_notification(object); }));
    NotificationCenter::defaultCenter().addObserver(QStringLiteral("requestLikeBuilding"), this,
                                                    &BuildingDetailViewController::requestLikeBuilding);
    // At this point nothing is loaded: share and hotline are disabled, and follow stays disabled
    // until the state answer arrives.
    updateActionAvailability();
}

void BuildingDetailViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Hidden on every appearance, since this screen draws its own top bar.
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
}

void BuildingDetailViewController::initBottomView()
{
    const int W = Device::screenWidth();
    auto *bar = new View(QRect(0, Device::screenHeight() - 60, W, 60), view());
    bar->setObjectName(QStringLiteral("bottomBar"));
    bar->setBackgroundColor(Qt::transparent);
    m_scrollView = new ScrollView(QRect(0, 0, W, 60), bar);
    m_scrollView->setObjectName(QStringLiteral("barScrollView"));
    m_scrollView->setDelegate(this);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    // Paging is off so nextPress can stop at kNextOffset rather than at a page boundary.
    m_scrollView->setPagingEnabled(false);
    m_scrollView->setScrollEnabled(true);

    // Five items share the width less 20, leaving room for the two 10-wide arrows; with W 320 each
    // item is 60 wide, the content 360, and the sixth item is reached by scrolling. Integer
    // division: W 375 gives 71.
    const int w = (W - 20) / 5;
    m_scrollView->setContentSize(QSizeF(kItemCount * w, 60));
    for (int i = 0; i < kItemCount; ++i) {
        // Items go in the content view so they move with the scroll.
        auto *item = new Button(QRect(i * w, 0, w, 60), m_scrollView->contentView());
        item->setObjectName(QString::fromUtf8(kBarItems[i].title));
        // Tags run from 1000 to 1005.
        item->setTag(kItemTagBase + i);
        connect(item, &Button::clicked, this, kBarItems[i].handler);
        auto *icon = new ImageView(QRect(17, 10, 25, 25), item);
        icon->setImageNamed(QString::fromLatin1(kBarItems[i].icon));
        auto *caption = new Label(QRect(0, 35, w, 10), item);
        caption->setText(QString::fromUtf8(kBarItems[i].title));
        caption->setFont(Label::systemFont(9));
        caption->setTextColor(kBarGreen);
        caption->setTextAlignment(Qt::AlignCenter);
        caption->setBackgroundColor(Qt::transparent);
        // The 3-high green marker and the 1-high grey line sit at the same top edge; selectItem
        // shows exactly one of them per item, so the chosen item gets the green strip and the
        // others the grey line.
        auto *marker = new View(QRect(0, 0, w, 3), item);
        marker->setObjectName(QStringLiteral("bottomTopView%1").arg(i));
        marker->setBackgroundColor(kBarGreen);
        auto *line = new View(QRect(0, 0, w, 1), item);
        line->setObjectName(QStringLiteral("bottomTopView%1Line").arg(i));
        line->setBackgroundColor(QColor(211, 211, 211));
        // Entry i of both lists belongs to item i; selectItem and showPage index them that way.
        m_markers.append(marker);
        m_lines.append(line);
    }
    // Home is marked from the start, though its page is only made once the record arrives.
    selectItem(0);

    // Hidden at first because the bar starts at offset 0; the next arrow starts shown.
    m_btnPrevious = new Button(QRect(0, 1, 10, 58), bar);
    m_btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    m_btnPrevious->setImageNamed(QStringLiteral("detail_nav_left.png"));
    m_btnPrevious->setBackgroundColor(QColor(243, 243, 243));
    m_btnPrevious->hide();
    connect(m_btnPrevious, &Button::clicked, this, &BuildingDetailViewController::previousPress);
    m_btnNext = new Button(QRect(W - 10, 1, 10, 58), bar);
    m_btnNext->setObjectName(QStringLiteral("btnNext"));
    m_btnNext->setImageNamed(QStringLiteral("detail_nav_right.png"));
    m_btnNext->setBackgroundColor(QColor(243, 243, 243));
    connect(m_btnNext, &Button::clicked, this, &BuildingDetailViewController::nextPress);
}

void BuildingDetailViewController::previousPress()
{
    // Animated; scrollViewDidScroll then fades the arrows to match the new offset.
    m_scrollView->setContentOffset(QPointF(0, 0), true);
}

void BuildingDetailViewController::nextPress()
{
    m_scrollView->setContentOffset(QPointF(kNextOffset, 0), true);
}

void BuildingDetailViewController::scrollViewDidScroll(ScrollView *scrollView)
{
    // The delegate is set before the arrows exist, so scroll events during initBottomView stop
    // here while m_btnPrevious is still null.
    if (scrollView != m_scrollView || !m_btnPrevious)
        return;
    const qreal x = scrollView->contentOffset().x();
    // x 50 shows both arrows, x 100 or more shows previous and hides next, x 0 hides previous and
    // shows next. A negative offset changes neither arrow.
    if (x > 0) {
        fadeThen(m_btnPrevious, 1, true);
        if (x >= kNextOffset)
            fadeThen(m_btnNext, 0, false);
        else
            fadeThen(m_btnNext, 1, true);
    } else if (x == 0) {
        fadeThen(m_btnPrevious, 0, false);
        fadeThen(m_btnNext, 1, true);
    }
}

// --- Pages ---

void BuildingDetailViewController::selectItem(int item)
{
    // Needs kItemCount entries in both lists, as initBottomView makes them. An item outside 0 to 5
    // hides every marker and shows every line.
    for (int i = 0; i < kItemCount; ++i) {
        m_markers.at(i)->setVisible(i == item);
        m_lines.at(i)->setVisible(i != item);
    }
}

void BuildingDetailViewController::showPage(QWidget *page, int item)
{
    // viewIfLoaded keeps a not yet loaded activities view from being loaded here; null pages are
    // skipped.
    const QList<QWidget *> pages = {m_detailHome, m_buildingIntroView, m_mapViewVC, m_traView, m_houseTypePicView,
                                    m_buildingAcViewVC ? m_buildingAcViewVC->viewIfLoaded() : nullptr};
    for (QWidget *other : pages)
        if (other && other != page)
            other->hide();
    // The activities page is not a child screen: tell it when it goes and
    // when it comes, so that it starts again at page 1 each time.
    if (m_buildingAcViewVC && page != m_buildingAcViewVC->viewIfLoaded() && m_buildingAcViewVC->isAppeared()) {
        // Reports a non-animated disappearance.
        m_buildingAcViewVC->beginAppearanceTransition(false, false);
        m_buildingAcViewVC->endAppearanceTransition();
    }
    // A null page, such as home before the record has arrived, shows nothing, but the other pages
    // are still hidden and the selection still moves.
    if (page) {
        page->show();
        page->raise();
    }
    // A negative item hides every marker but leaves the lines as selectItem last set them, so the
    // last chosen item still has no line.
    if (item >= 0)
        selectItem(item);
    else
        for (View *marker : m_markers)
            marker->hide();
}

void BuildingDetailViewController::buildingHomeBtnClicked()
{
    // m_detailHome is null until the first record arrives.
    showPage(m_detailHome, 0);
}

void BuildingDetailViewController::buildingIntroBtnClicked()
{
    // Made on the first press and kept; being held by QPointer, it is remade here if it was
    // destroyed.
    if (!m_buildingIntroView) {
        m_buildingIntroView = new BuildingIntroductionView(pageFrame(m_topHeight), view());
        m_buildingIntroView->setObjectName(QStringLiteral("buildingIntroView"));
    }
    showPage(m_buildingIntroView, 1);
}

void BuildingDetailViewController::mapBtnClicked()
{
    if (!m_mapViewVC) {
        // The map takes mapFrame, 10 shorter than the other pages.
        m_mapViewVC = new MapViewController(mapFrame(m_topHeight), view());
        m_mapViewVC->setObjectName(QStringLiteral("mapViewVC"));
    }
    showPage(m_mapViewVC, 2);
}

void BuildingDetailViewController::trafficBtnClicked()
{
    if (!m_traView) {
        m_traView = new TrafficView(pageFrame(m_topHeight), view());
        m_traView->setObjectName(QStringLiteral("traView"));
    }
    showPage(m_traView, 3);
}

void BuildingDetailViewController::houseTypeBtnClicked()
{
    if (!m_houseTypePicView) {
        m_houseTypePicView = new HouseTypePicView(pageFrame(m_topHeight), view());
        m_houseTypePicView->setObjectName(QStringLiteral("houseTypePicView"));
    }
    showPage(m_houseTypePicView, 4);
}

void BuildingDetailViewController::buildingActivityBtnClicked()
{
    if (!m_buildingAcViewVC) {
        // Owned by this screen, but only its view is shown: it is moved into this screen's view
        // instead of being pushed.
        m_buildingAcViewVC = new BuildingActivityViewController(this);
        m_buildingAcViewVC->setBuildingId(m_buildingId);
        QWidget *page = m_buildingAcViewVC->view();
        page->setObjectName(QStringLiteral("buildingAcViewVC"));
        page->setParent(view());
        page->setGeometry(pageFrame(m_topHeight));
    }
    QWidget *page = m_buildingAcViewVC->view();
    // Read before showPage so that choosing activities again while it is shown does not send a
    // second appearance; each new showing starts one, which brings it back to page 1.
    const bool wasShown = m_buildingAcViewVC->isAppeared();
    showPage(page, 5);
    if (!wasShown) {
        m_buildingAcViewVC->beginAppearanceTransition(true, false);
        m_buildingAcViewVC->endAppearanceTransition();
    }
}

void BuildingDetailViewController::toolBtnClicked()
{
    if (!m_toolViewVC) {
        // The tools page is not in the bar and showPage does not list it, so a later page choice
        // does not hide it; it only raises the chosen page above it.
        m_toolViewVC = new ToolViewController(this);
        QWidget *page = m_toolViewVC->view();
        page->setObjectName(QStringLiteral("toolViewVC"));
        page->setParent(view());
        page->setGeometry(pageFrame(m_topHeight));
    }
    // The tools lie on top of the page shown; the bar keeps its lines.
    QWidget *page = m_toolViewVC->view();
    page->show();
    page->raise();
    for (View *marker : m_markers)
        marker->hide();
}

// --- Loading the detail ---

void BuildingDetailViewController::loadData()
{
    requestBuildingDetail();
}

void BuildingDetailViewController::requestBuildingDetail()
{
    // The user's token goes as operator and the loading indicator goes over this view. A load
    // still running is dropped, and this screen is the context, so the callback never runs after
    // the screen is gone.
    m_record.load(m_buildingId, MobileData::sharedInstance().userToken(), this, view(),
                  [this] { requestBuildingDetailDone(); });
}

// The record is kept (with the position) in the global state by now.
void BuildingDetailViewController::requestBuildingDetailDone()
{
    // Clear before refill so a second answer does not append to the lists of the first; the home
    // page is made after the refill so it finds the lists filled.
    clearArrData();
    addDataToArr();
    initSubViews();
    updateActionAvailability();
}

void BuildingDetailViewController::clearArrData()
{
    MobileData &data = MobileData::sharedInstance();
    data.houseTypeArr().clear();
    data.effectiveTypeArr().clear();
    data.trafficTypeArr().clear();
    data.realScenArr().clear();
    data.sampleTypeArr().clear();
    data.setBuildingDetailBackImage(QString());
    data.setBuildingTrafficImage(QString());
    data.setBuildingIntroImage(QString());
}

void BuildingDetailViewController::addDataToArr()
{
    MobileData &data = MobileData::sharedInstance();
    // Lists receive pictures in record order, and for the three single pictures the last item of a
    // kind wins. For kinds "1", "1", "5", "9": realScenArr gets two addresses, the back picture is
    // set and "9" is skipped. An item with no picture still adds an empty address.
    for (const QJsonObject &item : m_record.items()) {
        Target target;
        if (!targetOf(BuildingDetailRecord::kindOf(item), &target))
            continue;
        const QString address = BuildingDetailRecord::pictureAddress(item);
        switch (target) {
        case Target::RealScene: data.realScenArr().append(address); break;
        case Target::Effective: data.effectiveTypeArr().append(address); break;
        case Target::HouseType: data.houseTypeArr().append(address); break;
        case Target::Sample: data.sampleTypeArr().append(address); break;
        case Target::TrafficList: data.trafficTypeArr().append(address); break;
        case Target::Back: data.setBuildingDetailBackImage(address); break;
        case Target::Traffic: data.setBuildingTrafficImage(address); break;
        case Target::Intro: data.setBuildingIntroImage(address); break;
        }
    }
}

void BuildingDetailViewController::initSubViews()
{
    // Made only once: later answers refill the lists but do not rebuild an existing home page.
    if (m_detailHome)
        return;
    // Added on top of whatever page is shown; the bar keeps its selection.
    m_detailHome = new DetailHomeView(homeFrame(m_topHeight), view());
    m_detailHome->setObjectName(QStringLiteral("detailHome"));
    // As delegate it calls recommendNowPress and orderNowPress.
    m_detailHome->setDelegate(this);
    m_detailHome->show();
    m_detailHome->raise();
}

// --- Follow ---

void BuildingDetailViewController::updateActionAvailability()
{
    // Share and hotline need the record; follow needs a known state, so that press has a tag to
    // read.
    if (m_shareBtn)
        m_shareBtn->setEnabled(m_record.isLoaded());
    if (m_phoneBtn)
        m_phoneBtn->setEnabled(m_record.isLoaded());
    if (m_favBtn)
        m_favBtn->setEnabled(m_follow.isKnown());
}

void BuildingDetailViewController::addFavBuilding(Button *sender)
{
    // Only a press that starts a sign-in sets this; Ignored and Sent leave it as it is.
    if (m_follow.press(sender) == BuildingFollow::Press::SigningIn)
        m_awaitingSignIn = true;
}

void BuildingDetailViewController::requestLikeBuilding()
{
    // Only the follow that asked for the sign-in goes out.
    if (!m_awaitingSignIn)
        return;
    // Cleared before replay so one sign-in sends at most one change.
    m_awaitingSignIn = false;
    m_follow.replay();
}

void BuildingDetailViewController::completeRequest(const HttpResponse &response, int type)
{
    // Transport errors are dropped with no message, as are answers once the follow button is gone.
    if (response.hasError() || !m_favBtn)
        return;
    const ServerAnswer answer(response);
    // The request type picks the handler; other types change nothing but still refresh the
    // buttons, so the follow button is enabled once the state answer is in.
    if (type == MaxRequestTypeIsCollect)
        m_follow.answerState(answer);
    else if (type == MaxRequestTypeAddCollect)
        m_follow.answerChange(answer);
    updateActionAvailability();
}

// --- Hotline, share ---

void BuildingDetailViewController::callTelFun()
{
    // Does nothing until the record is loaded, matching the disabled button.
    if (!m_record.isLoaded())
        return;
    UrlOpener::open(m_record.hotlineUrl());
}

void BuildingDetailViewController::shareButtonPressed()
{
    if (!m_record.isLoaded())
        return;
    // The panel gets this screen as delegate; the title is the record's name, with the share link
    // and no picture.
    auto *panel = new ShareView(this, 2);
    panel->showWithShareTitle(m_record.text(QStringLiteral("name")), QString(), m_record.shareLink(), QImage());
}

void BuildingDetailViewController::shareView_presentModalViewController(ViewController *)
{
}

void BuildingDetailViewController::shareView_successShare()
{
}

void BuildingDetailViewController::messageComposeViewController(MessageComposer *controller, MessageComposeResult)
{
    // The result is ignored; a null composer is left alone.
    if (controller)
        controller->dismissViewController(true);
}

// --- Hand-over, activities, back ---

void BuildingDetailViewController::recommendNowPress()
{
    handOver(QStringLiteral("jumpType_recommend"));
}

void BuildingDetailViewController::orderNowPress()
{
    handOver(QStringLiteral("jumpType_order"));
}

void BuildingDetailViewController::handOver(const QString &jumpType)
{
    // No hand-over without a record, since the object is built from it.
    if (!m_record.isLoaded())
        return;
    const QVariantMap handOff = m_record.handOff(jumpType);
    // The screen starts closing before the notification goes out.
    btnClick();
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeTabSelected_notification"), handOff);
}

void BuildingDetailViewController::buildDetail_showBuildingInfoDetail_notification(const QVariantMap &object)
{
    // Stored even when no news is opened, so selectedNewsIndex() still reports it.
    m_selectedNewsIndex = JsonReader::text(QJsonValue::fromVariant(object.value(QStringLiteral("selectedNewsIndex"))));
    NavigationController *navigation = navigationController();
    // Only the activities page of the detail on top opens its news.
    if (!navigation || navigation->topViewController() != this || m_closing)
        return;
    auto *news = new InfoDetailViewController;
    news->setSelectedNewsIndex(m_selectedNewsIndex);
    navigation->pushViewController(news, true);
}

void BuildingDetailViewController::btnClick()
{
    // Guards a second close, such as back pressed after a hand-over.
    if (m_closing)
        return;
    m_closing = true;
    if (m_mapViewVC)
        m_mapViewVC->deallocMapView();
    NavigationController *navigation = navigationController();
    // Only a navigation that was slid in is closed; otherwise the screen is only marked as
    // closing.
    if (navigation && SlideIn::isSlidIn(navigation))
        SlideIn::close(navigation, SlideIn::Exit::ToRight);
}
