#pragma once

#include "buildings/BuyingToolMenu.h"

// "购房工具": a full screen with its own top bar and back button holding the
// three tools. Shown as a child screen sliding in from the right
// (toolButtonPressed()); back slides it out and detaches it.
class BuyBuildingToolViewController : public BuyingToolMenu
{
    Q_OBJECT
public:
    explicit BuyBuildingToolViewController(QObject *parent = nullptr);

    // The home tab's way in: a new screen as a child of `host`, slid in
    // over it in 0.3 s.
    static BuyBuildingToolViewController *toolButtonPressed(platform::ViewController *host);

    void backClicked();
    int topHeight() const { return m_topHeight; }

protected:
    void viewDidLoad() override;

private:
    int m_topHeight;
    bool m_closing = false;
};
