/*
 * Finds named pictures among compiled-in resources and returns them as images or pixmaps for the
 * screen's pixel ratio. A name is cut to a base name, checked to be a plain file name, and
 * resolved to the first existing resource in a fixed extension order. At ratio 1 an SVG gives way
 * to its build-time raster; otherwise SVGs are drawn at the ratio. named() decodes on the calling
 * thread, load() on a worker, and both share QPixmapCache entries keyed by base name and ratio.
 */
#include "platform/Images.h"

#include "platform/ImageDecoder.h"
#include "platform/ImagesAhead.h"
#include "platform/OffThread.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

// Resources compiled into a static library must be registered by hand.
static void registerBrokerResources()
{
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(raster);
}

namespace platform {

void ensureResources()
{
    // The lambda runs once, on first use; resourcePath calls this before any lookup.
    static const bool registered = [] {
        registerBrokerResources();
        return true;
    }();
    Q_UNUSED(registered)
}

namespace {

QString baseName(const QString &name)
{
    QString base = name.trimmed();
    if (base.endsWith(QLatin1String("@2x.png"), Qt::CaseInsensitive))
        base.chop(7);
    else if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)
        || base.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)
        || base.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        base.chop(4);
    return base;
}

bool safeName(const QString &base)
{
    // Names are plain file names inside the picture folder.
    return !base.isEmpty() && !base.contains(QLatin1Char('/')) && !base.contains(QLatin1Char('\\'))
        && base != QLatin1String("..") && base != QLatin1String(".");
}

qreal deviceRatio()
{
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

QString cacheKey(const QString &name, qreal ratio)
{
    // The ratio in the key keeps a picture drawn for one ratio from being served at another, e.g.
    // "platform.images/btn_back@2".
    return QStringLiteral("platform.images/") + baseName(name) + QLatin1Char('@') + QString::number(ratio);
}

// ":/images/name.svg" -> ":/raster/name.png", its build-time drawing.
QString rasterPath(const QString &svgPath)
{
    QString path = svgPath;
    path.replace(0, int(sizeof(":/images/") - 1), QStringLiteral(":/raster/"));
    path.chop(4);
    return path + QStringLiteral(".png");
}

} // namespace

QString Images::resourcePath(const QString &name)
{
    ensureResources();
    const QString base = baseName(name);
    if (!safeName(base))
        return {};
    const QString prefix = QStringLiteral(":/images/") + base;
    // The SVG is tried first, so a name with both a drawing and a PNG resolves to the drawing; a
    // name with none gives an empty path.
    for (const char *ext : {".svg", ".png", "@2x.svg", "@2x.png", ".jpg"}) {
        const QString path = prefix + QLatin1String(ext);
        if (QFile::exists(path))
            return path;
    }
    return {};
}

bool Images::exists(const QString &name)
{
    return !resourcePath(name).isEmpty();
}

QImage Images::imageNamed(const QString &name)
{
    return imageNamedAt(name, deviceRatio());
}

QString Images::fileAtRatioOne(const QString &path, qreal *pictureRatio)
{
    *pictureRatio = 1.0;
    if (path.endsWith(QLatin1String(".svg"))) {
        // A file named "…@2x.png" is read as ratio 2; a drawing is not.
        const QString drawn = rasterPath(path);
        // An SVG with no build-time raster yields empty, which sends imageNamedAt on to draw the
        // SVG itself.
        return QFile::exists(drawn) ? drawn : QString();
    }
    if (path.endsWith(QLatin1String("@2x.png")))
        *pictureRatio = 2.0;
    return path;
}

QImage Images::imageNamedAt(const QString &name, qreal ratio)
{
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    if (qFuzzyCompare(ratio, 1.0)) {
        // At ratio 1 the picture drawn at build time stands for an SVG,
        // without parsing, drawing and shaping text here; a picture of the
        // launch was decoded ahead.
        qreal pictureRatio = 1.0;
        const QString file = fileAtRatioOne(path, &pictureRatio);
        if (!file.isEmpty()) {
            // ImagesAhead::take is asked first; a null answer falls back to reading the file here.
            QImage image = ImagesAhead::take(file);
            if (image.isNull())
                image.load(file);
            if (!image.isNull()) {
                image.setDevicePixelRatio(pictureRatio);
                return image;
            }
        }
    }
    if (path.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return {};
        const QSize size = renderer.defaultSize();
        if (size.isEmpty())
            return {};
        // Example: a 24×24 default size at ratio 2 gives a 48×48-pixel image marked ratio 2, so it
        // still measures 24×24 points.
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        // Filled transparent first, since a new QImage's pixels are uninitialised.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        image.setDevicePixelRatio(ratio);
        return image;
    }
    QImage image(path);
    // PNG and JPG files are decoded as they are; only "@2x.png" names are marked ratio 2, the rest
    // stay at ratio 1 whatever the screen.
    if (path.endsWith(QLatin1String("@2x.png")))
        image.setDevicePixelRatio(2.0);
    return image;
}

QPixmap Images::named(const QString &name)
{
    const QString key = cacheKey(name, deviceRatio());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImage image = imageNamed(name);
    if (image.isNull())
        return {};
    // Handed over, not copied: the picture of the launch screen alone is
    // 320 × 568 pixels or more.
    pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void Images::load(const QString &name, QObject *context, std::function<void(const QPixmap &)> done)
{
    const qreal ratio = deviceRatio();
    const QString key = cacheKey(name, ratio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        // A hit calls done at once, before load returns.
        done(cached);
        return;
    }
    OffThread::run<QImage>(
        context, [name, ratio] { return ImageDecoder::readyForDrawing(imageNamedAt(name, ratio)); },
        [key, done = std::move(done)](const QImage &image) {
            QPixmap pixmap;
            // Another load of the same picture may have finished first.
            if (!QPixmapCache::find(key, &pixmap)) {
                pixmap = QPixmap::fromImage(image);
                if (!pixmap.isNull())
                    QPixmapCache::insert(key, pixmap);
            }
            // done is called even when decoding failed, with a null pixmap, which is then not
            // cached.
            done(pixmap);
        });
}

} // namespace platform
