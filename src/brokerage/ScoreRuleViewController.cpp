/*
 * Builds the rule screen. open() creates the controller and slides it in over the host that
 * SlideIn picks for the opener. viewDidLoad() lays out a title bar with a back button, puts a
 * RulePictureView in the rest of the screen and starts that view's request at once. The back
 * button's click runs backClicked(), which slides the page out.
 */
#include "brokerage/ScoreRuleViewController.h"

#include "brokerage/EarningsLook.h"
#include "brokerage/RulePictureView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "platform/SlideIn.h"
#include "widgets/TopBarBackButton.h"

using namespace platform;

ScoreRuleViewController::ScoreRuleViewController(QObject *parent)
    : ViewController(parent)
{
}

ScoreRuleViewController::~ScoreRuleViewController() = default;

ScoreRuleViewController *ScoreRuleViewController::open(ViewController *opener)
{
    // A null opener creates nothing and returns null, so callers must check the result.
    if (!opener)
        return nullptr;
    auto *page = new ScoreRuleViewController;
    SlideIn::show(page, SlideIn::hostFor(opener));
    return page;
}

void ScoreRuleViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWidget *root = view();
    const int topHeight = Device::topHeight();
    const int screenWidth = Device::screenWidth();
    setViewBackgroundColor(Qt::white);

    // The bar covers the status area plus a 44-point strip. The picture view starts at topHeight +
    // 44 and takes the remaining screen height, so the two never overlap.
    auto *bar = new View(QRect(0, 0, screenWidth, topHeight + 44), root);
    bar->setBackgroundPatternNamed(QStringLiteral("toptit_bg.png"));
    Label *title = EarningsLook::label(QRect((screenWidth - 120) / 2, topHeight + 8, 120, 20), bar, 20);
    title->setTextColor(Qt::white);
    title->setTextAlignment(Qt::AlignCenter);
    title->setText(QStringLiteral("积分兑换规则"));
    auto *back = TopBarBackButton::make(bar, QRect(15, topHeight + 8, 25, 23), QSize(25, 23), QStringLiteral("backButton"));
    connect(back, &Button::clicked, this, &ScoreRuleViewController::backClicked);

    m_mywebView = new RulePictureView(
        QRect(0, topHeight + 44, screenWidth, Device::screenHeight() - 44 - topHeight), root);
    // The page's root view, not the picture view, is passed as the host, so the request indicator
    // covers the whole page.
    m_mywebView->requestRulePicture(root);
}

void ScoreRuleViewController::backClicked()
{
    SlideIn::close(this, SlideIn::Exit::ToRight);
}
