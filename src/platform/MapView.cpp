/*
 * Draws a map region in a 0..1 Web-Mercator world square and keeps place marks and tiles aligned
 * with it. setRegion stores the request, fits it to the view's proportions into m_region, and from
 * that region derives scale(), the points per world unit. pointForCoordinate, placeMarks,
 * requestTiles and both paint passes all work from scale(). Until setRegion has run (m_hasRegion),
 * no tiles are requested and nothing map-like is painted. Marks are placed again whenever they are
 * added, the region changes or the view resizes, and tiles arrive asynchronously into m_tiles,
 * each one triggering a repaint.
 */
#include "platform/MapView.h"

#include "platform/Config.h"
#include "platform/ImageLoader.h"
#include "platform/Label.h"
#include "platform/MapViewDelegate.h"
#include "platform/PinAnnotationView.h"
#include "platform/PointAnnotation.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Web-Mercator's latitude limit: at plus or minus this value, project gives y of about 0 or 1, so
// the world is square; nearer the poles y would grow without bound.
constexpr double kMaxLatitude = 85.05112878;
// Side of a tile in points; zoom z fits when scale is about 256·2^z.
constexpr int kTileSize = 256;
} // namespace

MapView::MapView(QWidget *parent)
    : View(parent)
{
    setClipsToBounds(true);
    setBackgroundColor(QColor(242, 239, 233));
}

MapView::MapView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    setClipsToBounds(true);
    setBackgroundColor(QColor(242, 239, 233));
}

MapView::~MapView() = default;

void MapView::setDelegate(MapViewDelegate *delegate)
{
    m_delegate = delegate;
}

MapViewDelegate *MapView::delegate() const
{
    return m_delegate.get();
}

PointAnnotation *MapView::addAnnotation(const Coordinate2D &coordinate, const QString &title)
{
    Mark mark;
    // The map owns the annotation through the mark; the raw pointer returned stays valid while the
    // mark does.
    mark.annotation = std::make_unique<PointAnnotation>(coordinate, title);
    PointAnnotation *annotation = mark.annotation.get();
    QWidget *view = nullptr;
    if (MapViewDelegate *d = m_delegate.get())
        view = d->mapViewViewForAnnotation(this, annotation);
    if (!view)
        view = new PinAnnotationView(annotation, QStringLiteral("pin"), this);
    // In Qt, setParent hides the widget, so show() must follow even for a delegate view that was
    // already visible.
    view->setParent(this);
    view->show();
    mark.view = view;
    m_marks.push_back(std::move(mark));
    // Repositions every mark, not just the new one, using the current region.
    placeMarks();
    return annotation;
}

QList<PointAnnotation *> MapView::annotations() const
{
    QList<PointAnnotation *> out;
    for (const Mark &m : m_marks)
        out.append(m.annotation.get());
    return out;
}

QWidget *MapView::viewForAnnotation(const PointAnnotation *annotation) const
{
    // Linear search; a foreign annotation gives nullptr, and so does a mark whose view has been
    // destroyed, because the QPointer then reads null.
    for (const Mark &m : m_marks)
        if (m.annotation.get() == annotation)
            return m.view;
    return nullptr;
}

QPointF MapView::project(const Coordinate2D &c)
{
    // A place off the world (a server's 1e308) is drawn at its edge: every
    // point, tile and mark position stays finite and within an int.
    const double lat = std::clamp(c.latitude, -kMaxLatitude, kMaxLatitude);
    // Longitude -180 maps to x 0, 0 to 0.5 and 180 to 1.
    const double x = (std::clamp(c.longitude, -180.0, 180.0) + 180.0) / 360.0;
    const double s = std::sin(qDegreesToRadians(lat));
    // Mercator y equals 0.5 - ln(tan(π/4+φ/2))/(2π), written with the sine. Latitude 0 gives s 0,
    // log 1 = 0, so y = 0.5; north is toward y 0.
    const double y = 0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI);
    return {x, y};
}

Coordinate2D MapView::unproject(const QPointF &world)
{
    Coordinate2D c;
    // x is not clamped, so points past the world's edge give longitudes beyond ±180, as the view
    // corners may.
    c.longitude = world.x() * 360.0 - 180.0;
    const double n = M_PI - 2.0 * M_PI * world.y();
    c.latitude = qRadiansToDegrees(std::atan(std::sinh(n)));
    return c;
}

