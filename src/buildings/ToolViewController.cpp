/*
 * Adds the buying-tool menu entries once the base page has loaded.
 */
#include "buildings/ToolViewController.h"

ToolViewController::ToolViewController(QObject *parent)
    : BuyingToolMenu(parent)
{
}

void ToolViewController::viewDidLoad()
{
    BuyingToolMenu::viewDidLoad();
    addEntries(20, 75);
}
