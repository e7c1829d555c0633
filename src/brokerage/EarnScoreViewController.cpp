/*
 * Shows the broker's points page. viewDidLoad builds a scroll view holding a header with today's
 * and total points, the four earning cards from kCards (the first with the sign-in button) and a
 * hidden rule button, then requests the points. Both server calls go through sendBrokerRequest.
 * The points reply fills the circles and may enable sign-in, and the sign-in reply shows an alert
 * and locks the button as done. Leaving the page posts a notification, hides the bar and pops the
 * page.
 */
#include "brokerage/EarnScoreViewController.h"

#include "buildings/UserHelperDetailViewController.h"
#include "brokerage/EarningsLook.h"
#include "platform/AlertView.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"
#include "shell/ServerAnswer.h"

using namespace platform;

namespace {

const QColor kScoreOrange(255, 87, 18);
const QColor kDoneGrey(204, 204, 204);
// The separator colour is black at alpha 38 of 255, a faint line.
const QColor kSeparator(0, 0, 0, 38);

struct EarningCard
{
    const char *picture;
    const char *title;
    const char *before;   // the points text before its number
    const char *number;   // shown in orange
};

// Holds four cards in display order. initActionView walks exactly these four and gives index 0 the
// sign-in button, while the others get an empty label in the action area.
const EarningCard kCards[] = {
    {"integral_ico_1.png", "每日签到", "+ ", "100"},
    {"integral_ico_2.png", "案场签到", "＋", "200"},
    {"integral_ico_3.png", "参加案场活动", "＋", "200~500"},
    {"integral_ico_4.png", "定向资源介绍", "＋", "500~1000"},
};

// Thin line helper, used for 1-point vertical dividers in the header and on each card.
View *separator(const QRect &frame, QWidget *parent)
{
    auto *line = new View(frame, parent);
    line->setBackgroundColor(kSeparator);
    return line;
}

} // namespace

EarnScoreViewController::EarnScoreViewController(QObject *parent)
    : ViewController(parent)
    , m_topHeight(Device::topHeight())
{
}

EarnScoreViewController::~EarnScoreViewController() = default;

void EarnScoreViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWidget *root = view();
    const int screenWidth = Device::screenWidth();
    setViewBackgroundColor(QColor(244, 244, 244));
    setTitle(QStringLiteral("详细内容"));
    navigationItem()->setLeftBarButtonItem(BarButtonItem::withImage(QStringLiteral("btn_back"), QSize(25, 25), [this] {
        backClicked();
    }));

    // The content height of 420.5 reaches just past the rule button, whose bottom is at 377 + 43 =
    // 420.
    m_scrollView = new ScrollView(QRect(0, 0, screenWidth, Device::screenHeight() - 64), root);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setContentSize(QSizeF(screenWidth, 420.5));

    auto *header = new View(QRect(0, 0, screenWidth, 85), nullptr);
    header->setBackgroundColor(Qt::white);
    m_scrollView->addSubview(header);
    // Circle centres sit at the quarter points. With a width of 320, half is 160, the centres are
    // 80 and 240, and the 50-point rings start at x 55 and 215.
    const int half = screenWidth / 2;
    auto circle = [&](int centreX, const QString &name) {
        auto *ring = new View(QRect(centreX - 25, 7, 50, 50), header);
        ring->setCornerRadius(25);
        ring->setBackgroundColor(QColor(102, 213, 98));
        ring->setBorderWidth(2);
        ring->setBorderColor(QColor(208, 253, 208));
        // The figure label is 20 high at y 15, which centres it vertically in the 50-point ring.
        auto *figure = new Label(QRect(0, 15, 50, 20), ring);
        figure->setObjectName(name);
        figure->setTextColor(Qt::white);
        figure->setTextAlignment(Qt::AlignCenter);
        figure->setFont(Label::boldSystemFont(16));
        figure->setBackgroundColor(Qt::transparent);
        return figure;
    };
    m_todayScoreLabel = circle(half / 2, QStringLiteral("todayScoreLabel"));
    m_totalScoreLabel = circle(half + half / 2, QStringLiteral("totalScoreLabel"));
    auto caption = [&](int x, const QString &text) {
        Label *label = EarningsLook::label(QRect(x, 62, half, 20), header, 15);
        label->setTextColor(Qt::black);
        label->setTextAlignment(Qt::AlignCenter);
        label->setText(text);
    };
    caption(0, QStringLiteral("今日累计积分"));
    caption(half, QStringLiteral("总积分"));
    // The divider at half - 1 separates the two halves of the header.
    separator(QRect(half - 1, 15, 1, 40), header);
    auto *across = new View(QRect(0, 94 + m_topHeight, screenWidth, 2), nullptr);
    across->setBackgroundColor(QColor(230, 230, 230, 38));
    m_scrollView->addSubview(across);

    // The cards must exist before getBrokerScore, because the reply handler and setSignInDone use
    // m_everyDaySighBtn without a null check.
    initActionView();

    // The rule entry is built but not offered.
    auto *rule = new Button(QRect(10, 377, screenWidth - 20, 43), nullptr);
    rule->setObjectName(QStringLiteral("ruleButton"));
    rule->setBorderWidth(1);
    rule->setBorderColor(QColor(225, 225, 225));
    rule->setCornerRadius(5);
    auto *ruleIcon = new ImageView(QRect(10, 15, 11, 15), rule);
    ruleIcon->setImageNamed(QStringLiteral("ico_integralrool.png"));
    Label *ruleCaption = EarningsLook::label(QRect(26, 13, 200, 17), rule, 15);
    ruleCaption->setTextColor(QColor(27, 186, 21));
    ruleCaption->setText(QStringLiteral("积分兑换规则"));
    auto *arrow = new ImageView(QRect(rule->width() - 20, 15, 9, 16), rule);
    arrow->setImageNamed(QStringLiteral("ico_readmore.png"));
    connect(rule, &Button::clicked, this, &EarnScoreViewController::gotoRule);
    m_scrollView->addSubview(rule);
    rule->hide();

    getBrokerScore();
}