CoordinateRegion MapView::regionThatFits(const CoordinateRegion &region) const
{
    CoordinateRegion fitted = region;
    // A view not yet laid out (size 0) counts as 1 point, which avoids dividing by zero.
    const double w = std::max(1, width());
    const double h = std::max(1, height());
    // A zero or negative span is floored so the scale stays finite.
    const double lonDelta = std::max(region.span.longitudeDelta, 1e-9);
    const double latDelta = std::max(region.span.latitudeDelta, 1e-9);
    const QPointF top = project({region.center.latitude + latDelta / 2, region.center.longitude});
    const QPointF bottom = project({region.center.latitude - latDelta / 2, region.center.longitude});
    const double worldW = lonDelta / 360.0;
    const double worldH = std::max(bottom.y() - top.y(), 1e-12);
    // Points per world unit so that both spans fit; the other axis widens.
    const double s = std::min(w / worldW, h / worldH);
    fitted.span.longitudeDelta = w / s * 360.0;
    const QPointF centre = project(region.center);
    // Latitude is found by unprojecting the fitted height, because Mercator y is not linear in
    // latitude.
    const Coordinate2D north = unproject({centre.x(), centre.y() - h / s / 2});
    const Coordinate2D south = unproject({centre.x(), centre.y() + h / s / 2});
    fitted.span.latitudeDelta = north.latitude - south.latitude;
    return fitted;
}

void MapView::setRegion(const CoordinateRegion &region, bool animated)
{
    Q_UNUSED(animated);
    // The unfitted request is kept so a resize refits from it; refitting the already widened
    // region would widen it again each time.
    m_requested = region;
    m_region = regionThatFits(region);
    m_hasRegion = true;
    placeMarks();
    requestTiles();
    update();
}

double MapView::scale() const
{
    // The fitted longitudeDelta is w/s·360, so this returns the s found by regionThatFits.
    const double worldW = std::max(m_region.span.longitudeDelta, 1e-9) / 360.0;
    return std::max(1, width()) / worldW;
}

QPointF MapView::pointForCoordinate(const Coordinate2D &coordinate) const
{
    const QPointF c = project(m_region.center);
    const QPointF p = project(coordinate);
    const double s = scale();
    // The view centre plus the world offset from the region centre, times scale.
    return {width() / 2.0 + (p.x() - c.x()) * s, height() / 2.0 + (p.y() - c.y()) * s};
}

void MapView::placeMarks()
{
    for (const Mark &m : m_marks) {
        if (!m.view)
            continue;
        const QPointF at = pointForCoordinate(m.annotation->coordinate());
        // The mark stands on the place with its bottom centre (a pin: with
        // the tip of its needle).
        QPointF anchor(m.view->width() / 2.0, m.view->height());
        if (auto *pin = qobject_cast<PinAnnotationView *>(m.view.data()))
            anchor = pin->anchorPoint();
        // Widget positions are integers, so the point is rounded; raise keeps marks above sibling
        // widgets.
        m.view->move(qRound(at.x() - anchor.x()), qRound(at.y() - anchor.y()));
        m.view->raise();
    }
}

void MapView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // Without a region there is nothing to refit, but marks are still placed.
    if (m_hasRegion) {
        m_region = regionThatFits(m_requested);
        requestTiles();
    }
    placeMarks();
}

int MapView::tileZoom() const
{
    // Example: scale 115200 / 256 = 450, and log2 450 ≈ 8.81 rounds to zoom 9; results are clamped
    // to 0..19.
    const double z = std::log2(scale() / kTileSize);
    return std::clamp(int(std::round(z)), 0, 19);
}

void MapView::requestTiles()
{
    // The template is read on every call, so a changed setting applies at the next setRegion or
    // resize.
    const QString templ = Config::instance().text(QString::fromLatin1(kTileUrlKey)).trimmed();
    if (templ.isEmpty() || !m_hasRegion)
        return;
    const int z = tileZoom();
    // The tiles per axis are 2^z; z is at most 19, so this fits an int.
    const int count = 1 << z;
    const QPointF c = project(m_region.center);
    const double s = scale();
    // The world rectangle the view shows, which may extend past 0..1.
    const QPointF topLeft(c.x() - width() / 2.0 / s, c.y() - height() / 2.0 / s);
    const QPointF bottomRight(c.x() + width() / 2.0 / s, c.y() + height() / 2.0 / s);
    // Indices are clamped to 0..count-1, so a view beyond the world's edge asks for no missing
    // tiles. Example: z 9, x 0.4998 gives floor(255.9) = 255.
    const int x0 = std::max(0, int(std::floor(topLeft.x() * count)));
    const int x1 = std::min(count - 1, int(std::floor(bottomRight.x() * count)));
    const int y0 = std::max(0, int(std::floor(topLeft.y() * count)));
    const int y1 = std::min(count - 1, int(std::floor(bottomRight.y() * count)));
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            // The "z/x/y" key is parsed back by paintTiles.
            const QString key = QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y);
            // Tiles loaded or in flight are not asked for again; a failed tile leaves both sets,
            // so a later call requests it anew.
            if (m_tiles.contains(key) || m_pendingTiles.contains(key))
                continue;
            QString address = templ;
            address.replace(QLatin1String("{z}"), QString::number(z))
                .replace(QLatin1String("{x}"), QString::number(x))
                .replace(QLatin1String("{y}"), QString::number(y));
            m_pendingTiles.insert(key);
            // Records every address asked for, including repeats after failures.
            m_requestedTiles.append(address);
            ImageLoader::shared().load(address, this, [this, key](const QImage &image, const QString &) {
                m_pendingTiles.remove(key);
                if (image.isNull())
                    return;
                m_tiles.insert(key, image);
                update();
            });
        }
    }
}

