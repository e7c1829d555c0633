#include "platform/ImageView.h"

#include "platform/ImageLoader.h"
#include "platform/Images.h"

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
    m_image = picture;
    updateGeometry();
    update();
}

void ImageView::setImage(const QImage &picture)
{
    setImage(QPixmap::fromImage(picture));
}

void ImageView::setImage(QImage &&picture)
{
    // The picture's pixels become the pixmap's, without a copy.
    setImage(QPixmap::fromImage(std::move(picture)));
}

void ImageView::setImageNamed(const QString &name)
{
    setImage(imageNamed(name));
}

void ImageView::loadImageNamed(const QString &name)
{
    const quint64 serial = ++m_loadSerial;
    Images::load(name, this, [this, serial](const QPixmap &picture) {
        if (serial != m_loadSerial)
            return;
        m_image = picture;
        updateGeometry();
        update();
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
    if (circular)
        setCornerRadius(qMin(width(), height()) / 2.0);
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
    if (m_image.isNull())
        return {0, 0};
    return (QSizeF(m_image.size()) / m_image.devicePixelRatio()).toSize();
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    const QPixmap &picture = (m_highlighted && !m_highlightedImage.isNull()) ? m_highlightedImage : m_image;
    if (picture.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (cornerRadius() > 0) {
        painter.setClipPath(boundsPath());
    } else if (clipsToBounds() || m_contentMode == ContentMode::ScaleToFill
               || m_contentMode == ContentMode::ScaleAspectFit) {
        painter.setClipRect(rect());
    }
    const QSizeF imageSize = QSizeF(picture.size()) / picture.devicePixelRatio();
    const QRectF bounds(rect());
    QRectF target;
    switch (m_contentMode) {
    case ContentMode::ScaleToFill:
        target = bounds;
        break;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        const QSizeF scaled = imageSize.scaled(bounds.size(), m_contentMode == ContentMode::ScaleAspectFit
                                                                  ? Qt::KeepAspectRatio
                                                                  : Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF(0, 0), scaled);
        target.moveCenter(bounds.center());
        break;
    }
    default: {
        target = QRectF(QPointF(0, 0), imageSize);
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
    const qreal ratio = devicePixelRatioF();
    const QSize drawn = (target.size() * ratio).toSize();
    if (!drawn.isEmpty() && picture.width() > drawn.width() && picture.height() > drawn.height()) {
        if (m_scaledKey != picture.cacheKey() || m_scaled.size() != drawn) {
            m_scaled = picture.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_scaledKey = picture.cacheKey();
        }
        painter.drawPixmap(target, m_scaled, QRectF(QPointF(0, 0), QSizeF(m_scaled.size())));
        return;
    }
    painter.drawPixmap(target, picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
}

void ImageView::setImageWithURL(const QString &url, const QString &placeholderName, ImageCompletion completion)
{
    // The address text is the cache key; it was encoded by whoever built it.
    setImageWithURL(QUrl::fromEncoded(url.toUtf8()), placeholderName, std::move(completion));
}

void ImageView::setImageWithURL(const QUrl &url, const QString &placeholderName, ImageCompletion completion)
{
    const quint64 serial = ++m_loadSerial;
    m_image = QPixmap();
    update();
    ImageLoader::shared().loadWithPlaceholder(
        url, this, placeholderName,
        [this, serial](const QPixmap &placeholder) {
            if (serial != m_loadSerial)
                return;
            m_image = placeholder;
            update();
        },
        [this, serial, completion = std::move(completion)](const QImage &image, const QString &error) {
            // A newer picture or load replaced this one: only report.
            const QPixmap picture = QPixmap::fromImage(image);
            if (serial == m_loadSerial && !picture.isNull()) {
                m_image = picture;
                updateGeometry();
                update();
            }
            if (completion)
                completion(picture, error);
        });
}

} // namespace platform
