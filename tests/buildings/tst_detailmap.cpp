// The project map screen and the map view under it.
#include "DetailFixture.h"

#include "buildings/BuildDetailMapViewController.h"
#include "platform/MapView.h"
#include "platform/PinAnnotationView.h"
#include "platform/PointAnnotation.h"
#include "support/ExtremeNumbers.h"

class DetailMapTest : public QObject
{
    Q_OBJECT

private:
    DetailFixture f;

    // The map screen presented as the project detail presents it.
    BuildDetailMapViewController *openMap()
    {
        // Kept in f.host so the test can later check what the host still presents after backPress.
        auto *host = new platform::ViewController;
        f.host = host;
        f.driver->window()->setRootViewController(host);
        auto *map = new BuildDetailMapViewController;
        map->configViewWithAddress(QStringLiteral("星湖街888号"), QStringLiteral("金鸡湖壹号"));
        // Presented without animation inside a navigation controller. The short event pass lets
        // the screen lay out and post its notifications before the checks.
        host->presentViewController(new platform::NavigationController(map), false);
        ScreenDriver::processEvents(20);
        return map;
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void pinAndCentreFromTheStoredPosition_data()
    {
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        // Longitude text is the x axis and latitude the y. Expected values pass through float,
        // e.g. 31.3152 is compared as double(float(31.3152)), matching a position kept at float
        // precision.
        QTest::newRow("x is longitude") << "120.7136" << "31.3152" << double(float(31.3152)) << double(float(120.7136));
        // Empty and non-numeric text both read as 0, so the pin still appears, at 0, 0.
        QTest::newRow("missing") << "" << "abc" << 0.0 << 0.0;
    }
    void pinAndCentreFromTheStoredPosition()
    {
        QFETCH(QString, longitude);
        QFETCH(QString, latitude);
        QFETCH(double, lat);
        QFETCH(double, lon);
        MobileData::sharedInstance().setLongtitude(longitude);
        MobileData::sharedInstance().setLatitude(latitude);
        BuildDetailMapViewController *map = openMap();
        // Opening the map must post the notification that hides the system tab bar.
        QVERIFY(f.recorder->posted.contains("hiddenSystemTabbar_notification"));

        platform::MapView *mapView = map->myMapView();
        QCOMPARE(mapView->annotations().size(), 1);
        platform::PointAnnotation *pin = mapView->annotations().first();
        QCOMPARE(pin->title(), QStringLiteral("星湖街888号"));
        QCOMPARE(pin->coordinate().latitude, lat);
        QCOMPARE(pin->coordinate().longitude, lon);
        QCOMPARE(mapView->requestedRegion().center.latitude, lat);
        // The region span is 0.015 degrees on both axes for every row.
        QCOMPARE(mapView->requestedRegion().span.latitudeDelta, 0.015);
        QCOMPARE(mapView->requestedRegion().span.longitudeDelta, 0.015);
        // The pin stands on the centre of the map.
        auto *pinView = qobject_cast<platform::PinAnnotationView *>(mapView->viewForAnnotation(pin));
        QVERIFY(pinView);
        QCOMPARE(pinView->reuseIdentifier(), QStringLiteral("renameMark"));
        // The pin's anchor must land one pixel right of and below the map rect's centre.
        QCOMPARE(pinView->pos() + pinView->anchorPoint(), mapView->rect().center() + QPoint(1, 1));
        // Asked again, the same pin with one bubble.
        QCOMPARE(map->mapViewViewForAnnotation(mapView, pin), pinView);
        QCOMPARE(pinView->findChildren<QWidget *>("mapBubble").size(), 1);
        QCOMPARE(f.driver->textOf(pinView->findChild<QWidget *>("mapBubbleName")), QStringLiteral("金鸡湖壹号"));

        // Leaving clears the map's delegate.
        map->backPress();
        ScreenDriver::processEvents(20);
        // After backPress the host presents nothing.
        QVERIFY(!f.host->presentedViewController());
    }

    // A position past every range: the pin is read into the reader's range
    // and still stands on the map's centre; the map draws (finitely).
    void extremePositionsStayOnTheMap_data()
    {
        // Adds json and number columns: each json holds an out-of-range value, and number is what
        // the reader yields for it.
        ExtremeNumbers::addTable();
    }
    void extremePositionsStayOnTheMap()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, number);
        // The same text feeds both axes, so both coordinates carry the extreme value.
        const QString text = JsonReader::text(ExtremeNumbers::value(json));
        MobileData::sharedInstance().setLongtitude(text);
        MobileData::sharedInstance().setLatitude(text);
        BuildDetailMapViewController *map = openMap();
        platform::MapView *mapView = map->myMapView();
        QCOMPARE(mapView->annotations().size(), 1);
        platform::PointAnnotation *pin = mapView->annotations().first();
        // Compared at float precision, as in the stored-position test.
        QCOMPARE(pin->coordinate().latitude, double(float(number)));
        QCOMPARE(pin->coordinate().longitude, double(float(number)));
        auto *pinView = qobject_cast<platform::PinAnnotationView *>(mapView->viewForAnnotation(pin));
        QVERIFY(pinView);
        QCOMPARE(pinView->pos() + pinView->anchorPoint(), mapView->rect().center() + QPoint(1, 1));
        // A non-null grab shows the map still renders with these coordinates.
        QVERIFY(!mapView->grab().isNull());
    }

    void tilesLoadFromTheSettingWithoutBlocking()
    {
        // Every request the fake server has no scripted answer for gets a 256x256 grey PNG with
        // status 200.
        f.server->setDefaultAnswer(FakeServer::Answer{PngSample::bytes({256, 256}, Qt::gray), 200, 0, false, "image/png"});
        // The tile address template is read from the map's config key, so requested tiles must
        // start with the server's /tiles/ path.
        platform::Config::instance().setValue(QString::fromLatin1(platform::MapView::kTileUrlKey),
                                              QString(f.server->baseUrl() + "/tiles/{z}/{x}/{y}.png"));
        platform::MapView map(QRect(0, 0, 320, 200), nullptr);
        map.setRegion({{31.3, 120.7}, {0.015, 0.015}}, false);
        QVERIFY(!map.requestedTiles().isEmpty());
        // Right after setRegion the tiles are only requested, none loaded, showing the call does
        // not wait on the network.
        QCOMPARE(map.loadedTileCount(), 0); // nothing waited for
        QVERIFY(map.requestedTiles().first().startsWith(f.server->baseUrl() + "/tiles/"));
        // Every requested tile later arrives through the event loop.
        QVERIFY(ScreenDriver::waitUntil([&] { return map.loadedTileCount() == map.requestedTiles().size(); }));
    }
};

QTEST_MAIN(DetailMapTest)
#include "tst_detailmap.moc"
