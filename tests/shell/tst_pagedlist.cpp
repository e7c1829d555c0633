// The paging shared by every list: both paging styles, their stop rules,
// failed pages, superseded answers and the kept selection.

#include "shell/PagedList.h"
#include "shell/ServerAnswer.h"

#include <QtTest>

namespace {

QJsonArray rowsOf(int n, int first = 0)
{
    QJsonArray rows;
    for (int i = 0; i < n; ++i)
        rows.append(QJsonObject{{QStringLiteral("id"), first + i}});
    return rows;
}

ServerAnswer pathAnswer(int rows, int pageCount, int first = 0)
{
    const QJsonObject o{{QStringLiteral("result"), 1},
                        {QStringLiteral("objValue"),
                         QJsonObject{{QStringLiteral("resultList"), rowsOf(rows, first)},
                                     {QStringLiteral("pageNo"), pageCount}}}};
    return ServerAnswer(QJsonDocument(o).toJson());
}

// Counts the measurements; a row's height is 100 + its id.
int g_measured = 0;
qreal heightOfRow(const QJsonObject &row)
{
    ++g_measured;
    return 100 + row.value(QStringLiteral("id")).toInt();
}

ServerAnswer orgAnswer(int rows, int first = 0)
{
    const QJsonObject o{{QStringLiteral("result"), 1}, {QStringLiteral("objValue"), rowsOf(rows, first)}};
    return ServerAnswer(QJsonDocument(o).toJson());
}

} // namespace

