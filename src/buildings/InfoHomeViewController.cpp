#include "buildings/InfoHomeViewController.h"

#include "account/LoginViewController.h"
#include "brokerage/MyMessageViewController.h"
#include "buildings/TrendViewController.h"
#include "platform/AlertView.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/JsonReader.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"
#include "shell/ServerAnswer.h"
#include "widgets/MaxBadgeLabel.h"

#include <cmath>

namespace {

const QString kNewsListTemplate = QStringLiteral("%@/rest/news/queryNews1/%@?pageSize=%@&catagoryId=%@&isHot=%@");
const QString kBannerTemplate = QStringLiteral("%@/rest/news/queryNewsBanner/%@");
constexpr int kTitleHeight = 40;
// A column title's place in its column, and the room between the message
// title and its badge.
constexpr int kColumnTitleY = 10;
constexpr int kColumnTitleHeight = 20;
constexpr int kBadgeGap = 2;
constexpr int kMaxBanners = 3;
const QColor kSelectedTitle = Qt::white;
const QColor kOtherTitle(0, 117, 23);

// The banner list that goes with a news category.
QString bannerTypeOf(const QString &category)
{
    if (category == MaxNewsCategory::Brand)
        return QStringLiteral("1");
    if (category == MaxNewsCategory::BuildingActivity)
        return QStringLiteral("2");
    return QString();
}

} // namespace

InfoHomeViewController::InfoHomeViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("资讯"));
}

InfoHomeViewController::~InfoHomeViewController() = default;

void InfoHomeViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    buildTitleView();
    m_catagoryId = MaxNewsCategory::Brand;

    // The tab opens on the project activities; page 1 is asked before the
    // pages exist.
    clickTrend2();

    auto &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(QStringLiteral("clickTrend"), this, &InfoHomeViewController::clickTrend);
    center.addObserver(QStringLiteral("clickTrend2"), this, &InfoHomeViewController::clickTrend2);
    center.addObserver(QStringLiteral("clickTrend3"), this, &InfoHomeViewController::clickTrend3);

    // The personal message list: a second child page, hidden until the
    // message tab is chosen (building its view starts its first load).
    m_myMessageVC = new MyMessageViewController(this);
    addChildViewController(m_myMessageVC);
    m_myMessageVC->view()->setParent(view());
    m_myMessageVC->view()->setGeometry(0, 0, platform::Device::screenWidth(),
                                       platform::Device::screenHeight() - platform::Device::topHeight() - 40);
    m_myMessageVC->view()->hide();

    m_trendVC = new TrendViewController(this);
    addChildViewController(m_trendVC);
    m_trendVC->view()->setParent(view());
    m_trendVC->view()->setGeometry(0, 0, platform::Device::screenWidth(),
                                   platform::Device::screenHeight() - platform::Device::topHeight() - 44);
    m_trendVC->view()->show();

    center.addObserver(QStringLiteral("changeBuildingActivityNewBadge_notification"), this,
                       &InfoHomeViewController::changeBuildingActivityNewBadge_notification);
    center.addObserver(QStringLiteral("addNewInfoListData"), this, &InfoHomeViewController::addNewInfoListData);
}

void InfoHomeViewController::buildTitleView()
{
    const int width = platform::Device::screenWidth();
    auto *titleView = new platform::View(QRect(0, 0, width, kTitleHeight), nullptr);
    titleView->setObjectName(QStringLiteral("newsTitleView"));
    titleView->setBackgroundColor(Qt::transparent);

    const struct {
        const char *title;
        void (InfoHomeViewController::*action)();
        platform::Label **label;
        platform::ImageView **indicator;
    } columns[] = {
        {"澜岳动态", &InfoHomeViewController::clickTrend, &m_trendLabel, &m_buttomView},
        {"楼盘活动", &InfoHomeViewController::clickTrend2, &m_trend2Label, &m_buttomView2},
        {"我的消息", &InfoHomeViewController::clickTrend3, &m_trend3Label, &m_buttomView3},
    };
    const int columnWidth = width / 3;
    for (int i = 0; i < 3; ++i) {
        auto *column = new platform::View(QRect(i * columnWidth, 0, columnWidth, kTitleHeight), titleView);
        column->setBackgroundColor(Qt::transparent);
        column->setObjectName(QStringLiteral("newsTab%1").arg(i + 1));
        platform::TapGestureRecognizer::attach(column, this, columns[i].action);
        auto *label = new platform::Label(QRect(0, kColumnTitleY, columnWidth, kColumnTitleHeight), column);
        label->setText(QString::fromUtf8(columns[i].title));
        label->setFont(platform::Label::systemFont(16));
        label->setTextAlignment(Qt::AlignHCenter);
        label->setBackgroundColor(Qt::transparent);
        *columns[i].label = label;
        auto *indicator = new platform::ImageView(QRect(0, kTitleHeight - 5, columnWidth, 7), column);
        indicator->setImageNamed(QStringLiteral("news_topnav.png"));
        indicator->hide();
        *columns[i].indicator = indicator;
        if (i == 2)
            m_trend3 = column;
    }
    m_trend2Label_isNew = new platform::ImageView(QRect(columnWidth - 20, 3, 8, 8), m_trend2Label);
    m_trend2Label_isNew->setObjectName(QStringLiteral("activityNewDot"));
    m_trend2Label_isNew->setImageNamed(QStringLiteral("ico_havenew.png"));
    setActivityDotVisible(MobileData::sharedInstance().isBuildingActivityNew());

    auto *rule = new platform::View(QRect(-8, kTitleHeight - 2, width, 2), titleView);
    rule->setBackgroundColor(QColor(31, 168, 88));
    rule->lower();
    navigationItem()->setTitleView(titleView);
}

void InfoHomeViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    setActivityDotVisible(MobileData::sharedInstance().isBuildingActivityNew());
    if (m_trend3) {
        const auto badges = m_trend3->findChildren<MaxBadgeLabel *>(Qt::FindDirectChildrenOnly);
        for (MaxBadgeLabel *badge : badges) {
            badge->hide();
            badge->deleteLater();
        }
        placeMessageTitle();
    }
    MobileData &data = MobileData::sharedInstance();
    if (data.isLogin())
        m_serverDataRequest->getMyUnreadMsgNumWithID(data.userToken(), view());
}

bool InfoHomeViewController::isActivityMarkedNew() const
{
    return m_trend2Label_isNew && !m_trend2Label_isNew->isHidden();
}

void InfoHomeViewController::setActivityDotVisible(bool visible)
{
    if (m_trend2Label_isNew)
        m_trend2Label_isNew->setVisible(visible);
}

// --- Tabs ---

void InfoHomeViewController::clickTrend()
{
    selectNewsPage(BrandNews, MaxNewsCategory::Brand);
}

void InfoHomeViewController::clickTrend2()
{
    selectNewsPage(ProjectActivities, MaxNewsCategory::BuildingActivity);
}

void InfoHomeViewController::selectNewsPage(Page page, const QString &category)
{
    if (m_myMessageVC && m_myMessageVC->isViewLoaded())
        m_myMessageVC->view()->hide();
    if (m_trendVC) {
        m_trendVC->removeAllScrollViewData();
        m_trendVC->view()->show();
    }
    m_currentPage = page;
    showSelectedTitle(page);
    m_catagoryId = category;
    // A new selection: answers still under way for the previous one are
    // dropped when they come.
    m_list.restart(category);
    getInformationList(m_list.beginFirst());
}

void InfoHomeViewController::clickTrend3()
{
    if (!MobileData::sharedInstance().isLogin()) {
        auto *navigation = new platform::NavigationController(new LoginViewController);
        presentViewController(navigation, true);
        return;
    }
    if (m_badgeLabel_myMessages)
        m_badgeLabel_myMessages->hide();
    placeMessageTitle();
    if (m_trendVC && m_trendVC->isViewLoaded())
        m_trendVC->view()->hide();
    if (m_myMessageVC) {
        m_myMessageVC->view()->show();
        m_myMessageVC->view()->raise();
    }
    m_currentPage = MyMessages;
    showSelectedTitle(MyMessages);
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("loadMyMessage_notification"));
}

void InfoHomeViewController::showSelectedTitle(Page page)
{
    const platform::Label *labels[] = {m_trendLabel, m_trend2Label, m_trend3Label};
    platform::ImageView *indicators[] = {m_buttomView, m_buttomView2, m_buttomView3};
    for (int i = 0; i < 3; ++i) {
        if (labels[i])
            const_cast<platform::Label *>(labels[i])->setTextColor(i == page ? kSelectedTitle : kOtherTitle);
        if (indicators[i])
            indicators[i]->setVisible(i == page);
    }
}

void InfoHomeViewController::changeBuildingActivityNewBadge_notification(const QVariantMap &object)
{
    setActivityDotVisible(object.value(QStringLiteral("isNew")).toBool());
}

// --- Paging ---

void InfoHomeViewController::addNewInfoListData()
{
    if (m_currentPage == MyMessages)
        return;
    if (const auto ticket = m_list.beginMore())
        getInformationList(*ticket);
}

