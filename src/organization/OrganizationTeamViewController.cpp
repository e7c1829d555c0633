#include "organization/OrganizationTeamViewController.h"

#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NavigationItem.h"

#include <QWidget>

OrganizationTeamViewController::OrganizationTeamViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("团队"));
}

OrganizationTeamViewController::~OrganizationTeamViewController() = default;

void OrganizationTeamViewController::setIsTabViewController(bool isTab)
{
    m_isTabViewController = isTab;
    navigationItem()->setHidesBackButton(isTab);
}

void OrganizationTeamViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(m_isTabViewController);
    auto *label = new platform::Label(QRect(0, platform::Device::topHeight() + 44, platform::Device::screenWidth(), 30), view());
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(title());
}
