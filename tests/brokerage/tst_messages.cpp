// The personal messages: paging, the receiver by account, the rows and the
// detail.
#include "EarningsFixture.h"

#include "DevServerClient.h"
#include "ServerLog.h"
#include "brokerage/MyMessageCell.h"
#include "brokerage/MyMessageDetailViewController.h"
#include "brokerage/MyMessageViewController.h"
#include "platform/TableView.h"

#include <QJsonDocument>

namespace {

// Builds the path of one page of personal messages by putting the page number last, so pagePath(2)
// ends in "/getMyMsg/2"; the tests also count requests by this same path.
QString pagePath(int page)
{
    return QStringLiteral("/broker/rest/msg/getMyMsg/%1").arg(page);
}

// Builds a successful answer with count rows whose ids run from first to first + count - 1, so
// messagePage(4, 2, 2) gives ids "4" and "5". Every row has smsMsg "1", which rowsAndTheDetail
// shows is a plain message with no detail.
QByteArray messagePage(int first, int count, int pageNo)
{
    QJsonArray list;
    for (int i = first; i < first + count; ++i)
        list.append(QJsonObject{{"id", QString::number(i)},
                                {"smsMsg", "1"},
                                {"title", QStringLiteral("标题%1").arg(i)},
                                {"content", QStringLiteral("消息内容%1").arg(i)},
                                {"createTime", "2014-05-06 10:11:12"}});
    // pageNo works as the number of pages the screen may ask for: with 2, page 2 is asked and page
    // 3 never is. totalSize only counts this page's rows.
    const QJsonObject payload{{"resultList", list}, {"pageNo", pageNo}, {"totalSize", count}};
    return QJsonDocument(QJsonObject{{"result", 1}, {"objValue", payload}}).toJson();
}

} // namespace

class MessagesTest : public QObject
{
    Q_OBJECT

private:
    EarningsFixture f;
    // A QPointer, so it turns null if the screen is destroyed during teardown and is never left
    // dangling.
    QPointer<MyMessageViewController> messages;

    // The news tab's way: a child screen whose view lies in the tab's view.
    void host()
    {
        // Built fresh in each test, after the test has set the account and the server answers,
        // because hosting the screen starts the request for page 1.
        messages = new MyMessageViewController;
        f.host->addChildViewController(messages);
        messages->view()->setParent(f.host->view());
        messages->view()->setGeometry(0, 0, 320, 455);
        messages->view()->show();
        // Lets the view lay out and the first request go out before the test starts waiting.
        ScreenDriver::processEvents(10);
    }
    platform::TableView *table() const { return messages->tableview(); }
    void scrollTo(qreal y)
    {
        table()->setContentOffset(QPointF(0, y));
        // Pumps events after the offset changes so the screen's scroll handling runs and can ask
        // for the next page.
        ScreenDriver::processEvents(10);
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup()
    {
        f.tearDown();
    }

    // Maps broker type and sign-in state to the receiverType sent. A guest of type "0" sends "2",
    // while a signed-in "0" or "3" sends "1". Types "1" and "2" send "3", and any other type, such
    // as "7", sends an empty value.
    void receiverTypeByAccount_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("receiver");
        QTest::newRow("guest") << "0" << false << "2";
        QTest::newRow("broker") << "0" << true << "1";
        QTest::newRow("second kind") << "3" << true << "1";
        QTest::newRow("organisation") << "1" << true << "3";
        QTest::newRow("store") << "2" << true << "3";
        QTest::newRow("unknown") << "7" << true << "";
    }
    void receiverTypeByAccount()
    {
        QFETCH(QString, type);
        QFETCH(bool, signedIn);
        QFETCH(QString, receiver);
        // The shared data is set before host() because the query is built from it when page 1 is
        // asked for.
        MobileData &data = MobileData::sharedInstance();
        data.setUserToken(QStringLiteral("g1"));
        data.setBrokerType(type);
        // An empty phone number is what marks the account as not signed in.
        data.setTelNum(signedIn ? QStringLiteral("13800000000") : QString());
        f.server->setAnswer(pagePath(1), messagePage(1, 2, 1));
        host();
        QVERIFY(f.waitFor(pagePath(1)));
        const FakeServer::Request request = f.server->lastRequest();
        QCOMPARE(request.query.value("receiverType"), receiver);
        // The user token goes out twice, as both id and checkAccount.
        QCOMPARE(request.query.value("id"), QStringLiteral("g1"));
        QCOMPARE(request.query.value("checkAccount"), QStringLiteral("g1"));
        QCOMPARE(messages->messages().count(), 2);
    }

