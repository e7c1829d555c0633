/*
 * Shows one picture, held either as a pixmap or as a decoded image whose size, pixel ratio and
 * identity are recorded apart so the image itself can be dropped. A decoded picture drawn smaller
 * than its pixels gets a copy scaled to the drawn size once on a worker thread, which later paints
 * draw; until it arrives, paint stretches whatever is at hand. A picture with a shared-cache key
 * lets go of its full copy once the scaled copy stands for it and the cache can give it back, and
 * reads it back from memory or, off the UI thread, from disk. m_loadSerial drops loads overtaken
 * by a newer picture; m_scaleSerial drops overtaken scalings.
 */
#include "platform/ImageView.h"

#include "platform/ImageCache.h"
#include "platform/ImageLoader.h"
#include "platform/Images.h"
#include "platform/OffThread.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace platform {

ImageView::ImageView(QWidget *parent)
    : View(parent)
{
    // Image views take no touches unless asked to, like the platform's.
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const QRect &frame, QWidget *parent)
    : ImageView(parent)
{
    setGeometry(frame);
}

ImageView::~ImageView() = default;

void ImageView::setImage(const QPixmap &picture)
{
    ++m_loadSerial; // a picture set by hand wins over a pending download
    showPixmap(picture);
}

void ImageView::showPixmap(const QPixmap &picture)
{
    m_source = QImage();
    m_hasSource = false;
    m_sourceKey.clear();
    cancelScaling();
    m_image = picture;
    updateGeometry();
    update();
}

void ImageView::setImage(const QImage &picture)
{
    setImage(picture, QString());
}

void ImageView::setImage(const QImage &picture, const QString &cacheKey)
{
    // Bumped first so a named or URL load that lands later does not overwrite this picture.
    ++m_loadSerial;
    if (picture.isNull()) {
        showPixmap(QPixmap());
        return;
    }
    m_source = picture; // shared, not copied
    m_hasSource = true;
    m_sourcePixels = picture.size();
    m_sourceRatio = picture.devicePixelRatio();
    // Paint and the scaled copy are matched on this identity, which outlives m_source being let
    // go.
    m_sourceId = picture.cacheKey();
    m_sourceKey = cacheKey;
    m_image = QPixmap();
    updateGeometry();
    const qreal ratio = devicePixelRatioF();
    // Pixels the picture will cover: its point size placed by the content mode, times the screen
    // ratio. Example: 2000×1000 at ratio 1 in a 200×100 ScaleToFill view on a ratio-2 screen gives
    // 400×200.
    const QSize drawn = (targetRect(QSizeF(picture.size()) / picture.devicePixelRatio()).size() * ratio).toSize();
    // Only a picture larger than the drawn size in both dimensions is scaled; otherwise, or in an
    // empty view, it is drawn directly and any earlier scaling is dropped.
    if (drawn.isEmpty() || picture.width() <= drawn.width() || picture.height() <= drawn.height()) {
        cancelScaling();
        update();
        return;
    }
    // Scaled off the UI thread; the view asks for its repaint once that is
    // done (a paint meanwhile draws the picture stretched).
    scaleOffThread(picture, drawn, picture.cacheKey());
}

void ImageView::cancelScaling()
{
    ++m_scaleSerial;
    m_scalingKey = 0;
}

void ImageView::scaleOffThread(const QImage &full, const QSize &drawn, qint64 key)
{
    // Already asked for.
    if (m_scalingKey == key && m_scalingSize == drawn)
        return;
    m_scalingKey = key;
    m_scalingSize = drawn;
    const quint64 serial = ++m_scaleSerial;
    OffThread::run<QImage>(
        this, [full, drawn] { return full.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); },
        [this, serial, key](const QImage &scaled) {
            // A result from a scaling since cancelled or replaced is discarded.
            if (serial != m_scaleSerial)
                return;
            m_scalingKey = 0;
            m_scaled = QPixmap::fromImage(scaled);
            m_scaledKey = key;
            reduceSource();
            update();
        });
}

QImage ImageView::fullSource(bool fromDisk) const
{
    // A held image, or a picture with no cache key, is answered as it is.
    if (!m_source.isNull() || m_sourceKey.isEmpty())
        return m_source;
    ImageCache *cache = ImageLoader::shared().cache();
    if (!cache)
        return {};
    // Paint passes false so it never reads the disk on the UI thread; image() passes true.
    return sameSource(fromDisk ? cache->image(m_sourceKey) : cache->imageFromMemory(m_sourceKey));
}

QImage ImageView::sameSource(QImage stored) const
{
    // Another picture stored under the key since is not this one.
    if (stored.size() != m_sourcePixels)
        return {};
    // The ratio recorded at setImage is reapplied, so the returned image measures the same in
    // points as the one let go.
    stored.setDevicePixelRatio(m_sourceRatio);
    return stored;
}