void InfoHomeViewController::getInformationList(const PagedList::Ticket &ticket)
{
    ScreenRequest::Options options;
    if (ticket.page <= 1)
        options.hudView = view();
    ScreenRequest::get(
        kNewsListTemplate, {ticket.page, QStringLiteral("10"), m_catagoryId, QStringLiteral("")}, this,
        [this, ticket](const platform::HttpResponse &response, const ServerAnswer &answer) {
            if (response.hasError())
                requestInfoListFailed(ticket);
            else
                requestInfoListDone(ticket, answer);
        },
        options);
}

void InfoHomeViewController::requestInfoListDone(const PagedList::Ticket &ticket, const ServerAnswer &answer)
{
    if (!m_list.accept(ticket, answer))
        return;
    QVariantList &rows = MobileData::sharedInstance().zoTrendArray();
    rows = m_list.rows().toVariantList();
    if (m_trendVC) {
        m_trendVC->setAryDatas(m_list.rows());
        if (ticket.page > 1)
            m_trendVC->refreshData();
        else
            m_trendVC->drawScrollViewData();
    }
    if (m_catagoryId == MaxNewsCategory::BuildingActivity) {
        platform::NotificationCenter::defaultCenter().postNotification(
            QStringLiteral("changeTabBarNewBadge_notification"),
            {{QStringLiteral("index"), 1}, {QStringLiteral("isNew"), false}});
        setActivityDotVisible(false);
        MobileData::sharedInstance().setIsBuildingActivityNew(false);
    }
    getHotInformationList(ticket.page <= 1);
}

void InfoHomeViewController::requestInfoListFailed(const PagedList::Ticket &ticket)
{
    // The same page is asked again by the next scroll to the end.
    if (m_list.fail(ticket))
        getHotInformationList(ticket.page <= 1);
}

void InfoHomeViewController::getHotInformationList(bool withIndicator)
{
    ScreenRequest::Options options;
    options.checkAccount = false;
    if (withIndicator)
        options.hudView = view();
    const QString category = m_catagoryId;
    ScreenRequest::get(
        kBannerTemplate, {bannerTypeOf(category)}, this,
        [this, category](const platform::HttpResponse &response, const ServerAnswer &answer) {
            // A late answer for another tab is dropped.
            if (response.hasError() || category != m_catagoryId || m_currentPage == MyMessages)
                return;
            requestHotInfoListDone(answer);
        },
        options);
}

void InfoHomeViewController::requestHotInfoListDone(const ServerAnswer &answer)
{
    if (!m_trendVC)
        return;
    QJsonArray banners;
    for (const QJsonValue &item : answer.objValueArray()) {
        if (banners.size() >= kMaxBanners)
            break;
        if (!JsonReader::text(item.toObject(), QStringLiteral("bannerSrc")).isEmpty())
            banners.append(item);
    }
    m_trendVC->setBannerArray(banners);
    m_trendVC->setBannerScrollView(nullptr);
    m_trendVC->setPageControl(nullptr);
    m_trendVC->configScrollView();
}

// --- Unread count ---

void InfoHomeViewController::completeRequest(const platform::HttpResponse &response, int)
{
    if (response.hasError())
        return;
    const ServerAnswer answer(response.body);
    if (!answer.isAccepted()) {
        auto *alert = new platform::AlertView(QStringLiteral("提示"), answer.refusalText(), nullptr,
                                              QStringLiteral("确认"));
        alert->show();
        return;
    }
    const qint64 unread = JsonReader::integer(answer.objValue());
    if (unread <= 0 || !m_trend3)
        return;
    auto *badge = new MaxBadgeLabel(m_trend3);
    badge->setObjectName(QStringLiteral("unreadBadge"));
    badge->setTextForNum(QString::number(unread), true);
    badge->setCornerRadius(badge->height() / 2.0);
    badge->setClipsToBounds(true);
    badge->show();
    m_badgeLabel_myMessages = badge;
    placeMessageTitle();
}

void InfoHomeViewController::placeMessageTitle()
{
    if (!m_trend3 || !m_trend3Label)
        return;
    const int columnWidth = m_trend3->width();
    MaxBadgeLabel *badge = m_badgeLabel_myMessages;
    if (!badge || badge->isHidden() || badge->parentWidget() != m_trend3) {
        m_trend3Label->setGeometry(0, kColumnTitleY, columnWidth, kColumnTitleHeight);
        return;
    }
    const int text = int(std::ceil(platform::Label::textSize(m_trend3Label->text(), m_trend3Label->font(),
                                                              QSizeF(1e6, kColumnTitleHeight),
                                                              platform::LineBreakMode::Clip)
                                       .width()));
    const int left = qMax(0, (columnWidth - text - kBadgeGap - badge->width()) / 2);
    m_trend3Label->setGeometry(left, kColumnTitleY, text, kColumnTitleHeight);
    badge->move(left + text + kBadgeGap, badge->y());
}
