// The pages of the tabbed project detail on their own: the home page, the
// house-type picture pager, and the introduction and traffic pictures,
// each built from the global state over a host screen, pictures from the
// fake server.
#include "PeripheryFixture.h"

#include "buildings/BuildingIntroductionView.h"
#include "buildings/DetailHomeView.h"
#include "buildings/HouseTypePicView.h"
#include "buildings/TrafficView.h"
#include "platform/ImageView.h"
#include "support/PngSample.h"

namespace {

// Records each delegate call in order, so the test can check that each button reaches its own
// method.
class HomeDelegate : public QObject, public DetailHomeViewDelegate
{
public:
    QStringList calls;
    void recommendNowPress() override { calls << "recommendNowPress"; }
    void orderNowPress() override { calls << "orderNowPress"; }
};

// Collects the frames of the named picture views that already hold an image, sorted top to bottom.
// Views still waiting or whose load failed are left out, so the list grows as pictures arrive.
QList<QRect> pictureFrames(platform::ScrollView *page)
{
    QList<QRect> frames;
    for (auto *view : page->contentView()->findChildren<platform::ImageView *>(QStringLiteral("housePicture")))
        if (!view->image().isNull())
            frames.append(view->geometry());
    std::sort(frames.begin(), frames.end(), [](const QRect &a, const QRect &b) { return a.y() < b.y(); });
    return frames;
}

} // namespace

class DetailPagesTest : public QObject
{
    Q_OBJECT

private:
    PeripheryFixture f;
    QPointer<platform::ViewController> host;

    // Each call makes a new host screen, sets it as the window root, and returns its view as
    // parent for the page under test.
    QWidget *hostView()
    {
        host = new platform::ViewController;
        f.driver->window()->setRootViewController(host);
        return host->view();
    }

    // Writes a solid red picture to the shared cache, passing true to store, then drops the
    // in-memory copy so a later lookup must read it from disk.
    void storeOnDisk(const QString &address, const QSize &size)
    {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        platform::ImageCache::shared().store(picture, address, true);
        platform::ImageCache::shared().clearMemory();
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup()
    {
        delete host.data();
        f.tearDown();
    }

    void homePageShowsTheRecord_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<bool>("discountIcon");
        QTest::addColumn<bool>("endCaption");
        // Each row's fields overlay the tabbed record. The booleans say whether the discount icon
        // and the end-date caption must be visible.
        QTest::newRow("complete") << R"({"discount":"认筹享98折","discountEndTime":"2024-06-30"})" << true << true;
        QTest::newRow("empty discount and end") << R"({"discount":"","discountEndTime":""})" << false << false;
        // A null end hides only the caption, and a null discount hides only the icon.
        QTest::newRow("null end") << R"({"discount":"9折","discountEndTime":null})" << true << false;
        QTest::newRow("null discount") << R"({"discount":null,"discountEndTime":"2024-06-30"})" << false << true;
    }
    void homePageShowsTheRecord()
    {
        QFETCH(QString, fields);
        QFETCH(bool, discountIcon);
        QFETCH(bool, endCaption);
        QVariantMap record = f.tabbedRecord().toVariantMap();
        const QVariantMap changes = json(fields.toUtf8()).toVariantMap();
        // Overlay keys replace the record's values; all other keys stay.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            record.insert(it.key(), it.value());
        MobileData::sharedInstance().setBuildingDetailDict(record);
        MobileData::sharedInstance().setBuildingDetailBackImage(f.pic("back.png"));

        auto *home = new DetailHomeView(QRect(0, 40, 320, 448), hostView());
        home->show();
        // Fetches a label by object name; a missing label crashes the test instead of passing.
        auto text = [home](const char *name) { return home->findChild<platform::Label *>(name)->text(); };
        // The currency sign and the amount are separate labels that must read as one text when
        // joined.
        QCOMPARE(text("commissionSign") + text("commissionLabel"), QStringLiteral("¥ 3000元/套"));
        QCOMPARE(text("nameLabel"), QStringLiteral("金鸡湖壹号"));
        QCOMPARE(text("areaLabel"), QStringLiteral("[工业园区]"));
        QCOMPARE(text("priceLabel"), QStringLiteral("32000/㎡"));
        QCOMPARE(text("recommendedNumLabel"), QStringLiteral("128次"));
        QCOMPARE(text("bespeakNumLabel"), QStringLiteral("56人"));
        // A null discount converts to an empty string, so that row expects a blank label.
        QCOMPARE(text("discountLabel"), changes.value("discount").toString());
        QCOMPARE(!home->findChild<QWidget *>("discountIcon")->isHidden(), discountIcon);
        QCOMPARE(!home->findChild<QWidget *>("discountEndCaption")->isHidden(), endCaption);
        // The geometry is in the page's own coordinates: y 20 is expected, though the page itself
        // starts at y 40 in the host.
        QCOMPARE(home->backImage()->geometry(), QRect(0, 20, 320, 448));
        // The back picture comes from the fake server, so the test waits for it.
        QVERIFY(ScreenDriver::waitUntil([&] { return !home->backImage()->image().isNull(); }));
    }

