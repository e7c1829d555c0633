#include "organization/OrganizationMineViewController.h"

#include "organization/OrgCommisionViewController.h"
#include "organization/OrganizationAnswerRelay.h"
#include "organization/OrganizationMyInfoViewController.h"
#include "organization/OrganizationMyRankViewController.h"
#include "organization/OrganizationScreen.h"
#include "organization/OrganizationSoldUnitsViewController.h"
#include "organization/OrganizationSummaryRecord.h"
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

const QColor kOrgGreen(27, 186, 21);

} // namespace

OrganizationMineViewController::OrganizationMineViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("我的"));
}

OrganizationMineViewController::~OrganizationMineViewController() = default;

void OrganizationMineViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    // The layout.
    const int width = view()->width();
    m_contentScrollView = new platform::ScrollView(QRect(0, 0, width, view()->height()), view());
    QWidget *content = m_contentScrollView->contentView();
    auto *top = new platform::View(QRect(0, 0, width, 190), content);
    top->setBackgroundColor(kOrgGreen);
    m_headImageViewBorder = new platform::ImageView(QRect((width - 90) / 2, platform::Device::topHeight() + 24, 90, 100),
                                                    content);
    m_headImageViewBorder->setImageNamed(QStringLiteral("userimg_box"));
    m_organizationNameLabel = new platform::Label(QRect(10, 150, width - 20, 24), content);
    m_organizationNameLabel->setObjectName(QStringLiteral("organizationNameLabel"));
    m_organizationNameLabel->setTextAlignment(Qt::AlignCenter);
    m_organizationNameLabel->setFont(platform::Label::boldSystemFont(17));
    m_organizationNameLabel->setTextColor(Qt::white);

    auto *rankRow = new platform::View(QRect(10, 200, width - 20, 44), content);
    rankRow->setBackgroundColor(Qt::white);
    rankRow->setCornerRadius(3);
    auto *rankCaption = new platform::Label(QRect(12, 0, 120, 44), rankRow);
    rankCaption->setText(QStringLiteral("我的排名"));
    rankCaption->setFont(platform::Label::boldSystemFont(15));
    rankCaption->setTextColor(QColor(102, 102, 102));
    m_rankNumLabel = new platform::Label(QRect(rankRow->width() - 142, 0, 110, 44), rankRow);
    m_rankNumLabel->setObjectName(QStringLiteral("rankNumLabel"));
    m_rankNumLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rankNumLabel->setFont(platform::Label::boldSystemFont(15));
    m_rankNumLabel->setTextColor(QColor(234, 49, 30));
    auto *arrow = new platform::ImageView(QRect(rankRow->width() - 20, 14, 8, 16), rankRow);
    arrow->setImageNamed(QStringLiteral("ico_readmore"));
    m_myRankButton = new platform::Button(QRect(QPoint(0, 0), rankRow->size()), rankRow);
    m_myRankButton->setObjectName(QStringLiteral("myRankButton"));
    connect(m_myRankButton, &platform::Button::clicked, this, &OrganizationMineViewController::myRankPress);

    platform::Button *commission = addCounter(0, QStringLiteral("总佣金(元)"), QColor(229, 145, 122),
                                              m_totalCommissionNumLabel, m_totalCommissionNameLabel);
    commission->setObjectName(QStringLiteral("commissionButton"));
    connect(commission, &platform::Button::clicked, this, &OrganizationMineViewController::commissionPress);
    platform::Button *soldUnits = addCounter(1, QStringLiteral("成交套数"), QColor(139, 195, 219),
                                             m_totalTransactionNumLabel, m_totalTransactionNameLabel);
    soldUnits->setObjectName(QStringLiteral("soldUnitsButton"));
    connect(soldUnits, &platform::Button::clicked, this, &OrganizationMineViewController::soldUnitsPress);
    platform::Button *stores = addCounter(2, QStringLiteral("门店数"), QColor(222, 191, 127),
                                          m_totalRetailStoreNumLabel, m_totalRetailStoreNameLabel);
    stores->setObjectName(QStringLiteral("mendianButton"));
    connect(stores, &platform::Button::clicked, this, &OrganizationMineViewController::mendianPress);

    // 1.–2.
    setViewBackgroundColor(QColor(236, 236, 236));
    setTitle(QStringLiteral("我的"));
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);

    // 3. The logo, centred on its frame.
    m_headImageView = new platform::ImageView(QRect(0, 0, 86, 86), content);
    m_headImageView->setObjectName(QStringLiteral("headImageView"));
    m_headImageView->move(m_headImageViewBorder->geometry().center() - QPoint(43, 43) + QPoint(1, -5));
    m_headImageView->setImageNamed(QStringLiteral("userimg_default"));
    m_headImageView->setCornerRadius(43);
    m_headImageView->setClipsToBounds(true);
    MobileData::sharedInstance().imageCacheWithURL(JsonReader::text(MobileData::sharedInstance().organizationInfo(), QStringLiteral("companyLogo")), m_headImageView,
                                                   QStringLiteral("userimg_default.png"));
    m_headImageView->setUserInteractionEnabled(true);
    platform::TapGestureRecognizer::attach(m_headImageView, this, [this] { headImageViewClicked(); });

    // 5.
    m_organizationNameLabel->setText(JsonReader::text(MobileData::sharedInstance().organizationInfo(), QStringLiteral("orgFullName")));
}