void EarnScoreViewController::initActionView()
{
    const int cardWidth = Device::screenWidth() - 20;
    // Cards are 60 high and 70 apart, leaving a 10-point gap. The first card starts just under the
    // line at 94 + top height.
    const qreal tops[] = {97.5, 167.5, 237.5, 307.5};
    for (int i = 0; i < 4; ++i) {
        const EarningCard &card = kCards[i];
        auto *panel = new View(QRect(10, int(tops[i]), cardWidth, 60), nullptr);
        panel->setBackgroundColor(QColor(244, 244, 244));
        panel->setCornerRadius(5);
        panel->setBorderWidth(1);
        panel->setBorderColor(QColor(230, 230, 230));
        auto *picture = new ImageView(QRect(0, 0, 56, 60), panel);
        picture->setImageNamed(QString::fromUtf8(card.picture));
        Label *title = EarningsLook::label(QRect(66, 13, 200, 17), panel, 15);
        title->setTextColor(QColor(27, 186, 21));
        title->setText(QString::fromUtf8(card.title));
        // "+ 100积分": the number in orange between grey parts.
        int x = 66;
        const QString parts[] = {QString::fromUtf8(card.before), QString::fromUtf8(card.number), QStringLiteral("积分")};
        // The three pieces share one line. Each is measured in the 13-point font, widened by 1,
        // and starts where the previous piece ended, so only the middle number is orange.
        for (int p = 0; p < 3; ++p) {
            const QFont font = Label::systemFont(13);
            const int w = int(Label::textSize(parts[p], font, QSizeF(0, 0)).width()) + 1;
            Label *part = EarningsLook::label(QRect(x, 32, w, 14), panel, 13);
            part->setTextColor(p == 1 ? kScoreOrange : QColor(102, 102, 102));
            part->setText(parts[p]);
            x += w;
        }
        // The last 69 points of each card, right of this divider, hold the action area.
        separator(QRect(cardWidth - 69, 4, 1, 50), panel);
        const QRect action(cardWidth - 69, 21, 69, 20);
        if (i == 0) {
            m_everyDaySighBtn = new Button(action, panel);
            m_everyDaySighBtn->setObjectName(QStringLiteral("everyDaySighBtn"));
            m_everyDaySighBtn->titleLabel()->setFont(Label::systemFont(13));
            connect(m_everyDaySighBtn, &Button::clicked, this, &EarnScoreViewController::everyDaySign);
            // The button starts locked as "已完成". Only a points reply with isMark "0" unlocks it.
            setSignInDone();
        } else {
            Label *empty = EarningsLook::label(action, panel, 13);
            empty->setTextColor(kScoreOrange);
            empty->setTextAlignment(Qt::AlignCenter);
        }
        m_scrollView->addSubview(panel);
    }
}

void EarnScoreViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Re-shows the navigation bar, which backClicked hides before popping.
    if (NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void EarnScoreViewController::getBrokerScore()
{
    // A failure only takes the indicator away.
    sendBrokerRequest(QStringLiteral("%@/%@/%@/getBrokerIntegral/%@"),
                      [this](const ServerAnswer &answer) { requestBrokerScoreDone(answer); });
}

void EarnScoreViewController::requestBrokerScoreDone(const ServerAnswer &answer)
{
    // On refusal a HUD message is shown. The circles stay empty and the button stays locked.
    if (!answer.isAccepted()) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("没有数据哦"));
        return;
    }
    const QJsonObject points = answer.objValueObject();
    m_todayScoreLabel->setText(JsonReader::text(points, QStringLiteral("integral")));
    m_totalScoreLabel->setText(JsonReader::text(points, QStringLiteral("integrals")));
    // Only the exact text "0" enables sign-in. Any other value, or a missing key, leaves it done.
    if (JsonReader::text(points, QStringLiteral("isMark")) == QLatin1String("0")) {
        m_everyDaySighBtn->setEnabled(true);
        m_everyDaySighBtn->setTitle(QStringLiteral("签到"));
        m_everyDaySighBtn->setTitleColor(kScoreOrange);
        // The colour is also set for the disabled state, so the button looks the same whichever
        // state it is in.
        m_everyDaySighBtn->setTitleColor(kScoreOrange, Button::Disabled);
    }
}

void EarnScoreViewController::everyDaySign()
{
    dayMark();
}

void EarnScoreViewController::dayMark()
{
    // After a failure the button stays as it was.
    sendBrokerRequest(QStringLiteral("%@/%@/%@/dayMark/%@"),
                      [this](const ServerAnswer &answer) { requestdayMarkDone(answer); });
}

void EarnScoreViewController::requestdayMarkDone(const ServerAnswer &answer)
{
    (new AlertView(QString(), answer.replyText(), nullptr, QStringLiteral("确定")))->show();
    setSignInDone();
}

void EarnScoreViewController::setSignInDone()
{
    m_everyDaySighBtn->setEnabled(false);
    m_everyDaySighBtn->setTitle(QStringLiteral("已完成"));
    m_everyDaySighBtn->setTitleColor(kDoneGrey);
    m_everyDaySighBtn->setTitleColor(kDoneGrey, Button::Disabled);
}

void EarnScoreViewController::sendBrokerRequest(const QString &templ, std::function<void(const ServerAnswer &)> done)
{
    ScreenRequest::Options options;
    options.hudView = view();
    // The request fills the template with "rest", "broker" and the user token, and shows the
    // indicator over this page's view.
    ScreenRequest::get(templ, {QStringLiteral("rest"), QStringLiteral("broker"), MobileData::sharedInstance().userToken()},
                       this,
                       [done = std::move(done)](const HttpResponse &response, const ServerAnswer &answer) {
                           // Only transport errors stop the callback. Refused answers still reach
                           // done, which checks acceptance itself.
                           if (!response.hasError())
                               done(answer);
                       },
                       options);
}

void EarnScoreViewController::backClicked()
{
    // The notification is posted even when there is no navigation controller to pop.
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("showSystemTabbar_notification"));
    NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // The bar is hidden without animation before the animated pop.
    navigation->setNavigationBarHidden(true, false);
    navigation->popViewController(true);
}

void EarnScoreViewController::gotoRule()
{
    // The points rule page (its button is built hidden).
    if (platform::NavigationController *navigation = navigationController()) {
        auto *rule = new UserHelperDetailViewController;
        rule->setViewType(3);
        navigation->pushViewController(rule, true);
    }
}
