#include "buildings/BuildingHomeViewController.h"

#include "brokerage/EarnScoreViewController.h"
#include "buildings/BuildDetailNoTabViewController.h"
#include "buildings/InfoDetailViewController.h"

#include "account/LoginViewController.h"
#include "account/MaxLoginOrigin.h"
#include "buildings/BuildSearchViewController.h"
#include "buildings/BuildingListItem.h"
#include "buildings/BuildingListViewController.h"
#include "buildings/ChangeCityViewController.h"
#include "buildings/CustomBuildingView.h"
#include "buildings/RemotePicture.h"
#include "platform/HttpResponse.h"
#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Config.h"
#include "platform/CycleBannerView.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "platform/ShowBatch.h"
#include "platform/SlideIn.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/View.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/RecordViews.h"
#include "shell/ScreenRequest.h"
#include "shell/ServerAnswer.h"
#include "widgets/MaxBadgeLabel.h"

#include <optional>

#include <QJsonDocument>
#include <QTimer>

namespace {
const QString kHomeSelectedCity = QStringLiteral("homeSelectedCity");

void showAlert(const QString &message)
{
    (new platform::AlertView(QStringLiteral("提示"), message, nullptr, QStringLiteral("确认")))->show();
}

void postHomeNotification(const QString &name, const QVariantMap &object = {})
{
    if (object.isEmpty())
        platform::NotificationCenter::defaultCenter().postNotification(name);
    else
        platform::NotificationCenter::defaultCenter().postNotification(name, object);
}
} // namespace

BuildingHomeViewController::BuildingHomeViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("楼盘"));
}

BuildingHomeViewController::~BuildingHomeViewController()
{
    for (const QPointer<platform::HttpRequest> &request : {m_requestBanner, m_requestRecommendBuildingList})
        if (request)
            request->cancel();
}

// ---- Lifecycle ----

void BuildingHomeViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    const int topHeight = platform::Device::topHeight();
    const int w = platform::Device::screenWidth();
    setViewBackgroundColor(QColor(240, 240, 240));

    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);

    buildPage(topHeight, w);
    buildTopBar(topHeight, w);

    auto &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(QStringLiteral("changeLocationLabel"), this, &BuildingHomeViewController::changeLocationLabel);
    center.addObserver(QStringLiteral("getMyUnreadMsgNum_notification"), this,
                       &BuildingHomeViewController::getMyUnreadMsgNum_notification);

    MobileData &data = MobileData::sharedInstance();
    m_locationLabel->setText(data.homeSelectedCity());
    data.setLocationLabelText(m_locationLabel->text());
}

void BuildingHomeViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    if (navigationController())
        navigationController()->setNavigationBarHidden(true, false);
}

void BuildingHomeViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    if (m_locationLabel->text().isEmpty())
        changeCity();
    else
        reloadHomeDatas();

    if (MobileData::sharedInstance().isLogin())
        m_serverDataRequest->getMyUnreadMsgNumWithID(MobileData::sharedInstance().userToken(), nullptr);
    else
        m_badgeLabel_myMessages->setTextForNum(QStringLiteral("0"), false);

    enableEarningEntries();
}

void BuildingHomeViewController::enableEarningEntries()
{
    switch (MobileData::sharedInstance().brokerTypeValue()) {
    case 1: // organisation
    case 2: // store
        m_scoreButton->setEnabled(false);
        m_moneyButton->setEnabled(false);
        break;
    case 3: // second broker kind
        m_scoreButton->setEnabled(false);
        m_moneyButton->setEnabled(true);
        break;
    default:
        m_scoreButton->setEnabled(true);
        m_moneyButton->setEnabled(true);
        break;
    }
}

// ---- Layout ----

