// The news tab: its three tabs, the click notifications, paging of the news
// list, the banner strip, the unread badge and the activities "new" mark.
#include "NewsFixture.h"

#include "DevServerClient.h"
#include "ServerLog.h"

#include "account/LoginViewController.h"
#include "buildings/InfoDetailViewController.h"
#include "brokerage/MyMessageViewController.h"
#include "buildings/InfoHomeViewController.h"
#include "buildings/TrendViewController.h"
#include "platform/Label.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "widgets/MaxBadgeLabel.h"

#include <QTimer>

#include <cmath>

namespace {

// Exercises the news home screen, which holds two news columns and a messages column. Tests cover
// which category and banner type each tab or notification asks for, paging of the list as it
// scrolls, and the looping banner strip with its timer. They also cover opening news from banners
// and rows, the unread badge and the activities new mark. Helpers build list pages and banners,
// reach the news list controller inside the tab, and drive taps and scrolls. Tests wait on the
// banner path, whose type is 2 for activities and 1 for brand news, to know a list load finished.
// One test talks to the development server instead.
const QString kList = QStringLiteral("/broker/rest/news/queryNews1/%1");
const QString kBanners = QStringLiteral("/broker/rest/news/queryNewsBanner/%1");
const QString kUnread = QStringLiteral("/broker/rest/msg/getMyUnreadMsgNum");

QString listPath(int page)
{
    return kList.arg(page);
}

// A page of news rows with ids prefix1 … prefixN.
QByteArray page(const QString &prefix, int rows, int pageCount)
{
    // pageNo carries the total page count, which ends paging once it equals the page just loaded;
    // totalSize is only this page's row count.
    QJsonArray list;
    // i % 9 + 1 keeps the day one digit from 1 to 9; for example, row 9 gives day 1.
    for (int i = 1; i <= rows; ++i)
        list.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("%1%2").arg(prefix).arg(i)},
                                {QStringLiteral("title"), QStringLiteral("标题 %1%2").arg(prefix).arg(i)},
                                {QStringLiteral("picsrc"), QString()},
                                {QStringLiteral("createTime"), QStringLiteral("2015-03-0%1").arg(i % 9 + 1)}});
    return NewsFixture::envelope(QJsonObject{{QStringLiteral("resultList"), list},
                                             {QStringLiteral("pageNo"), pageCount},
                                             {QStringLiteral("totalSize"), rows}});
}

// src is a JSON value, so tests can pass an empty string or null as an unusable source.
QJsonObject banner(const QJsonValue &src, const QString &id)
{
    return QJsonObject{{QStringLiteral("bannerSrc"), src}, {QStringLiteral("id"), id},
                       {QStringLiteral("title"), QString(QStringLiteral("横幅 ") + id)}};
}

} // namespace

class NewsTabTest : public QObject
{
    Q_OBJECT

private:
    NewsFixture f;
    QPointer<InfoHomeViewController> tab;

