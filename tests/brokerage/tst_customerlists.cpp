// The broker's customer lists: the five tabs and their filters, paging,
// answers filed under the list that asked, failures, re-selection, the
// strip's arrows and the tiles.
#include "CustomerFixture.h"

#include "brokerage/CustomerListFeed.h"
#include "brokerage/CustomerSearchViewController.h"
#include "brokerage/ImportCustomerCollCell.h"
#include "brokerage/ImportCustomerView.h"
#include "brokerage/MyCustomerDetailViewController.h"
#include "brokerage/MyCustomerViewController.h"
#include "platform/BarButtonItem.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "widgets/TabView.h"

namespace {

// The page number is part of the path. Every tab shares the same path and differs only in its
// query values.
const QString kListPath = QStringLiteral("/broker/rest/broker/brokerClientList1/%1");
const QString kDetailPath = QStringLiteral("/broker/rest/broker/getBrokerClientinfo");

QString listPath(int page)
{
    // Fills %1 with the page number, so page 2 becomes .../brokerClientList1/2.
    return kListPath.arg(page);
}

// The list requests so far, of every page, in order.
QList<FakeServer::Request> listRequests(FakeServer &server)
{
    // Filters by path prefix rather than by exact path, so requests for all pages and all tabs are
    // kept in the order they were sent.
    QList<FakeServer::Request> out;
    for (const FakeServer::Request &r : server.requests())
        if (r.path.startsWith(QStringLiteral("/broker/rest/broker/brokerClientList1/")))
            out.append(r);
    return out;
}

} // namespace

class CustomerListsTest : public QObject
{
    Q_OBJECT

private:
    CustomerFixture f;
    QPointer<MyCustomerViewController> screen;

    void open(int tab)
    {
        // Presents the screen from the fixture's host with the given tab already selected, so the
        // first requests fire while it opens.
        screen = MyCustomerViewController::presentFrom(f.host, tab);
        ScreenDriver::processEvents();
    }
    // Tabs are looked up by object name, customerTab0 to customerTab4, so renaming those objects
    // breaks every tab lookup here.
    TabView *tab(int index) const { return screen->view()->findChild<TabView *>(QStringLiteral("customerTab%1").arg(index)); }
    void pressTab(int index) { f.driver->click(tab(index)->button()); ScreenDriver::processEvents(20); }
    ImportCustomerView *list(MaxCustomerListType type) const { return screen->listView(type); }
    // Jumping to the maximum content offset is how these tests reach the end of a list and trigger
    // the next page.
    void scrollToEnd(ImportCustomerView *view)
    {
        platform::CollectionView *grid = view->collectionView();
        grid->setContentOffset(grid->maximumContentOffset());
        ScreenDriver::processEvents(20);
    }
    int shownRows(MaxCustomerListType type) const { return list(type)->collectionView()->numberOfItemsInSection(0); }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup()
    {
        // Deleting the QPointer's data is a no-op when the screen is already gone, because
        // deleting a null pointer does nothing.
        delete screen.data();
        f.tearDown();
    }

