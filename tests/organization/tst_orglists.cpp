// Rankings, sold units and the organisation commissions.
#include "OrganizationFixture.h"

#include "buildings/UserHelperDetailViewController.h"
#include "organization/OrgCommisionViewController.h"
#include "organization/OrgCommissionListView.h"
#include "organization/OrganizationMyRankViewController.h"
#include "organization/OrganizationRetailStoreCell.h"
#include "organization/OrganizationSoldUnitsCell.h"
#include "organization/OrganizationSoldUnitsViewController.h"
#include "organization/SubOrganizationMyRankViewController.h"
#include "organization/SubOrganizationTeamCell.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "widgets/TabView.h"

namespace {

// The four paths the fake server answers for these screens; each test sets an answer by path and
// reads the requests sent to that path back.
const QString kOrgRank = QStringLiteral("/broker/rest/org/getOrgRankList");
const QString kStoreRank = QStringLiteral("/broker/rest/org/getSubOrgRankList");
const QString kSoldUnits = QStringLiteral("/broker/rest/org/getSubOrgRankBySaleNum");
const QString kCommissions = QStringLiteral("/broker/rest/org/getOrgBrokerageList");

// Row i of a ranking or sold-units answer: name 机构i, 3 stores, 4 people and saleNum 50 − i, so row
// 0 shows 50, row 1 shows 49 and row 19 shows 31.
QJsonObject org(int i)
{
    return QJsonObject{{"companyLogo", ""}, {"orgFullName", QStringLiteral("机构%1").arg(i)}, {"subOrgNum", 3},
                       {"brokerNum", 4},    {"saleNum", 50 - i},                          {"brokerageNum", 9000}};
}

// The cell the table shows at `row` of section 0, cast to `Cell`; qobject_cast gives null when
// there is no cell there or it has another type, so callers that dereference without a QVERIFY
// expect the row to be on screen.
template<typename Cell>
Cell *cellAt(platform::TableView *table, int row)
{
    return qobject_cast<Cell *>(table->cellForRowAtIndexPath(platform::IndexPath(row, 0)));
}

// True only when the cell has a child ImageView named rankMedal that is not explicitly hidden; a
// cell without that child counts as having no medal.
bool hasMedal(QWidget *cell)
{
    auto *medal = cell->findChild<platform::ImageView *>("rankMedal");
    return medal && !medal->isHidden();
}

} // namespace

class OrganizationListsTest : public QObject
{
    Q_OBJECT

private:
    // Set up before each test by init() and torn down after it by cleanup(), so server answers,
    // recorded toasts and shown screens start fresh in every test.
    OrganizationFixture f;

    platform::TableView *table(QWidget *root = nullptr) const { return f.driver->find<platform::TableView>(QString(), root); }
    // A table not yet made reads −1, so a wait on it keeps polling instead of dereferencing null.
    int rows(platform::TableView *t) const { return t ? t->numberOfRowsInSection(0) : -1; }

private Q_SLOTS:
    // Signs in with the fixture's default account type and its organisation info before each test.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // --- Rankings ---

