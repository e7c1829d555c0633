// The commission screen: its three tabs by account type, the pages' totals,
// further pages, ticking and summing rows, applying and confirming, and the
// rows' texts in every layout.
#include "EarningsFixture.h"

#include "brokerage/CommissionCell.h"
#include "brokerage/CommissionListView.h"
#include "brokerage/CommissionRecord.h"
#include "brokerage/Commission_WaitForCell.h"
#include "brokerage/MyCommissionViewController.h"
#include "platform/AnimationSpeed.h"
#include "platform/TableView.h"
#include "shell/ServerAnswer.h"
#include "support/ExtremeNumbers.h"
#include "widgets/TabView.h"

#include <algorithm>
#include <QJsonDocument>

namespace {

// The broker list for page 1; pages 2 and 3 have their own paths (the next two constants), while a
// store asks every page on the one store path and names the page in its pageNo query.
const QString kBrokerList = QStringLiteral("/broker/rest/broker/brokerageList/1");
const QString kBrokerList2 = QStringLiteral("/broker/rest/broker/brokerageList/2");
const QString kBrokerList3 = QStringLiteral("/broker/rest/broker/brokerageList/3");
// The store list path serves first and further pages alike, so the store tests must set its answer
// anew before each further page.
const QString kStoreList = QStringLiteral("/broker/rest/org/getSubOrgBrokerageList");
const QString kApply = QStringLiteral("/broker/rest/broker/applyBrokerage");
const QString kStoreApply = QStringLiteral("/broker/rest/org/applyBrokerage");
// The path carries the signed-in id u1 and the row id c7, so it only matches the confirmation of
// row c7 in confirmingAPaidCommission.
const QString kConfirm = QStringLiteral("/broker/rest/broker/updateBrokerageState/u1/c7");
const QString kStoreConfirm = QStringLiteral("/broker/rest/org/sureBrokerage");

// Builds one commission record as the lists carry it. brokerageId is "b" plus the id, so row c1
// has brokerageId bc1; broker calls send the id (c1) and store calls send the brokerageId (bc1),
// as the apply and confirm checks show.
QJsonObject row(const QString &id, const QJsonValue &amount, const QString &status)
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("brokerageId"), QString(QStringLiteral("b") + id));
    o.insert(QStringLiteral("amount"), amount);
    o.insert(QStringLiteral("status"), status);
    o.insert(QStringLiteral("clientName"), QStringLiteral("李四"));
    o.insert(QStringLiteral("buildingName"), QStringLiteral("阳光城"));
    o.insert(QStringLiteral("createDate"), QStringLiteral("2014-05-06 10:11:12"));
    o.insert(QStringLiteral("createTime"), QStringLiteral("2014-06-07 08:00:00"));
    o.insert(QStringLiteral("applyTime"), QStringLiteral("2014-07-01 09:00:00"));
    o.insert(QStringLiteral("financeDate"), QStringLiteral("2014-08-02 10:00:00"));
    o.insert(QStringLiteral("brokerName"), QStringLiteral("王五"));
    return o;
}

// Makes count rows with ids c<first> onward and amount i*100 as a string. For example, rows(3,
// "30", 11) gives c11, c12 and c13 with 1100, 1200 and 1300. Status "30" is the one the first tab
// asks for.
QJsonArray rows(int count, const QString &status = QStringLiteral("30"), int first = 1)
{
    QJsonArray out;
    for (int i = first; i < first + count; ++i)
        out.append(row(QStringLiteral("c%1").arg(i), QString::number(i * 100), status));
    return out;
}

// Wraps rows in a successful broker answer. amounts is shown as the page's top total, and
// totalSize is what the broker's further-page rule compares the loaded rows with.
QByteArray brokerPage(const QJsonArray &list, const QJsonValue &amounts, const QJsonValue &totalSize)
{
    const QJsonObject payload{{"resultList", list}, {"amounts", amounts}, {"totalSize", totalSize}};
    return QJsonDocument(QJsonObject{{"result", 1}, {"value", ""}, {"objValue", payload}}).toJson();
}

// A store answer has the rows directly as objValue and its total under paramMap.brokerageNum. It
// has no totalSize, so a store decides on further pages from the rows alone.
QByteArray storePage(const QJsonArray &list, const QJsonValue &total)
{
    return QJsonDocument(QJsonObject{{"result", 1}, {"objValue", list}, {"paramMap", QJsonObject{{"brokerageNum", total}}}})
        .toJson();
}

} // namespace

// Drives the commission screen through the fixture's fake server and screen driver. Each test
// signs in as an account type first ("0" broker, "2" store, "3" the second kind), sets the
// server's answers, then opens the screen on a tab.
class CommissionsTest : public QObject
{
    Q_OBJECT

private:
    // Set up and torn down around every test function and every data row, so answers, requests and
    // alerts never carry over.
    EarningsFixture f;
    // A guarded pointer, so it turns null once the screen is destroyed; page() relies on that.
    QPointer<MyCommissionViewController> screen;

    // Opens the screen on the given tab and waits until the open callback reports the slide-in
    // done. The short event pass after it lets the first list request go out before the test
    // checks for it.
    void open(int tab)
    {
        bool slid = false;
        screen = MyCommissionViewController::open(f.host, tab, [&slid] { slid = true; });
        QVERIFY(screen);
        QVERIFY(ScreenDriver::waitUntil([&] { return slid; }));
        ScreenDriver::processEvents(10);
    }
    // Gives nullptr when the screen is gone; callers dereference it, so they call it only while
    // the screen lives.
    CommissionListView *page(int tab) const { return screen ? screen->listPage(tab) : nullptr; }
    // Collects the cells of one type from section 0 of a tab's table. Rows whose cell is not made
    // or is of another type fail the qobject_cast and are skipped, so the list can be shorter than
    // the row count.
    template<typename Cell>
    QList<Cell *> cells(int tab) const
    {
        QList<Cell *> out;
        platform::TableView *table = page(tab)->tbView();
        const int count = table->numberOfRowsInSection(0);
        for (int r = 0; r < count; ++r)
            if (auto *c = qobject_cast<Cell *>(table->cellForRowAtIndexPath(platform::IndexPath(r, 0))))
                out.append(c);
        return out;
    }
    // The cell of row r on the waiting tab, or null if there is none or it is not a waiting cell.
    Commission_WaitForCell *waitingRow(int r) const
    {
        return qobject_cast<Commission_WaitForCell *>(
            page(0)->tbView()->cellForRowAtIndexPath(platform::IndexPath(r, 0)));
    }
    // The list stops at its end, as after a flick to the bottom.
    void stopAtEnd(int tab)
    {
        // Moving the offset alone does not end a scroll; the delegate's end-of-deceleration
        // callback is called by hand, and in these tests that is what makes the list ask its next
        // page.
        platform::TableView *table = page(tab)->tbView();
        table->setContentOffset(table->maximumContentOffset());
        table->tableDelegate()->scrollViewDidEndDecelerating(table);
        ScreenDriver::processEvents(10);
    }
    // A failed QVERIFY here only leaves this helper, so callers go on and fail later on the sum or
    // selection checks.
    void tick(int r)
    {
        Commission_WaitForCell *cell = waitingRow(r);
        QVERIFY(cell);
        f.driver->click(cell->btnCheckBox());
    }
    // Looks the apply button up within tab 0, the only tab with ticking and applying.
    void pressApply() { f.driver->click(f.driver->findByName(QStringLiteral("applyButton"), page(0))); }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup()
    {
        f.tearDown();
    }

