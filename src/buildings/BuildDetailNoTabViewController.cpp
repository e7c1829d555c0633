/*
 * Shows one project's detail page and routes its actions. setVCDatas() starts both the detail load
 * (m_record) and the follow state (m_follow). The detail request loads the view, whose loadView()
 * builds every block in code, so all widgets exist before requestBuildingDetailDone() fills them
 * through reloadViewData(). The blocks are stacked in one scroll page at positions derived from
 * the stored heights m_infoHeight and m_trafficHeight, which the layout passes and fold animations
 * update before restacking. Actions stay disabled until the detail is loaded. Sharing, following
 * and share points go through serverDataRequest, whose answers come back in completeRequest().
 */
#include "buildings/BuildDetailNoTabViewController.h"

#include "buildings/BuildDetailCountLabel.h"
#include "buildings/BuildDetailHouseTypeViewController.h"
#include "buildings/BuildDetailMapViewController.h"
#include "platform/Animator.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Config.h"
#include "platform/CycleBannerView.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/Label.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "platform/ShowBatch.h"
#include "platform/SlideIn.h"
#include "platform/UrlOpener.h"
#include "shell/RecordViews.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"
#include "widgets/PriceView.h"

#include <cmath>

using namespace platform;

namespace {

// Item kinds in the detail record, banner photos and house types, matched as text.
const QString kSourceTypeBannerPhoto = QStringLiteral("2");
const QString kSourceTypeHouseType = QStringLiteral("3");
const QColor kDetailGreen(27, 186, 21);
const QColor kCountColor(255, 87, 18);
// Left and right inset of every block.
constexpr int kBlockX = 5;
// Minimum height of an information row, and the height of the name block's rows.
constexpr int kInfoRowHeight = 18;
constexpr int kFoldHeight = 20;
// Duration of both fold animations.
constexpr int kFoldMs = 300;
// Height of the traffic block when folded.
constexpr int kTrafficFoldedHeight = 80;

// The nine information rows: key, title.
const QList<QPair<QString, QString>> &infoRowKeys()
{
    // The order is shared with infoRowNames() and m_infoRows: index i of each is the same row. Row
    // 1 is measured at 14 points in layoutInfoRows(), and the rows from index 2 on are the ones
    // that fold away.
    static const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("saleStartAt"), QStringLiteral("开盘时间:")},
        {QStringLiteral("characteristic"), QStringLiteral("楼盘特色:")},
        {QStringLiteral("buildingType"), QStringLiteral("物业类型:")},
        {QStringLiteral("fitmentLevelName"), QStringLiteral("装修情况:")},
        {QStringLiteral("buildingArea"), QStringLiteral("建筑面积:")},
        {QStringLiteral("propertyRightsName"), QStringLiteral("产权年限:")},
        {QStringLiteral("greeningRate"), QStringLiteral("绿化率:")},
        {QStringLiteral("propertyCompany"), QStringLiteral("物业公司:")},
        {QStringLiteral("deliveryTime"), QStringLiteral("交房时间:")},
    };
    return rows;
}
// Object names of the value labels, after the rows' outlets.
const QStringList &infoRowNames()
{
    // Same order as infoRowKeys(); the title labels get these names plus "_title".
    static const QStringList names = {
        QStringLiteral("buildInfo_saleStartAt"),   QStringLiteral("buildInfo_characteristic"),
        QStringLiteral("buildInfo_type"),          QStringLiteral("buildInfo_fitmentLevel"),
        QStringLiteral("buildInfo_buildingArea"),  QStringLiteral("buildInfo_propertyRights"),
        QStringLiteral("buildInfo_greeningRate"),  QStringLiteral("buildInfo_propertyCompany"),
        QStringLiteral("buildInfo_deliveryTime"),
    };
    return names;
}