    void homePageCutsALongNameAndFollowsItWithTheDistrict()
    {
        QVariantMap record = f.tabbedRecord().toVariantMap();
        // Forty copies of one character, far wider than a line.
        record.insert("name", QString(40, QChar(0x697C)));
        MobileData::sharedInstance().setBuildingDetailDict(record);
        auto *home = new DetailHomeView(QRect(0, 40, 320, 448), hostView());
        auto *name = home->findChild<QWidget *>("nameLabel");
        // The name is capped at the page width of 320, and the district label follows it after a
        // 5-pixel gap.
        QCOMPARE(name->width(), 320);
        QCOMPARE(home->findChild<QWidget *>("areaLabel")->x(), name->x() + name->width() + 5);
    }

    void homePageButtonsTellTheDelegate()
    {
        MobileData::sharedInstance().setBuildingDetailDict(f.tabbedRecord().toVariantMap());
        HomeDelegate delegate;
        auto *home = new DetailHomeView(QRect(0, 40, 320, 448), hostView());
        home->setDelegate(&delegate);
        home->show();
        ScreenDriver::processEvents(10);
        // clickText returns false when no widget shows that text, which fails the check.
        QVERIFY(f.driver->clickText(QStringLiteral("马上推荐")));
        QVERIFY(f.driver->clickText(QStringLiteral("预约看房")));
        // Both calls must arrive, recommend first, then order.
        QCOMPARE(delegate.calls, (QStringList{"recommendNowPress", "orderNowPress"}));
    }

    void introductionPictureFillsTheWidth()
    {
        MobileData::sharedInstance().setBuildingIntroImage(f.pic("intro.png"));
        auto *intro = new BuildingIntroductionView(QRect(0, 64, 320, 454), hostView());
        QVERIFY(ScreenDriver::waitUntil([&] { return !intro->pictureView()->image().isNull(); }));
        // A 600x1200 picture scaled to 310 wide is 620 tall. With 10 above and below, the scroll
        // content is 320x640.
        QCOMPARE(intro->pictureView()->geometry(), QRect(5, 10, 310, 620));
        QCOMPARE(intro->scrollView()->contentSize(), QSizeF(320, 640));
        // Kept as it came.
        QCOMPARE(platform::ImageCache::shared().imageFromDisk(f.pic("intro.png")).size(), QSize(600, 1200));
    }

    void trafficPictureIsKept640Wide()
    {
        MobileData::sharedInstance().setBuildingTrafficImage(f.pic("traffic.png"));
        auto *traffic = new TrafficView(QRect(0, 64, 320, 454), hostView());
        QVERIFY(ScreenDriver::waitUntil([&] { return !traffic->pictureView()->image().isNull(); }));
        // 640x960 shown 310 wide is 465 tall. Here the content height equals the picture height,
        // without the margins the introduction page adds.
        QCOMPARE(traffic->pictureView()->geometry(), QRect(5, 10, 310, 465));
        QCOMPARE(traffic->scrollView()->contentSize(), QSizeF(320, 465));
        // The disk copy stays 640x960.
        QCOMPARE(platform::ImageCache::shared().imageFromDisk(f.pic("traffic.png")).size(), QSize(640, 960));
    }

    void aCachedTrafficPictureShowsAtOnceUnchanged()
    {
        // A 100x50 picture on disk, scaled to 310 wide, gives the 155 height checked below.
        storeOnDisk(f.pic("traffic.png"), {100, 50});
        MobileData::sharedInstance().setBuildingTrafficImage(f.pic("traffic.png"));
        auto *traffic = new TrafficView(QRect(0, 64, 320, 454), hostView());
        // Already placed right after construction, before any event pass, so the cached copy is
        // used at once.
        QCOMPARE(traffic->pictureView()->geometry(), QRect(5, 10, 310, 155));
        QCOMPARE(traffic->pictureView()->image().size(), QSize(100, 50));
        ScreenDriver::processEvents(100);
        // The server receives no request for a cached picture, and the disk copy keeps its 100x50
        // size.
        QCOMPARE(f.server->requestCount(QStringLiteral("/pic/traffic.png")), 0);
        QCOMPARE(platform::ImageCache::shared().imageFromDisk(f.pic("traffic.png")).size(), QSize(100, 50));
    }

