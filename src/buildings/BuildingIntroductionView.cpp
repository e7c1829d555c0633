#include "buildings/BuildingIntroductionView.h"

#include "buildings/DetailPicture.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"
#include "shell/MobileData.h"

using namespace platform;

BuildingIntroductionView::BuildingIntroductionView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    const int W = Device::screenWidth();
    m_scrollView = new ScrollView(QRect(0, 0, W, Device::screenHeight() - 20 - 60 - 44), this);
    m_scrollView->setObjectName(QStringLiteral("introScrollView"));
    m_pictureView = new ImageView(QRect(), m_scrollView->contentView());
    m_pictureView->setObjectName(QStringLiteral("introPicture"));
    m_pictureView->setContentMode(ContentMode::ScaleToFill);

    const QString address = MobileData::sharedInstance().buildingIntroImage();
    DetailPicture::show(address, this, DetailPicture::Store::AsLoaded,
                        [this](const QImage &picture) { showPicture(picture); });
}

void BuildingIntroductionView::showPicture(const QImage &picture)
{
    const int W = Device::screenWidth();
    m_pictureView->setImage(picture);
    m_pictureView->setGeometry(QRectF(5, 10, W - 10, DetailPicture::heightAtWidth(picture, W - 10)).toRect());
    m_pictureView->show();
    m_scrollView->setContentSize(QSizeF(W, DetailPicture::heightAtWidth(picture, W)));
}
