// The organisation's stores tab and a store's details.
#include "OrganizationFixture.h"

#include "organization/OrganizationRetailStoreCell.h"
#include "organization/OrganizationRetailStoreLookInfoViewController.h"
#include "organization/OrganizationRetailStoreViewController.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "widgets/MaxTextFieldView.h"

namespace {

// Paths of the store list and of a store's details, used to set answers and count requests.
const QString kStores = QStringLiteral("/broker/rest/org/getSubOrgRankList");
const QString kDetails = QStringLiteral("/broker/rest/org/getOrgDetails");

// Builds the list row for store i: id 100+i, a name ending in i, i+2 members, 30-i sales and
// brokerage "1000". Store 1 has a null logo and the others an empty string. For example, store(1)
// gives id 101, 3 members and 29 sales.
QJsonObject store(int i)
{
    return QJsonObject{{"id", 100 + i},
                       {"companyLogo", i == 1 ? QJsonValue() : QJsonValue(QString())},
                       {"orgFullName", QStringLiteral("门店%1").arg(i)},
                       {"brokerNum", i + 2},
                       {"saleNum", 30 - i},
                       {"brokerageNum", "1000"}};
}

} // namespace

class OrganizationStoresTest : public QObject
{
    Q_OBJECT

private:
    // Reset around each test by init and cleanup.
    OrganizationFixture f;
    QPointer<OrganizationRetailStoreViewController> stores;

