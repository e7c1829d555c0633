/*
 * Shows the project's traffic picture in a detail picture page at 310 wide. The picture's height
 * is derived from that width.
 */
#include "buildings/TrafficView.h"

#include "buildings/DetailPicture.h"
#include "shell/MobileData.h"

namespace {
constexpr int kTrafficPictureWidth = 310;
}

TrafficView::TrafficView(const QRect &frame, QWidget *parent)
    : DetailPicturePage(frame, parent, QStringLiteral("trafficScrollView"), QStringLiteral("trafficPicture"))
{
    // The picture is fetched through DetailPicture::show, which passes it to showPicture through
    // the lambda.
    DetailPicture::show(MobileData::sharedInstance().buildingTrafficImage(), this, DetailPicture::Store::ScaledTo640,
                        [this](const QImage &picture) { showPicture(picture); });
}

void TrafficView::showPicture(const QImage &picture)
{
    // The scroller's content is as high as the picture view.
    const qreal height = DetailPicture::heightAtWidth(picture, kTrafficPictureWidth);
    // The height is rounded to whole points before the picture is placed.
    placePicture(picture, kTrafficPictureWidth, qRound(height));
}
