// The store's customer lists (from the "mine" tab) and a team member's
// records (from the team tab).
#include "OrganizationFixture.h"

#include "organization/OrganizationTeamViewController.h"
#include "organization/SubOrgCustomerSelectorView.h"
#include "organization/SubOrgInfoSearchView.h"
#include "organization/SubOrgInfoSearchViewController.h"
#include "organization/SubOrgMyCustomerCell.h"
#include "organization/SubOrgMyCustomerViewController.h"
#include "organization/SubOrganizationMineViewController.h"
#include "organization/SubOrganizationTeamCell.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "widgets/MaxDatePickView.h"
#include "widgets/TabView.h"

#include <QDate>

namespace {

// Paths the fake server is told to answer. The tests also read back the requests recorded under
// these same strings, so each one must match exactly the path the screens call.
const QString kSummary = QStringLiteral("/broker/rest/org/getSubOrgDetails");
const QString kRecommended = QStringLiteral("/broker/rest/org/getSubOrgRecommendClientList");
const QString kSold = QStringLiteral("/broker/rest/org/getSubOrgSaleClientList");
const QString kVisited = QStringLiteral("/broker/rest/org/getSubOrgVisitedClientList");
const QString kRecords = QStringLiteral("/broker/rest/org/getClientListOfBroker");
const QString kTeam = QStringLiteral("/broker/rest/org/getSubOrgTeamListByOrderOrRecommend");

// Builds customer record i with the index in its name, project and broker texts, so each row can
// be traced to its record. Row 1 shows 客户1, 楼盘1 and 经纪1, while the phone, time, amount and status
// are the same in every record.
QJsonObject customer(int i)
{
    // The time has a clock part that the rows must drop, showing only 2015-03-04. Amount 500 and
    // status 30 are read back only on the commissions page, as "佣金: 500 (30)".
    return QJsonObject{{"clientName", QStringLiteral("客户%1").arg(i)}, {"buildingName", QStringLiteral("楼盘%1").arg(i)},
                       {"brokerName", QStringLiteral("经纪%1").arg(i)}, {"brokerPhone", "13800000000"},
                       {"time", "2015-03-04 10:20:30"}, {"amount", 500}, {"brokerageStatus", 30}};
}

// Builds team member i. Its brokerId b<i> is what a records request must carry when row i is
// tapped, and its name 成员<i> is the expected title of the records screen.
QJsonObject member(int i)
{
    return QJsonObject{{"brokerId", QStringLiteral("b%1").arg(i)}, {"name", QStringLiteral("成员%1").arg(i)},
                       {"photo", ""}, {"saleNum", i}, {"amount", "100"}, {"recommendNum", 3}, {"orderNum", 4}};
}

} // namespace

class StoreCustomersTest : public QObject
{
    Q_OBJECT

private:
    // One fixture for every test. init and cleanup set it up with "2" and tear it down around each
    // test function and each data row.
    OrganizationFixture f;

