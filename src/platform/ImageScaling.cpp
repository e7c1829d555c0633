/*
 * Redraws pictures to an exact size, or to a width with the height kept in proportion.
 */
#include "platform/ImageScaling.h"

#include <cmath>

namespace platform {

QImage ImageScaling::scaledToSize(const QImage &image, const QSize &size)
{
    if (image.isNull() || size.isEmpty())
        return {};
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage ImageScaling::scaledToWidth(const QImage &image, int width)
{
    if (image.isNull() || image.width() <= 0 || width <= 0)
        return {};
    // Example: 1000×500 at width 640 gives 640×320; qMax keeps a very wide picture at least one
    // row high.
    const int height = qMax(1, static_cast<int>(std::lround(double(width) * image.height() / image.width())));
    return scaledToSize(image, QSize(width, height));
}

} // namespace platform