void BuildingHomeViewController::buildTopBar(int topHeight, int w)
{
    auto *bar = new platform::View(QRect(0, 0, w, topHeight + 44), view());
    bar->setBackgroundPatternNamed(QStringLiteral("toptit_bg.png"));

    auto *cityButton = new platform::Button(QRect(5, topHeight + 7, 80, 30), bar);
    cityButton->setObjectName(QStringLiteral("homeCityButton"));
    auto *cityIcon = new platform::ImageView(QRect(0, 3, 24, 24), cityButton);
    cityIcon->setImageNamed(QStringLiteral("btn_city.png"));
    connect(cityButton, &platform::Button::touchDown, cityIcon,
            [cityIcon] { cityIcon->setImageNamed(QStringLiteral("btn_city_on.png")); });
    connect(cityButton, &platform::Button::clicked, cityIcon,
            [cityIcon] { cityIcon->setImageNamed(QStringLiteral("btn_city.png")); });
    m_locationLabel = new platform::Label(QRect(27, 0, 53, 30), cityButton);
    m_locationLabel->setObjectName(QStringLiteral("locationLabel"));
    m_locationLabel->setFont(platform::Label::systemFont(13));
    m_locationLabel->setTextColor(Qt::white);
    connect(cityButton, &platform::Button::clicked, this, &BuildingHomeViewController::changeCity);

    auto *searchBox = new platform::View(QRect(88, qRound(topHeight + 5.5), w - 88 - 45, 33), bar);
    searchBox->setCornerRadius(15);
    searchBox->setBorderWidth(1.5);
    searchBox->setBorderColor(QColor(255, 255, 255, 120));
    searchBox->setBackgroundColor(QColor(255, 255, 255, 40));
    auto *magnifier = new platform::ImageView(QRect(10, 7, 20, 20), searchBox);
    magnifier->setImageNamed(QStringLiteral("ico_search.png"));
    auto *searchField = new platform::TextField(searchBox);
    searchField->setGeometry(35, 5, searchBox->width() - 40, 23);
    searchField->setTag(kSearchFieldTag);
    searchField->setObjectName(QStringLiteral("homeSearchField"));
    searchField->setPlaceholder(QStringLiteral("Search"));
    searchField->setPlaceholderColor(QColor(200, 200, 200));
    searchField->setBackgroundColor(Qt::transparent);
    searchField->setBorderStyle(platform::TextField::BorderStyle::None);
    searchField->setDelegate(this);
    // Only a tap opens the search; focus handed round the window never does.
    searchField->setFocusPolicy(Qt::ClickFocus);

    auto *messageFrame = new platform::Button(QRect(w - 38, topHeight + 7, 30, 30), bar);
    messageFrame->setObjectName(QStringLiteral("homeMessageFrame"));
    messageFrame->setBackgroundColor(QColor(255, 255, 255, 40));
    messageFrame->setCornerRadius(15);
    connect(messageFrame, &platform::Button::clicked, this, &BuildingHomeViewController::gotoMyMessage);
    m_myMessage = new platform::Button(QRect(2, 2, 25, 25), messageFrame);
    m_myMessage->setObjectName(QStringLiteral("homeMessageButton"));
    m_myMessage->setImageNamed(QStringLiteral("btn_mynews.png"));
    m_myMessage->setImageNamed(QStringLiteral("btn_mynews_on.png"), platform::Button::Highlighted);
    connect(m_myMessage, &platform::Button::clicked, this, &BuildingHomeViewController::gotoMyMessage);
    m_badgeLabel_myMessages = new MaxBadgeLabel(messageFrame, QStringLiteral("0"), 0);
    m_badgeLabel_myMessages->setObjectName(QStringLiteral("homeMessageBadge"));
}

platform::Button *BuildingHomeViewController::earningButton(const QRect &frame, const QString &icon,
                                                            const QString &title, const QString &subtitle)
{
    auto *button = new platform::Button(frame, m_scrollView->contentView());
    auto *picture = new platform::ImageView(QRect(20, 7, 31, 31), button);
    picture->setImageNamed(icon);
    auto *titleLabel = new platform::Label(QRect(60, 5, frame.width() - 60, 20), button);
    titleLabel->setFont(platform::Label::boldSystemFont(15));
    titleLabel->setTextColor(QColor(27, 186, 21));
    titleLabel->setText(title);
    auto *subLabel = new platform::Label(QRect(60, 24, frame.width() - 60, 16), button);
    subLabel->setFont(platform::Label::systemFont(12));
    subLabel->setTextColor(QColor(140, 140, 140));
    subLabel->setText(subtitle);
    return button;
}

