#include "buildings/MapViewController.h"

#include "platform/Device.h"
#include "platform/MapView.h"
#include "platform/PinAnnotationView.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"

using namespace platform;

namespace {
constexpr double kSpanDegrees = 0.005;
}

MapViewController::MapViewController(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    m_myMapView = new MapView(QRect(0, 0, Device::screenWidth(), Device::screenHeight() - 44 - 20 - 60), this);
    m_myMapView->setObjectName(QStringLiteral("myMapView"));
    m_myMapView->setDelegate(this);

    const MobileData &data = MobileData::sharedInstance();
    Coordinate2D coordinate;
    coordinate.latitude = float(JsonReader::leadingNumber(data.latitude()));
    coordinate.longitude = float(JsonReader::leadingNumber(data.longtitude()));
    const QString name = data.buildingDetailDict().value(QStringLiteral("name")).toString();
    m_myMapView->addAnnotation(coordinate, name);
    setMapRegionWithCoordinate(coordinate);
}

MapViewController::~MapViewController()
{
    deallocMapView();
}

void MapViewController::setMapRegionWithCoordinate(const Coordinate2D &coordinate)
{
    CoordinateRegion region;
    region.center = coordinate;
    region.span = {kSpanDegrees, kSpanDegrees};
    m_myMapView->setRegion(region, true);
}

void MapViewController::deallocMapView()
{
    if (m_myMapView)
        m_myMapView->setDelegate(nullptr);
}

QWidget *MapViewController::mapViewViewForAnnotation(MapView *, PointAnnotation *annotation)
{
    if (m_pin)
        return m_pin;
    m_pin = new PinAnnotationView(annotation, QStringLiteral("xidanMark"));
    m_pin->setObjectName(QStringLiteral("xidanMark"));
    m_pin->setPinColor(PinAnnotationView::PinColor::Red);
    return m_pin;
}
