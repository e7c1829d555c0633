#pragma once

#include "platform/View.h"

namespace platform {
class ImageView;
class ScrollView;
}

// The "交通配套" page of the tabbed project detail: the project's traffic
// picture (MobileData buildingTrafficImage, read once when the page is
// made), 310 points wide, in a vertical scroller; a downloaded picture is
// kept 640 points wide in the image cache.
class TrafficView : public platform::View
{
    Q_OBJECT
public:
    TrafficView(const QRect &frame, QWidget *parent);

    platform::ScrollView *scrollView() const { return m_scrollView; }
    platform::ImageView *pictureView() const { return m_pictureView; }

private:
    void showPicture(const QImage &picture);

    platform::ScrollView *m_scrollView = nullptr;
    platform::ImageView *m_pictureView = nullptr;
};
