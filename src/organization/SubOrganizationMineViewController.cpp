/*
 * Builds a store account's own page over the header and scroll view of OrganizationMineScreen. It
 * shows three tappable commission boxes with their total, three pill-shaped customer counters and
 * a rank row. viewDidLoad lays out the controls, creates the request client, styles the controls
 * and subscribes to the reload notification, in that order, because configControls uses labels
 * that buildLayout creates. The summary request goes out through sendSummaryRequest;
 * completeRequest stores an accepted answer in OrganizationSummaryRecord, and showSummary copies
 * it into the labels and derives the total. Taps push the customer lists, the commission page or
 * the store ranking.
 */
#include "organization/SubOrganizationMineViewController.h"

#include "brokerage/MyCommissionViewController.h"

#include "organization/OrganizationScreen.h"
#include "organization/OrganizationSummaryRecord.h"
#include "organization/SubOrgMyCustomerViewController.h"
#include "organization/SubOrganizationMyRankViewController.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/SlideIn.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/BoundedSum.h"
#include "shell/JsonReader.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <QWidget>

SubOrganizationMineViewController::SubOrganizationMineViewController(QObject *parent)
    : OrganizationMineScreen(0, 480, parent)
{
}

SubOrganizationMineViewController::~SubOrganizationMineViewController() = default;

void SubOrganizationMineViewController::viewDidLoad()
{
    OrganizationMineScreen::viewDidLoad();
    buildLayout();
    setViewBackgroundColor(QColor(236, 236, 236));
    createRequestClient();
    configControls();
    // The notification calls reloadSummary, so another screen can ask for fresh figures.
    platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("reloadSubOrgMineInfo_notification"), this,
        &SubOrganizationMineViewController::reloadSubOrgMineInfo_notification);
}

// The arrangement of the outlets (the screen's own layout).
void SubOrganizationMineViewController::buildLayout()
{
    const int width = view()->width();
    buildHeader(180, 14, 140);
    QWidget *content = m_contentScrollView->contentView();

    // The three amounts, each a commission button.
    const char *const captions[] = {"待提佣", "发放中", "已提佣"};
    const QColor colours[] = {QColor(229, 145, 122), QColor(139, 195, 219), QColor(222, 191, 127)};
    // Three boxes and four 10-point gaps: on a 320-point view each box is 93 wide, at x 10, 113
    // and 216.
    const int boxWidth = (width - 40) / 3;
    QPointer<platform::View> *boxes[] = {&m_daitiyong_View, &m_fafangzhong_View, &m_yitiyong_View};
    QPointer<platform::Label> *amounts[] = {&m_daitiyongLabel, &m_fafangzhongLabel, &m_yitiyongLabel};
    const char *const names[] = {"daitiyongLabel", "fafangzhongLabel", "yitiyongLabel"};
    for (int i = 0; i < 3; ++i) {
        auto *box = new platform::View(QRect(10 + i * (boxWidth + 10), 190, boxWidth, 70), content);
        box->setBackgroundColor(Qt::white);
        *boxes[i] = box;
        *amounts[i] = makeLabel(QRect(4, 10, boxWidth - 8, 28), box, QLatin1String(names[i]),
                                platform::Label::boldSystemFont(20), colours[i].darker(130));
        // Amounts use a darker shade of their box colour, and the caption label under each amount
        // is not kept.
        makeLabel(QRect(4, 42, boxWidth - 8, 18), box, QString(), platform::Label::systemFont(13),
                  QColor(153, 153, 153))
            ->setText(QString::fromUtf8(captions[i]));
        // A button the size of the box, tagged with the box index, makes the whole box tappable
        // and tells commissionLookPress which amount was pressed.
        auto *button = new platform::Button(QRect(QPoint(0, 0), box->size()), box);
        button->setObjectName(QStringLiteral("commissionButton%1").arg(i));
        button->setTag(i);
        connect(button, &platform::Button::clicked, this, [this, button] { commissionLookPress(button); });
    }
    // The total caption and its value share the row below the boxes at y 268; showSummary fills in
    // the value.
    auto *totalCaption = makeLabel(QRect(10, 268, 90, 24), content, QString(), platform::Label::systemFont(14),
                                   QColor(102, 102, 102), Qt::AlignLeft | Qt::AlignVCenter);
    totalCaption->setText(QStringLiteral("总佣金(元):"));
    m_zongyongjinLabel = makeLabel(QRect(100, 268, width - 110, 24), content, QStringLiteral("zongyongjinLabel"),
                                   platform::Label::boldSystemFont(16), QColor(234, 49, 30),
                                   Qt::AlignLeft | Qt::AlignVCenter);

    // The three customer counters.
    const char *const counterCaptions[] = {"推荐成功", "看房成功", "销售成功"};
    const QColor counterColours[] = {QColor(242, 90, 37), QColor(42, 143, 216), QColor(27, 186, 21)};
    QPointer<platform::Label> *counters[] = {&m_recommendSuccessNumLabel, &m_houseSuccessNumLabel,
                                             &m_saleSuccessNumLabel};
    const char *const counterNames[] = {"recommendSuccessNumLabel", "houseSuccessNumLabel", "saleSuccessNumLabel"};
    for (int i = 0; i < 3; ++i) {
        // Counters line up with the boxes above and are centred in each column, so a 93-point
        // column puts the 70-point counter 11 points in.
        const int x = 10 + i * (boxWidth + 10);
        *counters[i] = makeLabel(QRect(x + (boxWidth - 70) / 2, 302, 70, 30), content, QLatin1String(counterNames[i]),
                                 platform::Label::boldSystemFont(15), counterColours[i]);
        makeLabel(QRect(x, 336, boxWidth, 18), content, QString(), platform::Label::systemFont(13),
                  QColor(102, 102, 102))
            ->setText(QString::fromUtf8(counterCaptions[i]));
    }

    // The rank row sits below the counters at y 366, and its button pushes the store ranking.
    m_rankLabel = addRankRow(366, QStringLiteral("rankLabel"));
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
        // Half the height fully rounds the ends: 15 for the 30-point counters.
        label->setCornerRadius(label->height() / 2.0);
        label->setBorderWidth(2);
        // The border takes each counter's own text colour, set in buildLayout, so this must run
        // after buildLayout.
        label->setBorderColor(label->textColor());
        label->setUserInteractionEnabled(true);
        // The init-capture copies the member pointer, because before C++20 a structured binding
        // cannot be captured directly.
        platform::TapGestureRecognizer::attach(label, this, [this, action = action] { (this->*action)(); });
    }
    // 2.
    for (platform::View *box : {m_daitiyong_View.data(), m_fafangzhong_View.data(), m_yitiyong_View.data()})
        box->setCornerRadius(3);
    // 3. The logo, centred on its frame.
    addHeadImageView();
    // 4. The amounts' shadow.
    const std::pair<platform::Label *, QColor> shadows[] = {
        {m_daitiyongLabel, QColor(229, 145, 122)},
        {m_fafangzhongLabel, QColor(139, 195, 219)},
        {m_yitiyongLabel, QColor(222, 191, 127)},
    };
    for (const auto &[label, colour] : shadows) {
        // Shadows use the plain box colours, while the amount text uses the darker shades set in
        // buildLayout.
        setCounterShadow(label, colour);
        // Long amounts shrink to fit the label width.
        label->setAdjustsFontSizeToFitWidth(true);
    }
    // 5.
    showOrganizationName();
}

