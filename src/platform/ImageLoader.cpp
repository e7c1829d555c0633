/*
 * Gets pictures by address for the UI. It tries the memory cache synchronously, then the disk
 * cache off the UI thread, then the network, where the answer is decoded, optionally redrawn to a
 * width, stored in the cache and handed out. Concurrent requests for the same key and width share
 * one flight in m_waiting: the first starts the work and later ones only append a Waiter.
 * finished() removes the flight and answers every waiter whose context is still live. A callback
 * can run before a load call returns (bad address, memory hit) or later, on the main thread.
 */
#include "platform/ImageLoader.h"

#include "platform/CallbackGuard.h"
#include "platform/HttpClient.h"
#include "platform/ImageCache.h"
#include "platform/ImageDecoder.h"
#include "platform/ImageScaling.h"
#include "platform/Images.h"
#include "platform/OffThread.h"

#include <QCoreApplication>

#include <cmath>

namespace platform {

ImageLoader::ImageLoader(ImageCache *cache, QObject *parent)
    : QObject(parent)
    , m_cache(cache)
{
}

ImageLoader::~ImageLoader() = default;

ImageLoader &ImageLoader::shared()
{
    // The loader is parented to the application; the QPointer lets a new loader be made if that
    // one has been deleted.
    static QPointer<ImageLoader> loader;
    if (!loader)
        loader = new ImageLoader(nullptr, QCoreApplication::instance());
    return *loader;
}

ImageCache *ImageLoader::cache() const
{
    // Without its own cache, the loader uses whatever shared cache exists at each call, so
    // resetShared() takes effect here too.
    return m_cache ? m_cache : &ImageCache::shared();
}

void ImageLoader::load(const QUrl &url, QObject *context, ImageCallback callback)
{
    start(url.toString(QUrl::FullyEncoded), url, 0, context, std::move(callback));
}

void ImageLoader::load(const QString &address, QObject *context, ImageCallback callback)
{
    // The key is the address text as given, while the URL is parsed from its trimmed form, so
    // addresses that differ only in surrounding spaces load separately.
    start(address, QUrl(address.trimmed(), QUrl::TolerantMode), 0, context, std::move(callback));
}

void ImageLoader::loadScaledToWidth(const QString &address, int width, QObject *context, ImageCallback callback)
{
    start(address, QUrl(address.trimmed(), QUrl::TolerantMode), qMax(0, width), context, std::move(callback));
}

void ImageLoader::start(const QString &key, const QUrl &url, int width, QObject *context, ImageCallback callback)
{
    if (!callback)
        return;
    const QString scheme = url.scheme();
    // Invalid, empty and non-HTTP(S) addresses are answered at once, before any cache is
    // consulted.
    if (!url.isValid() || url.isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        callback(QImage(), QStringLiteral("Invalid picture address."));
        return;
    }
    ImageCache *store = cache();
    const QImage hit = store->imageFromMemory(key);
    if (!hit.isNull()) {
        callback(hit, QString());
        return;
    }

    // hasContext records whether a context was passed, so a context destroyed later can be told
    // apart from no context at all.
    Waiter waiter{context, context != nullptr, std::move(callback)};
    const Flight flight(key, width);
    auto it = m_waiting.find(flight);
    if (it != m_waiting.end()) {
        // Joins the load under way: nothing more is read, fetched or drawn.
        it.value().append(std::move(waiter));
        return;
    }
    m_waiting.insert(flight, {std::move(waiter)});
    // The disk store is read and decoded off the UI thread; only a miss
    // goes to the network.
    store->imageFromDiskAsync(key, this, [this, flight, url](const QImage &stored) {
        if (!stored.isNull())
            finished(flight, stored, QString());
        else
            download(flight, url);
    });
}

void ImageLoader::download(const Flight &flight, const QUrl &url)
{
    ++m_downloads;
    // With the loader as context, the response is dropped once the loader is destroyed.
    QPointer<HttpRequest> request = HttpClient::shared().get(url, m_timeoutMs, this, [this, flight](const HttpResponse &response) {
        if (response.error) {
            finished(flight, QImage(), response.errorString);
            return;
        }
        // Decoded, redrawn and made ready for drawing off the UI thread.
        struct Decoded
        {
            QImage image;
            QString error;
        };
        ++m_decodes;
        const QByteArray body = response.body;
        const int width = flight.second;
        OffThread::run<Decoded>(
            this,
            [body, width] {
                Decoded decoded;
                decoded.image = ImageDecoder::readyForDrawing(ImageDecoder::decode(body, &decoded.error));
                if (width > 0 && !decoded.image.isNull()) {
                    // A thin, tall picture redrawn wide would be larger
                    // than any picture the decoder lets through.
                    const qint64 height = qint64(std::llround(double(width) * decoded.image.height() / decoded.image.width()));
                    if (height * width > ImageDecoder::kMaxPixels) {
                        decoded.image = QImage();
                        decoded.error = QStringLiteral("The picture is too large to redraw.");
                    } else {
                        decoded.image = ImageDecoder::readyForDrawing(ImageScaling::scaledToWidth(decoded.image, width));
                    }
                }
                return decoded;
            },
            [this, flight](const Decoded &decoded) {
                if (decoded.image.isNull()) {
                    finished(flight, QImage(), decoded.error);
                    return;
                }
                // The picture is stored under the flight's key and also written to disk, so the
                // next load of this address is a memory or disk hit.
                cache()->store(decoded.image, flight.first, true);
                finished(flight, decoded.image, QString());
            });
    });
    // The limit is set before control returns to the event loop, so before any body arrives; the
    // check covers a request that no longer exists.
    if (request)
        request->setMaximumBodySize(ImageDecoder::kMaxEncodedBytes);
}

void ImageLoader::finished(const Flight &flight, const QImage &image, const QString &error)
{
    // The flight is taken out before any callback runs. A callback that loads the same picture
    // again therefore starts a new flight instead of joining the one being answered.
    const QList<Waiter> waiters = m_waiting.take(flight);
    for (const Waiter &waiter : waiters) {
        // A waiter with a context is skipped when CallbackGuard::isLive() rejects that context; a
        // waiter without one is always answered.
        if (waiter.hasContext && !CallbackGuard::isLive(waiter.context.data()))
            continue;
        waiter.callback(image, error);
    }
}

void ImageLoader::loadWithPlaceholder(const QUrl &url, QObject *view, const QString &placeholderName,
                                      std::function<void(const QPixmap &)> setPicture,
                                      ImageCallback completion)
{
    startWithPlaceholder(url.toString(QUrl::FullyEncoded), url, view, placeholderName,
                         std::move(setPicture), std::move(completion));
}

void ImageLoader::loadWithPlaceholder(const QString &address, QObject *view, const QString &placeholderName,
                                      std::function<void(const QPixmap &)> setPicture,
                                      ImageCallback completion)
{
    startWithPlaceholder(address, QUrl(address.trimmed(), QUrl::TolerantMode), view, placeholderName,
                         std::move(setPicture), std::move(completion));
}

void ImageLoader::startWithPlaceholder(const QString &key, const QUrl &url, QObject *view,
                                       const QString &placeholderName,
                                       std::function<void(const QPixmap &)> setPicture,
                                       ImageCallback completion)
{
    if (setPicture && !placeholderName.isEmpty()) {
        const QPixmap placeholder = Images::named(placeholderName);
        // The placeholder is set before start(), so it comes before any answer, even one given
        // within the same call.
        if (!placeholder.isNull())
            setPicture(placeholder);
    }
    // The view is the load's receiver: finished() hands nothing to a view
    // that is gone or whose screen lost its view.
    start(key, url, 0, view, [completion = std::move(completion)](const QImage &image, const QString &error) {
        if (completion)
            completion(image, error);
    });
}

} // namespace platform
