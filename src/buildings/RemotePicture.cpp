#include "buildings/RemotePicture.h"

#include "platform/ImageView.h"
#include "shell/MobileData.h"

void RemotePicture::show(platform::ImageView *view, const QString &address, const QString &placeholder)
{
    if (!view)
        return;
    if (address.isEmpty()) {
        // The loader shows a picture only while the view's address is its own.
        view->setProperty("imageCacheAddress", QString());
        view->setImage(QPixmap());
        return;
    }
    MobileData::sharedInstance().imageCacheWithURL(address, view, placeholder);
}
