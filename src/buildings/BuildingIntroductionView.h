#pragma once

#include "platform/View.h"

namespace platform {
class ImageView;
class ScrollView;
}

// The "楼盘介绍" page of the tabbed project detail: the project's
// introduction picture (MobileData buildingIntroImage, read once when the
// page is made), full width less 10 points, in a vertical scroller.
class BuildingIntroductionView : public platform::View
{
    Q_OBJECT
public:
    BuildingIntroductionView(const QRect &frame, QWidget *parent);

    platform::ScrollView *scrollView() const { return m_scrollView; }
    platform::ImageView *pictureView() const { return m_pictureView; }

private:
    void showPicture(const QImage &picture);

    platform::ScrollView *m_scrollView = nullptr;
    platform::ImageView *m_pictureView = nullptr;
};
