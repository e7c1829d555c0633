// The building lists: the row fill, all projects of a city page by page
// (stop rule, a failed page, a city change, closing), the search by name
// and the followed projects.
#include "BuildingsFixture.h"

#include "buildings/BuildSearchViewController.h"
#include "buildings/BuildingHomeViewController.h"
#include "buildings/BuildingListViewController.h"
#include "brokerage/ScoreRuleViewController.h"
#include "buildings/BuildingDetailViewController.h"
#include "buildings/BuyBuildingToolViewController.h"
#include "buildings/ChangeCityViewController.h"
#include "buildings/CustomBuildingListTableViewCell.h"
#include "buildings/HotNewsViewController.h"
#include "widgets/DevelopingViewController.h"
#include "widgets/TopBarBackButton.h"
#include "buildings/LoadMoreCell.h"
#include "buildings/MyFollowsViewController.h"
#include "platform/ImageView.h"
#include "platform/SlideIn.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "shell/ServerAnswer.h"
#include "support/PngSample.h"
#include "widgets/MaxSearchNopicView.h"

using platform::IndexPath;

namespace {
// The list, the search and, per listRequests, the home's strip all ask these same page paths,
// which end in the page number. Requests are told apart by their query: the search adds a name,
// and the city list sends an empty isRecommand.
const QString kPage1 = QStringLiteral("/broker/rest/building/queryBuilding/1");
const QString kPage2 = QStringLiteral("/broker/rest/building/queryBuilding/2");
const QString kPage3 = QStringLiteral("/broker/rest/building/queryBuilding/3");
// The followed-projects path, asked by MyFollowsViewController in the last two tests.
const QString kFollows = QStringLiteral("/broker/rest/building/queryBuildingCollect");

// Collects the texts of the visible tag labels in the order label1, label2, label3, skipping
// hidden ones. Two shown types give a two-item list, and no types give an empty list.
QStringList shownTags(const CustomBuildingListTableViewCell &cell)
{
    QStringList out;
    for (platform::Label *l : {cell.label1, cell.label2, cell.label3})
        if (!l->isHidden())
            out.append(l->text());
    return out;
}
} // namespace

// A fresh fixture is set up before each test function and data row and torn down after it. The
// fake-server answers set before a screen opens decide what that screen loads.
class ListsTest : public QObject
{
    Q_OBJECT

    BuildingsFixture f;
    // A guarded pointer to the home screen that openCityList builds. It turns null if the home is
    // deleted elsewhere, so the delete in cleanup then does nothing.
    QPointer<BuildingHomeViewController> home;

