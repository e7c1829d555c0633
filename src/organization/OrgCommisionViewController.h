#pragma once

#include "platform/ViewController.h"

#include <QList>
#include <QPointer>

class OrgCommissionListView;
class TabView;

namespace platform {
class Button;
}

// "总佣金": the organisation's commissions in three tabs by state, each
// with its total; every press on a tab reloads that tab from page 1.
class OrgCommisionViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit OrgCommisionViewController(QObject *parent = nullptr);
    ~OrgCommisionViewController() override;

    int selectdeIndex() const { return m_selectdeIndex; }
    const QList<TabView *> &aryTabs() const { return m_aryTabs; }
    const QList<OrgCommissionListView *> &aryViewControllers() const { return m_aryViewControllers; }

    void backPress();
    void gotoCustomer_tab(int index);
    void tabChanges(platform::Button *button);
    // Pushes the commission rule page. No control of the screen offers it:
    // its bar button is built and taken away again when the view loads.
    void lookRulePress();

protected:
    void viewDidLoad() override;

private:
    QList<TabView *> m_aryTabs;
    QList<OrgCommissionListView *> m_aryViewControllers;
    int m_selectdeIndex = 0;
};