    // Tab 0 asks status "30", tab 1 the three codes "40,50,60", tab 2 "100", for every account
    // type.
    void eachTabAsksItsFirstPageByAccount_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("status");
        QTest::newRow("broker waiting") << "0" << 0 << "30";
        QTest::newRow("broker in progress") << "0" << 1 << "40,50,60";
        QTest::newRow("second kind done") << "3" << 2 << "100";
        QTest::newRow("store waiting") << "2" << 0 << "30";
        QTest::newRow("store in progress") << "2" << 1 << "40,50,60";
        QTest::newRow("store done") << "2" << 2 << "100";
    }
    void eachTabAsksItsFirstPageByAccount()
    {
        QFETCH(QString, type);
        QFETCH(int, tab);
        QFETCH(QString, status);
        EarningsFixture::signInAs(type);
        // The rows' own status is the first two characters of the asked status: "30" stays "30",
        // "40,50,60" gives "40", and "100" gives "10". Both list paths are answered, so the call
        // that is expected has an answer whichever account is signed in.
        f.server->setAnswer(kBrokerList, brokerPage(rows(2, status.left(2)), "300", 2));
        f.server->setAnswer(kStoreList, storePage(rows(2, status.left(2)), "300"));
        open(tab);
        const bool store = type == QLatin1String("2");
        const QString path = store ? kStoreList : kBrokerList;
        QVERIFY(f.waitFor(path));
        // Exactly one request: only the tab shown loads its list, and the other two stay empty
        // (checked in the loop below).
        QCOMPARE(f.server->requestCount(), 1);
        const FakeServer::Request request = f.server->lastRequest();
        QCOMPARE(request.query.value("status"), status);
        // A store pages by pageNo and pageSize of 10 under its orgId; a broker is named by
        // brokerId. Both carry checkAccount.
        if (store) {
            QCOMPARE(request.query.value("pageNo"), QStringLiteral("1"));
            QCOMPARE(request.query.value("pageSize"), QStringLiteral("10"));
            QCOMPARE(request.query.value("orgId"), QStringLiteral("u1"));
        } else {
            QCOMPARE(request.query.value("brokerId"), QStringLiteral("u1"));
        }
        QCOMPARE(request.query.value("checkAccount"), QStringLiteral("u1"));
        QCOMPARE(screen->selectdeIndex(), tab);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(ScreenDriver::isShown(page(i)), i == tab);
            QCOMPARE(page(i)->rows().count(), i == tab ? 2 : 0);
        }
        // The top total is the answer's amounts (broker) or brokerageNum (store), here "300", with
        // the 元 unit next to it.
        QCOMPARE(f.textOf(QStringLiteral("lblTotalNum_Top"), page(tab)), QStringLiteral("300"));
        QVERIFY(f.driver->findByText(QStringLiteral("元"), page(tab)));
    }

    // Ticking rows 0 and 1 sums 100 + 200 = ¥300. Pressing the label of the shown tab asks the
    // list again; the new rows c5 and c6 replace the old ones, and every tick, the select-all box
    // and the sum are cleared to ¥0.
    void pressingTheShownTabAsksAgainAndResetsTheSelection()
    {
        EarningsFixture::signInAs("0");
        f.server->setAnswer(kBrokerList, brokerPage(rows(3), "600", 3));
        open(0);
        QVERIFY(f.waitFor(kBrokerList));
        tick(0);
        tick(1);
        QCOMPARE(f.textOf("lblTotalNum", page(0)), QStringLiteral("¥300"));
        // Rows c5 and c6, so the first row's id proves the list was replaced rather than added to.
        f.server->setAnswer(kBrokerList, brokerPage(rows(2, "30", 5), "1100", 2));
        QVERIFY(f.driver->clickText(QStringLiteral("待提佣")));
        QVERIFY(f.waitFor(kBrokerList, 2));
        QCOMPARE(page(0)->rows().count(), 2);
        QCOMPARE(page(0)->rows().at(0).value("id").toString(), QStringLiteral("c5"));
        QVERIFY(page(0)->selection().isEmpty());
        QCOMPARE(f.textOf("lblTotalNum", page(0)), QStringLiteral("¥0"));
        auto *all = qobject_cast<platform::Button *>(f.driver->findByName("btnSelectAll", page(0)));
        QVERIFY(all && !all->isSelected());
        for (Commission_WaitForCell *cell : cells<Commission_WaitForCell>(0))
            QVERIFY(!cell->btnCheckBox()->isSelected());
    }

    // The first-page answer is delayed by 400, and the test switches to tab 1 meanwhile. The quick
    // tab-1 answer (one row, c7, status 60) fills tab 1, and the late four rows still land on tab
    // 0 when they arrive, not on the tab that is shown by then.
    void aLateAnswerReachesTheTabItWasAskedFor()
    {
        EarningsFixture::signInAs("0");
        f.server->setAnswer(kBrokerList, brokerPage(rows(4, "30"), "1000", 4), 400);
        open(0);
        QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(kBrokerList) == 1; }));
        // The answer is replaced only after the first request has gone out, so that request keeps
        // the delayed four-row answer and only the tab-1 request gets the new one.
        f.server->setAnswer(kBrokerList, brokerPage(rows(1, "60", 7), "700", 1));
        // The indicator covers the tabs meanwhile; a reload chooses the tab.
        screen->gotoCustomer_tab(1);
        // Tab 1 is filled first while tab 0 is still empty; this order shows the answers are told
        // apart by tab, not by arrival.
        QVERIFY(ScreenDriver::waitUntil([&] { return page(1)->rows().count() == 1; }));
        QCOMPARE(page(0)->rows().count(), 0);
        QVERIFY(ScreenDriver::waitUntil([&] { return page(0)->rows().count() == 4; }));
        QCOMPARE(page(1)->rows().count(), 1);
        QCOMPARE(page(1)->rows().at(0).value("status").toString(), QStringLiteral("60"));
        QCOMPARE(screen->selectdeIndex(), 1);
    }

    // Three kinds of bad answer on the first tab, in turn: result false with rows, no result at
    // all, and a dropped connection.
    void answersWithoutSuccessOrWithoutResult()
    {
        EarningsFixture::signInAs("0");
        // "result" false still shows what the answer carries.
        f.server->setAnswer(kBrokerList, QJsonDocument(QJsonObject{{"result", false},
                                                                   {"objValue", QJsonObject{{"resultList", rows(2)},
                                                                                            {"amounts", QJsonValue::Null},
                                                                                            {"totalSize", 2}}}})
                                             .toJson());
        open(0);
        QVERIFY(f.waitFor(kBrokerList));
        // The rows are shown, but a null amounts leaves the top total empty.
        QCOMPARE(page(0)->rows().count(), 2);
        QCOMPARE(f.textOf("lblTotalNum_Top", page(0)), QString());
        // No "result": the alert, and the rows stay.
        f.server->setAnswer(kBrokerList, R"({"value":"系统繁忙","objValue":{"resultList":[]}})");
        QVERIFY(f.driver->clickText(QStringLiteral("待提佣")));
        QVERIFY(f.waitFor(kBrokerList, 2));
        // Without "result" the value text becomes the message of a 提示 alert, and the rows of the
        // earlier answer are kept.
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
        QCOMPARE(f.driver->topAlert().message, QStringLiteral("系统繁忙"));
        QCOMPARE(page(0)->rows().count(), 2);
        f.clearAlerts();
        // A failure: the notice, and the rows stay.
        f.server->setDropConnection(kBrokerList);
        QVERIFY(f.driver->clickText(QStringLiteral("待提佣")));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.notices->messages.contains(QStringLiteral("服务器连接出错")); }));
        QCOMPARE(page(0)->rows().count(), 2);
    }

    // An answer that brings no words of its own (a broken body, an error
    // page, a refusal without a text) still says what failed, on a first
    // page and on a further one, for a broker and for a store.
    void aWordlessFailureSaysWhatFailed_data()
    {
        // An error page as a server would send it, given with status 500 and an HTML content type
        // below.
        const QByteArray html = "<html><body><h1>500 Internal Server Error</h1></body></html>";
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("furtherPage");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // Truncated JSON with status 200: the body cannot be parsed at all.
        QTest::newRow("broker, first page, broken body") << "0" << false << QByteArray("{\"result\":1,") << 200;
        QTest::newRow("broker, page 2, error page") << "0" << true << html << 500;
        QTest::newRow("broker, page 2, blank text") << "0" << true << QByteArray(R"({"result":0,"value":"  "})") << 200;
        QTest::newRow("store, first page, error page") << "2" << false << html << 500;
        QTest::newRow("store, page 2, broken body") << "2" << true << QByteArray("{\"objValue\":[") << 200;
        QTest::newRow("store, page 2, refusal without text") << "2" << true << QByteArray(R"({"result":0})") << 200;
    }
    // Every case must end in exactly one 提示 alert whose message is
    // ServerAnswer::kFailedRequestText, since the answer has no text of its own to show.
    void aWordlessFailureSaysWhatFailed()
    {
        QFETCH(QString, type);
        QFETCH(bool, furtherPage);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        EarningsFixture::signInAs(type);
        const bool store = type == QLatin1String("2");
        FakeServer::Answer broken;
        broken.body = body;
        broken.status = status;
        // The content type is picked from the body's first byte: HTML for "<", JSON otherwise.
        broken.contentType = body.startsWith('<') ? "text/html" : "application/json";
        // A further page is reached by a full first page of 10 with a broker total of 30, then a
        // stop at the end. The store path serves both pages, hence two requests on it, against one
        // request on the broker's page-2 path.
        if (furtherPage) {
            f.server->setAnswer(kBrokerList, brokerPage(rows(10), "1", 30));
            f.server->setAnswer(kStoreList, storePage(rows(10), "1"));
            open(0);
            QVERIFY(f.waitFor(store ? kStoreList : kBrokerList));
            f.server->setAnswer(store ? kStoreList : kBrokerList2, broken);
            stopAtEnd(0);
            QVERIFY(f.waitFor(store ? kStoreList : kBrokerList2, store ? 2 : 1));
        } else {
            f.server->setAnswer(store ? kStoreList : kBrokerList, broken);
            open(0);
            QVERIFY(f.waitFor(store ? kStoreList : kBrokerList));
        }
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->alerts().isEmpty(); }));
        QCOMPARE(f.driver->alerts().size(), 1);
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
        QCOMPARE(f.driver->topAlert().message, ServerAnswer::kFailedRequestText);
        // A failed further page keeps the 10 rows already loaded; a failed first page leaves none.
        QCOMPARE(page(0)->rows().count(), furtherPage ? 10 : 0);
    }

    // A broker asks a further page while its rows are fewer than totalSize: 10 of 10 stops, 10 of
    // 11 asks. A store has no total and asks only after a full page of 10: 9 rows stop, 10 ask.
    void furtherPagesFollowTheAccountsStopRule_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("firstRows");
        QTest::addColumn<int>("totalSize");
        QTest::addColumn<bool>("asks");
        QTest::newRow("broker total 10") << "0" << 10 << 10 << false;
        QTest::newRow("broker total 11") << "0" << 10 << 11 << true;
        QTest::newRow("second kind total 25") << "3" << 10 << 25 << true;
        QTest::newRow("store 9 rows") << "2" << 9 << 0 << false;
        QTest::newRow("store 10 rows") << "2" << 10 << 0 << true;
    }
    void furtherPagesFollowTheAccountsStopRule()
    {
        QFETCH(QString, type);
        QFETCH(int, firstRows);
        QFETCH(int, totalSize);
        QFETCH(bool, asks);
        EarningsFixture::signInAs(type);
        const bool store = type == QLatin1String("2");
        // Both paths are answered, so the first page loads for either account; the store's
        // totalSize of 0 is never read.
        f.server->setAnswer(kBrokerList, brokerPage(rows(firstRows), "1", totalSize));
        f.server->setAnswer(kStoreList, storePage(rows(firstRows), "1"));
        open(0);
        QVERIFY(f.waitFor(store ? kStoreList : kBrokerList));
        f.server->setAnswer(kBrokerList2, brokerPage(rows(3, "30", 11), "1", totalSize));
        f.server->setAnswer(kStoreList, storePage(rows(3, "30", 11), "1"));
        // Cleared after the first page, so the count below holds only further-page requests.
        f.server->clearRequests();
        stopAtEnd(0);
        // A pause long enough for a request that should not go out to show up; the "no" rows check
        // that none did.
        ScreenDriver::processEvents(100);
        if (!asks) {
            QCOMPARE(f.server->requestCount(), 0);
            return;
        }
        QVERIFY(f.waitFor(store ? kStoreList : kBrokerList2));
        const FakeServer::Request request = f.server->lastRequest();
        if (store) {
            // The store's second page names pageNo 2 and keeps a pageSize of 10 on the same path.
            QCOMPARE(request.query.value("pageNo"), QStringLiteral("2"));
            QCOMPARE(request.query.value("pageSize"), QStringLiteral("10"));
        }
        QCOMPARE(request.query.value("status"), QStringLiteral("30"));
        // The three rows c11 to c13 are added after the first page, for example 10 + 3 = 13.
        QCOMPARE(page(0)->rows().count(), firstRows + 3);
        // No indicator for a further page.
        QVERIFY(!f.driver->find<platform::ProgressHUD>());
    }

    // The page number advances when a page is asked: a refused or failed
    // further page is not asked again. A broker's list goes on with the
    // page after it; a store's rows no longer match the page number, so it
    // asks nothing more.
    void aFailedFurtherPageIsNotAskedAgain_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("refused");
        QTest::newRow("broker refused") << "0" << true;
        QTest::newRow("broker failed") << "0" << false;
        QTest::newRow("store refused") << "2" << true;
        QTest::newRow("store failed") << "2" << false;
    }
    // The first page of 10 rows with a broker total of 30 makes a second page due. That page is
    // refused (a result-0 answer with a text) or dropped, and a later stop at the end must not ask
    // it again.
    void aFailedFurtherPageIsNotAskedAgain()
    {
        QFETCH(QString, type);
        QFETCH(bool, refused);
        EarningsFixture::signInAs(type);
        const bool store = type == QLatin1String("2");
        // The path the second page is asked on: the broker's page-2 path, or the shared store
        // path.
        const QString list = store ? kStoreList : kBrokerList2;
        f.server->setAnswer(kBrokerList, brokerPage(rows(10), "1", 30));
        f.server->setAnswer(kStoreList, storePage(rows(10), "1"));
        open(0);
        QVERIFY(f.waitFor(store ? kStoreList : kBrokerList));
        f.server->clearRequests();
        if (refused)
            f.server->setAnswer(list, R"({"result":0,"value":"稍后再试"})");
        else
            f.server->setDropConnection(list);
        stopAtEnd(0);
        QVERIFY(f.waitFor(list));
        if (refused) {
            // A refusal shows its own text as the alert's message; a dropped connection shows no
            // alert.
            QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->alerts().isEmpty(); }));
            QCOMPARE(f.driver->topAlert().message, QStringLiteral("稍后再试"));
            f.clearAlerts();
        }
        // The failure handled (a dropped connection may be tried once more
        // by the network layer itself).
        QVERIFY(ScreenDriver::waitUntil([&] { return !page(0)->rows().isLoading(); }));
        QCOMPARE(page(0)->rows().count(), 10);
        // How often the failed page was asked, retries of the network layer included. The checks
        // below compare with this count rather than with 1.
        const int asked = f.server->requestCount(list);
        // Answers for a new attempt: page 2 again (c11 on), page 3 (c21 on), and the store path,
        // so any request made now would find rows.
        f.server->setAnswer(kBrokerList2, brokerPage(rows(10, "30", 11), "1", 30));
        f.server->setAnswer(kBrokerList3, brokerPage(rows(10, "30", 21), "1", 30));
        f.server->setAnswer(kStoreList, storePage(rows(10, "30", 11), "1"));
        stopAtEnd(0);
        // A store asks nothing more, and its 10 rows stay.
        if (store) {
            ScreenDriver::processEvents(100);
            QCOMPARE(f.server->requestCount(kStoreList), asked);
            QCOMPARE(page(0)->rows().count(), 10);
            return;
        }
        // A broker goes on with page 3: the page-2 count stays where it was, and the rows from c21
        // follow the first ten directly, so row 10 is c21.
        QVERIFY(f.waitFor(kBrokerList3));
        QCOMPARE(f.server->requestCount(kBrokerList2), asked);
        QVERIFY(ScreenDriver::waitUntil([&] { return page(0)->rows().count() == 20; }));
        QCOMPARE(page(0)->rows().at(10).value("id").toString(), QStringLiteral("c21"));
    }

    // An empty last page is asked once, however often the list is dragged
    // to its end: store 20 rows in two full pages, broker whose total says
    // more than the pages hold.
    void anEmptyLastPageIsAskedOnce_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("totalSize");
        QTest::newRow("broker") << "0" << 25;
        QTest::newRow("store") << "2" << 0;
    }
    // A broker with a total of 25 still counts rows due after 20, so it asks page 3, which comes
    // back empty. A store's two pages of 10 were full, so it asks a third, also empty. Either way
    // the empty page is asked once, and the four extra stops at the end ask nothing.
    void anEmptyLastPageIsAskedOnce()
    {
        QFETCH(QString, type);
        QFETCH(int, totalSize);
        EarningsFixture::signInAs(type);
        const bool store = type == QLatin1String("2");
        f.server->setAnswer(kBrokerList, brokerPage(rows(10), "1", totalSize));
        f.server->setAnswer(kBrokerList2, brokerPage(rows(10, "30", 11), "1", totalSize));
        // The empty third broker page: total 25 with only 20 rows delivered.
        f.server->setAnswer(kBrokerList3, brokerPage(QJsonArray(), "1", totalSize));
        f.server->setAnswer(kStoreList, storePage(rows(10), "1"));
        open(0);
        QVERIFY(f.waitFor(store ? kStoreList : kBrokerList));
        // The store path is shared, so its answer is switched to the second page's rows only after
        // the first page has loaded.
        f.server->setAnswer(kStoreList, storePage(rows(10, "30", 11), "1"));
        stopAtEnd(0);
        QVERIFY(ScreenDriver::waitUntil([&] { return page(0)->rows().count() == 20; }));
        f.server->setAnswer(kStoreList, storePage(QJsonArray(), "1"));
        // Cleared before the empty page is asked, so the count of 1 below covers that request and
        // the four stops after it.
        f.server->clearRequests();
        stopAtEnd(0);
        QVERIFY(f.waitFor(store ? kStoreList : kBrokerList3));
        for (int drag = 0; drag < 4; ++drag)
            stopAtEnd(0);
        ScreenDriver::processEvents(100);
        QCOMPARE(f.server->requestCount(), 1);
        if (store)
            QCOMPARE(f.server->lastRequest().query.value("pageNo"), QStringLiteral("3"));
        QCOMPARE(page(0)->rows().count(), 20);
    }

    // A later page that repeats rows of the first (rows added on the server
    // while the user pages): each commission is one row, so 全选, 合计 and
    // what 申请 sends count it once.
    void aRepeatedRowCountsOnce_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("broker") << "0";
        QTest::newRow("store") << "2";
    }
    // The first page holds c1 to c10 with amounts 100 to 1000 (5500). The second holds c8 to c13,
    // of which c11 to c13 are new (1100 + 1200 + 1300 = 3600). The table shows 13 rows, select-all
    // sums ¥9100, and the apply request sends 13 distinct ids in list order.
    void aRepeatedRowCountsOnce()
    {
        QFETCH(QString, type);
        EarningsFixture::signInAs(type);
        const bool store = type == QLatin1String("2");
        // c1 … c10 (5500), then c8 … c13: c11 … c13 are new (3600).
        f.server->setAnswer(kBrokerList, brokerPage(rows(10), "9100", 16));
        f.server->setAnswer(kStoreList, storePage(rows(10), "9100"));
        open(0);
        QVERIFY(f.waitFor(store ? kStoreList : kBrokerList));
        f.server->setAnswer(kBrokerList2, brokerPage(rows(6, "30", 8), "9100", 16));
        f.server->setAnswer(kStoreList, storePage(rows(6, "30", 8), "9100"));
        f.server->clearRequests();
        stopAtEnd(0);
        QVERIFY(f.waitFor(store ? kStoreList : kBrokerList2));
        // The wait is on the table's row count, which counts each commission once, rather than on
        // the 16 records received.
        QVERIFY(ScreenDriver::waitUntil([&] { return page(0)->tbView()->numberOfRowsInSection(0) == 13; }));
        auto *all = qobject_cast<platform::Button *>(f.driver->findByName("btnSelectAll", page(0)));
        QVERIFY(all);
        f.driver->click(all);
        QVERIFY(all->isSelected());
        QCOMPARE(page(0)->selection().size(), 13);
        QCOMPARE(f.textOf("lblTotalNum", page(0)), QStringLiteral("¥9100"));

        // The apply path and its answer depend on the account; the confirmation alert must be
        // accepted before the request goes.
        f.server->setAnswer(store ? kStoreApply : kApply, R"({"result":1,"value":"申请成功"})");
        pressApply();
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        QVERIFY(f.waitFor(store ? kStoreApply : kApply));
        const FakeServer::Request apply = f.server->requests(store ? kStoreApply : kApply).value(0);
        // A broker sends its ids under brokerageId; a store sends its brokerageIds under id, so
        // its first is bc1 rather than c1.
        const QStringList sent = apply.query.value(store ? "id" : "brokerageId").split(QLatin1Char(','));
        QCOMPARE(sent.size(), 13);
        QCOMPARE(QSet<QString>(sent.begin(), sent.end()).size(), 13);
        QCOMPARE(sent.first(), store ? QStringLiteral("bc1") : QStringLiteral("c1"));
        QCOMPARE(sent.last(), store ? QStringLiteral("bc13") : QStringLiteral("c13"));
    }

    // 全选 ticked before a later page arrives: the new rows come unticked,
    // so the box clears and the sum stays that of the rows ticked; ticking
    // every new row (or 全选 again) selects every row of both pages.
    void selectAllFollowsALaterPage_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("broker") << "0";
        QTest::newRow("store") << "2";
    }
    // Select-all on the first page ticks 10 rows for ¥5500. Three rows arriving unticked clear the
    // box but leave the 10 ticks and the sum. Ticking the three new rows by hand sets the box
    // again with ¥9100. The box off gives ¥0, and on again selects all 13.
    void selectAllFollowsALaterPage()
    {
        QFETCH(QString, type);
        EarningsFixture::signInAs(type);
        const bool store = type == QLatin1String("2");
        // Amounts 100 … 1000, then 1100 … 1300: 5500 and 3600.
        f.server->setAnswer(kBrokerList, brokerPage(rows(10), "9100", 13));
        f.server->setAnswer(kStoreList, storePage(rows(10), "9100"));
        open(0);
        QVERIFY(f.waitFor(store ? kStoreList : kBrokerList));
        auto *all = qobject_cast<platform::Button *>(f.driver->findByName("btnSelectAll", page(0)));
        QVERIFY(all);
        f.driver->click(all);
        QVERIFY(all->isSelected());
        QCOMPARE(f.textOf("lblTotalNum", page(0)), QStringLiteral("¥5500"));

        f.server->setAnswer(kBrokerList2, brokerPage(rows(3, "30", 11), "9100", 13));
        f.server->setAnswer(kStoreList, storePage(rows(3, "30", 11), "9100"));
        f.server->clearRequests();
        stopAtEnd(0);
        QVERIFY(f.waitFor(store ? kStoreList : kBrokerList2));
        QVERIFY(ScreenDriver::waitUntil([&] { return page(0)->rows().count() == 13; }));
        QVERIFY(!all->isSelected());
        QCOMPARE(page(0)->selection().size(), 10);
        QCOMPARE(f.textOf("lblTotalNum", page(0)), QStringLiteral("¥5500"));
        // The new rows in view.
        platform::TableView *table = page(0)->tbView();
        // Only the offset is moved here, without the end-of-scroll callback, to bring the new rows
        // into view so their cells exist.
        table->setContentOffset(table->maximumContentOffset());
        ScreenDriver::processEvents(10);
        // Each new row's cell exists and is unticked, as the selection count of 10 above already
        // implies.
        for (int r = 10; r < 13; ++r) {
            QVERIFY(waitingRow(r));
            QVERIFY(!waitingRow(r)->btnCheckBox()->isSelected());
        }

        // The last rows ticked by hand: every row is selected again.
        for (int r = 10; r < 13; ++r)
            tick(r);
        QVERIFY(all->isSelected());
        QCOMPARE(f.textOf("lblTotalNum", page(0)), QStringLiteral("¥9100"));
        // Off and on: all thirteen.
        f.driver->click(all);
        QCOMPARE(f.textOf("lblTotalNum", page(0)), QStringLiteral("¥0"));
        f.driver->click(all);
        QCOMPARE(page(0)->selection().size(), 13);
        QCOMPARE(f.textOf("lblTotalNum", page(0)), QStringLiteral("¥9100"));
    }

    // Amounts arrive as strings with decimals or as a plain number, and the sum keeps the cents
    // exactly. For example, 1200.50 + 300 = 1500.50; adding 0.25 gives 1500.75 with every row
    // ticked; dropping the 300 leaves 1200.75.
    void tickingRowsSumsTheirAmountsExactly()
    {
        EarningsFixture::signInAs("0");
        QJsonArray list;
        list.append(row("c1", "1200.50", "30"));
        list.append(row("c2", 300, "30"));
        list.append(row("c3", "0.25", "30"));
        f.server->setAnswer(kBrokerList, brokerPage(list, "1500.75", 3));
        open(0);
        QVERIFY(f.waitFor(kBrokerList));
        auto *all = qobject_cast<platform::Button *>(f.driver->findByName("btnSelectAll", page(0)));
        QVERIFY(all);
        tick(0);
        tick(1);
        // Two of three rows ticked: the sum is shown but the select-all box stays off.
        QCOMPARE(f.textOf("lblTotalNum", page(0)), QStringLiteral("¥1500.50"));
        QVERIFY(!all->isSelected());
        tick(2);
        // Ticking the last unticked row by hand turns the select-all box on, as pressing it would.
        QVERIFY(all->isSelected());
        QCOMPARE(f.textOf("lblTotalNum", page(0)), QStringLiteral("¥1500.75"));
        tick(1);
        QVERIFY(!all->isSelected());
        QCOMPARE(f.textOf("lblTotalNum", page(0)), QStringLiteral("¥1200.75"));
        f.driver->click(all);
        // The selection is the list of row indices, in ascending order after select-all.
        QCOMPARE(page(0)->selection(), (QList<int>{0, 1, 2}));
        for (Commission_WaitForCell *cell : cells<Commission_WaitForCell>(0))
            QVERIFY(cell->btnCheckBox()->isSelected());
        f.driver->click(all);
        QVERIFY(page(0)->selection().isEmpty());
        QCOMPARE(f.textOf("lblTotalNum", page(0)), QStringLiteral("¥0"));
    }

    // Ticked sums with numbers past every range (also as the list's total
    // and total of records): an amount counts up to ten thousand billion.
    void extremeAmountsStayInRange_data()
    {
        // Adds the json and integer columns read below: a number written as JSON, and the whole
        // value it is expected to stand for.
        ExtremeNumbers::addTable();
    }
    void extremeAmountsStayInRange()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, integer);
        EarningsFixture::signInAs("0");
        // The same value is used as row c1's amount, the page's total and its totalSize, so none
        // of those paths may break or overflow the screen.
        const QJsonValue value = ExtremeNumbers::value(json);
        const QJsonArray list{row("c1", value, "30"), row("c2", "1200.50", "30")};
        f.server->setAnswer(kBrokerList, brokerPage(list, value, value));
        open(0);
        QVERIFY(f.waitFor(kBrokerList));
        QCOMPARE(page(0)->tbView()->numberOfRowsInSection(0), 2);
        f.driver->click(f.driver->findByName("btnSelectAll", page(0)));
        // Ten thousand billion in whole units, the largest amount that is counted.
        constexpr qint64 kMoneyLimit = Q_INT64_C(10000000000000);
        // Expected sum in cents: c1 clamped to the limit, plus 1200.50 from c2. For example,
        // integer 10^15 clamps to 10^13, giving 10^15 + 120050 cents, which is shown as
        // ¥10000000001200.50.
        const qint64 cents = std::clamp(integer, -kMoneyLimit, kMoneyLimit) * 100 + 120050;
        // The sign is written apart from the digits, because % on a negative number gives a
        // negative remainder. For example, -2000 gives -200000 + 120050 = -79950 cents, which is
        // shown as ¥-799.50.
        const qint64 magnitude = cents < 0 ? -cents : cents;
        QString expected = QString::number(magnitude / 100);
        if (magnitude % 100)
            expected += QStringLiteral(".%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
        QCOMPARE(f.textOf("lblTotalNum", page(0)), QStringLiteral("¥") + (cents < 0 ? "-" : "") + expected);
    }

    // With nothing ticked, applying only shows a notice. Rows ticked as 2 and then 0 are sent as
    // "c3,c1", in the order they were ticked, after a 确认/取消 question. Escape and 取消 both send
    // nothing.
    void applyingAsksFirstAndSendsTheTickedRowsInOrder()
    {
        EarningsFixture::signInAs("0");
        PostRecorder posted(QStringLiteral("reloadSubOrgMineInfo_notification"));
        f.server->setAnswer(kBrokerList, brokerPage(rows(3), "600", 3));
        open(0);
        QVERIFY(f.waitFor(kBrokerList));
        pressApply();
        // The notice when no row is ticked; no question is asked and nothing is sent.
        QCOMPARE(f.driver->topAlert().message, QStringLiteral("未选择需要申请的佣金"));
        f.clearAlerts();
        tick(2);
        tick(0);
        // "确认" first, "取消" second; Escape applies nothing.
        pressApply();
        ScreenDriver::AlertInfo question = f.driver->topAlert();
        QCOMPARE(question.title, QStringLiteral("申请佣金"));
        QCOMPARE(question.message, QStringLiteral("是否确认申请佣金?"));
        QCOMPARE(question.buttons, (QStringList{"确认", "取消"}));
        // Escape on the question closes nothing and sends nothing: the same alert is still there
        // for 取消 to press.
        QTest::keyClick(question.alert, Qt::Key_Escape);
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(kApply), 0);
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("取消")));
        ScreenDriver::processEvents(50);
        QVERIFY(f.driver->alerts().isEmpty());
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(kApply), 0);

        f.server->setAnswer(kApply, R"({"result":1,"value":"申请成功"})");
        // The reload is delayed by 200, so the checks below see the list as changed locally before
        // the reload arrives.
        f.server->setAnswer(kBrokerList, brokerPage(rows(1, "30", 2), "200", 1), 200);
        pressApply();
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        QVERIFY(f.waitFor(kApply));
        const FakeServer::Request apply = f.server->requests(kApply).value(0);
        QCOMPARE(apply.query.value("brokerageId"), QStringLiteral("c3,c1"));
        QCOMPARE(apply.query.value("brokerId"), QStringLiteral("u1"));
        // The applied rows go at once; the reload of the tab follows.
        QCOMPARE(page(0)->rows().count(), 1);
        QCOMPARE(page(0)->rows().at(0).value("id").toString(), QStringLiteral("c2"));
        QCOMPARE(f.textOf("lblTotalNum_Top", page(0)), QStringLiteral("200"));
        QCOMPARE(posted.posted, QStringList{"reloadSubOrgMineInfo_notification"});
        // The tab is then asked again (a second list request), and the selected tab stays 0.
        QVERIFY(f.waitFor(kBrokerList, 2));
        QCOMPARE(screen->selectdeIndex(), 0);
    }

    // With the row animations on: the applied rows slide away and the
    // reload comes in while they still move; afterwards every row is drawn
    // where its row belongs (no gaps, no order of the old list).
    void afterApplyingTheRowsDrawnAreTheReloadedList()
    {
        EarningsFixture::signInAs("0");
        f.server->setAnswer(kBrokerList, brokerPage(rows(8), "3600", 8));
        open(0);
        QVERIFY(f.waitFor(kBrokerList));
        tick(0);
        tick(2);
        f.server->setAnswer(kApply, R"({"result":1,"value":"申请成功"})");
        f.server->setAnswer(kBrokerList, brokerPage(rows(5, "30", 10), "5000", 5));
        // Full-speed animations, so the removal is still moving when the reload arrives; turned
        // off again before the geometry checks.
        platform::AnimationSpeed::setFactor(1.0);
        pressApply();
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        QVERIFY(f.waitFor(kBrokerList, 2));
        QVERIFY(ScreenDriver::waitUntil([&] { return page(0)->rows().count() == 5; }));
        // Time for the running animations to end before the drawn cells are read.
        ScreenDriver::processEvents(450);
        platform::AnimationSpeed::setFactor(0.0);
        platform::TableView *table = page(0)->tbView();
        QCOMPARE(table->numberOfRowsInSection(0), 5);
        QList<int> drawn;
        for (platform::TableViewCell *cell : table->visibleCells()) {
            // Each visible cell must sit exactly on its own row's rectangle, so no cell is left
            // where an old row or an animation put it.
            QCOMPARE(cell->geometry(), table->rectForRowAtIndexPath(cell->indexPath()).toAlignedRect());
            drawn.append(cell->indexPath().row);
        }
        // The visible cells come in no fixed order, so their rows are sorted before they are
        // compared with 0 to 4.
        std::sort(drawn.begin(), drawn.end());
        QCOMPARE(drawn, (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(page(0)->rows().at(0).value("id").toString(), QStringLiteral("c10"));
    }

    void aRefusedOrFailedApplyKeepsTheRows_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::newRow("refused") << false;
        QTest::newRow("failed") << true;
    }
    // A refused or dropped apply keeps both rows and the tick on row 1, and asks no reload. A
    // refusal shows its text; a drop shows no alert.
    void aRefusedOrFailedApplyKeepsTheRows()
    {
        QFETCH(bool, drop);
        EarningsFixture::signInAs("0");
        f.server->setAnswer(kBrokerList, brokerPage(rows(2), "300", 2));
        open(0);
        QVERIFY(f.waitFor(kBrokerList));
        if (drop)
            f.server->setDropConnection(kApply);
        else
            f.server->setAnswer(kApply, R"({"result":0,"value":"请先完成实名认证再申请提佣"})");
        tick(1);
        pressApply();
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        QVERIFY(f.waitFor(kApply));
        ScreenDriver::processEvents(100);
        QCOMPARE(page(0)->rows().count(), 2);
        QCOMPARE(page(0)->selection(), QList<int>{1});
        // Still one list request: only a successful apply is followed by a reload.
        QCOMPARE(f.server->requestCount(kBrokerList), 1);
        if (drop)
            QVERIFY(f.driver->alerts().isEmpty());
        else
            QCOMPARE(f.driver->topAlert().message, QStringLiteral("请先完成实名认证再申请提佣"));
    }

    // A store signed in with id s9 applies with its own call, sending the brokerageIds bc1 and bc2
    // with orgId s9; a reload follows. On tab 1 it confirms row c7 with its own call, sending bc7.
    void aStoreAppliesAndConfirmsWithItsOwnCalls()
    {
        EarningsFixture::signInAs("2", "s9");
        f.server->setAnswer(kStoreList, storePage(rows(2), "300"));
        f.server->setAnswer(kStoreApply, R"({"result":1,"value":"申请成功"})");
        open(0);
        QVERIFY(f.waitFor(kStoreList));
        tick(0);
        tick(1);
        pressApply();
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        QVERIFY(f.waitFor(kStoreApply));
        QCOMPARE(f.server->requests(kStoreApply).value(0).query.value("id"), QStringLiteral("bc1,bc2"));
        QCOMPARE(f.server->requests(kStoreApply).value(0).query.value("orgId"), QStringLiteral("s9"));
        QVERIFY(f.waitFor(kStoreList, 2));

        f.server->setAnswer(kStoreList, storePage(rows(1, "60", 7), "700"));
        f.server->setAnswer(kStoreConfirm, R"({"result":1,"value":"已确认提佣"})");
        QVERIFY(f.driver->clickText(QStringLiteral("发放中")));
        // The third request on the shared store path: the first page, the reload after applying,
        // then tab 1.
        QVERIFY(f.waitFor(kStoreList, 3));
        // The confirm text is looked up within tab 1, so the row with status 60 on that tab is the
        // one pressed.
        QVERIFY(f.driver->clickText(QStringLiteral("确认提佣"), page(1)));
        QVERIFY(f.waitFor(kStoreConfirm));
        QCOMPARE(f.server->requests(kStoreConfirm).value(0).query.value("id"), QStringLiteral("bc7"));
        QCOMPARE(f.server->requests(kStoreConfirm).value(0).query.value("orgId"), QStringLiteral("s9"));
    }

    // On tab 1, only status 60 shows the confirm button; status 50 shows neither the button nor
    // the processing label. A refusal changes nothing and posts nothing. An accepted confirmation
    // hides the button, shows the processing label, posts the reload notice and reloads the tab it
    // was made on.
    void confirmingAPaidCommission()
    {
        EarningsFixture::signInAs("0");
        PostRecorder posted(QStringLiteral("reloadSubOrgMineInfo_notification"));
        QJsonArray list;
        list.append(row("c7", 700, "60"));
        list.append(row("c8", 800, "50"));
        f.server->setAnswer(kBrokerList, brokerPage(list, "1500", 2));
        open(1);
        QVERIFY(f.waitFor(kBrokerList));
        // The same two cell objects are used for the rest of the test, so their state changes in
        // place and no cell is made anew.
        QList<CommissionCell *> shown = cells<CommissionCell>(1);
        QCOMPARE(shown.size(), 2);
        QVERIFY(ScreenDriver::isShown(shown[0]->btnConfirm()));
        QVERIFY(!ScreenDriver::isShown(shown[1]->btnConfirm()));
        QVERIFY(!ScreenDriver::isShown(shown[1]->lblProcessing()));

        // Refused: the message, and the row keeps its button.
        f.server->setAnswer(kConfirm, R"({"result":0,"value":"该佣金尚未发放，无法确认"})");
        f.driver->click(shown[0]->btnConfirm());
        QVERIFY(f.waitFor(kConfirm));
        QCOMPARE(f.driver->topAlert().message, QStringLiteral("该佣金尚未发放，无法确认"));
        QVERIFY(ScreenDriver::isShown(shown[0]->btnConfirm()));
        QCOMPARE(f.server->requestCount(kBrokerList), 1);
        QVERIFY(posted.posted.isEmpty());
        f.clearAlerts();

        f.server->setAnswer(kConfirm, R"({"result":1,"value":"已确认收到佣金"})");
        // The reload is delayed by 300, so the row's new look is checked before the reloaded list
        // can replace the cells.
        f.server->setAnswer(kBrokerList, brokerPage(list, "1500", 2), 300);
        f.driver->click(shown[0]->btnConfirm());
        QVERIFY(f.waitFor(kConfirm, 2));
        QCOMPARE(f.driver->topAlert().message, QStringLiteral("已确认收到佣金"));
        QVERIFY(!ScreenDriver::isShown(shown[0]->btnConfirm()));
        QVERIFY(ScreenDriver::isShown(shown[0]->lblProcessing()));
        QCOMPARE(posted.posted, QStringList{"reloadSubOrgMineInfo_notification"});
        QVERIFY(f.waitFor(kBrokerList, 2));
        QCOMPARE(screen->selectdeIndex(), 1);
    }

    // The meaning of extra depends on the layout: the second date label on tab 0, the payment date
    // on tab 2, and the broker name on a store's tab 1. In the store's waiting row, date holds the
    // broker label and extra holds the created time.
    void rowsShowStatusDatesAndAmounts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("lblType");
        QTest::addColumn<QString>("lblName");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("extra");
        QTest::newRow("waiting") << "0" << 0 << "30" << "经纪人未申请" << "(李四-阳光城)" << "2014-05-06" << "";
        QTest::newRow("store waiting") << "2" << 0 << "30" << "成交成功" << "(李四-阳光城)" << "经纪人:王五"
                                       << "2014-06-07";
        QTest::newRow("second kind") << "3" << 0 << "30" << "李四-阳光城" << "" << "2014-05-06" << "";
        QTest::newRow("applied") << "0" << 1 << "40" << "经纪人已申请" << "(李四-阳光城)" << "申请日期:2014-07-01" << "";
        QTest::newRow("sent to finance") << "0" << 1 << "50" << "已向财务申请" << "(李四-阳光城)"
                                         << "申请日期:2014-07-01" << "";
        QTest::newRow("paid") << "0" << 1 << "60" << "佣金已发放" << "(李四-阳光城)" << "申请日期:2014-07-01" << "";
        QTest::newRow("store paid") << "2" << 1 << "60" << "成交成功" << "(李四-阳光城)" << "申请日期:2014-07-01"
                                    << "王五";
        QTest::newRow("confirmed") << "0" << 2 << "100" << "经纪人已确认" << "(李四-阳光城)"
                                   << "申请日期:2014-07-01" << "发放日期:2014-08-02";
    }
    // Tab 0 uses waiting cells with a height of 90. Other tabs use commission cells with a height
    // of 130 for a store, or 100 otherwise. The second kind has no check box and no total bar.
    void rowsShowStatusDatesAndAmounts()
    {
        QFETCH(QString, type);
        QFETCH(int, tab);
        QFETCH(QString, status);
        QFETCH(QString, lblType);
        QFETCH(QString, lblName);
        QFETCH(QString, date);
        QFETCH(QString, extra);
        EarningsFixture::signInAs(type);
        QJsonArray list;
        list.append(row("c1", 1200, status));
        f.server->setAnswer(kBrokerList, brokerPage(list, "1200", 1));
        f.server->setAnswer(kStoreList, storePage(list, "1200"));
        open(tab);
        QVERIFY(ScreenDriver::waitUntil([&] { return page(tab)->rows().count() == 1; }));
        platform::TableViewCell *cell = page(tab)->tbView()->cellForRowAtIndexPath(platform::IndexPath(0, 0));
        QVERIFY(cell);
        QCOMPARE(f.textOf("lblType", cell), lblType);
        QCOMPARE(f.textOf("lblName", cell), lblName);
        QCOMPARE(f.textOf("lblNum", cell), QStringLiteral("+1200"));
        if (tab == 0) {
            QCOMPARE(f.textOf("lblDateTime", cell), date);
            if (!extra.isEmpty())
                QCOMPARE(f.textOf("lblDateTime2", cell), extra);
            // The cast relies on tab 0 making only waiting cells, as the cells() lookups elsewhere
            // confirm.
            auto *box = static_cast<Commission_WaitForCell *>(cell)->btnCheckBox();
            QCOMPARE(ScreenDriver::isShown(box), type != QLatin1String("3"));
            QCOMPARE(bool(f.driver->findByName("viewTotalChoose", page(tab))), type != QLatin1String("3"));
            QCOMPARE(page(tab)->tbView()->rectForRowAtIndexPath(platform::IndexPath(0, 0)).height(), 90.0);
            return;
        }
        QCOMPARE(f.textOf("lblApplyTime", cell), date);
        if (tab == 2)
            QCOMPARE(f.textOf("lblPaymentTime", cell), extra);
        else
            QVERIFY(!ScreenDriver::isShown(static_cast<CommissionCell *>(cell)->lblPaymentTime()));
        if (type == QLatin1String("2")) {
            QCOMPARE(f.textOf("brokerNameLabel", cell), extra);
            // A store row keeps its brokerageId (bc1) as strID, and a broker row keeps its id
            // (c1), matching what each sends when it confirms.
            QCOMPARE(static_cast<CommissionCell *>(cell)->strID(), QStringLiteral("bc1"));
            QCOMPARE(page(tab)->tbView()->rectForRowAtIndexPath(platform::IndexPath(0, 0)).height(), 130.0);
        } else {
            QCOMPARE(static_cast<CommissionCell *>(cell)->strID(), QStringLiteral("c1"));
            QCOMPARE(page(tab)->tbView()->rectForRowAtIndexPath(platform::IndexPath(0, 0)).height(), 100.0);
        }
        auto *typed = static_cast<CommissionCell *>(cell);
        QCOMPARE(ScreenDriver::isShown(typed->btnConfirm()), status == QLatin1String("60"));
        // No row in this table is on tab 1 with status 100, so the processing label is checked as
        // hidden in every case.
        QCOMPARE(ScreenDriver::isShown(typed->lblProcessing()), tab == 1 && status == QLatin1String("100"));
    }

    // Status codes map to fixed texts, and an unknown code gives an empty text. Money keeps whole
    // amounts plain and otherwise shows two decimals. 0.125 rounds up to 0.13, leading blanks and
    // a trailing 元 are ignored, text that is not a number gives 0, a full-width minus is not a
    // number, and an ASCII minus is kept.
    void statusTextsAndMoney_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("10") << "status:10" << "佣金待确认";
        QTest::newRow("20") << "status:20" << "佣金待复核";
        QTest::newRow("30") << "status:30" << "经纪人未申请";
        QTest::newRow("40") << "status:40" << "经纪人已申请";
        QTest::newRow("50") << "status:50" << "已向财务申请";
        QTest::newRow("60") << "status:60" << "佣金已发放";
        QTest::newRow("100") << "status:100" << "经纪人已确认";
        QTest::newRow("unknown") << "status:70" << "";
        QTest::newRow("whole") << "money:300" << "300";
        QTest::newRow("decimals") << "money:1200.50" << "1200.50";
        QTest::newRow("third decimal rounds") << "money:0.125" << "0.13";
        QTest::newRow("leading blanks") << "money:  7.5元" << "7.50";
        QTest::newRow("not a number") << "money:abc" << "0";
        QTest::newRow("full-width minus") << "money:－1" << "0";
        QTest::newRow("negative") << "money:-2.05" << "-2.05";
    }
    void statusTextsAndMoney()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        // The part after the colon, for example "1200.50" from "money:1200.50". Money goes through
        // centsOf and then moneyText, so each row checks both.
        const QString value = input.section(QLatin1Char(':'), 1);
        if (input.startsWith(QLatin1String("status")))
            QCOMPARE(CommissionRecord::statusText(value), output);
        else
            QCOMPARE(CommissionRecord::moneyText(CommissionRecord::centsOf(value)), output);
    }

    // A row with a null amount shows "+" alone. A date without a time is shown as it is. With no
    // client or building name, the name shows only the brackets and the dash.
    void aRowWithoutAmountOrFullDate()
    {
        EarningsFixture::signInAs("0");
        QJsonObject bare{{"id", "c1"}, {"status", "30"}, {"createDate", "2014-05-06"}, {"amount", QJsonValue::Null}};
        f.server->setAnswer(kBrokerList, brokerPage(QJsonArray{bare}, "0", 1));
        open(0);
        QVERIFY(ScreenDriver::waitUntil([&] { return page(0)->rows().count() == 1; }));
        platform::TableViewCell *cell = page(0)->tbView()->cellForRowAtIndexPath(platform::IndexPath(0, 0));
        QCOMPARE(f.textOf("lblNum", cell), QStringLiteral("+"));
        QCOMPARE(f.textOf("lblDateTime", cell), QStringLiteral("2014-05-06"));
        QCOMPARE(f.textOf("lblName", cell), QStringLiteral("(-)"));
    }

    // Going back posts three notices in a fixed order. The screen's navigation controller, a child
    // of the host, is then destroyed, and the host is left with no children.
    void closingPostsItsNoticesAndLeaves()
    {
        EarningsFixture::signInAs("0");
        PostRecorder posted({"showSystemTabbar_notification", "reloadMyInfoHomeData_notification",
                            "reloadSubOrgMineInfo_notification"});
        f.server->setAnswer(kBrokerList, brokerPage(rows(1), "100", 1));
        open(0);
        QVERIFY(f.waitFor(kBrokerList));
        // Guarded, so its deletion after backPress can be waited on.
        QPointer<platform::NavigationController> navigation = screen->navigationController();
        QVERIFY(navigation);
        QCOMPARE(navigation->parentViewController(), f.host.data());
        QVERIFY(f.driver->findByText(QStringLiteral("我的佣金")));
        screen->backPress();
        QCOMPARE(posted.posted, (QStringList{"showSystemTabbar_notification", "reloadMyInfoHomeData_notification",
                                             "reloadSubOrgMineInfo_notification"}));
        QVERIFY(ScreenDriver::waitUntil([&] { return navigation.isNull(); }));
        QVERIFY(f.host->childViewControllers().isEmpty());
    }
};

// Runs the test class's private slots, each data-driven one once per data row.
QTEST_MAIN(CommissionsTest)
#include "tst_commissions.moc"
