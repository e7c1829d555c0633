/*
 * Holds the layout helpers and appearance handling shared by the organisation and store "我的" tabs.
 * A subclass builds its view in viewDidLoad. It must call buildHeader() first, because
 * addRankRow() and addHeadImageView() place into the scroll view and beside the frame picture it
 * creates. It must also call createRequestClient() before the first appearance. Every
 * viewWillAppear refreshes the name and logo from MobileData and calls reloadSummary(), which
 * sends the subclass's request through OrganizationAnswerRelay so that only the latest answer
 * reaches completeRequest().
 */
#include "organization/OrganizationMineScreen.h"

#include "organization/OrganizationAnswerRelay.h"
#include "organization/OrganizationMyInfoViewController.h"
#include "organization/OrganizationScreen.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/JsonReader.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"

#include <QWidget>

OrganizationMineScreen::OrganizationMineScreen(int scrollHeightLoss, int contentHeight, QObject *parent)
    : platform::ViewController(parent), m_scrollHeightLoss(scrollHeightLoss), m_contentHeight(contentHeight)
{
    setTitle(QStringLiteral("我的"));
}

OrganizationMineScreen::~OrganizationMineScreen() = default;

// --- Building ---

void OrganizationMineScreen::buildHeader(int bandHeight, int borderTop, int nameTop)
{
    const int width = view()->width();
    m_contentScrollView = new platform::ScrollView(QRect(0, 0, width, view()->height()), view());
    QWidget *content = m_contentScrollView->contentView();
    auto *band = new platform::View(QRect(0, 0, width, bandHeight), content);
    band->setBackgroundColor(QColor(27, 186, 21));
    // Centred horizontally: on a 375-wide view the 90-wide frame starts at x 142.
    m_headImageViewBorder = new platform::ImageView(QRect((width - 90) / 2, platform::Device::topHeight() + borderTop, 90, 100),
                                                    content);
    m_headImageViewBorder->setImageNamed(QStringLiteral("userimg_box"));
    m_organizationNameLabel = makeLabel(QRect(10, nameTop, width - 20, 24), content, QStringLiteral("organizationNameLabel"),
                                        platform::Label::boldSystemFont(17), Qt::white);
}

platform::Label *OrganizationMineScreen::addRankRow(int top, const QString &rankLabelName)
{
    auto *rankRow = new platform::View(QRect(10, top, view()->width() - 20, 44), m_contentScrollView->contentView());
    rankRow->setBackgroundColor(Qt::white);
    rankRow->setCornerRadius(3);
    makeLabel(QRect(12, 0, 120, 44), rankRow, QString(), platform::Label::boldSystemFont(15), QColor(102, 102, 102),
              Qt::AlignLeft | Qt::AlignVCenter)
        ->setText(QStringLiteral("我的排名"));
    // Right-aligned and ending 32 from the row's right edge, which leaves room for the arrow
    // placed 20 from that edge.
    platform::Label *rank = makeLabel(QRect(rankRow->width() - 142, 0, 110, 44), rankRow, rankLabelName,
                                      platform::Label::boldSystemFont(15), QColor(234, 49, 30),
                                      Qt::AlignRight | Qt::AlignVCenter);
    auto *arrow = new platform::ImageView(QRect(rankRow->width() - 20, 14, 8, 16), rankRow);
    arrow->setImageNamed(QStringLiteral("ico_readmore"));
    // Created last, so it lies above the labels and the arrow and receives taps anywhere on the
    // row.
    m_myRankButton = new platform::Button(QRect(QPoint(0, 0), rankRow->size()), rankRow);
    m_myRankButton->setObjectName(QStringLiteral("myRankButton"));
    return rank;
}

void OrganizationMineScreen::createRequestClient()
{
    m_serverDataRequest = new MaxServerDataRequest(this);
    // reloadSummary() replaces this delegate with a new relay for each summary request.
    m_serverDataRequest->setDelegate(this);
}

