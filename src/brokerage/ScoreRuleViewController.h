#pragma once

#include "brokerage/RulePictureView.h"
#include "platform/ViewController.h"

#include <QPointer>

// "积分兑换规则" as a child screen with its own title bar: the rule picture
// under the bar. Open it with open(); its back button slides it out to the
// right and removes it.
class ScoreRuleViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit ScoreRuleViewController(QObject *parent = nullptr);
    ~ScoreRuleViewController() override;

    // Slides the page in over `opener`'s parent controller (or `opener`).
    static ScoreRuleViewController *open(platform::ViewController *opener);

    RulePictureView *mywebView() const { return m_mywebView; }
    void backClicked();

protected:
    void viewDidLoad() override;

private:
    QPointer<RulePictureView> m_mywebView;
};