    // Answers page one with firstPage rows, shows the tab, then waits both for the request and for
    // the table to hold that many rows.
    void showStores(int firstPage)
    {
        f.server->setAnswer(kStores, OrganizationFixture::list(firstPage, store));
        stores = f.show(new OrganizationRetailStoreViewController);
        QVERIFY(f.waitFor(kStores));
        QVERIFY(f.until([&] { return stores->teamTableView()->numberOfRowsInSection(0) == firstPage; }));
    }
    // Null when the row has no cell drawn, or when its cell is of another type.
    OrganizationRetailStoreCell *cell(int row) const
    {
        return qobject_cast<OrganizationRetailStoreCell *>(
            stores->teamTableView()->cellForRowAtIndexPath(platform::IndexPath(row, 0)));
    }
    // A cell counts as having a medal only if its rankMedal image exists and is visible.
    static bool hasMedal(QWidget *cell)
    {
        auto *medal = cell->findChild<platform::ImageView *>("rankMedal");
        return medal && !medal->isHidden();
    }
    // Same disappear-and-appear cycle as in the mine tab tests: a blank screen is pushed and
    // popped without animation.
    void reappear()
    {
        f.navigation->pushViewController(new platform::ViewController, false);
        f.navigation->popViewController(false);
        ScreenDriver::processEvents();
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void pagesByTwenty_data()
    {
        // Pages hold 20 rows. Only a full page of 20 makes a fling to the end ask for page 2; 19
        // rows or none end the list.
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<bool>("asksPage2");
        QTest::addColumn<int>("secondPage");
        QTest::newRow("19 rows end the list") << 19 << false << 5;
        QTest::newRow("20 rows ask page 2") << 20 << true << 5;
        // An empty last page is asked once, not on every drag.
        QTest::newRow("20 rows, page 2 empty") << 20 << true << 0;
        QTest::newRow("no rows") << 0 << false << 5;
    }
    void pagesByTwenty()
    {
        QFETCH(int, firstPage);
        QFETCH(bool, asksPage2);
        QFETCH(int, secondPage);
        showStores(firstPage);
        // The first request asks page 1 of size 20 with an empty queryType for the fixture's
        // organisation.
        const FakeServer::Request first = f.server->requests(kStores).value(0);
        QCOMPARE(first.query.value("pageNo"), QStringLiteral("1"));
        QCOMPARE(first.query.value("pageSize"), QStringLiteral("20"));
        QCOMPARE(first.query.value("queryType"), QStringLiteral(""));
        QCOMPARE(first.query.value("orgId"), QStringLiteral("org1"));

        // The answer is changed before the fling, so page 2, when asked, gets secondPage rows.
        f.server->setAnswer(kStores, OrganizationFixture::list(secondPage, store, firstPage));
        OrganizationFixture::flingToEnd(stores->teamTableView());
        ScreenDriver::processEvents(150);
        // One fling gives a second request only when page 1 was full.
        QCOMPARE(f.server->requestCount(kStores), asksPage2 ? 2 : 1);
        if (!asksPage2)
            return;
        QCOMPARE(f.server->lastRequest().query.value("pageNo"), QStringLiteral("2"));
        // Page 2's rows are appended, so the table holds 20 plus its count.
        QVERIFY(f.until([&] { return stores->teamTableView()->numberOfRowsInSection(0) == 20 + secondPage; }));
        ScreenDriver::processEvents(150);
        // A short or empty page ends the paging.
        for (int drag = 0; drag < 3; ++drag)
            OrganizationFixture::flingToEnd(stores->teamTableView());
        ScreenDriver::processEvents(150);
        // Three more flings after a short or empty page still leave the count at two.
        QCOMPARE(f.server->requestCount(kStores), 2);
    }

    // Page 2 is held back 300 ms, so the second fling happens while it loads. It sends nothing,
    // and the table still ends at 40 rows.
    void scrollingWhileAPageLoadsAsksNothing()
    {
        showStores(20);
        FakeServer::Answer slow;
        slow.body = OrganizationFixture::list(20, store, 20);
        slow.delayMs = 300;
        f.server->setAnswer(kStores, slow);
        OrganizationFixture::flingToEnd(stores->teamTableView());
        OrganizationFixture::flingToEnd(stores->teamTableView());
        QVERIFY(f.until([&] { return stores->teamTableView()->numberOfRowsInSection(0) == 40; }));
        QCOMPARE(f.server->requestCount(kStores), 2);
    }

    // After paging to 25 rows, a new appearance asks page 1 again and replaces the rows with that
    // page's 20.
    void eachAppearanceStartsAgainFromPageOne()
    {
        showStores(20);
        f.server->setAnswer(kStores, OrganizationFixture::list(5, store, 20));
        OrganizationFixture::flingToEnd(stores->teamTableView());
        QVERIFY(f.until([&] { return stores->teamTableView()->numberOfRowsInSection(0) == 25; }));

        f.server->setAnswer(kStores, OrganizationFixture::list(20, store));
        reappear();
        // Third request: page 1, page 2, then page 1 again.
        QVERIFY(f.waitFor(kStores, 3));
        QCOMPARE(f.server->lastRequest().query.value("pageNo"), QStringLiteral("1"));
        QVERIFY(f.until([&] { return stores->teamTableView()->numberOfRowsInSection(0) == 20; }));
    }

    // Back from a store opened from page 2, the list starts again with
    // fewer rows: it is back at its top, and a tap on the top row drawn
    // opens that store.
    void backFromPageTwoTheTopRowIsTheOneTapped()
    {
        // Loads 40 rows and scrolls to the end, so the offset is positive before the list shrinks.
        showStores(20);
        f.server->setAnswer(kStores, OrganizationFixture::list(20, store, 20));
        OrganizationFixture::flingToEnd(stores->teamTableView());
        QVERIFY(f.until([&] { return stores->teamTableView()->numberOfRowsInSection(0) == 40; }));
        OrganizationFixture::flingToEnd(stores->teamTableView());
        ScreenDriver::processEvents(50);
        platform::TableView *table = stores->teamTableView();
        QVERIFY(table->contentOffset().y() > 0);

        f.server->setAnswer(kStores, OrganizationFixture::list(3, store));
        reappear();
        QVERIFY(f.until([&] { return table->numberOfRowsInSection(0) == 3; }));
        // The offset must come back within the shorter list's maximum; otherwise the three rows
        // would lie above the visible area.
        QVERIFY(f.until([&] { return table->contentOffset().y() <= table->maximumContentOffset().y(); }));
        const platform::IndexPath top = table->indexPathsForVisibleRows().value(0);
        QCOMPARE(top, platform::IndexPath(0, 0));
        // Row 0's cell must lie inside the table's bounds, so the click lands on a drawn row.
        QVERIFY(QRectF(table->bounds()).intersects(QRectF(cell(0)->geometry())));
        f.driver->click(cell(0));
        QVERIFY(f.until([&] { return qobject_cast<OrganizationRetailStoreLookInfoViewController *>(f.top()); }));
        // "100" is store(0)'s id, so the tap opened the top row.
        QCOMPARE(qobject_cast<OrganizationRetailStoreLookInfoViewController *>(f.top())->orgIDString(),
                 QStringLiteral("100"));
    }

    void rowsShowMedalsLogoAndMemberCount()
    {
        // With four rows, only the first three carry a medal.
        showStores(4);
        for (int row = 0; row < 4; ++row) {
            QVERIFY(cell(row));
            QCOMPARE(hasMedal(cell(row)), row < 3);
        }
        // Row 1 is store(1): 3 members, 29 sales and brokerage "1000".
        OrganizationRetailStoreCell *second = cell(1);
        QCOMPARE(second->retailStoreNameLabel()->text(), QStringLiteral("门店1"));
        QCOMPARE(second->retailStorePersonNumLabel()->text(), QStringLiteral("(3人)"));
        QCOMPARE(second->totalTransactionNumLabel()->text(), QStringLiteral("29"));
        QCOMPARE(second->totalCommissionNumLabel()->text(), QStringLiteral("1000"));
        // Store 1's logo is null, yet the cell still shows an image.
        QVERIFY(!second->headImageView()->image().isNull());
        // The count follows a short name.
        QVERIFY(second->retailStorePersonNumLabel()->x() < second->retailStoreNameLabel()->geometry().right());
    }

    // As in the rankings: the count follows the name and ends before the
    // medal column, whatever the name's length; a long name gives way.
    void theCountEndsBeforeTheMedal_data()
    {
        // Names and member counts that stress the layout: short, long, long with a five-digit
        // count, and Latin text.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("members");
        QTest::newRow("short name") << QStringLiteral("园区店") << 22;
        QTest::newRow("long name") << QStringLiteral("苏州安居房产经纪有限公司园区第一分店") << 22;
        QTest::newRow("long name, large count") << QStringLiteral("苏州安居房产经纪有限公司园区第一分店") << 12888;
        QTest::newRow("latin name") << QStringLiteral("Suzhou Anju Real Estate Agency Co Ltd") << 22;
    }
    void theCountEndsBeforeTheMedal()
    {
        QFETCH(QString, name);
        QFETCH(int, members);
        // Every row gets the same name and member count, so each row's layout can be checked
        // against the same medal edge.
        f.server->setAnswer(kStores, OrganizationFixture::list(4, [&](int i) {
            QJsonObject row = store(i);
            row.insert("orgFullName", name);
            row.insert("brokerNum", members);
            return row;
        }));
        stores = f.show(new OrganizationRetailStoreViewController);
        // Waits until the fourth row has a cell.
        QVERIFY(f.until([&] { return cell(3) != nullptr; }));
        // The medal's left edge is taken from row 0, which has a medal; row 3 has none, yet is
        // checked against the same edge.
        const int medalLeft = cell(0)->findChild<platform::ImageView *>("rankMedal")->geometry().left();
        for (int row = 0; row < 4; ++row) {
            platform::Label *nameLabel = cell(row)->retailStoreNameLabel();
            platform::Label *countLabel = cell(row)->retailStorePersonNumLabel();
            const QRect count = countLabel->geometry();
            // Measures the text's one-line width with a 1e6-wide limit and clipping, so the check
            // covers the whole count even if its label is narrower than its text.
            const auto oneLine = [](const platform::Label *label) {
                return platform::Label::textSize(label->text(), label->font(), QSizeF(1e6, label->height()),
                                                 platform::LineBreakMode::Clip)
                    .width();
            };
            QCOMPARE(countLabel->text(), QStringLiteral("(%1人)").arg(members));
            // The whole count, clear of the medal (rows without one line up).
            QVERIFY2(count.left() + oneLine(countLabel) < medalLeft, qPrintable(QString::number(row)));
            QVERIFY(count.right() < medalLeft);
            // 10 points after the name as it is drawn: whole, or cut short
            // to its ellipsis (the glyphs' own side bearings aside).
            const int gap = OrganizationFixture::inkGap(cell(row), nameLabel, countLabel);
            QVERIFY2(gap >= 8 && gap <= OrganizationFixture::kMaxNameCountGap, qPrintable(QStringLiteral("row %1: %2 blank columns").arg(row).arg(gap)));
            // A long name narrows, but its label keeps a positive width.
            QVERIFY(nameLabel->width() > 0);
        }
    }

    void aFailedPageKeepsTheRows_data()
    {
        // A page 2 that fails either way shows its notice, keeps the 20 rows, and can be asked
        // again.
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("notice");
        QTest::newRow("network") << true << "连接服务器出错啦";
        QTest::newRow("refused") << false << "没有门店";
    }
    void aFailedPageKeepsTheRows()
    {
        QFETCH(bool, drop);
        QFETCH(QString, notice);
        showStores(20);
        if (drop)
            f.server->setDropConnection(kStores);
        else
            f.server->setAnswer(kStores, R"({"result":0,"value":"没有门店"})");
        OrganizationFixture::flingToEnd(stores->teamTableView());
        QVERIFY(f.until([&] { return f.toasts->messages.contains(notice); }));
        QCOMPARE(stores->teamTableView()->numberOfRowsInSection(0), 20);
        // The same page can be asked again.
        f.server->removeAnswer(kStores);
        f.server->setAnswer(kStores, OrganizationFixture::list(3, store, 20));
        // Counted before the retry fling, so exactly one more request is expected, again for page
        // 2, giving 23 rows.
        const int sent = f.server->requestCount(kStores);
        OrganizationFixture::flingToEnd(stores->teamTableView());
        QVERIFY(f.until([&] { return stores->teamTableView()->numberOfRowsInSection(0) == 23; }));
        QCOMPARE(f.server->requestCount(kStores), sent + 1);
        QCOMPARE(f.server->lastRequest().query.value("pageNo"), QStringLiteral("2"));
    }

    void aStoreOpensItsDetails()
    {
        // Each row gets the same logo URL, so the details screen's stored logo can be compared
        // with it.
        f.server->setAnswer(kStores, OrganizationFixture::list(3, [](int i) {
            QJsonObject row = store(i);
            row.insert("companyLogo", "http://127.0.0.1:1/logo.png");
            return row;
        }));
        // The details answer is held back 300 ms, so the placeholder texts can be checked first.
        // Its null bankName and missing fields show empty text afterwards.
        FakeServer::Answer slow;
        slow.body = R"({"result":1,"objValue":{"orgFullName":"东门店","orgCode":"C9","bankName":null,"bankNo":"62"}})";
        slow.delayMs = 300;
        f.server->setAnswer(kDetails, slow);
        stores = f.show(new OrganizationRetailStoreViewController);
        QVERIFY(f.until([&] { return stores->teamTableView()->numberOfRowsInSection(0) == 3; }));
        f.recorder->posted.clear();
        f.driver->click(cell(2));
        QVERIFY(f.until([&] { return qobject_cast<OrganizationRetailStoreLookInfoViewController *>(f.top()); }));
        auto *details = qobject_cast<OrganizationRetailStoreLookInfoViewController *>(f.top());
        // Row 2 is store(2), id 102.
        QCOMPARE(details->orgIDString(), QStringLiteral("102"));
        QCOMPARE(details->orgcompanyLogo(), QStringLiteral("http://127.0.0.1:1/logo.png"));
        QCOMPARE(f.recorder->posted.value(0), QStringLiteral("hiddenSystemTabbar_notification"));
        QCOMPARE(details->title(), QStringLiteral("查看信息"));

        // Before the answer: no name, "--" in every row.
        auto rowText = [&](const char *name) { return f.driver->find<MaxTextFieldView>(name)->detailLabel()->text(); };
        // Two requests: the store list, then the details.
        QVERIFY(f.server->waitForRequests(2));
        QCOMPARE(rowText("view_zuzhijigoudaima"), QStringLiteral("--"));
        QCOMPARE(ScreenDriver::textOf(f.driver->findByName("lblName")), QStringLiteral(""));
        // The details request sends the tapped store's id.
        QCOMPARE(f.server->requests(kDetails).value(0).query.value("id"), QStringLiteral("102"));

        QVERIFY(f.until([&] { return ScreenDriver::textOf(f.driver->findByName("lblName")) == "东门店"; }));
        QCOMPARE(rowText("view_zuzhijigoudaima"), QStringLiteral("C9"));
        // A null bank name shows empty text, not the placeholder "--".
        QCOMPARE(rowText("view_kaihuhang"), QStringLiteral(""));
        QCOMPARE(rowText("view_yinhangzhanghao"), QStringLiteral("62"));
        QCOMPARE(rowText("view_dailirenxingming"), QStringLiteral(""));
    }

    void detailsThatFailKeepTheirFirstTexts_data()
    {
        // A details request that fails either way shows its notice and leaves the placeholder "--"
        // in place.
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("notice");
        QTest::newRow("network") << true << "连接服务器出错啦";
        QTest::newRow("refused") << false << "门店不存在";
    }
    void detailsThatFailKeepTheirFirstTexts()
    {
        QFETCH(bool, drop);
        QFETCH(QString, notice);
        if (drop)
            f.server->setDropConnection(kDetails);
        else
            f.server->setAnswer(kDetails, R"({"result":0,"value":"门店不存在"})");
        // Shown without a store, so the details request carries an empty id.
        f.show(new OrganizationRetailStoreLookInfoViewController);
        QVERIFY(f.until([&] { return f.toasts->messages.contains(notice); }));
        QCOMPARE(f.server->requests(kDetails).value(0).query.value("id"), QStringLiteral(""));
        QCOMPARE(f.driver->find<MaxTextFieldView>("view_farenxingming")->detailLabel()->text(), QStringLiteral("--"));
    }
};

// Runs every private slot of OrganizationStoresTest; the moc include serves this file's Q_OBJECT
// class.
QTEST_MAIN(OrganizationStoresTest)
#include "tst_orgstores.moc"