void MapView::paintEvent(QPaintEvent *event)
{
    // The drawn map goes first and tiles over it, so a missing tile leaves the drawn background
    // showing.
    View::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintDrawnMap(painter);
    paintTiles(painter);
}

void MapView::paintDrawnMap(QPainter &painter)
{
    if (!m_hasRegion)
        return;
    // Streets every 1/8 of the shown longitude span, rounded to a fixed step
    // so that they stay put on the ground when the region moves.
    const double lonStep = std::max(m_region.span.longitudeDelta / 6.0, 1e-6);
    // The step is the power of ten at or below span/6. Example: a span of 1° gives 0.1667, log10
    // -0.78, which floors to -1, so the step is 0.1°.
    const double step = std::pow(10.0, std::floor(std::log10(lonStep)));
    const Coordinate2D topLeft = unproject(project(m_region.center)
                                           - QPointF(width() / 2.0 / scale(), height() / 2.0 / scale()));
    const Coordinate2D bottomRight = unproject(project(m_region.center)
                                               + QPointF(width() / 2.0 / scale(), height() / 2.0 / scale()));

    // A river across the region, for a map-like look.
    QPainterPath river;
    // The river's latitude snaps to multiples of 3 steps plus 1.3 steps, so it stays on the same
    // ground as the region moves. Example: centre 40.0 with step 0.1 gives floor(133.3)·0.3 + 0.13
    // = 40.03.
    const double riverLat = std::floor(m_region.center.latitude / (step * 3)) * step * 3 + step * 1.3;
    // 21 points across the view, with a sine wobble of 0.3 step keyed to longitude.
    for (int i = 0; i <= 20; ++i) {
        const double lon = topLeft.longitude + (bottomRight.longitude - topLeft.longitude) * i / 20.0;
        const QPointF p = pointForCoordinate({riverLat + std::sin(lon / step) * step * 0.3, lon});
        i == 0 ? river.moveTo(p) : river.lineTo(p);
    }
    // Width is height/25 but never under 6 points.
    painter.setPen(QPen(QColor(170, 211, 223), std::max(6.0, height() / 25.0), Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(river);

    painter.setPen(QPen(Qt::white, 3));
    // Lines start at a multiple of step at or west of the left edge, so they stay on fixed
    // longitudes.
    for (double lon = std::floor(topLeft.longitude / step) * step; lon <= bottomRight.longitude; lon += step) {
        const double x = pointForCoordinate({m_region.center.latitude, lon}).x();
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
    // Latitudes run from the bottom (south) edge up to the top.
    for (double lat = std::floor(bottomRight.latitude / step) * step; lat <= topLeft.latitude; lat += step) {
        const double y = pointForCoordinate({lat, m_region.center.longitude}).y();
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
    }
    painter.setPen(QColor(150, 150, 150));
    painter.setFont(Label::systemFont(9));
    // The centre coordinates, 4 decimals, at the bottom left.
    painter.drawText(QRectF(4, height() - 14, width() - 8, 12), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1, %2").arg(m_region.center.latitude, 0, 'f', 4)
                         .arg(m_region.center.longitude, 0, 'f', 4));
}

void MapView::paintTiles(QPainter &painter)
{
    // Tiles are checked before the region, so painting does no work until a tile has arrived.
    if (m_tiles.isEmpty() || !m_hasRegion)
        return;
    const int z = tileZoom();
    const int count = 1 << z;
    const QPointF c = project(m_region.center);
    const double s = scale();
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it) {
        const QStringList parts = it.key().split(QLatin1Char('/'));
        // Tiles cached for other zooms stay in m_tiles but are not drawn.
        if (parts.size() != 3 || parts.at(0).toInt() != z)
            continue;
        const double wx = parts.at(1).toDouble() / count;
        const double wy = parts.at(2).toDouble() / count;
        // The tile's world origin is x/count, y/count and its side 1/count world units. Example: s
        // = 115200 at z 9 gives 225-point tiles.
        const QRectF target(width() / 2.0 + (wx - c.x()) * s, height() / 2.0 + (wy - c.y()) * s,
                            s / count, s / count);
        painter.drawImage(target, it.value());
    }
}

} // namespace platform
