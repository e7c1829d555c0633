#pragma once

#include "platform/ViewController.h"

// The home tab: projects of the chosen city.
class BuildingHomeViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit BuildingHomeViewController(QObject *parent = nullptr);
    ~BuildingHomeViewController() override;

protected:
    void viewDidLoad() override;
};
