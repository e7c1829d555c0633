#pragma once

#include <QImage>
#include <QSize>

namespace platform {

class ImageScaling
{
public:
    // The picture redrawn to fill exactly `size` (aspect ratio not kept).
    static QImage scaledToSize(const QImage &image, const QSize &size);
    // width × width·h/w (h/w of the source), also enlarging smaller pictures.
    static QImage scaledToWidth(const QImage &image, int width = 640);
};

} // namespace platform