void SubOrganizationMineViewController::sendSummaryRequest(MaxServerDataRequest *client)
{
    // The user's token is sent as the store id.
    client->getSubOrgDetailsWithsubOrgId(MobileData::sharedInstance().userToken(), view());
}

// --- Actions ---

void SubOrganizationMineViewController::myRankPress()
{
    OrganizationScreen::push(this, new SubOrganizationMyRankViewController);
}

void SubOrganizationMineViewController::openCustomers(int myType)
{
    auto *customers = new SubOrgMyCustomerViewController;
    // The type is set before the push because the customer screen reads myType when its view
    // loads, for both its title and its requests.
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
    // Without a sender there is no tag to open, so nothing happens.
    if (!sender)
        return;
    // Asks the tab bar to hide before the commission page opens.
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("hiddenSystemTabbar_notification"));
    // The tag, 0, 1 or 2, picks which amount's commission list opens.
    MyCommissionViewController::open(this, sender->tag(), platform::SlideIn::entriesOffUntilShown({sender}));
}

// --- Answers ---

void SubOrganizationMineViewController::reloadSubOrgMineInfo_notification()
{
    reloadSummary();
}

void SubOrganizationMineViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // Only the store details answer is handled here; other types return.
    if (type != MaxRequestTypeGetSubOrgDetails)
        return;
    const std::optional<ServerAnswer> answer = OrganizationScreen::acceptedAnswer(response);
    // A rejected answer leaves the stored summary and the labels as they were.
    if (!answer)
        return;
    OrganizationSummaryRecord::storeStoreAnswer(*answer);
    showSummary();
    // Posted only after an accepted answer has been stored and shown.
    platform::NotificationCenter::defaultCenter().postNotification(
        QStringLiteral("refreshTotalCommissionNum_notification"));
}

void SubOrganizationMineViewController::showSummary()
{
    // Amounts are shown as text, exactly as the summary record gives them.
    m_daitiyongLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("amount1")));
    m_fafangzhongLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("amount2")));
    m_yitiyongLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("amount3")));
    double total = 0;
    // The total is rebuilt from the displayed amount texts rather than read from a summary field:
    // amounts 12.5, 0 and 30 give 42.5, shown as "42.5" with one decimal.
    for (const platform::Label *amount : {m_daitiyongLabel.data(), m_fafangzhongLabel.data(), m_yitiyongLabel.data()})
        total = BoundedSum::add(total, JsonReader::leadingNumber(amount->text()));
    m_zongyongjinLabel->setText(QString::asprintf("%.1f", total));
    m_saleSuccessNumLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("saleSuccess")));
    m_recommendSuccessNumLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("recommendSuccess")));
    m_houseSuccessNumLabel->setText(OrganizationSummaryRecord::counter(QStringLiteral("visitSuccess")));
    m_rankLabel->setText(QStringLiteral("第%1名").arg(OrganizationSummaryRecord::text(QStringLiteral("orgRank"))));
}