    // The customer list of `myType`, opened by tapping its counter on the
    // store's "mine" tab.
    SubOrgMyCustomerViewController *openCustomers(int myType, const QString &path, int rows = 3)
    {
        // The store summary is answered first because the list is reached from the mine screen,
        // which loads the summary when shown. The list path answers `rows` customers built by
        // customer().
        f.server->setAnswer(kSummary, R"({"result":1,"objValue":[{"recommendSuccess":1}]})");
        f.server->setAnswer(path, OrganizationFixture::list(rows, customer));
        f.show(new SubOrganizationMineViewController);
        f.waitFor(kSummary);
        // Indexed by myType: 0 taps the recommendation counter, 1 the viewing counter and 2 the
        // sale counter. myType must therefore be 0, 1 or 2.
        static const char *const counters[] = {"recommendSuccessNumLabel", "houseSuccessNumLabel", "saleSuccessNumLabel"};
        // Cleared right before the tap, so that posted.value(0), which callers read, is the first
        // notice the tap itself posts.
        f.recorder->posted.clear();
        f.driver->click(f.driver->findByName(QLatin1String(counters[myType])));
        auto *screen = qobject_cast<SubOrgMyCustomerViewController *>(f.top());
        // Polls until the pushed list is on top, assigning it inside the lambda. If it never
        // appears the helper returns nullptr, which each caller checks with QVERIFY.
        if (!f.until([&] { return screen = qobject_cast<SubOrgMyCustomerViewController *>(f.top()); }))
            return nullptr;
        // The result of this wait is not checked here. Callers compare the row count themselves
        // once the first page of `rows` records has arrived.
        f.until([&] { return screen->teamTableView()->numberOfRowsInSection(0) == rows; });
        return screen;
    }
    static QMap<QString, QString> lastQuery(OrganizationFixture &f, const QString &path)
    {
        // Returns the last request recorded under path. With none recorded, QList::value gets
        // index -1 and returns a default request, so its query is empty and every key reads as an
        // empty string.
        return f.server->requests(path).value(f.server->requests(path).size() - 1).query;
    }
    void chooseField(SubOrgCustomerSelectorView *filter, const QString &title)
    {
        // Opens the field drop-down, then taps the entry by its text. A QVERIFY that fails inside
        // this helper returns from the helper only, so the calling test goes on but is marked
        // failed.
        f.driver->click(filter->typeView());
        ScreenDriver::processEvents(50);
        QVERIFY(f.driver->clickText(title));
        ScreenDriver::processEvents(50);
    }
    // Picks a date on the popup: today with "完成", nothing with "清除".
    void pickDate(platform::View *box, const QString &button)
    {
        f.driver->click(box);
        ScreenDriver::processEvents(50);
        // Fails if tapping the box opened no picker.
        QVERIFY(f.driver->find<MaxDatePickView>());
        // The button is searched for inside the picker only, so the same text elsewhere on the
        // screen is not hit.
        QVERIFY(f.driver->clickText(button, f.driver->find<MaxDatePickView>()));
        // Runs 400 ms of events before the caller reads the date labels.
        ScreenDriver::processEvents(400);
    }
    SubOrgMyCustomerCell *cell(platform::TableView *table, int row) const
    {
        // qobject_cast gives null when the cell at that row is missing or of another type. Callers
        // QVERIFY the result before using it.
        return qobject_cast<SubOrgMyCustomerCell *>(table->cellForRowAtIndexPath(platform::IndexPath(row, 0)));
    }

private Q_SLOTS:
    void init() { f.setUp(QStringLiteral("2")); }
    void cleanup() { f.tearDown(); }

    // --- Store customers ---

