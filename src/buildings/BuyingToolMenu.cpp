/*
 * Puts the three home-buying tools in a row of picture buttons with captions, each one driven by a
 * table entry. Every entry leads to the same placeholder page, which is slid in over the menu's
 * parent controller.
 */
#include "buildings/BuyingToolMenu.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/SlideIn.h"
#include "widgets/DevelopingViewController.h"

using namespace platform;

namespace {

// One tool: its button picture, its UTF-8 caption and the member it calls on a tap.
struct Entry
{
    const char *picture;
    const char *label;
    void (BuyingToolMenu::*action)();
};

const Entry kEntries[] = {
    {"ico_housetool_1.png", "房贷计算器", &BuyingToolMenu::calculatorClicked},
    {"ico_housetool_2.png", "购房资格", &BuyingToolMenu::qualificationClicked},
    {"ico_housetool_3.png", "贷款城市", &BuyingToolMenu::loanCityClicked},
};
// The left edges of the three buttons, 103 points apart.
constexpr int kEntryX[] = {30, 133, 236};

} // namespace

BuyingToolMenu::BuyingToolMenu(QObject *parent)
    : ViewController(parent)
{
}

BuyingToolMenu::~BuyingToolMenu()
{
    // A placeholder never shown belongs to nobody else.
    if (m_developingVC && !m_developingVC->parentViewController())
        delete m_developingVC.data();
}

void BuyingToolMenu::addEntries(int buttonY, int labelY)
{
    for (int i = 0; i < 3; ++i) {
        const Entry &entry = kEntries[i];
        auto *button = new Button(QRect(kEntryX[i], buttonY, 55, 55), view());
        // The caption also serves as the button's object name.
        button->setObjectName(QString::fromUtf8(entry.label));
        button->setBackgroundImageNamed(QString::fromLatin1(entry.picture));
        // The handler is taken from the table, so entries and handlers stay paired by their index.
        connect(button, &Button::clicked, this, entry.action);
        auto *label = new Label(QRect(kEntryX[i], labelY, 55, 20), view());
        label->setText(QString::fromUtf8(entry.label));
        label->setFont(Label::systemFont(11));
        label->setTextAlignment(Qt::AlignCenter);
        label->setBackgroundColor(Qt::transparent);
    }
    // This first placeholder is made together with the entries and is used again for every tap.
    m_developingVC = new DevelopingViewController;
}

void BuyingToolMenu::calculatorClicked()
{
    showDeveloping();
}

void BuyingToolMenu::qualificationClicked()
{
    showDeveloping();
}

void BuyingToolMenu::loanCityClicked()
{
    showDeveloping();
}

void BuyingToolMenu::showDeveloping()
{
    ViewController *parent = parentViewController();
    // A menu without a parent has nowhere to slide the placeholder into, so nothing happens.
    if (!parent)
        return;
    // Once a shown placeholder has been let go, the guarded pointer is null and a new one is made.
    if (!m_developingVC)
        m_developingVC = new DevelopingViewController;
    SlideIn::show(m_developingVC, parent);
}
