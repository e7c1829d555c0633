#pragma once

#include "platform/ViewController.h"

// The sub-organisation's "mine" page.
class SubOrganizationMineViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit SubOrganizationMineViewController(QObject *parent = nullptr);
    ~SubOrganizationMineViewController() override;

protected:
    void viewDidLoad() override;
};
