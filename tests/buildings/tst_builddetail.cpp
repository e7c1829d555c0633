// The building detail screen and its actions, through its widgets against
// the fake server.
#include "DetailFixture.h"

#include "account/AccountFixture.h"
#include "account/LoginViewController.h"
#include "buildings/BuildDetailCountLabel.h"
#include "buildings/BuildDetailMapViewController.h"
#include "platform/AnimationSpeed.h"
#include "platform/CycleBannerView.h"
#include "platform/MapView.h"
#include "platform/PointAnnotation.h"
#include "platform/ScrollView.h"
#include "platform/SlideIn.h"
#include "shell/MaxCommonHelper.h"
#include "shell/ShareView.h"
#include "support/FakeSocialShareService.h"

namespace {

// Records which delegate callbacks arrive and in what order, so a test can check that the list
// screen is told of a hand-over exactly once.
class ListDelegate : public QObject, public BuildingDetailViewControllerDelegate
{
public:
    QStringList calls;
    void recommendNowBack() override { calls << "recommendNowBack"; }
    void orderNowBack() override { calls << "orderNowBack"; }
};

// Returns a copy of record with each key of changes set or overwritten. A null value is stored as
// null rather than removing the key, as with {"city":null}.
QJsonObject withFields(QJsonObject record, const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

} // namespace

class BuildDetailTest : public QObject
{
    Q_OBJECT

private:
    // init and cleanup run around every test function and every data row, so each one gets a fresh
    // fixture.
    DetailFixture f;

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void showsTheRecordOfTheAnswer()
    {
        f.openFromList();
        const FakeServer::Request request = f.server->requests(kDetailPath).value(0);
        // The detail query carries the project id and, as checkAccount, the guest id g1.
        QCOMPARE(request.query.value("id"), QStringLiteral("301"));
        QCOMPARE(request.query.value("checkAccount"), QStringLiteral("g1"));

        QCOMPARE(f.text("buildNameView_name"), QStringLiteral("金鸡湖壹号"));
        QCOMPARE(f.text("buildNameView_area"), QStringLiteral("[工业园区]"));
        auto *name = f.named<platform::Label>("buildNameView_name");
        // The area label starts 10 points after the name label's right edge, so a longer name
        // pushes it along.
        QCOMPARE(f.named<QWidget>("buildNameView_area")->x(), name->x() + name->width() + 10);
        QCOMPARE(f.text("buildNameView_subtitle"), QStringLiteral("湖景大宅"));
        QCOMPARE(f.text("buildNameView_huiPrice"), QStringLiteral("认筹享98折"));
        QCOMPARE(f.text("buildNameView_averagePrice_title"), QStringLiteral("均价:"));
        // With a price, the title is the average-price one and the unit is per square metre; the
        // rows of missingFieldsShowEmptyTexts cover the fallback to the total range.
        QCOMPARE(f.text("buildNameView_averagePrice"), QStringLiteral("32000/㎡"));
        auto *recommended = f.named<BuildDetailCountLabel>("buildNameView_recommendNum");
        QCOMPARE(recommended->text(), QStringLiteral("128次"));
        // Only the number part of "128次" is highlighted, starting at its first character.
        QCOMPARE(recommended->highlightStart(), 0);
        QCOMPARE(recommended->highlightedText(), QStringLiteral("128"));
        QCOMPARE(f.text("buildNameView_orderedNum"), QStringLiteral("56人"));
        QCOMPARE(f.text("buildNameView_discountTime"), QStringLiteral("优惠时间:2024-06-30"));
        QCOMPARE(f.text("buildInfo_saleStartAt"), QStringLiteral("2024-03-18"));
        QCOMPARE(f.text("buildInfo_type"), QStringLiteral("住宅、公寓"));
        QCOMPARE(f.text("buildInfo_deliveryTime"), QStringLiteral("2025-12-31"));
        QCOMPARE(f.text("addressLabel"), QStringLiteral("星湖街888号"));
        QCOMPARE(f.text("trafficView_trafficCfg"), QStringLiteral("地铁1号线"));
        QCOMPARE(f.text("lblPhoneNum"), QStringLiteral("案场热线: 0512-66660000"));

        // Banner: kind-2 entries with a picture, in order; the first is the
        // background picture of the project.
        auto *banner = f.named<platform::CycleBannerView>("cycleBannerView");
        const QString base = f.server->baseUrl();
        // Only kind-2 entries with a picture feed the banner, in record order; the first of them
        // is also stored as the global back image, and the coordinates and the whole record are
        // stored along with it.
        QCOMPARE(banner->imageURLs(), (QStringList{base + "/pic/b1.png", base + "/pic/b2.png"}));
        QVERIFY(banner->loops());
        QVERIFY(banner->isAutoplaying());
        const MobileData &data = MobileData::sharedInstance();
        QCOMPARE(data.buildingDetailBackImage(), base + "/pic/b1.png");
        QCOMPARE(data.longtitude(), QStringLiteral("120.7136"));
        QCOMPARE(data.latitude(), QStringLiteral("31.3152"));
        QCOMPARE(data.buildingDetailDict().value("name").toString(), QStringLiteral("金鸡湖壹号"));

        // Small map centred on the project.
        auto *smallMap = f.named<platform::MapView>("smallMapView");
        // This is the requested region: its centre is the record's addressY/addressX and its span
        // 0.05 degrees of latitude. No pin is placed on the small map.
        QCOMPARE(smallMap->requestedRegion().center.latitude, 31.3152);
        QCOMPARE(smallMap->requestedRegion().center.longitude, 120.7136);
        QCOMPARE(smallMap->requestedRegion().span.latitudeDelta, 0.05);
        QVERIFY(smallMap->annotations().isEmpty());

        // House types: three kind-3 entries (one with a numeric kind).
        auto *strip = f.named<platform::ScrollView>("houseTypeContentScrollView");
        // Each tile is a third of the strip width after 30 points of gaps. The content width is a
        // 5-point lead plus each tile with its 10-point gap, so a 330-wide strip gives w=100 and a
        // width of 5+3·110=335.
        const qreal w = (strip->width() - 30) / 3.0;
        QCOMPARE(strip->contentSize().width(), 5 + 3 * (w + 10));
        QVERIFY(f.named<QWidget>("houseTypeButton2"));
        // Buttons are indexed from 0, so exactly three exist: houseTypeButton2 is there and
        // houseTypeButton3 is not.
        QVERIFY(!f.named<QWidget>("houseTypeButton3"));

        // Every text of the hotline bar and of the tile captions is whole,
        // inside its bar.
        const auto whole = [](platform::Label *label) {
            // A label counts as whole when it is at least as wide as its natural text and ends
            // strictly inside its parent's width.
            return label->width() >= label->sizeThatFits(QSize()).width()
                && label->geometry().right() < label->parentWidget()->width();
        };
        QVERIFY(whole(f.named<platform::Label>("lblPhoneNum")));
        const QList<platform::Label *> captions = f.driver->findAll<platform::Label>();
        int areas = 0;
        for (platform::Label *label : captions) {
            if (label->objectName() != QLatin1String("houseTypeArea") && label->objectName() != QLatin1String("houseType"))
                continue;
            // Non-empty area captions are counted so the loop cannot pass vacuously over labels
            // with no text.
            areas += label->objectName() == QLatin1String("houseTypeArea") && !label->text().isEmpty();
            QVERIFY2(whole(label), qPrintable(label->text()));
            // Not flush with the bar's ends, where a glyph's edge is lost.
            QVERIFY(label->x() >= 2 && label->geometry().right() <= label->parentWidget()->width() - 3);
        }
        QVERIFY(areas > 0);
    }