void ImageView::readSourceBack()
{
    ImageCache *cache = ImageLoader::shared().cache();
    // m_readingBack holds the identity being read, so repeated paints start one disk read per
    // picture.
    if (m_sourceKey.isEmpty() || m_readingBack == m_sourceId || !cache)
        return;
    m_readingBack = m_sourceId;
    cache->imageFromDiskAsync(m_sourceKey, this, [this, id = m_sourceId](const QImage &stored) {
        if (m_readingBack == id)
            m_readingBack = 0;
        // A different picture shown meanwhile, or the image already recovered from memory, makes
        // this result unneeded.
        if (m_sourceId != id || !m_source.isNull())
            return;
        m_source = sameSource(stored);
        if (!m_source.isNull())
            update();
        else
            m_sourceKey.clear(); // lost: the scaled picture it has stays
    });
}

void ImageView::reduceSource()
{
    // Only a keyed picture whose current scaled copy belongs to it may be let go.
    if (m_sourceKey.isEmpty() || m_source.isNull() || m_scaled.isNull() || m_scaledKey != m_sourceId)
        return;
    // Only when the cache can give it back.
    ImageCache *cache = ImageLoader::shared().cache();
    // The disk side is a file-exists test on the cache's path for the key, not a read.
    if (!cache || (cache->imageFromMemory(m_sourceKey).isNull() && !QFileInfo::exists(cache->diskPathForKey(m_sourceKey))))
        return;
    m_source = QImage();
    m_image = QPixmap();
}

QPixmap ImageView::image() const
{
    if (!m_image.isNull() || !m_hasSource)
        return m_image;
    if (!m_source.isNull()) {
        // Kept in the mutable m_image so repeated calls convert once; reduceSource clears it
        // again.
        m_image = QPixmap::fromImage(m_source);
        return m_image;
    }
    // Let go of: read back, not kept. The scaled picture when the cache has
    // lost it.
    const QImage full = fullSource(true);
    // A synchronous read, memory then disk.
    return full.isNull() ? m_scaled : QPixmap::fromImage(full);
}

void ImageView::setImageNamed(const QString &name)
{
    setImage(imageNamed(name));
}

void ImageView::loadImageNamed(const QString &name)
{
    const quint64 serial = ++m_loadSerial;
    Images::load(name, this, [this, serial](const QPixmap &picture) {
        // A setImage or another load since this one started makes the decoded picture arrive too
        // late, and it is dropped.
        if (serial != m_loadSerial)
            return;
        showPixmap(picture);
    });
}

void ImageView::setHighlightedImage(const QPixmap &picture)
{
    m_highlightedImage = picture;
    update();
}

void ImageView::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_contentMode = mode;
    update();
}

void ImageView::setCircular(bool circular)
{
    m_circular = circular;
    // resizeEvent recomputes this, so the view stays round as its size changes.
    if (circular)
        setCornerRadius(qMin(width(), height()) / 2.0);
    // Turning circular off leaves clipping as it was rather than clearing it.
    setClipsToBounds(circular || clipsToBounds());
    update();
}

void ImageView::resizeEvent(QResizeEvent *event)
{
    if (m_circular)
        setCornerRadius(qMin(width(), height()) / 2.0);
    View::resizeEvent(event);
}

QPixmap ImageView::imageNamed(const QString &name)
{
    return Images::named(name);
}

QSize ImageView::sizeHint() const
{
    // In points from the recorded size, so it holds after m_source is let go; e.g. 200×100 pixels
    // at ratio 2 give 100×50.
    if (m_hasSource)
        return (QSizeF(m_sourcePixels) / m_sourceRatio).toSize();
    if (m_image.isNull())
        return {0, 0};
    return (QSizeF(m_image.size()) / m_image.devicePixelRatio()).toSize();
}

