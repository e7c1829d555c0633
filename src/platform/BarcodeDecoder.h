#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace platform {

// Reads barcodes (QR codes and the usual one-dimensional kinds) from a
// picture with zbar. It stands in for the camera decoder: a picture file
// takes the place of the live camera image.
class BarcodeDecoder
{
public:
    // Texts of every code found, UTF-8 decoded, in zbar's order.
    static QStringList decodeAll(const QImage &image);
    // The first code's text; `found` tells whether there was one.
    static QString decode(const QImage &image, bool *found = nullptr);
    // The same for a picture file; an unreadable file finds nothing.
    static QString decodeFile(const QString &path, bool *found = nullptr);
};

} // namespace platform
