// The customer detail: one page per project, the status texts, the days
// of protection, the important mark shared by all pages and the history
// time line.
#include "CustomerFixture.h"
#include "shell/RecordViews.h"

#include "brokerage/CoustomerHistoryTimeLineView.h"
#include "brokerage/CustomerImportantMark.h"
#include "brokerage/MyCustomerDetailViewController.h"
#include "brokerage/ProtectionDays.h"
#include "brokerage/TimeLineCell.h"

namespace {

const QString kDetailPath = QStringLiteral("/broker/rest/broker/getBrokerClientinfo");
const QString kIsCollect = QStringLiteral("/broker/rest/building/isCollect");
const QString kAddCollect = QStringLiteral("/broker/rest/building/addCollect");

// Builds one client-building relation with clientId fixed at "c9", and each relation becomes one
// detail page. protectTime defaults to JSON null and historys to an empty array, so only the tests
// that check days or the time line pass them.
QJsonObject relation(const QString &building, const QString &status, const QJsonValue &protectTime = QJsonValue(),
                     const QJsonArray &historys = {})
{
    return QJsonObject{{"clientId", "c9"},         {"buildingName", building}, {"buildingRatio", "2.5%"},
                       {"clientStatus", status},   {"protectTime", protectTime}, {"historys", historys}};
}

// Wraps the relations in a success envelope (result 1) with one client named 赵敏. The gender
// defaults to "1". onePagePerProject passes "2" and expects ico_girl.png on every page.
QByteArray detail(const QJsonArray &relations, const QString &gender = QStringLiteral("1"))
{
    return CustomerFixture::json(QJsonObject{
        {"result", 1},
        {"objValue", QJsonObject{{"client", QJsonObject{{"id", "c9"}, {"name", "赵敏"}, {"phone", "13912345678"},
                                                        {"gender", gender}, {"picsrc", QJsonValue()}}},
                                 {"clientBuildingRelations", relations}}}});
}

} // namespace

// Each test slot gets a fresh fixture through init() and cleanup(), so servers, answers and
// requests never carry over from one slot to the next.
class CustomerDetailTest : public QObject
{
    Q_OBJECT

private:
    CustomerFixture f;
    // A QPointer reads null once the controller is deleted, so a stale screen from a torn-down
    // fixture is never dereferenced as a dangling pointer.
    QPointer<MyCustomerDetailViewController> screen;

