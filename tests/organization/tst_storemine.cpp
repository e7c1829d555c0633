// The store's "mine" tab, its team tab and the team member form.
#include "OrganizationFixture.h"

#include "organization/AddSubOrganizationViewController.h"
#include "organization/OrganizationTeamViewController.h"
#include "organization/SubOrganizationMineViewController.h"
#include "organization/SubOrganizationTeamCell.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "support/ExtremeNumbers.h"
#include "widgets/MaxTextFieldView.h"

namespace {

// Paths of the store summary, team list, member delete and member add requests. They are used both
// to set answers and to read back recorded requests.
const QString kSummary = QStringLiteral("/broker/rest/org/getSubOrgDetails");
const QString kTeam = QStringLiteral("/broker/rest/org/getSubOrgTeamListByOrderOrRecommend");
const QString kDelete = QStringLiteral("/broker/rest/org/deleteteamMember");
const QString kAdd = QStringLiteral("/broker/rest/org/addTeamMember");

// Wraps one record's JSON text, inserted as is, into a successful summary answer; for example,
// summary("{}") gives {"result":1,"value":"","objValue":[{}]}.
QByteArray summary(const QString &record)
{
    return QStringLiteral(R"({"result":1,"value":"","objValue":[%1]})").arg(record).toUtf8();
}

// Team member i: saleNum i and recommendNum 10 + i give row 1 the numbers 1 and 11. orderNum is
// null, which the viewings sort must show as 0.
QJsonObject member(int i)
{
    return QJsonObject{{"brokerId", QStringLiteral("b%1").arg(i)}, {"name", QStringLiteral("成员%1").arg(i)},
                       {"photo", ""}, {"saleNum", i}, {"amount", QStringLiteral("%100").arg(i)},
                       {"recommendNum", 10 + i}, {"orderNum", QJsonValue()}};
}

} // namespace

class StoreMineTest : public QObject
{
    Q_OBJECT

private:
    OrganizationFixture f;

    // Reads the shown text of the widget with that object name, the way the mine tab's labels are
    // looked up.
    QString label(const QString &name) const { return ScreenDriver::textOf(f.driver->findByName(name)); }
    // Pushes a blank screen and pops it without animation, so the screen below appears again. The
    // mine and team screens load on each appearance, which the tests count as one more request.
    void reappear()
    {
        f.navigation->pushViewController(new platform::ViewController, false);
        f.navigation->popViewController(false);
        ScreenDriver::processEvents();
    }
    OrganizationTeamViewController *showTeam(int rows)
    {
        f.server->setAnswer(kTeam, OrganizationFixture::list(rows, member));
        auto *team = f.show(new OrganizationTeamViewController);
        team->setIsTabViewController(true);
        // The result of this wait is not checked; callers compare rows or cells themselves.
        f.until([&] { return team->teamTableView()->numberOfRowsInSection(0) == rows; });
        return team;
    }
    SubOrganizationTeamCell *cell(OrganizationTeamViewController *team, int row) const
    {
        return qobject_cast<SubOrganizationTeamCell *>(team->teamTableView()->cellForRowAtIndexPath(platform::IndexPath(row, 0)));
    }
    platform::TextField *field(const QString &placeholder) const
    {
        // Returns the first text field with that placeholder, or nullptr when the screen has none,
        // which is what the details screen's missing password field relies on.
        for (platform::TextField *t : f.driver->findAll<platform::TextField>())
            if (t->placeholderText() == placeholder)
                return t;
        return nullptr;
    }

private Q_SLOTS:
    void init() { f.setUp(QStringLiteral("2")); }
    void cleanup() { f.tearDown(); }

    // --- "mine" tab ---