    void organisationRankingPagesAndShowsItsRows()
    {
        // orgRank 5 becomes the header text "我的排名: 5".
        MobileData::sharedInstance().setOrganizationMineInfo({{"orgRank", 5}});
        // 20 rows fill a whole page of pageSize 20, so the list treats more pages as possible and
        // asks again on a fling.
        f.server->setAnswer(kOrgRank, OrganizationFixture::list(20, org));
        auto *rank = f.show(new OrganizationMyRankViewController);
        QVERIFY(f.until([&] { return rows(rank->teamTableView()) == 20; }));
        QCOMPARE(rank->title(), QStringLiteral("我的排名"));
        QCOMPARE(ScreenDriver::textOf(f.driver->findByName("myRankLabel")), QStringLiteral("我的排名: 5"));
        const FakeServer::Request first = f.server->requests(kOrgRank).value(0);
        QCOMPARE(first.query.value("pageNo"), QStringLiteral("1"));
        QCOMPARE(first.query.value("pageSize"), QStringLiteral("20"));
        QCOMPARE(first.query.value("queryType"), QStringLiteral(""));

        auto *top = cellAt<OrganizationRetailStoreCell>(rank->teamTableView(), 0);
        QVERIFY(top);
        // Row 0 carries a medal and row 3 does not; the medal test further down shows rows 0 to 2
        // carry one.
        QVERIFY(hasMedal(top));
        QCOMPARE(top->retailStorePersonNumLabel()->text(), QStringLiteral("(3门店)"));
        QCOMPARE(top->totalTransactionNumLabel()->text(), QStringLiteral("50"));
        QCOMPARE(top->headImageView()->size(), QSize(65, 65));
        QVERIFY(!hasMedal(cellAt<OrganizationRetailStoreCell>(rank->teamTableView(), 3)));
        // The ranking's arrangement against the stores tab's: the name, the
        // values and the captions 20 points further left; the count follows
        // the name from there.
        {
            // A cell made on its own serves as the reference layout; each ranking label's left
            // edge must sit exactly 20 points left of it.
            OrganizationRetailStoreCell layout;
            const auto left = [](QWidget *w) { return w->geometry().left(); };
            QCOMPARE(left(top->retailStoreNameLabel()), left(layout.retailStoreNameLabel()) - 20);
            QCOMPARE(left(top->totalTransactionNumLabel()), left(layout.totalTransactionNumLabel()) - 20);
            QCOMPARE(left(top->totalCommissionNumLabel()), left(layout.totalCommissionNumLabel()) - 20);
            QCOMPARE(left(top->totalTransactionTitleLabel()), left(layout.totalTransactionTitleLabel()) - 20);
            QCOMPARE(left(top->totalCommissionTitleLabel()), left(layout.totalCommissionTitleLabel()) - 20);
            // Only the order is fixed for the count: it starts somewhere right of the name's left
            // edge.
            QVERIFY(top->retailStorePersonNumLabel()->geometry().left() > top->retailStoreNameLabel()->geometry().left());
        }

        // Page 2 answers 7 rows, fewer than a page, so 20 + 7 = 27 rows and the list treats itself
        // as at its end: the second fling sends nothing, and the 150 ms wait gives a stray request
        // time to arrive before the count is checked to still be 2.
        f.server->setAnswer(kOrgRank, OrganizationFixture::list(7, org));
        OrganizationFixture::flingToEnd(rank->teamTableView());
        QVERIFY(f.until([&] { return rows(rank->teamTableView()) == 27; }));
        QCOMPARE(f.server->lastRequest().query.value("pageNo"), QStringLiteral("2"));
        OrganizationFixture::flingToEnd(rank->teamTableView());
        ScreenDriver::processEvents(150);
        QCOMPARE(f.server->requestCount(kOrgRank), 2);
    }

    void storeRankingAsksUnderTheSuperiorOrganisation()
    {
        // A null orgRank leaves "我的排名: " with nothing after it; spOrgID 88 must become the orgId
        // of the request.
        MobileData::sharedInstance().setOrganizationMineInfo({{"orgRank", QVariant()}, {"spOrgID", 88}});
        f.server->setAnswer(kStoreRank, OrganizationFixture::list(2, org));
        auto *rank = f.show(new SubOrganizationMyRankViewController);
        QVERIFY(f.until([&] { return rows(rank->teamTableView()) == 2; }));
        QCOMPARE(ScreenDriver::textOf(f.driver->findByName("myRankLabel")), QStringLiteral("我的排名: "));
        QCOMPARE(f.server->requests(kStoreRank).value(0).query.value("orgId"), QStringLiteral("88"));
        // Row 1 comes from org(1): name 机构1, brokerNum 4 shown as "(4人)", brokerageNum 9000; store
        // rows hide their delete button and the second row still has a medal.
        auto *cell = cellAt<SubOrganizationTeamCell>(rank->teamTableView(), 1);
        QVERIFY(cell);
        QCOMPARE(cell->nameLabel()->text(), QStringLiteral("机构1"));
        QCOMPARE(cell->memberCountLabel()->text(), QStringLiteral("(4人)"));
        QCOMPARE(cell->totalCommissionNumLabel()->text(), QStringLiteral("9000"));
        QVERIFY(cell->deleteButton()->isHidden());
        QVERIFY(hasMedal(cell));
    }