// A transparent label in the system font, dark grey unless a colour is given.
Label *makeDetailLabel(const QRect &frame, QWidget *parent, const QString &name, qreal fontSize,
                 const QColor &color = QColor(51, 51, 51))
{
    auto *label = new Label(frame, parent);
    label->setObjectName(name);
    label->setFont(Label::systemFont(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

void setHeight(QWidget *w, int height)
{
    w->resize(w->width(), height);
}

int bottomOf(const QWidget *w)
{
    return w->y() + w->height();
}

} // namespace

BuildDetailNoTabViewController::BuildDetailNoTabViewController(QObject *parent)
    : ViewController(parent)
{
}

// A share-picture fetch still running is cancelled, since its callback opens a panel on this
// screen.
BuildDetailNoTabViewController::~BuildDetailNoTabViewController()
{
    if (m_sharePictureRequest)
        m_sharePictureRequest->cancel();
    NotificationCenter::defaultCenter().removeObserver(this, QStringLiteral("requestLikeBuilding"));
}

BuildDetailNoTabViewController *BuildDetailNoTabViewController::openFromHome(const QVariant &buildingId,
                                                                            NavigationController *navigation)
{
    // The detail load starts in setVCDatas() before the push, so nothing is made when there is no
    // navigation controller.
    if (!navigation)
        return nullptr;
    auto *detail = new BuildDetailNoTabViewController;
    // Makes backPress() pop and re-show the tab bar instead of sliding out.
    detail->setIsFromeHomeView(true);
    detail->setVCDatas(buildingId);
    navigation->pushViewController(detail, true);
    return detail;
}

BuildDetailNoTabViewController *BuildDetailNoTabViewController::openFromList(
    const QVariant &buildingId, BuildingDetailViewControllerDelegate *delegate, ViewController *host)
{
    if (!host)
        return nullptr;
    auto *detail = new BuildDetailNoTabViewController;
    // Gets its own navigation controller to slide in over host; backPress() later slides that out
    // to the right.
    auto *navigation = new NavigationController(detail);
    detail->setDelegate(delegate);
    detail->setVCDatas(buildingId);
    SlideIn::show(navigation, host);
    return detail;
}

void BuildDetailNoTabViewController::setDelegate(BuildingDetailViewControllerDelegate *delegate)
{
    m_delegate = delegate;
}

// Setting the id starts both requests. requestBuildingDetail() loads the view on the way, so the
// widgets reloadViewData() needs exist before the answer arrives.
void BuildDetailNoTabViewController::setVCDatas(const QVariant &buildingId)
{
    m_buildingId = buildingId;
    m_follow.setBuildingId(buildingId);
    requestBuildingDetail();
    m_follow.askState();
}

// --- View building ---

void BuildDetailNoTabViewController::loadView()
{
    // Every widget exists as soon as the view is loaded, before viewDidLoad() and before any
    // detail answer.
    ViewController::loadView();
    buildInterface();
}

View *BuildDetailNoTabViewController::makeBlock(const QString &name, const QString &caption, int y,
                                                int height, View **content)
{
    // A card inset kBlockX on each side, e.g. 365 wide on a 375-point screen, with a transparent
    // content view of the same size. The caption sits at (10, 8) and is 20 high, which is why rows
    // inside start at y 34.
    const int w = Device::screenWidth() - 2 * kBlockX;
    auto *block = new View(QRect(kBlockX, y, w, height), scrollContentView->contentView());
    block->setObjectName(name);
    block->setBackgroundColor(Qt::white);
    block->setCornerRadius(3);
    *content = new View(QRect(0, 0, w, height), block);
    (*content)->setBackgroundColor(Qt::transparent);
    if (!caption.isEmpty()) {
        Label *title = makeDetailLabel(QRect(10, 8, w - 20, 20), *content, name + QStringLiteral("_caption"), 15, kDetailGreen);
        title->setText(caption);
    }
    return block;
}

Button *BuildDetailNoTabViewController::makeFoldButton(QWidget *parent, ImageView **arrow, const QString &name)
{
    // The button spans the parent's width. Tag 2 means the block is open and a press folds it; tag
    // 1 means folded. The arrow is resized to 6.5×3.5, centred in the button and rounded outward:
    // on a 365-wide parent, (179.25, 8.25) becomes the rect (179, 8, 7, 4).
    auto *button = new Button(QRect(0, 0, parent->width(), kFoldHeight), parent);
    button->setObjectName(name);
    button->setTag(2);
    *arrow = new ImageView(QRect(0, 0, 13, 7), button);
    (*arrow)->setImageNamed(QStringLiteral("btn_fold.png"));
    (*arrow)->setGeometry(QRectF((parent->width() - 6.5) / 2, (kFoldHeight - 3.5) / 2, 6.5, 3.5).toAlignedRect());
    return button;
}

// The blocks in code, as the screen's layout file would hold them, then the
// page, banner and hotline bar around them.
void BuildDetailNoTabViewController::buildInterface()
{
    const int W = Device::screenWidth();
    const int H = Device::screenHeight();
    // Nothing on the view follows its size; the frames below are laid out once against the screen
    // size.
    View::setWidgetAutoresizingMask(view(), 0);
    view()->setStyleSheet(QString());
    if (auto *v = qobject_cast<View *>(view()))
        v->setBackgroundColor(QColor(238, 238, 238));

    // 1. The page: 64 points for the bars at the top, 50 for the hotline bar.
    scrollContentView = new ScrollView(QRect(0, 0, W, H - 114), view());
    // Every block goes into this page's content view.
    scrollContentView->setObjectName(QStringLiteral("scrollContentView"));
    scrollContentView->setBackgroundColor(Qt::transparent);

    // 2. The banner.
    cycleBannerView = new CycleBannerView(QRect(0, 0, W, 180), scrollContentView->contentView());
    // 180 points high. It loops and autoplays, and reloadViewData() turns looping off when there
    // is exactly one photo.
    cycleBannerView->setObjectName(QStringLiteral("cycleBannerView"));
    cycleBannerView->setDataSource(this);
    cycleBannerView->setDelegate(this);
    cycleBannerView->setLoops(true);
    cycleBannerView->setAutoplayInterval(5);

    // 3. The price view with the recommend and book buttons.
    priceView = new PriceView(QRect(0, bottomOf(cycleBannerView) + 5, W, 50), scrollContentView->contentView());
    priceView->setObjectName(QStringLiteral("priceView"));
    priceView->recommendNow()->setObjectName(QStringLiteral("recommendNowButton"));
    priceView->orderNow()->setObjectName(QStringLiteral("orderNowButton"));
    // The price view's two buttons lead to recommendNowPress() and orderNowPress().
    connect(priceView->recommendNow(), &Button::clicked, this, [this] { recommendNowPress(priceView->recommendNow()); });
    connect(priceView->orderNow(), &Button::clicked, this, [this] { orderNowPress(priceView->orderNow()); });

    // 4. The name block, centred, with a dotted rule along its bottom.
    View *nameContent = nullptr;
    // 124 high, 5 below the price view; its content view is kept as buildInfoContentView. Rows:
    // name and area at y 8, selling point at 34, discount at 54, price and recommend count at 76,
    // discount time and booked count at 98.
    buildNameView = makeBlock(QStringLiteral("buildNameView"), QString(), bottomOf(priceView) + 5, 124, &nameContent);
    buildInfoContentView = nameContent;
    const int bw = buildNameView->width();
    buildNameView_name = makeDetailLabel(QRect(10, 8, 150, 22), nameContent, QStringLiteral("buildNameView_name"), 17, kDetailGreen);
    buildNameView_name->setFont(Label::boldSystemFont(17));
    // Placed here only for now; reloadViewData() moves it to 10 points after the name's measured
    // width.
    buildNameView_area = makeDetailLabel(QRect(170, 8, 120, 22), nameContent, QStringLiteral("buildNameView_area"), 14,
                                   QColor(102, 102, 102));
    buildNameView_subtitle = makeDetailLabel(QRect(10, 34, bw - 20, kInfoRowHeight), nameContent,
                                       QStringLiteral("buildNameView_subtitle"), 13, QColor(102, 102, 102));
    buildNameView_huiPrice = makeDetailLabel(QRect(10, 54, bw - 20, kInfoRowHeight), nameContent,
                                       QStringLiteral("buildNameView_huiPrice"), 13, QColor(235, 92, 33));
    buildNameView_averagePrice_title = makeDetailLabel(QRect(10, 76, 40, kInfoRowHeight), nameContent,
                                                 QStringLiteral("buildNameView_averagePrice_title"), 13);
    buildNameView_averagePrice = makeDetailLabel(QRect(50, 76, 120, kInfoRowHeight), nameContent,
                                           QStringLiteral("buildNameView_averagePrice"), 13, QColor(251, 69, 30));
    Label *recommendCaption = makeDetailLabel(QRect(175, 76, 50, kInfoRowHeight), nameContent, QString(), 12,
                                        QColor(153, 153, 153));
    recommendCaption->setText(QStringLiteral("成功推荐"));
    // Count labels colour the number within their text.
    buildNameView_recommendNum = new BuildDetailCountLabel(QRect(227, 76, bw - 232, kInfoRowHeight), nameContent);
    buildNameView_recommendNum->setObjectName(QStringLiteral("buildNameView_recommendNum"));
    buildNameView_recommendNum->setFont(Label::systemFont(13));
    Label *orderCaption = makeDetailLabel(QRect(175, 98, 50, kInfoRowHeight), nameContent, QString(), 12,
                                    QColor(153, 153, 153));
    orderCaption->setText(QStringLiteral("已预约"));
    buildNameView_orderedNum = new BuildDetailCountLabel(QRect(227, 98, bw - 232, kInfoRowHeight), nameContent);
    buildNameView_orderedNum->setObjectName(QStringLiteral("buildNameView_orderedNum"));
    buildNameView_orderedNum->setFont(Label::systemFont(13));
    buildNameView_discountTime = makeDetailLabel(QRect(10, 98, 160, kInfoRowHeight), nameContent,
                                           QStringLiteral("buildNameView_discountTime"), 12, QColor(153, 153, 153));
    const QPixmap rule = Images::named(QStringLiteral("bg_linebottom.png"));
    // At least 1 so the division below is never by zero. Enough copies are laid to cover the
    // screen width: a 4-point tile on a 375-point screen gives 94 copies, 376 wide. The rule sits
    // 3 points above the content's bottom.
    const int ruleWidth = qMax(1, qRound(rule.deviceIndependentSize().width()));
    const int copies = int(std::ceil(double(W) / ruleWidth));
    auto *dottedRule = new View(QRect(0, nameContent->height() - 2 - 1, copies * ruleWidth, 1), nameContent);
    dottedRule->setUserInteractionEnabled(false);
    dottedRule->setBackgroundPattern(rule, QSize(ruleWidth, 1));

    // 5. The information block: nine rows and the fold button.
    View *infoContent = nullptr;
    // Made 10 high and grown below to fit its rows.
    buildInfoView = makeBlock(QStringLiteral("buildInfoView"), QStringLiteral("楼盘信息"),
                              bottomOf(buildNameView) + 10, 10, &infoContent);
    buildIntroduceContentView = infoContent;
    // Rows start under the caption, 18 high with 5 between. The ninth row is at 34 + 8 × 23 = 218
    // and ends at 236, so the fold button sits at 236 and the block is 256 high before any text is
    // measured.
    int rowY = 34;
    for (int i = 0; i < infoRowKeys().size(); ++i) {
        Label *title = makeDetailLabel(QRect(10, rowY, 70, kInfoRowHeight), infoContent, infoRowNames().at(i) + QStringLiteral("_title"),
                                 13, QColor(153, 153, 153));
        title->setText(infoRowKeys().at(i).second);
        Label *value = makeDetailLabel(QRect(82, rowY, bw - 92, kInfoRowHeight), infoContent, infoRowNames().at(i), 13);
        value->setNumberOfLines(0);
        value->setLineBreakMode(LineBreakMode::WordWrap);
        m_infoRows.append(qMakePair(title, value));
        rowY += kInfoRowHeight + 5;
    }
    btnContraction = makeFoldButton(infoContent, &buildInfoViewFoldImage, QStringLiteral("btnContraction"));
    btnContraction->move(0, bottomOf(m_infoRows.last().second));
    setHeight(buildInfoView, bottomOf(btnContraction));
    setHeight(infoContent, buildInfoView->height());
    // The laid-out height that the blocks below are stacked by, through stackedMapY().
    m_infoHeight = buildInfoView->height();
    connect(btnContraction, &Button::clicked, this, [this] { expandAndPackUpBuildIntroduction(btnContraction); });

    // 6. The map block, the traffic block and the house-type block.
    View *mapContent = nullptr;
    mapView = makeBlock(QStringLiteral("mapView"), QStringLiteral("楼盘位置"), bottomOf(buildInfoView) + 10, 200,
                        &mapContent);
    // The small map, 120 high under the caption.
    smallMapView = new MapView(QRect(10, 34, bw - 20, 120), mapContent);
    smallMapView->setObjectName(QStringLiteral("smallMapView"));
    // A button with the same frame, made after the map so it lies over it, takes the taps that
    // open the full map.
    btnLookMap = new Button(smallMapView->geometry(), mapContent);
    btnLookMap->setObjectName(QStringLiteral("btnLookMap"));
    connect(btnLookMap, &Button::clicked, this, [this] { btnLookMapPress(btnLookMap); });
    // The address, in up to two lines under the map.
    addressLabel = makeDetailLabel(QRect(10, 160, bw - 20, 32), mapContent, QStringLiteral("addressLabel"), 13);
    addressLabel->setNumberOfLines(2);
    addressLabel->setLineBreakMode(LineBreakMode::WordWrap);

    // Made 80 high but resized to the fold button's bottom, 34 + 20 + 20 = 74, until
    // layoutTraffic() measures the text.
    trafficView = makeBlock(QStringLiteral("trafficView"), QStringLiteral("交通配套"), bottomOf(mapView) + 10, 80,
                            &trafficContentView);
    trafficView_trafficCfg = makeDetailLabel(QRect(10, 34, bw - 20, 20), trafficContentView,
                                       QStringLiteral("trafficView_trafficCfg"), 14);
    trafficView_trafficCfg->setNumberOfLines(0);
    trafficView_trafficCfg->setLineBreakMode(LineBreakMode::WordWrap);
    // Clipped, so that a folded label hides the lines past its height.
    trafficView_trafficCfg->setClipsToBounds(true);
    btnContraction_traffic = makeFoldButton(trafficContentView, &trafficViewFoldImage,
                                            QStringLiteral("btnContraction_traffic"));
    btnContraction_traffic->move(0, bottomOf(trafficView_trafficCfg));
    setHeight(trafficView, bottomOf(btnContraction_traffic));
    setHeight(trafficContentView, trafficView->height());
    // The height stackedHouseTypeY() uses.
    m_trafficHeight = trafficView->height();
    connect(btnContraction_traffic, &Button::clicked, this,
            [this] { expandAndPackUpBuildTraffic(btnContraction_traffic); });

    // 160 high, with a horizontal strip 110 high at y 40 for the tiles.
    houseTypeView = makeBlock(QStringLiteral("houseTypeView"), QStringLiteral("户型图"), bottomOf(trafficView) + 10,
                              160, &houseTypeContentView);
    houseTypeContentScrollView = new ScrollView(QRect(0, 40, houseTypeContentView->width(), 110), houseTypeContentView);
    houseTypeContentScrollView->setObjectName(QStringLiteral("houseTypeContentScrollView"));
    houseTypeContentScrollView->setBackgroundColor(Qt::transparent);
    houseTypeContentScrollView->setShowsHorizontalScrollIndicator(false);

    // 7. The page reaches the house-type block.
    scrollContentView->setContentSize(QSizeF(W, bottomOf(houseTypeView) + 10));

    // 8. The hotline bar, on the view itself.
    auto *hotline = new View(QRect(0, H - 114, W, 50), view());
    // The bar sits on the view itself at H − 114, right under the page, so it does not scroll.
    hotline->setObjectName(QStringLiteral("hotlineBar"));
    hotline->setBackgroundColor(QColor(72, 72, 72));
    // Reaching to 10 points before the bar's end, so that a whole number fits.
    lblPhoneNum = makeDetailLabel(QRect(W / 2 - 65, 0, W - (W / 2 - 65) - 10, 50), hotline, QStringLiteral("lblPhoneNum"),
                                  15, Qt::white);
    lblPhoneNum->setText(QStringLiteral("案场热线:"));
    // The round phone button (radius 20 on a 40-point square) sits 5 points left of the label.
    phoneButton = new Button(QRect(lblPhoneNum->x() - 45, 5, 40, 40), hotline);
    phoneButton->setObjectName(QStringLiteral("btnPhone"));
    phoneButton->setImageNamed(QStringLiteral("btn_anc_phone.png"));
    phoneButton->setBackgroundColor(QColor(67, 175, 60));
    phoneButton->setCornerRadius(20);
    connect(phoneButton, &Button::clicked, this, [this] { btnPhonePress(); });
}

void BuildDetailNoTabViewController::viewDidLoad()
{
    setTitle(QStringLiteral("楼盘详情"));
    navigationItem()->setLeftBarButtonItem(
        BarButtonItem::withImage(QStringLiteral("btn_back"), {25, 25}, [this] { backPress(); }, this));

    shareBtn = new Button(QRect(0, 0, 25, 25), nullptr);
    shareBtn->setObjectName(QStringLiteral("shareBtn"));
    shareBtn->setImageNamed(QStringLiteral("btn_share.png"));
    shareBtn->setImageNamed(QStringLiteral("btn_share_click.png"), Button::Highlighted);
    connect(shareBtn, &Button::clicked, this, [this] { shareButtonPressed(); });
    favBtn = new Button(QRect(0, 0, 25, 25), nullptr);
    favBtn->setObjectName(QStringLiteral("favBtn"));
    favBtn->setImageNamed(QStringLiteral("btn_like.png"));
    favBtn->setImageNamed(QStringLiteral("btn_like_click.png"), Button::Highlighted);
    connect(favBtn, &Button::clicked, this, [this] { addFavBuilding(favBtn); });

    // Broker types 1 and 2 get only the share button. For them favBtn is deleted and set to null,
    // which updateActionAvailability() and m_follow.attach() then receive. Other types get both
    // buttons in one 60×25 container, share at x 0 and follow at x 35.
    const int type = MobileData::sharedInstance().brokerTypeValue();
    if (type == 1 || type == 2) {
        delete favBtn;
        favBtn = nullptr;
        navigationItem()->setRightBarButtonItem(BarButtonItem::withCustomView(shareBtn, {}, this));
    } else {
        auto *pair = new QWidget;
        pair->resize(60, 25);
        shareBtn->setParent(pair);
        shareBtn->move(0, 0);
        favBtn->setParent(pair);
        favBtn->move(35, 0);
        navigationItem()->setRightBarButtonItem(BarButtonItem::withCustomView(pair, {}, this));
    }

    // A requestLikeBuilding notice replays the follow action; the destructor removes this
    // observer.
    NotificationCenter::defaultCenter().addObserver(QStringLiteral("requestLikeBuilding"), this,
                                                    &BuildDetailNoTabViewController::requestLikeBuilding);
    serverDataRequest = new MaxServerDataRequest(this);
    serverDataRequest->setDelegate(this);
    m_follow.attach(this, serverDataRequest, favBtn);
    // Every action starts disabled until the detail and the follow state arrive.
    updateActionAvailability();
}

void BuildDetailNoTabViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Shows the navigation bar and hides the tab bar on every appearance.
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("hiddenSystemTabbar_notification"));
}