    void emptyAddressesLeaveEmptyPages()
    {
        // No addresses were set, so neither page has anything to load. The traffic page reuses the
        // same host rather than calling hostView again.
        auto *intro = new BuildingIntroductionView(QRect(0, 64, 320, 454), hostView());
        auto *traffic = new TrafficView(QRect(0, 64, 320, 454), host->view());
        ScreenDriver::processEvents(100);
        QVERIFY(intro->pictureView()->image().isNull());
        QVERIFY(traffic->pictureView()->image().isNull());
        // An empty content size shows the introduction page laid out no picture.
        QCOMPARE(intro->scrollView()->contentSize(), QSizeF());
    }

    void pagerStacksPicturesAsTheyArriveAndSkipsFailures()
    {
        MobileData &data = MobileData::sharedInstance();
        // The missing picture gets a 404, so its slot stays empty.
        f.server->setAnswer(QStringLiteral("/pic/missing.png"), FakeServer::Answer{"gone", 404, 0, false, "text/plain"});
        // The server answers wide.png with a 320x160 picture.
        f.servePicture(QStringLiteral("wide.png"), {320, 160});
        storeOnDisk(f.pic("cached.png"), {620, 310});
        // Page 0 gets three house-type addresses: one download, one failure, one cached.
        // trafficTypeArr feeds page 2, as the last check shows, and page 1 gets none.
        data.houseTypeArr() = {f.pic("wide.png"), f.pic("missing.png"), f.pic("cached.png")};
        data.trafficTypeArr() = {f.pic("h1.png")};

        auto *pager = new HouseTypePicView(QRect(0, 64, 320, 454), hostView());
        pager->show();
        // The cached picture is placed at once, ahead of the downloads.
        QCOMPARE(pictureFrames(pager->page(0)), QList<QRect>{QRect(5, 5, 310, 155)});
        // The downloaded picture joins the cached one. The failed address never adds a frame.
        QVERIFY(ScreenDriver::waitUntil([&] { return pictureFrames(pager->page(0)).size() == 2; }));
        ScreenDriver::processEvents(100);
        // 320x160 and 620x310 both scale to 310x155, stacked 5 apart, so frames sit at y 5 and y
        // 165.
        QCOMPARE(pictureFrames(pager->page(0)), (QList<QRect>{QRect(5, 5, 310, 155), QRect(5, 165, 310, 155)}));
        // 325 is the second frame's bottom (165 + 155) plus a 5 margin.
        QCOMPARE(pager->page(0)->contentSize(), QSizeF(320, 325));
        // Downloads are kept 640 wide.
        QCOMPARE(platform::ImageCache::shared().imageFromDisk(f.pic("wide.png")).size(), QSize(640, 320));
        // Page 1 has no addresses, so it shows no pictures.
        QVERIFY(pictureFrames(pager->page(1)).isEmpty());
        QVERIFY(ScreenDriver::waitUntil([&] { return pictureFrames(pager->page(2)).size() == 1; }));
    }

    void pagerTabsAndSwipesSwitchTogether()
    {
        auto *pager = new HouseTypePicView(QRect(0, 64, 320, 454), hostView());
        pager->show();
        ScreenDriver::processEvents(10);
        // Tab 0 starts selected, marked by a white background.
        QCOMPARE(pager->findChild<platform::View *>("trend0")->backgroundColor(), QColor(Qt::white));
        f.driver->click(pager->findChild<QWidget *>("trend4"));
        ScreenDriver::processEvents(20);
        QCOMPARE(pager->selectedTab(), 4);
        // Pages are 320 wide, so tab 4 scrolls the pager to x 1280.
        QCOMPARE(pager->contentScrollView()->contentOffset().x(), 4 * 320.0);
        QCOMPARE(pager->findChild<platform::View *>("trend4")->backgroundColor(), QColor(Qt::white));
        // The deselected tab turns fully transparent.
        QCOMPARE(pager->findChild<platform::View *>("trend0")->backgroundColor().alpha(), 0);

        // The pager comes to rest on the third page: "交通图" is chosen.
        pager->contentScrollView()->setContentOffset(QPointF(2 * 320, 0));
        // The swipe is simulated by setting the offset and calling the callback directly. The tab
        // follows the page index, 640 / 320 = 2.
        pager->scrollViewDidEndDecelerating(pager->contentScrollView());
        QCOMPARE(pager->selectedTab(), 2);
        QCOMPARE(pager->contentScrollView()->contentOffset().x(), 2 * 320.0);
        // A page's own scrolling is not a swipe.
        pager->scrollViewDidEndDecelerating(pager->page(3));
        QCOMPARE(pager->selectedTab(), 2);
    }
};

QTEST_MAIN(DetailPagesTest)
#include "tst_detailpages.moc"
