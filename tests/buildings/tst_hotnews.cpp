// The project-activities list: its "more" row and paging, the row fill, the
// slide-out, and the news card.
#include "NewsFixture.h"

#include "buildings/HotNewsViewController.h"
#include "buildings/InfoDetailViewController.h"
#include "buildings/NewsHomeCell.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/SlideIn.h"
#include "platform/TableView.h"

namespace {

// The page number fills %1, so each page has its own path and its own scripted answer.
const QString kList = QStringLiteral("/broker/rest/news/queryNews1/%1");

// Builds one list page with rows entries (ids a1, a2, ... from the prefix), no picture and the
// given creation time. pageNo carries the total page count the screen pages up to.
QByteArray page(const QString &prefix, int rows, int pageCount, const QJsonValue &createTime = QStringLiteral("2015-05-01"))
{
    QJsonArray list;
    for (int i = 1; i <= rows; ++i)
        list.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("%1%2").arg(prefix).arg(i)},
                                {QStringLiteral("title"), QStringLiteral("活动 %1%2").arg(prefix).arg(i)},
                                {QStringLiteral("picsrc"), QJsonValue::Null},
                                {QStringLiteral("createTime"), createTime}});
    return NewsFixture::envelope(QJsonObject{{QStringLiteral("resultList"), list}, {QStringLiteral("pageNo"), pageCount}});
}

} // namespace

class HotNewsTest : public QObject
{
    Q_OBJECT

private:
    NewsFixture f;
    QPointer<HotNewsViewController> screen;

    // Shows a plain root screen first, then slides the news screen in over the fixture's
    // navigation.
    HotNewsViewController *slideIn()
    {
        f.show(new platform::ViewController);
        screen = new HotNewsViewController;
        platform::SlideIn::show(screen, f.navigation);
        ScreenDriver::processEvents();
        return screen;
    }
    int rows() const { return screen->tableview()->numberOfRowsInSection(0); }
    QString moreText() const
    {
        // The last row is the more row. When it is not on screen, the "(not shown)" text makes the
        // comparison fail visibly.
        platform::TableViewCell *more = screen->tableview()->cellForRowAtIndexPath(platform::IndexPath(rows() - 1, 0));
        return more ? more->textLabel()->text() : QStringLiteral("(not shown)");
    }
    void scrollToEnd()
    {
        platform::TableView *table = screen->tableview();
        // Scrolling to the maximum offset brings the more row into view, which asks for the next
        // page.
        table->setContentOffset(table->maximumContentOffset());
        ScreenDriver::processEvents(20);
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void pagesThroughTheMoreRow()
    {
        f.server->setAnswer(kList.arg(1), page("a", 10, 3));
        // Slow enough that it is still on its way however long the scrolling takes.
        f.server->setAnswer(kList.arg(2), page("b", 10, 3), 1000);
        f.server->setAnswer(kList.arg(3), page("c", 4, 3));
        slideIn();
        QVERIFY(f.waitFor(kList.arg(1)));
        const FakeServer::Request request = f.server->requests(kList.arg(1)).value(0);
        // The query must carry ten per page, category 3, isHot 0 and the signed-in account g1.
        QCOMPARE(request.query.value("pageSize"), QStringLiteral("10"));
        QCOMPARE(request.query.value("catagoryId"), QStringLiteral("3"));
        QCOMPARE(request.query.value("isHot"), QStringLiteral("0"));
        QCOMPARE(request.query.value("checkAccount"), QStringLiteral("g1"));
        // Ten rows plus the more row. Page 2 is not requested until the more row is shown.
        QCOMPARE(rows(), 11);
        QCOMPARE(f.server->requestCount(kList.arg(2)), 0);

        scrollToEnd();
        // While page 2 is loading, the more row reads as loading.
        QCOMPARE(moreText(), QStringLiteral("加载中"));
        // Shown again while page 2 is on its way: asked once.
        screen->tableview()->setContentOffset(QPointF(0, 0));
        ScreenDriver::processEvents(10);
        scrollToEnd();
        QVERIFY(f.waitFor(kList.arg(2)));
        QVERIFY(ScreenDriver::waitUntil([&] { return rows() == 21; }));
        // Scrolling away and back during the load must not send a second request.
        QCOMPARE(f.server->requestCount(kList.arg(2)), 1);
        scrollToEnd();
        // Page 3 adds 4 rows: 10 + 10 + 4 = 24 news rows, plus the more row, makes 25.
        QVERIFY(ScreenDriver::waitUntil([&] { return rows() == 25; }));
        scrollToEnd();
        // With page 3 of 3 reached, the more row goes blank and no fourth page is requested.
        QCOMPARE(moreText(), QString());
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(kList.arg(4)), 0);
        // The shared store holds all 24 entries.
        QCOMPARE(MobileData::sharedInstance().hotNewsArray().size(), 24);
    }