void BuildingHomeViewController::buildPage(int topHeight, int w)
{
    m_scrollView = new platform::ScrollView(
        QRect(0, topHeight + 44, w, platform::Device::screenHeight() - 93 - topHeight), view());
    m_scrollView->setObjectName(QStringLiteral("homePage"));
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setBounces(false);
    QWidget *page = m_scrollView->contentView();
    int y = 0;

    m_cycleBannerView = new platform::CycleBannerView(QRect(0, y, w, kBannerHeight), page);
    m_cycleBannerView->setObjectName(QStringLiteral("homeBanner"));
    m_cycleBannerView->setLoops(true);
    m_cycleBannerView->setAutoplayInterval(5);
    m_cycleBannerView->setContentMode(platform::ContentMode::ScaleToFill);
    m_cycleBannerView->setSelectionHandler([this](int index) { gotoNewsDetail(index); });
    y += kBannerHeight;

    auto *band = new platform::View(QRect(0, y, w, 55), page);
    band->setBackgroundPatternNamed(QStringLiteral("twobtn_bg.png"));
    band->setBackgroundColor(Qt::white);
    m_scoreButton = earningButton(QRect(0, y + 5, w / 2, 45), QStringLiteral("btn_integral.png"),
                                  QStringLiteral("赚积分"), QStringLiteral("积分抵优惠"));
    m_scoreButton->setObjectName(QStringLiteral("scoreButton"));
    connect(m_scoreButton, &platform::Button::clicked, this, &BuildingHomeViewController::scoreButtonPressed);
    auto *rule = new platform::View(QRect(w / 2, y + 10, 1, 35), page);
    rule->setBackgroundColor(QColor(232, 232, 232));
    m_moneyButton = earningButton(QRect(w / 2 + 1, y + 5, w / 2 - 1, 45), QStringLiteral("btn_money.png"),
                                  QStringLiteral("赚佣金"), QStringLiteral("佣金可提现"));
    m_moneyButton->setObjectName(QStringLiteral("moneyButton"));
    connect(m_moneyButton, &platform::Button::clicked, this, &BuildingHomeViewController::moneyButtonPressed);
    y += 55;

    auto *mark = new platform::ImageView(QRect(10, y + 9, 14, 14), page);
    mark->setImageNamed(QStringLiteral("ico_tj.png"));
    auto *heading = new platform::Label(QRect(29, y, 120, 32), page);
    heading->setFont(platform::Label::boldSystemFont(13));
    heading->setText(QStringLiteral("推荐楼盘"));
    auto *more = new platform::Button(QRect(w - 40, y, 40, 32), page);
    more->setObjectName(QStringLiteral("moreBuildingButton"));
    more->setImageNamed(QStringLiteral("ico_more.png"));
    connect(more, &platform::Button::clicked, this, &BuildingHomeViewController::moreBuildingButtonPressed);
    y += 32;

    m_recommendBuildingListY = y;
    y += kStripHeight;

    auto *tip = new platform::View(QRect(0, y, w, 18), page);
    auto *tipIcon = new platform::ImageView(QRect(w / 2 - 60, 4, 10, 10), tip);
    tipIcon->setImageNamed(QStringLiteral("ico_tips.png"));
    auto *tipText = new platform::Label(QRect(0, 0, w, 18), tip);
    tipText->setFont(platform::Label::systemFont(10));
    tipText->setTextColor(QColor(150, 150, 150));
    tipText->setTextAlignment(Qt::AlignCenter);
    tipText->setText(QStringLiteral("左右滑动，显示其他"));
    y += 18;

    m_andmadeShareView = new platform::View(QRect(5, y + 5, w / 2 - 7, 45), page);
    m_andmadeShareView->setObjectName(QStringLiteral("shareTile"));
    m_andmadeShareView->setBackgroundColor(Qt::white);
    m_andmadeShareView->setCornerRadius(2);
    auto *shareIcon = new platform::ImageView(QRect(10, 7, 31, 31), m_andmadeShareView);
    shareIcon->setImageNamed(QStringLiteral("home_share"));
    auto *shareTitle = new platform::Label(QRect(48, 6, 100, 18), m_andmadeShareView);
    shareTitle->setFont(platform::Label::boldSystemFont(15));
    shareTitle->setText(QStringLiteral("一键分享"));
    auto *shareSub = new platform::Label(QRect(48, 25, 100, 14), m_andmadeShareView);
    shareSub->setFont(platform::Label::systemFont(9));
    shareSub->setTextColor(QColor(140, 140, 140));
    shareSub->setText(QStringLiteral("更多人关注澜岳"));
    platform::TapGestureRecognizer::attach(m_andmadeShareView.data(), this,
                                           &BuildingHomeViewController::andmadeShareViewSingleClicked);
    // The help tile of the right half is never shown and takes no touches.
    auto *help = new platform::View(QRect(w / 2 + 2, y + 5, w / 2 - 7, 45), page);
    help->setVisible(false);
    help->setUserInteractionEnabled(false);
    y += 55 + 40;

    m_scrollView->setContentSize(QSizeF(w, y));
}