    void showsAmountsTotalAndCounters_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("rank");
        // Values are read in label order: amount1, amount2 and amount3, then the sale,
        // recommendation and visit counts. Numbers and numeric strings show alike, and null shows
        // 0. The total adds the three amounts: 12.5 + 0 + 3 = 15.5.
        QTest::newRow("values") << R"({"amount1":12.5,"amount2":"0","amount3":3,"orgRank":4,"saleSuccess":2,"recommendSuccess":"9","visitSuccess":null})"
                                << QStringList{"12.5", "0", "3", "2", "9", "0"} << "15.5" << "第4名";
        // With an empty record every label shows 0 and the total is formatted with one decimal as
        // 0.0. The rank has nothing between 第 and 名.
        QTest::newRow("missing") << "{}" << QStringList{"0", "0", "0", "0", "0", "0"} << "0.0" << "第名";
    }
    void showsAmountsTotalAndCounters()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, amounts);
        QFETCH(QString, total);
        QFETCH(QString, rank);
        f.server->setAnswer(kSummary, summary(record));
        f.show(new SubOrganizationMineViewController);
        // The rank label changing is taken as the sign that the summary was applied.
        QVERIFY(f.until([&] { return label("rankLabel") == rank; }));
        QStringList shown;
        for (const QString name : {"daitiyongLabel", "fafangzhongLabel", "yitiyongLabel", "saleSuccessNumLabel",
                                   "recommendSuccessNumLabel", "houseSuccessNumLabel"})
            shown.append(label(name));
        QCOMPARE(shown, amounts);
        QCOMPARE(label("zongyongjinLabel"), total);
        // The summary is requested for the store org1.
        QCOMPARE(f.server->requests(kSummary).value(0).query.value("subOrgId"), QStringLiteral("org1"));
        // Each applied summary posts the commission notice exactly once.
        QCOMPARE(f.recorder->posted.count("refreshTotalCommissionNum_notification"), 1);
    }

    // The total of the three amounts with one past every range.
    void extremeAmountsStayInRange_data()
    {
        // Adds the json and number columns that the test fetches.
        ExtremeNumbers::addTable();
    }
    void extremeAmountsStayInRange()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, number);
        // amount1 gets the raw JSON number, amount2 "0" adds nothing, and amount3 adds 3.
        f.server->setAnswer(kSummary, summary(QString::fromUtf8(R"({"amount1":)" + json
                                                                 + R"(,"amount2":"0","amount3":3,"orgRank":4})")));
        f.show(new SubOrganizationMineViewController);
        QVERIFY(f.until([&] { return label("rankLabel") == QStringLiteral("第4名"); }));
        // The expected total is boundedSum of the number and 3.0, formatted with one decimal like
        // the label.
        QCOMPARE(label("zongyongjinLabel"), QString::asprintf("%.1f", ExtremeNumbers::boundedSum(number, 3.0)));
    }

    void reloadsOnAppearanceAndOnTheCommissionNotice()
    {
        f.server->setAnswer(kSummary, summary(R"({"amount1":1,"spOrgID":"p1"})"));
        f.show(new SubOrganizationMineViewController);
        // Shown once, reappeared once and notified once, giving three summaries in all.
        QVERIFY(f.waitFor(kSummary));
        reappear();
        QVERIFY(f.waitFor(kSummary, 2));
        platform::NotificationCenter::defaultCenter().postNotification("reloadSubOrgMineInfo_notification");
        QVERIFY(f.waitFor(kSummary, 3));
        // The record is stored in MobileData, as its spOrgID p1 shows here.
        QCOMPARE(MobileData::sharedInstance().organizationMineInfo().value("spOrgID").toString(), QStringLiteral("p1"));

        // An empty list or a refusal keeps the record.
        f.server->setAnswer(kSummary, R"({"result":1,"objValue":[]})");
        reappear();
        QVERIFY(f.waitFor(kSummary, 4));
        // An objValue that is an object rather than a list is also ignored.
        f.server->setAnswer(kSummary, R"({"result":1,"objValue":{"amount1":5}})");
        reappear();
        QVERIFY(f.waitFor(kSummary, 5));
        QCOMPARE(MobileData::sharedInstance().organizationMineInfo().value("spOrgID").toString(), QStringLiteral("p1"));
        // The label still shows amount1 from the last accepted record.
        QCOMPARE(label("daitiyongLabel"), QStringLiteral("1"));
    }

    // --- Team tab ---

    void teamSortsAndShowsTheirNumbers_data()
    {
        QTest::addColumn<int>("sort");
        QTest::addColumn<QString>("queryType");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("number");
        // Maps the sort index to a queryType: sold units 1, recommendations 3 and viewings 2. Each
        // comes with its caption and with row 1's number from member(1).
        QTest::newRow("sold units") << 0 << "1" << "成交套数:" << "1";
        QTest::newRow("recommendations") << 1 << "3" << "推荐数:" << "11";
        QTest::newRow("viewings") << 2 << "2" << "看房数:" << "0";
    }
    void teamSortsAndShowsTheirNumbers()
    {
        QFETCH(int, sort);
        QFETCH(QString, queryType);
        QFETCH(QString, caption);
        QFETCH(QString, number);
        OrganizationTeamViewController *team = showTeam(3);
        // The first load always uses sold units, queryType 1.
        QCOMPARE(f.server->requests(kTeam).value(0).query.value("queryType"), QStringLiteral("1"));
        if (sort > 0) {
            f.driver->click(f.driver->findByName("typeChooseButton"));
            QVERIFY(team->pullDownMenu()->isShown());
            // Once the button has opened the menu, the menu row is selected directly through its
            // table handler.
            team->pullDownMenu()->didSelectRowAtIndexPath(team->pullDownMenu()->teamTableView(), platform::IndexPath(sort, 0));
            QVERIFY(f.waitFor(kTeam, 2));
        }
        const FakeServer::Request request = f.server->lastRequest();
        QCOMPARE(request.query.value("queryType"), queryType);
        QCOMPARE(request.query.value("pageNo"), QStringLiteral("1"));
        QCOMPARE(request.query.value("orgId"), QStringLiteral("org1"));
        QCOMPARE(label("sortTypeLabel"), OrganizationTeamViewController::sortTypeArray().at(sort));
        SubOrganizationTeamCell *second = cell(team, 1);
        QVERIFY(second);
        QCOMPARE(second->titleLabel1()->text(), caption);
        QCOMPARE(second->totalTransactionNumLabel()->text(), number);
        // Only sold units show the second caption and the commission total.
        QCOMPARE(second->titleLabel2()->isVisible(), sort == 0);
        QCOMPARE(second->totalCommissionNumLabel()->isVisible(), sort == 0);
        // The caption sits 10 points lower for a single number, and its number with it.
        const int drop = sort == 0 ? 0 : 10;
        // QTRY_COMPARE retries until the cell's layout matches or its wait runs out.
        QTRY_COMPARE(second->titleLabel1()->geometry(), SubOrganizationTeamCell::titleLabel1Frame().translated(0, drop));
        QTRY_COMPARE(second->totalTransactionNumLabel()->geometry(),
                     SubOrganizationTeamCell::totalTransactionNumLabelFrame().translated(0, drop));
    }

    void aLateAnswerOfAnEarlierSortIsDropped()
    {
        OrganizationTeamViewController *team = showTeam(2);
        FakeServer::Answer slow;
        slow.body = OrganizationFixture::list(5, member);
        slow.delayMs = 400;
        f.server->setAnswer(kTeam, slow);
        // The recommendations request is answered with five rows after 400 ms. Viewings, chosen
        // meanwhile, is answered at once with one row.
        team->maxPullDownMenuClickWithIndex(1);
        QVERIFY(f.server->waitForRequests(2));
        f.server->setAnswer(kTeam, OrganizationFixture::list(1, member));
        team->maxPullDownMenuClickWithIndex(2);
        QVERIFY(f.until([&] { return team->teamTableView()->numberOfRowsInSection(0) == 1; }));
        // By now the 400 ms delay has passed and the late five-row answer has arrived, so it must
        // have been dropped.
        ScreenDriver::processEvents(600);
        QCOMPARE(team->teamTableView()->numberOfRowsInSection(0), 1);
    }

    void deletingRemovesThePressedMember()
    {
        OrganizationTeamViewController *team = showTeam(4);
        // Delete the second member, then the row now second (the third member).
        for (const QString expected : {"b1", "b2"}) {
            f.driver->click(cell(team, 1)->deleteButton());
            QCOMPARE(f.driver->topAlert().message, QStringLiteral("确认删除？"));
            QCOMPARE(f.driver->topAlert().buttons, (QStringList{"取消", "确认"}));
            QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
            QVERIFY(f.until([&] { return f.server->requests(kDelete).size() > 0
                                         && f.server->requests(kDelete).last().query.value("brokerId") == expected; }));
            QVERIFY(f.until([&] { return f.toasts->messages.count("删除成功") == (expected == "b1" ? 1 : 2); }));
        }
        // b0 and b3 remain, so row 1 shows 成员3.
        QCOMPARE(team->teamTableView()->numberOfRowsInSection(0), 2);
        QCOMPARE(cell(team, 1)->nameLabel()->text(), QStringLiteral("成员3"));

        // Cancel sends nothing; a refusal keeps the row.
        f.driver->click(cell(team, 0)->deleteButton());
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("取消")));
        // The second attempt is answered with result 0, which must give a failure toast and keep
        // the row.
        f.server->setAnswer(kDelete, R"({"result":0})");
        f.driver->click(cell(team, 0)->deleteButton());
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        QVERIFY(f.until([&] { return f.toasts->messages.contains("删除失败"); }));
        // There are three delete requests, two accepted and one refused. The cancelled delete sent
        // nothing.
        QCOMPARE(f.server->requestCount(kDelete), 3);
        QCOMPARE(team->teamTableView()->numberOfRowsInSection(0), 2);
    }

    void aLateDeleteAfterTheListChangedRemovesThatMemberOnly()
    {
        OrganizationTeamViewController *team = showTeam(3);
        FakeServer::Answer slow;
        // The delete of b2 is answered after 300 ms, by which time the reload below already shows
        // only b0 and b1.
        slow.body = R"({"result":1})";
        slow.delayMs = 300;
        f.server->setAnswer(kDelete, slow);
        f.driver->click(cell(team, 2)->deleteButton());
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        // Meanwhile the list is reloaded without that member.
        f.server->setAnswer(kTeam, OrganizationFixture::list(2, member));
        team->maxPullDownMenuClickWithIndex(0);
        QVERIFY(f.until([&] { return f.toasts->messages.contains("删除成功"); }));
        // The late success must leave b0 and b1 alone: two rows remain, and row 1 is still 成员1.
        QCOMPARE(team->teamTableView()->numberOfRowsInSection(0), 2);
        QCOMPARE(cell(team, 1)->nameLabel()->text(), QStringLiteral("成员1"));
    }

    // Back from a member opened far down the list, the list reloads with
    // fewer members: it is back at its top, and the top row drawn is the one
    // a tap there opens.
    void backFromFarDownTheTopRowIsTheOneTapped()
    {
        OrganizationTeamViewController *team = showTeam(30);
        platform::TableView *table = team->teamTableView();
        // The table is scrolled to the end of thirty rows, so the offset is above 0 before the
        // reload.
        table->setContentOffset(table->maximumContentOffset());
        ScreenDriver::processEvents();
        QVERIFY(table->contentOffset().y() > 0);
        f.server->setAnswer(kTeam, OrganizationFixture::list(2, member));
        reappear();
        QVERIFY(f.until([&] { return table->numberOfRowsInSection(0) == 2; }));
        // After the reload to two rows, the offset must fall back within the new maximum.
        QVERIFY(f.until([&] { return table->contentOffset().y() <= table->maximumContentOffset().y(); }));
        // The first visible row must be row 0, and its cell must lie inside the table's bounds, so
        // the tap below hits the drawn row.
        QCOMPARE(table->indexPathsForVisibleRows().value(0), platform::IndexPath(0, 0));
        QVERIFY(QRectF(table->bounds()).intersects(QRectF(cell(team, 0)->geometry())));
        f.driver->click(cell(team, 0)->headImageView());
        QVERIFY(f.until([&] { return qobject_cast<AddSubOrganizationViewController *>(f.top()); }));
        // The form that opened must be for 成员0, the row tapped.
        QCOMPARE(field("姓名")->text(), QStringLiteral("成员0"));
    }

    void photoOpensDetailsAndPlusOpensTheForm()
    {
        OrganizationTeamViewController *team = showTeam(2);
        f.recorder->posted.clear();
        f.driver->click(cell(team, 1)->headImageView());
        QVERIFY(f.until([&] { return qobject_cast<AddSubOrganizationViewController *>(f.top()); }));
        auto *details = qobject_cast<AddSubOrganizationViewController *>(f.top());
        // Tapping the photo opens the form read-only: titled 详细信息, with the tab bar hidden, no
        // password field, the 微信 field showing " -- " and no register button.
        QVERIFY(details->isLook());
        QCOMPARE(details->title(), QStringLiteral("详细信息"));
        QCOMPARE(f.recorder->posted.value(0), QStringLiteral("hiddenSystemTabbar_notification"));
        QVERIFY(field("密码") == nullptr);
        QCOMPARE(field("微信")->text(), QStringLiteral(" -- "));
        QVERIFY(!f.driver->findByName("registerButton"));
        ScreenDriver::processEvents(50);
        // Opening the details must not ask for the store summary.
        QCOMPARE(f.server->requestCount(kSummary), 0);
    }

    // --- Member form ---

    void formChecksInOrder_data()
    {
        QTest::addColumn<QStringList>("texts"); // phone, name, password, repeat
        QTest::addColumn<QString>("message");
        // Each row fills the fields only up to its first fault, and the first failing check is the
        // one alerted. The checks run in the order phone, phone format, name, password, repeat and
        // match. A ten-digit phone is refused, while eleven digits pass.
        QTest::newRow("all empty") << QStringList{"", "", "", ""} << "手机号码不能为空";
        QTest::newRow("short phone") << QStringList{"1380000000", "", "", ""} << "请正确填写手机号码";
        QTest::newRow("no name") << QStringList{"13800000000", "", "", ""} << "姓名不能为空";
        QTest::newRow("no password") << QStringList{"13800000000", "张三", "", ""} << "密码不能为空";
        QTest::newRow("no repeat") << QStringList{"13800000000", "张三", "pw", ""} << "重复密码不能为空";
        QTest::newRow("differ") << QStringList{"13800000000", "张三", "pw", "px"} << "重复密码输入不正确";
    }
    void formChecksInOrder()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        // The form needs the parent store id from the mine record, and it is sent as superOrgId
        // when adding.
        MobileData::sharedInstance().setOrganizationMineInfo({{"spOrgID", "p1"}});
        f.show(new AddSubOrganizationViewController);
        const QStringList placeholders = {"手机号码", "姓名", "密码", "请重复输入密码"};
        for (int i = 0; i < 4; ++i)
            field(placeholders.at(i))->setText(texts.at(i));
        f.driver->click(f.driver->findByName("registerButton"));
        QCOMPARE(f.driver->topAlert().message, message);
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
        ScreenDriver::processEvents(50);
        // A failed check sends no add request.
        QCOMPARE(f.server->requestCount(kAdd), 0);
    }

    // The store's name above the form stays on the screen: it ends where
    // the rows end, shrinks a little and then gives way.
    void theStoreNameStaysOnTheScreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        QTest::newRow("short") << QStringLiteral("安居房产园区店") << true;
        QTest::newRow("long") << QStringLiteral("苏州安居房产经纪有限公司园区店") << true;
        // The short and long names fit whole, while the longest, repeated twice, must be cut.
        QTest::newRow("longest") << QString(QStringLiteral("苏州安居房产经纪有限公司园区第一分店")).repeated(2) << false;
    }
    void theStoreNameStaysOnTheScreen()
    {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        MobileData::sharedInstance().setOrganizationMineInfo({{"spOrgID", "p1"}});
        MobileData::sharedInstance().setOrganizationInfo({{"orgFullName", name}});
        f.show(new AddSubOrganizationViewController);
        auto *label = qobject_cast<platform::Label *>(f.driver->findByName("orgFullNameLabel"));
        QVERIFY(label);
        QWidget *row = field("手机号码");
        // Walks up from the phone field to its MaxTextFieldView row, whose right edge the name
        // label must share.
        while (row && !qobject_cast<MaxTextFieldView *>(row))
            row = row->parentWidget();
        QVERIFY(row);
        QCOMPARE(label->geometry().right(), row->geometry().right());
        // Shrinking the font must stop at 12 pixels.
        QVERIFY(label->effectiveFont().pixelSize() >= 12);
        // Measures the width the name needs on one line with no width limit, in the label's own
        // font.
        const qreal needed = platform::Label::textSize(name, label->effectiveFont(), QSizeF(1e6, label->height()),
                                                       platform::LineBreakMode::Clip)
                                 .width();
        // Whole in its room, or cut short with "…" (the label's own tail cut).
        QCOMPARE(needed <= label->width(), whole);
        QCOMPARE(label->lineBreakMode(), platform::LineBreakMode::TruncateTail);
    }

    void addSendsTheFormAsTyped()
    {
        MobileData::sharedInstance().setOrganizationMineInfo({{"spOrgID", "p1"}});
        f.show(new AddSubOrganizationViewController);
        QCOMPARE(f.top()->title(), QStringLiteral("添加成员"));
        field("手机号码")->setText("13800000000");
        // Spaces, &, = and # in the name and password must arrive unchanged and must not split the
        // query.
        field("姓名")->setText("张 三&x=1");
        field("密码")->setText("p&w#1");
        field("请重复输入密码")->setText("p&w#1");
        f.driver->click(f.driver->findByName("registerButton"));
        QVERIFY(f.waitFor(kAdd));
        const FakeServer::Request request = f.server->requests(kAdd).value(0);
        QCOMPARE(request.query.value("superOrgId"), QStringLiteral("p1"));
        QCOMPARE(request.query.value("subOrgId"), QStringLiteral("org1"));
        QCOMPARE(request.query.value("name"), QStringLiteral("张 三&x=1"));
        QCOMPARE(request.query.value("password"), QStringLiteral("p&w#1"));
        // The untouched 微信 field is sent as an empty wx.
        QCOMPARE(request.query.value("wx"), QStringLiteral(""));
        // isAndroid 1 and deviceNum dev1 are sent along with the form.
        QCOMPARE(request.query.value("isAndroid"), QStringLiteral("1"));
        QCOMPARE(request.query.value("deviceNum"), QStringLiteral("dev1"));
        QVERIFY(f.until([&] { return f.driver->topAlert().message == "添加成员成功"; }));
        QCOMPARE(f.driver->topAlert().buttons, (QStringList{"返回", "继续添加"}));
        // 继续添加 keeps the form open and clears it. No summary is requested after the add.
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("继续添加")));
        QCOMPARE(field("姓名")->text(), QStringLiteral(""));
        QCOMPARE(f.server->requestCount(kSummary), 0);
    }

    void refusedAddKeepsTheFormAndTheSummaryIsNotTakenForIt()
    {
        FakeServer::Answer slow;
        // The summary is answered after 200 ms with spOrgID p7, while the add is refused with the
        // server's text.
        slow.body = summary(R"({"spOrgID":"p7"})");
        slow.delayMs = 200;
        f.server->setAnswer(kSummary, slow);
        f.server->setAnswer(kAdd, R"({"result":0,"value":"手机号已存在"})");
        auto *form = f.show(new AddSubOrganizationViewController);
        QVERIFY(f.server->waitForRequests(1));
        field("手机号码")->setText("13800000000");
        field("姓名")->setText("李四");
        field("密码")->setText("pw");
        field("请重复输入密码")->setText("pw");
        // Pressed while the summary is still on its way (the indicator covers the button).
        form->registerButtonClicked();
        // The refusal shows the server's value text as a toast.
        QVERIFY(f.until([&] { return f.toasts->messages.contains("手机号已存在"); }));
        // The later summary answer must still be stored as the mine record, not taken as the add's
        // answer.
        QVERIFY(f.until([&] { return MobileData::sharedInstance().organizationMineInfo().value("spOrgID") == "p7"; }));
        ScreenDriver::processEvents(50);
        // No success alert may ever have been shown, and the typed name must stay.
        for (const ScreenDriver::AlertInfo &alert : f.driver->alerts())
            QVERIFY(alert.message != "添加成员成功");
        QCOMPARE(field("姓名")->text(), QStringLiteral("李四"));
    }
};

// QTEST_MAIN supplies main() and runs every private slot. The .moc include is needed for the
// Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(StoreMineTest)
#include "tst_storemine.moc"