QRectF ImageView::targetRect(const QSizeF &imageSize) const
{
    const QRectF bounds(rect());
    QRectF target;
    switch (m_contentMode) {
    case ContentMode::ScaleToFill:
        target = bounds;
        break;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // Example: in 100×100 bounds a 400×200 picture becomes 100×50 at (0,25) for
        // ScaleAspectFit, and 200×100 at (-50,0) for ScaleAspectFill, spilling past the bounds.
        const QSizeF scaled = imageSize.scaled(bounds.size(), m_contentMode == ContentMode::ScaleAspectFit
                                                                  ? Qt::KeepAspectRatio
                                                                  : Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF(0, 0), scaled);
        target.moveCenter(bounds.center());
        break;
    }
    default: {
        target = QRectF(QPointF(0, 0), imageSize);
        // Center and the edge and corner modes keep the picture's own size; e.g. 50×50 in 100×80
        // sits at (25,15) for Center and (50,30) for BottomRight, and a larger picture gets
        // negative offsets.
        const qreal cx = (bounds.width() - imageSize.width()) / 2;
        const qreal cy = (bounds.height() - imageSize.height()) / 2;
        const qreal right = bounds.width() - imageSize.width();
        const qreal bottom = bounds.height() - imageSize.height();
        QPointF origin(cx, cy);
        switch (m_contentMode) {
        case ContentMode::Top: origin = {cx, 0}; break;
        case ContentMode::Bottom: origin = {cx, bottom}; break;
        case ContentMode::Left: origin = {0, cy}; break;
        case ContentMode::Right: origin = {right, cy}; break;
        case ContentMode::TopLeft: origin = {0, 0}; break;
        case ContentMode::TopRight: origin = {right, 0}; break;
        case ContentMode::BottomLeft: origin = {0, bottom}; break;
        case ContentMode::BottomRight: origin = {right, bottom}; break;
        default: break;
        }
        target.moveTopLeft(origin);
        break;
    }
    }
    return target;
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    // The decoded picture unless the highlighted one is shown.
    const bool highlighted = m_highlighted && !m_highlightedImage.isNull();
    const bool fromSource = !highlighted && m_hasSource;
    const QPixmap &picture = highlighted ? m_highlightedImage : m_image;
    if (!fromSource && picture.isNull())
        return;
    // The recorded size, ratio and identity are used, since m_source itself may have been let go.
    const QSize pixels = fromSource ? m_sourcePixels : picture.size();
    const qreal pictureRatio = fromSource ? m_sourceRatio : picture.devicePixelRatio();
    const qint64 key = fromSource ? m_sourceId : picture.cacheKey();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // ScaleToFill and ScaleAspectFit are clipped to the rectangle even without clipsToBounds.
    if (cornerRadius() > 0) {
        painter.setClipPath(boundsPath());
    } else if (clipsToBounds() || m_contentMode == ContentMode::ScaleToFill
               || m_contentMode == ContentMode::ScaleAspectFit) {
        painter.setClipRect(rect());
    }
    const QRectF target = targetRect(QSizeF(pixels) / pictureRatio);
    const qreal ratio = devicePixelRatioF();
    const QSize drawn = (target.size() * ratio).toSize();
    // The scaled copy of this picture, when there is one (also stretched,
    // while the full picture is read back).
    const auto drawScaled = [&] {
        if (m_scaledKey == key && !m_scaled.isNull())
            painter.drawPixmap(target, m_scaled, QRectF(QPointF(0, 0), QSizeF(m_scaled.size())));
    };
    // The same both-dimensions rule as setImage decides whether the scaled copy is used.
    if (!drawn.isEmpty() && pixels.width() > drawn.width() && pixels.height() > drawn.height()) {
        // Drawn from a copy scaled once on a worker thread. Without one of
        // this size yet, it is asked for and the nearest picture at hand is
        // drawn stretched meanwhile: an older copy, else the full picture.
        if (m_scaledKey != key || m_scaled.size() != drawn) {
            // A decoded source is looked up in cache memory only, so this paint never blocks on
            // the disk.
            const QImage full = fromSource ? fullSource(false) : picture.toImage();
            if (!full.isNull())
                scaleOffThread(full, drawn, key);
            else
                readSourceBack(); // the disk store has it; scaled once it is back
            // With no matching copy the full picture is drawn stretched; when only the disk has
            // it, this frame draws nothing until the read-back repaints.
            if (m_scaledKey != key || m_scaled.isNull()) {
                if (!fromSource)
                    painter.drawPixmap(target, picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
                else if (!full.isNull())
                    painter.drawImage(target, full, QRectF(QPointF(0, 0), QSizeF(full.size())));
                return;
            }
        }
        drawScaled();
        return;
    }
    if (fromSource) {
        // Drawn at full size: kept again (read back off the UI thread when
        // only the disk store has it).
        if (m_source.isNull())
            m_source = fullSource(false);
        if (m_source.isNull())
            readSourceBack();
        if (!m_source.isNull())
            painter.drawImage(target, m_source, QRectF(QPointF(0, 0), QSizeF(pixels)));
        else
            drawScaled();
    } else {
        painter.drawPixmap(target, picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
    }
}

void ImageView::setImageWithURL(const QString &url, const QString &placeholderName, ImageCompletion completion)
{
    // The address text is the cache key; it was encoded by whoever built it.
    setImageWithURL(QUrl::fromEncoded(url.toUtf8()), placeholderName, std::move(completion));
}

void ImageView::setImageWithURL(const QUrl &url, const QString &placeholderName, ImageCompletion completion)
{
    const quint64 serial = ++m_loadSerial;
    // Cleared first so an old picture does not stay up while the placeholder or download is
    // awaited.
    showPixmap(QPixmap());
    // The fully encoded address text is handed to setImage as the cache key, the form the loader
    // stores a QUrl load under, so the view can later let go of and read back its copy.
    ImageLoader::shared().loadWithPlaceholder(
        url, this, placeholderName,
        [this, serial](const QPixmap &placeholder) {
            if (serial != m_loadSerial)
                return;
            showPixmap(placeholder);
        },
        [this, serial, key = url.toString(QUrl::FullyEncoded), completion = std::move(completion)](
            const QImage &image, const QString &error) {
            // A newer picture or load replaced this one: only report.
            if (serial == m_loadSerial && !image.isNull())
                setImage(image, key);
            // Runs for every outcome, overtaken or failed, with a null pixmap on failure.
            if (completion)
                completion(QPixmap::fromImage(image), error);
        });
}

} // namespace platform
