// The points page with the daily sign-in, and the points history.
#include "EarningsFixture.h"

#include "DevServer.h"
#include "DevServerClient.h"
#include "ServerLog.h"
#include "brokerage/EarnScoreViewController.h"
#include "brokerage/MyIntegrateTimeLineCell.h"
#include "brokerage/MyIntegrateViewController.h"
#include "platform/ImageView.h"
#include "platform/NavigationBar.h"
#include "platform/TableView.h"
#include "support/ExtremeNumbers.h"

#include <QHostAddress>

namespace {

// u1 is the account that signInAs("0") leaves signed in. The sign-in test checks it as
// checkAccount.
const QString kScore = QStringLiteral("/broker/rest/broker/getBrokerIntegral/u1");
const QString kDayMark = QStringLiteral("/broker/rest/broker/dayMark/u1");
const QString kHistory = QStringLiteral("/broker/rest/broker/getIntegral");

// Puts the three values in as raw JSON, so callers write their own quotes. R"("820")" gives a
// string, "5" a number and "null" a null, which lets the tests mix the types.
QByteArray scoreAnswer(const QString &integral, const QString &integrals, const QString &isMark)
{
    return QStringLiteral(R"({"result":1,"objValue":{"integral":%1,"integrals":%2,"isMark":%3}})")
        .arg(integral, integrals, isMark)
        .toUtf8();
}

} // namespace

class PointsTest : public QObject
{
    Q_OBJECT

private:
    EarningsFixture f;
    QPointer<platform::NavigationController> home;
    // A QPointer, so leavingShowsTheTabBar... can wait for the popped screen to be destroyed.
    QPointer<EarnScoreViewController> earn;

    // The home tab's stack with the points page pushed on it.
    void openEarnScore()
    {
        home = new platform::NavigationController(new platform::ViewController);
        f.driver->window()->setRootViewController(home);
        // The root stack starts with its bar hidden. The points page is expected to show the bar
        // and to hide it again on the way back.
        home->setNavigationBarHidden(true);
        earn = new EarnScoreViewController;
        home->pushViewController(earn, false);
        ScreenDriver::processEvents(10);
    }
    platform::Button *signInButton() const
    {
        return qobject_cast<platform::Button *>(f.driver->findByName(QStringLiteral("everyDaySighBtn")));
    }
    // Compares pixels, because the cell's pixmap and the named image are separate objects. A null
    // pixmap never matches.
    static bool samePicture(const QPixmap &shown, const QString &name)
    {
        return !shown.isNull() && shown.toImage() == platform::ImageView::imageNamed(name).toImage();
    }

private Q_SLOTS:
    void init()
    {
        f.setUp();
        EarningsFixture::signInAs("0");
    }
    void cleanup() { f.tearDown(); }