    // The answer is registered before the controller exists, so the very first detail request
    // already finds it. The status argument is sent unchanged as the "status" query value, which
    // onePagePerProject checks against the default "60,70".
    void open(const QByteArray &answer, const QString &status = QStringLiteral("60,70"))
    {
        f.server->setAnswer(kDetailPath, answer);
        screen = new MyCustomerDetailViewController;
        f.presentInNavigation(screen);
        screen->reloadDataWithClientID(QStringLiteral("c9"), status);
        QVERIFY(f.waitFor(kDetailPath));
    }
    // QList::value returns nullptr for an index past the end, so asking for a page that was never
    // built yields null instead of asserting.
    CoustomerHistoryTimeLineView *page(int i) const { return screen->pages().value(i); }
    // Shows page `i` (the pages lie side by side in the scroll view).
    void showPage(int i)
    {
        // Pages sit at x = i × width, so page 2 of a 300-wide scroll view is reached at offset
        // 600. Events are then processed so the scroll-driven page change takes effect before the
        // caller clicks.
        screen->scrollView()->setContentOffset(QPointF(i * screen->scrollView()->width(), 0));
        ScreenDriver::processEvents();
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    // Hands ProtectionDays an empty clock and a default QTimeZone, undoing the fixed time and
    // offset that protectionDaysCountCalendarDays installs, before the fixture is torn down.
    void cleanup()
    {
        ProtectionDays::setClock({});
        ProtectionDays::setTimeZone(QTimeZone());
        f.tearDown();
    }

    void onePagePerProject_data()
    {
        QTest::addColumn<int>("relations");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
        // Far more than anyone pages through: the first pages only.
        QTest::newRow("three thousand") << 3000;
    }
    // Checks the query, the title, page count, page control, content width and per-page labels for
    // 0, 1, 3 and 3000 relations with buildings named 楼盘0, 楼盘1 and so on.
    void onePagePerProject()
    {
        QFETCH(int, relations);
        QJsonArray list;
        for (int i = 0; i < relations; ++i)
            list.append(relation(QStringLiteral("楼盘%1").arg(i), QStringLiteral("50")));
        open(detail(list, QStringLiteral("2")));
        const FakeServer::Request request = f.server->requests(kDetailPath).first();
        QCOMPARE(request.query.value("brokerId"), QStringLiteral("u1"));
        QCOMPARE(request.query.value("clientId"), QStringLiteral("c9"));
        QCOMPARE(request.query.value("status"), QStringLiteral("60,70"));

        QCOMPARE(screen->title(), QStringLiteral("客户详情"));
        // The number of pages is capped: 3 relations give 3 pages, while 3000 give
        // RecordViews::kMaxRecordViews, and every count below is compared against this capped
        // value.
        const int shown = qMin(relations, RecordViews::kMaxRecordViews);
        QCOMPARE(screen->pages().size(), shown);
        QCOMPARE(screen->pageControl()->numberOfPages(), shown);
        platform::ScrollView *pages = screen->scrollView();
        QCOMPARE(pages->contentSize().width(), qreal(shown * pages->width()));
        // The empty-data text 没有数据 appears only when the answer carries no relations at all, not
        // when pages are capped.
        QCOMPARE(f.driver->findByText(QStringLiteral("没有数据")) != nullptr, relations == 0);
        for (int i = 0; i < shown; ++i) {
            // Name and phone are joined with no separator, which gives 赵敏13912345678.
            QCOMPARE(page(i)->lblNameAndPhoneNum()->text(), QStringLiteral("赵敏13912345678"));
            QCOMPARE(page(i)->lblTuiJianGouMai()->text(), QStringLiteral("楼盘%1").arg(i));
            QCOMPARE(page(i)->lblPingJunYongJin()->text(), QStringLiteral("2.5%"));
            QCOMPARE(page(i)->x(), i * pages->width());
            QCOMPARE(page(i)->imageHead()->image().toImage(),
                     platform::ImageView::imageNamed(QStringLiteral("ico_girl.png")).toImage());
        }
        // Only the three-page row tests taps. Two taps at three quarters of the control's width
        // move from page 0 through 1 to 2, and QTRY waits because the scroll offset follows the
        // control afterwards.
        if (relations == 3) {
            // Tapping the control's right half moves a page on.
            MaxUIPageControl *control = screen->pageControl();
            f.driver->click(control, QPoint(control->width() * 3 / 4, control->height() / 2));
            f.driver->click(control, QPoint(control->width() * 3 / 4, control->height() / 2));
            QCOMPARE(control->currentPage(), 2);
            QTRY_COMPARE(pages->contentOffset().x(), 2.0 * pages->width());
        }
    }

    // The answer has no "result" field. The test expects its "value" text in an alert titled 提示,
    // no pages, and no empty-data label, so a failed load is told apart from a client without
    // projects.
    void aRefusedDetailStillBuildsAndAMissingResultAlerts()
    {
        open(QByteArray(R"({"value":"客户不存在"})"));
        QTRY_COMPARE(f.topAlertMessage(), QStringLiteral("客户不存在"));
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
        QVERIFY(screen->pages().isEmpty());
        QVERIFY(!f.driver->findByText(QStringLiteral("没有数据")));
    }

    // Maps raw clientStatus keys to shown texts. Both -30 and -20 show the expired text. A
    // full-width minus before 1 has its own text, "- 60" with a blank reads like "60", and a key
    // outside the table or an empty key shows nothing.
    void statusTextsFollowTheTableAndTheDisplayRule_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("10") << "10" << "推荐验证中";
        QTest::newRow("20") << "20" << "可预约";
        QTest::newRow("30") << "30" << "已预约未验证";
        QTest::newRow("40") << "40" << "已预约";
        QTest::newRow("50") << "50" << "已看房";
        QTest::newRow("60") << "60" << "看房已复核";
        QTest::newRow("70") << "70" << "已成交";
        QTest::newRow("100") << "100" << "成交复核";
        QTest::newRow("-10") << "-10" << "推荐失败";
        QTest::newRow("-30 expired") << "-30" << "已过期";
        QTest::newRow("-20 expired") << "-20" << "已过期";
        QTest::newRow("full-width minus") << "－1" << "保护期失败";
        QTest::newRow("minus blank 60") << "- 60" << "看房已复核";
        QTest::newRow("outside the table") << "80" << "";
        QTest::newRow("empty") << "" << "";
    }
    void statusTextsFollowTheTableAndTheDisplayRule()
    {
        QFETCH(QString, key);
        QFETCH(QString, shown);
        // The single history entry uses the same key, so the page's status label and the first
        // time-line cell's title are both checked against one expected text.
        const QJsonArray history{QJsonObject{{"clientStatus", key}, {"remark", "r"}, {"createTime", "2024-03-05 10:11:12"}}};
        open(detail(QJsonArray{relation(QStringLiteral("楼盘"), key, QJsonValue(), history)}));
        QCOMPARE(page(0)->lblYiChengjiao()->text(), shown);
        auto *cell = static_cast<TimeLineCell *>(page(0)->historyTable()->cellForRowAtIndexPath(platform::IndexPath(0, 0)));
        QVERIFY(cell);
        QCOMPARE(cell->lblTitle()->text(), shown);
        // Only the date part of createTime is shown: "2024-03-05 10:11:12" becomes 2024-03-05.
        QCOMPARE(cell->lblTime()->text(), QStringLiteral("2024-03-05"));
    }

