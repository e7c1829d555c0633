// The cycling banner: pages and dots by count and looping, swipes across
// both ends, autoplay, taps with the picture's index, pictures by address.
#include "platform/CycleBannerView.h"
#include "platform/ImageView.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "support/FakeServer.h"
#include "support/PngSample.h"
#include "support/ScreenDriver.h"

#include <QtTest>

using platform::CycleBannerView;

class TestCycleBanner : public QObject
{
    Q_OBJECT

    static QStringList addresses(int count)
    {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << QStringLiteral("http://127.0.0.1:1/none/%1.png").arg(i);
        return out;
    }

    static CycleBannerView *makeBanner(ScreenDriver &driver, int count, bool loops)
    {
        // The banner is 320 wide and 120 high, and every offset and content-size check in these
        // tests divides or multiplies by that 320.
        auto *banner = new CycleBannerView(QRect(0, 100, 320, 120), driver.window());
        // Looping is set before the reload, since the page count read back right after reloadData
        // depends on it.
        banner->setLoops(loops);
        banner->setImageURLs(addresses(count));
        banner->reloadData();
        banner->show();
        ScreenDriver::processEvents();
        return banner;
    }

    // The picture view on show.
    static platform::ImageView *shownPage(CycleBannerView *banner)
    {
        // The horizontal offset over the page width gives the page index: an offset of 960 rounds
        // to page 3. value() gives null when that page does not exist.
        const int page = qRound(banner->scrollView()->contentOffset().x() / 320);
        return banner->pageViews().value(page);
    }