    // integral fills today's circle and integrals the total. isMark "0", as a string or a number,
    // leaves the button pressable as "签到". "1" or a missing mark disables it as "已完成", and a null
    // integral leaves the label empty.
    void thePointsAnswerFillsTheCircles_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("mayPress");
        QTest::newRow("not signed in today") << scoreAnswer("0", R"("820")", R"("0")") << "0" << "820" << true;
        QTest::newRow("signed in today") << scoreAnswer(R"("100")", "920", R"("1")") << "100" << "920" << false;
        QTest::newRow("mark as a number") << scoreAnswer("null", "5", "0") << "" << "5" << true;
        QTest::newRow("mark missing") << QByteArray(R"({"result":1,"objValue":{"integral":3}})") << "3" << ""
                                      << false;
    }
    void thePointsAnswerFillsTheCircles()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, today);
        QFETCH(QString, total);
        QFETCH(bool, mayPress);
        f.server->setAnswer(kScore, answer);
        openEarnScore();
        QVERIFY(f.waitFor(kScore));
        QCOMPARE(f.server->lastRequest().query.value("checkAccountType"), QStringLiteral("1"));
        QCOMPARE(f.textOf("todayScoreLabel"), today);
        QCOMPARE(f.textOf("totalScoreLabel"), total);
        QCOMPARE(signInButton()->isEnabled(), mayPress);
        QCOMPARE(signInButton()->currentTitle(), mayPress ? QStringLiteral("签到") : QStringLiteral("已完成"));
        QVERIFY(f.driver->findByText(QStringLiteral("详细内容")));
        // The four cards that earn points are listed by their titles.
        for (const char *card : {"每日签到", "案场签到", "参加案场活动", "定向资源介绍"})
            QVERIFY(f.driver->findByText(QString::fromUtf8(card)));
        // No rule button is shown, and the page has made the navigation bar visible again.
        QVERIFY(!f.driver->findByName(QStringLiteral("ruleButton")));
        QVERIFY(!home->isNavigationBarHidden());
    }

    void aRefusedPointsAnswerShowsTheNotice()
    {
        // A refused answer shows the notice and fills nothing, even though it carries figures. The
        // button stays disabled although isMark is "0".
        f.server->setAnswer(kScore, R"({"result":0,"value":"x","objValue":{"integral":5,"isMark":"0"}})");
        openEarnScore();
        QVERIFY(f.waitFor(kScore));
        QVERIFY(f.notices->messages.contains(QStringLiteral("没有数据哦")));
        QCOMPARE(f.textOf("todayScoreLabel"), QString());
        QVERIFY(!signInButton()->isEnabled());
    }

    // A result of 1 or false both end in an alert showing the server's value and a disabled
    // button. A dropped connection shows no alert and leaves the button enabled, so the user can
    // try again.
    void signingIn_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << QByteArray(R"({"result":1,"value":"签到成功，获得100积分"})") << false
                                  << "签到成功，获得100积分";
        QTest::newRow("refused") << QByteArray(R"({"result":false,"value":"今天已经签到过了"})") << false
                                 << "今天已经签到过了";
        QTest::newRow("failed") << QByteArray() << true << "";
    }
    void signingIn()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, drop);
        QFETCH(QString, message);
        f.server->setAnswer(kScore, scoreAnswer("0", "800", R"("0")"));
        if (drop)
            f.server->setDropConnection(kDayMark);
        else
            f.server->setAnswer(kDayMark, answer);
        openEarnScore();
        QVERIFY(f.waitFor(kScore));
        f.driver->click(signInButton());
        QVERIFY(f.waitFor(kDayMark));
        ScreenDriver::processEvents(50);
        // value(0) gives an empty request if none was recorded, so the check fails instead of
        // reading past the end of the list.
        QCOMPARE(f.server->requests(kDayMark).value(0).query.value("checkAccount"), QStringLiteral("u1"));
        if (drop) {
            QVERIFY(f.driver->alerts().isEmpty());
            QVERIFY(signInButton()->isEnabled());
            return;
        }
        const ScreenDriver::AlertInfo alert = f.driver->topAlert();
        QCOMPARE(alert.title, QString());
        QCOMPARE(alert.message, message);
        QCOMPARE(alert.buttons, QStringList{QStringLiteral("确定")});
        QVERIFY(!signInButton()->isEnabled());
        QCOMPARE(signInButton()->currentTitle(), QStringLiteral("已完成"));
        // The figures are not asked again.
        QCOMPARE(f.server->requestCount(kScore), 1);
    }

    void leavingShowsTheTabBarAndHidesTheNavigationBar()
    {
        // Records the posts of this notification, so the test can check it is sent exactly once on
        // leaving.
        PostRecorder posted(QStringLiteral("showSystemTabbar_notification"));
        f.server->setAnswer(kScore, scoreAnswer("0", "800", R"("1")"));
        openEarnScore();
        QVERIFY(f.waitFor(kScore));
        QVERIFY(!home->isNavigationBarHidden());
        // Going back posts the tab-bar notification, hides the bar at once and pops the page. Only
        // the root is then left on the stack.
        earn->backClicked();
        QCOMPARE(posted.posted, QStringList{"showSystemTabbar_notification"});
        QVERIFY(home->isNavigationBarHidden());
        QVERIFY(ScreenDriver::waitUntil([&] { return earn.isNull(); }));
        QCOMPARE(home->viewControllers().size(), 1);
    }

    void signingInOnceADayAgainstTheDevelopmentServer()
    {
        ServerLog::setEnabled(false);
        DevServer dev;
        QString error;
        QVERIFY2(dev.loadData({}, &error), qPrintable(error));
        // Port 0 lets the system pick a free port. The base URL is then built from the port
        // returned.
        const quint16 port = dev.listen(QHostAddress::LocalHost, 0);
        QVERIFY(port != 0);
        platform::Config::instance().setBaseUrl(QStringLiteral("http://127.0.0.1:%1/broker").arg(port));
        EarningsFixture::signInAs("0", QStringLiteral("10086"));

        openEarnScore();
        QVERIFY(ScreenDriver::waitUntil([&] { return signInButton()->isEnabled(); }));
        // The total is read only once the button is enabled, meaning the figures have arrived.
        const QString before = f.textOf("totalScoreLabel");
        f.driver->click(signInButton());
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->alerts().isEmpty(); }));
        QVERIFY(f.driver->topAlert().message.startsWith(QStringLiteral("签到成功")));
        // Clears the success alert so it does not stay over the next visit.
        f.clearAlerts();

        // A second visit the same day: the sign-in is done.
        earn->backClicked();
        QVERIFY(ScreenDriver::waitUntil([&] { return earn.isNull(); }));
        earn = new EarnScoreViewController;
        home->pushViewController(earn, false);
        QVERIFY(ScreenDriver::waitUntil([&] { return f.textOf("todayScoreLabel") != QString(); }));
        QVERIFY(!signInButton()->isEnabled());
        // A second visit on the same day finds the sign-in done, and the total has grown by the
        // 100 points, for example from 800 to 900.
        QCOMPARE(f.textOf("totalScoreLabel").toInt(), before.toInt() + 100);

        // The points history lists the sign-in first.
        auto *history = MyIntegrateViewController::open(home->viewControllers().first());
        QVERIFY(history);
        QVERIFY(ScreenDriver::waitUntil([&] { return !history->aryDatas().isEmpty(); }));
        // The newest record is the sign-in, whose source "6" stands for the daily sign-in in
        // sourceTitles.
        QCOMPARE(history->aryDatas().first()._sourceType, QStringLiteral("6"));
        QCOMPARE(f.textOf("lblTotalIntegrate"), f.textOf("totalScoreLabel"));
    }

    void theHistorySumsItsRecordsAndNamesTheirSources()
    {
        // integral comes as a number, a string and null, and sourceType as a string and the number
        // 12. The total is 20 + 30 = 50, with null adding nothing.
        f.server->setAnswer(kHistory, R"({"result":1,"objValue":[
            {"id":"1","brokerId":"u1","integral":20,"sourceId":"","sourceType":"6","createTime":"2014-05-06 10:11:12"},
            {"id":"2","brokerId":"u1","integral":"30","sourceId":"","sourceType":12,"createTime":"2014-05-07"},
            {"id":"3","brokerId":"u1","integral":null,"sourceId":"","sourceType":"9","createTime":null}]})");
        auto *history = MyIntegrateViewController::open(f.host);
        QVERIFY(f.waitFor(kHistory));
        QCOMPARE(f.server->lastRequest().query.value("id"), QStringLiteral("u1"));
        QCOMPARE(f.textOf("lblTotalIntegrate"), QStringLiteral("50"));
        platform::TableView *table = f.driver->find<platform::TableView>(QStringLiteral("tbView"));
        QVERIFY(table);
        QCOMPARE(table->numberOfRowsInSection(0), 3);
        // Source 12 has no title and "9" is the article share. A null integral shows a bare "+".
        // Only a createTime with a time part shows its date, so "2014-05-07" shows none.
        const QStringList titles = {QStringLiteral("每日签到"), QString(), QStringLiteral("分享文章")};
        const QStringList points = {QStringLiteral("+20"), QStringLiteral("+30"), QStringLiteral("+")};
        const QStringList dates = {QStringLiteral("2014-05-06"), QString(), QString()};
        for (int r = 0; r < 3; ++r) {
            auto *cell = qobject_cast<MyIntegrateTimeLineCell *>(table->cellForRowAtIndexPath(platform::IndexPath(r, 0)));
            QVERIFY(cell);
            QCOMPARE(cell->lblTitle()->text(), titles[r]);
            QCOMPARE(cell->lblIntegrate()->text(), points[r]);
            QCOMPARE(cell->lblTime()->text(), dates[r]);
            // Only row 0 gets the highlighted point. Every row is 70 high.
            QVERIFY(samePicture(cell->imgPoint()->image(),
                                r == 0 ? QStringLiteral("timeline_point_on.png") : QStringLiteral("timeline_point.png")));
            QCOMPARE(table->rectForRowAtIndexPath(platform::IndexPath(r, 0)).height(), 70.0);
        }
        QVERIFY(!f.driver->findByName(QStringLiteral("ruleButton")));
        Q_UNUSED(history);
    }

    // The total of the history with a record past every range: it stops
    // at the reader's end instead of overflowing.
    void extremeNumbersStayInRange_data()
    {
        ExtremeNumbers::addTable();
    }
    void extremeNumbersStayInRange()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, integer);
        // The second record's integral is the table's raw JSON text. The expected total is
        // ExtremeNumbers::boundedSum of 2720 and the table's value.
        f.server->setAnswer(kHistory, R"({"result":1,"objValue":[{"integral":2720,"sourceType":"6"},{"integral":)" + json
                                          + R"(,"sourceType":"6"}]})");
        MyIntegrateViewController::open(f.host);
        QVERIFY(f.waitFor(kHistory));
        QCOMPARE(f.textOf("lblTotalIntegrate"), QString::number(ExtremeNumbers::boundedSum(qint64(2720), integer)));
    }

    void onlyTheFirstRowIsHighlightedAfterScrolling()
    {
        QString records;
        // Thirty records of 1 point each, so the total is 30, and the table is far taller than the
        // view.
        for (int i = 0; i < 30; ++i)
            records += QStringLiteral(R"(%1{"integral":1,"sourceType":"2","createTime":"2014-05-06 10:11:12"})")
                           .arg(i ? "," : "");
        f.server->setAnswer(kHistory, QStringLiteral(R"({"result":1,"objValue":[%1]})").arg(records).toUtf8());
        MyIntegrateViewController::open(f.host);
        QVERIFY(f.waitFor(kHistory));
        QCOMPARE(f.textOf("lblTotalIntegrate"), QStringLiteral("30"));
        platform::TableView *table = f.driver->find<platform::TableView>(QStringLiteral("tbView"));
        // Scrolling to the bottom and back makes cells get reused. The check then proves that the
        // highlight stays on row 0 and does not follow a reused cell.
        table->setContentOffset(table->maximumContentOffset());
        ScreenDriver::processEvents(10);
        table->setContentOffset(QPointF(0, 0));
        ScreenDriver::processEvents(10);
        for (platform::TableViewCell *cell : table->visibleCells()) {
            const int row = table->indexPathForCell(cell).row;
            QVERIFY(samePicture(static_cast<MyIntegrateTimeLineCell *>(cell)->imgPoint()->image(),
                                row == 0 ? QStringLiteral("timeline_point_on.png") : QStringLiteral("timeline_point.png")));
        }
    }

    void anEmptyOrRefusedHistory_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("alert");
        // An empty list shows a total of "0" with no alert. A refusal leaves the total empty and
        // alerts the server's value, and both leave no rows.
        QTest::newRow("empty") << QByteArray(R"({"result":1,"objValue":[]})") << "0" << "";
        QTest::newRow("refused") << QByteArray(R"({"result":0,"value":"经纪人不存在"})") << "" << "经纪人不存在";
    }
    void anEmptyOrRefusedHistory()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, total);
        QFETCH(QString, alert);
        f.server->setAnswer(kHistory, answer);
        MyIntegrateViewController::open(f.host);
        QVERIFY(f.waitFor(kHistory));
        QCOMPARE(f.textOf("lblTotalIntegrate"), total);
        QCOMPARE(f.driver->find<platform::TableView>(QStringLiteral("tbView"))->numberOfRowsInSection(0), 0);
        QCOMPARE(f.driver->topAlert().message, alert);
    }

    void theHistorySlidesInAndOut()
    {
        f.server->setAnswer(kHistory, R"({"result":1,"objValue":[]})");
        // The history is added as a child of the host and shows its title. backPress removes it
        // again and destroys it.
        QPointer<MyIntegrateViewController> history = MyIntegrateViewController::open(f.host);
        QVERIFY(f.waitFor(kHistory));
        QVERIFY(f.driver->findByText(QStringLiteral("我的积分")));
        QCOMPARE(f.host->childViewControllers().size(), 1);
        history->backPress();
        QVERIFY(ScreenDriver::waitUntil([&] { return history.isNull(); }));
        QVERIFY(f.host->childViewControllers().isEmpty());
    }

    void sourceTitles_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("title");
        // Sources "1" to "11" map to these titles in order. "0" and "12", just outside that range,
        // map to an empty title.
        const char *titles[] = {"app注册", "app登录", "预约后台确认", "推荐后台确认", "案场签到", "每日签到",
                                "定向资源介绍", "实名认证为经纪人", "分享文章", "房子成交数量为2-4套",
                                "房子成交数量为大于4套"};
        for (int i = 0; i < 11; ++i)
            QTest::newRow(qPrintable(QString::number(i + 1))) << QString::number(i + 1) << QString::fromUtf8(titles[i]);
        QTest::newRow("0") << "0" << "";
        QTest::newRow("12") << "12" << "";
    }
    void sourceTitles()
    {
        QFETCH(QString, source);
        QFETCH(QString, title);
        QCOMPARE(MyIntegrateViewController::sourceTitle(source), title);
    }
};

QTEST_MAIN(PointsTest)
#include "tst_points.moc"
