/*
 * Builds the broker's mine tab in code and fills it from the profile answer. viewDidLoad lays out
 * a header band, a commission strip overlapping the band's lower edge, a five-slot customer strip
 * and two menu rows, then creates the request client and subscribes to two notifications. Each
 * viewWillAppear sends the profile request and shows or hides the broker-only widgets.
 * completeRequest hands an accepted answer to showProfile, which writes the shared broker record
 * in MobileData before setting the labels. Button handlers open other screens modally, through
 * another screen's open helper, or slid in over the parent controller via slideIn.
 */
#include "account/MyInfoHomeViewController.h"

#include "account/LoginViewController.h"
#include "account/PersonalSetMainViewController.h"
#include "account/RealNameAuthViewController.h"
#include "brokerage/MyCommissionViewController.h"
#include "brokerage/MyCustomerViewController.h"
#include "brokerage/MyIntegrateViewController.h"
#include "buildings/MyFollowsViewController.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/SlideIn.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/BoundedSum.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <QJsonArray>

namespace {

// Shown when the profile has no photo, and also passed to imageCacheWithURL along with the photo
// URL.
const QString kDefaultHead = QStringLiteral("userimg_default.png");
// Height of the header band below the top inset; the other vertical positions in viewDidLoad chain
// from it.
constexpr int kBandHeight = 214;
constexpr int kCommissionHeight = 50;
constexpr int kCustomerHeight = 55;
constexpr int kMenuRowHeight = 44;
constexpr int kGap = 8;

// Creates a styled label that ignores mouse events, so a tap on its area reaches the button or
// view beneath it; a label that should take taps must clear that attribute again, as showProfile
// does for the authenticate label.
platform::Label *addLabel(QWidget *parent, const QRect &frame, const QString &name, const QFont &font,
                          const QColor &color, Qt::Alignment alignment = Qt::AlignCenter)
{
    auto *label = new platform::Label(frame, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Formats one element of a counter array as a decimal string, read through JsonReader::integer.
QString countText(const QJsonArray &values, int index)
{
    return QString::number(JsonReader::integer(values.at(index)));
}

} // namespace

MyInfoHomeViewController::MyInfoHomeViewController(QObject *parent)
    : platform::ViewController(parent)
{
    // The tab item: tag 2, "我的", "menu_4.png" / "menu_4_on.png" (drawn by the custom tab bar).
    setTitle(QStringLiteral("我的"));
}

MyInfoHomeViewController::~MyInfoHomeViewController() = default;

// --- View ---

void MyInfoHomeViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    setViewBackgroundColor(QColor(240, 240, 240, 230));

    // Layout is absolute. With top inset T, the band spans y 0 to T+214. The commission strip
    // starts at T+214-25 = T+189, so half of it overlaps the band. The customer strip starts at
    // T+189+50+8 = T+247, and the first menu row at T+247+55+8 = T+310.
    buildHeader();
    const int top = platform::Device::topHeight();
    const int commissionTop = top + kBandHeight - kCommissionHeight / 2;
    buildCommissionStrip(commissionTop);
    const int customerTop = commissionTop + kCommissionHeight + kGap;
    buildCustomerStrip(customerTop);

    const int width = platform::Device::screenWidth() - 20;
    m_jifenFrame = QRect(10, customerTop + kCustomerHeight + kGap, width, kMenuRowHeight);
    // QRect::bottom() is y+height-1, hence the +1, so the second row starts at T+310+44+8 = T+362.
    // Both frames are kept because applyAccountType moves the following row into the first frame
    // when the score row is hidden.
    m_guanzhuFrame = QRect(10, m_jifenFrame.bottom() + 1 + kGap, width, kMenuRowHeight);
    m_scoreButton = addRow(m_jifenFrame, QStringLiteral("ico_integral.png"), QStringLiteral("我的积分"));
    m_scoreButton->setObjectName(QStringLiteral("scoreButton"));
    // The points text is right-aligned inside the score row and ends 25 px before its right edge,
    // so it clears the arrow that addRow places at width-18.
    m_myScoreSubLabel = addLabel(m_scoreButton, QRect(width - 150, 0, 125, kMenuRowHeight), QStringLiteral("myScoreSubLabel"),
                                 platform::Label::systemFont(14), QColor(150, 150, 150), Qt::AlignRight | Qt::AlignVCenter);
    connect(m_scoreButton, &platform::Button::clicked, this, &MyInfoHomeViewController::MyIntegrate);
    m_followingButton = addRow(m_guanzhuFrame, QStringLiteral("ico_fav.png"), QStringLiteral("我的关注"));
    m_followingButton->setObjectName(QStringLiteral("followingButton"));
    connect(m_followingButton, &platform::Button::clicked, this, &MyInfoHomeViewController::gotoDevelopingPage);

    // The client is parented to this controller and exists only after viewDidLoad, which is why
    // sendProfileRequest checks it for null.
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    auto &center = platform::NotificationCenter::defaultCenter();
    // changeMyViewText is posted, for example, by the nickname editor with changeNameKey; the
    // reload notification only re-sends the profile request.
    center.addObserver(QStringLiteral("changeMyViewText"), this, &MyInfoHomeViewController::changeLabelText);
    center.addObserver(QStringLiteral("reloadMyInfoHomeData_notification"), this,
                       &MyInfoHomeViewController::reloadMyInfoHomeData_notification);
}

void MyInfoHomeViewController::buildHeader()
{
    QWidget *root = view();
    const int top = platform::Device::topHeight();
    const int width = platform::Device::screenWidth();
    // The background image is stretched over the top inset plus the band height.
    auto *band = new platform::ImageView(QRect(0, 0, width, kBandHeight + top), root);
    band->setImageNamed(QStringLiteral("my_toptit_bg.png"));
    band->setContentMode(platform::ContentMode::ScaleToFill);

    // The 90x100 frame button is centred horizontally. The 75x75 photo sits 7 px inside it and
    // ignores mouse events, so a tap anywhere on the frame reaches clickHeadPic.
    auto *box = new platform::Button(QRect((width - 90) / 2, top + 14, 90, 100), root);
    box->setObjectName(QStringLiteral("headPicBox"));
    box->setBackgroundImageNamed(QStringLiteral("userimg_box.png"));
    connect(box, &platform::Button::clicked, this, &MyInfoHomeViewController::clickHeadPic);
    m_headPic = new platform::ImageView(QRect(7, 7, 75, 75), box);
    m_headPic->setObjectName(QStringLiteral("headPic"));
    m_headPic->setCornerRadius(20);
    m_headPic->setClipsToBounds(true);
    m_headPic->setImageNamed(kDefaultHead);
    m_headPic->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_nameLabel = addLabel(root, QRect(0, top + 112, width, 26), QStringLiteral("nameLabel"),
                           platform::Label::boldSystemFont(20), Qt::white);

    // Real-name and level rows sit on the left and the rank on the right; applyAccountType hides
    // all of them for non-broker accounts.
    m_authenticateView = new platform::ImageView(QRect(12, top + 150, 16, 16), root);
    m_authenticateView->setObjectName(QStringLiteral("authenticateView"));
    m_authenticateLabel = addLabel(root, QRect(32, top + 148, 90, 20), QStringLiteral("authenticateLabel"),
                                   platform::Label::boldSystemFont(12), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    m_diamondView = new platform::ImageView(QRect(12, top + 172, 16, 16), root);
    m_diamondView->setObjectName(QStringLiteral("diamondView"));
    m_diamondView->setImageNamed(QStringLiteral("ico_zuan.png"));
    m_diamondLabel = addLabel(root, QRect(32, top + 170, 90, 20), QStringLiteral("diamondLabel"),
                              platform::Label::boldSystemFont(12), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);

    m_rankNumLabel = addLabel(root, QRect(width - 100, top + 146, 90, 24), QStringLiteral("rankNumLabel"),
                              platform::Label::boldSystemFont(18), Qt::white, Qt::AlignRight | Qt::AlignVCenter);
    m_rankLabel = addLabel(root, QRect(width - 100, top + 170, 90, 18), QStringLiteral("rankLabel"),
                           platform::Label::systemFont(12), Qt::white, Qt::AlignRight | Qt::AlignVCenter);
    m_rankLabel->setText(QStringLiteral("当前排名"));
}

void MyInfoHomeViewController::buildCommissionStrip(int top)
{
    const int width = platform::Device::screenWidth();
    // The strip is inset 10 px on each side. Its first 90 px hold the total, then three 58 px
    // buttons follow at x 90, 160 and 230 (step 70), leaving 12 px between neighbours for a plus
    // icon.
    auto *strip = new platform::View(QRect(10, top, width - 20, kCommissionHeight), view());
    strip->setBackgroundColor(Qt::white);
    strip->setCornerRadius(5);
    const QColor dark(70, 70, 70);
    const QColor orange(242, 90, 37);
    addLabel(strip, QRect(4, 6, 80, 16), QStringLiteral("brokerageCaption"), platform::Label::systemFont(11), dark)
        ->setText(QStringLiteral("总佣金(元):"));
    m_brokerageNum = addLabel(strip, QRect(4, 24, 80, 20), QStringLiteral("brokerageNum"),
                              platform::Label::boldSystemFont(16), orange);

    // Each entry names the member pointers that receive the created button and value label, so one
    // loop can fill all three pairs of members.
    struct Entry
    {
        const char *caption;
        const char *buttonName;
        const char *valueName;
        QPointer<platform::Button> *button;
        QPointer<platform::Label> *value;
    };
    const Entry entries[] = {
        {"待提佣", "willgetMoneyButton", "willGetMoneyNum", &m_willgetMoneyButton, &m_willGetMoneyNum},
        {"发放中", "gettingMoneyButton", "gettingMoneyNum", &m_gettingMoneyButton, &m_gettingMoneyNum},
        {"已提佣", "havegetMoneyButton", "haveGetMoneyNum", &m_havegetMoneyButton, &m_haveGetMoneyNum},
    };
    int x = 90;
    for (int tag = 0; tag < 3; ++tag) {
        const Entry &e = entries[tag];
        auto *button = new platform::Button(QRect(x, 0, 58, kCommissionHeight), strip);
        button->setObjectName(QLatin1String(e.buttonName));
        button->setTag(tag);
        // The loop index is the tag, so tags 0, 1 and 2 follow the left-to-right order of the
        // entries.
        connect(button, &platform::Button::clicked, this, [this, tag] { commissionLookPress(tag); });
        addLabel(button, QRect(0, 6, 58, 16), QString(), platform::Label::systemFont(11), dark)
            ->setText(QString::fromUtf8(e.caption));
        *e.value = addLabel(button, QRect(0, 24, 58, 20), QLatin1String(e.valueName),
                            platform::Label::boldSystemFont(14), orange);
        *e.button = button;
        // Plus icons go only between buttons, after the first and the second, not after the last.
        if (tag < 2) {
            auto *plus = new platform::ImageView(QRect(x + 58, 19, 12, 12), strip);
            plus->setImageNamed(QStringLiteral("ico_plus.png"));
        }
        x += 70;
    }
}

void MyInfoHomeViewController::buildCustomerStrip(int top)
{
    const int width = platform::Device::screenWidth();
    auto *strip = new platform::View(QRect(0, top, width, kCustomerHeight), view());
    struct Entry
    {
        int tag;
        const char *caption;
        const char *valueName;
        QPointer<platform::Label> *value;
    };
    // Entries are in left-to-right screen order, not tag order: the slots carry tags 4, 3, 0, 2,
    // 1, which puts tag 0 in the middle. showProfile fills userNum in this same screen order, so
    // counter index i belongs to slot i, not to tag i.
    const Entry entries[] = {
        {4, "推荐确认", "recommendConfirmNum", &m_recommendConfirmNum},
        {3, "推荐成功", "recommendSuccessNum", &m_recommendSuccessNum},
        {0, "重要客户", "importantCustomNum", &m_importantCustomNum},
        {2, "看房成功", "haveVisitBuildNum", &m_haveVisitBuildNum},
        {1, "销售成功", "sellSuccessNum", &m_sellSuccessNum},
    };
    // Each slot is a fifth of the screen width, truncated. For a 320 px screen the slot is 64, the
    // 42 px tag-0 circle is inset (64-42)/2 = 11 px, and the 37 px circles are inset 13 px.
    const int slot = width / 5;
    for (int i = 0; i < 5; ++i) {
        const Entry &e = entries[i];
        const int side = e.tag == 0 ? 42 : 37;
        auto *button = new platform::Button(QRect(i * slot, 0, slot, kCustomerHeight), strip);
        button->setObjectName(QStringLiteral("customerButton%1").arg(e.tag));
        button->setTag(e.tag);
        const int tag = e.tag;
        connect(button, &platform::Button::clicked, this, [this, tag] { customer_look_Press(tag); });
        *e.value = addLabel(button, QRect((slot - side) / 2, 0, side, side), QLatin1String(e.valueName),
                            platform::Label::boldSystemFont(e.tag == 0 ? 16 : 14), Qt::white);
        (*e.value)->setBackgroundColor(e.tag == 0 ? QColor(242, 90, 37) : QColor(27, 186, 21));
        (*e.value)->setCornerRadius(side / 2.0);
        addLabel(button, QRect(0, side + 1, slot, kCustomerHeight - side - 1), QString(),
                 platform::Label::systemFont(11), QColor(90, 90, 90))
            ->setText(QString::fromUtf8(e.caption));
    }
}

// Builds a white rounded menu row with an icon, a title and a trailing arrow as a single button.
// Icon and arrow ignore mouse events, and so does the title through addLabel, so a tap anywhere in
// the row clicks it.
platform::Button *MyInfoHomeViewController::addRow(const QRect &frame, const QString &icon, const QString &title)
{
    auto *row = new platform::Button(frame, view());
    row->setBackgroundColor(Qt::white);
    row->setCornerRadius(5);
    auto *iconView = new platform::ImageView(QRect(10, 12, 20, 20), row);
    iconView->setImageNamed(icon);
    iconView->setAttribute(Qt::WA_TransparentForMouseEvents);
    addLabel(row, QRect(38, 0, 120, frame.height()), QString(), platform::Label::systemFont(15), QColor(50, 50, 50),
             Qt::AlignLeft | Qt::AlignVCenter)
        ->setText(title);
    auto *arrow = new platform::ImageView(QRect(frame.width() - 18, 14, 8, 16), row);
    arrow->setImageNamed(QStringLiteral("ico_readmore.png"));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

// --- Loading ---

void MyInfoHomeViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // The profile is asked for on every appearance; the mark a sign-in
    // leaves asks for the same request, so it is only cleared: one request.
    MobileData::sharedInstance().setLoginToGetInfo(false);
    sendProfileRequest();
    // Runs on every appearance, so a change of account type since the last visit is applied to the
    // layout.
    applyAccountType();
}

void MyInfoHomeViewController::applyAccountType()
{
    const bool broker = MobileData::sharedInstance().brokerType() == MaxAccountType::Broker;
    // Each pointer is a QPointer, so a destroyed widget reads as null and is skipped.
    for (QWidget *w : {static_cast<QWidget *>(m_authenticateView), static_cast<QWidget *>(m_authenticateLabel),
                       static_cast<QWidget *>(m_diamondView), static_cast<QWidget *>(m_diamondLabel),
                       static_cast<QWidget *>(m_rankNumLabel), static_cast<QWidget *>(m_rankLabel),
                       static_cast<QWidget *>(m_scoreButton)})
        if (w)
            w->setVisible(broker);
    // The score row always returns to the first frame. For non-brokers the following row takes
    // that same frame, so no gap is left where the hidden score row was.
    if (m_scoreButton)
        m_scoreButton->setGeometry(m_jifenFrame);
    if (m_followingButton)
        m_followingButton->setGeometry(broker ? m_guanzhuFrame : m_jifenFrame);
}

void MyInfoHomeViewController::reloadMyInfoHomeData_notification()
{
    sendProfileRequest();
}

void MyInfoHomeViewController::sendProfileRequest()
{
    if (!m_serverDataRequest)
        return;
    MobileData &data = MobileData::sharedInstance();
    const QString type = data.brokerType();
    // Organization and SubOrganization accounts ask for the ID set through setBrokerIDToSearch;
    // every other type asks with the signed-in user's token.
    const bool organization = type == MaxAccountType::Organization || type == MaxAccountType::SubOrganization;
    m_serverDataRequest->getBrokerInfoWithID(organization ? m_brokerIDToSearch : data.userToken(), view());
}

void MyInfoHomeViewController::changeLabelText(const QVariantMap &object)
{
    MobileData &data = MobileData::sharedInstance();
    // Each key is checked on its own, so one notification can update the name, the photo or both.
    // The values come from MobileData, not from the posted map.
    if (object.contains(QStringLiteral("changeNameKey")) && m_nameLabel)
        m_nameLabel->setText(data.brokerInfoModel()._screenName);
    if (object.contains(QStringLiteral("ChangeHeadPic")) && m_headPic)
        m_headPic->setImage(data.headImage());
}

// --- Answers ---

void MyInfoHomeViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // An error shows the busy message for any request type, before the type is checked.
    if (response.hasError()) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("服务器正忙，请稍后重试。"));
        return;
    }
    if (type != MaxRequestTypeGetBrokerInfo)
        return;
    const ServerAnswer answer(response);
    // A refused answer leaves the labels unchanged and offers a new sign-in. The tag lets
    // alertViewClickedButtonAtIndex tell this alert apart.
    if (!answer.isAccepted()) {
        auto *alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("获取数据异常，请重新登陆"), this,
                                              QStringLiteral("重新登陆"));
        alert->setTag(kRefusedAlertTag);
        alert->show();
        return;
    }
    showProfile(answer.objValueObject());
}

