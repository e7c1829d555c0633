/*
 * Turns text into a QR module matrix with libqrencode, paints that matrix as a square
 * black-on-white RGB picture, and can draw a second picture over its middle. image() builds on
 * modules(). withCentrePicture() takes the RGB32 picture that image() returns and reinterprets it
 * in place, converting only pictures of other formats.
 */
#include "platform/QrCode.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

#include <qrencode.h>

namespace platform {

namespace {
constexpr int kQuietZone = 4; // modules of white around the symbol

QRecLevel toRecLevel(QrCode::Level level)
{
    switch (level) {
    case QrCode::Level::Low: return QR_ECLEVEL_L;
    case QrCode::Level::Medium: return QR_ECLEVEL_M;
    case QrCode::Level::Quartile: return QR_ECLEVEL_Q;
    case QrCode::Level::High: return QR_ECLEVEL_H;
    }
    // Reached only for a value outside the four enumerators, such as one cast from an integer.
    return QR_ECLEVEL_M;
}
} // namespace

QList<bool> QrCode::modules(const QString &text, int *size, Level level)
{
    // Zeroed first, so every early return leaves a size of 0 to go with the empty list.
    if (size)
        *size = 0;
    if (text.isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    // Encodes the raw UTF-8 bytes; version 0 lets libqrencode choose the smallest symbol that
    // fits, and a null result, for example when the data is too long, gives an empty list.
    QRcode *code = QRcode_encodeData(int(utf8.size()),
                                     reinterpret_cast<const unsigned char *>(utf8.constData()),
                                     0, toRecLevel(level));
    if (!code)
        return {};
    const int width = code->width;
    QList<bool> out;
    out.reserve(width * width);
    for (int i = 0; i < width * width; ++i)
        out.append((code->data[i] & 0x01) != 0);
    QRcode_free(code);
    if (size)
        *size = width;
    return out;
}

QImage QrCode::image(const QString &text, int pixelSize, Level level)
{
    int width = 0;
    const QList<bool> dark = modules(text, &width, level);
    if (dark.isEmpty() || width <= 0)
        return {};
    // Example: pixelSize 200 and a 21-module symbol give total 29 and scale 6 (200 / 29). The side
    // is max(200, 174) = 200 and the offset is (200 - 174) / 2 + 24 = 37, so the symbol is centred
    // with the quiet zone inside it.
    const int total = width + 2 * kQuietZone;
    const int scale = qMax(1, pixelSize / total);
    const int side = qMax(pixelSize, total * scale);
    const int offset = (side - total * scale) / 2 + kQuietZone * scale;

    // Module rows are written straight into the scan lines: one row of
    // modules is drawn once and copied to the other lines of its height.
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < width; ++y) {
        const int top = offset + y * scale;
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(top));
        for (int x = 0; x < width; ++x)
            if (dark.at(y * width + x))
                std::fill_n(line + offset + x * scale, scale, black);
        // With scale 1 there is nothing to copy. Copying whole lines is harmless, because the
        // margins are white in each copied line too.
        for (int r = 1; r < scale; ++r)
            std::memcpy(picture.scanLine(top + r), line, size_t(picture.bytesPerLine()));
    }
    return picture;
}

QImage QrCode::withCentrePicture(QImage code, const QImage &centre)
{
    if (code.isNull())
        return {};
    // Opaque 32-bit pixels (0xffRRGGBB) already have the premultiplied
    // layout, so the code picture itself becomes the composed one.
    if (code.format() != QImage::Format_RGB32 || !code.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied))
        code = std::move(code).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A null centre skips the painter, so the picture comes back unchanged apart from its format.
    if (!centre.isNull()) {
        QPainter painter(&code);
        painter.drawImage((code.width() - centre.width()) / 2, (code.height() - centre.height()) / 2, centre);
    }
    return code;
}

} // namespace platform
