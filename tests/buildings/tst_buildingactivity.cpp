// The project activities page: pages asked as the load-more row comes into
// view, the rows' texts and pictures, the choice notice, and starting over
// each time the page is shown; against the fake server.
#include "PeripheryFixture.h"

#include "buildings/BuildingActivityViewController.h"
#include "platform/ImageView.h"
#include "platform/TableViewCell.h"

namespace {

// News endpoint for one page; %1 takes the page number, so each page gets its own fake answer and
// its own request count on the server.
const QString kNewsPath = QStringLiteral("/broker/rest/news/queryBuildingNews/%1");

// Builds one page of news: pageCount goes out as "pageNo", which the tests treat as the total
// number of pages, and rows records get consecutive ids from firstId; e.g. page(3, 20, 2) gives
// ids "20" and "21" and tells of three pages.
QByteArray page(int pageCount, int firstId, int rows)
{
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(QJsonObject{{"id", QString::number(firstId + i)}, {"title", QStringLiteral("动态%1").arg(firstId + i)},
                                {"picsrc", ""}, {"createTime", "2024-05-01"}});
    return envelope(QJsonObject{{"pageNo", pageCount}, {"resultList", list}});
}

} // namespace

class BuildingActivityTest : public QObject
{
    Q_OBJECT

private:
    // Set up in init() and torn down in cleanup(), so each test function starts from a fresh fake
    // server and recorder.
    PeripheryFixture f;
    // QPointer members turn null if the controllers are deleted elsewhere, so cleanup() can delete
    // navigation.data() even when open() never ran.
    QPointer<platform::NavigationController> navigation;
    QPointer<BuildingActivityViewController> activities;

    // Builds the activities page for building "301" inside a navigation controller and makes it
    // the window's root.
    void open()
    {
        activities = new BuildingActivityViewController;
        activities->setBuildingId(QStringLiteral("301"));
        navigation = new platform::NavigationController(activities);
        // The window settles first, so that the page appears once.
        f.driver->window();
        ScreenDriver::processEvents(50);
        f.driver->window()->setRootViewController(navigation);
        ScreenDriver::processEvents(20);
    }
    platform::TableViewCell *cell(int row) const
    {
        return activities->tableview()->cellForRowAtIndexPath(platform::IndexPath(row, 0));
    }
    // The load-more row follows the records, so its index equals the number of records in the
    // shared list; e.g. six records put it at row 6. "<no row>" differs from an empty title, so a
    // missing row fails a comparison with "".
    QString moreTitle() const
    {
        platform::TableViewCell *more = cell(MobileData::sharedInstance().curBuildingActivity().size());
        return more ? more->textLabel()->text() : QStringLiteral("<no row>");
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup()
    {
        delete navigation.data();
        f.tearDown();
    }

    // Three pages of two records each, with ids p*10 and p*10+1: 10, 11, 20, 21, 30, 31. Page 3 is
    // asked only if the load-more row kept coming into view.
    void asksEachPageAsTheLastRowComesIntoView()
    {
        for (int p = 1; p <= 3; ++p)
            f.server->setAnswer(kNewsPath.arg(p), page(3, p * 10, 2));
        open();
        QVERIFY(f.waitFor(kNewsPath.arg(3)));
        QVERIFY(ScreenDriver::waitUntil([&] { return !activities->isLoading(); }));
        // The first page's query carries the fixed category 3, no isHot value, the building id set
        // in open() and the account "g1" that the fixture signs in with.
        const FakeServer::Request first = f.server->requests(kNewsPath.arg(1)).value(0);
        QCOMPARE(first.query.value("catagoryId"), QStringLiteral("3"));
        QCOMPARE(first.query.value("isHot"), QString());
        QCOMPARE(first.query.value("buildings"), QStringLiteral("301"));
        QCOMPARE(first.query.value("checkAccount"), QStringLiteral("g1"));

        const QVariantList &rows = MobileData::sharedInstance().curBuildingActivity();
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows.first().toMap().value("id").toString(), QStringLiteral("10"));
        QCOMPARE(rows.last().toMap().value("id").toString(), QStringLiteral("31"));
        // Six records plus the load-more row gives seven rows.
        QCOMPARE(activities->tableview()->numberOfRowsInSection(0), 7);
        // The last page leaves the row empty; nothing further is asked.
        activities->tableview()->scrollToRow(platform::IndexPath(6, 0), platform::TableView::ScrollPosition::Bottom, false);
        ScreenDriver::processEvents(100);
        QCOMPARE(moreTitle(), QString());
        QCOMPARE(f.server->requestCount(kNewsPath.arg(4)), 0);
        QCOMPARE(f.server->requestCount(kNewsPath.arg(1)), 1);
    }

    // The first page holds no records, so only the "pageNo" of its answer decides the load-more
    // row's title: more pages show "加载中", the last page shows nothing.
    void loadMoreRowTitle_data()
    {
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QString>("title");
        QTest::newRow("more pages") << 2 << "加载中";
        QTest::newRow("last page") << 1 << "";
    }
    void loadMoreRowTitle()
    {
        QFETCH(int, pageCount);
        QFETCH(QString, title);
        // With no records the load-more row is row 0 and in view at once, so page 2 is asked right
        // after page 1.
        f.server->setAnswer(kNewsPath.arg(1), page(pageCount, 1, 0));
        // The second page never answers while we look.
        f.server->setAnswer(kNewsPath.arg(2), FakeServer::Answer{page(2, 5, 0), 200, 3000, false, "application/json"});
        open();
        QVERIFY(f.waitFor(kNewsPath.arg(1)));
        ScreenDriver::processEvents(100);
        // Only the load-more row exists.
        QCOMPARE(activities->tableview()->numberOfRowsInSection(0), 1);
        QCOMPARE(moreTitle(), title);
    }

