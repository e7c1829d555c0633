#pragma once

#include "platform/View.h"

namespace platform {
class ImageView;
class ScrollView;
}

// A page of the tabbed project detail that shows one picture of the
// project in a vertical scroller the height of the page area. The page
// itself decides the picture's address, how it is stored and how wide it is
// drawn; placePicture() puts it in.
class DetailPicturePage : public platform::View
{
    Q_OBJECT
public:
    platform::ScrollView *scrollView() const { return m_scrollView; }
    platform::ImageView *pictureView() const { return m_pictureView; }

protected:
    // The scroller and the (empty, hidden) picture view, under those names.
    DetailPicturePage(const QRect &frame, QWidget *parent, const QString &scrollerName, const QString &pictureName);

    // Shows `picture` 10 points from the top and 5 from the left, `width`
    // wide at its own proportions; the scroller's content becomes
    // `contentHeight` high.
    void placePicture(const QImage &picture, int width, qreal contentHeight);

private:
    platform::ScrollView *m_scrollView = nullptr;
    platform::ImageView *m_pictureView = nullptr;
};