    InfoHomeViewController *open()
    {
        tab = f.show(new InfoHomeViewController);
        return tab;
    }
    // Null until open() has run, so every helper below needs the tab shown first.
    TrendViewController *list() const { return tab ? tab->trendVC() : nullptr; }
    // Reads the table's rows in section 0, not the stored array.
    int rowCount() const { return list()->tableView()->numberOfRowsInSection(0); }
    QString rowId(int row) const { return list()->aryDatas().at(row).toObject().value("id").toString(); }
    // Columns are named newsTab1 to newsTab3. The helper returns false when one is missing so
    // callers can QVERIFY the tap.
    bool tapTab(int index)
    {
        QWidget *column = f.driver->findByName(QStringLiteral("newsTab%1").arg(index));
        if (!column)
            return false;
        f.driver->click(column);
        ScreenDriver::processEvents();
        return true;
    }
    platform::Label *title(const QString &text) const
    {
        return qobject_cast<platform::Label *>(f.driver->findByText(text));
    }
    // Scrolls the news table as a finger would leave it.
    void scrollTableTo(qreal y)
    {
        list()->tableView()->setContentOffset(QPointF(0, y));
        // Events are processed so the scroll handling reacts to the new offset.
        ScreenDriver::processEvents(20);
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup()
    {
        f.tearDown();
    }

    void opensOnActivitiesAndClearsTheNewMarks()
    {
        // Set before open() so the tab reads the mark while it is built.
        MobileData::sharedInstance().setIsBuildingActivityNew(true);
        f.server->setAnswer(listPath(1), page("a", 2, 1), 150);
        // Records every posting of the tab-bar badge notification with its object.
        PostRecorder tabBadge(QStringLiteral("changeTabBarNewBadge_notification"));
        open();
        QCOMPARE(tab->currentPage(), InfoHomeViewController::ProjectActivities);
        QVERIFY(tab->isActivityMarkedNew());
        QCOMPARE(title("楼盘活动")->textColor(), QColor(Qt::white));
        // The selected column's text is white and the others are green.
        QCOMPARE(title("澜岳动态")->textColor(), QColor(0, 117, 23));
        QVERIFY(f.waitFor(kBanners.arg(2)));

        const FakeServer::Request request = f.server->requests(listPath(1)).value(0);
        // Activities ask category 3 with 10 rows a page. isHot must be sent even though its value
        // is empty.
        QCOMPARE(request.query.value("catagoryId"), QStringLiteral("3"));
        QCOMPARE(request.query.value("pageSize"), QStringLiteral("10"));
        QVERIFY(request.query.contains("isHot"));
        QCOMPARE(request.query.value("isHot"), QString());
        QCOMPARE(request.query.value("checkAccount"), QStringLiteral("g1"));
        QCOMPARE(f.server->requests(kBanners.arg(2)).value(0).query.value("checkAccount"), QStringLiteral("g1"));
        QCOMPARE(rowCount(), 2);
        QCOMPARE(rowId(1), QStringLiteral("a2"));
        const QVariantMap cleared {{QStringLiteral("index"), 1}, {QStringLiteral("isNew"), false}};
        // Exactly one posting, clearing the mark at index 1.
        QCOMPARE(tabBadge.objects, QList<QVariantMap> {cleared});
        QVERIFY(!tab->isActivityMarkedNew());
        QVERIFY(!MobileData::sharedInstance().isBuildingActivityNew());
        // Brand news leaves the marks alone.
        MobileData::sharedInstance().setIsBuildingActivityNew(true);
        // Switching to brand news posts nothing more and leaves the stored flag set.
        QVERIFY(tapTab(1));
        QVERIFY(f.waitFor(kBanners.arg(1)));
        QCOMPARE(tabBadge.objects.size(), 1);
        QVERIFY(MobileData::sharedInstance().isBuildingActivityNew());
    }

    void emptyActivitiesStillClearTheMark()
    {
        MobileData::sharedInstance().setIsBuildingActivityNew(true);
        // An answer with no resultList and pageNo 0 still counts as a loaded activities page.
        f.server->setAnswer(listPath(1), NewsFixture::envelope(QJsonObject{{QStringLiteral("pageNo"), 0}}));
        PostRecorder tabBadge(QStringLiteral("changeTabBarNewBadge_notification"));
        open();
        QVERIFY(f.waitFor(kBanners.arg(2)));
        QCOMPARE(rowCount(), 0);
        QCOMPARE(tabBadge.objects.size(), 1);
        QVERIFY(!tab->isActivityMarkedNew());
    }

    void tabsChooseTheCategory_data()
    {
        QTest::addColumn<int>("tabIndex");
        QTest::addColumn<QString>("notification");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("bannerType");
        QTest::addColumn<int>("page");
        // Each row has a tab index, or 0 with the notification to post, then the category and
        // banner type expected and the page enum as an int.
        QTest::newRow("tap brand") << 1 << "" << "1,2" << "1" << int(InfoHomeViewController::BrandNews);
        QTest::newRow("tap activities") << 2 << "" << "3" << "2" << int(InfoHomeViewController::ProjectActivities);
        QTest::newRow("clickTrend") << 0 << "clickTrend" << "1,2" << "1" << int(InfoHomeViewController::BrandNews);
        QTest::newRow("clickTrend2") << 0 << "clickTrend2" << "3" << "2"
                                     << int(InfoHomeViewController::ProjectActivities);
    }
    void tabsChooseTheCategory()
    {
        QFETCH(int, tabIndex);
        QFETCH(QString, notification);
        QFETCH(QString, category);
        QFETCH(QString, bannerType);
        QFETCH(int, page);
        open();
        QVERIFY(f.waitFor(kBanners.arg(2)));
        // Old requests are cleared so the first request on each path below is the one the switch
        // made.
        f.server->clearRequests();
        // ::page names the helper function, since the local int page hides it here.
        f.server->setAnswer(listPath(1), ::page("n", 3, 1));
        if (tabIndex)
            QVERIFY(tapTab(tabIndex));
        else
            platform::NotificationCenter::defaultCenter().postNotification(notification);
        QVERIFY(f.waitFor(kBanners.arg(bannerType)));
        QCOMPARE(f.server->requests(listPath(1)).value(0).query.value("catagoryId"), category);
        QCOMPARE(int(tab->currentPage()), page);
        QCOMPARE(tab->catagoryId(), category);
        // Page 1 replaces the rows, also when the same tab is chosen again.
        QCOMPARE(rowCount(), 3);
        // The shared MobileData store holds the same three rows.
        QCOMPARE(MobileData::sharedInstance().zoTrendArray().size(), 3);
        const QString selected = page == int(InfoHomeViewController::BrandNews) ? "澜岳动态" : "楼盘活动";
        QCOMPARE(title(selected)->textColor(), QColor(Qt::white));
        QCOMPARE(title("我的消息")->textColor(), QColor(0, 117, 23));
    }

    void pageNotificationsNeedTheLoadedView()
    {
        tab = new InfoHomeViewController;
        // Not loaded yet: nobody listens.
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("clickTrend"));
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("addNewInfoListData"));
        ScreenDriver::processEvents(30);
        // No request of any kind reached the fake server.
        QCOMPARE(f.server->requestCount(), 0);
        f.show(tab.data());
        QVERIFY(f.waitFor(kBanners.arg(2)));
        QCOMPARE(tab->currentPage(), InfoHomeViewController::ProjectActivities);
        // Showing asks page 1 once; the earlier notifications left no work behind.
        QCOMPARE(f.server->requestCount(listPath(1)), 1);
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("clickTrend"));
        QVERIFY(f.waitFor(kBanners.arg(1)));
        QCOMPARE(tab->currentPage(), InfoHomeViewController::BrandNews);
    }

    void scrollingNearTheEndAsksTheNextPageOnce()
    {
        // Each answer gives a page count of 3, so paging runs to page 3 and no further.
        f.server->setAnswer(listPath(1), page("a", 4, 3));
        f.server->setAnswer(listPath(2), page("b", 4, 3), 200);
        f.server->setAnswer(listPath(3), page("c", 2, 3));
        open();
        QVERIFY(f.waitFor(kBanners.arg(2)));
        QCOMPARE(rowCount(), 4);
        // Four rows: more than (4 − 3.5) × 94.5 + 7.5 = 54.75 points.
        scrollTableTo(54);
        // 54 is under the threshold, so nothing is asked.
        QCOMPARE(f.server->requestCount(listPath(2)), 0);
        scrollTableTo(56);
        // 56 already crossed the threshold; scrolling on to 60 must not ask page 2 a second time.
        scrollTableTo(60);
        QVERIFY(f.waitFor(listPath(2)));
        QVERIFY(ScreenDriver::waitUntil([&] { return rowCount() == 8; }));
        QCOMPARE(f.server->requestCount(listPath(2)), 1);
        QCOMPARE(rowId(4), QStringLiteral("b1"));
        // Eight rows move the threshold to (8 − 3.5) × 94.5 + 7.5 = 432.75 points, so 500 asks for
        // page 3.
        scrollTableTo(500);
        QVERIFY(f.waitFor(listPath(3)));
        QVERIFY(ScreenDriver::waitUntil([&] { return rowCount() == 10; }));
        // Page 3 of 3: nothing more is asked.
        scrollTableTo(600);
        ScreenDriver::processEvents(50);
        // Page 4 has no answer set and must never be asked.
        QCOMPARE(f.server->requestCount(kList.arg(4)), 0);
        // Every answered page brought the banners again.
        QCOMPARE(f.server->requestCount(kBanners.arg(2)), 3);
    }

    void pageCountEqualToThePageEndsPaging()
    {
        // Ten rows with a page count of 1: page 1 is also the last.
        f.server->setAnswer(listPath(1), page("a", 10, 1));
        open();
        QVERIFY(f.waitFor(kBanners.arg(2)));
        // 2000 is far past the threshold for ten rows, (10 − 3.5) × 94.5 + 7.5 = 621.75.
        scrollTableTo(2000);
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(listPath(2)), 0);
    }

    void failedPageIsAskedAgain()
    {
        f.server->setAnswer(listPath(1), page("a", 4, 2));
        // Page 2 fails because the connection is cut.
        f.server->setDropConnection(listPath(2));
        open();
        QVERIFY(f.waitFor(kBanners.arg(2)));
        scrollTableTo(60);
        // A failed page still brings the banners.
        QVERIFY(f.waitFor(kBanners.arg(2), 2));
        QCOMPARE(rowCount(), 4);
        // At least one ask was made; the exact number is not fixed by the test.
        const int failedAsks = f.server->requestCount(listPath(2));
        QVERIFY(failedAsks >= 1);
        f.server->setAnswer(listPath(2), page("b", 3, 2));
        // A further scroll asks page 2 again, now answered with 3 rows: 4 + 3 = 7.
        scrollTableTo(70);
        QVERIFY(ScreenDriver::waitUntil([&] { return rowCount() == 7; }));
        QVERIFY(f.server->requestCount(listPath(2)) > failedAsks);
    }

    void lateAnswerOfTheOtherTabIsDropped()
    {
        // Both categories share this list path, so the answer is replaced before the tap to give
        // the brand request its z rows.
        f.server->setAnswer(listPath(1), page("a", 2, 1), 300);
        open();
        QVERIFY(f.waitFor(listPath(1)));
        // Brand news chosen while the activities are still on their way.
        f.server->setAnswer(listPath(1), page("z", 5, 1));
        QVERIFY(tapTab(1));
        QVERIFY(ScreenDriver::waitUntil([&] { return rowCount() == 5; }));
        // Long enough for the activities answer to arrive; the rows must stay the brand ones.
        ScreenDriver::processEvents(400);
        QCOMPARE(rowCount(), 5);
        QCOMPARE(rowId(0), QStringLiteral("z1"));
        QCOMPARE(tab->currentPage(), InfoHomeViewController::BrandNews);
    }

    void bannersKeepTheFirstThreeUsable_data()
    {
        // Banners with an empty or null bannerSrc are skipped, and only the first three usable
        // ones are kept.
        QTest::addColumn<QJsonArray>("banners");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("none") << QJsonArray() << QStringList();
        QTest::newRow("one") << QJsonArray{banner("http://127.0.0.1:1/b1.png", "n1")} << QStringList{"n1"};
        QTest::newRow("five, empty and null skipped")
            << QJsonArray{banner("", "x1"), banner("http://127.0.0.1:1/b1.png", "n1"), banner(QJsonValue::Null, "x2"),
                          banner("http://127.0.0.1:1/b2.png", "n2"), banner("http://127.0.0.1:1/b3.png", "n3"),
                          banner("http://127.0.0.1:1/b4.png", "n4")}
            << QStringList{"n1", "n2", "n3"};
    }
    void bannersKeepTheFirstThreeUsable()
    {
        QFETCH(QJsonArray, banners);
        QFETCH(QStringList, kept);
        f.server->setAnswer(kBanners.arg(2), NewsFixture::envelope(banners));
        open();
        QVERIFY(f.waitFor(kBanners.arg(2)));
        QStringList ids;
        for (const QJsonValue &b : list()->bannerArray())
            ids.append(b.toObject().value("id").toString());
        QCOMPARE(ids, kept);
        const int n = int(kept.size());
        platform::ScrollView *strip = list()->bannerScrollView();
        QVERIFY(strip);
        QCOMPARE(strip->height(), 180);
        QCOMPARE(list()->tableView()->tableHeaderView()->height(), 180);
        // There is one copy at each end, each 320 wide: n = 3 gives 1600 and n = 0 gives 640. The
        // first real banner starts at 320.
        QCOMPARE(strip->contentSize().width(), qreal((n + 2) * 320));
        QCOMPARE(strip->contentOffset().x(), 320.0);
        QCOMPARE(list()->pageControl()->numberOfPages(), n);
        QCOMPARE(list()->pageControl()->currentPage(), 0);
        // The timer runs every 5 seconds, even with one banner or none.
        QVERIFY(list()->bannerTimer()->isActive());
        QCOMPARE(list()->bannerTimer()->interval(), 5000);
        // Captions only on the banners themselves, not on the copies.
        for (const QString &id : kept)
            QCOMPARE(f.driver->findAllByText(QStringLiteral("横幅 ") + id, strip).size(), qsizetype(1));
        // The timer's step: the second banner, or nothing new with fewer.
        list()->scrollToNextPage();
        ScreenDriver::processEvents(30);
        QCOMPARE(list()->pageControl()->currentPage(), n > 1 ? 1 : 0);
        QCOMPARE(strip->contentOffset().x(), n > 1 ? 640.0 : 320.0);
    }

    void timerLoopsFromTheLastBannerToTheFirst()
    {
        f.server->setAnswer(kBanners.arg(2), NewsFixture::envelope(QJsonArray{
                                                 banner("http://127.0.0.1:1/b1.png", "n1"),
                                                 banner("http://127.0.0.1:1/b2.png", "n2"),
                                                 banner("http://127.0.0.1:1/b3.png", "n3")}));
        open();
        QVERIFY(f.waitFor(kBanners.arg(2)));
        platform::ScrollView *strip = list()->bannerScrollView();
        // From page 0 the steps go to 1 and 2, wrap to 0, then go on to 1. The offset is always
        // one width past the page because of the left copy.
        const QList<int> dots = {1, 2, 0, 1};
        for (int expected : dots) {
            list()->scrollToNextPage();
            ScreenDriver::processEvents(30);
            QCOMPARE(list()->pageControl()->currentPage(), expected);
            QCOMPARE(strip->contentOffset().x(), qreal((expected + 1) * 320));
        }
    }

    void draggingTheStripHoldsTheTimerAndLoops()
    {
        f.server->setAnswer(kBanners.arg(2), NewsFixture::envelope(QJsonArray{banner("http://127.0.0.1:1/b1.png", "n1")}));
        open();
        QVERIFY(f.waitFor(kBanners.arg(2)));
        platform::ScrollView *strip = list()->bannerScrollView();
        QTimer *timer = list()->bannerTimer();
        bool stoppedWhileDragging = false;
        // Queued, so the timer is looked at after every direct handler of willBeginDragging has
        // run.
        connect(strip, &platform::ScrollView::willBeginDragging, this,
                [&] { stoppedWhileDragging = !timer->isActive(); }, Qt::QueuedConnection);
        // Swipe to the copy on the right: the strip comes back to the banner.
        f.driver->drag(strip->viewport(), QPoint(250, 90), QPoint(20, 90), 8, 10);
        // Waits for the drag and any deceleration to end before the offset is read.
        QVERIFY(ScreenDriver::waitUntil([&] { return !strip->isDragging() && !strip->isDecelerating(); }));
        ScreenDriver::processEvents(50);
        QVERIFY(stoppedWhileDragging);
        QVERIFY(timer->isActive());
        // With one banner the strip is (1 + 2) × 320 = 960 wide, so 320 is the only real banner's
        // place.
        QCOMPARE(strip->contentOffset().x(), 320.0);
        QCOMPARE(list()->pageControl()->currentPage(), 0);
        // And to the copy on the left.
        f.driver->drag(strip->viewport(), QPoint(40, 90), QPoint(300, 90), 8, 10);
        QVERIFY(ScreenDriver::waitUntil([&] { return !strip->isDragging() && !strip->isDecelerating(); }));
        ScreenDriver::processEvents(50);
        QCOMPARE(strip->contentOffset().x(), 320.0);
        QCOMPARE(list()->pageControl()->currentPage(), 0);
    }

    void bannerAndRowOpenTheirOwnNews()
    {
        f.server->setAnswer(listPath(1), page("r", 3, 1));
        f.server->setAnswer(kBanners.arg(2), NewsFixture::envelope(QJsonArray{
                                                 banner("http://127.0.0.1:1/b1.png", "n1"),
                                                 banner("http://127.0.0.1:1/b2.png", "n2")}));
        open();
        QVERIFY(f.waitFor(kBanners.arg(2)));
        // Steps the strip once so the second banner is on screen before its caption is clicked.
        list()->scrollToNextPage();
        ScreenDriver::processEvents(30);
        QVERIFY(f.driver->clickText(QStringLiteral("横幅 n2")));
        ScreenDriver::processEvents(30);
        auto *detail = qobject_cast<InfoDetailViewController *>(f.top());
        QVERIFY(detail);
        QCOMPARE(detail->selectedNewsIndex(), QStringLiteral("n2"));
        // Returns to the tab without animation before trying a row.
        f.navigation->popViewController(false);
        ScreenDriver::processEvents(30);

        // Row 1 of section 0 holds r2.
        platform::TableViewCell *cell = list()->tableView()->cellForRowAtIndexPath(platform::IndexPath(1, 0));
        QVERIFY(cell);
        f.driver->click(cell);
        ScreenDriver::processEvents(30);
        detail = qobject_cast<InfoDetailViewController *>(f.top());
        QVERIFY(detail);
        QCOMPARE(detail->selectedNewsIndex(), QStringLiteral("r2"));
        // The row is deselected after opening the detail.
        QVERIFY(!list()->tableView()->indexPathForSelectedRow().isValid());
    }

    void unreadBadge_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("alert");
        // The rows cover a number, a number sent as text, larger counts shown in full, and zero
        // with no badge. They also cover a refused answer, where code 0 gives an alert with its
        // message, and a guest, who asks nothing.
        QTest::newRow("three unread") << true << NewsFixture::envelope(3) << "3" << "";
        QTest::newRow("count as text") << true << NewsFixture::envelope("12") << "12" << "";
        QTest::newRow("two digits") << true << NewsFixture::envelope(27) << "27" << "";
        QTest::newRow("four digits") << true << NewsFixture::envelope(1288) << "1288" << "";
        QTest::newRow("none unread") << true << NewsFixture::envelope(0) << "" << "";
        QTest::newRow("refused") << true << NewsFixture::envelope(5, 0, "查询失败") << "" << "查询失败";
        QTest::newRow("guest asks nothing") << false << NewsFixture::envelope(3) << "" << "";
    }
    void unreadBadge()
    {
        QFETCH(bool, signedIn);
        QFETCH(QByteArray, answer);
        QFETCH(QString, badge);
        QFETCH(QString, alert);
        if (signedIn)
            ShellFixture::signInBroker(QStringLiteral("u1"));
        f.server->setAnswer(kUnread, answer);
        open();
        QVERIFY(f.waitFor(kBanners.arg(2)));
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(kUnread), signedIn ? 1 : 0);
        if (signedIn)
            QCOMPARE(f.server->requests(kUnread).value(0).path, kUnread + QString());
        MaxBadgeLabel *shown = f.driver->find<MaxBadgeLabel>(QStringLiteral("unreadBadge"));
        QCOMPARE(shown ? shown->text() : QString(), badge);
        platform::Label *messages = title(QStringLiteral("我的消息"));
        QVERIFY(messages);
        const QWidget *column = messages->parentWidget();
        // The title text's width on one line: a 1e6-point box with Clip keeps it from wrapping,
        // and the result is rounded up.
        const int textWidth = int(std::ceil(platform::Label::textSize(messages->text(), messages->font(),
                                                                      QSizeF(1e6, messages->height()),
                                                                      platform::LineBreakMode::Clip)
                                                .width()));
        // The title's text as drawn (centred in its label), in the column.
        const int textLeft = messages->x() + (messages->width() - textWidth) / 2;
        QVERIFY(textLeft >= 0);
        if (shown) {
            // The badge follows the text, covering none of it, inside the column.
            QCOMPARE(shown->parentWidget(), column);
            // On failure the message prints the badge's x and the text's right edge.
            QVERIFY2(shown->x() >= textLeft + textWidth, qPrintable(QStringLiteral("%1 %2").arg(shown->x()).arg(textLeft + textWidth)));
            QVERIFY(shown->geometry().right() < column->width());
        } else {
            // Without a badge, the label spans the whole column.
            QCOMPARE(messages->geometry(), QRect(0, messages->y(), column->width(), messages->height()));
        }
        QCOMPARE(f.driver->topAlert().message, alert);
        // A refused answer's alert also carries the standard title.
        if (!alert.isEmpty())
            QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
    }

    // Against the development server: building the tab loads the message
    // list hidden, which leaves the unread count as it was; opening
    // 我的消息 shows page 1 and those messages count as read.
    void unreadCountDropsOnlyWhenTheMessagesShow()
    {
        DevServerClient dev;
        // Needs the development server; the base URL points at it for this test only.
        platform::Config::instance().setBaseUrl(dev.base());
        ShellFixture::signInBroker(QStringLiteral("10086"));
        // acct builds the unread query for account 10086.
        const QString unread = DevServerClient::acct(QStringLiteral("rest/msg/getMyUnreadMsgNum?id=10086"),
                                                     QStringLiteral("10086"), QStringLiteral("1"));
        const int before = dev.get(unread).obj().toString().toInt();
        // More than ten unread, so reading a page of ten leaves a count above zero and the drop
        // can be measured.
        QVERIFY(before > 10);
        open();
        QVERIFY(tab->myMessageVC());
        QVERIFY(ScreenDriver::waitUntil([&] { return tab->myMessageVC()->messages().count() == 10; }));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->find<MaxBadgeLabel>("unreadBadge") != nullptr; }));
        QCOMPARE(f.driver->find<MaxBadgeLabel>("unreadBadge")->text(), QString::number(before));
        // Loading the list hidden left the server's count unchanged.
        QCOMPARE(dev.get(unread).obj().toString().toInt(), before);

        QVERIFY(tapTab(3));
        QVERIFY(ScreenDriver::isShown(tab->myMessageVC()->view()));
        QVERIFY(ScreenDriver::waitUntil([&] { return dev.get(unread).obj().toString().toInt() == before - 10; }));
    }

    void messageTabHidesTheBadgeUntilShownAgain()
    {
        ShellFixture::signInBroker(QStringLiteral("u1"));
        f.server->setAnswer(kUnread, NewsFixture::envelope(2));
        // Counts the postings of the message-load notification.
        PostRecorder load(QStringLiteral("loadMyMessage_notification"));
        open();
        QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->find<MaxBadgeLabel>("unreadBadge") != nullptr; }));
        QVERIFY(tapTab(3));
        QCOMPARE(tab->currentPage(), InfoHomeViewController::MyMessages);
        // One posting when the messages column is chosen.
        QCOMPARE(load.objects.size(), 1);
        QVERIFY(!f.driver->find<MaxBadgeLabel>("unreadBadge"));
        // Without its badge the title is centred in the whole column again.
        QCOMPARE(title("我的消息")->width(), title("我的消息")->parentWidget()->width());
        // The news list is hidden while the messages show.
        QVERIFY(!ScreenDriver::isShown(list()->view()));
        QCOMPARE(title("我的消息")->textColor(), QColor(Qt::white));
        // The message list shows and reloads its first page (it asked once
        // already when the tab was built).
        QVERIFY(tab->myMessageVC());
        QVERIFY(ScreenDriver::isShown(tab->myMessageVC()->view()));
        QVERIFY(f.waitFor(QStringLiteral("/broker/rest/msg/getMyMsg/1"), 2));
        // Paging is the news list's: the message tab ignores it.
        const int asked = f.server->requestCount();
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("addNewInfoListData"));
        ScreenDriver::processEvents(30);
        // The message tab ignores the paging notification, so no request follows it.
        QCOMPARE(f.server->requestCount(), asked);

        // A push that opens brand news while the messages show.
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("clickTrend"));
        QVERIFY(f.waitFor(kBanners.arg(1)));
        QVERIFY(ScreenDriver::isShown(list()->view()));
        QVERIFY(!ScreenDriver::isShown(tab->myMessageVC()->view()));
        QCOMPARE(tab->currentPage(), InfoHomeViewController::BrandNews);

        // Shown again: the badge is asked anew.
        auto *other = new platform::ViewController;
        // Pushing and popping another screen shows the tab again, which asks the unread count a
        // second time.
        f.navigation->pushViewController(other, false);
        f.navigation->popViewController(false);
        QVERIFY(f.waitFor(kUnread, 2));
        QVERIFY(f.driver->find<MaxBadgeLabel>("unreadBadge"));
    }

    void guestGetsTheSignInForMessages()
    {
        open();
        QVERIFY(f.waitFor(kBanners.arg(2)));
        PostRecorder load(QStringLiteral("loadMyMessage_notification"));
        QVERIFY(tapTab(3));
        ScreenDriver::processEvents(30);
        // The login screen comes presented inside its own navigation controller.
        auto *presented = qobject_cast<platform::NavigationController *>(f.navigation->presentedViewController());
        QVERIFY(presented);
        QVERIFY(qobject_cast<LoginViewController *>(presented->topViewController()));
        // The tab stays on activities, and the news list stays visible.
        QCOMPARE(tab->currentPage(), InfoHomeViewController::ProjectActivities);
        QVERIFY(!list()->view()->isHidden());
        QVERIFY(load.objects.isEmpty());
        // Dismissed so the presented login doesn't carry over into later tests.
        presented->dismissViewController(false);
        ScreenDriver::processEvents(30);
    }

    void activityMarkFollowsItsNotification()
    {
        // The list answer is held back 2 seconds, so an answered activities page, which clears the
        // mark, can't land between these checks.
        f.server->setAnswer(listPath(1), page("a", 1, 1), 2000);
        open();
        auto &center = platform::NotificationCenter::defaultCenter();
        QVERIFY(!tab->isActivityMarkedNew());
        center.postNotification(QStringLiteral("changeBuildingActivityNewBadge_notification"), {{"isNew", true}});
        QVERIFY(tab->isActivityMarkedNew());
        // The mark shows as a named dot.
        QVERIFY(f.driver->findByName(QStringLiteral("activityNewDot")));
        center.postNotification(QStringLiteral("changeBuildingActivityNewBadge_notification"), {{"isNew", false}});
        QVERIFY(!tab->isActivityMarkedNew());
        // A non-bool isNew of 1 also sets the mark.
        center.postNotification(QStringLiteral("changeBuildingActivityNewBadge_notification"), {{"isNew", 1}});
        QVERIFY(tab->isActivityMarkedNew());
    }
};

QTEST_MAIN(NewsTabTest)
#include "tst_newstab.moc"
