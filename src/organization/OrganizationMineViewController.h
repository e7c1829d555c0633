#pragma once

#include "platform/ViewController.h"

// The organisation's "mine" page.
class OrganizationMineViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit OrganizationMineViewController(QObject *parent = nullptr);
    ~OrganizationMineViewController() override;

    // Which organisation page the screen shows (0: the organisation's own).
    int organizationViewType() const { return m_organizationViewType; }
    void setOrganizationViewType(int type) { m_organizationViewType = type; }

protected:
    void viewDidLoad() override;

private:
    int m_organizationViewType = 0;
};
