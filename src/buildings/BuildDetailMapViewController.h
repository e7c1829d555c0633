#pragma once

#include "platform/MapCoordinate.h"
#include "platform/MapViewDelegate.h"
#include "platform/MapView.h"
#include "platform/ViewController.h"

#include <QPointer>

namespace platform {
class MapView;
class PinAnnotationView;
}

// Where a project lies: a full-screen map centred on the project's
// position (MobileData latitude / longtitude) with one pin titled with the
// address, whose bubble carries the project's name. Presented modally in a
// navigation controller, without animation; its back button dismisses it.
class BuildDetailMapViewController : public platform::ViewController, public platform::MapViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kSpanDegrees = 0.015;

    explicit BuildDetailMapViewController(QObject *parent = nullptr);
    ~BuildDetailMapViewController() override;

    void configViewWithAddress(const QString &address, const QString &buildName);
    void setMapRegionWithCoordinate(const platform::Coordinate2D &coordinate);
    void backPress();

    QWidget *mapViewViewForAnnotation(platform::MapView *mapView,
                                      platform::PointAnnotation *annotation) override;

    platform::MapView *myMapView() const { return m_myMapView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    QString myAddress;
    QString myBuildName;
    QPointer<platform::MapView> m_myMapView;
    QPointer<platform::PinAnnotationView> newAnnotation;
};
