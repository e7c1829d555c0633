#pragma once

#include <QImage>
#include <QString>

namespace platform {

// QR codes through libqrencode: the text (UTF-8) as a black-on-white
// picture with square modules and the standard quiet zone.
class QrCode
{
public:
    // Error-correction level of the encoded symbol.
    enum class Level { Low, Medium, Quartile, High };

    // The module matrix: size × size booleans (true = dark), row by row;
    // empty when the text cannot be encoded (empty or too long).
    static QList<bool> modules(const QString &text, int *size, Level level = Level::Medium);

    // A picture of `pixelSize` × `pixelSize` (or the nearest multiple of the
    // module count when `pixelSize` is smaller than the symbol needs) with a
    // four-module white margin; a null picture when the text cannot be
    // encoded.
    static QImage image(const QString &text, int pixelSize = 200, Level level = Level::Medium);

    // The code with `centre` drawn over its middle at the centre picture's
    // own size, at ((W - w) / 2, (H - h) / 2) in whole pixels, on a fresh
    // premultiplied ARGB picture of the code's size. A null code gives a
    // null picture; a null centre leaves the code as it is. A code picture
    // handed over (moved) is drawn on in place, with no copy.
    static QImage withCentrePicture(QImage code, const QImage &centre);
};

} // namespace platform
