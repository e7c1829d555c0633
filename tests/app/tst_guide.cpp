// The guide pages of the first run: paging, the closing area, the split
// picture and the hand-over to the tab screen.
#include "StartupFixture.h"

#include "platform/NavigationController.h"
#include "app/GuideViewController.h"

#include <QPainter>
#include <QTest>

class TestGuide : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void splitHalvesMakeTheWholePicture();
    void pageIndicatorFollowsHalfWay_data();
    void pageIndicatorFollowsHalfWay();
    void onlyTheClosingAreaEndsTheGuide();

private:
    GuideViewController *launchGuide()
    {
        f.launch();
        return qobject_cast<GuideViewController *>(f.app->window()->rootViewController());
    }

    StartupFixture f;
};

void TestGuide::splitHalvesMakeTheWholePicture()
{
    // A 100×200 green picture with its left half (x < 50) painted orange, so each pixel shows
    // which side it belongs to.
    QImage picture(100, 200, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(27, 186, 21));
    QPainter(&picture).fillRect(QRect(0, 0, 50, 200), QColor(235, 92, 33));
    const QList<QImage> parts = GuideViewController::splitImageIntoTwoParts(picture);
    QCOMPARE(parts.size(), 2);
    const QImage left = parts.at(0).convertToFormat(QImage::Format_ARGB32);
    const QImage right = parts.at(1).convertToFormat(QImage::Format_ARGB32);
    // Both halves keep the full picture size and are transparent away from their own side.
    QCOMPARE(left.deviceIndependentSize(), QSizeF(100, 200));
    QCOMPARE(right.deviceIndependentSize(), QSizeF(100, 200));
    // Scales logical coordinates to pixel coordinates, in case the halves carry a device pixel
    // ratio.
    const qreal s = left.devicePixelRatio();

    // Away from the seam (x 45..55) exactly one half is opaque there, and
    // it shows the picture.
    for (int y = 0; y < 200; y += 7) {
        for (int x = 0; x < 100; x += 3) {
            // Skips x 43..57, a margin around the seam's range of 45..55.
            if (x >= 43 && x <= 57)
                continue;
            const QPoint p(int(x * s), int(y * s));
            // The alphas summing to 255 means one half is opaque at that point and the other is
            // transparent.
            const int a = qAlpha(left.pixel(p)) + qAlpha(right.pixel(p));
            QCOMPARE(a, 255);
            const QRgb shown = x < 50 ? left.pixel(p) : right.pixel(p);
            QCOMPARE(QColor(shown).rgb(), picture.pixelColor(x, y).rgb());
        }
    }
    QCOMPARE(qAlpha(left.pixel(QPoint(int(90 * s), int(100 * s)))), 0);
    QCOMPARE(qAlpha(right.pixel(QPoint(int(10 * s), int(100 * s)))), 0);
    // The seam zigzags: at the top it leans left (x = 45), one tenth down right (x = 55).
    QCOMPARE(qAlpha(left.pixel(QPoint(int(47 * s), int(1 * s)))), 0);
    QCOMPARE(qAlpha(left.pixel(QPoint(int(53 * s), int(20 * s)))), 255);
}

void TestGuide::pageIndicatorFollowsHalfWay_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("page");
    QTest::newRow("start") << 0.0 << 0;
    // Pages are 320 wide: 128 stays on page 0, 192 switches to page 1, and 640 is page 2.
    QTest::newRow("40% of page 2") << 0.4 * 320 << 0;
    QTest::newRow("60% of page 2") << 0.6 * 320 << 1;
    QTest::newRow("page 3") << 640.0 << 2;
}

void TestGuide::pageIndicatorFollowsHalfWay()
{
    QFETCH(double, offset);
    QFETCH(int, page);
    GuideViewController *guide = launchGuide();
    QVERIFY(guide);
    QCOMPARE(guide->pageControl()->numberOfPages(), 3);
    // A 320×568 screen: x = (320 − 38) / 2 = 141, and the top is 40 above the bottom.
    QCOMPARE(guide->pageControl()->geometry(), QRect(141, 568 - 40, 38, 36));
    guide->pageScroll()->setContentOffset(QPointF(offset, 0));
    QCOMPARE(guide->pageControl()->currentPage(), page);
}

void TestGuide::onlyTheClosingAreaEndsTheGuide()
{
    GuideViewController *guide = launchGuide();
    QVERIFY(guide);
    // The closing area lies on the third page: x = 640 + 50 = 690, y = 468, size 200×80.
    QCOMPARE(guide->closeButton()->geometry(), QRect(2 * 320 + 50, 568 - 100, 200, 80));
    guide->pageScroll()->setContentOffset(QPointF(640, 0));
    // Above the closing area nothing happens.
    f.driver->click(guide->pageScroll(), QPoint(160, 200));
    ScreenDriver::processEvents(20);
    QVERIFY(!guide->presentedViewController());
    QVERIFY(platform::UserDefaults::standard().boolForKey(QStringLiteral("firstLaunch")));

    f.driver->click(guide->closeButton(), QPoint(5, 5));
    // firstLaunch is cleared at once on the tap, before the tab screen is presented.
    QVERIFY(!platform::UserDefaults::standard().boolForKey(QStringLiteral("firstLaunch")));
    QVERIFY(ScreenDriver::waitUntil([&] { return guide->presentedViewController() != nullptr; }));
    auto *nav = qobject_cast<platform::NavigationController *>(guide->presentedViewController());
    QVERIFY(nav);
    auto *main = qobject_cast<MainViewController *>(nav->viewControllers().value(0));
    QVERIFY(main);
    // The halves are gone; the tab screen starts after its notification.
    QVERIFY(ScreenDriver::waitUntil([&] { return !guide->left() && !guide->right(); }));
    QVERIFY(ScreenDriver::waitUntil([&] { return main->buildCount() == 1; }));
    QCOMPARE(f.server->requestCount(QString::fromLatin1(StartupFixture::kGuestPath)), 1);
}

QTEST_MAIN(TestGuide)
#include "tst_guide.moc"
