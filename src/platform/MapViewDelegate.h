#pragma once

class QWidget;

namespace platform {

class MapView;
class PointAnnotation;

// The owner of a map view. Implementers should be QObjects: the map then
// never calls a delegate that has been destroyed.
class MapViewDelegate
{
public:
    virtual ~MapViewDelegate() = default;
    // The view that marks `annotation` (its bottom centre, moved by the
    // view's centre offset when it is a pin view, stands on the place).
    // nullptr: the map draws a plain red pin. The map takes the view into
    // its own hierarchy but does not delete a view it did not make.
    virtual QWidget *mapViewViewForAnnotation(MapView *mapView, PointAnnotation *annotation)
    {
        (void)mapView;
        (void)annotation;
        return nullptr;
    }
};

} // namespace platform
