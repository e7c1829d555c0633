#include "buildings/BuildingHomeViewController.h"

#include "platform/Device.h"
#include "platform/Label.h"

#include <QWidget>

BuildingHomeViewController::BuildingHomeViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("楼盘"));
}

BuildingHomeViewController::~BuildingHomeViewController() = default;

void BuildingHomeViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    auto *label = new platform::Label(QRect(0, platform::Device::topHeight() + 44, platform::Device::screenWidth(), 30), view());
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(title());
}
