// The tabbed project detail: the record sorted into the picture lists, the
// pages behind the bottom bar, follow, share, hotline and the hand-over,
// through its widgets against the fake server.
#include "PeripheryFixture.h"

#include "account/LoginViewController.h"
#include "buildings/BuildingActivityViewController.h"
#include "buildings/BuildingIntroductionView.h"
#include "buildings/DetailHomeView.h"
#include "buildings/HouseTypePicView.h"
#include "buildings/InfoDetailViewController.h"
#include "buildings/MapViewController.h"
#include "buildings/TrafficView.h"
#include "platform/ImageView.h"
#include "platform/MapView.h"
#include "platform/PointAnnotation.h"
#include "platform/SlideIn.h"
#include "shell/MaxCommonHelper.h"
#include "shell/ShareView.h"

// Drives the tabbed project detail screen through the PeripheryFixture against a fake server and
// checks the widgets and shared state it leaves. Each test sets up shared MobileData or server
// answers first, then calls f.open(), then checks the result. The tests cover the detail request
// and how its items fill the global picture lists, how bar items create, show and reuse pages, the
// bar scroller's arrows, following with and without sign-in, share and hotline, and the hand-over
// and back paths that release the screen.
class TabbedDetailTest : public QObject
{
    Q_OBJECT

private:
    // Holds the fake server, screen host, driver, detail controller and notification recorder that
    // the tests reach through f.
    PeripheryFixture f;

private Q_SLOTS:
    // Qt Test runs init before and cleanup after every test function, so no test sees another's
    // screen, sign-in or server answers.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void sortsTheRecordsPicturesIntoTheGlobalLists()
    {
        MobileData &data = MobileData::sharedInstance();
        // A stale entry in the shared list; the exact three-item comparison below proves the list
        // is replaced, not appended to.
        data.houseTypeArr().append(QStringLiteral("left over"));
        f.open();
        // The first detail request must carry the project id and the fixture's operator id.
        const FakeServer::Request request = f.server->requests(kDetailPath).value(0);
        QCOMPARE(request.query.value("id"), QStringLiteral("301"));
        QCOMPARE(request.query.value("operatorId"), QStringLiteral("g1"));

        // Lists keep the items' order (a number as kind counts, a missing
        // attachment gives an empty address); the single pictures take the
        // last of their kind; unknown kinds are ignored.
        QCOMPARE(data.houseTypeArr(), (QVariantList{f.pic("h1.png"), QString(), f.pic("h2.png")}));
        QCOMPARE(data.effectiveTypeArr(), QVariantList{f.pic("e1.png")});
        QCOMPARE(data.realScenArr(), QVariantList{f.pic("r1.png")});
        QCOMPARE(data.sampleTypeArr(), QVariantList{f.pic("s1.png")});
        QCOMPARE(data.trafficTypeArr(), QVariantList{f.pic("t1.png")});
        QCOMPARE(data.buildingDetailBackImage(), f.pic("back.png"));
        QCOMPARE(data.buildingTrafficImage(), f.pic("traffic.png"));
        QCOMPARE(data.buildingIntroImage(), f.pic("intro.png"));
        QCOMPARE(data.longtitude(), QStringLiteral("120.7136"));
        QCOMPARE(data.latitude(), QStringLiteral("31.3152"));
        QCOMPARE(data.buildingDetailDict().value("name").toString(), QStringLiteral("金鸡湖壹号"));

        // The home page came with the record.
        auto *home = f.named<DetailHomeView>("detailHome");
        QVERIFY(home && home->isVisible());
        // Expected frame: x 0, y 40, full width 320, height 568 - 20 - 20 - 60 = 468.
        QCOMPARE(home->geometry(), QRect(0, 40, 320, 568 - 20 - 20 - 60));
        // Only bar item 0, the home item, is marked.
        QCOMPARE(f.markedItems(), QList<int>{0});
    }

    void aRecordWithoutItemsEmptiesTheLists()
    {
        MobileData &data = MobileData::sharedInstance();
        // Stale values in a list and a single picture, so the test shows they are cleared rather
        // than left alone.
        data.realScenArr().append(QStringLiteral("old"));
        data.setBuildingIntroImage(QStringLiteral("old"));
        QJsonObject record = f.tabbedRecord();
        // The case under test is a missing items key, not an empty array.
        record.remove(QStringLiteral("items"));
        f.server->setAnswer(kDetailPath, envelope(record));
        f.open();
        QVERIFY(data.realScenArr().isEmpty());
        QVERIFY(data.houseTypeArr().isEmpty());
        QVERIFY(data.buildingIntroImage().isEmpty());
        QVERIFY(data.buildingTrafficImage().isEmpty());
        QVERIFY(data.buildingDetailBackImage().isEmpty());
    }