class TestPagedList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Path paging: pages are asked while pageNo − loaded page > 0.
    void pathPaging_data()
    {
        QTest::addColumn<QList<int>>("pageLengths");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("pagesAsked");
        QTest::addColumn<int>("rowsShown");
        QTest::newRow("one page") << QList<int>{7} << 1 << 1 << 7;
        QTest::newRow("three pages") << QList<int>{10, 10, 3} << 3 << 3 << 23;
        QTest::newRow("empty list") << QList<int>{0} << 0 << 1 << 0;
        QTest::newRow("count says more than sent") << QList<int>{10, 0, 0} << 3 << 3 << 10;
    }
    void pathPaging()
    {
        QFETCH(QList<int>, pageLengths);
        QFETCH(int, pageCount);
        QFETCH(int, pagesAsked);
        QFETCH(int, rowsShown);
        PagedList list(PagedList::Style::PathPage);
        list.restart(QStringLiteral("北京"));
        int asked = 0;
        std::optional<PagedList::Ticket> t = list.beginFirst();
        while (t) {
            ++asked;
            QCOMPARE(t->page, asked);
            QVERIFY(list.isLoading());
            QVERIFY(!list.beginMore()); // one page at a time
            const int n = pageLengths.value(asked - 1);
            QVERIFY(list.accept(*t, pathAnswer(n, pageCount, list.count())));
            QVERIFY(!list.isLoading());
            t = list.beginMore();
            QVERIFY(asked <= pageLengths.size());
        }
        QCOMPARE(asked, pagesAsked);
        QCOMPARE(list.count(), rowsShown);
        for (int i = 0; i < list.count(); ++i)
            QCOMPARE(list.at(i).value(QStringLiteral("id")).toInt(), i);
    }

    // Organisation paging: the page number advances when a page is asked;
    // a further page is asked while the pages received hold exactly
    // (page number − 1) × pageSize rows — so neither an empty page nor a
    // short one is asked for again.
    void organizationPaging_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QList<int>>("pageLengths");
        QTest::addColumn<QList<int>>("pagesAsked");
        QTest::addColumn<bool>("asksMore");
        QTest::addColumn<int>("nextPage");
        QTest::newRow("19 rows: one short page") << 20 << QList<int>{19} << QList<int>{1} << false << 0;
        QTest::newRow("20 rows then empty") << 20 << QList<int>{20, 0} << QList<int>{1, 2} << false << 0;
        QTest::newRow("20 + 20 + 5") << 20 << QList<int>{20, 20, 5} << QList<int>{1, 2, 3} << false << 0;
        QTest::newRow("20 + 20") << 20 << QList<int>{20, 20} << QList<int>{1, 2} << true << 3;
        QTest::newRow("no rows") << 20 << QList<int>{0} << QList<int>{1} << false << 0;
        QTest::newRow("page size 10") << 10 << QList<int>{10, 10, 10, 1} << QList<int>{1, 2, 3, 4} << false << 0;
        QTest::newRow("10 + 10 then empty") << 10 << QList<int>{10, 10, 0} << QList<int>{1, 2, 3} << false << 0;
    }
    void organizationPaging()
    {
        QFETCH(int, pageSize);
        QFETCH(QList<int>, pageLengths);
        QFETCH(QList<int>, pagesAsked);
        QFETCH(bool, asksMore);
        QFETCH(int, nextPage);
        PagedList list(PagedList::Style::OrganizationPage, pageSize);
        int total = 0;
        for (int i = 0; i < pageLengths.size(); ++i) {
            std::optional<PagedList::Ticket> t = i == 0 ? std::optional(list.beginFirst()) : list.beginMore();
            QVERIFY(t);
            QCOMPARE(t->page, pagesAsked.at(i));
            QCOMPARE(list.nextPage(), pagesAsked.at(i) + 1);
            QVERIFY(list.accept(*t, orgAnswer(pageLengths.at(i), total)));
            total += pageLengths.at(i);
        }
        QCOMPARE(list.count(), total);
        QCOMPARE(list.canLoadMore(), asksMore);
        // However often the list is dragged to its end.
        for (int drag = 0; drag < 3 && !asksMore; ++drag)
            QVERIFY(!list.beginMore());
        const auto more = list.beginMore();
        QCOMPARE(bool(more), asksMore);
        if (more)
            QCOMPARE(more->page, nextPage);
    }

    // A list that skips failed pages: the page number stays advanced, so a
    // path list goes on with the page after it and an organisation list
    // (whose rows no longer match the page number) asks nothing more.
    void failedPageSkipped_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("askedAfter");
        QTest::newRow("path") << int(PagedList::Style::PathPage) << 3;
        QTest::newRow("organisation") << int(PagedList::Style::OrganizationPage) << 0;
    }
    void failedPageSkipped()
    {
        QFETCH(int, style);
        QFETCH(int, askedAfter);
        const auto s = PagedList::Style(style);
        PagedList list(s, 10);
        list.setFailedPage(PagedList::FailedPage::Skipped);
        QVERIFY(list.accept(list.beginFirst(), s == PagedList::Style::PathPage ? pathAnswer(10, 5) : orgAnswer(10)));
        auto second = list.beginMore();
        QVERIFY(second);
        QCOMPARE(second->page, 2);
        QVERIFY(list.fail(*second));
        QVERIFY(!list.isLoading());
        const auto after = list.beginMore();
        QCOMPARE(after ? after->page : 0, askedAfter);
    }

    // Rows are one per identifier: the first stays, a repeat within a page
    // or on a later page is dropped; rows without an identifier all stay.
    // The stop rule counts what the server sent.
    void rowsAreOnePerIdentifier_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("path") << int(PagedList::Style::PathPage);
        QTest::newRow("organisation") << int(PagedList::Style::OrganizationPage);
    }
    void rowsAreOnePerIdentifier()
    {
        QFETCH(int, style);
        const auto s = PagedList::Style(style);
        auto answer = [s](const QJsonArray &rows) {
            const QJsonValue objValue = s == PagedList::Style::PathPage
                ? QJsonValue(QJsonObject{{QStringLiteral("resultList"), rows}, {QStringLiteral("pageNo"), 3}})
                : QJsonValue(rows);
            return ServerAnswer(
                QJsonDocument(QJsonObject{{QStringLiteral("result"), 1}, {QStringLiteral("objValue"), objValue}}).toJson());
        };
        const auto rowOf = [](const QJsonValue &id, const QString &name) {
            QJsonObject row{{QStringLiteral("name"), name}};
            if (!id.isUndefined())
                row.insert(QStringLiteral("id"), id);
            return row;
        };
        PagedList list(s, 4);
        // Page 1 repeats "1" (as a number and as a text) and has two rows
        // without an identifier.
        QVERIFY(list.accept(list.beginFirst(), answer({rowOf(1, "a"), rowOf(QStringLiteral("1"), "a again"),
                                                         rowOf(QJsonValue::Undefined, "x"),
                                                         rowOf(QJsonValue::Undefined, "y")})));
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.receivedCount(), 4);
        // Page 2 repeats "1" and brings 2, 3 and 4.
        auto second = list.beginMore();
        QVERIFY(second);
        QVERIFY(list.accept(*second, answer({rowOf(2, "b"), rowOf(1, "a later"), rowOf(3, "c"), rowOf(4, "d")})));
        QStringList names;
        for (const QJsonValue &row : list.rows())
            names.append(row.toObject().value(QStringLiteral("name")).toString());
        QCOMPARE(names, QStringList({"a", "x", "y", "b", "c", "d"}));
        QCOMPARE(list.receivedCount(), 8);
        if (s == PagedList::Style::OrganizationPage)
            QVERIFY(list.canLoadMore()); // two full pages were sent
        // A removed row may come back with a later page.
        list.removeAt(0);
        QCOMPARE(list.receivedCount(), 7);
        list.restart();
        QVERIFY(list.accept(list.beginFirst(), answer({rowOf(1, "a"), rowOf(2, "b")})));
        QCOMPARE(list.count(), 2);

        // A key of the list's own.
        PagedList keyed(s, 4);
        keyed.setRowKey([](const QJsonObject &row) { return row.value(QStringLiteral("name")).toString(); });
        QVERIFY(keyed.accept(keyed.beginFirst(), answer({rowOf(1, "a"), rowOf(2, "a"), rowOf(2, "b")})));
        QCOMPARE(keyed.count(), 2);
    }

    // A failed or refused page clears the loading flag and is asked again.
    void failedPageIsAskedAgain_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("path") << int(PagedList::Style::PathPage);
        QTest::newRow("organisation") << int(PagedList::Style::OrganizationPage);
    }
    void failedPageIsAskedAgain()
    {
        QFETCH(int, style);
        const auto s = PagedList::Style(style);
        PagedList list(s, 10);
        auto first = list.beginFirst();
        QVERIFY(list.accept(first, s == PagedList::Style::PathPage ? pathAnswer(10, 3) : orgAnswer(10)));
        auto second = list.beginMore();
        QVERIFY(second);
        QCOMPARE(second->page, 2);
        QVERIFY(list.fail(*second));
        QVERIFY(!list.isLoading());
        auto again = list.beginMore();
        QVERIFY(again);
        QCOMPARE(again->page, 2);
        QVERIFY(list.accept(*again, s == PagedList::Style::PathPage ? pathAnswer(10, 3, 10) : orgAnswer(10, 10)));
        QCOMPARE(list.count(), 20);
        QCOMPARE(list.at(19).value(QStringLiteral("id")).toInt(), 19);
        // A failed first page is asked again as page 1.
        PagedList empty(s, 10);
        QVERIFY(empty.fail(empty.beginFirst()));
        auto retry = empty.beginMore();
        QVERIFY(retry);
        QCOMPARE(retry->page, 1);
    }

    // Answers of a superseded selection or reload are dropped.
    void supersededAnswersAreDropped()
    {
        PagedList list(PagedList::Style::PathPage);
        list.restart(QStringLiteral("北京"));
        auto beijing = list.beginFirst();
        list.restart(QStringLiteral("上海"));
        auto shanghai = list.beginFirst();
        QVERIFY(list.accept(shanghai, pathAnswer(5, 2, 100)));
        auto more = list.beginMore();
        QVERIFY(more);
        // The old city's page 1 arrives late: dropped, and the new request
        // still counts as under way.
        QVERIFY(!list.accept(beijing, pathAnswer(10, 1)));
        QVERIFY(!list.fail(beijing));
        QVERIFY(list.isLoading());
        QCOMPARE(list.count(), 5);
        QCOMPARE(list.selection().toString(), QStringLiteral("上海"));
        // A reload while page 2 runs drops page 2's answer.
        auto reload = list.beginFirst();
        QVERIFY(!list.accept(*more, pathAnswer(5, 2, 105)));
        QVERIFY(list.accept(reload, pathAnswer(3, 1, 200)));
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.at(0).value(QStringLiteral("id")).toInt(), 200);
        // An answer delivered twice counts once.
        QVERIFY(!list.accept(reload, pathAnswer(3, 1, 300)));
        QCOMPARE(list.count(), 3);
    }

    // restart() empties the list at once; reads outside it are harmless.
    void restartEmptiesAndBoundsHold()
    {
        PagedList list(PagedList::Style::OrganizationPage, 20);
        QVERIFY(list.accept(list.beginFirst(), orgAnswer(20)));
        QCOMPARE(list.nextPage(), 2);
        list.restart(QVariantMap{{QStringLiteral("search"), QStringLiteral("王")}});
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.nextPage(), 1);
        QVERIFY(!list.isLoading());
        QVERIFY(list.at(0).isEmpty());
        QVERIFY(list.at(-1).isEmpty());
        list.removeAt(5); // nothing there: no effect
        QCOMPARE(list.selection().toMap().value(QStringLiteral("search")).toString(), QStringLiteral("王"));
    }

    // A Part's own stop rule replaces the default.
    void customStopRule()
    {
        PagedList list(PagedList::Style::PathPage);
        list.setMoreRule([](const PagedList &l) { return l.loadedPage() < 2; });
        QVERIFY(list.accept(list.beginFirst(), pathAnswer(10, 9)));
        auto second = list.beginMore();
        QVERIFY(second);
        QVERIFY(list.accept(*second, pathAnswer(10, 9, 10)));
        QVERIFY(!list.beginMore());
    }

    void rowsFoundByRecord()
    {
        PagedList list(PagedList::Style::OrganizationPage, 20);
        QVERIFY(list.accept(list.beginFirst(), orgAnswer(4)));
        const int i = list.indexOf([](const QJsonObject &row) { return row.value(QStringLiteral("id")).toInt() == 2; });
        QCOMPARE(i, 2);
        list.removeAt(i);
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.indexOf([](const QJsonObject &row) { return row.value(QStringLiteral("id")).toInt() == 2; }), -1);
    }

    // A row's height is measured once and kept with the row until it
    // changes: a further page keeps the heights before it, page 1, a
    // restart and a removed row do not leave a stale height behind.
    void rowHeightsKeptUntilTheRowsChange()
    {
        PagedList list(PagedList::Style::PathPage);
        QVERIFY(list.accept(list.beginFirst(), pathAnswer(3, 3)));
        g_measured = 0;
        for (int pass = 0; pass < 3; ++pass)
            for (int i = 0; i < 3; ++i)
                QCOMPARE(list.rowHeight(i, &heightOfRow), 100 + i);
        QCOMPARE(g_measured, 3);
        QCOMPARE(list.rowHeight(3, &heightOfRow), -1);
        QCOMPARE(list.rowHeight(-1, &heightOfRow), -1);

        auto more = list.beginMore();
        QVERIFY(more);
        QVERIFY(list.accept(*more, pathAnswer(2, 3, 3)));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(list.rowHeight(i, &heightOfRow), 100 + i);
        QCOMPARE(g_measured, 5); // only the two new rows

        list.removeAt(1); // ids 0, 2, 3, 4 remain
        QCOMPARE(list.rowHeight(1, &heightOfRow), 102);
        QCOMPARE(list.rowHeight(3, &heightOfRow), 104);
        QCOMPARE(g_measured, 5);

        QVERIFY(list.accept(list.beginFirst(), pathAnswer(2, 1, 50)));
        QCOMPARE(list.rowHeight(0, &heightOfRow), 150);
        QCOMPARE(list.rowHeight(1, &heightOfRow), 151);
        QCOMPARE(g_measured, 7);

        list.restart();
        QVERIFY(list.accept(list.beginFirst(), pathAnswer(1, 1, 7)));
        QCOMPARE(list.rowHeight(0, &heightOfRow), 107);
        QCOMPARE(g_measured, 8);
    }
};

QTEST_GUILESS_MAIN(TestPagedList)
#include "tst_pagedlist.moc"
