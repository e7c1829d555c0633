/*
 * The total-commission screen, with three tabs over three OrgCommissionListView pages that share
 * the same index. The tabs and pages are appended in the same order, and each tab's tag equals its
 * index. tabChanges uses that tag to show the matching page, hide the rest and load the page's
 * first data page. viewDidLoad selects tab 0 at the end. The commission-rule button is built but
 * taken off the bar, so lookRulePress is reached only by a direct call.
 */
#include "organization/OrgCommisionViewController.h"

#include "buildings/UserHelperDetailViewController.h"
#include "organization/OrgCommissionListView.h"
#include "organization/OrganizationScreen.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "widgets/TabView.h"

#include <QWidget>

OrgCommisionViewController::OrgCommisionViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

OrgCommisionViewController::~OrgCommisionViewController() = default;

void OrgCommisionViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    setViewBackgroundColor(QColor(240, 240, 240));
    setTitle(QStringLiteral("总佣金"));
    OrganizationScreen::addBackButton(this, QStringLiteral("btn_back.png"));
    // The rule button is made, hidden and its bar item removed at once.
    auto *rule = new platform::Button(QRect(0, 0, 60, 30), nullptr);
    rule->setObjectName(QStringLiteral("lookRuleButton"));
    rule->setTitle(QStringLiteral("佣金规则"));
    rule->setTitleColor(Qt::white);
    rule->titleLabel()->setFont(platform::Label::systemFont(14));
    navigationItem()->setRightBarButtonItem(platform::BarButtonItem::withCustomView(rule, [this] { lookRulePress(); }));
    rule->hide();
    navigationItem()->setRightBarButtonItem(nullptr);
    m_selectdeIndex = 0;

    const int width = view()->width();
    // Integer division means a width of 320 gives three 106-wide tabs and leaves 2 pixels.
    const int tabWidth = width / 3;
    for (int i = 0; i < 3; ++i) {
        auto *tab = new TabView(QRect(i * tabWidth, 0, tabWidth, 44), view());
        tab->lblTitle()->setText(OrgCommissionListView::tabTitle(i));
        tab->setTag(i);
        tab->button()->setTag(i);
        platform::Button *button = tab->button();
        // The button is captured so the handler can read its tag.
        connect(button, &platform::Button::clicked, this, [this, button] { tabChanges(button); });
        m_aryTabs.append(tab);
    }
    for (int i = 0; i < 3; ++i) {
        // Pages sit below the 44-high tab row, and their height also leaves out 64. Only page 0
        // starts visible.
        auto *page = new OrgCommissionListView(QRect(0, 44, width, view()->height() - 44 - 64), i, view());
        page->setVisible(i == 0);
        m_aryViewControllers.append(page);
    }
    // Selecting tab 0 also loads its first page.
    gotoCustomer_tab(0);
}

void OrgCommisionViewController::backPress()
{
    OrganizationScreen::leave(this);
}

void OrgCommisionViewController::lookRulePress()
{
    platform::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    auto *rule = new UserHelperDetailViewController;
    // Opens the commission rule text in the notice and rule page.
    rule->setViewType(MaxUserHelperDetailViewTypeCommissionRule);
    navigation->pushViewController(rule, true);
}

void OrgCommisionViewController::gotoCustomer_tab(int index)
{
    // An out-of-range index is ignored.
    if (index < 0 || index >= m_aryTabs.size())
        return;
    m_selectdeIndex = index;
    tabChanges(m_aryTabs.at(index)->button());
}

void OrgCommisionViewController::tabChanges(platform::Button *button)
{
    for (int i = 0; i < m_aryTabs.size(); ++i) {
        TabView *tab = m_aryTabs.at(i);
        tab->setSelected(false);
        m_aryViewControllers.at(i)->hide();
        // The match uses tags, which works because tab i was given tag i.
        if (tab->tag() == button->tag()) {
            tab->setSelected(true);
            m_selectdeIndex = tab->tag();
            m_aryViewControllers.at(i)->show();
            // Each selection reloads the first page, including a repeat tap on the current tab.
            m_aryViewControllers.at(i)->getOrgBrokerageList_firstPage();
        }
    }
}