    void missingFieldsShowEmptyTexts_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("priceTitle");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("area");
        // Each row gives the price title, price text and area shown for a sparse record. Without a
        // price the title switches to the total one, and an empty range leaves only the unit 万.
        QTest::newRow("nothing given") << QJsonObject() << "总价:" << "万" << "[]";
        QTest::newRow("empty price, total range")
            << json(R"({"price":"","pricePerSuiteScope":"300-400","area":null})")
            << "总价:" << "300-400万" << "[]";
        // This is the only row with items: a single kind-2 picture, which should become the back
        // image and a non-looping single page.
        QTest::newRow("one banner photo")
            << json("{\"price\":9000,\"items\":[{\"sourceType\":\"2\",\"attach\":{\"uname\":\"http://127.0.0.1:1/one.png\"}}]}")
            << "均价:" << "9000/㎡" << "[]";
    }
    void missingFieldsShowEmptyTexts()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, priceTitle);
        QFETCH(QString, price);
        QFETCH(QString, area);
        // A marker back image is set first, so the test can see whether a record without banner
        // pictures leaves it unchanged.
        MobileData::sharedInstance().setBuildingDetailBackImage(QStringLiteral("before"));
        f.server->setAnswer(kDetailPath, envelope(record));
        f.openFromList();
        QCOMPARE(f.text("buildNameView_averagePrice_title"), priceTitle);
        QCOMPARE(f.text("buildNameView_averagePrice"), price);
        QCOMPARE(f.text("buildNameView_area"), area);
        // Empty fields keep their fixed parts: the count shows only its suffix and the hotline
        // only its label.
        QCOMPARE(f.text("buildNameView_recommendNum"), QStringLiteral("次"));
        QCOMPARE(f.text("lblPhoneNum"), QStringLiteral("案场热线: "));
        auto *banner = f.named<platform::CycleBannerView>("cycleBannerView");
        const bool onePhoto = record.contains("items");
        // Without photos the banner has zero pages, keeps looping and shows a placeholder; with
        // one photo it has one page and does not loop.
        QCOMPARE(banner->numberOfPages(), onePhoto ? 1 : 0);
        QCOMPARE(banner->loops(), !onePhoto);
        QCOMPARE(MobileData::sharedInstance().buildingDetailBackImage(),
                 onePhoto ? QStringLiteral("http://127.0.0.1:1/one.png") : QStringLiteral("before"));
        if (!onePhoto)
            QVERIFY(f.named<QWidget>("bannerPlaceholder"));
        // With no house-type entries the strip's width is only the 5-point lead.
        QCOMPARE(f.named<platform::ScrollView>("houseTypeContentScrollView")->contentSize().width(), 5.0);
    }

    // The two folds of the loaded page run at once: the traffic block's fold
    // starts while the information block's fold is still moving it.
    void foldsAtLoadLeaveTheBlocksStacked()
    {
        // Animations run at real speed here, so the two folds at load time really overlap; the
        // last line sets the factor back to 0.
        platform::AnimationSpeed::setFactor(1.0);
        f.server->setAnswer(kDetailPath, envelope(sampleRecord(f.server->baseUrl())));
        f.openFromList();
        auto *info = f.named<QWidget>("buildInfoView");
        auto *mapBlock = f.named<QWidget>("mapView");
        auto *traffic = f.named<QWidget>("trafficView");
        auto *houseTypes = f.named<QWidget>("houseTypeView");
        auto stacked = [&] {
            return mapBlock->y() == info->y() + info->height() + 10
                && traffic->y() == mapBlock->y() + mapBlock->height() + 10
                && houseTypes->y() == traffic->y() + traffic->height() + 10;
        };
        // Waits up to 3 s for the traffic fold to end (tag 1) with the blocks already stacked 10
        // points apart.
        QTRY_VERIFY_WITH_TIMEOUT(stacked() && f.named<platform::Button>("btnContraction_traffic")->tag() == 1, 3000);
        // A further 600 ms checks that the layout stays stacked after any trailing animation, not
        // just at one moment.
        ScreenDriver::processEvents(600);
        QVERIFY(stacked());
        QCOMPARE(traffic->height(), 80);

        // Opening and folding again, animated, keeps them stacked.
        f.press("btnContraction");
        // This opens the information block and then toggles the traffic block, both animated,
        // before the stacking is checked again.
        f.press("btnContraction_traffic");
        ScreenDriver::processEvents(600);
        QVERIFY(stacked());
        platform::AnimationSpeed::setFactor(0.0);
    }

    void blocksStartFoldedAndOpenOnPress()
    {
        // A one-character traffic text makes the open traffic block shorter than its 80-point
        // folded height.
        f.server->setAnswer(kDetailPath, envelope(withFields(sampleRecord(f.server->baseUrl()),
                                                             json(R"({"trafficCfg":"短"})"))));
        f.openFromList();
        auto *fold = f.named<platform::Button>("btnContraction");
        auto *typeRow = f.named<QWidget>("buildInfo_type");
        auto *mapBlock = f.named<QWidget>("mapView");
        auto *info = f.named<QWidget>("buildInfoView");
        // Tag 1 goes with a folded block (type row hidden) and tag 2 with an open one, as the
        // press below shows.
        QCOMPARE(fold->tag(), 1);
        QVERIFY(!typeRow->isVisible());
        QCOMPARE(mapBlock->y(), info->y() + info->height() + 10);
        const int foldedHeight = info->height();
        // A short traffic text: the folded block (80) is taller than the open one.
        auto *traffic = f.named<QWidget>("trafficView");
        QCOMPARE(traffic->height(), 80);
        QCOMPARE(f.named<platform::Button>("btnContraction_traffic")->tag(), 1);

        f.press("btnContraction");
        QCOMPARE(fold->tag(), 2);
        QVERIFY(typeRow->isVisible());
        QVERIFY(info->height() > foldedHeight);
        // Opening the block grows it, and the map block moves down with it, keeping the 10-point
        // gap.
        QCOMPARE(mapBlock->y(), info->y() + info->height() + 10);
        f.press("btnContraction_traffic");
        QVERIFY(traffic->height() < 80);
        QCOMPARE(f.named<QWidget>("houseTypeView")->y(), traffic->y() + traffic->height() + 10);
    }

    void followChangesOnlyWhenAccepted_data()
    {
        QTest::addColumn<int>("followed");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("isLike");
        QTest::addColumn<int>("tagAfter");
        QTest::addColumn<QString>("alert");
        // The tag changes only when the answer is accepted (result 1): 201 becomes 202 on unfollow
        // and 202 becomes 201 on follow. A refusal, or an answer without result, keeps the tag and
        // shows the server's value as an alert.
        QTest::newRow("unfollow accepted") << 1 << envelope(QJsonValue::Null, 1, "已取消关注") << "1" << 202 << "";
        QTest::newRow("follow accepted") << 0 << envelope(QJsonValue::Null, 1) << "0" << 201 << "";
        QTest::newRow("refused") << 0 << envelope(QJsonValue::Null, 0, "请先登录") << "0" << 202 << "请先登录";
        QTest::newRow("no result key") << 1 << QByteArray(R"({"value":"出错了"})") << "1" << 201 << "出错了";
    }
    void followChangesOnlyWhenAccepted()
    {
        QFETCH(int, followed);
        QFETCH(QByteArray, answer);
        QFETCH(QString, isLike);
        QFETCH(int, tagAfter);
        QFETCH(QString, alert);
        ShellFixture::signInBroker(QStringLiteral("u1"));
        f.server->setAnswer(kIsCollectPath, envelope(followed));
        f.server->setAnswer(kAddCollectPath, answer);
        f.openFromList();
        QCOMPARE(f.server->requests(kIsCollectPath).value(0).query.value("relationId"), QStringLiteral("301"));
        QCOMPARE(f.detail->followTag(), followed ? 201 : 202);

        f.press("favBtn");
        // The press sends the add-collect request; waitFor blocks until the fake server has logged
        // it.
        QVERIFY(f.waitFor(kAddCollectPath));
        const FakeServer::Request request = f.server->requests(kAddCollectPath).value(0);
        // isLike sends the state before the press ("1" when followed), and likeBuildingTag holds
        // the tag from before the press, whatever the answer.
        QCOMPARE(request.query.value("isLike"), isLike);
        QCOMPARE(request.query.value("brokerId"), QStringLiteral("u1"));
        QCOMPARE(request.query.value("relationId"), QStringLiteral("301"));
        QCOMPARE(request.query.value("sourceType"), QStringLiteral("0"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("likeBuildingTag"), QString::number(followed ? 201 : 202));
        QCOMPARE(f.detail->followTag(), tagAfter);
        QCOMPARE(f.driver->topAlert().message, alert);
    }

    void followWaitsForTheFollowState()
    {
        ShellFixture::signInBroker();
        // With the follow-state connection dropped the tag stays at 0, the button stays disabled,
        // and a click sends nothing.
        f.server->setDropConnection(kIsCollectPath);
        f.openFromList();
        auto *fav = f.named<platform::Button>("favBtn");
        QVERIFY(!fav->isEnabled());
        f.driver->click(fav);
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(kAddCollectPath), 0);
        QCOMPARE(f.detail->followTag(), 0);
    }

    void guestFollowSignsInThenReplays()
    {
        f.openFromList();
        f.press("favBtn");
        // A guest's press opens the login screen tagged loginFromLikeBuilding instead of posting,
        // and stores tag 202 (not followed) for the replay.
        QVERIFY(ScreenDriver::waitUntil([&] { return f.host->findChild<LoginViewController *>() != nullptr; }));
        QCOMPARE(f.host->findChild<LoginViewController *>()->fromWhere(), QStringLiteral("loginFromLikeBuilding"));
        QCOMPARE(f.server->requestCount(kAddCollectPath), 0);
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("likeBuildingTag"), QStringLiteral("202"));

        ShellFixture::signInBroker(QStringLiteral("u9"));
        // Posting requestLikeBuilding after sign-in replays the stored action with the new broker
        // id: isLike "0" follows the project, and the tag becomes 201.
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("requestLikeBuilding"));
        QVERIFY(f.waitFor(kAddCollectPath));
        QCOMPARE(f.server->requests(kAddCollectPath).value(0).query.value("isLike"), QStringLiteral("0"));
        QCOMPARE(f.server->requests(kAddCollectPath).value(0).query.value("brokerId"), QStringLiteral("u9"));
        QCOMPARE(f.detail->followTag(), 201);
    }

    void organisationsSeeNoFollowNorHandOverButtons()
    {
        // Broker type 2 gets no follow button at all and hidden hand-over buttons, while sharing
        // stays.
        MobileData::sharedInstance().setBrokerType(QStringLiteral("2"));
        f.openFromList();
        QVERIFY(!f.named<QWidget>("favBtn"));
        QVERIFY(f.named<QWidget>("shareBtn"));
        QVERIFY(!f.named<QWidget>("recommendNowButton")->isVisible());
        QVERIFY(!f.named<QWidget>("orderNowButton")->isVisible());
    }

    void sharePointsOnlyAfterSuccessWhenSignedIn_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("broker") << true;
        QTest::newRow("guest") << false;
    }
    void sharePointsOnlyAfterSuccessWhenSignedIn()
    {
        QFETCH(bool, signedIn);
        if (signedIn)
            ShellFixture::signInBroker(QStringLiteral("u1"));
        // The fake service captures share requests, and finish() later reports their outcome back
        // to the screen.
        FakeSocialShareService service;
        f.server->setAnswer("/pic/share.png", FakeServer::Answer{PngSample::bytes({20, 20}, Qt::red), 200, 0, false, "image/png"});
        // The share answer gives a title, content and a picture URL on the fake server, served as
        // a 20×20 PNG that the panel must have fetched.
        f.server->setAnswer(kSharePath, envelope(json(QStringLiteral(R"({"title":"好盘","content":"快来看","picUrl":"%1/pic/share.png"})")
                                                                      .arg(f.server->baseUrl()).toUtf8())));
        f.openFromList();
        f.press("shareBtn");
        QVERIFY(f.waitFor(kSharePath));
        QCOMPARE(f.server->requests(kSharePath).value(0).query.value("id"), QStringLiteral("301"));
        QCOMPARE(f.server->requests(kSharePath).value(0).query.value("type"), QStringLiteral("2"));
        ShareView *panel = nullptr;
        // The panel is looked for anywhere in the window until it appears, and is kept for the
        // checks below.
        QVERIFY(ScreenDriver::waitUntil([&] { return (panel = f.driver->window()->findChild<ShareView *>()) != nullptr; }));
        QCOMPARE(panel->shareTitle(), QStringLiteral("好盘"));
        // The share URL is built from the base URL and the project id; it is not taken from the
        // answer.
        QCOMPARE(panel->shareURL(), f.server->baseUrl() + "/broker/sharePage/shareHouse.html?id=301");
        QCOMPARE(panel->shareImage().size(), QSize(20, 20));
        QCOMPARE(panel->shareType(), 2);

        // Clicking btn1 hands exactly one request to the service.
        f.driver->click(panel->findChild<platform::Button *>(QStringLiteral("btn1")));
        ScreenDriver::processEvents(20);
        QCOMPARE(service.requests.size(), 1);
        QCOMPARE(f.server->requestCount(kSharePointsPath), 0); // nothing before success
        service.finish(platform::ShareState::Success);
        ScreenDriver::processEvents(100);
        // The share-points call is made only after Success and only when signed in, carrying the
        // project and broker ids.
        QCOMPARE(f.server->requestCount(kSharePointsPath), signedIn ? 1 : 0);
        if (signedIn) {
            QCOMPARE(f.server->requests(kSharePointsPath).value(0).query.value("sourceId"), QStringLiteral("301"));
            QCOMPARE(f.server->requests(kSharePointsPath).value(0).query.value("brokerId"), QStringLiteral("u1"));
        }
    }

    void refusedShareShowsTheServersText()
    {
        // With result 0, the answer's value is shown under the title 提示 and no share panel opens.
        f.server->setAnswer(kSharePath, envelope(QJsonValue::Null, 0, "分享暂不可用"));
        f.openFromList();
        f.press("shareBtn");
        QVERIFY(f.waitFor(kSharePath));
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->alerts().isEmpty(); }));
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
        QCOMPARE(f.driver->topAlert().message, QStringLiteral("分享暂不可用"));
        QVERIFY(!f.driver->window()->findChild<ShareView *>());
    }

    void actionsWaitForThisProjectsAnswer()
    {
        // The global state still holds another project (id 999, hotline 110); none of the five
        // buttons may act on it while this project's answer is pending.
        MobileData::sharedInstance().setBuildingDetailDict({{"id", "999"}, {"hotline", "110"}});
        f.server->setAnswer(kDetailPath, FakeServer::Answer{envelope(sampleRecord(f.server->baseUrl())), 200, 3000});
        f.host = new platform::ViewController;
        f.driver->window()->setRootViewController(f.host);
        // The detail is opened by hand with no list delegate, and only 50 ms pass before the
        // buttons are checked.
        f.detail = BuildDetailNoTabViewController::openFromList(QStringLiteral("301"), nullptr, f.host);
        ScreenDriver::processEvents(50);
        // Each button must exist and be disabled, and it is clicked anyway to show that the click
        // does nothing.
        for (const char *name : {"shareBtn", "btnPhone", "btnLookMap", "recommendNowButton", "orderNowButton"}) {
            auto *button = f.named<platform::Button>(name);
            QVERIFY2(button && !button->isEnabled(), name);
            f.driver->click(button);
        }
        ScreenDriver::processEvents(20);
        QVERIFY(f.driver->alerts().isEmpty());
        // The disabled clicks leave no alert, no tab-change notice and no share request behind.
        QVERIFY(f.recorder->posted.indexOf("changeTabSelected_notification") < 0);
        QCOMPARE(f.server->requestCount(kSharePath), 0);
    }

    void handOverToTheRecommendTab_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("jumpType");
        QTest::addColumn<QString>("delegateCall");
        QTest::newRow("recommend") << "recommendNowButton" << "jumpType_recommend" << "recommendNowBack";
        QTest::newRow("book") << "orderNowButton" << "jumpType_order" << "orderNowBack";
    }
    void handOverToTheRecommendTab()
    {
        QFETCH(QString, button);
        QFETCH(QString, jumpType);
        QFETCH(QString, delegateCall);
        // Broker type 3 may hand over; the record's null city reaches the notification as an empty
        // string.
        MobileData::sharedInstance().setBrokerType(QStringLiteral("3"));
        f.server->setAnswer(kDetailPath, envelope(withFields(sampleRecord(f.server->baseUrl()), json(R"({"city":null})"))));
        ListDelegate list;
        f.openFromList(&list);
        QPointer<platform::NavigationController> navigation = f.detail->navigationController();
        f.press(button);
        // The recorder keeps notification names and objects at matching indexes, so the object of
        // the tab-change notice is at the same position.
        const int at = f.recorder->posted.indexOf("changeTabSelected_notification");
        QVERIFY(at >= 0);
        const QVariantMap handOff = f.recorder->objects.at(at);
        QCOMPARE(handOff, (QVariantMap{{"jumpType", jumpType}, {"name", "金鸡湖壹号"}, {"buildingId", "301"},
                                       {"area", "工业园区"}, {"city", ""}}));
        // The chosen project is also stored globally as the selected building.
        QCOMPARE(MobileData::sharedInstance().selectedBuilding().value("id").toString(), QStringLiteral("301"));
        QCOMPARE(list.calls, QStringList{delegateCall});
        // Closed by sliding out, leaving the tab bar as it is.
        QVERIFY(ScreenDriver::waitUntil([&] { return !navigation || !platform::SlideIn::isSlidIn(navigation); }));
        QVERIFY(f.recorder->posted.indexOf("showSystemTabbar_notification") < 0);
    }

    void organisationCannotHandOver_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("notice");
        QTest::newRow("recommend") << "recommendNowButton" << "机构无法推荐";
        QTest::newRow("book") << "orderNowButton" << "机构无法预约";
    }
    void organisationCannotHandOver()
    {
        QFETCH(QString, button);
        QFETCH(QString, notice);
        // Type 1 signed in while the detail was open: the buttons still show.
        f.openFromList();
        // The type is changed after opening, so the buttons still show; the refusal comes on press
        // as a notice, and the detail stays open.
        MobileData::sharedInstance().setBrokerType(QStringLiteral("1"));
        QStringList toasts;
        // Collects toast texts into toasts for the rest of this test.
        NoticeRecorder toastRecorder(&toasts);
        f.press(button);
        QCOMPARE(toasts, QStringList{notice});
        QVERIFY(f.recorder->posted.indexOf("changeTabSelected_notification") < 0);
        QVERIFY(f.detail);
    }

    void openedFromHomeClosesByPopping()
    {
        f.openFromHome();
        // From home, the detail is pushed on the home navigation stack (two controllers) and hides
        // the system tab bar; going back pops it and ends with the show notice.
        QVERIFY(f.recorder->posted.contains("hiddenSystemTabbar_notification"));
        QCOMPARE(f.homeNavigation->viewControllers().size(), 2);
        f.detail->backPress();
        ScreenDriver::processEvents(20);
        QCOMPARE(f.homeNavigation->viewControllers().size(), 1);
        QCOMPARE(f.recorder->posted.last(), QStringLiteral("showSystemTabbar_notification"));
    }

    void hotlineDialsOnConfirmOnly_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("dialled");
        QTest::newRow("confirm") << "确认" << 1;
        QTest::newRow("cancel") << "取消" << 0;
    }
    void hotlineDialsOnConfirmOnly()
    {
        QFETCH(QString, button);
        QFETCH(int, dialled);
        f.openFromList();
        f.press("btnPhone");
        const ScreenDriver::AlertInfo alert = f.driver->topAlert();
        QCOMPARE(alert.message, QStringLiteral("确认拨打 0512-66660000 ?"));
        QCOMPARE(alert.buttons, (QStringList{"确认", "取消"}));
        QVERIFY(f.driver->pressAlertButton(button));
        ScreenDriver::processEvents(20);
        QCOMPARE(platform::UrlOpener::openedUrls().size(), dialled);
        if (dialled)
            QCOMPARE(platform::UrlOpener::openedUrls().first().toString(), QStringLiteral("tel://0512-66660000"));
    }

    void mapOpensOnThisProjectsPosition()
    {
        f.openFromList();
        // Another detail wrote its position since.
        MobileData::sharedInstance().setLatitude(QStringLiteral("1"));
        // The map must use the position saved with this record, not the global latitude that was
        // changed above.
        f.press("btnLookMap");
        BuildDetailMapViewController *map = nullptr;
        QVERIFY(ScreenDriver::waitUntil([&] {
            auto *nav = qobject_cast<platform::NavigationController *>(f.host->presentedViewController());
            map = nav ? qobject_cast<BuildDetailMapViewController *>(nav->viewControllers().value(0)) : nullptr;
            return map != nullptr;
        }));
        ScreenDriver::processEvents(20);
        const platform::PointAnnotation *pin = map->myMapView()->annotations().value(0);
        QVERIFY(pin);
        QCOMPARE(pin->title(), QStringLiteral("星湖街888号"));
        // The pin's coordinates equal the record's values rounded to float precision, hence the
        // casts in the expected values.
        QCOMPARE(pin->coordinate().latitude, double(float(31.3152)));
        QCOMPARE(pin->coordinate().longitude, double(float(120.7136)));
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because this Q_OBJECT class is
// declared in the .cpp file.
QTEST_MAIN(BuildDetailTest)
#include "tst_builddetail.moc"