void OrganizationMineScreen::addHeadImageView()
{
    m_headImageView = new platform::ImageView(QRect(0, 0, 86, 86), m_contentScrollView->contentView());
    m_headImageView->setObjectName(QStringLiteral("headImageView"));
    // Subtracting half the size from center() puts the logo's centre on the frame's centre; the
    // logo is then moved 1 right and 5 up.
    m_headImageView->move(m_headImageViewBorder->geometry().center() - QPoint(43, 43) + QPoint(1, -5));
    m_headImageView->setImageNamed(QStringLiteral("userimg_default"));
    // A radius of half the 86-pixel side makes the clipped logo round.
    m_headImageView->setCornerRadius(43);
    m_headImageView->setClipsToBounds(true);
    // Shows the logo right away; before this point the image view did not exist, so
    // showOrganizationLogo() returned early.
    showOrganizationLogo();
    m_headImageView->setUserInteractionEnabled(true);
    platform::TapGestureRecognizer::attach(m_headImageView, this, [this] { headImageViewClicked(); });
}

void OrganizationMineScreen::showOrganizationName()
{
    m_organizationNameLabel->setText(
        JsonReader::text(MobileData::sharedInstance().organizationInfo(), QStringLiteral("orgFullName")));
}

void OrganizationMineScreen::showOrganizationLogo()
{
    const QString logo = JsonReader::text(MobileData::sharedInstance().organizationInfo(), QStringLiteral("companyLogo"));
    // Skipped while there is no logo view, and when the address equals the one already shown.
    // m_shownLogo is null until the first load, so the first call with a view always loads.
    if (!m_headImageView || (!m_shownLogo.isNull() && logo == m_shownLogo))
        return;
    // A null address is stored as a non-null string, so after the first load the null test above
    // no longer treats the logo as never shown.
    m_shownLogo = logo.isNull() ? QStringLiteral("") : logo;
    MobileData::sharedInstance().imageCacheWithURL(logo, m_headImageView, QStringLiteral("userimg_default.png"));
}

void OrganizationMineScreen::setCounterShadow(platform::Label *label, const QColor &colour)
{
    // Copies the colour and changes only its alpha.
    QColor shadow = colour;
    shadow.setAlphaF(0.6);
    label->setShadowColor(shadow);
    label->setShadowOffset(QPointF(2, 1));
}

platform::Label *OrganizationMineScreen::makeLabel(const QRect &frame, QWidget *parent, const QString &name,
                                                   const QFont &font, const QColor &color, Qt::Alignment alignment)
{
    auto *label = new platform::Label(frame, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

// --- Appearing ---

void OrganizationMineScreen::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // Without a navigation controller the bar is left as it is.
    if (platform::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    // The identity comes with the sign-in, which may be confirmed only
    // after the screen was built.
    if (m_organizationNameLabel)
        showOrganizationName();
    // Not guarded here, because the method does its own null test of the logo view.
    showOrganizationLogo();
    // Each appearance sends a new summary request, after which any answer still due from an
    // earlier appearance is dropped.
    reloadSummary();
}

void OrganizationMineScreen::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    // The scroll view must already exist, so buildHeader() has to have run in viewDidLoad. Its
    // height becomes the screen height minus m_scrollHeightLoss (667 − 50 = 617), while the
    // content height stays fixed at m_contentHeight whatever was added.
    QRect frame = m_contentScrollView->geometry();
    frame.setHeight(platform::Device::screenHeight() - m_scrollHeightLoss);
    m_contentScrollView->setGeometry(frame);
    m_contentScrollView->setContentSize(QSizeF(frame.width(), m_contentHeight));
}

void OrganizationMineScreen::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    if (platform::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}

void OrganizationMineScreen::reloadSummary()
{
    // The request lambda uses m_serverDataRequest, which createRequestClient() creates. The relay
    // keeps a pointer to m_summarySerial, a member of this screen, and the relay is a child of
    // this screen, so both are destroyed together.
    OrganizationAnswerRelay::send(
        m_serverDataRequest, this, m_summarySerial,
        [this](const platform::HttpResponse &response, int type) { completeRequest(response, type); },
        [this] { sendSummaryRequest(m_serverDataRequest); });
}

// --- Actions ---

void OrganizationMineScreen::headImageViewClicked()
{
    OrganizationScreen::push(this, new OrganizationMyInfoViewController);
}
