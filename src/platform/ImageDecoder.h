#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// Turns the bytes of a picture from the network or the disk cache into an
// image, refusing — before anything large is allocated — what is not a
// picture, what is cut short, what declares dimensions no screen shows (a
// small file that would decode into gigabytes) and what is larger than any
// picture the client needs. Safe to call on any thread.
class ImageDecoder
{
public:
    // Largest encoded picture accepted (also the download limit).
    static constexpr qint64 kMaxEncodedBytes = 8ll * 1024 * 1024;
    // Largest side and area of a decoded picture.
    static constexpr int kMaxSide = 8192;
    static constexpr qint64 kMaxPixels = 16ll * 1024 * 1024;

    // Dimensions a decoded picture may have: not empty, neither side over
    // kMaxSide, the area not over kMaxPixels.
    static bool acceptsSize(qint64 width, qint64 height);
    // The decoded picture, or a null image with the reason in `error`.
    static QImage decode(const QByteArray &data, QString *error = nullptr);
    // The same for a file (a null image without error text when there is
    // no such file).
    static QImage decodeFile(const QString &path, QString *error = nullptr);
    // `image` in the format the screen draws without converting it
    // (premultiplied alpha, or 32-bit without alpha).
    static QImage readyForDrawing(QImage image);
};

} // namespace platform