    // Days are counted in calendar dates in the injected zone, not in 24-hour spans, and an end
    // already passed or an unreadable date shows "--".
    void protectionDaysCountCalendarDays_data()
    {
        QTest::addColumn<QDateTime>("nowUtc");
        QTest::addColumn<int>("offsetHours");
        QTest::addColumn<QString>("protectTime");
        QTest::addColumn<QString>("shown");
        // At UTC+8, 23:30 UTC on 9 March is already 10 March, so an end on 20 March leaves 10
        // days, and 9 March counts as yesterday even though it is still 9 March in UTC.
        const QDateTime earlyMorningUtc8(QDate(2024, 3, 9), QTime(23, 30), Qt::UTC); // 07:30 on 10 March at UTC+8
        // At UTC−5, 03:00 UTC on 11 March is still 10 March, so an end on 10 March leaves 0 days
        // and one on 11 March at 09:30 leaves 1 day.
        const QDateTime eveningUtcMinus5(QDate(2024, 3, 11), QTime(3, 0), Qt::UTC);   // 22:00 on 10 March at UTC−5
        QTest::newRow("ten days ahead, before 08:00 at UTC+8") << earlyMorningUtc8 << 8 << "2024-03-20" << "10天";
        QTest::newRow("the end date itself") << earlyMorningUtc8 << 8 << "2024-03-10" << "0天";
        // A time of day on the end date is ignored: 01:00 on 10 March, already past at 07:30,
        // still gives 0天.
        QTest::newRow("end earlier today, with time") << earlyMorningUtc8 << 8 << "2024-03-10 01:00" << "0天";
        QTest::newRow("yesterday") << earlyMorningUtc8 << 8 << "2024-03-09" << "--";
        QTest::newRow("two days ago") << earlyMorningUtc8 << 8 << "2024-03-08" << "--";
        QTest::newRow("west of GMT, late evening") << eveningUtcMinus5 << -5 << "2024-03-10" << "0天";
        QTest::newRow("west of GMT, tomorrow") << eveningUtcMinus5 << -5 << "2024-03-11 09:30" << "1天";
        // From 10 March to 1 April is 21 days to the end of March plus 1, giving 22天.
        QTest::newRow("across a month end") << earlyMorningUtc8 << 8 << "2024-04-01" << "22天";
        QTest::newRow("unreadable") << earlyMorningUtc8 << 8 << "next week" << "--";
        QTest::newRow("empty") << earlyMorningUtc8 << 8 << "" << "--";
    }
    void protectionDaysCountCalendarDays()
    {
        QFETCH(QDateTime, nowUtc);
        QFETCH(int, offsetHours);
        QFETCH(QString, protectTime);
        QFETCH(QString, shown);
        ProtectionDays::setClock([nowUtc] { return nowUtc; });
        // A fixed-offset QTimeZone takes seconds, so +8 hours becomes 28800.
        ProtectionDays::setTimeZone(QTimeZone(offsetHours * 3600));
        open(detail(QJsonArray{relation(QStringLiteral("楼盘"), QStringLiteral("20"), protectTime)}));
        QCOMPARE(page(0)->lblShengYuYouXiaoQi()->text(), shown);
    }

