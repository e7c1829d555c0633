#pragma once

#include "platform/ViewController.h"

// The organisation's retail stores.
class OrganizationRetailStoreViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit OrganizationRetailStoreViewController(QObject *parent = nullptr);
    ~OrganizationRetailStoreViewController() override;

protected:
    void viewDidLoad() override;
};