    // Three rows do not fill the 455-high view, so the last row is on screen at once and page 2 is
    // asked for without scrolling. Page 2 brings the total to 5 rows. Since the page count is 2,
    // no page 3 follows, even after waiting 100 ms more.
    void furtherPagesWhileThePageCountAllows()
    {
        EarningsFixture::signInAs("0");
        f.server->setAnswer(pagePath(1), messagePage(1, 3, 2));
        f.server->setAnswer(pagePath(2), messagePage(4, 2, 2));
        host();
        // The last of three rows shows at once, so page 2 follows.
        QVERIFY(f.waitFor(pagePath(2)));
        QVERIFY(ScreenDriver::waitUntil([&] { return messages->messages().count() == 5; }));
        ScreenDriver::processEvents(100);
        QCOMPARE(f.server->requestCount(QStringLiteral("/broker/rest/msg/getMyMsg/3")), 0);
        // The loaded rows are also kept in the shared MobileData list, not only in the screen's
        // own model.
        QCOMPARE(MobileData::sharedInstance().myMessageArr().size(), 5);
        QCOMPARE(table()->numberOfRowsInSection(0), 5);
    }

    // Fifteen rows fill the view, so page 2 waits for a scroll to the bottom. A dropped connection
    // keeps the 15 rows and clears the loading flag, and later scrolls can then ask again.
    void aFailedPageIsAskedAgainAndAPageIsAskedOnce()
    {
        EarningsFixture::signInAs("0");
        f.server->setAnswer(pagePath(1), messagePage(1, 15, 3));
        f.server->setDropConnection(pagePath(2));
        host();
        QVERIFY(f.waitFor(pagePath(1)));
        QCOMPARE(f.server->requestCount(pagePath(2)), 0);
        scrollTo(table()->maximumContentOffset().y());
        QVERIFY(f.waitFor(pagePath(2)));
        ScreenDriver::processEvents(100);
        QCOMPARE(messages->messages().count(), 15);
        QVERIFY(!messages->messages().isLoading());
        // The failed attempts are counted first so that the check below only counts the asks that
        // come after this point.
        const int failed = f.server->requestCount(pagePath(2));

        // Asked again; shown twice while under way, asked once.
        FakeServer::Answer late;
        late.body = messagePage(16, 10, 3);
        // The 300 ms delay keeps the retry under way while the second scroll to the bottom
        // happens, so the count rises by exactly one only if a page already being loaded is not
        // asked for again.
        late.delayMs = 300;
        f.server->setAnswer(pagePath(2), late);
        scrollTo(0);
        scrollTo(table()->maximumContentOffset().y());
        scrollTo(0);
        scrollTo(table()->maximumContentOffset().y());
        QVERIFY(ScreenDriver::waitUntil([&] { return messages->messages().count() == 25; }));
        QCOMPARE(f.server->requestCount(pagePath(2)), failed + 1);
    }