    void failedPageIsAskedAgain()
    {
        f.server->setAnswer(kList.arg(1), page("a", 10, 2));
        // Page 2's connection is dropped, so the first attempt fails.
        f.server->setDropConnection(kList.arg(2));
        slideIn();
        QVERIFY(f.waitFor(kList.arg(1)));
        scrollToEnd();
        QVERIFY(f.waitFor(kList.arg(2)));
        QVERIFY(ScreenDriver::waitUntil([&] { return !screen->isLoading(); }));
        // After the failure the list keeps page 1's ten rows plus the more row.
        QCOMPARE(rows(), 11);
        f.server->setAnswer(kList.arg(2), page("b", 3, 2));
        screen->tableview()->setContentOffset(QPointF(0, 0));
        ScreenDriver::processEvents(10);
        scrollToEnd();
        // Showing the more row again asks for page 2 anew, now answered with 3 rows: 10 + 3 + the
        // more row gives 14.
        QVERIFY(ScreenDriver::waitUntil([&] { return rows() == 14; }));
    }

    void failedFirstPageLeavesTheListEmpty()
    {
        f.server->setDropConnection(kList.arg(1));
        slideIn();
        QVERIFY(f.waitFor(kList.arg(1)));
        QVERIFY(ScreenDriver::waitUntil([&] { return !screen->isLoading(); }));
        ScreenDriver::processEvents(50);
        // Only the more row remains, blank, and no next page is claimed.
        QCOMPARE(rows(), 1);
        QCOMPARE(moreText(), QString());
        QVERIFY(!screen->isHaveNext());
    }

    void rowsShowDefaults()
    {
        f.server->setAnswer(kList.arg(1), page("a", 2, 1, QJsonValue::Null));
        slideIn();
        QVERIFY(f.waitFor(kList.arg(1)));
        // A null creation time is shown as 1970-01-01.
        QVERIFY(f.driver->findByText(QStringLiteral("1970-01-01")));
        QVERIFY(f.driver->findByText(QStringLiteral("活动 a1")));
        platform::TableViewCell *cell = screen->tableview()->cellForRowAtIndexPath(platform::IndexPath(0, 0));
        const auto pictures = cell->contentView()->findChildren<platform::ImageView *>();
        QVERIFY(!pictures.isEmpty());
        QCOMPARE(pictures.first()->geometry(), QRect(18, 15, 70, 52));
        // With picsrc null the row still shows a picture, so a default image is used.
        QVERIFY(!pictures.first()->image().isNull());
    }

    void rowSlidesInTheDetailAndBackEmptiesTheRows()
    {
        f.server->setAnswer(kList.arg(1), page("a", 3, 1));
        slideIn();
        QVERIFY(f.waitFor(kList.arg(1)));
        // Taps the third row, whose id a3 must reach the detail screen.
        f.driver->click(screen->tableview()->cellForRowAtIndexPath(platform::IndexPath(2, 0)));
        ScreenDriver::processEvents(30);
        const auto children = f.navigation->childViewControllers();
        InfoDetailViewController *detail = nullptr;
        for (platform::ViewController *child : children)
            if (auto *d = qobject_cast<InfoDetailViewController *>(child))
                detail = d;
        QVERIFY(detail);
        QCOMPARE(detail->selectedNewsIndex(), QStringLiteral("a3"));
        platform::SlideIn::close(detail);
        ScreenDriver::processEvents(30);

        // Closing the detail leaves the three entries in the shared store.
        QCOMPARE(MobileData::sharedInstance().hotNewsArray().size(), 3);
        f.driver->click(f.driver->find<platform::Button>(QStringLiteral("hotNewsBack")));
        QVERIFY(ScreenDriver::waitUntil([&] { return !screen; }));
        // Going back from the list empties the shared news store.
        QVERIFY(MobileData::sharedInstance().hotNewsArray().isEmpty());
    }

    void cardHeightFollowsItsTitle()
    {
        // A standalone host in the window; deleting it at the end also removes the card.
        auto *host = new platform::View(QRect(0, 0, 320, 400), f.driver->window());
        auto *card = new NewsHomeCell(host);
        const qreal oneLine = card->configCellWithFrame_returnHeight(QRect(10, 20, 150, 0), QString(),
                                                                     QStringLiteral("楼盘"), QStringLiteral("2014-05-22"), true);
        // Height is 80 plus the title's wrapped height in systemFont(13) at width 140 (the 150
        // card less 10), rounded up. The frame's 0 height is replaced by this result.
        QCOMPARE(oneLine, 80 + std::ceil(platform::Label::textSize("楼盘", platform::Label::systemFont(13), QSizeF(140, 0)).height()));
        QCOMPARE(card->geometry(), QRect(10, 20, 150, int(oneLine)));
        const qreal longTitle = card->configCellWithFrame_returnHeight(QRect(0, 0, 150, 0), QString(),
                                                                       QString("很长的活动标题").repeated(6), QString(), false);
        // A long title is capped at kMaxTitleHeight, giving 80 plus the cap.
        QCOMPARE(longTitle, 80.0 + NewsHomeCell::kMaxTitleHeight);
        delete host;
    }
};

QTEST_MAIN(HotNewsTest)
#include "tst_hotnews.moc"