// ---- Entries ----

void BuildingHomeViewController::changeCity()
{
    auto *chooser = new ChangeCityViewController;
    chooser->setFromPage(ChangeCityViewController::kFromHome);
    chooser->setSelectedCity(m_locationLabel->text());
    presentViewController(chooser, true);
}

bool BuildingHomeViewController::textFieldShouldBeginEditing(platform::TextField *textField)
{
    if (platform::View::widgetTag(textField) != kSearchFieldTag)
        return true;
    platform::NavigationController *host = navigationController();
    if (!host)
        return false;
    auto *search = new BuildSearchViewController;
    postHomeNotification(QStringLiteral("hiddenSystemTabbar_notification"));
    platform::SlideIn::show(search, host);
    return false;
}

void BuildingHomeViewController::gotoMyMessage()
{
    if (MobileData::sharedInstance().isLogin())
        postHomeNotification(QStringLiteral("gotoMyMessage_notification"), {{QStringLiteral("type"), QStringLiteral("m")}});
    else
        presentLogin(MaxLoginOrigin::MyMessage);
}

void BuildingHomeViewController::gotoNewsDetail(int index)
{
    if (index < 0 || index >= m_bannerArray.size())
        return;
    const QString newsId = JsonReader::text(m_bannerArray.at(index).toObject(), QStringLiteral("newsId"));
    platform::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    auto *detail = new InfoDetailViewController;
    detail->setSelectedNewsIndex(newsId);
    navigation->pushViewController(detail, true);
}

void BuildingHomeViewController::scoreButtonPressed()
{
    const MobileData &data = MobileData::sharedInstance();
    if (!data.userToken().isEmpty() && !data.telNum().isEmpty()) {
        gotoEarnScoreView();
        return;
    }
    platform::NotificationCenter::defaultCenter().addObserver(QStringLiteral("gotoEarnScoreView"), this,
                                                              &BuildingHomeViewController::gotoEarnScoreView);
    presentLogin(MaxLoginOrigin::EarnScore);
}

void BuildingHomeViewController::gotoEarnScoreView()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this, QStringLiteral("gotoEarnScoreView"));
    platform::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // Enabled again by the next appearance.
    if (m_scoreButton)
        m_scoreButton->setEnabled(false);
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("hiddenSystemTabbar_notification"));
    navigation->pushViewController(new EarnScoreViewController, true);
}

