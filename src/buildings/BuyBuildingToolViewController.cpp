/*
 * Builds the full-screen home-buying tools screen. It adds a top bar with a title and a back
 * button, then places the three entries from BuyingToolMenu below the bar. toolButtonPressed()
 * makes the screen and slides it in over a host. backClicked() slides it out once.
 */
#include "buildings/BuyBuildingToolViewController.h"

#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "platform/SlideIn.h"
#include "widgets/TopBarBackButton.h"

using namespace platform;

BuyBuildingToolViewController::BuyBuildingToolViewController(QObject *parent)
    : BuyingToolMenu(parent)
    , m_topHeight(Device::topHeight())
{
}

BuyBuildingToolViewController *BuyBuildingToolViewController::toolButtonPressed(ViewController *host)
{
    // With no host, no screen is made and the caller gets null.
    if (!host)
        return nullptr;
    auto *tools = new BuyBuildingToolViewController;
    SlideIn::show(tools, host);
    return tools;
}

void BuyBuildingToolViewController::viewDidLoad()
{
    BuyingToolMenu::viewDidLoad();
    // The white background is set only when the root is a platform View.
    if (auto *root = qobject_cast<View *>(view()))
        root->setBackgroundColor(Qt::white);

    auto *topBar = new View(QRect(0, 0, Device::screenWidth(), m_topHeight + 44), view());
    topBar->setBackgroundPatternNamed(QStringLiteral("toptit_bg.png"));
    auto *title = new Label(QRect(40, m_topHeight + 8, 100, 20), topBar);
    title->setText(QStringLiteral("购房工具"));
    title->setFont(Label::systemFont(20));
    title->setTextColor(Qt::white);
    title->setTextAlignment(Qt::AlignCenter);
    title->setBackgroundColor(Qt::transparent);

    // The back button is added to the root view, not the bar, and sits at the left of the title
    // row.
    auto *back = TopBarBackButton::make(view(), QRect(15, m_topHeight + 8, 25, 23), QSize(25, 23),
                                        QStringLiteral("backButton"));
    connect(back, &Button::clicked, this, &BuyBuildingToolViewController::backClicked);

    // The buttons are 55 points tall, so captions starting 55 points lower sit just under them.
    addEntries(m_topHeight + 64, m_topHeight + 119);
}

void BuyBuildingToolViewController::backClicked()
{
    // Further taps while the screen slides out are ignored, so it is closed only once.
    if (m_closing)
        return;
    m_closing = true;
    SlideIn::close(this, SlideIn::Exit::ToRight);
}