    // The collect state is asked once for the client and shared by all three pages. A refused
    // change keeps it, and an accepted one updates every page, whichever page was pressed.
    void theImportantMarkIsSharedAndChangesOnlyWhenAccepted()
    {
        f.server->setAnswer(kIsCollect, QByteArray(R"({"result":1,"objValue":true})"));
        open(detail(QJsonArray{relation("甲", "20"), relation("乙", "40"), relation("丙", "50")}));
        QVERIFY(f.waitFor(kIsCollect));
        // Three pages still draw exactly one isCollect request, with relationId set to the client
        // id c9.
        QCOMPARE(f.server->requestCount(kIsCollect), 1);
        QCOMPARE(f.server->lastRequest().query.value("relationId"), QStringLiteral("c9"));
        for (CoustomerHistoryTimeLineView *p : screen->pages()) {
            QCOMPARE(p->lblImportCustomer()->text(), QStringLiteral("取消重要客户"));
            QCOMPARE(p->btnImportCustomer()->tag(), CustomerImportantMark::MaxCollectTagCollected);
            QVERIFY(p->btnImportCustomer()->isSelected());
        }

        // Refused: the server's text, nothing changes.
        f.server->setAnswer(kAddCollect, QByteArray(R"({"result":0,"value":"操作失败"})"));
        // The third page is scrolled into view first so its button is on screen for the driver's
        // click.
        showPage(2);
        f.driver->click(page(2)->btnImportCustomer());
        QVERIFY(f.waitFor(kAddCollect));
        QTRY_COMPARE(f.topAlertMessage(), QStringLiteral("操作失败"));
        // The refusal alert has to be dismissed before the next press, or the following
        // topAlertMessage check would still see it.
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        QCOMPARE(page(0)->lblImportCustomer()->text(), QStringLiteral("取消重要客户"));

        // Accepted on the third page: every page follows.
        f.server->setAnswer(kAddCollect, QByteArray(R"({"result":1,"value":""})"));
        f.driver->click(page(2)->btnImportCustomer());
        QVERIFY(f.waitFor(kAddCollect, 2));
        const FakeServer::Request toggle = f.server->lastRequest();
        // isLike carries the state before the press: "1" while collected, which turns the mark
        // off, and "0" on the later press from the first page, which turns it back on.
        QCOMPARE(toggle.query.value("isLike"), QStringLiteral("1"));
        QCOMPARE(toggle.query.value("sourceType"), QStringLiteral("1"));
        QCOMPARE(toggle.query.value("relationId"), QStringLiteral("c9"));
        QCOMPARE(toggle.query.value("brokerId"), QStringLiteral("u1"));
        // Exactly one notice appears for the accepted change. The earlier refusal produced an
        // alert, not a notice.
        QTRY_COMPARE(f.notices->messages, QStringList{QStringLiteral("已取消重要客户")});
        for (CoustomerHistoryTimeLineView *p : screen->pages()) {
            QCOMPARE(p->lblImportCustomer()->text(), QStringLiteral("标为重要客户"));
            QCOMPARE(p->btnImportCustomer()->tag(), CustomerImportantMark::MaxCollectTagNotCollected);
        }

        // From the first page the other way.
        showPage(0);
        f.driver->click(page(0)->btnImportCustomer());
        QVERIFY(f.waitFor(kAddCollect, 3));
        QCOMPARE(f.server->lastRequest().query.value("isLike"), QStringLiteral("0"));
        QTRY_COMPARE(f.notices->messages.last(), QStringLiteral("已标为重要客户"));
        // Page 1 was never pressed or shown, yet it follows the change made from page 0.
        QCOMPARE(page(1)->lblImportCustomer()->text(), QStringLiteral("取消重要客户"));
    }

