/*
 * The organisation's "我的" tab lays out the shared header, the rank row at 200 and three counter
 * boxes at 254, then fills them from the organisation summary. Each appearance sends
 * getOrgNumDetailWithID through the base class. The accepted answer is stored in
 * OrganizationSummaryRecord, and showSummary() reads the counters back from there. The rank row,
 * the commission box and the sold-units box each push a page, while the stores box posts a
 * notification instead.
 */
#include "organization/OrganizationMineViewController.h"

#include "organization/OrgCommisionViewController.h"
#include "organization/OrganizationMyRankViewController.h"
#include "organization/OrganizationScreen.h"
#include "organization/OrganizationSoldUnitsViewController.h"
#include "organization/OrganizationSummaryRecord.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <QWidget>

// The scroll view ends up 50 shorter than the screen and scrolls over 430 of content, which holds
// the counter boxes ending at 344.
OrganizationMineViewController::OrganizationMineViewController(QObject *parent)
    : OrganizationMineScreen(50, 430, parent)
{
}

OrganizationMineViewController::~OrganizationMineViewController() = default;

void OrganizationMineViewController::viewDidLoad()
{
    OrganizationMineScreen::viewDidLoad();
    // The layout.
    buildHeader(190, 24, 150);
    // The rank row sits 10 below the 190-high band. m_myRankButton exists only after this call, so
    // the connect must follow it.
    m_rankNumLabel = addRankRow(200, QStringLiteral("rankNumLabel"));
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
    // Needed before the first appearance, because viewWillAppear sends the summary request through
    // this client.
    createRequestClient();
    // 3.
    addHeadImageView();
    // 5.
    showOrganizationName();
}

platform::Button *OrganizationMineViewController::addCounter(int index, const QString &caption, const QColor &shadow,
                                                             QPointer<platform::Label> &numLabel,
                                                             QPointer<platform::Label> &nameLabel)
{
    // Three boxes share the width minus 40 (10 at each side and two gaps of 10). On a 375-wide
    // view boxWidth is 111, with boxes at x 10, 131 and 252.
    const int boxWidth = (view()->width() - 40) / 3;
    auto *box = new platform::View(QRect(10 + index * (boxWidth + 10), 254, boxWidth, 90),
                                   m_contentScrollView->contentView());
    box->setBackgroundColor(Qt::white);
    box->setCornerRadius(3);
    numLabel = new platform::Label(QRect(4, 14, boxWidth - 8, 34), box);
    numLabel->setObjectName(QStringLiteral("counterNumLabel%1").arg(index));
    numLabel->setTextAlignment(Qt::AlignCenter);
    numLabel->setFont(platform::Label::boldSystemFont(22));
    // The number uses the shadow colour darkened by a factor of 130, so it stands out against its
    // own lighter shadow.
    numLabel->setTextColor(shadow.darker(130));
    numLabel->setAdjustsFontSizeToFitWidth(true);
    // 4. The counters' shadow.
    setCounterShadow(numLabel, shadow);
    nameLabel = new platform::Label(QRect(4, 54, boxWidth - 8, 20), box);
    nameLabel->setTextAlignment(Qt::AlignCenter);
    nameLabel->setFont(platform::Label::systemFont(13));
    nameLabel->setTextColor(QColor(153, 153, 153));
    nameLabel->setText(caption);
    // Created last so it lies above both labels; the caller names it and connects it.
    return new platform::Button(QRect(QPoint(0, 0), box->size()), box);
}

void OrganizationMineViewController::sendSummaryRequest(MaxServerDataRequest *client)
{
    // The user token is what is sent as the ID.
    client->getOrgNumDetailWithID(MobileData::sharedInstance().userToken(), view());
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

void OrganizationMineViewController::mendianPress()
{
    // Opens no page of its own; it only posts changeTabSelected_notification with tabToIndex "2".
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeTabSelected_notification"),
                                                                   {{QStringLiteral("tabToIndex"), QStringLiteral("2")}});
}

// --- Answers ---

void OrganizationMineViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // Any other request type reaching this delegate is ignored.
    if (type != MaxRequestTypeGetOrgNumDetail)
        return;
    const std::optional<ServerAnswer> answer = OrganizationScreen::acceptedAnswer(response);
    // When acceptedAnswer gives no answer, the counters stay as they were.
    if (!answer)
        return;
    // Stored first, because showSummary() reads from the record rather than from the answer.
    OrganizationSummaryRecord::storeOrganizationAnswer(*answer);
    showSummary();
}

void OrganizationMineViewController::showSummary()
{
    m_totalCommissionNumLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("brokerageNum")));
    m_totalTransactionNumLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("saleNum")));
    m_totalRetailStoreNumLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("subOrgNum")));
    // The rank text is placed into the "第%1名" pattern: "3" gives "第3名".
    m_rankNumLabel->setText(QStringLiteral("第%1名").arg(OrganizationSummaryRecord::text(QStringLiteral("orgRank"))));
}