    // The count after a name stays whole and clear of the medal column,
    // whatever the name's length; the name gives way.
    void rankingCountsStayClearOfTheMedals_data()
    {
        // Each name and count is tried on both lists, three cases each; the long name with 1288
        // stresses the count's width against the medal.
        QTest::addColumn<bool>("stores");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        for (bool stores : {false, true}) {
            const char *kind = stores ? "stores" : "organisations";
            QTest::addRow("%s, short name", kind) << stores << QStringLiteral("好房") << 5;
            QTest::addRow("%s, long name", kind) << stores << QStringLiteral("苏州置家房产经纪有限公司") << 5;
            QTest::addRow("%s, long name, large count", kind) << stores << QStringLiteral("苏州置家房产经纪有限公司") << 1288;
        }
    }
    void rankingCountsStayClearOfTheMedals()
    {
        QFETCH(bool, stores);
        QFETCH(QString, name);
        QFETCH(int, count);
        // Four identical rows; only rows 0 to 2 are checked below because those carry medals,
        // which the loop verifies first.
        const QByteArray answer = OrganizationFixture::list(4, [&](int) {
            return QJsonObject{{"companyLogo", ""}, {"orgFullName", name}, {"subOrgNum", count},
                               {"brokerNum", count}, {"saleNum", 1}, {"brokerageNum", 1}};
        });
        f.server->setAnswer(stores ? kStoreRank : kOrgRank, answer);
        platform::TableView *list = nullptr;
        if (stores)
            list = f.show(new SubOrganizationMyRankViewController)->teamTableView();
        else
            list = f.show(new OrganizationMyRankViewController)->teamTableView();
        QVERIFY(f.until([&] { return rows(list) == 4; }));
        for (int row = 0; row < 3; ++row) {
            platform::Label *nameLabel = nullptr;
            platform::Label *countLabel = nullptr;
            QWidget *cell = nullptr;
            if (stores) {
                auto *c = cellAt<SubOrganizationTeamCell>(list, row);
                cell = c;
                nameLabel = c->nameLabel();
                countLabel = c->memberCountLabel();
            } else {
                auto *c = cellAt<OrganizationRetailStoreCell>(list, row);
                cell = c;
                nameLabel = c->retailStoreNameLabel();
                countLabel = c->retailStorePersonNumLabel();
            }
            QVERIFY(hasMedal(cell));
            const QRect medal = cell->findChild<platform::ImageView *>("rankMedal")->geometry();
            const QRect countFrame = countLabel->geometry();
            // The count frame must end left of the medal's frame, so the medal never covers the
            // count.
            QVERIFY2(countFrame.right() < medal.left(), qPrintable(countLabel->text()));
            // The name's full width on one line: a 1e6-wide box with Clip lets nothing wrap or
            // shorten it.
            const qreal nameText = platform::Label::textSize(nameLabel->text(), nameLabel->font(),
                                                             QSizeF(1e6, nameLabel->height()),
                                                             platform::LineBreakMode::Clip).width();
            // The count may not start inside the name as drawn, which is the shorter of its full
            // width and what the label actually draws when cut.
            QVERIFY(countFrame.left() >= nameLabel->x() + qMin<qreal>(nameText, nameLabel->drawnTextWidth()));
            // 10 points after the name as it is drawn, also when cut short.
            const int gap = OrganizationFixture::inkGap(cell, nameLabel, countLabel);
            // Between 8 and kMaxNameCountGap blank columns of ink; inkGap returns −1000 when
            // either label draws no ink, which fails here too.
            QVERIFY2(gap >= 8 && gap <= OrganizationFixture::kMaxNameCountGap, qPrintable(QStringLiteral("row %1: %2 blank columns").arg(row).arg(gap)));
            // The count frame is at least as wide as its whole text, e.g. "(1288人)" or "(1288门店)",
            // so the count is never cut.
            QVERIFY(countFrame.width() >= platform::Label::textSize(countLabel->text(), countLabel->font(),
                                                                     QSizeF(1e6, countFrame.height()),
                                                                     platform::LineBreakMode::Clip).width());
            // The name gives way to the count but keeps a positive width.
            QVERIFY(nameLabel->width() > 0);
        }
    }

    void rankingFailuresHaveTheirOwnTexts_data()
    {
        QTest::addColumn<bool>("stores");
        QTest::addColumn<QString>("notice");
        // The two lists report a lost connection with different texts, and each must show its own.
        QTest::newRow("organisations") << false << "连接服务器出错啦";
        QTest::newRow("stores") << true << "服务器连接出错啦";
    }
    void rankingFailuresHaveTheirOwnTexts()
    {
        QFETCH(bool, stores);
        QFETCH(QString, notice);
        // Only the path of the list under test drops its connection.
        f.server->setDropConnection(stores ? kStoreRank : kOrgRank);
        if (stores)
            f.show(new SubOrganizationMyRankViewController);
        else
            f.show(new OrganizationMyRankViewController);
        QVERIFY(f.until([&] { return f.toasts->messages.contains(notice); }));
    }

    // --- Sold units ---

