/*
 * Serves a project picture from the disk cache synchronously when the address is there; otherwise
 * it asks ImageLoader for it under `context`. The load's callback drops the result if the context
 * is gone, an error came back or the image is null. Otherwise it stores the picture and shows it,
 * either as loaded or after an off-thread redraw. heightAtWidth gives the height a picture takes
 * at a given width.
 */
#include "buildings/DetailPicture.h"

#include "platform/ImageCache.h"
#include "platform/ImageLoader.h"
#include "platform/ImageScaling.h"
#include "platform/OffThread.h"

#include <QPointer>
#include <QUrl>

using namespace platform;

void DetailPicture::show(const QString &address, QObject *context, Store store,
                         std::function<void(const QImage &)> shown)
{
    // An empty address returns without ever calling `shown`.
    if (address.isEmpty())
        return;
    const QImage stored = ImageCache::shared().imageFromDisk(address);
    if (!stored.isNull()) {
        shown(stored);
        return;
    }
    // The QPointer turns null once the context is destroyed, which the callback checks.
    QPointer<QObject> guard(context);
    ImageLoader::shared().load(QUrl(address, QUrl::TolerantMode), context,
                               [guard, address, store, shown = std::move(shown)](const QImage &image,
                                                                                 const QString &error) {
                                   if (!guard || !error.isEmpty() || image.isNull())
                                       return;
                                   auto storeAndShow = [address, shown](const QImage &picture) {
                                       ImageCache::shared().store(picture, address, true);
                                       shown(picture);
                                   };
                                   if (store == Store::AsLoaded) {
                                       storeAndShow(image);
                                       return;
                                   }
                                   // Redrawn off the UI thread.
                                   OffThread::run<QImage>(
                                       guard.data(), [image] { return ImageScaling::scaledToWidth(image, 640); },
                                       storeAndShow);
                               });
}

qreal DetailPicture::heightAtWidth(const QImage &picture, qreal width)
{
    // Example: a 640×480 picture at width 310 is 232.5 high.
    const int w = picture.width() == 0 ? 1 : picture.width();
    return width * picture.height() / w;
}
