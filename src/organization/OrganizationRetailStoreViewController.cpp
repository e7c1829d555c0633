#include "organization/OrganizationRetailStoreViewController.h"

#include "platform/Device.h"
#include "platform/Label.h"

#include <QWidget>

OrganizationRetailStoreViewController::OrganizationRetailStoreViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("门店"));
}

OrganizationRetailStoreViewController::~OrganizationRetailStoreViewController() = default;

void OrganizationRetailStoreViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    auto *label = new platform::Label(QRect(0, platform::Device::topHeight() + 44, platform::Device::screenWidth(), 30), view());
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(title());
}
