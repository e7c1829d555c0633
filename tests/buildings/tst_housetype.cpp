// House-type pictures: layout from the answer, failed downloads, browser.
#include "DetailFixture.h"

#include "buildings/BuildDetailHouseTypeViewController.h"
#include "platform/ImageView.h"
#include "platform/PhotoBrowser.h"

// Drives the house-type picture screen against a fake server. Each test sets canned answers,
// builds a fresh navigation stack with the screen pushed on it, and waits until the screen has
// asked for the house-type list. The first test checks the request and the title. It then checks
// the layout: pictures scaled and stacked top to bottom, a failed download taking no room, and
// texts from the entries marked with picture type 3. It ends with the photo browser opened from a
// picture. The second test shows that an answer with a null list and a message leaves the page
// empty without any alert.
class HouseTypeTest : public QObject
{
    Q_OBJECT

private:
    DetailFixture f;
    QPointer<platform::NavigationController> nav;
    QPointer<BuildDetailHouseTypeViewController> screen;

    // The screen is configured before it is pushed, so the request carries the entry's id and
    // houseType. The QVERIFY here returns only from this helper, not from the calling test.
    void open(const QVariantMap &entry)
    {
        nav = new platform::NavigationController(new platform::ViewController);
        f.driver->window()->setRootViewController(nav);
        screen = new BuildDetailHouseTypeViewController;
        screen->configViewWithData(entry);
        nav->pushViewController(screen, false);
        QVERIFY(f.waitFor(kHouseTypePath));
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup()
    {
        // QPointer makes this a delete of null when a test failed before open() ran or the stack
        // is already gone.
        delete nav.data();
        f.tearDown();
    }

    void laysOutPicturesThenTexts()
    {
        const QString base = f.server->baseUrl();
        f.server->setAnswer("/pic/wide.png", FakeServer::Answer{PngSample::bytes({1200, 800}, Qt::red), 200, 0, false, "image/png"});
        f.server->setAnswer("/pic/small.png", FakeServer::Answer{PngSample::bytes({600, 400}, Qt::green), 200, 0, false, "image/png"});
        const QByteArray list = QStringLiteral(
            "[{\"attach\":{\"uname\":\"%1/pic/small.png\"}},"
            "{\"attach\":{\"uname\":\"%1/pic/missing.png\"}},"
            "{\"attach\":{\"uname\":\"%1/pic/wide.png\"},\"housePicType\":\"3\",\"attachId\":\"南北通透\"},"
            "{\"attach\":null,\"housePicType\":\"3\",\"attachId\":null}]").arg(base).toUtf8();
        f.server->setAnswer(kHouseTypePath, envelope(QJsonDocument::fromJson(list).array()));
        // A null houseType must still reach the query as an empty value. The raw target is checked
        // below because an empty value and a missing key read alike through query.value.
        open({{"id", "h1"}, {"houseType", QVariant()}});
        const FakeServer::Request request = f.server->requests(kHouseTypePath).value(0);
        QCOMPARE(request.query.value("itemId"), QStringLiteral("h1"));
        QVERIFY(request.rawTarget.contains("houseType=&") || request.rawTarget.endsWith("houseType="));
        QCOMPARE(screen->title(), QStringLiteral("户型图详情"));

        // Only two images: missing.png has no answer on the fake server, and the entry with a null
        // attach adds no picture.
        QVERIFY(ScreenDriver::waitUntil([&] { return screen->images().size() == 2; }));
        auto *first = screen->view()->findChild<platform::ImageView *>("houseTypePicture0");
        auto *second = screen->view()->findChild<platform::ImageView *>("houseTypePicture1");
        QVERIFY(first && second);
        // 600 × 400 pixels: 300 × 200 points, centred; the failed one takes no place.
        QCOMPARE(first->geometry(), QRect(10, 10, 300, 200));
        // The wide picture is wider than the page, so it is fitted to 310 points at x 5, leaving 5
        // on each side of the 320-point width. It starts 10 points below the first picture's
        // bottom: 10 + 200 + 10 = 220.
        QCOMPARE(second->geometry().topLeft(), QPoint(5, 220));
        QCOMPARE(second->width(), 310);
        QCOMPARE(second->height(), 207); // 310 × 800 / 1200 = 206.7
        const auto texts = screen->view()->findChildren<platform::Label *>("houseTypeText");
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.at(0)->text(), QStringLiteral("南北通透"));
        // 220 + 207 = 427 is the second picture's bottom, so the first text sits 9 points under
        // it.
        QCOMPARE(texts.at(0)->y(), 436);
        // The entry with a null attachId still gets a label, left empty.
        QCOMPARE(texts.at(1)->text(), QString());

        // The second laid-out picture opens the browser on the second photo.
        f.driver->click(screen->view()->findChild<QWidget *>("houseTypePictureButton1"));
        auto *browser = f.driver->window()->findChild<platform::PhotoBrowser *>();
        QVERIFY(browser && browser->isShowing());
        QCOMPARE(browser->currentIndex(), 1);
        QCOMPARE(browser->photoCount(), 2);
        QCOMPARE(f.driver->textOf(browser->findChild<QWidget *>("photoBrowserCounter")), QStringLiteral("2 / 2"));
        // Not visible even relative to the browser itself, so it is hidden and not just off
        // screen.
        QVERIFY(!browser->findChild<QWidget *>("photoBrowserAction")->isVisibleTo(browser));
        f.driver->click(browser->findChild<QWidget *>("photoBrowserDone"));
        QVERIFY(!browser->isShowing());
    }

    void anAnswerWithoutAListGivesAnEmptyPage()
    {
        // Code 0 with a message and no list: the screen draws nothing and must not raise an alert.
        f.server->setAnswer(kHouseTypePath, envelope(QJsonValue::Null, 0, "户型不存在"));
        open({{"id", "h1"}, {"houseType", "A1"}});
        ScreenDriver::processEvents(50);
        QVERIFY(screen->images().isEmpty());
        QVERIFY(f.driver->alerts().isEmpty());
    }
};

QTEST_MAIN(HouseTypeTest)
#include "tst_housetype.moc"
