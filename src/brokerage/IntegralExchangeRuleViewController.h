#pragma once

#include "brokerage/RulePictureView.h"
#include "platform/ViewController.h"

#include <QPointer>

// "积分兑换规则" pushed on a navigation stack: the rule picture under the
// navigation bar; its back button pops it.
class IntegralExchangeRuleViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit IntegralExchangeRuleViewController(QObject *parent = nullptr);
    ~IntegralExchangeRuleViewController() override;

    RulePictureView *mywebView() const { return m_mywebView; }
    void backPress();

protected:
    void viewDidLoad() override;

private:
    QPointer<RulePictureView> m_mywebView;
};
