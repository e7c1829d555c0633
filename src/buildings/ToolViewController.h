#pragma once

#include "buildings/BuyingToolMenu.h"

// The buying-tool page of the tabbed project detail: the three tools at the
// top of the page area.
class ToolViewController : public BuyingToolMenu
{
    Q_OBJECT
public:
    explicit ToolViewController(QObject *parent = nullptr);

protected:
    void viewDidLoad() override;
};
