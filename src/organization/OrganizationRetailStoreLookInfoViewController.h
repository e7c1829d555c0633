#pragma once

#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <memory>

class MaxServerDataRequest;
class OrganizationInfoBoard;

// "查看信息" of one store of the organisation: its logo (as the stores tab
// passed it), full name and registration and bank fields, read from the
// server by the store's identifier.
class OrganizationRetailStoreLookInfoViewController : public platform::ViewController,
                                                      public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    explicit OrganizationRetailStoreLookInfoViewController(QObject *parent = nullptr);
    ~OrganizationRetailStoreLookInfoViewController() override;

    QString orgIDString() const { return m_orgIDString; }
    void setOrgIDString(const QString &id) { m_orgIDString = id; }
    QString orgcompanyLogo() const { return m_orgcompanyLogo; }
    void setOrgcompanyLogo(const QString &logo) { m_orgcompanyLogo = logo; }

    void backPress();
    void completeRequest(const platform::HttpResponse &response, int type) override;

protected:
    void viewDidLoad() override;

private:
    QString m_orgIDString;
    QString m_orgcompanyLogo;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
    std::unique_ptr<OrganizationInfoBoard> m_board;
};
