/*
 * Builds the exchange-rule screen in viewDidLoad: a white background, the title and a back button
 * that pops this controller. It then adds a RulePictureView that fills the root view less 16
 * pixels at the bottom and asks that view for the rule picture.
 */
#include "brokerage/IntegralExchangeRuleViewController.h"

#include "brokerage/EarningsLook.h"
#include "brokerage/RulePictureView.h"
#include "platform/BarButtonItem.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"

using namespace platform;

IntegralExchangeRuleViewController::IntegralExchangeRuleViewController(QObject *parent)
    : ViewController(parent)
{
}

IntegralExchangeRuleViewController::~IntegralExchangeRuleViewController() = default;

void IntegralExchangeRuleViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWidget *root = view();
    setViewBackgroundColor(Qt::white);
    setTitle(QStringLiteral("积分兑换规则"));
    navigationItem()->setLeftBarButtonItem(BarButtonItem::withImage(QStringLiteral("btn_back"), QSize(30, 30), [this] {
        backPress();
    }));
    m_mywebView = new RulePictureView(QRect(0, 0, root->width(), root->height() - 16), root);
    m_mywebView->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    m_mywebView->requestRulePicture(root);
}

void IntegralExchangeRuleViewController::backPress()
{
    // Outside a navigation controller the back button does nothing.
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
