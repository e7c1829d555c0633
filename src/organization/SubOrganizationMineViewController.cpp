#include "organization/SubOrganizationMineViewController.h"

#include "brokerage/MyCommissionViewController.h"

#include "organization/OrganizationAnswerRelay.h"
#include "organization/OrganizationMyInfoViewController.h"
#include "organization/OrganizationScreen.h"
#include "organization/SubOrgMyCustomerViewController.h"
#include "organization/OrganizationSummaryRecord.h"
#include "organization/SubOrganizationMyRankViewController.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <QWidget>

namespace {

platform::Label *makeMineLabel(const QRect &frame, QWidget *parent, const QString &name, const QFont &font,
                           const QColor &color, Qt::Alignment alignment = Qt::AlignCenter)
{
    auto *label = new platform::Label(frame, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

SubOrganizationMineViewController::SubOrganizationMineViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("我的"));
}

SubOrganizationMineViewController::~SubOrganizationMineViewController() = default;

void SubOrganizationMineViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    buildLayout();
    setViewBackgroundColor(QColor(236, 236, 236));
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    configControls();
    platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("reloadSubOrgMineInfo_notification"), this,
        &SubOrganizationMineViewController::reloadSubOrgMineInfo_notification);
}

// The arrangement of the outlets (the screen's own layout).
void SubOrganizationMineViewController::buildLayout()
{
    const int width = view()->width();
    m_contentScrollView = new platform::ScrollView(QRect(0, 0, width, view()->height()), view());
    QWidget *content = m_contentScrollView->contentView();
    auto *top = new platform::View(QRect(0, 0, width, 180), content);
    top->setBackgroundColor(QColor(27, 186, 21));
    m_headImageViewBorder = new platform::ImageView(QRect((width - 90) / 2, platform::Device::topHeight() + 14, 90, 100),
                                                    content);
    m_headImageViewBorder->setImageNamed(QStringLiteral("userimg_box"));
    m_organizationNameLabel = makeMineLabel(QRect(10, 140, width - 20, 24), content, QStringLiteral("organizationNameLabel"),
                                        platform::Label::boldSystemFont(17), Qt::white);

    // The three amounts, each a commission button.
    const char *const captions[] = {"待提佣", "发放中", "已提佣"};
    const QColor colours[] = {QColor(229, 145, 122), QColor(139, 195, 219), QColor(222, 191, 127)};
    const int boxWidth = (width - 40) / 3;
    QPointer<platform::View> *boxes[] = {&m_daitiyong_View, &m_fafangzhong_View, &m_yitiyong_View};
    QPointer<platform::Label> *amounts[] = {&m_daitiyongLabel, &m_fafangzhongLabel, &m_yitiyongLabel};
    const char *const names[] = {"daitiyongLabel", "fafangzhongLabel", "yitiyongLabel"};
    for (int i = 0; i < 3; ++i) {
        auto *box = new platform::View(QRect(10 + i * (boxWidth + 10), 190, boxWidth, 70), content);
        box->setBackgroundColor(Qt::white);
        *boxes[i] = box;
        *amounts[i] = makeMineLabel(QRect(4, 10, boxWidth - 8, 28), box, QLatin1String(names[i]),
                                platform::Label::boldSystemFont(20), colours[i].darker(130));
        makeMineLabel(QRect(4, 42, boxWidth - 8, 18), box, QString(), platform::Label::systemFont(13),
                  QColor(153, 153, 153))
            ->setText(QString::fromUtf8(captions[i]));
        auto *button = new platform::Button(QRect(QPoint(0, 0), box->size()), box);
        button->setObjectName(QStringLiteral("commissionButton%1").arg(i));
        button->setTag(i);
        connect(button, &platform::Button::clicked, this, [this, button] { commissionLookPress(button); });
    }
    auto *totalCaption = makeMineLabel(QRect(10, 268, 90, 24), content, QString(), platform::Label::systemFont(14),
                                   QColor(102, 102, 102), Qt::AlignLeft | Qt::AlignVCenter);
    totalCaption->setText(QStringLiteral("总佣金(元):"));
    m_zongyongjinLabel = makeMineLabel(QRect(100, 268, width - 110, 24), content, QStringLiteral("zongyongjinLabel"),
                                   platform::Label::boldSystemFont(16), QColor(234, 49, 30),
                                   Qt::AlignLeft | Qt::AlignVCenter);

    // The three customer counters.
    const char *const counterCaptions[] = {"推荐成功", "看房成功", "销售成功"};
    const QColor counterColours[] = {QColor(242, 90, 37), QColor(42, 143, 216), QColor(27, 186, 21)};
    QPointer<platform::Label> *counters[] = {&m_recommendSuccessNumLabel, &m_houseSuccessNumLabel,
                                             &m_saleSuccessNumLabel};
    const char *const counterNames[] = {"recommendSuccessNumLabel", "houseSuccessNumLabel", "saleSuccessNumLabel"};
    for (int i = 0; i < 3; ++i) {
        const int x = 10 + i * (boxWidth + 10);
        *counters[i] = makeMineLabel(QRect(x + (boxWidth - 70) / 2, 302, 70, 30), content, QLatin1String(counterNames[i]),
                                 platform::Label::boldSystemFont(15), counterColours[i]);
        makeMineLabel(QRect(x, 336, boxWidth, 18), content, QString(), platform::Label::systemFont(13),
                  QColor(102, 102, 102))
            ->setText(QString::fromUtf8(counterCaptions[i]));
    }

    auto *rankRow = new platform::View(QRect(10, 366, width - 20, 44), content);
    rankRow->setBackgroundColor(Qt::white);
    rankRow->setCornerRadius(3);
    makeMineLabel(QRect(12, 0, 120, 44), rankRow, QString(), platform::Label::boldSystemFont(15), QColor(102, 102, 102),
              Qt::AlignLeft | Qt::AlignVCenter)
        ->setText(QStringLiteral("我的排名"));
    m_rankLabel = makeMineLabel(QRect(rankRow->width() - 142, 0, 110, 44), rankRow, QStringLiteral("rankLabel"),
                            platform::Label::boldSystemFont(15), QColor(234, 49, 30), Qt::AlignRight | Qt::AlignVCenter);
    auto *arrow = new platform::ImageView(QRect(rankRow->width() - 20, 14, 8, 16), rankRow);
    arrow->setImageNamed(QStringLiteral("ico_readmore"));
    m_myRankButton = new platform::Button(QRect(QPoint(0, 0), rankRow->size()), rankRow);
    m_myRankButton->setObjectName(QStringLiteral("myRankButton"));
    connect(m_myRankButton, &platform::Button::clicked, this, &SubOrganizationMineViewController::myRankPress);
}

