#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

// PNG-encoded pictures for tests: downloads a fake server hands out and
// uploads a client sends.
class PngSample
{
public:
    // A picture of `size` filled with `color`, PNG-encoded.
    static QByteArray bytes(const QSize &size, const QColor &color);
};