// --- Detail ---

void BuildDetailNoTabViewController::requestBuildingDetail()
{
    // The indicator over the view loads the view now.
    m_record.load(m_buildingId, QVariant(), this, view(), [this] { requestBuildingDetailDone(); });
}

// The record is kept (with the position) in the global state by now.
void BuildDetailNoTabViewController::requestBuildingDetailDone()
{
    // Fills the widgets first, then enables the actions that need the record.
    reloadViewData();
    updateActionAvailability();
}

void BuildDetailNoTabViewController::reloadViewData()
{
    // 1. Banner photos.
    aryBannerImages.clear();
    // Banner photos are items of kind "2" that have a picture. The first one's address is also
    // stored in MobileData as the detail's back image.
    for (const QJsonObject &item : m_record.itemsOfKind(kSourceTypeBannerPhoto)) {
        if (!BuildingDetailRecord::hasPicture(item))
            continue;
        const QString address = BuildingDetailRecord::pictureAddress(item);
        if (aryBannerImages.isEmpty())
            MobileData::sharedInstance().setBuildingDetailBackImage(address);
        aryBannerImages.append(address);
    }
    // Exactly one photo does not loop; with none, the banner shows the placeholder from
    // cycleBannerViewPlaceHolderImageOfZeroBanner().
    cycleBannerView->setLoops(aryBannerImages.size() != 1);
    cycleBannerView->reloadData();

    // 2.–3. Commission; organisations neither recommend nor book.
    priceView->configViewWithPrice(m_record.text(QStringLiteral("ratio")));
    const int type = MobileData::sharedInstance().brokerTypeValue();
    if (type == 1 || type == 2) {
        priceView->recommendNow()->hide();
        priceView->orderNow()->hide();
    }

    // 4.–8. Name block.
    buildNameView_name->setText(m_record.text(QStringLiteral("name")));
    // The name is measured at unbounded width and its label sized to fit. The area label goes 10
    // points after it, e.g. x = 10 + 96 + 10 = 116 for a 96-wide name.
    const QSizeF nameSize = Label::textSize(buildNameView_name->text(), buildNameView_name->font(),
                                            QSizeF(0, buildNameView_name->height()), buildNameView_name->lineBreakMode());
    buildNameView_name->resize(int(std::ceil(nameSize.width())), buildNameView_name->height());
    buildNameView_area->setText(QStringLiteral("[%1]").arg(m_record.text(QStringLiteral("area"))));
    buildNameView_area->move(buildNameView_name->x() + buildNameView_name->width() + 10,
                             buildNameView_area->y());
    buildNameView_subtitle->setText(m_record.text(QStringLiteral("salePoint")));
    buildNameView_huiPrice->setText(m_record.text(QStringLiteral("discount")));
    const QString price = m_record.text(QStringLiteral("price"));
    // Without an average price, the total price range is shown in 万 instead of the price per ㎡.
    if (price.isEmpty()) {
        buildNameView_averagePrice_title->setText(QStringLiteral("总价:"));
        buildNameView_averagePrice->setText(QStringLiteral("%1万").arg(m_record.text(QStringLiteral("pricePerSuiteScope"))));
    } else {
        buildNameView_averagePrice_title->setText(QStringLiteral("均价:"));
        buildNameView_averagePrice->setText(QStringLiteral("%1/㎡").arg(price));
    }
    // Each count's number is coloured within its text, e.g. "128次".
    buildNameView_recommendNum->setCount(QStringLiteral("%@次"), m_record.text(QStringLiteral("recommendedNum")), kCountColor);
    buildNameView_orderedNum->setCount(QStringLiteral("%@人"), m_record.text(QStringLiteral("bespeakNum")), kCountColor);
    buildNameView_discountTime->setText(QStringLiteral("优惠时间:%1").arg(m_record.text(QStringLiteral("discountEndTime"))));

    // 9.–11. Information rows, then fold them.
    layoutInfoRows();
    // A toggle. From the open state the block was built in (tag 2), this folds it to its first two
    // rows and saves the measured height in m_infoOpenHeight.
    expandAndPackUpBuildIntroduction(btnContraction);

    // 12.–13. Small map and address.
    setMapRegionWithCoordinate();
    addressLabel->setText(m_record.text(QStringLiteral("address")));

    // 14.–15. Traffic text, then fold it.
    layoutTraffic();
    // Likewise folds the traffic block to kTrafficFoldedHeight when it is open.
    expandAndPackUpBuildTraffic(btnContraction_traffic);

    // 16.–17. House types and hotline.
    init_houseTypeContentScrollView();
    lblPhoneNum->setText(QStringLiteral("案场热线: %1").arg(m_record.text(QStringLiteral("hotline"))));
}