    void eachCounterOpensItsListAndBothSorts_data()
    {
        QTest::addColumn<int>("myType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("keys"); // store, start, end, field
        // The key names differ per list. The recommendation list sends the store as orgId and its
        // dates as startTime and endTime, while the other two send id, date1 and date2. Only the
        // sale list names its field selectOption instead of selectType.
        QTest::newRow("recommended") << 0 << kRecommended << "推荐成功"
                                     << QStringList{"orgId", "startTime", "endTime", "selectType"};
        QTest::newRow("visited") << 1 << kVisited << "看房成功" << QStringList{"id", "date1", "date2", "selectType"};
        QTest::newRow("sold") << 2 << kSold << "销售成功" << QStringList{"id", "date1", "date2", "selectOption"};
    }
    void eachCounterOpensItsListAndBothSorts()
    {
        QFETCH(int, myType);
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(QStringList, keys);
        SubOrgMyCustomerViewController *screen = openCustomers(myType, path);
        QVERIFY(screen);
        // myType and title must both follow from the counter tapped; for example, the third
        // counter gives myType 2 and 销售成功.
        QCOMPARE(screen->myType(), myType);
        QCOMPARE(screen->title(), title);
        // Opening the list hides the system tab bar, and that is the first notice posted after the
        // tap.
        QCOMPARE(f.recorder->posted.value(0), QStringLiteral("hiddenSystemTabbar_notification"));
        QCOMPARE(screen->teamTableView()->numberOfRowsInSection(0), 3);

        QMap<QString, QString> query = lastQuery(f, path);
        QCOMPARE(query.value(keys[0]), QStringLiteral("org1"));
        // contains() is checked before the value because value() also gives an empty string for a
        // missing key. These keys must be sent, with empty values, on the first load.
        for (const QString &key : {keys[1], keys[2], keys[3], QStringLiteral("searchStr")}) {
            QVERIFY2(query.contains(key), qPrintable(key));
            QCOMPARE(query.value(key), QString());
        }
        // The first load asks for page 1, ten rows per page, and rank type 1, the first sort tab.
        QCOMPARE(query.value("pageNo"), QStringLiteral("1"));
        QCOMPARE(query.value("pageSize"), QStringLiteral("10"));
        QCOMPARE(query.value("rankType"), QStringLiteral("1"));

        // Tapping the second sort tab sends one more request with rankType 2, restarts paging at
        // page 1 and moves the selection from the first tab to the second.
        f.driver->click(screen->aryTabs().at(1)->button());
        QVERIFY(f.waitFor(path, 2));
        QCOMPARE(lastQuery(f, path).value("rankType"), QStringLiteral("2"));
        QCOMPARE(lastQuery(f, path).value("pageNo"), QStringLiteral("1"));
        QVERIFY(screen->aryTabs().at(1)->isSelected());
        QVERIFY(!screen->aryTabs().at(0)->isSelected());

        // Back shows the tab bar again.
        f.recorder->posted.clear();
        // backPress pops the list. The mine screen must then be on top again and the show-tab-bar
        // notice posted.
        screen->backPress();
        QVERIFY(f.until([&] { return qobject_cast<SubOrganizationMineViewController *>(f.top()); }));
        QCOMPARE(f.recorder->posted.value(0), QStringLiteral("showSystemTabbar_notification"));
    }

    void rowsShowCustomerProjectBrokerPhoneAndDate()
    {
        // Two records give rows 0 and 1, and row 1 is built from customer(1).
        SubOrgMyCustomerViewController *screen = openCustomers(0, kRecommended, 2);
        QVERIFY(screen);
        SubOrgMyCustomerCell *row = cell(screen->teamTableView(), 1);
        QVERIFY(row);
        QCOMPARE(row->nameLabel()->text(), QStringLiteral("客户1"));
        QCOMPARE(row->buildNameLabel()->text(), QStringLiteral("楼盘1"));
        // Broker name and phone are shown after their captions, and the time keeps only its date
        // part.
        QCOMPARE(row->brokerNameLabel()->text(), QStringLiteral("经纪人: 经纪1"));
        QCOMPARE(row->brokerPhoneLabel()->text(), QStringLiteral("手  机: 13800000000"));
        QCOMPARE(row->timeLabel()->text(), QStringLiteral("2015-03-04"));
    }

    void searchSendsDatesFieldAndTextAsTyped()
    {
        SubOrgMyCustomerViewController *screen = openCustomers(1, kVisited);
        QVERIFY(screen);
        SubOrgCustomerSelectorView *filter = screen->selectorView();
        // Formatted as yyyy-MM-dd, the form the picker must put both in the begin label and in
        // date1.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // Begin is set to today, while end is set and then cleared. The search must therefore send
        // date1 only, with date2 present but empty.
        pickDate(filter->timeBeginView(), QStringLiteral("完成"));
        pickDate(filter->timeEndView(), QStringLiteral("完成"));
        pickDate(filter->timeEndView(), QStringLiteral("清除"));
        QCOMPARE(filter->timeBeginLabel()->text(), today);
        QCOMPARE(filter->timeEndLabel()->text(), QString());
        // Choosing 客户 sets the field label. On this list the choice is sent as selectType 2.
        chooseField(filter, QStringLiteral("客户"));
        QCOMPARE(filter->typeLabel()->text(), QStringLiteral("客户"));
        QCOMPARE(f.server->requestCount(kVisited), 1); // choosing a field sends nothing

        // The space, &, = and # in the text must reach searchStr whole. If & or = split the query,
        // a parameter x would appear, which the last check rules out.
        const QString typed = QStringLiteral("张 &x=1#");
        f.driver->type(filter->searchTextField(), typed);
        f.driver->click(filter->searchButton());
        QVERIFY(f.waitFor(kVisited, 2));
        QMap<QString, QString> query = lastQuery(f, kVisited);
        QCOMPARE(query.value("date1"), today);
        QCOMPARE(query.value("date2"), QString());
        QCOMPARE(query.value("selectType"), QStringLiteral("2"));
        QCOMPARE(query.value("searchStr"), typed);
        QCOMPARE(query.value("x"), QString()); // nothing leaked into other parameters

        // The broker sort keeps the search.
        f.driver->click(screen->aryTabs().at(1)->button());
        // The third request comes from the sort. It repeats the text, the field and the begin
        // date, with rankType 2.
        QVERIFY(f.waitFor(kVisited, 3));
        query = lastQuery(f, kVisited);
        QCOMPARE(query.value("rankType"), QStringLiteral("2"));
        QCOMPARE(query.value("searchStr"), typed);
        QCOMPARE(query.value("selectType"), QStringLiteral("2"));
        QCOMPARE(query.value("date1"), today);

        // The return key searches too; the last field sends "4".
        chooseField(filter, QStringLiteral("经纪人手机号"));
        f.driver->keyClick(filter->searchTextField(), Qt::Key_Return);
        QVERIFY(f.waitFor(kVisited, 4));
        // 经纪人手机号 is sent as selectType 4.
        QCOMPARE(lastQuery(f, kVisited).value("selectType"), QStringLiteral("4"));
    }

    void allWithATextIsRefusedAndWithoutOneSearches()
    {
        SubOrgMyCustomerViewController *screen = openCustomers(2, kSold);
        QVERIFY(screen);
        SubOrgCustomerSelectorView *filter = screen->selectorView();
        // No field has been chosen on the sale list yet, so a search with a text must be refused
        // with an alert and send no request.
        f.driver->type(filter->searchTextField(), QStringLiteral("王"));
        f.driver->click(filter->searchButton());
        ScreenDriver::processEvents(100);
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
        QCOMPARE(f.driver->topAlert().message, QStringLiteral("当输入搜索条件时，请选择一个类型。"));
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        // The count is still just the first load, because the refused search sent nothing.
        QCOMPARE(f.server->requestCount(kSold), 1);
        QCOMPARE(filter->searchTextField()->text(), QStringLiteral("王")); // the text stays

        // With the text cleared, the same search is allowed and sends an empty selectOption.
        filter->searchTextField()->setText(QString());
        f.driver->click(filter->searchButton());
        QVERIFY(f.waitFor(kSold, 2));
        QCOMPARE(lastQuery(f, kSold).value("selectOption"), QString());
    }

    void pagingAskesMoreOnlyAfterAFullPage_data()
    {
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<bool>("asksMore");
        // Ten rows fill a page of pageSize 10, so flinging to the end asks for page 2. Nine rows
        // mean the last page was reached, and no request follows.
        QTest::newRow("ten") << 10 << true;
        QTest::newRow("nine") << 9 << false;
    }
    void pagingAskesMoreOnlyAfterAFullPage()
    {
        QFETCH(int, firstPage);
        QFETCH(bool, asksMore);
        SubOrgMyCustomerViewController *screen = openCustomers(0, kRecommended, firstPage);
        QVERIFY(screen);
        // The next page is answered with a refusal (result 0), so the list must keep its ten rows
        // and show the connection toast.
        f.server->setAnswer(kRecommended, R"({"result":0,"value":"x"})");
        OrganizationFixture::flingToEnd(screen->teamTableView());
        ScreenDriver::processEvents(100);
        QCOMPARE(f.server->requestCount(kRecommended), asksMore ? 2 : 1);
        if (!asksMore)
            return;
        QCOMPARE(lastQuery(f, kRecommended).value("pageNo"), QStringLiteral("2"));
        // A refused page keeps the rows and asks the same page again.
        QVERIFY(f.until([&] { return f.toasts->messages.contains("服务器连接出错啦"); }));
        QCOMPARE(screen->teamTableView()->numberOfRowsInSection(0), 10);
        // Asking again after the refusal must repeat page 2 rather than move on to 3. The 10 kept
        // rows plus 4 new ones give 14.
        f.server->setAnswer(kRecommended, OrganizationFixture::list(4, customer));
        OrganizationFixture::flingToEnd(screen->teamTableView());
        QVERIFY(f.until([&] { return screen->teamTableView()->numberOfRowsInSection(0) == 14; }));
        QCOMPARE(lastQuery(f, kRecommended).value("pageNo"), QStringLiteral("2"));
    }

    void aLateAnswerOfAnEarlierSortOrSearchIsDropped()
    {
        SubOrgMyCustomerViewController *screen = openCustomers(0, kRecommended, 2);
        QVERIFY(screen);
        // The sort request is answered with seven rows after 400 ms. The search sent meanwhile is
        // answered at once with one row.
        FakeServer::Answer slow;
        slow.body = OrganizationFixture::list(7, customer);
        slow.delayMs = 400;
        f.server->setAnswer(kRecommended, slow);
        f.driver->click(screen->aryTabs().at(1)->button());
        QVERIFY(f.waitFor(kRecommended, 2));
        f.server->setAnswer(kRecommended, OrganizationFixture::list(1, customer));
        screen->selectorView()->searchPress(); // the indicator covers the screen meanwhile
        QVERIFY(f.until([&] { return screen->teamTableView()->numberOfRowsInSection(0) == 1; }));
        // 600 ms outlasts the 400 ms delay, so the sort's seven rows have arrived by now. They
        // must have been dropped, leaving the single searched row.
        ScreenDriver::processEvents(600);
        QCOMPARE(screen->teamTableView()->numberOfRowsInSection(0), 1);
    }

    // --- Member records ---

    void aTeamRowOpensTheRecordsOfItsSort_data()
    {
        QTest::addColumn<int>("sort");
        QTest::addColumn<QString>("listType");
        // Each team sort opens the records on its own tab and sends its own listType: sold units
        // sends an empty listType, recommendations 1 and viewings 2.
        QTest::newRow("sold units") << 0 << "";
        QTest::newRow("recommendations") << 1 << "1";
        QTest::newRow("viewings") << 2 << "2";
    }
    void aTeamRowOpensTheRecordsOfItsSort()
    {
        QFETCH(int, sort);
        QFETCH(QString, listType);
        f.server->setAnswer(kTeam, OrganizationFixture::list(3, member));
        f.server->setAnswer(kRecords, OrganizationFixture::list(2, customer));
        auto *team = f.show(new OrganizationTeamViewController);
        // The team screen is shown as a tab, and its first list must hold three members.
        team->setIsTabViewController(true);
        QVERIFY(f.until([&] { return team->teamTableView()->numberOfRowsInSection(0) == 3; }));
        // The sort's own list is one longer, so its arrival shows.
        f.server->setAnswer(kTeam, OrganizationFixture::list(4, member));
        // Choosing the sort through the menu handler sends the second team request.
        team->maxPullDownMenuClickWithIndex(sort);
        QVERIFY(f.waitFor(kTeam, 2));
        QVERIFY(f.until([&] { return team->teamTableView()->numberOfRowsInSection(0) == 4; }));
        // Row 2 is member(2), so its records must be titled 成员2 and requested with brokerId b2.
        auto *row = qobject_cast<SubOrganizationTeamCell *>(team->teamTableView()->cellForRowAtIndexPath(platform::IndexPath(2, 0)));
        QVERIFY(row);
        f.recorder->posted.clear();
        // Tapping the name opens the records and hides the tab bar, which is the first notice
        // posted after the tap.
        f.driver->click(row->nameLabel());
        QVERIFY(f.until([&] { return qobject_cast<SubOrgInfoSearchViewController *>(f.top()); }));
        auto *records = qobject_cast<SubOrgInfoSearchViewController *>(f.top());
        QCOMPARE(f.recorder->posted.value(0), QStringLiteral("hiddenSystemTabbar_notification"));
        QCOMPARE(records->title(), QStringLiteral("成员2"));
        QCOMPARE(records->selectdeIndex(), sort);
        QVERIFY(records->aryTabs().at(sort)->isSelected());
        // There are four record pages, and only the page of the chosen sort is visible.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(records->aryViewControllers().at(i)->isVisible(), i == sort);
        QVERIFY(f.waitFor(kRecords));
        const QMap<QString, QString> query = lastQuery(f, kRecords);
        QCOMPARE(query.value("brokerId"), QStringLiteral("b2"));
        QCOMPARE(query.value("listType"), listType);
        // For sold units the listType is empty, so contains() is what shows it is still sent.
        QVERIFY(query.contains("listType"));
        QCOMPARE(query.value("pageNo"), QStringLiteral("1"));
        QCOMPARE(query.value("pageSize"), QStringLiteral("10"));
        // Opening on a tab loads that page once, not a second time for selecting it.
        QCOMPARE(f.server->requestCount(kRecords), 1);
    }

    void commissionsHaveNoDateRowAndShowTheAmount()
    {
        f.server->setAnswer(kRecords, OrganizationFixture::list(1, customer));
        auto *records = new SubOrgInfoSearchViewController;
        // The records open on tab 1 and load it. Tapping tab 3, the commissions page, then sends
        // the second request.
        records->setTypeOfViewToShow(1);
        records->setBrokerIDString(QStringLiteral("b7"));
        f.show(records);
        QVERIFY(f.waitFor(kRecords));
        SubOrgInfoSearchView *page = records->aryViewControllers().at(3);
        f.driver->click(records->aryTabs().at(3)->button());
        QVERIFY(f.waitFor(kRecords, 2));
        QVERIFY(page->isVisible());
        // Commissions have no date row but keep the field chooser.
        QVERIFY(!page->selectorView()->datetimeView()->isVisible());
        QVERIFY(page->selectorView()->typeView()->isVisible());
        QVERIFY(records->aryViewControllers().at(0)->selectorView()->datetimeView()->isVisible() == false); // hidden page
        QMap<QString, QString> query = lastQuery(f, kRecords);
        // Commissions send listType 3 with both dates empty and with the broker set before
        // showing.
        QCOMPARE(query.value("listType"), QStringLiteral("3"));
        QCOMPARE(query.value("date1"), QString());
        QCOMPARE(query.value("date2"), QString());
        QCOMPARE(query.value("brokerId"), QStringLiteral("b7"));

        QVERIFY(f.until([&] { return page->teamTableView()->numberOfRowsInSection(0) == 1; }));
        SubOrgMyCustomerCell *row = cell(page->teamTableView(), 0);
        QVERIFY(row);
        // On commissions, the broker-name label holds the amount with the status in brackets (500
        // and 30 from customer(0)). The phone label holds the broker and the time label holds the
        // phone.
        QCOMPARE(row->brokerNameLabel()->text(), QStringLiteral("佣金: 500 (30)"));
        QCOMPARE(row->brokerPhoneLabel()->text(), QStringLiteral("经纪人: 经纪0"));
        QCOMPARE(row->timeLabel()->text(), QStringLiteral("手  机: 13800000000"));
        // The list starts right under the field row.
        QVERIFY(page->teamTableView()->y() < SubOrgCustomerSelectorView::kDateRowHeight + 5);
    }

    void switchingTabsReloadsFromPageOneKeepingEachPagesFilter()
    {
        // Ten rows make a full page, so the viewings page can ask for page 2.
        f.server->setAnswer(kRecords, OrganizationFixture::list(10, customer));
        auto *records = new SubOrgInfoSearchViewController;
        // Opens on tab 2, the viewings page.
        records->setTypeOfViewToShow(2);
        records->setBrokerIDString(QStringLiteral("b1"));
        f.show(records);
        QVERIFY(f.waitFor(kRecords));
        SubOrgInfoSearchView *visits = records->aryViewControllers().at(2);
        QVERIFY(f.until([&] { return visits->teamTableView()->numberOfRowsInSection(0) == 10; }));
        OrganizationFixture::flingToEnd(visits->teamTableView());
        QVERIFY(f.waitFor(kRecords, 2));
        // Flinging to the end asked for page 2 of the viewings.
        QCOMPARE(lastQuery(f, kRecords).value("pageNo"), QStringLiteral("2"));

        // Search by project on the viewings page; only "全部", "客户", "楼盘" are offered.
        QCOMPARE(visits->pullDownMenu()->dataArray(), (QStringList{"全部", "客户", "楼盘"}));
        // On this page 楼盘 is sent as selectOption 2.
        chooseField(visits->selectorView(), QStringLiteral("楼盘"));
        f.driver->type(visits->selectorView()->searchTextField(), QStringLiteral("花园"));
        f.driver->click(visits->selectorView()->searchButton());
        QVERIFY(f.waitFor(kRecords, 3));
        QCOMPARE(lastQuery(f, kRecords).value("selectOption"), QStringLiteral("2"));

        // Switching to tab 0 reloads that page with its own empty filter. The deals page sends an
        // empty listType.
        f.driver->click(records->aryTabs().at(0)->button());
        QVERIFY(f.waitFor(kRecords, 4));
        QMap<QString, QString> query = lastQuery(f, kRecords);
        QCOMPARE(query.value("listType"), QString());
        QCOMPARE(query.value("searchStr"), QString()); // the deals page has its own filter

        // Back on viewings, the list reloads from page 1 rather than the page 2 it had reached,
        // and it still carries the project search.
        f.driver->click(records->aryTabs().at(2)->button());
        QVERIFY(f.waitFor(kRecords, 5));
        query = lastQuery(f, kRecords);
        QCOMPARE(query.value("listType"), QStringLiteral("2"));
        QCOMPARE(query.value("pageNo"), QStringLiteral("1"));
        QCOMPARE(query.value("selectOption"), QStringLiteral("2"));
        QCOMPARE(query.value("searchStr"), QStringLiteral("花园"));

        // A background tap on the filter closes an open field list.
        f.driver->click(visits->selectorView()->typeView());
        QVERIFY(f.until([&] { return visits->pullDownMenu()->isShown(); }));
        // The tap lands 3 points from the right edge and 2 from the top of the selector, and it
        // must close the open menu.
        f.driver->click(visits->selectorView(), QPoint(visits->selectorView()->width() - 3, 2));
        QVERIFY(!visits->pullDownMenu()->isShown());
    }
};

// QTEST_MAIN supplies main() and runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(StoreCustomersTest)
#include "tst_storecustomers.moc"
