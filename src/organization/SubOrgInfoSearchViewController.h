#pragma once

#include "platform/ViewController.h"

#include <QList>

class SubOrgInfoSearchView;
class TabView;

namespace platform {
class Button;
}

// A team member's records in four tabs (deals, recommendations, viewings,
// commissions); each tab press reloads its page from page 1.
class SubOrgInfoSearchViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit SubOrgInfoSearchViewController(QObject *parent = nullptr);
    ~SubOrgInfoSearchViewController() override;

    // The page shown first (0, 1 or 2; other values open none).
    int typeOfViewToShow() const { return m_typeOfViewToShow; }
    void setTypeOfViewToShow(int type) { m_typeOfViewToShow = type; }
    QString brokerIDString() const { return m_brokerIDString; }
    void setBrokerIDString(const QString &brokerId) { m_brokerIDString = brokerId; }

    int selectdeIndex() const { return m_selectdeIndex; }
    const QList<TabView *> &aryTabs() const { return m_aryTabs; }
    const QList<SubOrgInfoSearchView *> &aryViewControllers() const { return m_aryViewControllers; }

    void backPress();
    void gotoCustomer_tab(int index);
    void tabChanges(platform::Button *button);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString m_brokerIDString;
    int m_typeOfViewToShow = 0;
    int m_selectdeIndex = -1;
    QList<TabView *> m_aryTabs;
    QList<SubOrgInfoSearchView *> m_aryViewControllers;
};