void BuildDetailNoTabViewController::layoutInfoRows()
{
    // Rows are laid out from the first row's y. Each value label is as tall as its text at its
    // width but never under 18 points, and the next row starts 5 below. A value needing 36 points
    // is 36 high and moves the next row 41 down.
    int y = m_infoRows.first().second->y();
    for (int i = 0; i < m_infoRows.size(); ++i) {
        Label *title = m_infoRows.at(i).first;
        Label *value = m_infoRows.at(i).second;
        value->setText(m_record.text(infoRowKeys().at(i).first));
        // Row 1 (characteristic) is measured at 14 points; the other rows in their own font.
        const QFont font = i == 1 ? Label::systemFont(14) : value->font();
        const QSizeF needed = Label::textSize(value->text(), font, QSizeF(value->width(), 0), value->lineBreakMode());
        value->setGeometry(value->x(), y, value->width(), qMax(kInfoRowHeight, int(std::ceil(needed.height()))));
        title->move(title->x(), y);
        y = bottomOf(value) + 5;
    }
    // The fold button under the last row; the blocks below follow the new height.
    const int lastBottom = bottomOf(m_infoRows.last().second);
    btnContraction->move(0, lastBottom);
    const int newHeight = lastBottom + kFoldHeight;
    // dy is how much the block grew, and the page's content grows by the same amount. The blocks
    // below move unanimated to their stacked places.
    const int dy = newHeight - buildInfoView->height();
    setHeight(buildInfoView, newHeight);
    setHeight(buildIntroduceContentView, newHeight);
    m_infoHeight = newHeight;
    restackBlocks(nullptr);
    scrollContentView->setContentSize(scrollContentView->contentSize() + QSizeF(0, dy));
}

