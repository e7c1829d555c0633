#include "brokerage/RecommondHomeViewController.h"

#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"

#include <QWidget>

RecommondHomeViewController::RecommondHomeViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("推荐"));
    platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("changeRecommondHomeTab_notification"), this,
        &RecommondHomeViewController::changeRecommondHomeTab_notification);
}

RecommondHomeViewController::~RecommondHomeViewController() = default;

void RecommondHomeViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    auto *label = new platform::Label(QRect(0, platform::Device::topHeight() + 44, platform::Device::screenWidth(), 30), view());
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(title());
}

void RecommondHomeViewController::changeRecommondHomeTab_notification(const QVariantMap &object)
{
    m_lastHandOff = object;
    const QString jumpType = object.value(QStringLiteral("jumpType")).toString();
    if (jumpType == QLatin1String("jumpType_recommend"))
        m_selectedSegment = 0;
    else if (jumpType == QLatin1String("jumpType_order"))
        m_selectedSegment = 1;
}