    // Requests of the city list (not the home's strip) for a page path.
    int listRequests(const QString &path) const
    {
        // A request counts only when isRecommand is present and empty and no name is sent. That
        // drops search requests and any request with a non-empty isRecommand. The first-page
        // request checked in cityListPagesUntilTheLastPage passes this filter.
        int n = 0;
        for (const auto &r : f.server->requests(path))
            if (r.query.contains("isRecommand") && r.query.value("isRecommand").isEmpty() && !r.query.contains("name"))
                ++n;
        return n;
    }
    BuildingListViewController *openCityList(const QString &city)
    {
        // The city is set before the home is built. The list opened from that home then shows this
        // city, as the cityLabel checks confirm.
        MobileData::sharedInstance().setHomeSelectedCity(city);
        home = new BuildingHomeViewController;
        f.showRoot(home);
        // The tap pushes the list onto the navigation. processEvents lets the push finish before
        // the list is searched for.
        f.driver->click(f.driver->findByName(QStringLiteral("moreBuildingButton")));
        ScreenDriver::processEvents();
        const auto lists = f.navigation->findChildren<BuildingListViewController *>();
        // Returns null when no list was pushed, so each caller QVERIFYs the result.
        return lists.isEmpty() ? nullptr : lists.first();
    }
    static QString moreRowText(BuildingListViewController *list)
    {
        // The load-more row sits just past the last building, so with 10 buildings it is row 10.
        // The helper returns "<not shown>" when that row has no cell, for example off screen, or
        // when its cell is not a LoadMoreCell.
        auto *cell = qobject_cast<LoadMoreCell *>(
            list->tableView()->cellForRowAtIndexPath(IndexPath(list->buildingList().count(), 0)));
        return cell ? cell->text() : QStringLiteral("<not shown>");
    }
    static void scrollToEnd(platform::TableView *table, int row)
    {
        // Scrolls without animation so the row is placed at once. processEvents then lets the
        // table lay out its cells, and showing the load-more row is what starts the next page.
        table->scrollToRow(IndexPath(row, 0), platform::TableView::ScrollPosition::Bottom, false);
        ScreenDriver::processEvents();
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    // Deletes the home before the fixture is torn down, so the home goes while the fixture's
    // window and navigation still exist.
    void cleanup()
    {
        delete home;
        f.tearDown();
    }

    void rowFill_data()
    {
        QTest::addColumn<QJsonObject>("item");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<QString>("discount");
        // The separator between types in buildingType. Building strings with it lets rows hold an
        // empty part (r + r) and a fourth type.
        const QString r = QStringLiteral("、");
        // The expected texts show that building(1) carries an average price of 12000, a total
        // range of 120-150 and the types 住宅 and 商铺. With a price present, the per-square-metre
        // form is shown.
        QTest::newRow("price per square metre")
            << BuildingsFixture::building(1) << "12000 /㎡" << QStringList {"住宅", "商铺"} << false << "";
        // An empty price falls back to the total range in 万. An isRecommand of "0" is the case
        // that shows the badge.
        QTest::newRow("total price, recommended")
            << BuildingsFixture::building(1, {{"price", ""}, {"isRecommand", "0"}}) << "120-150 万"
            << QStringList {"住宅", "商铺"} << true << "";
        // A null price behaves like an empty one. A null isRecommand hides the badge, and a
        // discount text brings both its text and its image.
        QTest::newRow("null price, discount")
            << BuildingsFixture::building(1, {{"price", QJsonValue()}, {"discount", "9折"}, {"isRecommand", QJsonValue()}})
            << "120-150 万" << QStringList {"住宅", "商铺"} << false << "9折";
        // The parts are 住宅, 商铺, "", 别墅 and 公寓. The empty one is skipped and only three tags fit,
        // so 公寓 is dropped.
        QTest::newRow("empty part skipped, fourth dropped")
            << BuildingsFixture::building(1, {{"buildingType", QString("住宅" + r + "商铺" + r + r + "别墅" + r + "公寓")}})
            << "12000 /㎡" << QStringList {"住宅", "商铺", "别墅"} << false << "";
        // When buildingTypeName is set, it is shown alone and buildingType is ignored.
        QTest::newRow("single type name wins")
            << BuildingsFixture::building(1, {{"buildingTypeName", "洋房"}, {"buildingType", QString("住宅" + r + "商铺")}})
            << "12000 /㎡" << QStringList {"洋房"} << false << "";
        // A null buildingType hides all three tag labels. A null discount leaves an empty text and
        // no image.
        QTest::newRow("no types, null discount")
            << BuildingsFixture::building(1, {{"buildingType", QJsonValue()}, {"discount", QJsonValue()}})
            << "12000 /㎡" << QStringList() << false << "";
    }
    void rowFill()
    {
        QFETCH(QJsonObject, item);
        QFETCH(QString, price);
        QFETCH(QStringList, tags);
        QFETCH(bool, badge);
        QFETCH(QString, discount);
        CustomBuildingListTableViewCell cell;
        // A row reused after a fully dressed item keeps nothing of it.
        cell.configCellWithItem(BuildingsFixture::building(9, {{"isRecommand", "0"}, {"discount", "减5万"},
                                                               {"buildingType", "a、b、c"}}),
                                CustomBuildingListTableViewCell::Thumbnail::Picsrc);
        // Item 9 set the badge, a discount and three tags. Each check below therefore fails if
        // configuring with the new item leaves any of those behind.
        cell.configCellWithItem(item, CustomBuildingListTableViewCell::Thumbnail::Picsrc);
        QCOMPARE(cell.price->text(), price);
        QCOMPARE(shownTags(cell), tags);
        QCOMPARE(!cell.recommendView->isHidden(), badge);
        QCOMPARE(cell.discount->text(), discount);
        // The discount image is present exactly when there is discount text.
        QCOMPARE(cell.discountImage->image().isNull(), discount.isEmpty());
        // No data row overrides the name, area or attribute, so these texts are the same in every
        // row.
        QCOMPARE(cell.buildingName->text(), QStringLiteral("楼盘1"));
        QCOMPARE(cell.location->text(), QStringLiteral("[园区]"));
        QCOMPARE(cell.buildingAttri->text(), QStringLiteral("地铁口"));
        // The same green, (27, 186, 21), is used on the name and on the first tag's background.
        QCOMPARE(cell.buildingName->textColor(), QColor(27, 186, 21));
        QCOMPARE(cell.label1->backgroundColor(), QColor(27, 186, 21));
        // The caption says which price is shown.
        QCOMPARE(cell.subPriceLabel->text(), price.endsWith(QStringLiteral("万")) ? QStringLiteral("总价")
                                                                                  : QStringLiteral("均价"));
    }

    // The district and the price with its caption are whole, the texts of a
    // line do not run into one another, and all stay on the card.
    void rowTextsAreWhole_data()
    {
        QTest::addColumn<QJsonObject>("item");
        // The widest case: a long total range, a four-character district, a long discount and a
        // long name all on one card.
        QTest::newRow("longest total range")
            << BuildingsFixture::building(1, {{"price", ""}, {"pricePerSuiteScope", "279-438"}, {"area", "工业园区"},
                                              {"discount", "团购优惠2万"}, {"name", "太湖天地花园"}});
        // A five-digit average price with a long name and discount tests the price line's other
        // form.
        QTest::newRow("largest average price")
            << BuildingsFixture::building(1, {{"price", "38900"}, {"area", "工业园区"}, {"discount", "交1万抵3万"},
                                              {"name", "金鸡湖壹号国际公寓"}});
        // With no discount the discount label is empty, so the order checks below run with an
        // empty label.
        QTest::newRow("no discount, short district")
            << BuildingsFixture::building(1, {{"price", ""}, {"pricePerSuiteScope", "80-140"}, {"discount", QJsonValue()}});
    }
    void rowTextsAreWhole()
    {
        QFETCH(QJsonObject, item);
        CustomBuildingListTableViewCell cell;
        cell.configCellWithItem(item, CustomBuildingListTableViewCell::Thumbnail::Picsrc);
        // A label counts as whole when its width is at least the width sizeThatFits reports for
        // its text.
        const auto whole = [](platform::Label *label) {
            return label->width() >= label->sizeThatFits(QSize()).width();
        };
        for (platform::Label *label : {cell.location, cell.price, cell.subPriceLabel, cell.discount})
            QVERIFY2(whole(label), qPrintable(label->text()));
        // QRect::right() is x + width - 1, so `right() < cardRight + 1` allows a label to end at
        // most 5 points inside backView's right edge.
        const int cardRight = cell.backView->width() - 5;
        QVERIFY(cell.location->geometry().right() < cardRight + 1);
        QVERIFY(cell.price->geometry().right() < cardRight + 1);
        // Checks the left-to-right order. The name comes before the district, and on the price
        // line the order is discount image, discount, caption, then price, with no overlap.
        QVERIFY(cell.buildingName->geometry().right() < cell.location->x());
        QVERIFY(cell.subPriceLabel->geometry().right() < cell.price->x());
        QVERIFY(cell.discount->geometry().right() < cell.subPriceLabel->x());
        QVERIFY(cell.discount->x() > cell.discountImage->geometry().right());
    }

    // Every screen with a top bar of its own draws the back picture at the
    // size its layout gives (25 × 23), not a speck.
    void topBarBackButtonsDrawTheirPicture_data()
    {
        // screen picks the controller class to build, and button is the objectName of its back
        // button.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::newRow("project list") << "BuildingListViewController" << "buildingListBack";
        QTest::newRow("city chooser") << "ChangeCityViewController" << "cityBackButton";
        QTest::newRow("hot news") << "HotNewsViewController" << "hotNewsBack";
        QTest::newRow("tabbed detail") << "BuildingDetailViewController" << "backButton";
        QTest::newRow("buying tools") << "BuyBuildingToolViewController" << "backButton";
        QTest::newRow("score rule") << "ScoreRuleViewController" << "backButton";
        QTest::newRow("developing") << "DevelopingViewController" << "backButton";
    }
    void topBarBackButtonsDrawTheirPicture()
    {
        QFETCH(QString, screen);
        QFETCH(QString, button);
        // Each screen is built with this location text already set.
        MobileData::sharedInstance().setLocationLabelText(QStringLiteral("苏州"));
        platform::ViewController *controller = nullptr;
        // Maps the row's name to a new controller. The final else also catches any name not
        // listed, building a DevelopingViewController.
        if (screen == QLatin1String("BuildingListViewController"))
            controller = new BuildingListViewController;
        else if (screen == QLatin1String("ChangeCityViewController"))
            controller = new ChangeCityViewController;
        else if (screen == QLatin1String("HotNewsViewController"))
            controller = new HotNewsViewController;
        else if (screen == QLatin1String("BuildingDetailViewController"))
            controller = new BuildingDetailViewController;
        else if (screen == QLatin1String("BuyBuildingToolViewController"))
            controller = new BuyBuildingToolViewController;
        else if (screen == QLatin1String("ScoreRuleViewController"))
            controller = new ScoreRuleViewController;
        else
            controller = new DevelopingViewController;
        f.driver->window()->setRootViewController(controller);
        // Fifty milliseconds of events let the layout give the button and its picture their final
        // sizes.
        ScreenDriver::processEvents(50);
        auto *back = controller->view()->findChild<platform::Button *>(button);
        QVERIFY(back);
        // Finds the image view that TopBarBackButton placed inside the button, or null if there is
        // none.
        platform::ImageView *picture = TopBarBackButton::picture(back);
        QVERIFY(picture);
        QVERIFY(ScreenDriver::isShown(picture));
        QCOMPARE(picture->size(), QSize(25, 23));
        QVERIFY(!picture->image().isNull());
        // The picture must lie fully inside the button's own rect, so none of it is clipped.
        QVERIFY(back->rect().contains(picture->geometry()));
        // Clears the root so the next data row starts from an empty window.
        f.driver->window()->setRootViewController(nullptr);
        ScreenDriver::processEvents(20);
    }

    void cityListPagesUntilTheLastPage()
    {
        // From the checks below, the second argument of page is the row count: 10 rows now, then 5
        // more. The Answer fields after the body look like the status and a delay of 200 ms, which
        // keeps page 2 in flight while the row is shown again.
        f.server->setAnswer(kPage1, BuildingsFixture::page(0, 10, 2));
        f.server->setAnswer(kPage2, FakeServer::Answer {BuildingsFixture::page(10, 5, 2), 200, 200});
        BuildingListViewController *list = openCityList(QStringLiteral("苏州"));
        QVERIFY(list);
        // Opening the list posts only the hide-tab-bar notification.
        QCOMPARE(f.recorder->posted, QStringList {"hiddenSystemTabbar_notification"});
        QVERIFY(ScreenDriver::waitUntil([&] { return list->buildingList().count() == 10; }));
        QCOMPARE(list->cityLabel()->text(), QStringLiteral("苏州"));
        const auto first = f.server->requests(kPage1).last();
        QCOMPARE(first.query.value("city"), QStringLiteral("苏州"));
        QCOMPARE(first.query.value("isRecommand"), QString());
        // checkAccount carries the value "g1" that the fixture's account provides.
        QCOMPARE(first.query.value("checkAccount"), QStringLiteral("g1"));
        // There are 11 rows: 10 buildings plus the load-more row.
        QCOMPARE(list->tableView()->numberOfRowsInSection(0), 11);

        scrollToEnd(list->tableView(), 10);
        // The row reads "加载中" while page 2 is being asked.
        QCOMPARE(moreRowText(list), QStringLiteral("加载中"));
        QVERIFY(ScreenDriver::waitUntil([&] { return listRequests(kPage2) == 1; }));
        // Showing the row again while page 2 loads asks nothing more.
        scrollToEnd(list->tableView(), 0);
        scrollToEnd(list->tableView(), 10);
        QVERIFY(ScreenDriver::waitUntil([&] { return list->buildingList().count() == 15; }));
        // A second request would show here as 2. Page 2 is still in its 200 ms delay when the row
        // is shown again.
        QCOMPARE(listRequests(kPage2), 1);
        // With 15 rows the last page is reached. Showing the end again must not ask for page 3.
        scrollToEnd(list->tableView(), 15);
        ScreenDriver::processEvents(50);
        QCOMPARE(listRequests(kPage3), 0);
        // The empty load-more row lies beyond the end.
        QCOMPARE(list->moreText(), QString());
        // 15 × 95 = 1425, the height of 15 rows of 95. The empty load-more row adds nothing to the
        // content height.
        QCOMPARE(list->tableView()->contentSize().height(), 15 * 95.0);
        // Tapping the load-more row does nothing.
        f.driver->click(list->tableView()->cellForRowAtIndexPath(IndexPath(15, 0)));
        QCOMPARE(list->buildingList().count(), 15);
    }

    void emptyCityAndAFailedPage()
    {
        // A city with no rows at all.
        f.server->setAnswer(kPage1, BuildingsFixture::page(0, 0, 0));
        BuildingListViewController *list = openCityList(QStringLiteral("济南"));
        // Waits until page 1's path has been asked twice before checking the list.
        QVERIFY(f.waitFor(kPage1, 2));
        // The only row is the load-more row, and its text is empty.
        QCOMPARE(list->tableView()->numberOfRowsInSection(0), 1);
        QCOMPARE(moreRowText(list), QString());

        // Another city with two pages whose second page fails once.
        f.server->setAnswer(kPage1, BuildingsFixture::page(0, 10, 2));
        // The server drops the connection for page 2, so that page fails.
        f.server->setDropConnection(kPage2);
        MobileData::sharedInstance().setSelectedCityString(QStringLiteral("无锡"));
        // A city change reaches the list this way: the selected city is set, then
        // refreshBuildingListData is posted.
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("refreshBuildingListData"));
        QVERIFY(ScreenDriver::waitUntil([&] { return list->buildingList().count() == 10; }));
        scrollToEnd(list->tableView(), 10);
        // Waits for the failed load to end, then 100 ms more so any retry by the network layer has
        // time to arrive.
        QVERIFY(ScreenDriver::waitUntil([&] { return !list->buildingList().isLoading(); }));
        ScreenDriver::processEvents(100);
        // Asked once (the network layer may retry a dropped GET once itself).
        const int failed = listRequests(kPage2);
        QVERIFY(failed >= 1 && failed <= 2);
        QCOMPARE(list->buildingList().count(), 10);
        // After the failure the count stays at 10 and the row still reads 加载中, ready to try again.
        QCOMPARE(moreRowText(list), QStringLiteral("加载中"));
        // The failed page is asked again the next time the row shows.
        f.server->setAnswer(kPage2, BuildingsFixture::page(10, 3, 2));
        // Scrolling away and back shows the row again. That asks page 2 exactly once more, which
        // is failed + 1.
        scrollToEnd(list->tableView(), 0);
        scrollToEnd(list->tableView(), 10);
        QVERIFY(ScreenDriver::waitUntil([&] { return list->buildingList().count() == 13; }));
        QCOMPARE(listRequests(kPage2), failed + 1);
        QCOMPARE(listRequests(kPage3), 0);
    }