void BuildDetailNoTabViewController::layoutTraffic()
{
    // The text is measured at 14 points across the label's width. The block is then the label's
    // bottom plus the fold button, 34 + h + 20.
    trafficView_trafficCfg->setText(m_record.text(QStringLiteral("trafficCfg")));
    const QSizeF needed = Label::textSize(trafficView_trafficCfg->text(), Label::systemFont(14),
                                          QSizeF(trafficView_trafficCfg->width(), 0), LineBreakMode::WordWrap);
    setHeight(trafficView_trafficCfg, int(std::ceil(needed.height())));
    btnContraction_traffic->move(0, bottomOf(trafficView_trafficCfg));
    const int newHeight = bottomOf(btnContraction_traffic);
    // dy feeds the page's content size, as in layoutInfoRows().
    const int dy = newHeight - trafficView->height();
    setHeight(trafficView, newHeight);
    setHeight(trafficContentView, newHeight);
    m_trafficHeight = newHeight;
    // The traffic block may still be moving with the information block's
    // fold: the house types go under where it ends up.
    houseTypeView->move(houseTypeView->x(), stackedHouseTypeY());
    scrollContentView->setContentSize(scrollContentView->contentSize() + QSizeF(0, dy));
}

void BuildDetailNoTabViewController::restackBlocks(Animator *animator)
{
    // Each block goes where the heights above put it, never "from where it
    // is": a block may still be moving with another fold.
    const QList<QPair<QWidget *, int>> blocks {
        {mapView, stackedMapY()}, {trafficView, stackedTrafficY()}, {houseTypeView, stackedHouseTypeY()}};
    for (const auto &[block, y] : blocks) {
        // Each block keeps its x.
        const QPoint to(block->x(), y);
        // With an animator the move becomes part of its animation; without one it is immediate.
        if (animator)
            animator->moveTo(block, to);
        else
            block->move(to);
    }
}

int BuildDetailNoTabViewController::stackedMapY() const
{
    // Each block lies 10 points below the one above it, placed by stored heights rather than
    // current frames. The information block starts at 374 (banner 0–180, price 185–235, name
    // 240–364). With m_infoHeight 256 the map is at 640 and the traffic block at 850, and with
    // m_trafficHeight 74 the house types are at 934.
    return buildInfoView->y() + m_infoHeight + 10;
}