    void aFailedAnswerOrRefusalOfPageOne()
    {
        EarningsFixture::signInAs("0");
        f.server->setAnswer(pagePath(1), messagePage(1, 2, 1));
        host();
        QVERIFY(ScreenDriver::waitUntil([&] { return messages->messages().count() == 2; }));
        // A failure leaves the rows.
        f.server->setDropConnection(pagePath(1));
        // This notification reloads from page 1. waitFor(..., 2) waits for that second request of
        // page 1.
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("loadMyMessage_notification"));
        QVERIFY(f.waitFor(pagePath(1), 2));
        ScreenDriver::processEvents(100);
        QCOMPARE(messages->messages().count(), 2);
        // After the failure no progress indicator is left on screen.
        QVERIFY(!f.driver->find<platform::ProgressHUD>());
        // An empty page 1 empties the list.
        f.server->setAnswer(pagePath(1), messagePage(1, 0, 0));
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("loadMyMessage_notification"));
        QVERIFY(ScreenDriver::waitUntil([&] { return messages->messages().count() == 0; }));
        QCOMPARE(table()->numberOfRowsInSection(0), 0);
    }

    // After two pages give 15 + 3 = 18 rows, reloading page 1 replaces the rows instead of adding
    // to them. That leaves 4 rows starting at id "100", and page 1 is asked for twice in total.
    void openingTheTabAgainStartsFromPageOne()
    {
        EarningsFixture::signInAs("0");
        f.server->setAnswer(pagePath(1), messagePage(1, 15, 2));
        f.server->setAnswer(pagePath(2), messagePage(16, 3, 2));
        host();
        QVERIFY(f.waitFor(pagePath(1)));
        scrollTo(table()->maximumContentOffset().y());
        QVERIFY(ScreenDriver::waitUntil([&] { return messages->messages().count() == 18; }));
        f.server->setAnswer(pagePath(1), messagePage(100, 4, 1));
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("loadMyMessage_notification"));
        QVERIFY(ScreenDriver::waitUntil([&] { return messages->messages().count() == 4; }));
        QCOMPARE(messages->messages().at(0).value("id").toString(), QStringLiteral("100"));
        QCOMPARE(f.server->requestCount(pagePath(1)), 2);
    }

    void rowsAndTheDetail()
    {
        EarningsFixture::signInAs("0");
        // Row 0 is a detail message (smsMsg "2") and row 1 is a plain one. Row 2 has null smsMsg
        // and content and a date without a time.
        f.server->setAnswer(pagePath(1), R"({"result":1,"objValue":{"pageNo":1,"resultList":[
            {"smsMsg":"2","title":"佣金到账","content":"您的佣金已发放，请查收。","createTime":"2014-05-06 10:11:12"},
            {"smsMsg":"1","title":"不显示","content":"普通消息","createTime":"2014-05-07 08:00:00"},
            {"smsMsg":null,"content":null,"createTime":"2014-05-08"}]}})");
        host();
        QVERIFY(ScreenDriver::waitUntil([&] { return messages->messages().count() == 3; }));
        auto cellAt = [&](int r) {
            return qobject_cast<MyMessageCell *>(table()->cellForRowAtIndexPath(platform::IndexPath(r, 0)));
        };
        // A detail row shows its title and has an accessory, while a plain row shows its content
        // and has none. The time label keeps only the date part of createTime.
        QCOMPARE(cellAt(0)->contentLabel()->text(), QStringLiteral("佣金到账"));
        QVERIFY(cellAt(0)->accessoryView());
        QCOMPARE(cellAt(0)->timeLabel()->text(), QStringLiteral("2014-05-06"));
        QCOMPARE(cellAt(1)->contentLabel()->text(), QStringLiteral("普通消息"));
        QVERIFY(!cellAt(1)->accessoryView());
        QCOMPARE(cellAt(2)->contentLabel()->text(), QString());
        QCOMPARE(cellAt(2)->timeLabel()->text(), QStringLiteral("2014-05-08"));
        // A row with no text is 40 high, while the row whose title takes up space is taller.
        QCOMPARE(table()->rectForRowAtIndexPath(platform::IndexPath(2, 0)).height(), 40.0);
        QVERIFY(table()->rectForRowAtIndexPath(platform::IndexPath(0, 0)).height() > 40.0);
        // The time sits under the text.
        QVERIFY(cellAt(1)->timeView()->y() >= cellAt(1)->contentLabel()->geometry().bottom());

        // A plain message opens nothing.
        f.driver->click(cellAt(1));
        // Clicking a plain row presents nothing and leaves no row selected.
        ScreenDriver::processEvents(50);
        QVERIFY(!f.host->presentedViewController());
        QVERIFY(!table()->indexPathForSelectedRow().isValid());

        // Clicking the detail row presents a navigation controller whose top screen shows the
        // heading, the title, the full createTime and the content.
        f.driver->click(cellAt(0));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.host->presentedViewController() != nullptr; }));
        QVERIFY(f.driver->findByText(QStringLiteral("详情")));
        QVERIFY(f.driver->findByText(QStringLiteral("佣金到账")));
        QVERIFY(f.driver->findByText(QStringLiteral("2014-05-06 10:11:12")));
        QVERIFY(f.driver->findByText(QStringLiteral("您的佣金已发放，请查收。")));
        auto *nav = qobject_cast<platform::NavigationController *>(f.host->presentedViewController());
        QVERIFY(nav);
        auto *detail = qobject_cast<MyMessageDetailViewController *>(nav->topViewController());
        QVERIFY(detail);
        // Going back must dismiss the presented controller again.
        detail->backClicked();
        QVERIFY(ScreenDriver::waitUntil([&] { return f.host->presentedViewController() == nullptr; }));
    }

    void readingPageOneLowersTheUnreadCount()
    {
        // Runs against the development server, so the server log is turned off and the base URL is
        // pointed at it.
        ServerLog::setEnabled(false);
        DevServerClient dev;
        platform::Config::instance().setBaseUrl(dev.base());
        EarningsFixture::signInAs("0", QStringLiteral("10086"));
        const QString unread = DevServerClient::acct(QStringLiteral("rest/msg/getMyUnreadMsgNum?id=10086"),
                                                     QStringLiteral("10086"), QStringLiteral("1"));
        // The unread count for account 10086 must start above zero, so that the drop can be seen.
        const int before = int(JsonReader::integer(dev.get(unread).obj()));
        QVERIFY(before > 0);
        host();
        QVERIFY(ScreenDriver::waitUntil([&] { return messages->messages().count() > 0; }));
        QVERIFY(ScreenDriver::waitUntil([&] { return !messages->messages().isLoading(); }));
        ScreenDriver::processEvents(200);
        const int read = messages->messages().count();
        // Reading page 1 lowers the unread count by the number of rows shown, but never below
        // zero. For example, 5 unread with 3 shown leaves 2, and 2 unread with 3 shown leaves 0.
        QCOMPARE(int(JsonReader::integer(dev.get(unread).obj())), std::max(0, before - read));
    }
};

QTEST_MAIN(MessagesTest)
#include "tst_messages.moc"
