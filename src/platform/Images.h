#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>

class QObject;

namespace platform {

// Pictures by name from the resources (":/images/"). "menu_1.png",
// "menu_1" and "btn_back" all work: an SVG of the same base name is
// preferred, then a PNG (a lone "name@2x.png" serves at device pixel ratio
// 2). A name that names no picture gives a null pixmap.
// SVGs are rendered at their own size (width/height attributes) times the
// application's device pixel ratio; use deviceIndependentSize() for points.
// At ratio 1 the drawing made at build time (":/raster/name.png") is loaded
// instead, so no SVG is parsed or drawn on the UI thread.
class Images
{
public:
    static QPixmap named(const QString &name);
    static QImage imageNamed(const QString &name);
    // At that device pixel ratio; safe on any thread (work off the UI
    // thread is given the ratio the main thread read).
    static QImage imageNamedAt(const QString &name, qreal ratio);
    // The picture of that name for `done`, on the main thread: at once when
    // it was drawn before, else after it has been read and decoded on a
    // worker thread. `done` is dropped when `context` is gone by then.
    static void load(const QString &name, QObject *context, std::function<void(const QPixmap &)> done);
    static bool exists(const QString &name);
    // The resource path found for a name, or empty.
    static QString resourcePath(const QString &name);
    // The file imageNamedAt(…, 1) decodes for the resource `path` (the
    // build-time drawing of an SVG, else the file itself; empty for an SVG
    // without one), and in `pictureRatio` the device pixel ratio the picture
    // is read at (2 for "…@2x.png").
    static QString fileAtRatioOne(const QString &path, qreal *pictureRatio);
};

// Makes sure the compiled-in resources (pictures, default settings) are
// registered; safe to call often.
void ensureResources();

} // namespace platform