int BuildDetailNoTabViewController::stackedTrafficY() const
{
    return stackedMapY() + mapView->height() + 10;
}

int BuildDetailNoTabViewController::stackedHouseTypeY() const
{
    return stackedTrafficY() + m_trafficHeight + 10;
}

void BuildDetailNoTabViewController::setMapRegionWithCoordinate()
{
    const MobileData &data = MobileData::sharedInstance();
    CoordinateRegion region;
    // The small map reads the position from MobileData at double precision and shows it with a
    // 0.05-degree span, set without animation.
    region.center.latitude = JsonReader::leadingNumber(data.latitude());
    region.center.longitude = JsonReader::leadingNumber(data.longtitude());
    region.span = {0.05, 0.05};
    smallMapView->setRegion(region, false);
}

void BuildDetailNoTabViewController::init_houseTypeContentScrollView()
{
    // The strip is rebuilt from scratch on each reload.
    View::removeAllSubviews(houseTypeContentScrollView->contentView());
    const QList<QJsonObject> entries = houseTypeEntries();
    // Tiles are a third of the strip width less 30 for margins, spaced 10 apart from x 5. A
    // 330-wide strip gives w = 100, tiles at 5, 115 and 225, and a content width of 5 + 3 × 110 =
    // 335 for three entries.
    const qreal w = (houseTypeContentScrollView->width() - 30) / 3.0;
    const int tileHeight = houseTypeContentScrollView->height();
    QWidget *strip = houseTypeContentScrollView->contentView();
    // The tiles appear with one show of the strip.
    const ShowBatch batch(strip);
    for (int i = 0; i < entries.size(); ++i) {
        const QJsonObject &entry = entries.at(i);
        const QRectF tileFrame(5 + i * (w + 10), 0, w, tileHeight);
        auto *tile = new View(tileFrame.toRect(), strip);
        tile->setObjectName(QStringLiteral("houseTypeTile%1").arg(i));
        const int side = int(w);
        // A square picture as wide as the tile, with a 14-high bar at its bottom, 80 % black, that
        // carries the kind on the left and the area on the right.
        auto *picture = new ImageView(QRect(0, 0, side, side), tile);
        picture->setObjectName(QStringLiteral("houseTypePicture"));
        MobileData::sharedInstance().imageCacheWithURL(BuildingDetailRecord::pictureAddress(entry), picture, QString());
        auto *caption = new View(QRect(0, side - 14, side, 14), picture);
        caption->setBackgroundColor(QColor(0, 0, 0, int(0.8 * 255)));
        Label *area = makeDetailLabel(QRect(), caption, QStringLiteral("houseTypeArea"), 10, Qt::white);
        area->setText(JsonReader::text(entry, QStringLiteral("houseTypeArea")));
        // The area keeps its measured width; the kind gets what is left less 6 (2 at each end and
        // 2 between), never negative.
        const int areaWidth = int(std::ceil(Label::textSize(area->text(), area->font(), QSizeF(0, 14)).width()));
        // 2 points in from the bar's right end, as the kind is from its left:
        // the "㎡" is drawn whole.
        area->setGeometry(side - 2 - areaWidth, 0, areaWidth, 14);
        area->setTextAlignment(Qt::AlignRight);
        Label *kind = makeDetailLabel(QRect(2, 0, qMax(0, side - areaWidth - 6), 14), caption, QStringLiteral("houseType"), 10,
                                Qt::white);
        kind->setText(JsonReader::text(entry, QStringLiteral("houseType")));
        Label *desc = makeDetailLabel(QRect(0, side, side, tileHeight - side), tile, QStringLiteral("houseTypeDesc"), 12,
                                Qt::black);
        desc->setTextAlignment(Qt::AlignHCenter);
        desc->setText(JsonReader::text(entry, QStringLiteral("houseTypeDesc")));
        // The whole tile is a button whose tag is the entry's index, checked again in
        // clickImage().
        auto *button = new Button(QRect(0, 0, tile->width(), tile->height()), tile);
        button->setObjectName(QStringLiteral("houseTypeButton%1").arg(i));
        button->setTag(i);
        connect(button, &Button::clicked, this, [this, button] { clickImage(button); });
        tile->show();
    }
    houseTypeContentScrollView->setContentSize(QSizeF(5 + entries.size() * (w + 10), tileHeight));
}

QList<QJsonObject> BuildDetailNoTabViewController::houseTypeEntries() const
{
    // A tile per house type: as many as any project has.
    return RecordViews::first(m_record.itemsOfKind(kSourceTypeHouseType));
}

// --- Folding ---

void BuildDetailNoTabViewController::expandAndPackUpBuildIntroduction(Button *sender)
{
    // The tag holds the state: 2 open, 1 folded; any other tag does nothing.
    const int state = sender->tag();
    if (state != 1 && state != 2)
        return;
    QList<Label *> folding;
    // Rows from index 2 on fold away; the first two stay.
    for (int i = 2; i < m_infoRows.size(); ++i)
        folding << m_infoRows.at(i).first << m_infoRows.at(i).second;
    // A new animator for each press, started at the end.
    auto *animator = new Animator(kFoldMs);
    if (state == 2) {
        m_infoOpenHeight = buildIntroduceContentView->height();
        // The folded height ends 23.5 points under row 1, rounded up. With row 1 at 57–75 it is
        // 99, and the fold button moves to 79.
        const int folded = int(std::ceil(bottomOf(m_infoRows.at(1).second) + 23.5));
        const int d = m_infoOpenHeight - folded;
        animator->setGeometry(buildInfoView, QRect(buildInfoView->pos(), QSize(buildInfoView->width(), folded)));
        animator->setGeometry(buildIntroduceContentView, QRect(0, 0, buildIntroduceContentView->width(), folded));
        animator->moveTo(btnContraction, QPoint(0, folded - kFoldHeight));
        for (Label *l : folding)
            animator->fadeTo(l, 0);
        // Set before restacking so the blocks below head for where the folded block will end. The
        // content then shrinks by the height lost.
        m_infoHeight = folded;
        restackBlocks(animator);
        scrollContentView->setContentSize(scrollContentView->contentSize() - QSizeF(0, d));
        // The labels are hidden once the fade ends, not before.
        animator->onFinished(this, [folding](bool) {
            for (Label *l : folding)
                l->hide();
        });
        buildInfoViewFoldImage->setImageNamed(QStringLiteral("btn_unfold.png"));
        sender->setTag(1);
    } else {
        // d is how far the block grows back to the height saved when it folded.
        const int d = m_infoOpenHeight - buildIntroduceContentView->height();
        // Shown at once so they can fade in from their faded state.
        for (Label *l : folding)
            l->show();
        animator->setGeometry(buildInfoView, QRect(buildInfoView->pos(), QSize(buildInfoView->width(), m_infoOpenHeight)));
        animator->setGeometry(buildIntroduceContentView, QRect(0, 0, buildIntroduceContentView->width(), m_infoOpenHeight));
        animator->moveTo(btnContraction, QPoint(0, m_infoOpenHeight - kFoldHeight));
        for (Label *l : folding)
            animator->fadeTo(l, 1);
        m_infoHeight = m_infoOpenHeight;
        restackBlocks(animator);
        scrollContentView->setContentSize(scrollContentView->contentSize() + QSizeF(0, d));
        buildInfoViewFoldImage->setImageNamed(QStringLiteral("btn_fold.png"));
        sender->setTag(2);
    }
    animator->start();
}

