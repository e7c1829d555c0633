/*
 * Fills an ARGB32 image of the given size with one colour and encodes it as PNG into an in-memory
 * buffer, returning the bytes.
 */
#include "support/PngSample.h"

#include <QBuffer>
#include <QImage>

QByteArray PngSample::bytes(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
