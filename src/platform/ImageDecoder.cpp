/*
 * Decodes picture bytes in stages, from cheapest to costliest: input size, format detection,
 * header dimensions, the end marker, and only then the full read. Every refusal goes through
 * refuse(), which puts the reason in the optional error text and returns a null image.
 * decodeFile() and readyForDrawing() wrap decode() for the disk cache and for painting.
 */
#include "platform/ImageDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace platform {

namespace {

QImage refuse(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return {};
}

// The formats that mark their end: data without the mark was cut short
// (their decoders would hand back a half-grey picture without complaint).
bool endsComplete(const QByteArray &format, const QByteArray &data)
{
    if (format == "png")
        return data.lastIndexOf("IEND") >= qMax<qsizetype>(0, data.size() - 64);
    if (format == "jpeg" || format == "jpg") {
        qsizetype end = data.size();
        // Trailing NUL and line-break padding is skipped before looking for the JPEG end-of-image
        // marker, FF D9.
        while (end > 0 && (data.at(end - 1) == '\0' || data.at(end - 1) == '\n' || data.at(end - 1) == '\r'))
            --end;
        return end >= 2 && uchar(data.at(end - 2)) == 0xFF && uchar(data.at(end - 1)) == 0xD9;
    }
    if (format == "gif")
        return !data.isEmpty() && data.endsWith(';');
    return true;
}

} // namespace

QImage ImageDecoder::decode(const QByteArray &data, QString *error)
{
    if (data.isEmpty())
        return refuse(error, QStringLiteral("The answer is not a picture."));
    if (data.size() > kMaxEncodedBytes)
        return refuse(error, QStringLiteral("The picture is too large."));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Whatever the header says, the reader itself never allocates more.
    reader.setAllocationLimit(int(kMaxPixels * 4 / (1024 * 1024)) + 1);
    if (!reader.canRead())
        return refuse(error, QStringLiteral("The answer is not a picture."));
    // The name is lower-cased because endsComplete() compares it against lower-case names.
    const QByteArray format = reader.format().toLower();
    const QSize size = reader.size();
    // Only the header has been read so far, so an empty or oversized picture is refused before any
    // pixels are allocated.
    if (!size.isValid() || size.isEmpty())
        return refuse(error, QStringLiteral("The answer is not a picture."));
    if (!acceptsSize(size.width(), size.height()))
        return refuse(error, QStringLiteral("The picture is too large."));
    if (!endsComplete(format, data))
        return refuse(error, QStringLiteral("The picture is cut short."));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return refuse(error, QStringLiteral("The picture is damaged."));
    if (error)
        error->clear();
    return image;
}

bool ImageDecoder::acceptsSize(qint64 width, qint64 height)
{
    // Both limits apply. 8192×2048 is exactly kMaxPixels and passes, while 8192×8192 is within
    // kMaxSide but is refused by its area. qint64 keeps the product from overflowing.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

QImage ImageDecoder::decodeFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened counts as no stored picture rather than a failure, so no
        // reason is given.
        if (error)
            error->clear();
        return {};
    }
    // The size is checked before readAll(), so an oversized file is never read into memory.
    if (file.size() > kMaxEncodedBytes)
        return refuse(error, QStringLiteral("The picture is too large."));
    return decode(file.readAll(), error);
}

QImage ImageDecoder::readyForDrawing(QImage image)
{
    // The form the raster engine draws from without converting on every
    // paint.
    const QImage::Format wanted = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32;
    // The image is converted in place; a null image passes through unchanged.
    if (!image.isNull() && image.format() != wanted)
        image.convertTo(wanted);
    return image;
}

} // namespace platform