void BuildingHomeViewController::moneyButtonPressed()
{
    postHomeNotification(QStringLiteral("changeTabSelected_notification"),
         {{QStringLiteral("jumpType"), QStringLiteral("jumpType_recommend")},
          {QStringLiteral("city"), m_locationLabel->text()}});
}

void BuildingHomeViewController::moreBuildingButtonPressed()
{
    platform::NavigationController *host = navigationController();
    if (!host)
        return;
    auto *list = new BuildingListViewController;
    list->setSelectedCityStr(m_locationLabel->text());
    postHomeNotification(QStringLiteral("hiddenSystemTabbar_notification"));
    QPointer<BuildingListViewController> shown(list);
    platform::SlideIn::show(list, host, [shown] {
        if (shown)
            shown->queryData();
    });
}

void BuildingHomeViewController::gotoDetail(int tag)
{
    const QJsonObject item = m_recommendBuildingListArray.at(tag - kCardButtonTagBase).toObject();
    if (item.isEmpty())
        return;
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("hiddenSystemTabbar_notification"));
    BuildDetailNoTabViewController::openFromHome(BuildingListItem::id(item), navigationController());
}

void BuildingHomeViewController::presentLogin(const QString &fromWhere)
{
    auto *login = new LoginViewController;
    login->setFromWhere(fromWhere);
    presentViewController(new platform::NavigationController(login), true);
}

// ---- One-key share ----

void BuildingHomeViewController::andmadeShareViewSingleClicked(platform::TapGestureRecognizer *recognizer)
{
    if (recognizer && recognizer->numberOfTapsRequired() != 1)
        return;
    m_andmadeShareView->setUserInteractionEnabled(false);
    m_serverDataRequest->entranceWidthID(QString(), QString(), view());
}

void BuildingHomeViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    if (m_andmadeShareView)
        m_andmadeShareView->setUserInteractionEnabled(true);
    const ServerAnswer answer(response);
    // No count known: no badge, rather than the last count or a "0".
    if (type == MaxRequestTypeGetMyUnreadMsgNum && (response.hasError() || !answer.isAccepted()))
        m_badgeLabel_myMessages->setTextForNum(QStringLiteral("0"), false);
    if (response.hasError())
        return;
    if (!answer.isAccepted()) {
        showAlert(answer.refusalText());
        return;
    }
    if (type == MaxRequestTypeGetMyUnreadMsgNum) {
        const qint64 count = JsonReader::integer(answer.objValue());
        m_badgeLabel_myMessages->setTextForNum(count < 1 ? QStringLiteral("0") : answer.objValueText(), false);
        m_badgeLabel_myMessages->setCornerRadius(m_badgeLabel_myMessages->height() / 2.0);
        m_badgeLabel_myMessages->setClipsToBounds(true);
    } else if (type == MaxRequestTypeShareEntrance) {
        m_shareDataDic = answer.objValueObject();
        const QString picture = JsonReader::text(m_shareDataDic, QStringLiteral("picUrl"));
        if (picture.isEmpty()) {
            showShare(QImage());
            return;
        }
        // The picture is fetched without holding up the screen; the panel
        // opens once it is there (or without it when it cannot be had).
        platform::ImageLoader::shared().load(picture, this, [this](const QImage &image, const QString &) {
            showShare(image);
        });
    }
}

void BuildingHomeViewController::showShare(const QImage &image)
{
    auto *panel = new ShareView(this, 1);
    panel->showWithShareTitle(JsonReader::text(m_shareDataDic, QStringLiteral("title")),
                              JsonReader::text(m_shareDataDic, QStringLiteral("content")), QString(), image);
}

void BuildingHomeViewController::shareView_presentModalViewController(platform::ViewController *)
{
    auto *composer = new platform::MessageComposer;
    composer->setMessageComposeDelegate(this);
    composer->setBody(QStringLiteral("%1 --%2").arg(JsonReader::text(m_shareDataDic, QStringLiteral("title")),
                                                   platform::Config::instance().shareDownloadPage()));
    presentViewController(composer, true);
}

