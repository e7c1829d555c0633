#include "buildings/InfoHomeViewController.h"

#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "shell/MobileData.h"

#include <QWidget>

InfoHomeViewController::InfoHomeViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("资讯"));
}

InfoHomeViewController::~InfoHomeViewController() = default;

void InfoHomeViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    auto &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(QStringLiteral("clickTrend"), this, &InfoHomeViewController::clickTrend);
    center.addObserver(QStringLiteral("clickTrend2"), this, &InfoHomeViewController::clickTrend2);
    center.addObserver(QStringLiteral("clickTrend3"), this, &InfoHomeViewController::clickTrend3);
    center.addObserver(QStringLiteral("changeBuildingActivityNewBadge_notification"), this,
                       &InfoHomeViewController::changeBuildingActivityNewBadge_notification);
    center.addObserver(QStringLiteral("addNewInfoListData"), this, &InfoHomeViewController::addNewInfoListData);

    auto *label = new platform::Label(QRect(0, platform::Device::topHeight() + 44, platform::Device::screenWidth(), 30), view());
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(title());
}

void InfoHomeViewController::clickTrend()
{
    m_currentPage = BrandNews;
}

void InfoHomeViewController::clickTrend2()
{
    m_currentPage = ProjectActivities;
}

void InfoHomeViewController::clickTrend3()
{
    // The message page needs an account; the sign-in for a guest comes with
    // the message list.
    if (MobileData::sharedInstance().isLogin())
        m_currentPage = MyMessages;
}

void InfoHomeViewController::changeBuildingActivityNewBadge_notification(const QVariantMap &object)
{
    m_activityNew = object.value(QStringLiteral("isNew")).toBool();
}

void InfoHomeViewController::addNewInfoListData()
{
}
