/*
 * Base class for the picture pages. The constructor makes the named scroller and the hidden,
 * frameless picture view. A subclass later hands a loaded picture to placePicture, which sets the
 * image, sizes it to the given width and sets the scroller's content height.
 */
#include "buildings/DetailPicturePage.h"

#include "buildings/DetailPicture.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"

using namespace platform;

DetailPicturePage::DetailPicturePage(const QRect &frame, QWidget *parent, const QString &scrollerName,
                                     const QString &pictureName)
    : View(frame, parent)
{
    // The scroller is the screen height less 124 points, e.g. 444 on a 568-point screen.
    m_scrollView = new ScrollView(QRect(0, 0, Device::screenWidth(), Device::screenHeight() - 20 - 60 - 44), this);
    m_scrollView->setObjectName(scrollerName);
    m_pictureView = new ImageView(QRect(), m_scrollView->contentView());
    m_pictureView->setObjectName(pictureName);
    m_pictureView->setContentMode(ContentMode::ScaleToFill);
}

void DetailPicturePage::placePicture(const QImage &picture, int width, qreal contentHeight)
{
    m_pictureView->setImage(picture);
    // Example: a 640×960 picture at width 310 becomes 465 high.
    m_pictureView->setGeometry(QRectF(5, 10, width, DetailPicture::heightAtWidth(picture, width)).toRect());
    // Needed because the view starts hidden.
    m_pictureView->show();
    m_scrollView->setContentSize(QSizeF(Device::screenWidth(), contentHeight));
}