void BuildingHomeViewController::shareView_successShare()
{
}

void BuildingHomeViewController::messageComposeViewController(platform::MessageComposer *controller,
                                                               platform::MessageComposeResult)
{
    if (controller)
        controller->dismissViewController(true);
}

// ---- Notifications ----

void BuildingHomeViewController::changeLocationLabel()
{
    MobileData &data = MobileData::sharedInstance();
    m_locationLabel->setText(data.selectedCityString());
    data.setLocationLabelText(m_locationLabel->text());
    data.setSelectedCityString(QString());
    data.setHomeSelectedCity(m_locationLabel->text());
    platform::Animator::after(kStripDelayMs, this, [this] { getRecommendBuildList(); });
    platform::Animator::after(kBannerDelayMs, this, [this] { getBanner(); });
    MaxCommonHelper::userDefaults_setObjectWithObject(data.homeSelectedCity(), kHomeSelectedCity);
}

void BuildingHomeViewController::getMyUnreadMsgNum_notification()
{
    m_serverDataRequest->getMyUnreadMsgNumWithID(MobileData::sharedInstance().userToken(), nullptr);
}

// ---- Banner and strip ----

void BuildingHomeViewController::reloadHomeDatas()
{
    getRecommendBuildList();
    getBanner();
}

void BuildingHomeViewController::getRecommendBuildList()
{
    const QString city = m_locationLabel->text();
    m_requestRecommendBuildingList = ScreenRequest::get(
        QStringLiteral("%@/rest/building/queryBuilding/%@?isRecommand=%@&city=%@"),
        {QStringLiteral("1"), QStringLiteral("0"), city}, this,
        [this, city](const platform::HttpResponse &response, const ServerAnswer &answer) {
            if (response.hasError()) {
                showAlert(QStringLiteral("请求失败"));
                return;
            }
            // An answer for a city the home has left since is of no use.
            if (city != m_locationLabel->text())
                return;
            m_recommendBuildingListArray = answer.resultList();
            m_recommendBuildingListCount = int(m_recommendBuildingListArray.size());
            drawRecommendBuildingList();
        });
}

void BuildingHomeViewController::drawRecommendBuildingList()
{
    const int w = platform::Device::screenWidth();
    // One strip, its cards updated in place: a card whose project is the
    // same is left as it is, so an answer like the last changes nothing.
    platform::ScrollView *strip = m_recommendStrip;
    const bool made = !strip;
    if (made) {
        strip = new platform::ScrollView(QRect(0, m_recommendBuildingListY, w, kStripHeight), m_scrollView->contentView());
        m_recommendStrip = strip;
        strip->setObjectName(QStringLiteral("recommendStrip"));
        strip->setBackgroundColor(QColor(240, 240, 240));
        strip->setShowsHorizontalScrollIndicator(false);
        strip->setShowsVerticalScrollIndicator(false);
        strip->setPagingEnabled(false);
        strip->setScrollEnabled(true);
        m_cards.clear();
    }

    // A card per project, as many as anyone swipes through.
    const int n = RecordViews::bounded(m_recommendBuildingListCount);
    const double m = (w - 15) / 2.0;
    // The answer's pass builds (and paints) what is on screen; cards off it
    // are built in later passes, so that the first page comes sooner.
    const int built = m_cards.isEmpty() ? std::min(n, int(kCardsOnFirstPage))
                                        : std::min(n, int(m_cards.size()) + kLaterCardsPerPass);
    if (built < n && !m_laterCardsAsked) {
        m_laterCardsAsked = true;
        QTimer::singleShot(kLaterCardsDelayMs, this, [this] {
            m_laterCardsAsked = false;
            drawRecommendBuildingList();
        });
    }
    // New cards appear with one show of the strip's content.
    std::optional<platform::ShowBatch> batch;
    if (built > m_cards.size() + 1)
        batch.emplace(strip->contentView());
    for (int i = 0; i < built; ++i) {
        const QJsonObject item = m_recommendBuildingListArray.at(i).toObject();
        if (i < m_cards.size()) {
            if (m_cards.at(i).item != item)
                fillCard(m_cards[i], item);
            continue;
        }
        const double x = 5.0 * i + 5 + m * i + 5 * (i / 2);
        auto *card = new CustomBuildingView(QRectF(x, 5, m, 160).toRect(), strip->contentView());
        card->setBackgroundColor(Qt::white);
        card->promotionPic->setImageNamed(QStringLiteral("ico_jian.png"));
        auto *button = new platform::Button(QRect(0, 0, card->width(), card->height()), card);
        button->setTag(kCardButtonTagBase + i);
        connect(button, &platform::Button::clicked, this, [this, i] { gotoDetail(kCardButtonTagBase + i); });
        m_cards.append(StripCard {card, {}});
        fillCard(m_cards.last(), item);
        card->show();
    }
    while (m_cards.size() > built)
        delete m_cards.takeLast().view.data();
    const int contentWidth = (n / 2) * w + (n % 2 ? w / 2 : 0);
    if (strip->contentSize() != QSizeF(contentWidth, kStripHeight))
        strip->setContentSize(QSizeF(contentWidth, kStripHeight));
    if (made)
        strip->show();
}