void MyInfoHomeViewController::showProfile(const QJsonObject &record)
{
    MobileData &data = MobileData::sharedInstance();
    BrokerInfoModel &model = data.brokerInfoModel();
    // Fields are copied as text into the shared broker record before any label is set.
    model._name = JsonReader::text(record, QStringLiteral("name"));
    model._id = JsonReader::text(record, QStringLiteral("id"));
    model._mphone = JsonReader::text(record, QStringLiteral("mphone"));
    model._integral = JsonReader::text(record, QStringLiteral("integral"));
    model._screenName = JsonReader::text(record, QStringLiteral("screenName"));
    model._approveState = JsonReader::text(record, QStringLiteral("approveState"));
    model._photosrc = JsonReader::text(record, QStringLiteral("photosrc"));
    // An empty photo URL resets the head to the default at once; otherwise the image is requested
    // by URL, with the default name passed along.
    if (model._photosrc.isEmpty())
        m_headPic->setImageNamed(kDefaultHead);
    else
        data.imageCacheWithURL(model._photosrc, m_headPic, kDefaultHead);

    // Ranking.
    const QJsonValue ranking = record.value(QStringLiteral("ranking"));
    // The font is set on both branches because the same label can switch between the 11 pt
    // placeholder and a bold 18 pt number across reloads.
    if (JsonReader::isNull(ranking)) {
        m_rankNumLabel->setFont(platform::Label::systemFont(11));
        m_rankNumLabel->setText(QStringLiteral("暂无排名"));
    } else {
        m_rankNumLabel->setFont(platform::Label::boldSystemFont(18));
        m_rankNumLabel->setText(JsonReader::text(ranking));
    }

    // Real-name state.
    struct State
    {
        const char *text;
        const char *icon;
        bool realName;
        bool tappable;
    };
    // These starting values apply to any state other than 1, 2 and -1: not verified, and tappable.
    // For example, approveState 2 gives the verified icon and shows the real name instead of the
    // screen name; states 1 and 2 leave the label untappable.
    State state{"未认证", "ico_certification_no.png", false, true};
    switch (JsonReader::leadingInteger(model._approveState)) {
    case 1: state = {"待审核", "ico_certification_wait.png", false, false}; break;
    case 2: state = {"已认证", "ico_certification_ok.png", true, false}; break;
    case -1: state = {"审核未通过", "ico_certification_no.png", false, true}; break;
    default: break;
    }
    m_authenticateLabel->setText(QString::fromUtf8(state.text));
    m_authenticateView->setImageNamed(QLatin1String(state.icon));
    m_nameLabel->setText(state.realName ? model._name : model._screenName);
    // The tap is attached at most once per controller, since showProfile runs again on every
    // appearance. The mouse transparency set by addLabel is cleared so the label can receive the
    // tap.
    if (state.tappable && !m_authenticateTapAttached) {
        m_authenticateTapAttached = true;
        m_authenticateLabel->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        platform::TapGestureRecognizer::attach(m_authenticateLabel, this,
                                               [this] { clickAuthenticateLabel(); });
    }

    // Level.
    const QJsonValue level = record.value(QStringLiteral("level"));
    // A null or zero level shows the no-level text; any other level is shown as text.
    m_diamondLabel->setText(JsonReader::isNull(level) || JsonReader::integer(level) == 0 ? QStringLiteral("暂无等级")
                                                                                       : JsonReader::text(level));

    // Commission sums: missing entries of a short list count as 0.
    const QJsonArray sums = record.value(QStringLiteral("brokerageNum")).toArray();
    // An empty or missing array leaves the previous sums on screen. The total is built from the
    // same three entries that are shown, so [100, 20, 5] gives 125.
    if (!sums.isEmpty()) {
        qint64 total = 0;
        const QPointer<platform::Label> labels[] = {m_willGetMoneyNum, m_gettingMoneyNum, m_haveGetMoneyNum};
        for (int i = 0; i < 3; ++i) {
            labels[i]->setText(countText(sums, i));
            total = BoundedSum::add(total, JsonReader::integer(sums.at(i)));
        }
        m_brokerageNum->setText(QString::number(total));
    }

    // Customer counters.
    const QJsonArray counts = record.value(QStringLiteral("userNum")).toArray();
    // An empty or missing array leaves the old counters. The labels are listed in screen order,
    // matching buildCustomerStrip.
    if (!counts.isEmpty()) {
        const QPointer<platform::Label> labels[] = {m_recommendConfirmNum, m_recommendSuccessNum, m_importantCustomNum,
                                                    m_haveVisitBuildNum, m_sellSuccessNum};
        for (int i = 0; i < 5; ++i)
            labels[i]->setText(countText(counts, i));
    }

    // The points text reads integral as an integer from the record, while the broker record keeps
    // it as text.
    m_myScoreSubLabel->setText(
        QStringLiteral("%1 积分").arg(JsonReader::integer(record.value(QStringLiteral("integral")))));
}