platform::Button *OrganizationMineViewController::addCounter(int index, const QString &caption, const QColor &shadow,
                                                             QPointer<platform::Label> &numLabel,
                                                             QPointer<platform::Label> &nameLabel)
{
    const int boxWidth = (view()->width() - 40) / 3;
    auto *box = new platform::View(QRect(10 + index * (boxWidth + 10), 254, boxWidth, 90),
                                   m_contentScrollView->contentView());
    box->setBackgroundColor(Qt::white);
    box->setCornerRadius(3);
    numLabel = new platform::Label(QRect(4, 14, boxWidth - 8, 34), box);
    numLabel->setObjectName(QStringLiteral("counterNumLabel%1").arg(index));
    numLabel->setTextAlignment(Qt::AlignCenter);
    numLabel->setFont(platform::Label::boldSystemFont(22));
    numLabel->setTextColor(shadow.darker(130));
    numLabel->setAdjustsFontSizeToFitWidth(true);
    // 4. The counters' shadow.
    QColor shadowColor = shadow;
    shadowColor.setAlphaF(0.6);
    numLabel->setShadowColor(shadowColor);
    numLabel->setShadowOffset(QPointF(2, 1));
    nameLabel = new platform::Label(QRect(4, 54, boxWidth - 8, 20), box);
    nameLabel->setTextAlignment(Qt::AlignCenter);
    nameLabel->setFont(platform::Label::systemFont(13));
    nameLabel->setTextColor(QColor(153, 153, 153));
    nameLabel->setText(caption);
    return new platform::Button(QRect(QPoint(0, 0), box->size()), box);
}

void OrganizationMineViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    if (platform::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    OrganizationAnswerRelay::send(
        m_serverDataRequest, this, m_summarySerial,
        [this](const platform::HttpResponse &response, int type) { completeRequest(response, type); },
        [this] { m_serverDataRequest->getOrgNumDetailWithID(MobileData::sharedInstance().userToken(), view()); });
}

void OrganizationMineViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    QRect frame = m_contentScrollView->geometry();
    frame.setHeight(platform::Device::screenHeight() - 50);
    m_contentScrollView->setGeometry(frame);
    m_contentScrollView->setContentSize(QSizeF(frame.width(), 430));
}

void OrganizationMineViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    if (platform::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}

// --- Actions ---

void OrganizationMineViewController::myRankPress()
{
    OrganizationScreen::push(this, new OrganizationMyRankViewController);
}

void OrganizationMineViewController::soldUnitsPress()
{
    OrganizationScreen::push(this, new OrganizationSoldUnitsViewController);
}

void OrganizationMineViewController::commissionPress()
{
    OrganizationScreen::push(this, new OrgCommisionViewController);
}

void OrganizationMineViewController::headImageViewClicked()
{
    OrganizationScreen::push(this, new OrganizationMyInfoViewController);
}

void OrganizationMineViewController::mendianPress()
{
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeTabSelected_notification"),
                                                                   {{QStringLiteral("tabToIndex"), QStringLiteral("2")}});
}

// --- Answers ---

void OrganizationMineViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    if (type != MaxRequestTypeGetOrgNumDetail)
        return;
    if (response.hasError()) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("连接服务器出错啦"));
        return;
    }
    const ServerAnswer answer(response);
    if (!answer.isAccepted()) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(answer.message());
        return;
    }
    OrganizationSummaryRecord::storeOrganizationAnswer(answer);
    showSummary();
}

void OrganizationMineViewController::showSummary()
{
    m_totalCommissionNumLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("brokerageNum")));
    m_totalTransactionNumLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("saleNum")));
    m_totalRetailStoreNumLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("subOrgNum")));
    m_rankNumLabel->setText(QStringLiteral("第%1名").arg(OrganizationSummaryRecord::text(QStringLiteral("orgRank"))));
}