    void rowsShowTheirTextsWithDefaults()
    {
        // Row 0 has null picture and date, row 1 an empty picture and a short date, row 2 a date
        // with its time.
        f.server->setAnswer(kNewsPath.arg(1),
                            envelope(json(R"({"pageNo":1,"resultList":[
                                {"id":"1","title":"开盘","picsrc":null,"createTime":null},
                                {"id":"2","title":"加推","picsrc":"","createTime":"2024-05-01"},
                                {"id":"3","title":"认筹","picsrc":"","createTime":"2024-05-08 09:00:00"}]})")));
        open();
        QVERIFY(ScreenDriver::waitUntil([&] { return MobileData::sharedInstance().curBuildingActivity().size() == 3; }));
        ScreenDriver::processEvents(50);
        // Finds a label in a row's cell by object name.
        auto label = [&](int row, const char *name) { return cell(row)->findChild<platform::Label *>(name)->text(); };
        // The calendar icon stays clear of the date, short or with its time.
        for (int row : {0, 1, 2}) {
            auto *date = cell(row)->findChild<platform::Label *>("activityDate");
            auto *icon = cell(row)->findChild<platform::ImageView *>("activityDateIcon");
            // Where the date text starts, counted from the label's right edge; e.g. a label ending
            // at x 199 with text 80 points wide starts its text at x 120, so the icon must end
            // left of 120.
            const int textLeft = date->geometry().right() + 1 - date->sizeThatFits(QSize()).width();
            // The date text is the failure message, so a failure names the row.
            QVERIFY2(icon->geometry().right() < textLeft, qPrintable(date->text()));
        }
        QCOMPARE(label(2, "activityDate"), QStringLiteral("2024-05-08 09:00:00"));
        QCOMPARE(label(0, "activityTitle"), QStringLiteral("开盘"));
        // A null createTime shows the fixed date "2020-02-02".
        QCOMPARE(label(0, "activityDate"), QStringLiteral("2020-02-02"));
        QCOMPARE(label(1, "activityDate"), QStringLiteral("2024-05-01"));
        // Rows 0 and 1 (null and empty picsrc) both show the placeholder; the pixmaps are compared
        // as QImages, whose equality compares pixels.
        const QPixmap placeholder = platform::ImageView::imageNamed(QStringLiteral("default_img.png"));
        for (int row : {0, 1})
            QCOMPARE(cell(row)->findChild<platform::ImageView *>("activityPicture")->image().toImage(),
                     placeholder.toImage());
    }

    // One page with ids 7 and 8: choosing row 1 sends the record's id "8", not the row number.
    void choosingARowAsksForItsNews()
    {
        f.server->setAnswer(kNewsPath.arg(1), page(1, 7, 2));
        open();
        QVERIFY(ScreenDriver::waitUntil([&] { return MobileData::sharedInstance().curBuildingActivity().size() == 2; }));
        ScreenDriver::processEvents(50);
        f.driver->click(cell(1));
        ScreenDriver::processEvents(20);
        QCOMPARE(f.recorder->posted, QStringList{"buildDetail_showBuildingInfoDetail_notification"});
        QCOMPARE(f.recorder->objects.value(0).value("selectedNewsIndex").toString(), QStringLiteral("8"));
        // The load-more row tells nothing; the choice goes after half a second.
        f.driver->click(cell(2));
        ScreenDriver::processEvents(20);
        QCOMPARE(f.recorder->posted.size(), 1);
        // The selection clears later, so the test waits instead of checking at once.
        QVERIFY(ScreenDriver::waitUntil([&] { return !activities->tableview()->indexPathForSelectedRow().isValid(); }));
    }

    void aFailedPageKeepsTheRowsAndShowingAgainStartsOver()
    {
        // Page 1 says there are two pages; page 2 fails with status 500.
        f.server->setAnswer(kNewsPath.arg(1), page(2, 1, 2));
        f.server->setAnswer(kNewsPath.arg(2), FakeServer::Answer{"", 500, 0, true, "text/plain"});
        open();
        QVERIFY(f.waitFor(kNewsPath.arg(2)));
        QVERIFY(ScreenDriver::waitUntil([&] { return !activities->isLoading(); }));
        // The failure keeps the two rows of page 1 and raises no alert.
        QCOMPARE(MobileData::sharedInstance().curBuildingActivity().size(), 2);
        QVERIFY(f.driver->alerts().isEmpty());

        // Shown again (a screen pushed over it and popped): page 1 anew.
        navigation->pushViewController(new platform::ViewController, false);
        ScreenDriver::processEvents(20);
        navigation->popViewController(false);
        // A second request for page 1 shows the list was started over.
        QVERIFY(f.waitFor(kNewsPath.arg(1), 2));
        QCOMPARE(activities->curIndex() >= 1, true);
        QVERIFY(ScreenDriver::waitUntil([&] { return MobileData::sharedInstance().curBuildingActivity().size() == 2; }));
    }
};

QTEST_MAIN(BuildingActivityTest)
#include "tst_buildingactivity.moc"