void BuildDetailNoTabViewController::expandAndPackUpBuildTraffic(Button *sender)
{
    const int state = sender->tag();
    if (state != 1 && state != 2)
        return;
    auto *animator = new Animator(kFoldMs);
    int d = 0;
    int height = 0;
    if (state == 2) {
        // The open height is saved so it can be restored. For example, open at 154: folding to 80
        // gives d = −74, so a 100-high text label shrinks to 26 and the fold button moves to 60.
        m_trafficOpenHeight = trafficContentView->height();
        height = kTrafficFoldedHeight;
        d = -(m_trafficOpenHeight - kTrafficFoldedHeight);
        trafficViewFoldImage->setImageNamed(QStringLiteral("btn_unfold.png"));
        sender->setTag(1);
    } else {
        height = m_trafficOpenHeight;
        d = m_trafficOpenHeight - trafficContentView->height();
        trafficViewFoldImage->setImageNamed(QStringLiteral("btn_fold.png"));
        sender->setTag(2);
    }
    // Where the block ends up, not where it is: the information block's
    // fold may be moving it right now, and this animation takes it over.
    m_trafficHeight = height;
    animator->setGeometry(trafficView, QRect(QPoint(trafficView->x(), stackedTrafficY()), QSize(trafficView->width(), height)));
    animator->setGeometry(trafficContentView, QRect(0, 0, trafficContentView->width(), height));
    // The text label changes by the same d, never below 0.
    animator->setGeometry(trafficView_trafficCfg,
                          QRect(trafficView_trafficCfg->pos(),
                                QSize(trafficView_trafficCfg->width(), qMax(0, trafficView_trafficCfg->height() + d))));
    animator->moveTo(btnContraction_traffic, QPoint(0, height - kFoldHeight));
    // The house-type block follows to its stacked place, and the page's content size changes by d.
    animator->moveTo(houseTypeView, QPoint(houseTypeView->x(), stackedHouseTypeY()));
    scrollContentView->setContentSize(scrollContentView->contentSize() + QSizeF(0, d));
    animator->start();
}

// --- Banner data source ---

QStringList BuildDetailNoTabViewController::cycleBannerViewImageURLs(CycleBannerView *)
{
    // The addresses collected in reloadViewData().
    return aryBannerImages;
}

ContentMode BuildDetailNoTabViewController::cycleBannerViewContentModeForImageIndex(CycleBannerView *, int)
{
    return ContentMode::ScaleToFill;
}

QString BuildDetailNoTabViewController::cycleBannerViewPlaceHolderImageOfZeroBanner(CycleBannerView *)
{
    // Shown when there are no banner photos.
    return QStringLiteral("building.jpg");
}

// --- Actions ---

void BuildDetailNoTabViewController::updateActionAvailability()
{
    // Share, phone, map, recommend and book need the loaded record; following needs the follow
    // state to be known.
    const bool hasDetail = m_record.isLoaded();
    if (shareBtn)
        shareBtn->setEnabled(hasDetail);
    if (favBtn)
        favBtn->setEnabled(m_follow.isKnown());
    if (phoneButton)
        phoneButton->setEnabled(hasDetail);
    if (btnLookMap)
        btnLookMap->setEnabled(hasDetail);
    if (priceView) {
        priceView->recommendNow()->setEnabled(hasDetail);
        priceView->orderNow()->setEnabled(hasDetail);
    }
}

void BuildDetailNoTabViewController::backPress()
{
    // Opened from home: popped, with the tab bar shown again. Otherwise slid out to the right
    // together with the navigation controller it came in with.
    if (m_isFromeHomeView) {
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
        NotificationCenter::defaultCenter().postNotification(QStringLiteral("showSystemTabbar_notification"));
        return;
    }
    if (NavigationController *nav = navigationController())
        SlideIn::close(nav, SlideIn::Exit::ToRight);
}

void BuildDetailNoTabViewController::addFavBuilding(Button *sender)
{
    m_follow.press(sender);
}

void BuildDetailNoTabViewController::requestLikeBuilding()
{
    // Replays the follow action when the requestLikeBuilding notice arrives.
    m_follow.replay();
}

void BuildDetailNoTabViewController::shareButtonPressed()
{
    // Ignored until the record is loaded, and while a share panel is on its way. The answer comes
    // to completeRequest() as MaxRequestTypeShareEntrance.
    if (!m_record.isLoaded() || m_shareOpening)
        return;
    serverDataRequest->entranceWidthID(m_record.text(QStringLiteral("id")), QStringLiteral("2"), view());
}

void BuildDetailNoTabViewController::openSharePanel(const QImage &picture)
{
    // Clears the guard set when the share answer came, so sharing can be pressed again.
    m_shareOpening = false;
    auto *panel = new ShareView(this, 2);
    // Title and content come from the share answer and the link from the record; the picture may
    // be null.
    panel->showWithShareTitle(JsonReader::text(QJsonValue::fromVariant(shareDataDic.value(QStringLiteral("title")))),
                              JsonReader::text(QJsonValue::fromVariant(shareDataDic.value(QStringLiteral("content")))),
                              m_record.shareLink(), picture);
}

