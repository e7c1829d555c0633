#pragma once

#include "platform/ViewController.h"

#include <QPointer>

#include "widgets/DevelopingViewController.h"

// The three home-buying tools ("房贷计算器", "购房资格", "贷款城市") as a row
// of picture buttons with captions. None has a function yet: each entry
// slides the menu's placeholder page in as a child of the menu's parent
// controller (nothing happens for a menu without one). The placeholder is
// made when the view loads and used again for every entry; its back button
// slides it out and lets it go, and the next entry then makes a new one.
class BuyingToolMenu : public platform::ViewController
{
    Q_OBJECT
public:
    explicit BuyingToolMenu(QObject *parent = nullptr);
    ~BuyingToolMenu() override;

    void calculatorClicked();
    void qualificationClicked();
    void loanCityClicked();

    DevelopingViewController *developingVC() const { return m_developingVC; }

protected:
    // The three buttons (55 × 55 at x 30, 133 and 236) at `buttonY`, their
    // captions at `labelY`; then the placeholder page.
    void addEntries(int buttonY, int labelY);

private:
    void showDeveloping();

    QPointer<DevelopingViewController> m_developingVC;
};
