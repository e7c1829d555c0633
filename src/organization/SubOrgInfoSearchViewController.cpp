/*
 * Shows a member's records as four tabbed pages under a 44-point tab strip. viewDidLoad builds a
 * TabView and a SubOrgInfoSearchView for each index, at the same position in two parallel lists,
 * and tags each tab and its button with that index. tabChanges hides every page, then shows the
 * page whose tag matches the pressed button and reloads it from page one.
 */
#include "organization/SubOrgInfoSearchViewController.h"

#include "organization/OrganizationScreen.h"
#include "organization/SubOrgInfoSearchView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "widgets/TabView.h"

#include <QWidget>

namespace {

constexpr int kPages = 4;

} // namespace

SubOrgInfoSearchViewController::SubOrgInfoSearchViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

SubOrgInfoSearchViewController::~SubOrgInfoSearchViewController() = default;

void SubOrgInfoSearchViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    setViewBackgroundColor(QColor(236, 236, 236));
    OrganizationScreen::addBackButton(this);

    const int width = view()->width();
    auto *strip = new platform::View(QRect(0, 0, width, 44), view());
    strip->setBackgroundColor(Qt::transparent);
    // Integer division: a 375-point view gives 93-point tabs at x 0, 93, 186 and 279.
    const int tabWidth = width / kPages;
    for (int i = 0; i < kPages; ++i) {
        auto *tab = new TabView(QRect(i * tabWidth, 0, tabWidth, 44), strip);
        tab->lblTitle()->setText(SubOrgInfoSearchView::tabTitle(i));
        tab->setTag(i);
        tab->button()->setTag(i);
        platform::Button *button = tab->button();
        // The button is captured so tabChanges can read its tag, and the connection ends when this
        // controller is destroyed.
        connect(button, &platform::Button::clicked, this, [this, button] { tabChanges(button); });
        m_aryTabs.append(tab);
    }
    for (int i = 0; i < kPages; ++i) {
        // Pages sit below the tab strip and are a further 64 points shorter, and each starts
        // hidden until a tab is chosen.
        auto *page = new SubOrgInfoSearchView(QRect(0, 44, width, view()->height() - 44 - 64), i, view());
        // The broker ID is copied into the pages only here, so calling setBrokerIDString after the
        // view loads no longer reaches them.
        page->setBrokerIDString(m_brokerIDString);
        page->addPullView();
        page->hide();
        m_aryViewControllers.append(page);
    }
}

void SubOrgInfoSearchViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // Commissions are never the first page shown.
    if (m_typeOfViewToShow >= 0 && m_typeOfViewToShow <= 2)
        gotoCustomer_tab(m_typeOfViewToShow);
}

void SubOrgInfoSearchViewController::backPress()
{
    OrganizationScreen::leave(this);
}

void SubOrgInfoSearchViewController::gotoCustomer_tab(int index)
{
    // An index out of range does nothing, and so does any call before the view loads, while both
    // lists are still empty.
    if (index >= 0 && index < m_aryTabs.size())
        tabChanges(m_aryTabs.at(index)->button());
}

void SubOrgInfoSearchViewController::tabChanges(platform::Button *button)
{
    for (int i = 0; i < m_aryTabs.size(); ++i) {
        TabView *tab = m_aryTabs.at(i);
        tab->setSelected(false);
        m_aryViewControllers.at(i)->hide();
    }
    for (int i = 0; i < m_aryTabs.size(); ++i) {
        TabView *tab = m_aryTabs.at(i);
        // Tags equal list positions, so this finds the pressed tab; with no match every page stays
        // hidden.
        if (tab->tag() != button->tag())
            continue;
        tab->setSelected(true);
        m_selectdeIndex = tab->tag();
        SubOrgInfoSearchView *page = m_aryViewControllers.at(i);
        page->show();
        page->getClientListOfBroker_firstPage();
    }
}