    void pagesAreMadeOnceAndKept()
    {
        f.open();
        f.pressItem(QStringLiteral("楼盘介绍"));
        // QPointer reads as null if the page is deleted, and lets the later comparison prove the
        // same widget is reused.
        QPointer<BuildingIntroductionView> intro = f.detail->buildingIntroView();
        QVERIFY(intro && intro->isVisible());
        // Inner pages start at y 64 and are 568 - 64 - 50 = 454 high; the map page below leaves 60
        // at the bottom, so it is 444.
        QCOMPARE(intro->geometry(), QRect(0, 64, 320, 568 - 64 - 50));
        QVERIFY(!f.detail->detailHome()->isVisible());
        QCOMPARE(f.markedItems(), QList<int>{1});

        f.pressItem(QStringLiteral("地图"));
        QCOMPARE(f.detail->mapViewVC()->geometry(), QRect(0, 64, 320, 568 - 64 - 60));
        QVERIFY(!intro->isVisible());
        f.pressItem(QStringLiteral("户型赏析"));
        QVERIFY(f.detail->houseTypePicView()->isVisible());
        // The house-type item sits at index 4 of the bar.
        QCOMPARE(f.markedItems(), QList<int>{4});

        f.pressItem(QStringLiteral("楼盘介绍"));
        // Returning to the item gives back the very widget made the first time.
        QCOMPARE(f.detail->buildingIntroView(), intro.data());
        QVERIFY(intro->isVisible());
        // Pressing the current item again keeps its page.
        f.pressItem(QStringLiteral("楼盘介绍"));
        QVERIFY(intro->isVisible());
        f.pressItem(QStringLiteral("楼盘首页"));
        QVERIFY(f.detail->detailHome()->isVisible());
        QCOMPARE(f.markedItems(), QList<int>{0});

        // The map page shows the project's place under its name.
        platform::MapView *map = f.detail->mapViewVC()->myMapView();
        QCOMPARE(map->annotations().size(), 1);
        QCOMPARE(map->annotations().first()->title(), QStringLiteral("金鸡湖壹号"));
        // Comparing as float absorbs the rounding of a coordinate parsed from the record's text.
        QCOMPARE(float(map->requestedRegion().center.latitude), 31.3152f);
        QCOMPARE(map->requestedRegion().span.latitudeDelta, 0.005);
    }

