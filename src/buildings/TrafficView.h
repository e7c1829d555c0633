#pragma once

#include "buildings/DetailPicturePage.h"

// The "交通配套" page of the tabbed project detail: the project's traffic
// picture (MobileData buildingTrafficImage, read once when the page is
// made), 310 points wide, in a vertical scroller; a downloaded picture is
// kept 640 points wide in the image cache.
class TrafficView : public DetailPicturePage
{
    Q_OBJECT
public:
    TrafficView(const QRect &frame, QWidget *parent);

private:
    void showPicture(const QImage &picture);
};
