#include "account/MyInfoHomeViewController.h"

#include "platform/Device.h"
#include "platform/Label.h"

#include <QWidget>

MyInfoHomeViewController::MyInfoHomeViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("我的"));
}

MyInfoHomeViewController::~MyInfoHomeViewController() = default;

void MyInfoHomeViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    auto *label = new platform::Label(QRect(0, platform::Device::topHeight() + 44, platform::Device::screenWidth(), 30), view());
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(title());
}
