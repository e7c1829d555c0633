/*
 * Produces recoloured copies of a picture. Both filters return a null image for a null input and
 * work on premultiplied ARGB32 pixels.
 */
#include "shell/ImageProcessing.h"

#include <QPainter>

QImage ImageProcessing::toGrayscale(const QImage &image)
{
    if (image.isNull())
        return QImage();
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            // The weights sum to 1 and premultiplied channels never exceed alpha, so g never
            // exceeds alpha either and the pixel stays valid. For example, R 200, G 100 and B 50
            // give 60 + 59 + 5.5 = 124.5, which truncates to 124.
            const int g = static_cast<int>(0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p));
            line[x] = qRgba(g, g, g, qAlpha(p));
        }
    }
    return out;
}

QImage ImageProcessing::tintWithColor(const QImage &image, const QColor &color)
{
    if (image.isNull())
        return QImage();
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(1.0);
    // The canvas starts transparent, so only the picture's own pixels receive the colour below.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.drawImage(QRect(QPoint(0, 0), image.size()), image);
    // Only where the picture is: the colour over it, its alpha kept.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(out.rect(), color);
    painter.end();
    return out;
}