// Any button on the refused-data alert leads to the sign-in screen, presented modally in its own
// navigation controller; alerts with other tags are ignored.
void MyInfoHomeViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    Q_UNUSED(buttonIndex)
    if (alertView->tag() != kRefusedAlertTag)
        return;
    presentViewController(new platform::NavigationController(new LoginViewController), true);
}

// --- Entries ---

void MyInfoHomeViewController::clickHeadPic()
{
    // The settings page is presented modally in its own navigation controller, not slid in.
    presentViewController(new platform::NavigationController(new PersonalSetMainViewController), true);
}

void MyInfoHomeViewController::customer_look_Press(int tag)
{
    // The tag passed on is the button's tag, not its slot position; see buildCustomerStrip.
    MyCustomerViewController::presentFrom(this, tag);
}

void MyInfoHomeViewController::commissionLookPress(int tag)
{
    // The three commission buttons wait until the slide has ended.
    MyCommissionViewController::open(this, tag,
                                     platform::SlideIn::entriesOffUntilShown(
                                         {m_willgetMoneyButton, m_gettingMoneyButton, m_havegetMoneyButton}));
}

void MyInfoHomeViewController::MyIntegrate()
{
    // The score row takes no touches until the integral screen has slid in.
    MyIntegrateViewController::open(this, platform::SlideIn::entriesOffUntilShown({m_scoreButton}));
}

void MyInfoHomeViewController::gotoDevelopingPage()
{
    // This handler opens the follows screen; the following row takes no touches until the slide
    // ends.
    slideIn(new MyFollowsViewController, {m_followingButton});
}

void MyInfoHomeViewController::clickAuthenticateLabel()
{
    // No widget is blocked during this slide.
    slideIn(new RealNameAuthViewController, {});
}

// Takes ownership of screen: without a parent view controller to slide over, the screen is
// deleted, nothing is shown and done never runs.
void MyInfoHomeViewController::slideIn(platform::ViewController *screen, const QList<QWidget *> &busy,
                                       std::function<void()> done)
{
    platform::ViewController *host = parentViewController();
    if (!host) {
        delete screen;
        return;
    }
    platform::SlideIn::showInNavigation(screen, host, platform::SlideIn::entriesOffUntilShown(busy, std::move(done)));
}
