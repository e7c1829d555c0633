/*
 * Shows the broker's points page: a header with the total in a circle, a "积分记录" caption, a
 * vertical line, and a table of time-line cells over it. viewDidLoad builds the views and sends a
 * single points request. completeRequest then replaces the records, adds up their points into the
 * total and reloads the table. The table callbacks read m_aryDatas, so they show nothing until
 * that reply has arrived.
 */
#include "brokerage/MyIntegrateViewController.h"

#include "buildings/UserHelperDetailViewController.h"
#include "brokerage/EarningsLook.h"
#include "brokerage/MyIntegrateTimeLineCell.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/SlideIn.h"
#include "shell/BoundedSum.h"
#include "shell/JsonReader.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <QHash>

using namespace platform;

namespace {
const QString kIntegrateCell = QStringLiteral("myCell");
}

MyIntegrateViewController::MyIntegrateViewController(QObject *parent)
    : ViewController(parent)
{
}

MyIntegrateViewController::~MyIntegrateViewController()
{
    // The table is told to drop this controller as its data source and delegate before the
    // controller goes away.
    if (m_tbView) {
        m_tbView->setDataSource(nullptr);
        m_tbView->setDelegate(nullptr);
    }
}

MyIntegrateViewController *MyIntegrateViewController::open(ViewController *opener, std::function<void()> slid)
{
    // A null opener gives null, and nothing is built.
    if (!opener)
        return nullptr;
    auto *page = new MyIntegrateViewController;
    SlideIn::showInNavigation(page, SlideIn::hostFor(opener), std::move(slid));
    return page;
}

QString MyIntegrateViewController::sourceTitle(const QString &sourceType)
{
    // Unknown source codes give an empty title, so "6" gives "每日签到" but "12" gives "".
    static const QHash<QString, QString> titles = {
        {QStringLiteral("1"), QStringLiteral("app注册")},
        {QStringLiteral("2"), QStringLiteral("app登录")},
        {QStringLiteral("3"), QStringLiteral("预约后台确认")},
        {QStringLiteral("4"), QStringLiteral("推荐后台确认")},
        {QStringLiteral("5"), QStringLiteral("案场签到")},
        {QStringLiteral("6"), QStringLiteral("每日签到")},
        {QStringLiteral("7"), QStringLiteral("定向资源介绍")},
        {QStringLiteral("8"), QStringLiteral("实名认证为经纪人")},
        {QStringLiteral("9"), QStringLiteral("分享文章")},
        {QStringLiteral("10"), QStringLiteral("房子成交数量为2-4套")},
        {QStringLiteral("11"), QStringLiteral("房子成交数量为大于4套")},
    };
    return titles.value(sourceType);
}

void MyIntegrateViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWidget *root = view();
    const int width = root->width();
    setViewBackgroundColor(QColor(245, 245, 245));
    setTitle(QStringLiteral("我的积分"));
    navigationItem()->setLeftBarButtonItem(BarButtonItem::withImage(QStringLiteral("btn_back"), QSize(30, 30), [this] {
        backPress();
    }));

    auto *header = new View(QRect(0, 0, width, 100), root);
    header->setBackgroundColor(Qt::white);
    m_lblTotalIntegrate = new Label(QRect(40, 10, 60, 60), header);
    m_lblTotalIntegrate->setObjectName(QStringLiteral("lblTotalIntegrate"));
    m_lblTotalIntegrate->setTextColor(Qt::white);
    m_lblTotalIntegrate->setFont(Label::boldSystemFont(20));
    m_lblTotalIntegrate->setTextAlignment(Qt::AlignCenter);
    m_lblTotalIntegrate->setAdjustsFontSizeToFitWidth(true);
    m_lblTotalIntegrate->setCornerRadius(30);
    m_lblTotalIntegrate->setBorderWidth(2);
    m_lblTotalIntegrate->setBorderColor(QColor(204, 252, 204));
    m_lblTotalIntegrate->setBackgroundColor(QColor(106, 211, 104));
    Label *caption = EarningsLook::label(QRect(40, 75, 60, 15), header, 14);
    caption->setTextAlignment(Qt::AlignCenter);
    caption->setText(QStringLiteral("总积分"));

    // The rule entry is built but not offered.
    auto *rule = new Button(QRect(width - 160, 30, 150, 40), header);
    rule->setObjectName(QStringLiteral("ruleButton"));
    rule->setCornerRadius(5);
    rule->setBorderWidth(1);
    rule->setBorderColor(QColor(232, 232, 232));
    rule->setTitle(QStringLiteral("查看积分规则   "));
    rule->setTitleColor(Qt::gray);
    rule->titleLabel()->setFont(Label::boldSystemFont(15));
    auto *arrow = new ImageView(QRect(150 - 28, 12, 8, 16), rule);
    arrow->setImageNamed(QStringLiteral("ico_readmore.png"));
    connect(rule, &Button::clicked, this, &MyIntegrateViewController::rulePress);
    // The rule button and its handler are built, but the button stays hidden.
    rule->hide();

    Label *records = EarningsLook::label(QRect(12, 110, width, 20), root, 17);
    records->setTextColor(QColor(128, 128, 128));
    records->setText(QStringLiteral("积分记录"));

    // The line is as tall as the whole view and sits under the transparent table, so it shows
    // between the cells' dots.
    auto *line = new ImageView(QRect(30, 152, 3, root->height()), root);
    line->setImageNamed(QStringLiteral("timeline_line.png"));
    line->setBackgroundColor(QColor(211, 211, 211));

    m_tbView = new TableView(QRect(0, 142, width, root->height() - 142), TableView::Style::Plain, root);
    m_tbView->setObjectName(QStringLiteral("tbView"));
    m_tbView->setShowsVerticalScrollIndicator(false);
    m_tbView->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    m_tbView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tbView->setBackgroundColor(Qt::transparent);
    m_tbView->setAllowsSelection(false);
    m_tbView->registerCell(kIntegrateCell, [] { return new MyIntegrateTimeLineCell(kIntegrateCell); });
    m_tbView->setDataSource(this);
    m_tbView->setDelegate(this);

    m_aryDatas.clear();
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    // The records are asked once, with the user's token; the reply arrives in completeRequest.
    m_serverDataRequest->getIntegralWithID(MobileData::sharedInstance().userToken(), root);
}

void MyIntegrateViewController::completeRequest(const HttpResponse &response, int type)
{
    // Failed replies and replies to other request types are ignored and leave the current records
    // in place.
    if (response.hasError() || type != MaxRequestTypeGetIntegral)
        return;
    const ServerAnswer answer(response);
    if (!answer.isAccepted()) {
        // A refused answer shows the server's text and also leaves the earlier records and total
        // untouched.
        EarningsLook::showAlert(answer.refusalText());
        return;
    }
    qint64 total = 0;
    // Each accepted reply replaces the records instead of appending to them.
    m_aryDatas.clear();
    const QJsonArray records = answer.objValueArray();
    for (const QJsonValue &record : records) {
        const QJsonObject entry = record.toObject();
        m_aryDatas.append(IntegralModel::fromJson(entry));
        // Records whose "integral" values are 5 and 10 give a total of "15".
        total = BoundedSum::add(total, JsonReader::integer(entry, QStringLiteral("integral")));
    }
    m_lblTotalIntegrate->setText(QString::number(total));
    m_tbView->reloadData();
}

int MyIntegrateViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_aryDatas.size());
}

TableViewCell *MyIntegrateViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<MyIntegrateTimeLineCell *>(tableView->dequeueReusableCell(kIntegrateCell, indexPath));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    const IntegralModel &record = m_aryDatas.at(indexPath.row);
    // The fixed row height is passed to the cell so that its panel is 60 high, matching
    // heightForRowAtIndexPath.
    cell->configCellWithType(sourceTitle(record._sourceType), record._createTime, record._integral, kRowHeight);
    // Row 0 gets the highlighted dot after configCellWithType, because that call resets every dot
    // to the plain image.
    if (indexPath.row == 0)
        cell->imgPoint()->setImageNamed(QStringLiteral("timeline_point_on.png"));
    return cell;
}

qreal MyIntegrateViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return kRowHeight;
}

void MyIntegrateViewController::backPress()
{
    NavigationController *navigation = navigationController();
    // The page closes only when its navigation controller was slid in; otherwise the back button
    // does nothing.
    if (navigation && SlideIn::isSlidIn(navigation))
        SlideIn::close(navigation, SlideIn::Exit::ToRight);
}

void MyIntegrateViewController::rulePress()
{
    // The points rule page (its button is built hidden).
    if (platform::NavigationController *navigation = navigationController()) {
        auto *rule = new UserHelperDetailViewController;
        // The rule page is pushed onto this page's own navigation controller.
        rule->setViewType(3);
        navigation->pushViewController(rule, true);
    }
}