    // Tab order and list type order differ: tab 1 shows list type 2 and tab 2 shows list type 1.
    // isVip is "0" only for the important tab, and the others filter by comma-joined states.
    void opensOnTheCounterPressed_data()
    {
        QTest::addColumn<int>("tabIndex");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("isVip");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("listType");
        QTest::addColumn<bool>("stripAtEnd");
        QTest::newRow("important") << 0 << "重要客户" << "0" << "" << 0 << false;
        QTest::newRow("signed") << 1 << "销售成功" << "" << "100" << 2 << false;
        QTest::newRow("visited") << 2 << "看房成功" << "" << "60,70" << 1 << false;
        QTest::newRow("recommended") << 3 << "推荐成功" << "" << "20,40,50" << 3 << true;
        QTest::newRow("waiting") << 4 << "推荐确认" << "" << "10,30" << 4 << true;
    }
    void opensOnTheCounterPressed()
    {
        QFETCH(int, tabIndex);
        QFETCH(QString, title);
        QFETCH(QString, isVip);
        QFETCH(QString, state);
        QFETCH(int, listType);
        QFETCH(bool, stripAtEnd);
        f.server->setAnswer(listPath(1), CustomerFixture::page(1, 2, 1, 2));
        open(tabIndex);
        // Tab 0 draws one page-1 request. Any other tab draws two, because the first tab's list is
        // asked too.
        QVERIFY(f.waitFor(listPath(1), tabIndex == 0 ? 1 : 2));

        QCOMPARE(screen->title(), QStringLiteral("我的客户"));
        QVERIFY(tab(tabIndex)->isSelected());
        QCOMPARE(tab(tabIndex)->lblTitle()->text(), title);
        QCOMPARE(screen->selectedIndex(), tabIndex);
        for (int type = 0; type < 5; ++type)
            QCOMPARE(ScreenDriver::isShown(list(MaxCustomerListType(type))), type == listType);

        // Checks the last list request, which belongs to the selected tab. id and checkAccount
        // both carry the broker u1, isVisited and isSignup stay empty, and pageSize is 10.
        const FakeServer::Request last = listRequests(*f.server).last();
        QCOMPARE(last.query.value("id"), QStringLiteral("u1"));
        QCOMPARE(last.query.value("isVip"), isVip);
        QCOMPARE(last.query.value("state"), state);
        QCOMPARE(last.query.value("isVisited"), QString());
        QCOMPARE(last.query.value("isSignup"), QString());
        QCOMPARE(last.query.value("pageSize"), QStringLiteral("10"));
        QCOMPARE(last.query.value("checkAccount"), QStringLiteral("u1"));

        auto *strip = screen->view()->findChild<platform::ScrollView *>(QStringLiteral("customerTabStrip"));
        // Tabs 3 and 4 scroll the strip to 165 so they are in view. Only the arrow pointing toward
        // hidden tabs is shown: left at the end, right at the start.
        QCOMPARE(strip->contentOffset().x(), stripAtEnd ? 165.0 : 0.0);
        QCOMPARE(ScreenDriver::isShown(f.driver->findByName(QStringLiteral("tabArrowLeft"))), stripAtEnd);
        QCOMPARE(ScreenDriver::isShown(f.driver->findByName(QStringLiteral("tabArrowRight"))), !stripAtEnd);
        QTRY_COMPARE(shownRows(MaxCustomerListType(listType)), 2);
        // The list runs from the strip to the bottom of the screen.
        ImportCustomerView *shown = list(MaxCustomerListType(listType));
        QWidget *window = shown->window();
        // Compared in window coordinates: the list's top equals the strip's bottom, and its bottom
        // equals the window's bottom.
        QCOMPARE(shown->mapTo(window, QPoint(0, 0)).y(), strip->mapTo(window, QPoint(0, strip->height())).y());
        QCOMPARE(shown->mapTo(window, QPoint(0, shown->height())).y(), window->height());
        // The grid is 24 pixels shorter than its list view.
        QCOMPARE(shown->collectionView()->height(), shown->height() - 24);
    }

    // The first tab asks first; the counter's tab asks next. A slower first
    // answer must land in its own list, and both lists leave loading.
    void eachAnswerIsFiledUnderItsOwnList()
    {
        // The important tab's answer starts at id 100 with 3 rows and is set up with extra
        // FakeServer::Answer values. It is then replaced by a one-row answer starting at id 400
        // for the later request.
        f.server->setAnswer(listPath(1), FakeServer::Answer{CustomerFixture::page(100, 3, 1, 3), 200, 300});
        open(0);
        // Waits until the first request has really been sent, so replacing the answer cannot
        // change what that request receives.
        QVERIFY(f.server->waitForRequests(1));
        f.server->setAnswer(listPath(1), CustomerFixture::page(400, 1, 1, 1));
        screen->gotoCustomer_tab(4);
        QVERIFY(f.waitFor(listPath(1), 2));
        QTRY_COMPARE(shownRows(MaxCustomerListTypeRecommendConfirm), 1);
        QTRY_COMPARE(shownRows(MaxCustomerListTypeImportant), 3);
        // The first-id checks prove the rows went to the list that asked, not to the list selected
        // when the answer came.
        QCOMPARE(list(MaxCustomerListTypeImportant)->aryCustomers().first()._id, QStringLiteral("100"));
        QCOMPARE(list(MaxCustomerListTypeRecommendConfirm)->aryCustomers().first()._id, QStringLiteral("400"));
        QVERIFY(!screen->feed(MaxCustomerListTypeImportant)->isLoading());
        QVERIFY(!screen->feed(MaxCustomerListTypeRecommendConfirm)->isLoading());

        // A tile opens the detail with its own list's states.
        platform::CollectionViewCell *tile = list(MaxCustomerListTypeRecommendConfirm)->collectionView()->visibleCells().value(0);
        QVERIFY(tile);
        f.driver->click(tile);
        QVERIFY(f.waitFor(kDetailPath));
        const FakeServer::Request detail = f.server->lastRequest();
        QCOMPARE(detail.query.value("clientId"), QStringLiteral("400"));
        QCOMPARE(detail.query.value("status"), QStringLiteral("10,30"));
        QCOMPARE(detail.query.value("brokerId"), QStringLiteral("u1"));
        QVERIFY(qobject_cast<MyCustomerDetailViewController *>(screen->navigationController()->topViewController()));
    }

