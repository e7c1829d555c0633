#pragma once

#include "platform/ViewController.h"

// The sub-organisation's team members.
class OrganizationTeamViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit OrganizationTeamViewController(QObject *parent = nullptr);
    ~OrganizationTeamViewController() override;

    // Set when the screen is a tab's root: it then shows no back button.
    bool isTabViewController() const { return m_isTabViewController; }
    void setIsTabViewController(bool isTab);

protected:
    void viewDidLoad() override;

private:
    bool m_isTabViewController = false;
};