void SubOrganizationMineViewController::configControls()
{
    // 1. The counters as pills that take taps.
    const std::pair<platform::Label *, void (SubOrganizationMineViewController::*)()> counters[] = {
        {m_recommendSuccessNumLabel, &SubOrganizationMineViewController::recommendNumSingleClicked},
        {m_houseSuccessNumLabel, &SubOrganizationMineViewController::singleTaphouseSuccessNumSingleClicked},
        {m_saleSuccessNumLabel, &SubOrganizationMineViewController::singleTapsaleSuccessNumSingleClicked},
    };
    for (const auto &[label, action] : counters) {
        label->setCornerRadius(label->height() / 2.0);
        label->setBorderWidth(2);
        label->setBorderColor(label->textColor());
        label->setUserInteractionEnabled(true);
        platform::TapGestureRecognizer::attach(label, this, [this, action = action] { (this->*action)(); });
    }
    // 2.
    for (platform::View *box : {m_daitiyong_View.data(), m_fafangzhong_View.data(), m_yitiyong_View.data()})
        box->setCornerRadius(3);
    // 3. The logo, centred on its frame.
    m_headImageView = new platform::ImageView(QRect(0, 0, 86, 86), m_contentScrollView->contentView());
    m_headImageView->setObjectName(QStringLiteral("headImageView"));
    m_headImageView->move(m_headImageViewBorder->geometry().center() - QPoint(43, 43) + QPoint(1, -5));
    m_headImageView->setImageNamed(QStringLiteral("userimg_default"));
    m_headImageView->setCornerRadius(43);
    m_headImageView->setClipsToBounds(true);
    MobileData::sharedInstance().imageCacheWithURL(JsonReader::text(MobileData::sharedInstance().organizationInfo(), QStringLiteral("companyLogo")), m_headImageView,
                                                   QStringLiteral("userimg_default.png"));
    m_headImageView->setUserInteractionEnabled(true);
    platform::TapGestureRecognizer::attach(m_headImageView, this, [this] { headImageViewClicked(); });
    // 4. The amounts' shadow.
    const std::pair<platform::Label *, QColor> shadows[] = {
        {m_daitiyongLabel, QColor(229, 145, 122)},
        {m_fafangzhongLabel, QColor(139, 195, 219)},
        {m_yitiyongLabel, QColor(222, 191, 127)},
    };
    for (const auto &[label, colour] : shadows) {
        QColor shadow = colour;
        shadow.setAlphaF(0.6);
        label->setShadowColor(shadow);
        label->setShadowOffset(QPointF(2, 1));
        label->setAdjustsFontSizeToFitWidth(true);
    }
    // 5.
    m_organizationNameLabel->setText(JsonReader::text(MobileData::sharedInstance().organizationInfo(), QStringLiteral("orgFullName")));
}

void SubOrganizationMineViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    if (platform::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    getSubOrgDetails();
}

void SubOrganizationMineViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    QRect frame = m_contentScrollView->geometry();
    frame.setHeight(platform::Device::screenHeight());
    m_contentScrollView->setGeometry(frame);
    m_contentScrollView->setContentSize(QSizeF(frame.width(), 480));
}

void SubOrganizationMineViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    if (platform::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}

void SubOrganizationMineViewController::getSubOrgDetails()
{
    OrganizationAnswerRelay::send(
        m_serverDataRequest, this, m_summarySerial,
        [this](const platform::HttpResponse &response, int type) { completeRequest(response, type); },
        [this] { m_serverDataRequest->getSubOrgDetailsWithsubOrgId(MobileData::sharedInstance().userToken(), view()); });
}

// --- Actions ---

void SubOrganizationMineViewController::headImageViewClicked()
{
    OrganizationScreen::push(this, new OrganizationMyInfoViewController);
}

void SubOrganizationMineViewController::myRankPress()
{
    OrganizationScreen::push(this, new SubOrganizationMyRankViewController);
}

void SubOrganizationMineViewController::openCustomers(int myType)
{
    auto *customers = new SubOrgMyCustomerViewController;
    customers->setMyType(myType);
    OrganizationScreen::push(this, customers);
}

void SubOrganizationMineViewController::recommendNumSingleClicked()
{
    openCustomers(MaxStoreCustomerListRecommend);
}

void SubOrganizationMineViewController::singleTaphouseSuccessNumSingleClicked()
{
    openCustomers(MaxStoreCustomerListVisited);
}

void SubOrganizationMineViewController::singleTapsaleSuccessNumSingleClicked()
{
    openCustomers(MaxStoreCustomerListSold);
}

void SubOrganizationMineViewController::commissionLookPress(platform::Button *sender)
{
    if (!sender)
        return;
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("hiddenSystemTabbar_notification"));
    sender->setEnabled(false);
    QPointer<platform::Button> button(sender);
    MyCommissionViewController::open(this, sender->tag(), [button] {
        if (button)
            button->setEnabled(true);
    });
}

// --- Answers ---

void SubOrganizationMineViewController::reloadSubOrgMineInfo_notification()
{
    getSubOrgDetails();
}

void SubOrganizationMineViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    if (response.hasError()) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("连接服务器出错啦"));
        return;
    }
    if (type != MaxRequestTypeGetSubOrgDetails)
        return;
    const ServerAnswer answer(response);
    if (!answer.isAccepted()) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(answer.message());
        return;
    }
    OrganizationSummaryRecord::storeStoreAnswer(answer);
    showSummary();
    platform::NotificationCenter::defaultCenter().postNotification(
        QStringLiteral("refreshTotalCommissionNum_notification"));
}

void SubOrganizationMineViewController::showSummary()
{
    m_daitiyongLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("amount1")));
    m_fafangzhongLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("amount2")));
    m_yitiyongLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("amount3")));
    const double total = JsonReader::leadingNumber(m_daitiyongLabel->text())
                         + JsonReader::leadingNumber(m_fafangzhongLabel->text())
                         + JsonReader::leadingNumber(m_yitiyongLabel->text());
    m_zongyongjinLabel->setText(QString::asprintf("%.1f", total));
    m_saleSuccessNumLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("saleSuccess")));
    m_recommendSuccessNumLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("recommendSuccess")));
    m_houseSuccessNumLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("visitSuccess")));
    m_rankLabel->setText(QStringLiteral("第%1名").arg(OrganizationSummaryRecord::text(QStringLiteral("orgRank"))));
}