    void pagesOpenedBeforeTheRecordKeepWhatTheyFound()
    {
        // The detail answer is held back, so the screen is loaded before its record arrives; the
        // separate waits below depend on that gap.
        f.server->setAnswer(kDetailPath, FakeServer::Answer{envelope(f.tabbedRecord()), 200, 400, false,
                                                             "application/json"});
        // With false, open returns before the record is in, which is why the view load and the
        // record are awaited separately.
        f.open(false);
        // The loading indicator covers the bar meanwhile: the items' actions
        // are sent as a page switch in code would.
        QVERIFY(ScreenDriver::waitUntil([&] { return f.detail->isViewLoaded(); }));
        f.detail->trafficBtnClicked();
        f.detail->buildingIntroBtnClicked();
        QVERIFY(f.waitFor(kDetailPath));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.detail->hasDetail(); }));
        // Extra event time lets any picture download the record could start run, so the zero
        // request count below means something.
        ScreenDriver::processEvents(200);
        // No picture on the pages; the home page came on top, the bar kept
        // the item chosen.
        QVERIFY(f.detail->buildingIntroView()->pictureView()->image().isNull());
        QVERIFY(f.detail->traView()->pictureView()->image().isNull());
        // The intro picture was never fetched from the fake server.
        QCOMPARE(f.server->requestCount(QStringLiteral("/pic/intro.png")), 0);
        QVERIFY(f.detail->detailHome()->isVisible());
        QCOMPARE(f.markedItems(), QList<int>{1});
    }

    void barArrowsFollowTheScroller()
    {
        f.open();
        auto *previous = f.named<QWidget>("btnPrevious");
        auto *next = f.named<QWidget>("btnNext");
        // At offset 0 only the next arrow shows.
        QVERIFY(previous->isHidden());
        QVERIFY(!next->isHidden());
        f.press("btnNext");
        // Scrolling is animated, so both the offset of 100 and the swapped arrows are waited for
        // rather than checked at once.
        QVERIFY(ScreenDriver::waitUntil([&] { return f.detail->barScrollView()->contentOffset().x() == 100; }));
        QVERIFY(ScreenDriver::waitUntil([&] { return next->isHidden() && !previous->isHidden(); }));
        f.press("btnPrevious");
        QVERIFY(ScreenDriver::waitUntil([&] { return f.detail->barScrollView()->contentOffset().x() == 0; }));
        QVERIFY(ScreenDriver::waitUntil([&] { return previous->isHidden() && !next->isHidden(); }));
    }

    void toolsPageLiesOverThePageAndClearsTheMarkers()
    {
        f.open();
        f.detail->toolBtnClicked();
        // A short event pass lets the tools page appear.
        ScreenDriver::processEvents(20);
        QVERIFY(f.named<QWidget>("toolViewVC")->isVisible());
        // Opening tools clears every bar marker, while the home page stays visible beneath it.
        QVERIFY(f.markedItems().isEmpty());
        QVERIFY(f.detail->detailHome()->isVisible());
    }

    void followWaitsForTheStateAndChangesOnlyWhenAccepted()
    {
        // The follow-state answer of 1 is held back, so the button can be seen disabled before the
        // state is known.
        f.server->setAnswer(kIsCollectPath, FakeServer::Answer{envelope(1), 200, 300, false, "application/json"});
        ShellFixture::signInBroker(QStringLiteral("u1"));
        f.open(false);
        QVERIFY(ScreenDriver::waitUntil([&] { return f.named<QWidget>("favBtn") != nullptr; }));
        QVERIFY(!f.named<QWidget>("favBtn")->isEnabled());
        // A state answer of 1 shows as tag 201, and the button is enabled only once the tag is
        // set.
        QVERIFY(ScreenDriver::waitUntil([&] { return f.detail->followTag() == 201; }));
        QVERIFY(f.named<QWidget>("favBtn")->isEnabled());

        // Refused: the server's text, no change.
        f.server->setAnswer(kAddCollectPath, envelope(QJsonValue::Null, 0, "操作失败"));
        f.press("favBtn");
        QVERIFY(f.waitFor(kAddCollectPath));
        // With tag 201 the press sends isLike 1 for project 301; when accepted, the tag becomes
        // 202.
        QCOMPARE(f.server->requests(kAddCollectPath).value(0).query.value("isLike"), QStringLiteral("1"));
        QCOMPARE(f.server->requests(kAddCollectPath).value(0).query.value("relationId"), QStringLiteral("301"));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->topAlert().message == QStringLiteral("操作失败"); }));
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
        QCOMPARE(f.detail->followTag(), 201);
        f.driver->pressAlertButton(QStringLiteral("确认"));

        // Accepted: the mark turns.
        f.server->setAnswer(kAddCollectPath, envelope(QJsonValue::Null, 1));
        f.press("favBtn");
        QVERIFY(f.waitFor(kAddCollectPath, 2));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.detail->followTag() == 202; }));
        // The stored likeBuildingTag still holds 201, the tag before the accepted change.
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("likeBuildingTag"), QStringLiteral("201"));
    }

    void guestFollowResumesOnceAfterSignIn()
    {
        f.open();
        // As a guest, the press opens the sign-in screen marked as coming from follow and sends
        // nothing.
        f.press("favBtn");
        QVERIFY(ScreenDriver::waitUntil([&] { return f.host->findChild<LoginViewController *>() != nullptr; }));
        QCOMPARE(f.host->findChild<LoginViewController *>()->fromWhere(), QStringLiteral("loginFromLikeBuilding"));
        QCOMPARE(f.server->requestCount(kAddCollectPath), 0);

        ShellFixture::signInBroker(QStringLiteral("u9"));
        // Posting requestLikeBuilding after sign-in resumes the pending follow with the new broker
        // id.
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("requestLikeBuilding"));
        QVERIFY(f.waitFor(kAddCollectPath));
        QCOMPARE(f.server->requests(kAddCollectPath).value(0).query.value("isLike"), QStringLiteral("0"));
        QCOMPARE(f.server->requests(kAddCollectPath).value(0).query.value("brokerId"), QStringLiteral("u9"));
        // The guest's resumed follow sends isLike 0, and the accepted answer gives tag 201.
        QVERIFY(ScreenDriver::waitUntil([&] { return f.detail->followTag() == 201; }));
        // A later sign-in asked by another screen sends nothing from here.
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("requestLikeBuilding"));
        ScreenDriver::processEvents(100);
        // Still one request: the first notification used up the pending follow.
        QCOMPARE(f.server->requestCount(kAddCollectPath), 1);
    }

    void shareAndHotlineWaitForTheRecord()
    {
        f.server->setAnswer(kDetailPath, FakeServer::Answer{envelope(f.tabbedRecord()), 200, 300, false,
                                                             "application/json"});
        f.open(false);
        QVERIFY(ScreenDriver::waitUntil([&] { return f.named<QWidget>("shareBtn") != nullptr; }));
        // Both buttons stay disabled until the record is in.
        QVERIFY(!f.named<QWidget>("shareBtn")->isEnabled());
        QVERIFY(!f.named<QWidget>("phoneBtn")->isEnabled());
        QVERIFY(ScreenDriver::waitUntil([&] { return f.detail->hasDetail(); }));
        ScreenDriver::processEvents(20);

        f.press("phoneBtn");
        QCOMPARE(platform::UrlOpener::openedUrls().value(0).toString(), QStringLiteral("tel://0512-66660000"));

        f.press("shareBtn");
        ShareView *panel = nullptr;
        QVERIFY(ScreenDriver::waitUntil([&] { return (panel = f.driver->window()->findChild<ShareView *>()) != nullptr; }));
        // Share type 2, the project name as title, and an address built from the server base and
        // project id.
        QCOMPARE(panel->shareType(), 2);
        QCOMPARE(panel->shareTitle(), QStringLiteral("金鸡湖壹号"));
        QCOMPARE(panel->shareURL(), f.server->baseUrl() + "/broker/sharePage/shareHouse.html?id=301");
    }

    void handOverClosesThenTellsTheRecommendTab_data()
    {
        // Each row pairs a hand-over button with the jumpType it must post.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("jumpType");
        QTest::newRow("recommend") << "recommendNowButton" << "jumpType_recommend";
        QTest::newRow("order") << "orderNowButton" << "jumpType_order";
    }
    void handOverClosesThenTellsTheRecommendTab()
    {
        QFETCH(QString, button);
        QFETCH(QString, jumpType);
        f.open();
        f.press(button);
        // Exactly one notification is posted, the tab change, and it carries the project's name,
        // id, area and city.
        QCOMPARE(f.recorder->posted, QStringList{"changeTabSelected_notification"});
        const QVariantMap handOff = f.recorder->objects.value(0);
        QCOMPARE(handOff.value("jumpType").toString(), jumpType);
        QCOMPARE(handOff.value("name").toString(), QStringLiteral("金鸡湖壹号"));
        QCOMPARE(handOff.value("buildingId").toString(), QStringLiteral("301"));
        QCOMPARE(handOff.value("area").toString(), QStringLiteral("工业园区"));
        QCOMPARE(handOff.value("city").toString(), QStringLiteral("苏州"));
        // The screen is destroyed after the press; the guarded pointer going null shows it.
        QVERIFY(ScreenDriver::waitUntil([&] { return f.detail.isNull(); }));
    }

    void backSlidesOutAndLetsGo()
    {
        f.open();
        f.pressItem(QStringLiteral("地图"));
        QPointer<platform::MapView> map = f.detail->mapViewVC()->myMapView();
        f.press("backButton");
        // Leaving must clear the map view's delegate, unless the map is already deleted.
        QVERIFY(!map || map->delegate() == nullptr);
        QVERIFY(ScreenDriver::waitUntil([&] { return f.detail.isNull(); }));
    }

    void activitiesPageStartsOverEachTimeItIsShown()
    {
        const QString path = QStringLiteral("/broker/rest/news/queryBuildingNews/1");
        // One page of activities holding a single entry.
        f.server->setAnswer(path, envelope(json(R"({"pageNo":1,"resultList":[{"id":"n1","title":"开盘"}]})")));
        f.open();
        f.pressItem(QStringLiteral("楼盘动态"));
        QVERIFY(f.waitFor(path));
        // The project id is sent as the buildings parameter.
        QCOMPARE(f.server->requests(path).value(0).query.value("buildings"), QStringLiteral("301"));
        QVERIFY(ScreenDriver::waitUntil([&] { return MobileData::sharedInstance().curBuildingActivity().size() == 1; }));
        f.pressItem(QStringLiteral("楼盘首页"));
        f.pressItem(QStringLiteral("楼盘动态"));
        // Showing the page again sends a second request, so the page reloads each time instead of
        // keeping its list.
        QVERIFY(f.waitFor(path, 2));

        // A chosen activity reaches the screen.
        platform::NotificationCenter::defaultCenter().postNotification(
            QStringLiteral("buildDetail_showBuildingInfoDetail_notification"), {{"selectedNewsIndex", "n1"}});
        // The index is stored on the screen as soon as the notification is posted; the detail page
        // for it is pushed afterwards.
        QCOMPARE(f.detail->selectedNewsIndex(), QStringLiteral("n1"));
        QVERIFY(ScreenDriver::waitUntil([&] {
            auto *news = qobject_cast<InfoDetailViewController *>(f.detail->navigationController()->topViewController());
            return news && news->selectedNewsIndex() == QStringLiteral("n1");
        }));
    }
};

QTEST_MAIN(TabbedDetailTest)
#include "tst_tabbeddetail.moc"
