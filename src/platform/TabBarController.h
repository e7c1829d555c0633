#pragma once

#include "platform/ViewController.h"

#include <QList>
#include <QPointer>

class QButtonGroup;

namespace platform {

// Several screens of which one shows at a time, chosen by the system tab
// bar (49 points high at the bottom). With the bar hidden the selected
// screen's view fills the whole controller view and a custom bar can be
// added to tabBarArea() where the system bar would be.
class TabBarController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kTabBarHeight = 49;

    explicit TabBarController(QObject *parent = nullptr);
    ~TabBarController() override;

    // Replaces the tab set; the old controllers are removed (and deleted
    // later). Selects tab 0.
    void setViewControllers(const QList<ViewController *> &controllers);
    QList<ViewController *> viewControllers() const;

    int selectedIndex() const;
    // Out-of-range indexes are ignored. Selecting another tab sends the
    // disappear callbacks to the old tab and the appear callbacks to the new.
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;
    void setSelectedViewController(ViewController *controller);

    // The system tab bar (a button per tab, titled with the controller's title).
    QWidget *tabBar();
    bool isTabBarHidden() const;
    void setTabBarHidden(bool hidden);
    // The superview of the system bar (the controller's view): add a custom
    // bar here at (0, height - 49) and raise it.
    QWidget *tabBarArea();

Q_SIGNALS:
    void selectedIndexChanged(int index);

protected:
    void loadView() override;
    QList<ViewController *> childViewControllersForAppearance() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutContent();
    void rebuildBar();

    QList<QPointer<ViewController>> m_controllers;
    int m_selected = -1;
    QWidget *m_bar = nullptr;
    QButtonGroup *m_buttons = nullptr;
    bool m_barHidden = false;
};

} // namespace platform
