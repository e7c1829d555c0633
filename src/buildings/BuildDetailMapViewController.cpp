/*
 * Shows a full-screen map centred on the position stored in MobileData, with a single pin titled
 * with the address passed to configViewWithAddress(). That call has to come before the view loads,
 * since viewDidLoad() uses the address. The pin view carries a bubble with the project name. The
 * map's delegate is set while the screen is showing and cleared when it goes.
 */
#include "buildings/BuildDetailMapViewController.h"

#include "platform/BarButtonItem.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MapView.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/PinAnnotationView.h"
#include "platform/PointAnnotation.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"

using namespace platform;

BuildDetailMapViewController::BuildDetailMapViewController(QObject *parent)
    : ViewController(parent)
{
}

BuildDetailMapViewController::~BuildDetailMapViewController() = default;

void BuildDetailMapViewController::configViewWithAddress(const QString &address, const QString &buildName)
{
    myAddress = address;
    myBuildName = buildName;
}

void BuildDetailMapViewController::viewDidLoad()
{
    navigationItem()->setLeftBarButtonItem(
        BarButtonItem::withImage(QStringLiteral("btn_back"), {25, 25}, [this] { backPress(); }, this));

    m_myMapView = new MapView(view()->rect(), view());
    m_myMapView->setObjectName(QStringLiteral("myMapView"));
    m_myMapView->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    m_myMapView->show();
    m_myMapView->setDelegate(this);

    // The position as the detail screen stored it: absent or not a number
    // reads as 0, at single precision.
    const MobileData &data = MobileData::sharedInstance();
    Coordinate2D coordinate;
    coordinate.latitude = float(JsonReader::leadingNumber(data.latitude()));
    coordinate.longitude = float(JsonReader::leadingNumber(data.longtitude()));
    m_myMapView->addAnnotation(coordinate, myAddress);
    // The region is centred on the same coordinate, spans kSpanDegrees on both axes and is set
    // with animation.
    setMapRegionWithCoordinate(coordinate);
}

void BuildDetailMapViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The tab bar is hidden on every appearance.
    NotificationCenter::defaultCenter().postNotification(QStringLiteral("hiddenSystemTabbar_notification"));
    if (m_myMapView)
        m_myMapView->setDelegate(this);
}

void BuildDetailMapViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // Cleared so the map has no delegate while the screen is away; viewWillAppear() sets it again.
    if (m_myMapView)
        m_myMapView->setDelegate(nullptr);
}

void BuildDetailMapViewController::setMapRegionWithCoordinate(const Coordinate2D &coordinate)
{
    if (!m_myMapView)
        return;
    CoordinateRegion region;
    region.center = coordinate;
    region.span = {kSpanDegrees, kSpanDegrees};
    m_myMapView->setRegion(region, true);
}

void BuildDetailMapViewController::backPress()
{
    // Not animated, matching how the detail screen presents it.
    dismissViewController(false);
}

QWidget *BuildDetailMapViewController::mapViewViewForAnnotation(MapView *, PointAnnotation *annotation)
{
    // Made once and returned for every annotation; with the single pin added in viewDidLoad(),
    // that is the one pin view.
    if (newAnnotation)
        return newAnnotation;
    newAnnotation = new PinAnnotationView(annotation, QStringLiteral("renameMark"));
    newAnnotation->setPinColor(PinAnnotationView::PinColor::Red);

    // The bubble is 164×50. The name takes the left 123 points, a 1-point grey line sits at 123,
    // and the go icon starts at 124, 33 wide.
    auto *bubble = new ImageView(QRect(0, 0, 164, 50), nullptr);
    bubble->setObjectName(QStringLiteral("mapBubble"));
    bubble->setImageNamed(QStringLiteral("ico_mapbg.png"));
    auto *name = new Label(QRect(0, 1, 123, 40), bubble);
    name->setObjectName(QStringLiteral("mapBubbleName"));
    name->setText(myBuildName);
    name->setTextAlignment(Qt::AlignHCenter);
    name->setFont(Label::systemFont(14));
    name->setTextColor(QColor(27, 186, 21));
    name->setBackgroundColor(Qt::transparent);
    auto *line = new View(QRect(123, 1, 1, 40), bubble);
    line->setBackgroundColor(QColor(199, 199, 199));
    auto *go = new ImageView(QRect(124, 0, 33, 40), bubble);
    go->setImageNamed(QStringLiteral("ico_mapgo.png"));

    // Centred on the pin, then 3 points right and 10 up.
    const QPoint centre = newAnnotation->bounds().center() + QPoint(1, 1);
    // QRect::center() rounds toward the top-left, so the +1 above gives the true middle for even
    // sizes. A 32-wide pin gives 15, then 16, and the bubble's x becomes 16 − 82 + 3 = −63.
    bubble->move(centre.x() - bubble->width() / 2 + 3, centre.y() - bubble->height() / 2 - 10);
    newAnnotation->addAccessoryView(bubble);
    return newAnnotation;
}
