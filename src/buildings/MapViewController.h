#pragma once

#include "platform/MapCoordinate.h"
#include "platform/MapViewDelegate.h"
#include "platform/View.h"

#include <QPointer>

namespace platform {
class MapView;
class PinAnnotationView;
}

// The "地图" page of the tabbed project detail (a view, not a screen): a
// map with one red pin at the project's position (MobileData latitude and
// longtitude, read once when the page is made), titled with the project's
// name, centred with a span of 0.005 degrees.
class MapViewController : public platform::View, public platform::MapViewDelegate
{
    Q_OBJECT
public:
    MapViewController(const QRect &frame, QWidget *parent);
    ~MapViewController() override;

    void setMapRegionWithCoordinate(const platform::Coordinate2D &coordinate);
    // Lets go of the map: it no longer calls this page.
    void deallocMapView();

    platform::MapView *myMapView() const { return m_myMapView; }

    QWidget *mapViewViewForAnnotation(platform::MapView *mapView, platform::PointAnnotation *annotation) override;

private:
    platform::MapView *m_myMapView = nullptr;
    QPointer<platform::PinAnnotationView> m_pin;
};