void BuildDetailNoTabViewController::shareView_presentModalViewController(ViewController *)
{
    auto *composer = new MessageComposer;
    composer->setMessageComposeDelegate(this);
    const QString title = JsonReader::text(QJsonValue::fromVariant(shareDataDic.value(QStringLiteral("title"))));
    // The message body is the share title, then " --" and the download page.
    composer->setBody(QStringLiteral("%1 --%2").arg(title, Config::instance().shareDownloadPage()));
    presentViewController(composer, true);
}

void BuildDetailNoTabViewController::messageComposeViewController(MessageComposer *controller, MessageComposeResult)
{
    // Dismissed whatever the result.
    if (controller)
        controller->dismissViewController(true);
}

void BuildDetailNoTabViewController::shareView_successShare()
{
    // Share points are asked for only when a user is signed in, and with no view for an indicator.
    if (MobileData::sharedInstance().isLogin())
        serverDataRequest->addShareIntegralWithBrokerID(MobileData::sharedInstance().userToken(), m_buildingId,
                                                        nullptr);
}

void BuildDetailNoTabViewController::btnPhonePress()
{
    if (!m_record.isLoaded())
        return;
    auto *alert = new AlertView(QStringLiteral("提示"),
                                QStringLiteral("确认拨打 %1 ?").arg(m_record.text(QStringLiteral("hotline"))), this,
                                QStringLiteral("确认"), {QStringLiteral("取消")});
    // The tag is how alertViewClickedButtonAtIndex() tells this alert from others.
    alert->setTag(kHotlineAlertTag);
    alert->show();
}

void BuildDetailNoTabViewController::alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex)
{
    // Only button 0 of the hotline alert dials, through the record's hotline address.
    if (!alertView || alertView->tag() != kHotlineAlertTag || buttonIndex != 0)
        return;
    UrlOpener::open(m_record.hotlineUrl());
}

void BuildDetailNoTabViewController::btnLookMapPress(Button *)
{
    if (!m_record.isLoaded())
        return;
    // The map reads the position from the global state: make sure it holds
    // this project's, whatever another detail screen wrote since.
    MobileData &data = MobileData::sharedInstance();
    data.setLongtitude(m_record.text(QStringLiteral("addressX")));
    data.setLatitude(m_record.text(QStringLiteral("addressY")));
    auto *map = new BuildDetailMapViewController;
    map->configViewWithAddress(m_record.text(QStringLiteral("address")), m_record.text(QStringLiteral("name")));
    // Presented without animation in its own navigation controller; its back button dismisses it
    // the same way.
    presentViewController(new NavigationController(map), false);
}

void BuildDetailNoTabViewController::recommendNowPress(Button *)
{
    handOver(QStringLiteral("jumpType_recommend"), QStringLiteral("机构无法推荐"), true);
}

void BuildDetailNoTabViewController::orderNowPress(Button *)
{
    handOver(QStringLiteral("jumpType_order"), QStringLiteral("机构无法预约"), false);
}

void BuildDetailNoTabViewController::handOver(const QString &jumpType, const QString &organisationNotice,
                                              bool recommend)
{
    if (!m_record.isLoaded())
        return;
    MobileData &data = MobileData::sharedInstance();
    // Type 1 gets the notice and nothing else.
    if (data.brokerTypeValue() == 1) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(organisationNotice);
        return;
    }
    // The project record goes to MobileData and the hand-off data goes with the notice, for the
    // tab that takes over.
    data.setSelectedBuilding(m_record.record().toVariantMap());
    const QVariantMap handOff = m_record.handOff(jumpType);
    // The notice or the delegate may delete this screen, so self is checked after each before any
    // member is touched.
    QPointer<BuildDetailNoTabViewController> self(this);
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeTabSelected_notification"), handOff);
    if (!self)
        return;
    // The delegate is told which action led out of the screen.
    if (BuildingDetailViewControllerDelegate *d = m_delegate.get())
        recommend ? d->recommendNowBack() : d->orderNowBack();
    // Finally this screen closes, as backPress() does.
    if (self)
        backPress();
}

void BuildDetailNoTabViewController::clickImage(Button *sender)
{
    const QList<QJsonObject> entries = houseTypeEntries();
    // A tag outside the range of the current entries does nothing.
    if (!sender || sender->tag() < 0 || sender->tag() >= entries.size())
        return;
    auto *houseType = new BuildDetailHouseTypeViewController;
    // configViewWithData() loads the house-type screen's view and starts its request before the
    // push. With no navigation controller, the screen is deleted.
    houseType->configViewWithData(entries.at(sender->tag()).toVariantMap());
    if (NavigationController *nav = navigationController())
        nav->pushViewController(houseType, true);
    else
        delete houseType;
}

void BuildDetailNoTabViewController::showAlert(const QString &message)
{
    // An alert with one button and no delegate.
    auto *alert = new AlertView(QStringLiteral("提示"), message, nullptr, QStringLiteral("确认"));
    alert->show();
}

// --- Answers of the request client ---

void BuildDetailNoTabViewController::completeRequest(const HttpResponse &response, int type)
{
    // Failed responses are dropped for every request type.
    if (response.hasError())
        return;
    const ServerAnswer answer(response);
    switch (type) {
    case MaxRequestTypeIsCollect:
        // Follow state and follow changes go to m_follow, and the follow button's enablement is
        // updated after each.
        m_follow.answerState(answer);
        updateActionAvailability();
        break;
    case MaxRequestTypeAddCollect:
        m_follow.answerChange(answer);
        updateActionAvailability();
        break;
    case MaxRequestTypeShareEntrance: {
        // A refused share shows the server's reason and opens nothing.
        if (!answer.isAccepted()) {
            showAlert(answer.refusalText());
            break;
        }
        // The share data is kept for openSharePanel() and the message composer.
        shareDataDic = answer.objValueObject().toVariantMap();
        const QString picUrl = JsonReader::text(answer.objValueObject(), QStringLiteral("picUrl")).trimmed();
        const QUrl url(picUrl, QUrl::TolerantMode);
        m_shareOpening = true;
        // Without a usable absolute picture address, the panel opens at once without a picture.
        if (picUrl.isEmpty() || !url.isValid() || url.isRelative()) {
            openSharePanel(QImage());
            break;
        }
        // The panel opens once the picture has been fetched (or not).
        m_sharePictureRequest = HttpClient::shared().get(
            url, MobileData::sharedInstance().serverTimeOutSeconds() * 1000, this,
            [this](const HttpResponse &picture) {
                // A failed or undecodable picture opens the panel with a null image.
                openSharePanel(picture.hasError() ? QImage() : QImage::fromData(picture.body));
            });
        break;
    }
    default:
        break;
    }
}