    void cityChangeWhileLoadingShowsOnlyTheNewCity()
    {
        // Page 1 is delayed 300 ms, so it is still loading when the city changes.
        f.server->setAnswer(kPage1, FakeServer::Answer {BuildingsFixture::page(0, 10, 3), 200, 300});
        BuildingListViewController *list = openCityList(QStringLiteral("上海"));
        QVERIFY(ScreenDriver::waitUntil([&] { return listRequests(kPage1) == 1; }));
        // The chooser's hand-over arrives while Shanghai's first page loads.
        f.server->setAnswer(kPage1, BuildingsFixture::page(50, 2, 1));
        MobileData::sharedInstance().setSelectedCityString(QStringLiteral("南京"));
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("refreshBuildingListData"));
        QVERIFY(ScreenDriver::waitUntil([&] { return list->buildingList().count() == 2; }));
        // The list takes the handed-over city and clears selectedCityString.
        QCOMPARE(MobileData::sharedInstance().selectedCityString(), QString());
        QCOMPARE(list->cityLabel()->text(), QStringLiteral("南京"));
        // The latest page-1 request carries the new city, not 上海.
        QCOMPARE(f.server->requests(kPage1).last().query.value("city"), QStringLiteral("南京"));
        // Shanghai's late answer changes nothing. Its indicator covers the
        // list (and the city button) until that answer is in.
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->indicatorShowing(); }));
        ScreenDriver::processEvents(50);
        // Only 南京's two rows remain, the first being building 50. The late 上海 page was not added.
        QCOMPARE(list->buildingList().count(), 2);
        QCOMPARE(list->buildingList().at(0).value("name").toString(), QStringLiteral("楼盘50"));

        // Through the chooser: it marks the list's city and tells only the list.
        f.driver->click(f.driver->findByName(QStringLiteral("buildingListCity")));
        QVERIFY(f.chooser());
        QCOMPARE(f.chooser()->selectedCity(), QStringLiteral("南京"));
        f.server->setAnswer(kPage1, BuildingsFixture::page(70, 1, 1));
        f.driver->click(f.tile(QStringLiteral("杭州")));
        QVERIFY(ScreenDriver::waitUntil([&] { return list->cityLabel()->text() == QStringLiteral("杭州"); }));
        QVERIFY(ScreenDriver::waitUntil([&] { return list->buildingList().count() == 1; }));
        // Choosing from the list posts no changeLocationLabel, and the home keeps 上海.
        QCOMPARE(f.recorder->posted.count("changeLocationLabel"), 0);
        QCOMPARE(home->locationLabel()->text(), QStringLiteral("上海"));
    }

    // Scrolled to page 2, then another city with fewer rows: the list is
    // back at its top and shows the new rows without a drag.
    void cityChangeFromPageTwoShowsTheNewRows()
    {
        f.server->setAnswer(kPage1, BuildingsFixture::page(0, 10, 3));
        f.server->setAnswer(kPage2, BuildingsFixture::page(10, 10, 3));
        BuildingListViewController *list = openCityList(QStringLiteral("苏州"));
        QVERIFY(ScreenDriver::waitUntil([&] { return list->buildingList().count() == 10; }));
        scrollToEnd(list->tableView(), 10);
        QVERIFY(ScreenDriver::waitUntil([&] { return list->buildingList().count() == 20; }));
        // Row 19 at the bottom puts the offset past 10 rows × 95 = 950.
        scrollToEnd(list->tableView(), 19);
        platform::TableView *table = list->tableView();
        QVERIFY(table->contentOffset().y() > 10 * 95.0);

        f.server->setAnswer(kPage1, BuildingsFixture::page(50, 2, 1));
        MobileData::sharedInstance().setSelectedCityString(QStringLiteral("南京"));
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("refreshBuildingListData"));
        QVERIFY(ScreenDriver::waitUntil([&] { return list->buildingList().count() == 2; }));
        // After the swap to 2 rows, the offset must come back within the new, smaller maximum.
        QVERIFY(ScreenDriver::waitUntil([&] { return table->contentOffset().y() <= table->maximumContentOffset().y(); }));
        // Row 0 is the first visible row and its cell lies inside the table's bounds, so the new
        // rows are drawn without a drag.
        QCOMPARE(table->indexPathsForVisibleRows().value(0), IndexPath(0, 0));
        platform::TableViewCell *top = table->cellForRowAtIndexPath(IndexPath(0, 0));
        QVERIFY(top && top->isVisible());
        QVERIFY(QRectF(table->bounds()).intersects(QRectF(top->geometry())));
    }

    void backClosesTheListEvenWhileLoading()
    {
        // Page 1 shows the indicator over the list; page 2 loads in the
        // load-more row, and the back button stays within reach.
        f.server->setAnswer(kPage1, BuildingsFixture::page(0, 10, 3));
        // Page 2 is delayed 300 ms so it is still running when back is tapped.
        f.server->setAnswer(kPage2, FakeServer::Answer {BuildingsFixture::page(10, 10, 3), 200, 300});
        QPointer<BuildingListViewController> list = openCityList(QStringLiteral("上海"));
        QVERIFY(ScreenDriver::waitUntil([&] { return list->buildingList().count() == 10; }));
        scrollToEnd(list->tableView(), 10);
        QVERIFY(ScreenDriver::waitUntil([&] { return listRequests(kPage2) == 1; }));
        QVERIFY(list->buildingList().isLoading());
        f.driver->click(f.driver->findByName(QStringLiteral("buildingListBack")));
        // Back posts the show-tab-bar notification, the counterpart of the hide posted on open.
        QCOMPARE(f.recorder->posted.last(), QStringLiteral("showSystemTabbar_notification"));
        QVERIFY(ScreenDriver::waitUntil([&] { return list.isNull(); }));
        // The QPointer turns null once the list is deleted. The 400 ms of events let page 2's late
        // answer arrive with no list left to fill.
        ScreenDriver::processEvents(400);
        QVERIFY(!f.navigation->findChild<BuildingListViewController *>());
    }

    void searchFindsByNameAndKeepsTheSubmittedText()
    {
        // A plain root screen for the search to slide over.
        f.showRoot(new platform::ViewController);
        auto *search = new BuildSearchViewController;
        platform::SlideIn::show(search, f.navigation);
        ScreenDriver::processEvents();
        platform::TextField *field = search->searchField();
        // The field is not focused when the search opens.
        QVERIFY(!field->hasFocus());

        f.server->setAnswer(kPage1, BuildingsFixture::page(0, 0, 0, 0));
        f.driver->type(field, QStringLiteral("湖"));
        f.driver->keyClick(field, Qt::Key_Return);
        // Return submits the text, so page 1 is asked with the typed name and an empty city.
        QVERIFY(f.waitFor(kPage1));
        auto first = f.server->lastRequest();
        QCOMPARE(first.query.value("name"), QStringLiteral("湖"));
        QCOMPARE(first.query.value("city"), QString());
        QVERIFY(ScreenDriver::isShown(search->noResultView()));
        QCOMPARE(search->resultCountLabel()->text(), QStringLiteral("共0条搜索结果"));

        // A longer result: page 1 of 2; the count is of the rows received.
        f.server->setAnswer(kPage1, BuildingsFixture::page(0, 10, 2, 1));
        f.server->setAnswer(kPage2, BuildingsFixture::page(10, 10, 2, 2));
        field->setText(QStringLiteral("园"));
        f.driver->keyClick(field, Qt::Key_Return);
        // The count label shows the rows received, 10, not a total from the server.
        QVERIFY(ScreenDriver::waitUntil([&] { return search->buildingList().count() == 10; }));
        QVERIFY(!ScreenDriver::isShown(search->noResultView()));
        QCOMPARE(search->resultCountLabel()->text(), QStringLiteral("共10条搜索结果"));
        // Edited but not submitted: the next page still searches "园".
        field->setText(QStringLiteral("别的"));
        scrollToEnd(search->tableView(), 9);
        QVERIFY(f.waitFor(kPage2));
        // The next page uses the submitted name "园", not the text now in the field.
        QCOMPARE(f.server->lastRequest().query.value("name"), QStringLiteral("园"));
        QVERIFY(ScreenDriver::waitUntil([&] { return search->buildingList().count() == 20; }));
        QCOMPARE(search->resultCountLabel()->text(), QStringLiteral("共20条搜索结果"));
        // The server's page equals its count: nothing more.
        scrollToEnd(search->tableView(), 19);
        ScreenDriver::processEvents(50);
        // requestCount counts every request to page 3, from any screen.
        QCOMPARE(f.server->requestCount(kPage3), 0);

        // A new search replaces the list from page 1.
        f.server->setAnswer(kPage1, BuildingsFixture::page(40, 3, 1, 1));
        // Return submits the field's current text "别的", which starts again from page 1 and
        // replaces the 20 rows.
        f.driver->keyClick(field, Qt::Key_Return);
        QVERIFY(ScreenDriver::waitUntil([&] { return search->buildingList().count() == 3; }));
        QCOMPARE(f.server->lastRequest().query.value("name"), QStringLiteral("别的"));

        // The clear button empties the field only: the rows stay and nothing
        // is asked until the next search.
        auto *clear = field->findChild<QWidget *>(QStringLiteral("clearButton"));
        QVERIFY(ScreenDriver::isShown(clear));
        // A count of every request so far, used to prove that clearing asks nothing.
        const int asked = f.server->requests().size();
        f.driver->click(clear);
        QCOMPARE(field->text(), QString());
        QVERIFY(!ScreenDriver::isShown(clear));
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requests().size(), asked);
        QCOMPARE(search->buildingList().count(), 3);
        QCOMPARE(search->resultCountLabel()->text(), QStringLiteral("共3条搜索结果"));

        // An envelope without "result": the server's message, the list kept.
        f.server->setAnswer(kPage1, R"({"value":"搜索太频繁"})");
        f.driver->keyClick(field, Qt::Key_Return);
        QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->topAlert().message == QStringLiteral("搜索太频繁"); }));
        QCOMPARE(search->buildingList().count(), 3);
    }

    void followedProjectsShowTheirOwnThumbnails()
    {
        // Signing in gives the broker id "b7" that the follows request sends.
        f.signIn();
        const QString red = f.server->baseUrl() + "/red.png";
        const QString blue = f.server->baseUrl() + "/blue.png";
        // Two solid 8×8 PNGs, one red and one blue, served as image/png with no delay.
        f.server->setAnswer("/red.png", {PngSample::bytes(QSize(8, 8), Qt::red), 200, 0, false, "image/png"});
        f.server->setAnswer("/blue.png", {PngSample::bytes(QSize(8, 8), Qt::blue), 200, 0, false, "image/png"});
        // Builds one item with a sourceType and the image address under attach.uname.
        auto entry = [](const QJsonValue &kind, const QString &address) {
            return QJsonObject{{"sourceType", kind}, {"attach", QJsonObject{{"uname", address}}}};
        };
        // Row 1's items have sourceType 9 with red, 3 with red, and the string "9" with blue. Row
        // 2 has a red picsrc but only a type-3 item.
        QJsonArray rows = {
            BuildingsFixture::building(1, {{"items", QJsonArray{entry(9, red), entry(3, red), entry("9", blue)}}}),
            BuildingsFixture::building(2, {{"picsrc", red}, {"items", QJsonArray{entry(3, red)}}}),
        };
        // Here an envelope with result 0 carries the rows in objValue.
        f.server->setAnswer(kFollows, QJsonDocument(QJsonObject{{"result", 0}, {"objValue", rows}}).toJson());
        f.showRoot(new platform::ViewController);
        auto *follows = new MyFollowsViewController;
        QPointer<platform::NavigationController> nav = new platform::NavigationController(follows);
        platform::SlideIn::show(nav, f.navigation);
        QVERIFY(f.waitFor(kFollows));
        QCOMPARE(f.server->requests(kFollows).last().query.value("brokerId"), QStringLiteral("b7"));
        QCOMPARE(follows->title(), QStringLiteral("我的关注"));
        QCOMPARE(follows->tableView()->numberOfRowsInSection(0), 2);
        // A static_cast, so every row is taken to be a CustomBuildingListTableViewCell.
        auto cell = [&](int row) {
            return static_cast<CustomBuildingListTableViewCell *>(follows->tableView()->cellForRowAtIndexPath(IndexPath(row, 0)));
        };
        QVERIFY(ScreenDriver::waitUntil([&] { return !cell(0)->buildingImage->image().isNull(); }));
        // Pixel (1, 1) of the 8×8 picture is blue, so row 1 shows the picture from the string-"9"
        // item.
        QCOMPARE(cell(0)->buildingImage->image().toImage().pixelColor(1, 1), QColor(Qt::blue));
        // Gives row 2 time to load any picture. It must stay empty, so its picsrc and its type-3
        // item do not supply one.
        ScreenDriver::processEvents(100);
        QVERIFY(cell(1)->buildingImage->image().isNull());
    }

    void followedProjectsAnswersAndClosing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("alert");
        // result 1 with an empty or null objValue gives no rows and no alert.
        QTest::newRow("follows nothing") << QByteArray(R"({"result":1,"objValue":[]})") << "";
        QTest::newRow("null payload") << QByteArray(R"({"result":1,"objValue":null})") << "";
        QTest::newRow("no result") << QByteArray(R"({"value":"请先登录"})") << "请先登录";
        // An answer without words still says what failed.
        QTest::newRow("not JSON") << QByteArray("oops") << ServerAnswer::kFailedRequestText;
    }
    void followedProjectsAnswersAndClosing()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, alert);
        // The answer is delayed 150 ms so the indicator is showing while it loads.
        f.server->setAnswer(kFollows, FakeServer::Answer {body, 200, 150});
        f.showRoot(new platform::ViewController);
        auto *follows = new MyFollowsViewController;
        QPointer<platform::NavigationController> nav = new platform::NavigationController(follows);
        platform::SlideIn::show(nav, f.navigation);
        QVERIFY(f.waitFor(kFollows));
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->indicatorShowing(); }));
        ScreenDriver::processEvents(50);
        QCOMPARE(follows->tableView()->numberOfRowsInSection(0), 0);
        // alert is empty in the cases where no alert is expected.
        QCOMPARE(f.driver->topAlert().message, alert);
        // Closing posts the show-tab-bar notification and deletes the navigation the screen sits
        // in.
        follows->backPress();
        QCOMPARE(f.recorder->posted.last(), QStringLiteral("showSystemTabbar_notification"));
        QVERIFY(ScreenDriver::waitUntil([&] { return nav.isNull(); }));

        // Closed while the request runs: the late answer finds nothing.
        auto *again = new MyFollowsViewController;
        nav = new platform::NavigationController(again);
        platform::SlideIn::show(nav, f.navigation);
        // Waits for the second follows request, which is this screen's own.
        QVERIFY(f.waitFor(kFollows, 2));
        again->backPress();
        QVERIFY(ScreenDriver::waitUntil([&] { return nav.isNull(); }));
        // The 250 ms wait outlasts the 150 ms delay, so the answer does arrive after the screen is
        // gone.
        ScreenDriver::processEvents(250);
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(ListsTest)
#include "tst_buildinglists.moc"