    void soldUnitsShowTheTotalAndPageByTen_data()
    {
        // A missing saleNum leaves the total empty; a number is shown as it is.
        QTest::addColumn<QVariant>("saleNum");
        QTest::addColumn<QString>("total");
        QTest::newRow("number") << QVariant(36) << "36";
        QTest::newRow("missing") << QVariant() << "";
    }
    void soldUnitsShowTheTotalAndPageByTen()
    {
        QFETCH(QVariant, saleNum);
        QFETCH(QString, total);
        // Nothing is stored for the missing case, so the info stays as setUp left it.
        if (saleNum.isValid())
            MobileData::sharedInstance().setOrganizationMineInfo({{"saleNum", saleNum}});
        // 10 rows fill one page of pageSize 10, so a fling asks for page 2.
        f.server->setAnswer(kSoldUnits, OrganizationFixture::list(10, org));
        auto *sold = f.show(new OrganizationSoldUnitsViewController);
        QVERIFY(f.until([&] { return rows(sold->teamTableView()) == 10; }));
        QCOMPARE(ScreenDriver::textOf(f.driver->findByName("soldUnitsTotal")), total);
        const FakeServer::Request first = f.server->requests(kSoldUnits).value(0);
        QCOMPARE(first.query.value("pageSize"), QStringLiteral("10"));
        // orgId carries the signed-in user token "org1" set by the fixture.
        QCOMPARE(first.query.value("orgId"), QStringLiteral("org1"));
        auto *cell = cellAt<OrganizationSoldUnitsCell>(sold->teamTableView(), 0);
        QCOMPARE(cell->nameLabel()->text(), QStringLiteral("机构0"));
        // Row 0 comes from org(0), whose saleNum is 50.
        QCOMPARE(cell->amountLabel()->text(), QStringLiteral("50"));

        // A refusal shows the fixed text, not the server's.
        f.server->setAnswer(kSoldUnits, R"({"result":0,"value":"内部错误"})");
        // The fling requests page 2, which is refused with result 0: the fixed toast appears, the
        // server's value is not shown and the 10 rows stay.
        OrganizationFixture::flingToEnd(sold->teamTableView());
        QVERIFY(f.until([&] { return f.toasts->messages.contains("服务器连接出错啦"); }));
        QVERIFY(!f.toasts->messages.contains("内部错误"));
        QCOMPARE(rows(sold->teamTableView()), 10);
        QCOMPARE(f.server->lastRequest().query.value("pageNo"), QStringLiteral("2"));
    }

    // --- Organisation commissions ---

    void commissionTabsShowTheirTotalsAndStates()
    {
        // amount1 is a string and amount3 a number; amount2 is absent, which must show as "0".
        MobileData::sharedInstance().setOrganizationMineInfo({{"amount1", "1200"}, {"amount3", 50.5}});
        f.server->setAnswer(kCommissions, OrganizationFixture::list(2, [](int i) {
            return QJsonObject{{"orgName", QStringLiteral("东门店%1").arg(i)},
                               {"amount", i == 0 ? QJsonValue(300) : QJsonValue(QString())}};
        }));
        auto *screen = f.show(new OrgCommisionViewController);
        QCOMPARE(screen->title(), QStringLiteral("总佣金"));
        // Per tab, in order: the header total and the status the request sends, e.g. tab 0 shows
        // 1200 and asks for status 30.
        const QStringList totals = {"1200", "0", "50.5"};
        const QStringList states = {"30", "40,50,60", "100"};
        for (int tab = 0; tab < 3; ++tab) {
            OrgCommissionListView *page = screen->aryViewControllers().at(tab);
            // Tab 0 loads when the screen is shown; tabs 1 and 2 load when clicked, so after tab n
            // there are n + 1 requests.
            if (tab > 0)
                f.driver->click(screen->aryTabs().at(tab)->button());
            QVERIFY(f.waitFor(kCommissions, tab + 1));
            QVERIFY(page->isVisible());
            QCOMPARE(screen->selectdeIndex(), tab);
            QCOMPARE(page->findChild<platform::Label *>("commissionTotal")->text(), totals.at(tab));
            const FakeServer::Request request = f.server->lastRequest();
            QCOMPARE(request.query.value("status"), states.at(tab));
            QCOMPARE(request.query.value("spOrgId"), QStringLiteral("org1"));
            QCOMPARE(request.query.value("pageNo"), QStringLiteral("1"));
            QCOMPARE(request.query.value("pageSize"), QStringLiteral("20"));
            QVERIFY(f.until([&] { return rows(page->teamTableView()) == 2; }));
        }
        // Row 1 has an empty amount, shown as a bare "+"; row 0's 300 is shown as "+300".
        auto *cell = cellAt<OrganizationSoldUnitsCell>(screen->aryViewControllers().at(2)->teamTableView(), 1);
        QCOMPARE(cell->nameLabel()->text(), QStringLiteral("东门店1"));
        QCOMPARE(cell->amountLabel()->text(), QStringLiteral("+"));
        QCOMPARE(cellAt<OrganizationSoldUnitsCell>(screen->aryViewControllers().at(2)->teamTableView(), 0)
                     ->amountLabel()->text(),
                 QStringLiteral("+300"));
    }

