#include "buildings/TrafficView.h"

#include "buildings/DetailPicture.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"
#include "shell/MobileData.h"

using namespace platform;

namespace {
constexpr int kPictureWidth = 310;
}

TrafficView::TrafficView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    m_scrollView = new ScrollView(QRect(0, 0, Device::screenWidth(), Device::screenHeight() - 44 - 20 - 60), this);
    m_scrollView->setObjectName(QStringLiteral("trafficScrollView"));
    m_pictureView = new ImageView(QRect(), m_scrollView->contentView());
    m_pictureView->setObjectName(QStringLiteral("trafficPicture"));
    m_pictureView->setContentMode(ContentMode::ScaleToFill);

    DetailPicture::show(MobileData::sharedInstance().buildingTrafficImage(), this, DetailPicture::Store::ScaledTo640,
                        [this](const QImage &picture) { showPicture(picture); });
}

void TrafficView::showPicture(const QImage &picture)
{
    m_pictureView->setImage(picture);
    m_pictureView->setGeometry(
        QRectF(5, 10, kPictureWidth, DetailPicture::heightAtWidth(picture, kPictureWidth)).toRect());
    m_pictureView->show();
    m_scrollView->setContentSize(QSizeF(Device::screenWidth(), m_pictureView->height()));
}