    void scrollingNearTheEndAppendsTheNextPage_data()
    {
        QTest::addColumn<int>("tabIndex");
        QTest::addColumn<bool>("laterPagesShowProgress");
        QTest::newRow("important: silent") << 0 << false;
        QTest::newRow("signed: with progress") << 1 << true;
    }
    void scrollingNearTheEndAppendsTheNextPage()
    {
        QFETCH(int, tabIndex);
        QFETCH(bool, laterPagesShowProgress);
        // The first page holds 10 rows starting at id 1 and a total of 23, which shows in the
        // count label. Later pages are asked only while fewer than the total are loaded.
        f.server->setAnswer(listPath(1), CustomerFixture::page(1, 10, 3, 23));
        open(tabIndex);
        // The list type comes from the tab index and not the index itself, because the two orders
        // differ.
        const MaxCustomerListType type = MyCustomerViewController::listTypeForTab(tabIndex);
        QTRY_COMPARE(shownRows(type), 10);
        QCOMPARE(list(type)->countLabel()->text(), QStringLiteral("共23个客户"));

        f.server->setAnswer(listPath(2), FakeServer::Answer{CustomerFixture::page(11, 10, 3, 23), 200, 200});
        scrollToEnd(list(type));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(listPath(2)) == 1; }));
        // Read while page 2 is still pending, so the presence of a progress HUD tells whether this
        // tab shows progress for later pages.
        const bool progress = !f.driver->findAll<platform::ProgressHUD>(screen->view()).isEmpty();
        QCOMPARE(progress, laterPagesShowProgress);
        // More scrolling while the page loads asks nothing more.
        scrollToEnd(list(type));
        QTRY_COMPARE(shownRows(type), 20);
        QCOMPARE(f.server->requestCount(listPath(2)), 1);
        // Page 2 is appended after page 1, so the eleventh row has id 11, and the total stays 23.
        QCOMPARE(list(type)->aryCustomers().at(10)._id, QStringLiteral("11"));
        QCOMPARE(list(type)->countLabel()->text(), QStringLiteral("共23个客户"));
    }

    void aFullListAsksNoFurtherPage()
    {
        // Ten rows out of a total of 10: scrolling to the end asks for nothing more, and page 2 is
        // never requested.
        f.server->setAnswer(listPath(1), CustomerFixture::page(1, 10, 1, 10));
        open(1);
        QTRY_COMPARE(shownRows(MaxCustomerListTypeSigned), 10);
        scrollToEnd(list(MaxCustomerListTypeSigned));
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(listPath(2)), 0);
    }

    // A refused page shows the server's text and clears loading. A dropped connection shows no
    // alert and also clears loading. Each time the same page 2 is asked again, and page 3 never
    // is.
    void failedOrRefusedPageIsAskedAgain()
    {
        f.server->setAnswer(listPath(1), CustomerFixture::page(1, 10, 3, 23));
        open(0);
        QTRY_COMPARE(shownRows(MaxCustomerListTypeImportant), 10);

        // Refused: the server's text, and the same page again on the next scroll.
        f.server->setAnswer(listPath(2), QByteArray(R"({"result":false,"value":"系统繁忙"})"));
        scrollToEnd(list(MaxCustomerListTypeImportant));
        QVERIFY(f.waitFor(listPath(2)));
        QTRY_COMPARE(f.topAlertMessage(), QStringLiteral("系统繁忙"));
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        QVERIFY(!screen->feed(MaxCustomerListTypeImportant)->isLoading());

        // A network failure: nothing shown, and asked again.
        f.server->setDropConnection(listPath(2));
        // Scrolling back to the top first makes the next scrollToEnd cross the end again.
        list(MaxCustomerListTypeImportant)->collectionView()->setContentOffset(QPointF(0, 0));
        scrollToEnd(list(MaxCustomerListTypeImportant));
        QTRY_VERIFY(!screen->feed(MaxCustomerListTypeImportant)->isLoading());
        QVERIFY(f.driver->alerts().isEmpty());
        // Records however many page-2 requests the dropped connection drew, so only the one extra
        // successful request is counted afterwards.
        const int asked = f.server->requestCount(listPath(2));

        f.server->setAnswer(listPath(2), CustomerFixture::page(11, 10, 3, 23));
        list(MaxCustomerListTypeImportant)->collectionView()->setContentOffset(QPointF(0, 0));
        scrollToEnd(list(MaxCustomerListTypeImportant));
        QTRY_COMPARE(shownRows(MaxCustomerListTypeImportant), 20);
        // One more page-2 request succeeds, and no page 3 is asked even though 23 rows would allow
        // one.
        QCOMPARE(f.server->requestCount(listPath(2)), asked + 1);
        QCOMPARE(f.server->requestCount(listPath(3)), 0);
    }

    // Pressing the selected tab sends nothing. Leaving and coming back reloads the first page,
    // which replaces the 20 loaded rows with 10 ending at id 10.
    void reselectingATabShowsItsFirstPageOnce()
    {
        f.server->setAnswer(listPath(1), CustomerFixture::page(1, 10, 3, 23));
        f.server->setAnswer(listPath(2), CustomerFixture::page(11, 10, 3, 23));
        open(1);
        QTRY_COMPARE(shownRows(MaxCustomerListTypeSigned), 10);
        scrollToEnd(list(MaxCustomerListTypeSigned));
        QTRY_COMPARE(shownRows(MaxCustomerListTypeSigned), 20);

        // The selected tab again: nothing.
        const int before = f.server->requestCount();
        pressTab(1);
        QCOMPARE(f.server->requestCount(), before);

        pressTab(2);
        // open(1) drew two page-1 requests, so tab 2's request is the third and the return to tab
        // 1 is the fourth.
        QVERIFY(f.waitFor(listPath(1), 3));
        pressTab(1);
        QVERIFY(f.waitFor(listPath(1), 4));
        QCOMPARE(listRequests(*f.server).last().query.value("state"), QStringLiteral("100"));
        QTRY_COMPARE(shownRows(MaxCustomerListTypeSigned), 10);
        QCOMPARE(list(MaxCustomerListTypeSigned)->aryCustomers().last()._id, QStringLiteral("10"));
    }

    // After an empty first page, only the waiting-for-confirmation tab asks its first page again
    // when it is selected once more.
    void aListWithoutPagesIsNotAskedAgain_data()
    {
        QTest::addColumn<int>("tabIndex");
        QTest::addColumn<bool>("askedAgain");
        QTest::newRow("important") << 0 << false;
        QTest::newRow("signed") << 1 << false;
        QTest::newRow("visited") << 2 << false;
        QTest::newRow("recommended") << 3 << false;
        QTest::newRow("waiting for confirmation: one page more") << 4 << true;
    }
    void aListWithoutPagesIsNotAskedAgain()
    {
        QFETCH(int, tabIndex);
        QFETCH(bool, askedAgain);
        // Zero rows and a total of 0 on every first page.
        f.server->setAnswer(listPath(1), CustomerFixture::page(1, 0, 0, 0));
        open(tabIndex);
        const MaxCustomerListType type = MyCustomerViewController::listTypeForTab(tabIndex);
        QTRY_COMPARE(list(type)->countLabel()->text(), QStringLiteral("共0个客户"));
        // Another tab, opened for the first time, asks its own first page.
        const int other = tabIndex == 2 ? 1 : 2;
        const int asked = f.server->requestCount(listPath(1));
        pressTab(other);
        QVERIFY(f.waitFor(listPath(1), asked + 1));
        const int before = f.server->requestCount(listPath(1));
        pressTab(tabIndex);
        ScreenDriver::processEvents(50);
        // before already includes the other tab's request, so only a re-ask on returning can raise
        // the count.
        QCOMPARE(f.server->requestCount(listPath(1)), before + (askedAgain ? 1 : 0));
    }

    // At rest, at either end of the strip, every title in view is clear of
    // the arrow shown: the arrow covers only the tab beyond, whole.
    void titlesStayClearOfTheArrows_data()
    {
        QTest::addColumn<int>("tabIndex");
        QTest::addColumn<QStringList>("inView");
        QTest::newRow("first tabs") << 0 << QStringList{"重要客户", "销售成功", "看房成功"};
        QTest::newRow("last tabs") << 4 << QStringList{"看房成功", "推荐成功", "推荐确认"};
    }
    void titlesStayClearOfTheArrows()
    {
        QFETCH(int, tabIndex);
        QFETCH(QStringList, inView);
        open(tabIndex);
        QVERIFY(f.waitFor(listPath(1), tabIndex == 0 ? 1 : 2));
        auto *strip = screen->view()->findChild<platform::ScrollView *>(QStringLiteral("customerTabStrip"));
        QTRY_COMPARE(strip->contentOffset().x(), tabIndex == 0 ? 0.0 : 165.0);
        ScreenDriver::processEvents(400); // the arrows' fades
        QWidget *root = screen->view();
        QList<QRect> arrows;
        // The if-with-initializer keeps only the arrows that are actually shown. At either end
        // exactly one is expected.
        for (const char *name : {"tabArrowLeft", "tabArrowRight"})
            if (QWidget *arrow = root->findChild<QWidget *>(QLatin1String(name)); ScreenDriver::isShown(arrow))
                arrows.append(arrow->geometry());
        QCOMPARE(arrows.size(), 1);
        QStringList seen;
        for (int i = 0; i < MyCustomerViewController::kTabCount; ++i) {
            platform::Label *title = tab(i)->lblTitle();
            const int textWidth = title->drawnTextWidth();
            // The title text is centred in its label, so it starts at (label width − text width) /
            // 2. That point is mapped to the root so it can be compared with the arrow geometry.
            const QPoint at = title->mapTo(root, QPoint((title->width() - textWidth) / 2, 0));
            // Text outside the strip is skipped, so only titles the strip can show are judged.
            const QRect text = QRect(at, QSize(textWidth, title->height())).intersected(strip->geometry());
            if (text.isEmpty())
                continue;
            const QRect covered = text.intersected(arrows.first());
            // An arrow may cover a title wholly or not at all, never only part of it. Titles with
            // nothing covered are the ones counted as in view.
            QVERIFY2(covered.isEmpty() || covered == text, qPrintable(title->text() + QStringLiteral(" partly under an arrow")));
            if (covered.isEmpty())
                seen.append(title->text());
        }
        QCOMPARE(seen, inView);
    }

    // The right arrow scrolls the strip to 165 and hides itself. At a middle offset of 100 both
    // arrows are shown, and the left arrow scrolls back to 0 and hides itself.
    void stripArrowsFollowTheStrip()
    {
        open(0);
        QVERIFY(f.waitFor(listPath(1)));
        auto *strip = screen->view()->findChild<platform::ScrollView *>(QStringLiteral("customerTabStrip"));
        QWidget *left = screen->view()->findChild<QWidget *>(QStringLiteral("tabArrowLeft"));
        QWidget *right = screen->view()->findChild<QWidget *>(QStringLiteral("tabArrowRight"));
        QVERIFY(left->isHidden());
        QVERIFY(!right->isHidden());

        f.driver->click(right);
        QTRY_COMPARE(strip->contentOffset().x(), 165.0);
        QTRY_VERIFY(right->isHidden());
        QVERIFY(!left->isHidden());

        strip->setContentOffset(QPointF(100, 0));
        QTRY_VERIFY(!right->isHidden());
        QVERIFY(!left->isHidden());

        f.driver->click(left);
        QTRY_COMPARE(strip->contentOffset().x(), 0.0);
        QTRY_VERIFY(left->isHidden());
        QVERIFY(!right->isHidden());
    }

    void tilesShowTheCustomer()
    {
        QJsonArray rows;
        // Row 0 carries badge "3" and a fourth argument "2", and expects the girl head. Rows 1 and
        // 2 carry badges "0" and "" and expect the badge hidden.
        rows.append(CustomerFixture::customer(1, QStringLiteral("王芳"), QStringLiteral("3"), QStringLiteral("2")));
        rows.append(CustomerFixture::customer(2, QStringLiteral("李雷"), QStringLiteral("0")));
        rows.append(CustomerFixture::customer(3, QStringLiteral("韩梅"), QStringLiteral("")));
        for (int i = 4; i <= 7; ++i)
            rows.append(CustomerFixture::customer(i, QStringLiteral("客户%1").arg(i)));
        // Null buildingName and phone still need a tile: the name shows "空()" and the phone shows
        // empty text.
        QJsonObject nulls = CustomerFixture::customer(8, QStringLiteral("空"));
        nulls.insert("buildingName", QJsonValue());
        nulls.insert("phone", QJsonValue());
        rows.append(nulls);
        // A hand-built envelope with 8 rows and a totalSize of 8, so the count label reads 共8个客户.
        f.server->setAnswer(listPath(1), CustomerFixture::json(QJsonObject{
                                             {"result", 1},
                                             {"objValue", QJsonObject{{"resultList", rows}, {"pageNo", 1}, {"totalSize", 8}}}}));
        open(0);
        ImportCustomerView *view = list(MaxCustomerListTypeImportant);
        QTRY_COMPARE(shownRows(MaxCustomerListTypeImportant), 8);
        // Resizes the grid before any cell is read, so that cells 0 to 7 can be fetched.
        view->collectionView()->resize(view->collectionView()->width(), 4 * 141 + 10);
        ScreenDriver::processEvents(20);
        auto cell = [&](int row) {
            return static_cast<ImportCustomerCollCell *>(view->collectionView()->cellForItemAtIndexPath(platform::IndexPath(row, 0)));
        };
        // Row 0's badge uses the first head colour and row 1's head background the second. Row 6's
        // name uses the first colour, while row 0's name has the fixed colour (71, 197, 207).
        const QList<QColor> &colors = ImportCustomerView::aryHeadColors();
        QCOMPARE(cell(0)->lblName()->text(), QStringLiteral("王芳(楼盘1)"));
        QCOMPARE(cell(0)->lblName()->textColor(), QColor(71, 197, 207));
        QCOMPARE(cell(0)->lblPhoneNum()->text(), QStringLiteral("13800000001"));
        QCOMPARE(cell(0)->lblBadgeNum()->text(), QStringLiteral("3"));
        QVERIFY(!cell(0)->lblBadgeNum()->isHidden());
        QCOMPARE(cell(0)->lblBadgeNum()->backgroundColor(), colors.at(0));
        QCOMPARE(cell(0)->imageHeader()->image().toImage(),
                 platform::ImageView::imageNamed(QStringLiteral("ico_girl.png")).toImage());
        QCOMPARE(cell(1)->imageHeader()->image().toImage(),
                 platform::ImageView::imageNamed(QStringLiteral("ico_boy.png")).toImage());
        QVERIFY(cell(1)->lblBadgeNum()->isHidden());
        QVERIFY(cell(2)->lblBadgeNum()->isHidden());
        QCOMPARE(cell(1)->imageHeader()->backgroundColor(), colors.at(1));
        QCOMPARE(cell(6)->lblName()->textColor(), colors.at(0));
        QCOMPARE(cell(7)->lblName()->text(), QStringLiteral("空()"));
        QCOMPARE(cell(7)->lblPhoneNum()->text(), QString());
        QCOMPARE(view->countLabel()->text(), QStringLiteral("共8个客户"));
    }

    // The right bar button pushes the search screen. After it is popped, the left button dismisses
    // the whole presented screen from the host.
    void barButtonsSearchAndClose()
    {
        open(0);
        platform::NavigationController *navigation = screen->navigationController();
        QWidget *bar = navigation->navigationBar();
        QWidget *back = screen->navigationItem()->leftBarButtonItem()->widget(bar);
        QWidget *search = screen->navigationItem()->rightBarButtonItem()->widget(bar);
        QVERIFY(ScreenDriver::isShown(back) && ScreenDriver::isShown(search));
        f.driver->click(search);
        QTRY_VERIFY(qobject_cast<CustomerSearchViewController *>(navigation->topViewController()));
        navigation->popViewController(false);
        ScreenDriver::processEvents();
        f.driver->click(back);
        QTRY_VERIFY(!f.host->presentedViewController());
    }

    void unknownListTypesInTheNoticeAreIgnored()
    {
        f.server->setAnswer(listPath(1), CustomerFixture::page(1, 10, 3, 23));
        open(0);
        QVERIFY(f.waitFor(listPath(1)));
        const int before = f.server->requestCount();
        // Type 5, -1 and a non-number string each name no list, so posting them must add no
        // request at all.
        for (const QVariant &type : {QVariant(5), QVariant(-1), QVariant(QStringLiteral("x"))})
            platform::NotificationCenter::defaultCenter().postNotification(
                QStringLiteral("requestCustomerData_notification"), QVariantMap{{QStringLiteral("customerType"), type}});
        ScreenDriver::processEvents(30);
        QCOMPARE(f.server->requestCount(), before);
    }
};

QTEST_MAIN(CustomerListsTest)
#include "tst_customerlists.moc"
