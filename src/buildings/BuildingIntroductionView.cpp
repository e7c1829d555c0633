/*
 * Shows the project's introduction picture on a scrolling detail page. The picture's address is
 * read from the shared MobileData once, when the page is built, and DetailPicture calls back into
 * showPicture() when the picture is ready.
 */
#include "buildings/BuildingIntroductionView.h"

#include "buildings/DetailPicture.h"
#include "platform/Device.h"
#include "shell/MobileData.h"

using namespace platform;

BuildingIntroductionView::BuildingIntroductionView(const QRect &frame, QWidget *parent)
    : DetailPicturePage(frame, parent, QStringLiteral("introScrollView"), QStringLiteral("introPicture"))
{
    const QString address = MobileData::sharedInstance().buildingIntroImage();
    // The callback captures this, so the picture is placed on this page once DetailPicture has it.
    DetailPicture::show(address, this, DetailPicture::Store::AsLoaded,
                        [this](const QImage &picture) { showPicture(picture); });
}

void BuildingIntroductionView::showPicture(const QImage &picture)
{
    const int W = Device::screenWidth();
    // The height is worked out for the full screen width W, while the placed width is W minus 10.
    placePicture(picture, W - 10, DetailPicture::heightAtWidth(picture, W));
}
