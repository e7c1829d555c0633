#pragma once

#include <QColor>
#include <QImage>

// Picture filters.
class ImageProcessing
{
public:
    // Grey version: g = 0.3·R + 0.59·G + 0.11·B (truncated) in every colour
    // channel; alpha unchanged.
    static QImage toGrayscale(const QImage &image);
    // The picture's shape (its alpha) filled with `color`.
    static QImage tintWithColor(const QImage &image, const QColor &color);
};
