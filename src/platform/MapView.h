#pragma once

#include "platform/DelegatePointer.h"
#include "platform/MapCoordinate.h"
#include "platform/View.h"

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QSet>

#include <memory>
#include <vector>

namespace platform {

class MapViewDelegate;
class PointAnnotation;

// The map view: a region (centre and span) in Web-Mercator projection, the
// places marked on it and their views. The map itself is drawn here: a
// plain drawn background (land, a street grid that follows the region,
// latitude/longitude labels), and, when the setting "map/tileUrl" holds a
// tile address template ("https://…/{z}/{x}/{y}.png"), the tiles of that
// address laid over it as they arrive. Tiles load through the shared image
// loader, so the window never waits for them; a tile that fails leaves the
// drawn background.
class MapView : public View
{
    Q_OBJECT
public:
    // Setting that holds the tile address template; empty: no tiles.
    static constexpr char kTileUrlKey[] = "map/tileUrl";

    explicit MapView(QWidget *parent = nullptr);
    MapView(const QRect &frame, QWidget *parent);
    ~MapView() override;

    // Not owned; a delegate that is a QObject is never called once gone.
    void setDelegate(MapViewDelegate *delegate);
    MapViewDelegate *delegate() const;

    // Adds a place; the map keeps it and asks the delegate for its view
    // (a red pin when the delegate gives none or there is no delegate).
    PointAnnotation *addAnnotation(const Coordinate2D &coordinate, const QString &title);
    QList<PointAnnotation *> annotations() const;
    // The view that marks `annotation` on the map, or nullptr.
    QWidget *viewForAnnotation(const PointAnnotation *annotation) const;

    // Shows `region`, widened on one axis to the view's proportions (like
    // regionThatFits). `animated` is accepted for the call's form: the map
    // moves at once.
    void setRegion(const CoordinateRegion &region, bool animated);
    CoordinateRegion region() const { return m_region; }
    // The region as asked for, before fitting.
    CoordinateRegion requestedRegion() const { return m_requested; }
    bool hasRegion() const { return m_hasRegion; }
    CoordinateRegion regionThatFits(const CoordinateRegion &region) const;

    // Where a coordinate lies in this view's coordinates.
    QPointF pointForCoordinate(const Coordinate2D &coordinate) const;

    // Tiles asked for so far and tiles shown (for tests and diagnostics).
    QStringList requestedTiles() const { return m_requestedTiles; }
    int loadedTileCount() const { return int(m_tiles.size()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Mark
    {
        std::unique_ptr<PointAnnotation> annotation;
        QPointer<QWidget> view;
    };
    // World coordinates: x and y in 0..1 over the whole Mercator square.
    static QPointF project(const Coordinate2D &coordinate);
    static Coordinate2D unproject(const QPointF &world);
    // View points per world unit for the current region.
    double scale() const;
    void placeMarks();
    void paintDrawnMap(QPainter &painter);
    void paintTiles(QPainter &painter);
    void requestTiles();
    int tileZoom() const;

    DelegatePointer<MapViewDelegate> m_delegate;
    std::vector<Mark> m_marks;
    CoordinateRegion m_region;
    CoordinateRegion m_requested;
    bool m_hasRegion = false;
    QHash<QString, QImage> m_tiles;
    QSet<QString> m_pendingTiles;
    QStringList m_requestedTiles;
};

} // namespace platform