    static void swipe(ScreenDriver &driver, CycleBannerView *banner, bool toNext)
    {
        QWidget *area = banner->scrollView()->viewport();
        const QPoint right(300, 60), left(20, 60);
        // To go to the next picture the drag runs from right to left, from x 300 to x 20, so the
        // content moves forward.
        driver.drag(area, toNext ? right : left, toNext ? left : right, 8, 10);
        ScreenDriver::waitUntil([&] {
            // Waits until the scroll has stopped and rests exactly on a page boundary, so the
            // checks after it never see a half-turned page.
            return !banner->scrollView()->isDragging() && !banner->scrollView()->isDecelerating()
                && std::fmod(banner->scrollView()->contentOffset().x(), 320.0) == 0;
        });
        // Lets any handling that runs after the scroll settles finish before the caller reads the
        // index or offset.
        ScreenDriver::processEvents(20);
    }

private Q_SLOTS:
    void pagesAndDots_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("loops");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("dotsShown");
        // With looping, three pictures give five pages: a copy of the last before them and a copy
        // of the first after them. A single picture gets no copies and no dots, even when looping
        // is asked.
        QTest::newRow("none") << 0 << true << 0 << false;
        QTest::newRow("one, looping asked") << 1 << true << 1 << false;
        QTest::newRow("three looping") << 3 << true << 5 << true;
        QTest::newRow("three not looping") << 3 << false << 3 << true;
    }
    void pagesAndDots()
    {
        QFETCH(int, count);
        QFETCH(bool, loops);
        QFETCH(int, pages);
        QFETCH(bool, dotsShown);
        ScreenDriver driver;
        CycleBannerView *banner = makeBanner(driver, count, loops);
        QCOMPARE(banner->pageViews().size(), pages);
        // The content is one page width per page: five pages give 1600 by 120.
        QCOMPARE(banner->scrollView()->contentSize(), QSizeF(pages * 320, 120));
        QCOMPARE(banner->pageControl()->numberOfPages(), count);
        QCOMPARE(ScreenDriver::isShown(banner->pageControl()), dotsShown);
        QCOMPARE(banner->currentIndex(), 0);
        // A reload with fewer pictures starts again at the first one.
        banner->scrollToIndex(count - 1, false);
        banner->setImageURLs(addresses(1));
        banner->reloadData();
        ScreenDriver::processEvents();
        QCOMPARE(banner->pageViews().size(), 1);
        QCOMPARE(banner->currentIndex(), 0);
        QCOMPARE(banner->scrollView()->contentOffset(), QPointF(0, 0));
    }

    void swipesWrapAroundOnlyWhenLooping()
    {
        ScreenDriver driver;
        CycleBannerView *looping = makeBanner(driver, 3, true);
        QSignalSpy scrolled(looping, &CycleBannerView::didScrollToIndex);
        swipe(driver, looping, false);
        // Back from the first picture comes the last one, shown on its real page.
        QCOMPARE(looping->currentIndex(), 2);
        QCOMPARE(looping->pageControl()->currentPage(), 2);
        QCOMPARE(looping->scrollView()->contentOffset().x(), 3 * 320.0);
        swipe(driver, looping, true);
        QCOMPARE(looping->currentIndex(), 0);
        // Going forward from the last picture reaches the copy of the first at page 4, which is
        // then replaced by the first picture's own page 1.
        QCOMPARE(looping->scrollView()->contentOffset().x(), 320.0);
        // One signal per swipe, with no extra one for the jump from a copy to the real page.
        QCOMPARE(scrolled.size(), 2);
        delete looping;

        CycleBannerView *plain = makeBanner(driver, 3, false);
        swipe(driver, plain, false);
        QCOMPARE(plain->currentIndex(), 0);
        // Without looping there is nothing before the first page, so the swipe leaves it where it
        // was.
        QCOMPARE(plain->scrollView()->contentOffset().x(), 0.0);
        swipe(driver, plain, true);
        QCOMPARE(plain->currentIndex(), 1);
    }

    void autoplayTurnsPagesAndWraps()
    {
        ScreenDriver driver;
        CycleBannerView *banner = makeBanner(driver, 3, true);
        QVERIFY(!banner->isAutoplaying());
        QList<int> seen;
        connect(banner, &CycleBannerView::didScrollToIndex, this, [&](int index) { seen.append(index); });
        banner->setAutoplayInterval(0.03);
        QVERIFY(banner->isAutoplaying());
        QVERIFY(ScreenDriver::waitUntil([&] { return seen.size() >= 4; }));
        // After the last picture, autoplay goes on to the first: 1, 2, then 0, then 1 again.
        QCOMPARE(seen.mid(0, 4), (QList<int> {1, 2, 0, 1}));
        // An interval of 0 turns autoplay off.
        banner->setAutoplayInterval(0);
        QVERIFY(!banner->isAutoplaying());

        // A single picture never turns; without looping the last goes back to the first.
        banner->setImageURLs(addresses(1));
        banner->reloadData();
        banner->setAutoplayInterval(0.03);
        QVERIFY(!banner->isAutoplaying());
        banner->setLoops(false);
        banner->setImageURLs(addresses(2));
        banner->reloadData();
        banner->showNext();
        QCOMPARE(banner->currentIndex(), 1);
        banner->showNext();
        // Without looping, showNext from the last picture goes back to the first instead of
        // stopping.
        QCOMPARE(banner->currentIndex(), 0);
    }

    void tapReportsThePictureIndex()
    {
        ScreenDriver driver;
        CycleBannerView *banner = makeBanner(driver, 3, true);
        QList<int> handled;
        banner->setSelectionHandler([&](int index) { handled.append(index); });
        QSignalSpy selected(banner, &CycleBannerView::didSelectItem);
        driver.click(shownPage(banner));
        banner->scrollToIndex(2, false);
        driver.click(shownPage(banner));
        // The copy of the first picture after the last one.
        banner->scrollView()->setContentOffset(QPointF(4 * 320, 0));
        driver.click(shownPage(banner));
        QCOMPARE(handled, (QList<int> {0, 2, 0}));
        // Each tap both calls the handler and emits the signal.
        QCOMPARE(selected.size(), 3);
        // A swipe is no tap.
        swipe(driver, banner, true);
        QCOMPARE(handled.size(), 3);
    }

    void picturesComeFromTheirAddresses()
    {
        ScreenDriver driver;
        FakeServer server;
        server.setAnswer(QStringLiteral("/a.png"), {PngSample::bytes(QSize(64, 24), Qt::red), 200, 0, false, "image/png"});
        server.setAnswer(QStringLiteral("/b.png"), {PngSample::bytes(QSize(64, 24), Qt::blue), 200, 0, false, "image/png"});
        auto *banner = new CycleBannerView(QRect(0, 0, 320, 120), driver.window());
        // Looping is left at its default here, which the four pages below show to be on.
        banner->setImageURLs({server.baseUrl() + "/a.png", server.baseUrl() + "/b.png"});
        banner->reloadData();
        banner->show();
        // Copies included: b, a, b, a.
        QCOMPARE(banner->pageViews().size(), 4);
        // Pictures load in the background, so the test waits until every page, copies included,
        // has its image.
        QVERIFY(ScreenDriver::waitUntil([&] {
            for (platform::ImageView *v : banner->pageViews())
                if (v->image().isNull())
                    return false;
            return true;
        }));
        const QList<QColor> expected = {Qt::blue, Qt::red, Qt::blue, Qt::red};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(banner->pageViews().at(i)->image().toImage().pixelColor(2, 2), expected.at(i));
    }
};

// Generates the main function that runs every private slot as a test, each data-driven one once
// per row.
QTEST_MAIN(TestCycleBanner)
#include "tst_cyclebanner.moc"
