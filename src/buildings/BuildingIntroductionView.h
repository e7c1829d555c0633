#pragma once

#include "buildings/DetailPicturePage.h"

// The "楼盘介绍" page of the tabbed project detail: the project's
// introduction picture (MobileData buildingIntroImage, read once when the
// page is made), full width less 10 points, in a vertical scroller.
class BuildingIntroductionView : public DetailPicturePage
{
    Q_OBJECT
public:
    BuildingIntroductionView(const QRect &frame, QWidget *parent);

private:
    void showPicture(const QImage &picture);
};