    void aSecondPressWhileTheChangeRunsIsIgnored()
    {
        f.server->setAnswer(kIsCollect, QByteArray(R"({"result":1,"objValue":0})"));
        f.server->setAnswer(kAddCollect, FakeServer::Answer{QByteArray(R"({"result":1})"), 200, 300});
        open(detail(QJsonArray{relation("甲", "20"), relation("乙", "40")}));
        QVERIFY(f.waitFor(kIsCollect));
        QCOMPARE(page(1)->lblImportCustomer()->text(), QStringLiteral("标为重要客户"));
        // Calls toggle twice in a row, without waiting for the first change's answer, and passes
        // null arguments and 0.
        screen->importantMark()->toggle(nullptr, nullptr, 0);
        screen->importantMark()->toggle(nullptr, nullptr, 0);
        QVERIFY(f.waitFor(kAddCollect));
        QTRY_COMPARE(page(1)->lblImportCustomer()->text(), QStringLiteral("取消重要客户"));
        // Gives a late second request time to reach the server before the count is checked, so
        // exactly one addCollect proves the second press was dropped.
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(kAddCollect), 1);
    }

    // Row heights follow the wrapped remark. A null remark shows as empty text, and an unparsable
    // createTime leaves the time label empty.
    void timeLineRowsGrowWithTheRemark()
    {
        const QString longRemark = QString(QStringLiteral("客户对户型很满意，下周带家人再来看一次样板间。")).repeated(4);
        QJsonArray history{
            QJsonObject{{"clientStatus", "50"}, {"remark", longRemark}, {"createTime", "2024-03-05 10:11:12"}},
            QJsonObject{{"clientStatus", "40"}, {"remark", QJsonValue()}, {"createTime", "bad"}},
            QJsonObject{{"clientStatus", "20"}, {"remark", "短"}, {"createTime", "2024-03-01 09:00:00"}},
            QJsonObject{{"clientStatus", "10"}, {"remark", "短"}, {"createTime", "2024-02-28 09:00:00"}},
        };
        open(detail(QJsonArray{relation("甲", "50", QJsonValue(), history)}));
        platform::TableView *table = page(0)->historyTable();
        QCOMPARE(table->numberOfRowsInSection(0), 4);
        const qreal w = table->width();
        const QFont font = platform::Label::systemFont(14);
        auto expected = [&](const QString &remark) {
            // Mirrors the expected row height: the placeholder text plus the remark, wrapped to
            // the table width less 150 in 14-point system font, plus 50. The prefix keeps the
            // measured height non-zero for an empty remark.
            return platform::Label::textSize(QStringLiteral("占位文字") + remark, font, QSizeF(w - 150, 1e6)).height() + 50;
        };
        QCOMPARE(table->rectForRowAtIndexPath(platform::IndexPath(0, 0)).height(), expected(longRemark));
        QCOMPARE(table->rectForRowAtIndexPath(platform::IndexPath(1, 0)).height(), expected(QString()));
        QVERIFY(table->rectForRowAtIndexPath(platform::IndexPath(0, 0)).height()
                > table->rectForRowAtIndexPath(platform::IndexPath(1, 0)).height() + 14);

        const QImage on = platform::ImageView::imageNamed(QStringLiteral("timeline_point_on.png")).toImage();
        const QImage off = platform::ImageView::imageNamed(QStringLiteral("timeline_point.png")).toImage();
        for (int row = 0; row < 4; ++row) {
            auto *cell = static_cast<TimeLineCell *>(table->cellForRowAtIndexPath(platform::IndexPath(row, 0)));
            // cellForRowAtIndexPath returns null for rows outside the visible area, and those rows
            // are skipped rather than failed.
            if (!cell)
                continue; // below the visible part
            // Only the first, newest row gets the filled point image, and every other row gets the
            // plain one.
            QCOMPARE(cell->imgPoint()->image().toImage(), row == 0 ? on : off);
        }
        auto *first = static_cast<TimeLineCell *>(table->cellForRowAtIndexPath(platform::IndexPath(0, 0)));
        QCOMPARE(first->lblRemark()->text(), longRemark);
        // The remark label must be at least the measured text height, allowing one pixel for
        // rounding.
        QVERIFY(first->lblRemark()->height() >= expected(longRemark) - 50 - 1);
        auto *second = static_cast<TimeLineCell *>(table->cellForRowAtIndexPath(platform::IndexPath(1, 0)));
        QCOMPARE(second->lblRemark()->text(), QString());
        QCOMPARE(second->lblTime()->text(), QString());
        QCOMPARE(second->lblTitle()->text(), QStringLiteral("已预约"));
    }
};

QTEST_MAIN(CustomerDetailTest)
#include "tst_customerdetail.moc"