    void commissionRuleIsPushedOnlyByItsOperation()
    {
        auto *screen = f.show(new OrgCommisionViewController);
        // No rule entry is offered: no right bar button and no visible button titled 佣金规则.
        QVERIFY(!screen->navigationItem()->rightBarButtonItem());
        for (platform::Button *button : f.driver->findAll<platform::Button>())
            QVERIFY2(!(button->isVisible() && button->title() == QStringLiteral("佣金规则")), "the rule is offered");
        // Only this operation pushes the rule screen.
        screen->lookRulePress();
        QVERIFY(f.until([&] { return qobject_cast<UserHelperDetailViewController *>(f.navigation->topViewController()); }));
        auto *rule = qobject_cast<UserHelperDetailViewController *>(f.navigation->topViewController());
        QCOMPARE(rule->viewType(), int(MaxUserHelperDetailViewTypeCommissionRule));
        // The stack holds the commission screen and the rule screen on top of it.
        QCOMPARE(f.navigation->viewControllers().size(), 2);
    }

    void pressingATabAgainReloadsItAndALateAnswerStaysWithItsTab()
    {
        // A full page of 20 rows, so a fling on the first tab asks for page 2.
        f.server->setAnswer(kCommissions, OrganizationFixture::list(20, [](int i) {
            return QJsonObject{{"orgName", QStringLiteral("甲%1").arg(i)}, {"amount", i}};
        }));
        auto *screen = f.show(new OrgCommisionViewController);
        OrgCommissionListView *first = screen->aryViewControllers().at(0);
        OrgCommissionListView *second = screen->aryViewControllers().at(1);
        QVERIFY(f.until([&] { return rows(first->teamTableView()) == 20; }));

        // Page 2 of the first tab is slow; meanwhile the second tab loads.
        FakeServer::Answer slow;
        slow.body = OrganizationFixture::list(4, [](int i) { return QJsonObject{{"orgName", QStringLiteral("迟%1").arg(i)}}; });
        // Page 2 of the first tab arrives 400 ms late with 4 rows.
        slow.delayMs = 400;
        f.server->setAnswer(kCommissions, slow);
        OrganizationFixture::flingToEnd(first->teamTableView());
        // Waiting until the second request is sent makes sure it is the one given the slow answer
        // before the answer changes for the second tab.
        QVERIFY(f.server->waitForRequests(2));
        f.server->setAnswer(kCommissions, OrganizationFixture::list(1, [](int) { return QJsonObject{{"orgName", "乙"}}; }));
        f.driver->click(screen->aryTabs().at(1)->button());
        QVERIFY(f.until([&] { return rows(second->teamTableView()) == 1; }));
        // The late 4 rows join the first tab, 20 + 4 = 24, while the second tab keeps its single
        // row and the first tab stays hidden.
        QVERIFY(f.until([&] { return rows(first->teamTableView()) == 24; }));
        QCOMPARE(rows(second->teamTableView()), 1);
        QVERIFY(first->isHidden());

        // Pressing the selected tab again replaces its rows from page 1.
        f.server->setAnswer(kCommissions, OrganizationFixture::list(3, [](int) { return QJsonObject{{"orgName", "丙"}}; }));
        // Clicking the already selected second tab reloads it from page 1 with its own status,
        // replacing 1 row with 3.
        f.driver->click(screen->aryTabs().at(1)->button());
        QVERIFY(f.until([&] { return rows(second->teamTableView()) == 3; }));
        QCOMPARE(f.server->lastRequest().query.value("pageNo"), QStringLiteral("1"));
        QCOMPARE(f.server->lastRequest().query.value("status"), QStringLiteral("40,50,60"));
        // The first tab keeps its rows until it is pressed again.
        QCOMPARE(rows(first->teamTableView()), 24);
    }
};

// QTEST_MAIN rather than the GUI-less main, since the cells are shown and rendered as widgets.
QTEST_MAIN(OrganizationListsTest)
#include "tst_orglists.moc"
