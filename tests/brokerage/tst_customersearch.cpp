// The customer search: the text as typed, the count line, the no-result
// view, the rows and their marks, refusals and opening a customer.
#include "CustomerFixture.h"

#include "brokerage/CustomerSearchCell.h"
#include "brokerage/CustomerSearchViewController.h"
#include "brokerage/ImportCustomerView.h"
#include "brokerage/MyCustomerDetailViewController.h"
#include "platform/TextField.h"
#include "support/ExtremeNumbers.h"

namespace {

// Path of the search request. Every test sets its answer before the first search, and waitFor is
// given a second argument for the second and third search.
const QString kSearchPath = QStringLiteral("/broker/rest/broker/searchClient/1");
// Path of the customer detail request, which is made only when a result row is tapped.
const QString kDetailPath = QStringLiteral("/broker/rest/broker/getBrokerClientinfo");

// Builds a successful search answer: result 1, and an objValue holding the rows, page 1 and
// totalSize. The total is set apart from the row count, so seven rows can come back with a count
// line that reads 25.
QByteArray results(const QJsonArray &rows, int totalSize)
{
    return CustomerFixture::json(QJsonObject{
        {"result", 1}, {"objValue", QJsonObject{{"resultList", rows}, {"pageNo", 1}, {"totalSize", totalSize}}}});
}

} // namespace

// Each slot runs against a fresh fixture: init sets it up and cleanup tears it down, so answers,
// requests and alerts from one test never reach the next.
class CustomerSearchTest : public QObject
{
    Q_OBJECT

private:
    CustomerFixture f;
    // A QPointer turns null once the screen is deleted, so it never points at a screen that is
    // gone.
    QPointer<CustomerSearchViewController> screen;

    // Presents a new search screen inside a navigation controller; each test sets the server
    // answer before calling it.
    void open()
    {
        screen = new CustomerSearchViewController;
        f.presentInNavigation(screen);
    }
    // Sets the whole text in one step and then presses Return, and Return is what sends the
    // request. The clear-button test shows that typing alone asks nothing.
    void search(const QString &text)
    {
        platform::TextField *field = screen->txtSearch();
        field->setText(text);
        f.driver->keyClick(field, Qt::Key_Return);
    }
    // Each of these lookups finds a widget by its object name on the screen's view; findChild
    // returns null when no widget has that name.
    QWidget *noResult() const { return screen->view()->findChild<QWidget *>(QStringLiteral("searchNopicView")); }
    QString countLine() const { return f.driver->textOf(screen->view()->findChild<QWidget *>(QStringLiteral("lblTotalResult"))); }
    platform::TableView *table() const { return screen->view()->findChild<platform::TableView *>(QStringLiteral("tbViewResult")); }
    // The cell for row i of section 0, cast to the search cell. A cell can be absent at first, so
    // one test waits for row(0) with QTRY_VERIFY and another scrolls before it reads row 6.
    CustomerSearchCell *row(int i) const
    {
        return static_cast<CustomerSearchCell *>(table()->cellForRowAtIndexPath(platform::IndexPath(i, 0)));
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // Each row must reach the server's name parameter unchanged: the empty text, CJK text, and
    // characters that a URL query gives a meaning to.
    void theTextReachesTheServerAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("chinese") << "张三";
        QTest::newRow("reserved characters") << "a&b=c+d #1/2 %";
    }
    void theTextReachesTheServerAsTyped()
    {
        QFETCH(QString, text);
        // An answer with no rows and a total of 0, so every data row ends on the no-result view.
        f.server->setAnswer(kSearchPath, results({}, 0));
        open();
        // The field has focus as soon as the screen opens, and the search takes the focus away, as
        // checked further down.
        QVERIFY(screen->txtSearch()->hasFocus());
        QCOMPARE(screen->txtSearch()->placeholder(), QStringLiteral("请输入姓名"));
        search(text);
        QVERIFY(f.waitFor(kSearchPath));
        const FakeServer::Request request = f.server->lastRequest();
        QCOMPARE(request.query.value("name"), text);
        // Both the broker id and the checkAccount parameter carry the same user id, u1.
        QCOMPARE(request.query.value("brokerId"), QStringLiteral("u1"));
        QCOMPARE(request.query.value("checkAccount"), QStringLiteral("u1"));
        QVERIFY(!screen->txtSearch()->hasFocus());
        // QTRY because the answer is handled asynchronously after the request is seen.
        QTRY_COMPARE(countLine(), QStringLiteral("共0条搜索结果"));
        QVERIFY(ScreenDriver::isShown(noResult()));
        QCOMPARE(table()->numberOfRowsInSection(0), 0);
    }

