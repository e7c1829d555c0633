#include "organization/OrganizationMineViewController.h"

#include "platform/Device.h"
#include "platform/Label.h"

#include <QWidget>

OrganizationMineViewController::OrganizationMineViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("我的"));
}

OrganizationMineViewController::~OrganizationMineViewController() = default;

void OrganizationMineViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    auto *label = new platform::Label(QRect(0, platform::Device::topHeight() + 44, platform::Device::screenWidth(), 30), view());
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(title());
}