void BuildingHomeViewController::fillCard(StripCard &card, const QJsonObject &item)
{
    card.item = item;
    CustomBuildingView *view = card.view;
    RemotePicture::show(view->buildingPic, JsonReader::text(item, QStringLiteral("picsrc")),
                        QStringLiteral("default_houseimg.png"));
    view->buildingName->setText(JsonReader::text(item, QStringLiteral("name")));
    view->buildingLocation->setText(BuildingListItem::areaText(item));
    view->attributeLabel->setText(JsonReader::text(item, QStringLiteral("salePoint")));
    const QString discount = JsonReader::text(item, QStringLiteral("discount"));
    if (!discount.isEmpty())
        view->discountImage->setImageNamed(QStringLiteral("ico_hui.png"));
    else
        view->discountImage->setImage(QPixmap());
    view->discountLabel->setText(discount);
    view->priceLabel->setText(BuildingListItem::priceText(item, false));
    const QStringList tags = BuildingListItem::typeTags(item);
    const QList<platform::Label *> labels = {view->label, view->label2, view->label3};
    for (int t = 0; t < labels.size(); ++t) {
        labels.at(t)->setText(tags.value(t));
        labels.at(t)->setVisible(t < tags.size());
    }
}

void BuildingHomeViewController::getBanner()
{
    const QString city = m_locationLabel->text();
    ScreenRequest::Options options;
    options.checkAccount = false;
    m_requestBanner = ScreenRequest::get(
        QStringLiteral("%@/%@/%@/queryBanners?type=&city=%@"), {QStringLiteral("rest"), QStringLiteral("news"), city},
        this,
        [this, city](const platform::HttpResponse &response, const ServerAnswer &) {
            if (response.hasError() || city != m_locationLabel->text())
                return;
            // A bare array of banner records; anything else shows no banner.
            m_bannerArray = QJsonDocument::fromJson(response.body).array();
            initArray();
        },
        options);
}

void BuildingHomeViewController::initArray()
{
    m_bannerImageArray.clear();
    for (int i = 0; i < 3 && i < m_bannerArray.size(); ++i)
        m_bannerImageArray.append(JsonReader::text(m_bannerArray.at(i).toObject(), QStringLiteral("picsrc")));
    // One picture does not go round; each answer decides anew, so a city
    // with one banner does not stop the next city's banner from going round.
    m_cycleBannerView->setLoops(m_bannerImageArray.size() != 1);
    // The same pictures as shown: the banner goes on as it is.
    if (m_bannerShown && m_cycleBannerView->imageURLs() == m_bannerImageArray)
        return;
    m_bannerShown = true;
    m_cycleBannerView->setImageURLs(m_bannerImageArray);
    m_cycleBannerView->reloadData();
}