    // The count line with a total past every range: a count between 0 and
    // JsonReader::kMaxCount.
    void extremeTotalsStayInRange_data()
    {
        // Adds the json and integer columns read below, one row for each extreme number.
        ExtremeNumbers::addTable();
    }
    void extremeTotalsStayInRange()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, integer);
        // The raw number text is spliced into the answer, so the reader gets it exactly as written
        // and not after a round trip through QJsonValue.
        f.server->setAnswer(kSearchPath, R"({"result":1,"objValue":{"resultList":[],"pageNo":1,"totalSize":)" + json
                                             + "}}");
        open();
        search(QStringLiteral("客户"));
        QVERIFY(f.waitFor(kSearchPath));
        // The expected count is the integer clamped into [0, kMaxCount]: a negative total reads 0,
        // and one above kMaxCount reads kMaxCount.
        QTRY_COMPARE(countLine(), QStringLiteral("共%1条搜索结果")
                                      .arg(std::clamp<qint64>(integer, 0, JsonReader::kMaxCount)));
    }

    void rowsShowTheCustomersOfTheFirstPage()
    {
        QJsonArray rows;
        // Customer 2 gets "0" as the third argument and the others get "2". Row 0 then shows a
        // badge of 2 and row 1 hides it. Only customer 1 has isVip "0", and only its import mark
        // shows.
        for (int i = 1; i <= 7; ++i) {
            QJsonObject c = CustomerFixture::customer(i, QStringLiteral("客户%1").arg(i), i == 2 ? "0" : "2");
            c.insert("isVip", i == 1 ? "0" : "1");
            rows.append(c);
        }
        // Row 3 becomes a customer whose fields are all null. It must give an empty building, a
        // hidden badge, and the mark that isVip "0" gives.
        rows[2] = QJsonObject{{"id", "3"}, {"name", "空"}, {"buildingName", QJsonValue()}, {"phone", QJsonValue()},
                              {"isVip", QJsonValue()}, {"buildingNum", QJsonValue()}};
        // A total of 25 against 7 rows: the count line follows totalSize and not the number of
        // rows.
        f.server->setAnswer(kSearchPath, results(rows, 25));
        open();
        search(QStringLiteral("客户"));
        QVERIFY(f.waitFor(kSearchPath));
        QTRY_COMPARE(countLine(), QStringLiteral("共25条搜索结果"));
        QVERIFY(!ScreenDriver::isShown(noResult()));
        QCOMPARE(table()->numberOfRowsInSection(0), 7);
        QCOMPARE(table()->rectForRowAtIndexPath(platform::IndexPath(0, 0)).height(), 80.0);

        // Head colours go by row index: row 0 takes colour 0 and row 1 takes colour 1.
        const QList<QColor> &colors = ImportCustomerView::aryHeadColors();
        QCOMPARE(row(0)->lblName()->text(), QStringLiteral("客户1"));
        QCOMPARE(row(0)->lblBuild()->text(), QStringLiteral("楼盘1"));
        QCOMPARE(row(0)->lblPhone()->text(), QStringLiteral("13800000001"));
        QVERIFY(!row(0)->imgV_isImport()->isHidden());
        QVERIFY(row(1)->imgV_isImport()->isHidden());
        QCOMPARE(row(0)->lblBadgeNum()->text(), QStringLiteral("2"));
        QVERIFY(!row(0)->lblBadgeNum()->isHidden());
        QCOMPARE(row(0)->lblBadgeNum()->backgroundColor(), colors.at(0));
        QVERIFY(row(1)->lblBadgeNum()->isHidden());
        QCOMPARE(row(2)->lblBuild()->text(), QString());
        QVERIFY(row(2)->lblBadgeNum()->isHidden());
        QVERIFY(!row(2)->imgV_isImport()->isHidden()); // a null "isVip" reads as 0
        QCOMPARE(row(1)->imgV_Head()->backgroundColor(), colors.at(1));
        // Compared as QImage, whose equality operator compares pixel contents.
        QCOMPARE(row(1)->imgV_Head()->image().toImage(), platform::ImageView::imageNamed(QStringLiteral("ico_boy.png")).toImage());

        // The seventh row takes the first colour again; nothing more is asked at the end.
        table()->scrollToRow(platform::IndexPath(6, 0), platform::TableView::ScrollPosition::Bottom, false);
        // Lets the scroll finish and the seventh cell be laid out before it is read.
        ScreenDriver::processEvents(20);
        QCOMPARE(row(6)->imgV_Head()->backgroundColor(), colors.at(0));
        // Only the first search has been requested: reaching the last row loads no further page.
        QCOMPARE(f.server->requests().size(), 1);
    }

    void aRefusedSearchKeepsTheEarlierRows()
    {
        f.server->setAnswer(kSearchPath, results(QJsonArray{CustomerFixture::customer(1, "甲")}, 1));
        open();
        search(QStringLiteral("甲"));
        QVERIFY(f.waitFor(kSearchPath));
        QTRY_COMPARE(table()->numberOfRowsInSection(0), 1);

        // A refusal: result 0, with the text to show in value. The alert shows that text under the
        // title checked below.
        f.server->setAnswer(kSearchPath, QByteArray(R"({"result":0,"value":"请输入客户姓名或手机号码"})"));
        // An empty text still sends a request; the server is what refuses it.
        search(QString());
        QVERIFY(f.waitFor(kSearchPath, 2));
        QTRY_COMPARE(f.topAlertMessage(), QStringLiteral("请输入客户姓名或手机号码"));
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
        // The refusal leaves the earlier row and its count line in place.
        QCOMPARE(table()->numberOfRowsInSection(0), 1);
        QCOMPARE(countLine(), QStringLiteral("共1条搜索结果"));

        // A network failure changes nothing either.
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        // The server drops the connection for the next search instead of answering.
        f.server->setDropConnection(kSearchPath);
        search(QStringLiteral("乙"));
        QVERIFY(f.waitFor(kSearchPath, 3));
        // No answer will come to wait for, so the test gives events a fixed 50 and then checks
        // that nothing changed.
        ScreenDriver::processEvents(50);
        QVERIFY(f.driver->alerts().isEmpty());
        QCOMPARE(table()->numberOfRowsInSection(0), 1);
    }

    void theClearButtonEmptiesTheFieldOnly()
    {
        f.server->setAnswer(kSearchPath, results(QJsonArray{CustomerFixture::customer(1, "甲")}, 1));
        open();
        platform::TextField *field = screen->txtSearch();
        auto *clear = field->findChild<QWidget *>(QStringLiteral("clearButton"));
        QVERIFY(!ScreenDriver::isShown(clear));
        // The text is typed key by key, unlike search(), which sets it all at once; the clear
        // button appears once the field holds text.
        f.driver->type(field, QStringLiteral("甲"));
        QVERIFY(ScreenDriver::isShown(clear));
        f.driver->keyClick(field, Qt::Key_Return);
        QVERIFY(f.waitFor(kSearchPath));
        QTRY_COMPARE(table()->numberOfRowsInSection(0), 1);

        // Shown after the search too; a tap empties the field and asks nothing:
        // the rows and the count stay until the next search.
        QVERIFY(ScreenDriver::isShown(clear));
        f.driver->click(clear);
        QCOMPARE(field->text(), QString());
        QVERIFY(!ScreenDriver::isShown(clear));
        ScreenDriver::processEvents(50);
        // Still one request: clearing the field starts no search.
        QCOMPARE(f.server->requests().size(), 1);
        QCOMPARE(table()->numberOfRowsInSection(0), 1);
        QCOMPARE(countLine(), QStringLiteral("共1条搜索结果"));
        // Return on the cleared field searches with an empty name.
        f.driver->keyClick(field, Qt::Key_Return);
        QVERIFY(f.waitFor(kSearchPath, 2));
        QCOMPARE(f.server->lastRequest().query.value("name"), QString());
    }

    void aRowOpensTheCustomerWithoutAStatusFilter()
    {
        f.server->setAnswer(kSearchPath, results(QJsonArray{CustomerFixture::customer(42, "甲")}, 1));
        open();
        search(QStringLiteral("甲"));
        QVERIFY(f.waitFor(kSearchPath));
        // Waits until the row's cell exists before tapping it.
        QTRY_VERIFY(row(0));
        f.driver->click(row(0));
        QVERIFY(f.waitFor(kDetailPath));
        QCOMPARE(f.server->lastRequest().query.value("clientId"), QStringLiteral("42"));
        // hasQueryItem tells a status sent with an empty value apart from no status at all, which
        // query.value alone cannot.
        QVERIFY(f.server->lastRequest().urlQuery.hasQueryItem(QStringLiteral("status")));
        QCOMPARE(f.server->lastRequest().query.value("status"), QString());
        // The detail screen is pushed onto the navigation controller that holds the search.
        QVERIFY(qobject_cast<MyCustomerDetailViewController *>(screen->navigationController()->topViewController()));
    }

    // The page's grey comes from its palette: no widget of the page takes a
    // style sheet, and it looks as it did when a sheet on the page painted
    // the grey (a sheet without a selector, so on every widget inside).
    void thePageLooksAsWithItsSheet_data()
    {
        // Runs the look check both with seven rows and with the no-result view shown.
        QTest::addColumn<int>("rows");
        QTest::newRow("rows") << 7;
        QTest::newRow("no result") << 0;
    }
    void thePageLooksAsWithItsSheet()
    {
        QFETCH(int, rows);
        QJsonArray list;
        for (int i = 1; i <= rows; ++i)
            list.append(CustomerFixture::customer(i, QStringLiteral("客户%1").arg(i), i == 2 ? "0" : "2"));
        f.server->setAnswer(kSearchPath, results(list, rows));
        open();
        search(QStringLiteral("客户"));
        QVERIFY(f.waitFor(kSearchPath));
        // A non-empty count line means the answer has been applied.
        QTRY_VERIFY(!countLine().isEmpty());
        ScreenDriver::processEvents();
        QWidget *page = screen->view();
        const auto widgets = page->findChildren<QWidget *>();
        // Any Qt style sheet on a widget or an ancestor gives it QStyleSheetStyle, so both checks
        // are needed. On failure the message names the widget's class.
        for (QWidget *w : widgets)
            QVERIFY2(w->styleSheet().isEmpty() && !w->style()->inherits("QStyleSheetStyle"),
                     w->metaObject()->className());
        const QImage painted = page->grab().toImage();

        // The reference picture: the same page with a selector-less grey sheet, grabbed after
        // events let it repaint.
        page->setStyleSheet(QStringLiteral("background-color: rgb(245, 245, 245);"));
        ScreenDriver::processEvents();
        const QImage sheet = page->grab().toImage();
        QCOMPARE(painted.size(), sheet.size());
        int differing = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                differing += painted.pixel(x, y) != sheet.pixel(x, y);
        // On a difference, and only when DRAWNLOOK_DEBUG is set, both pictures are saved to the
        // temp directory to be compared.
        if (differing != 0 && qEnvironmentVariableIsSet("DRAWNLOOK_DEBUG")) {
            painted.save(QDir::temp().filePath(QStringLiteral("search-painted.png")));
            sheet.save(QDir::temp().filePath(QStringLiteral("search-sheet.png")));
        }
        // Comparing the count of differing pixels with 0 makes the failure message report how many
        // differ.
        QCOMPARE(differing, 0);
    }

    void cancelClosesTheSearch()
    {
        // A plain controller sits below the search in the navigation, so cancel has something to
        // go back to.
        auto *below = new platform::ViewController;
        platform::NavigationController *navigation = f.presentInNavigation(below);
        screen = new CustomerSearchViewController;
        // Pushed without animation, so the cancel button is in place once events have run.
        navigation->pushViewController(screen, false);
        ScreenDriver::processEvents();
        QVERIFY(f.driver->clickText(QStringLiteral("取消")));
        // Cancel pops the search and leaves the controller below it on top.
        QTRY_COMPARE(navigation->topViewController(), below);
    }
};

QTEST_MAIN(CustomerSearchTest)
#include "tst_customersearch.moc"
