// The figures of the development server over HTTP: every count and total
// of the organisation and store screens equals the rows of the list it
// stands for, for the sample data and after what users add; counts, points
// and amounts never wrap round, whatever the data holds.
#include "BoundedNumber.h"
#include "DevServerClient.h"
#include "OrgFigures.h"
#include "ServerClock.h"
#include "support/TestShards.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <numeric>
#include <limits>

namespace {

// Marks a text that is not a count or an amount.
constexpr qint64 kNotANumber = std::numeric_limits<qint64>::min();

// An amount text ("3000", "-12.05") in cents, read independently of the
// server's own reading.
qint64 centsOf(const QString &text)
{
    // Accepts an optional minus, 1 to 15 integer digits and either no fraction or exactly two
    // fraction digits, so "1234.5", "1e3" or " 12" all give kNotANumber. Fifteen digits times 100
    // stays far inside qint64, so the reading itself cannot overflow. The expression is static and
    // compiled once for all calls.
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d{1,15})(?:\\.(\\d\\d))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return kNotANumber;
    // With no fraction, captured(3) is empty and toLongLong gives 0. For example, "-12.05" gives
    // 12*100+5 = 1205, negated to -1205 on the next line, and "3000" gives 300000.
    const qint64 cents = m.captured(2).toLongLong() * 100 + m.captured(3).toLongLong();
    return m.captured(1).isEmpty() ? cents : -cents;
}

// Reads a count only when the JSON value is a string of digits. QJsonValue::toString returns an
// empty string for a JSON number, so a count sent as a number fails the parse and gives
// kNotANumber, which no real count can equal.
qint64 countOf(const QJsonObject &row, const char *key)
{
    bool ok = false;
    const qint64 n = row.value(QLatin1String(key)).toString().toLongLong(&ok);
    return ok ? n : kNotANumber;
}

// The states each step of a flow test runs before the figures are checked.
enum class Step { Recommendation, Booking, MemberAdded, CustomerMovedBetweenRequests };

} // namespace

// Each private helper fetches server answers through the client and compares one figure with the
// rows of its list. A failed QCOMPARE or QVERIFY returns only from the helper it is in, so callers
// test QTest::currentTestFailed() after each nested check to stop at the first failure.
class TestDevServerFigures : public QObject
{
    Q_OBJECT

private:
    // Created anew in init() and dropped in cleanup(), so changes a test makes to the store tables
    // never reach the next test.
    std::unique_ptr<DevServerClient> m_client;

    // Dereferences without a check, so it is only usable between init() and cleanup().
    DevServerClient &c() { return *m_client; }

    // Every row of an organisation-paged list, page after page.
    QJsonArray allRows(const QString &path)
    {
        // Walks pages of 100 rows, starting at page 1, until a page comes back short. For example,
        // 230 rows are read as 100, 100 and 30, and the loop stops at page 3. Exactly 200 rows
        // cost a third request that returns an empty page. The path must already hold a '?',
        // because the page parameters are appended with '&'.
        QJsonArray all;
        // The page cap bounds the walk at 99,900 rows, in case a server keeps answering full
        // pages.
        for (int page = 1; page < 1000; ++page) {
            const DevServerClient::Reply reply = c().get(path + QStringLiteral("&pageSize=100&pageNo=%1").arg(page));
            // The result must equal the number 1. On any refusal the whole list is returned empty
            // rather than a partial one, so size comparisons by the callers fail instead of
            // passing on half the rows.
            if (reply.result() != QJsonValue(1)) {
                qWarning("refused: %s", qPrintable(path));
                return {};
            }
            const QJsonArray rows = reply.obj().toArray();
            for (const QJsonValue &row : rows)
                all.append(row);
            // A short page, including an empty one, marks the end.
            if (rows.size() < 100)
                break;
        }
        return all;
    }

    // With money set, each value is read as an amount text in cents; otherwise it is read as a
    // count string. The first unreadable row turns the whole sum into kNotANumber. An empty array
    // sums to 0.
    static qint64 sumOf(const QJsonArray &rows, const char *key, bool money)
    {
        qint64 sum = 0;
        for (const QJsonValue &row : rows) {
            const qint64 n = money ? centsOf(row.toObject().value(QLatin1String(key)).toString())
                                   : countOf(row.toObject(), key);
            if (n == kNotANumber)
                return kNotANumber;
            sum += n;
        }
        return sum;
    }

    // A missing or non-string id gives an empty string, which matches no real id.
    static QString idOf(const QJsonValue &row, const char *key = "id")
    {
        return row.toObject().value(QLatin1String(key)).toString();
    }

    // The status filters of the three commission tabs, in order: tab i is matched against the
    // summary key "amount" followed by i+1. So "30" pairs with amount1, "40,50,60" with amount2
    // and "100" with amount3, and reordering the list breaks every tab comparison.
    static const QStringList &tabStates()
    {
        static const QStringList states = {QStringLiteral("30"), QStringLiteral("40,50,60"), QStringLiteral("100")};
        return states;
    }

    // The figures of one member against the rows of the member's record
    // pages.
    void checkMember(const QJsonObject &member)
    {
        // The member's figures are strings. countOf and centsOf read them, and a number-typed
        // figure would not match.
        const QString id = member.value(QStringLiteral("brokerId")).toString();
        // QString::arg fills the lowest-numbered placeholder first, so .arg(id) fills only %1 and
        // leaves %2 open for the listType that each check below puts in.
        const QString records = QStringLiteral("rest/org/getClientListOfBroker?brokerId=%1&date1=&date2="
                                               "&selectOption=&searchStr=&listType=%2")
                                    .arg(id);
        // listType left empty gives every record: saleNum must equal that count, recommendNum the
        // count for type 1, and orderNum the count for type 2. The id goes into each failure
        // message to name the member.
        QVERIFY2(countOf(member, "saleNum") == allRows(records.arg(QString())).size(), qPrintable(id));
        QVERIFY2(countOf(member, "recommendNum") == allRows(records.arg(1)).size(), qPrintable(id));
        QVERIFY2(countOf(member, "orderNum") == allRows(records.arg(2)).size(), qPrintable(id));
        // The amount is compared in cents with the sum of the type-3 records' amounts, so a format
        // the reader rejects on either side appears as kNotANumber.
        QVERIFY2(centsOf(member.value(QStringLiteral("amount")).toString()) == sumOf(allRows(records.arg(3)), "amount", true),
                 qPrintable(id));
    }

    // The figures of one store against its lists and team; `rank` is its
    // place in its organisation's store ranking, `row` that ranking's row.
    void checkStore(const QJsonObject &row, int rank)
    {
        // getSubOrgDetails answers an array, and exactly one summary is required for the store id.
        const QString id = idOf(row);
        const QJsonArray summaries = c().get(QStringLiteral("rest/org/getSubOrgDetails?subOrgId=") + id).obj().toArray();
        QCOMPARE(summaries.size(), 1);
        const QJsonObject summary = summaries.first().toObject();
        // The rank is the 1-based place that checkOrganisation found in its store ranking,
        // compared as text.
        QCOMPARE(summary.value(QStringLiteral("orgRank")).toString(), QString::number(rank));

        const QString filter = QStringLiteral("&date1=&date2=&searchStr=&rankType=1");
        // The recommended list takes orgId= and its own date parameters, while the visited and
        // sold lists take id= plus the shared filter. Only the row counts are used.
        const qsizetype recommended = allRows(QStringLiteral("rest/org/getSubOrgRecommendClientList?orgId=%1&startTime=&endTime=&selectType=&searchStr=&rankType=1").arg(id)).size();
        const qsizetype visited = allRows(QStringLiteral("rest/org/getSubOrgVisitedClientList?id=%1&selectType=").arg(id) + filter).size();
        const qsizetype sold = allRows(QStringLiteral("rest/org/getSubOrgSaleClientList?id=%1&selectOption=").arg(id) + filter).size();
        // Each summary count must equal the number of rows in its list. The ranking row's saleNum
        // must also equal the sold list, so the ranking and the summary agree.
        QCOMPARE(countOf(summary, "recommendSuccess"), recommended);
        QCOMPARE(countOf(summary, "visitSuccess"), visited);
        QCOMPARE(countOf(summary, "saleSuccess"), sold);
        QCOMPARE(countOf(row, "saleNum"), sold);

        // For each tab, the summary's amount must equal the sum of that tab's list. The paramMap
        // total of a first page of only 10 rows must equal it too, so the page's total covers
        // every row, not just the rows on the page. The three tabs together give the store's
        // commission.
        qint64 commission = 0;
        for (qsizetype tab = 0; tab < tabStates().size(); ++tab) {
            const QString list = QStringLiteral("rest/org/getSubOrgBrokerageList?orgId=%1&status=%2").arg(id, tabStates().at(tab));
            const qint64 amount = centsOf(summary.value(QStringLiteral("amount%1").arg(tab + 1)).toString());
            QCOMPARE(amount, sumOf(allRows(list), "amount", true));
            const QJsonObject paramMap = c().get(list + QStringLiteral("&pageNo=1&pageSize=10")).json().value(QStringLiteral("paramMap")).toObject();
            QCOMPARE(centsOf(paramMap.value(QStringLiteral("brokerageNum")).toString()), amount);
            commission += amount;
        }
        // The ranking row's brokerageNum must equal the three tab amounts added up.
        QCOMPARE(centsOf(row.value(QStringLiteral("brokerageNum")).toString()), commission);

        // Team totals cross-check the store lists: orderNum is summed against the visited count,
        // and the members' amounts against the three-tab commission.
        const QJsonArray team = allRows(QStringLiteral("rest/org/getSubOrgTeamListByOrderOrRecommend?orgId=%1&queryType=1").arg(id));
        QCOMPARE(countOf(row, "brokerNum"), team.size());
        QCOMPARE(sumOf(team, "saleNum", false), sold);
        QCOMPARE(sumOf(team, "recommendNum", false), recommended);
        QCOMPARE(sumOf(team, "orderNum", false), visited);
        QCOMPARE(sumOf(team, "amount", true), commission);
        // Checks every member's own record pages, stopping at the first member whose check failed.
        for (const QJsonValue &member : team) {
            checkMember(member.toObject());
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Every figure of the organisation `orgId` and of each of its stores.
    void checkOrganisation(const QString &orgId)
    {
        // The organisation summary is an object, while a store summary is a one-element array, so
        // the two are unwrapped differently.
        const QJsonObject summary = c().get(QStringLiteral("rest/org/getOrgNumDetail?id=") + orgId).obj().toObject();
        const QJsonArray stores = allRows(QStringLiteral("rest/org/getSubOrgRankList?queryType=&orgId=") + orgId);
        const QJsonArray bySales = allRows(QStringLiteral("rest/org/getSubOrgRankBySaleNum?orgId=") + orgId);
        // An organisation with no stores would let every sum below pass trivially at 0, so at
        // least one store is required.
        QVERIFY(!stores.isEmpty());
        QCOMPARE(countOf(summary, "subOrgNum"), stores.size());
        QCOMPARE(bySales.size(), stores.size());
        QCOMPARE(countOf(summary, "saleNum"), sumOf(stores, "saleNum", false));
        QCOMPARE(countOf(summary, "saleNum"), sumOf(bySales, "saleNum", false));
        // Each tab's organisation list has one row per store, and its amounts must sum to the
        // summary's tab amount. The three tabs must equal both brokerageNum in the summary and the
        // stores' brokerageNum added up.
        qint64 commission = 0;
        for (qsizetype tab = 0; tab < tabStates().size(); ++tab) {
            const qint64 amount = centsOf(summary.value(QStringLiteral("amount%1").arg(tab + 1)).toString());
            const QJsonArray rows = allRows(QStringLiteral("rest/org/getOrgBrokerageList?status=%1&spOrgId=%2").arg(tabStates().at(tab), orgId));
            QCOMPARE(rows.size(), stores.size());
            QCOMPARE(amount, sumOf(rows, "amount", true));
            commission += amount;
        }
        QCOMPARE(centsOf(summary.value(QStringLiteral("brokerageNum")).toString()), commission);
        QCOMPARE(sumOf(stores, "brokerageNum", true), commission);

        // The rankings run by sold units, and the summary's rank is its place.
        const QJsonArray organisations = allRows(QStringLiteral("rest/org/getOrgRankList?queryType="));
        // The ranking of all organisations must not increase in saleNum from one row to the next.
        // For the row of orgId, the 1-based position must equal the summary's orgRank, and
        // saleNum, brokerageNum and subOrgNum must equal the summary's raw JSON values, type
        // included.
        for (qsizetype i = 0; i < organisations.size(); ++i) {
            const QJsonObject o = organisations.at(i).toObject();
            if (i > 0)
                QVERIFY(countOf(organisations.at(i - 1).toObject(), "saleNum") >= countOf(o, "saleNum"));
            if (idOf(o) != orgId)
                continue;
            QCOMPARE(summary.value(QStringLiteral("orgRank")).toString(), QString::number(i + 1));
            for (const char *key : {"saleNum", "brokerageNum", "subOrgNum"})
                QCOMPARE(o.value(QLatin1String(key)), summary.value(QLatin1String(key)));
        }
        // The stores must be in non-increasing saleNum, and each store is checked with its 1-based
        // place as the rank, stopping at the first failure.
        for (qsizetype i = 0; i < stores.size(); ++i) {
            if (i > 0)
                QVERIFY(countOf(stores.at(i - 1).toObject(), "saleNum") >= countOf(stores.at(i).toObject(), "saleNum"));
            checkStore(stores.at(i).toObject(), int(i + 1));
            if (QTest::currentTestFailed())
                return;
        }
    }

    QJsonObject storeSummary(const QString &storeId)
    {
        // Takes the first element of the store summary array, as checkStore does after checking
        // that there is exactly one.
        return c().get(QStringLiteral("rest/org/getSubOrgDetails?subOrgId=") + storeId).obj().toArray().first().toObject();
    }

    // Takes the steps, then checks every figure of both organisations
    // against their lists.
    void checkFiguresAfter(const QList<int> &steps)
    {
        // Fixing the server clock makes any time-dependent figure repeat across runs. cleanup()
        // releases it.
        ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone("Asia/Shanghai")));
        // Recommendation, Booking and MemberAdded each expect exactly one more recommendSuccess
        // than this snapshot. A step list holding two of them would therefore fail as written. The
        // move step takes its own snapshot, so it can follow any of them.
        const QJsonObject before = storeSummary(QStringLiteral("2101"));
        const auto figure = [](const QJsonObject &summary, const char *key) { return countOf(summary, key); };
        for (const int step : steps) {
            // A value that is not one of the listed steps matches no case and does nothing.
            switch (Step(step)) {
            case Step::Recommendation:
                // A member of store 2101 recommends a new customer.
                QCOMPARE(c().get(QStringLiteral("rest/broker/brokerRecommendClient?clientName=%1&clientPhone=13655550001"
                                                "&recommendedBuilding=301&brokerId=10088&recommendMark=")
                                     .arg(DevServerClient::enc(QStringLiteral("新客户"))))
                             .result(),
                         QJsonValue(true));
                // The new recommendation must show in the store's summary at once, on the next
                // request.
                QCOMPARE(figure(storeSummary(QStringLiteral("2101")), "recommendSuccess"),
                         figure(before, "recommendSuccess") + 1);
                break;
            // This write answers true, not 1, like the recommendation above.
            case Step::Booking:
                // A booking for a new customer is a recommendation too.
                QCOMPARE(c().get(QStringLiteral("rest/broker/beSpeakedClientByBroker?clientName=%1&clientPhone=13655550002"
                                                "&recommendedBuilding=302&brokerId=10089&bespeakTime=2026-03-12&bespeakMark=")
                                     .arg(DevServerClient::enc(QStringLiteral("看房客户"))))
                             .result(),
                         QJsonValue(true));
                QCOMPARE(figure(storeSummary(QStringLiteral("2101")), "recommendSuccess"),
                         figure(before, "recommendSuccess") + 1);
                break;
            case Step::CustomerMovedBetweenRequests: {
                // Snapshot before the move: the summary, the list size and the per-state customer
                // counts of broker 10088 from getBrokerInfo.
                const QString list = QStringLiteral("rest/org/getSubOrgRecommendClientList?orgId=2101&startTime=&endTime="
                                                    "&selectType=&searchStr=&rankType=1");
                const QJsonObject summary = storeSummary(QStringLiteral("2101"));
                const qsizetype listed = allRows(list).size();
                const QJsonArray userNum = c().get(QStringLiteral("rest/broker/getBrokerInfo?id=10088")).obj().toObject()
                                               .value(QStringLiteral("userNum")).toArray();
                // A customer of 10088 (store 2101) with standing
                // recommendations goes to 10086 (no store).
                QList<QJsonObject> &customers = c().store().customers;
                qsizetype moved = -1;
                int standing = 0;
                // Searches customers from the end for one of 10088 that has at least one relation
                // in a state listed by OrgFigures::recommendedStates(). standing is not reset
                // between customers, but it stays 0 until the chosen customer, so it ends as that
                // customer's count of such relations alone.
                for (qsizetype i = customers.size() - 1; i >= 0 && moved < 0; --i) {
                    if (customers.at(i).value(QStringLiteral("brokerId")).toString() != QLatin1String("10088"))
                        continue;
                    const QString id = customers.at(i).value(QStringLiteral("id")).toVariant().toString();
                    for (const QJsonObject &rel : std::as_const(c().store().relations)) {
                        if (rel.value(QStringLiteral("clientId")).toVariant().toString() == id
                            && OrgFigures::recommendedStates().contains(rel.value(QStringLiteral("clientStatus")).toVariant().toString()))
                            ++standing;
                    }
                    if (standing > 0)
                        moved = i;
                }
                QVERIFY(moved >= 0);
                // Edits the row in the store directly, outside any request. QJsonObject::insert
                // replaces the existing brokerId, so kept figures can only follow if they notice
                // the table itself changed.
                customers[moved].insert(QStringLiteral("brokerId"), QStringLiteral("10086"));
                // The store loses exactly the moved customer's standing relations, both in its
                // summary count and in its recommended list. For example, with standing 2, a
                // summary of 7 must become 5.
                QCOMPARE(figure(storeSummary(QStringLiteral("2101")), "recommendSuccess"),
                         figure(summary, "recommendSuccess") - standing);
                QCOMPARE(allRows(list).size(), listed - standing);
                const QJsonArray after = c().get(QStringLiteral("rest/broker/getBrokerInfo?id=10088")).obj().toObject()
                                             .value(QStringLiteral("userNum")).toArray();
                // The per-state counts are compared position by position. Their total must fall by
                // at least one, because the customer has left 10088.
                int fewer = 0;
                for (qsizetype k = 0; k < userNum.size(); ++k)
                    fewer += userNum.at(k).toInt() - after.at(k).toInt();
                QVERIFY(fewer >= 1);
                // Every figure below is checked against the lists again.
                break;
            }
            case Step::MemberAdded: {
                // Adds a member to store 2101, then logs in with the new phone and password to
                // learn the member's id, which the recommendation below needs.
                QCOMPARE(c().get(QStringLiteral("rest/org/addTeamMember?superOrgId=2001&subOrgId=2101&mphone=13755550000"
                                                "&name=%1&password=123456&wx=&qq=&email=&isAndroid=1&deviceNum=d")
                                     .arg(DevServerClient::enc(QStringLiteral("新成员"))))
                             .result(),
                         QJsonValue(1));
                // The new member's first recommendation counts for the store.
                const QString id = c().get(QStringLiteral("rest/broker/login1?userName=13755550000&password=123456"))
                                       .obj()
                                       .toObject()
                                       .value(QStringLiteral("id"))
                                       .toString();
                // An empty id means the login did not return the new member.
                QVERIFY(!id.isEmpty());
                QCOMPARE(c().get(QStringLiteral("rest/broker/brokerRecommendClient?clientName=%1&clientPhone=13655550003"
                                                "&recommendedBuilding=303&brokerId=%2&recommendMark=")
                                     .arg(DevServerClient::enc(QStringLiteral("新成员客户")), id))
                             .result(),
                         QJsonValue(true));
                QCOMPARE(figure(storeSummary(QStringLiteral("2101")), "recommendSuccess"),
                         figure(before, "recommendSuccess") + 1);
                break;
            }
            }
        }
        // Both organisations are checked in full after the steps, stopping at the first failure.
        for (const QString &org : {QStringLiteral("2001"), QStringLiteral("2005")}) {
            checkOrganisation(org);
            if (QTest::currentTestFailed())
                return;
        }
    }

private Q_SLOTS:
    void init()
    {
        // Fresh client and store tables for each test, so direct edits such as the moved customer
        // or the cleared commissions stay within one test.
        m_client = std::make_unique<DevServerClient>();
        // The figures, not their carriage over HTTP (the HTTP tests cover
        // that), and some thousands of requests per row.
        m_client->setInProcess(true);
    }
    void cleanup()
    {
        m_client.reset();
        // Undoes any ServerClock::fix from the test. Tests that never fixed the clock release it
        // too.
        ServerClock::release();
    }

    // For every organisation with stores and every store: the sample data,
    // then after a member's recommendation and a booking.
    void figuresEqualTheirRows_data()
    {
        // Steps are carried as ints and cast back to Step in checkFiguresAfter.
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("sample data") << QList<int>{};
        QTest::newRow("after a recommendation") << QList<int>{int(Step::Recommendation)};
        QTest::newRow("after a booking") << QList<int>{int(Step::Booking)};
    }
    void figuresEqualTheirRows()
    {
        // With no steps, the sample data alone is checked.
        QFETCH(QList<int>, steps);
        checkFiguresAfter(steps);
    }

    // The same after a member added, and after a customer moved between
    // requests.
    void figuresFollowNewMembersAndMovedRows_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("after a member added") << QList<int>{int(Step::MemberAdded)};
        // What is kept between requests (figures, lists, sums) follows a
        // row changed where it stands, outside any request.
        QTest::newRow("after a customer moved in place") << QList<int>{int(Step::CustomerMovedBetweenRequests)};
        // The recommendation raises the count first. The move then compares with its own snapshot,
        // so the two changes are checked one after the other.
        QTest::newRow("after a recommendation and a move")
            << QList<int>{int(Step::Recommendation), int(Step::CustomerMovedBetweenRequests)};
    }
    void figuresFollowNewMembersAndMovedRows()
    {
        QFETCH(QList<int>, steps);
        checkFiguresAfter(steps);
    }

    // What is kept between requests (a member's counts, records and
    // customers by state, commission sums, store and organisation figures)
    // answers after a write as a server that keeps nothing yet answers the
    // same rows. {customer}, {phone} and {commission} stand for a customer
    // of 10088, its phone and one of its waiting commissions.
    void keptValuesFollowWrites_data()
    {
        // Each row is one write request. The placeholders in braces are filled in by the test
        // function before the write is sent.
        QTest::addColumn<QString>("write");
        QTest::newRow("recommendation of a new customer")
            << QStringLiteral("rest/broker/brokerRecommendClient?clientName=x&clientPhone=13655550011&recommendedBuilding=301&brokerId=10088&recommendMark=");
        QTest::newRow("booking of a customer's other project")
            << QStringLiteral("rest/broker/beSpeakedClientByBroker?clientName=x&clientPhone={phone}&recommendedBuilding=303&brokerId=10088&bespeakTime=2026-03-12&bespeakMark=");
        QTest::newRow("important customer")
            << QStringLiteral("rest/building/addCollect?brokerId=10088&relationId={customer}&isLike=0&sourceType=1");
        QTest::newRow("commission applied")
            << QStringLiteral("rest/broker/applyBrokerage?brokerageId={commission}&brokerId=10088");
        QTest::newRow("store's commission applied") << QStringLiteral("rest/org/applyBrokerage?orgId=2101&id={commission}");
        QTest::newRow("member added")
            << QStringLiteral("rest/org/addTeamMember?superOrgId=2001&subOrgId=2101&mphone=13700000011&name=x&password=123456&wx=&qq=&email=&isAndroid=1&deviceNum=d9");
        QTest::newRow("member removed") << QStringLiteral("rest/org/deleteteamMember?brokerId=10089");
    }
    void keptValuesFollowWrites()
    {
        // write is modified in place by the placeholder replacements.
        QFETCH(QString, write);
        // Both the used client and the fresh one answer at the same fixed instant, so time-based
        // figures cannot differ between them.
        ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone("Asia/Shanghai")));
        const QStringList reads = {
            QStringLiteral("rest/broker/getBrokerInfo?id=10088"),
            QStringLiteral("rest/org/getSubOrgDetails?subOrgId=2101"),
            QStringLiteral("rest/org/getOrgNumDetail?id=2001"),
            QStringLiteral("rest/org/getSubOrgRankList?pageNo=1&pageSize=100&orgId=2001"),
            QStringLiteral("rest/org/getSubOrgTeamListByOrderOrRecommend?orgId=2101&pageNo=1&pageSize=100&queryType=1"),
            QStringLiteral("rest/org/getClientListOfBroker?brokerId=10088&listType=&pageNo=1&pageSize=100"),
            QStringLiteral("rest/org/getClientListOfBroker?brokerId=10088&listType=1&pageNo=1&pageSize=100"),
            QStringLiteral("rest/org/getClientListOfBroker?brokerId=10088&listType=2&pageNo=1&pageSize=100"),
            QStringLiteral("rest/org/getClientListOfBroker?brokerId=10088&listType=3&pageNo=1&pageSize=100"),
            QStringLiteral("rest/org/getSubOrgRecommendClientList?orgId=2101&pageNo=1&pageSize=100&rankType=1"),
            QStringLiteral("rest/org/getSubOrgFilingClientList?Id=2101&pageNo=1&pageSize=100"),
            QStringLiteral("rest/broker/brokerClientList1/1?id=10088&state=10,30&pageSize=100"),
            QStringLiteral("rest/broker/brokerClientList1/1?id=10088&state=20,40,50&pageSize=100"),
            QStringLiteral("rest/broker/brokerageList/1?brokerId=10088&status=30&pageSize=100"),
            QStringLiteral("rest/broker/brokerageList/1?brokerId=10088&status=40&pageSize=100"),
            QStringLiteral("rest/org/getSubOrgBrokerageList?orgId=2101&status=40,50,60&pageNo=1&pageSize=100"),
            QStringLiteral("rest/org/getOrgBrokerageList?spOrgId=2001&status=30&pageNo=1&pageSize=100"),
            QStringLiteral("rest/org/getOrgBrokerageList?spOrgId=2001&status=40,50,60&pageNo=1&pageSize=100"),
        };
        // The first customer and the first status-30 commission of broker 10088 give the values
        // for {customer}, {phone} and {commission}.
        const QJsonObject customer = c().get(QStringLiteral("rest/broker/brokerClientList1/1?id=10088&pageSize=10"))
                                         .obj().toObject().value(QStringLiteral("resultList")).toArray().first().toObject();
        const QJsonObject commission = c().get(QStringLiteral("rest/broker/brokerageList/1?brokerId=10088&status=30"))
                                           .obj().toObject().value(QStringLiteral("resultList")).toArray().first().toObject();
        // Every read is made once before the write, so anything the server keeps between requests
        // is already filled when the write happens.
        for (const QString &read : reads)
            c().get(read);
        // QString::replace returns the string itself, so the three replacements chain on write. A
        // placeholder the write does not contain is left alone.
        write.replace(QStringLiteral("{customer}"), customer.value(QStringLiteral("id")).toString())
            .replace(QStringLiteral("{phone}"), customer.value(QStringLiteral("phone")).toString())
            .replace(QStringLiteral("{commission}"), commission.value(QStringLiteral("id")).toString());
        // toVariant().toInt() turns both the number 1 and the boolean true into 1, so writes
        // answering either form pass.
        QCOMPARE(c().get(write).result().toVariant().toInt(), 1);
        // A second client gets copies of the four tables after the write but has kept nothing from
        // earlier requests. Each read must give the same compact JSON from both clients.
        DevServerClient fresh;
        fresh.setInProcess(true);
        fresh.store().customers = c().store().customers;
        fresh.store().relations = c().store().relations;
        fresh.store().commissions = c().store().commissions;
        fresh.store().brokers = c().store().brokers;
        // Picture addresses name each server's own port.
        const auto answer = [](DevServerClient &server, const QString &read) {
            // Compact serialisation makes the comparison byte for byte, after each server's origin
            // is replaced by a fixed word.
            return QString::fromUtf8(QJsonDocument(server.get(read).json()).toJson(QJsonDocument::Compact))
                .replace(server.origin(), QStringLiteral("ORIGIN"));
        };
        for (const QString &read : reads)
            QCOMPARE(answer(c(), read), answer(fresh, read));
    }

    // A member's new commission, and its move to another tab, move the
    // store's and the organisation's totals with it.
    void commissionMovesEveryTotal()
    {
        // Each call fetches the organisation summary anew, so every comparison sees the figures
        // after the latest change.
        const auto org = [this] { return c().get(QStringLiteral("rest/org/getOrgNumDetail?id=2001")).obj().toObject(); };
        const auto cents = [](const QJsonObject &summary, const char *key) {
            return centsOf(summary.value(QLatin1String(key)).toString());
        };
        const QJsonObject before = org();
        const QJsonObject store = storeSummary(QStringLiteral("2101"));
        // Appended straight to the table as a status-30 commission of broker 10089. The amount
        // 1234.5 is 123450 cents, and store 2101's amount1 must rise by it too.
        c().store().commissions.append(QJsonObject{
            {QStringLiteral("id"), QStringLiteral("7999")}, {QStringLiteral("brokerId"), QStringLiteral("10089")},
            {QStringLiteral("clientName"), QStringLiteral("吴敏")}, {QStringLiteral("buildingName"), QString()},
            {QStringLiteral("amount"), QStringLiteral("1234.5")}, {QStringLiteral("status"), QStringLiteral("30")},
            {QStringLiteral("createDate"), QString()}, {QStringLiteral("applyTime"), QString()},
            {QStringLiteral("financeDate"), QString()},
        });
        QCOMPARE(cents(org(), "brokerageNum"), cents(before, "brokerageNum") + 123450);
        QCOMPARE(cents(org(), "amount1"), cents(before, "amount1") + 123450);
        QCOMPARE(cents(storeSummary(QStringLiteral("2101")), "amount1"), cents(store, "amount1") + 123450);
        // Applying the commission through the store moves it from the first tab to the second:
        // amount1 returns to its old value, amount2 gains 123450, and brokerageNum keeps the
        // raised total.
        QCOMPARE(c().get(QStringLiteral("rest/org/applyBrokerage?orgId=2101&id=7999")).result(), QJsonValue(1));
        const QJsonObject after = org();
        QCOMPARE(cents(after, "brokerageNum"), cents(before, "brokerageNum") + 123450);
        QCOMPARE(cents(after, "amount1"), cents(before, "amount1"));
        QCOMPARE(cents(after, "amount2"), cents(before, "amount2") + 123450);
        QCOMPARE(cents(storeSummary(QStringLiteral("2101")), "amount2"), cents(store, "amount2") + 123450);
    }

    // Amounts in the data past any money, or not numbers at all: the
    // answers stay within what the client reads and add up.
    void extremeAmounts_data()
    {
        // amounts are the stored JSON values of the commissions, of any type; total is the exact
        // text every total must read.
        QTest::addColumn<QJsonArray>("amounts");
        QTest::addColumn<QString>("total");
        // The bound as an amount text is 10^13, which is 10^15 in cents. Totals past it in either
        // direction are expected to read as the bound.
        const QString bound = QStringLiteral("10000000000000");
        QTest::newRow("1e308") << QJsonArray{1e308} << bound;
        QTest::newRow("-1e308") << QJsonArray{-1e308} << QString(QLatin1Char('-') + bound);
        QTest::newRow("text past the double") << QJsonArray{QStringLiteral("1e999")} << bound;
        QTest::newRow("largest 64-bit integer") << QJsonArray{std::numeric_limits<qint64>::max()} << bound;
        QTest::newRow("smallest 64-bit integer") << QJsonArray{std::numeric_limits<qint64>::min()}
                                                 << QString(QLatin1Char('-') + bound);
        QTest::newRow("twenty digits") << QJsonArray{QStringLiteral("99999999999999999999")} << bound;
        // Two rows at the bound still total the bound, and a row at the bound with its negative
        // totals 0.
        QTest::newRow("two at the bound") << QJsonArray{bound, bound} << bound;
        QTest::newRow("bound and its negative") << QJsonArray{bound, QString(QLatin1Char('-') + bound)}
                                                << QStringLiteral("0");
        QTest::newRow("just under the bound") << QJsonArray{QStringLiteral("9999999999999.99")}
                                              << QStringLiteral("9999999999999.99");
        // The double 0.1 and the text "0.2" must total exactly "0.30", two decimals and no
        // floating-point remainder.
        QTest::newRow("cents add exactly") << QJsonArray{0.1, QStringLiteral("0.2")} << QStringLiteral("0.30");
        // Non-numeric text, null, an array and a boolean all count as 0.
        QTest::newRow("not numbers") << QJsonArray{QStringLiteral("abc"), QStringLiteral("nan"), QJsonValue(),
                                                   QJsonArray{}, true}
                                     << QStringLiteral("0");
    }

    void extremeAmounts()
    {
        QFETCH(QJsonArray, amounts);
        QFETCH(QString, total);
        // Member 10088 of store 2101 (organisation 2001) holds every
        // commission, all waiting.
        QList<QJsonObject> &commissions = c().store().commissions;
        // Clearing the table leaves these rows as the only commissions, so every store and
        // organisation total below can equal the list total.
        commissions.clear();
        for (const QJsonValue &amount : amounts) {
            // Ids count up from 7001 as rows are appended, because size() is read before each
            // append.
            commissions.append(QJsonObject{
                {QStringLiteral("id"), QString::number(7001 + commissions.size())},
                {QStringLiteral("brokerId"), QStringLiteral("10088")}, {QStringLiteral("amount"), amount},
                {QStringLiteral("status"), QStringLiteral("30")}, {QStringLiteral("clientName"), QStringLiteral("周杰")},
            });
        }
        // A pageSize of 20 covers the largest row set here in one page.
        const QJsonObject list = c().get(QStringLiteral("rest/broker/brokerageList/1?brokerId=10088&status=30&pageSize=20")).obj().toObject();
        QCOMPARE(list.value(QStringLiteral("amounts")).toString(), total);
        // Each row is an amount the client reads; they add up to the total
        // unless that is at the bound.
        qint64 rows = 0;
        for (const QJsonValue &row : list.value(QStringLiteral("resultList")).toArray()) {
            const qint64 cents = centsOf(row.toObject().value(QStringLiteral("amount")).toString());
            QVERIFY(cents != kNotANumber);
            // Each row as answered must be a two-decimal amount text within the money bound,
            // whatever was stored.
            QVERIFY(qAbs(cents) <= BoundedNumber::kMaxMoneyCents);
            rows += cents;
        }
        // The rows may add past the bound, as two rows at it do, giving 2×10^15 cents. Clamping
        // that sum to the bound must give the total.
        QCOMPARE(std::clamp(rows, -BoundedNumber::kMaxMoneyCents, BoundedNumber::kMaxMoneyCents), centsOf(total));

        // The same text must appear as store 2101's and organisation 2001's first-tab amount, as
        // the organisation's brokerageNum, as member 10088's amount and as store 2101's ranking
        // commission.
        const QJsonObject store = storeSummary(QStringLiteral("2101"));
        QCOMPARE(store.value(QStringLiteral("amount1")).toString(), total);
        const QJsonObject org = c().get(QStringLiteral("rest/org/getOrgNumDetail?id=2001")).obj().toObject();
        QCOMPARE(org.value(QStringLiteral("amount1")).toString(), total);
        QCOMPARE(org.value(QStringLiteral("brokerageNum")).toString(), total);
        const QJsonArray team = allRows(QStringLiteral("rest/org/getSubOrgTeamListByOrderOrRecommend?orgId=2101&queryType=1"));
        for (const QJsonValue &member : team) {
            if (idOf(member, "brokerId") == QLatin1String("10088"))
                QCOMPARE(member.toObject().value(QStringLiteral("amount")).toString(), total);
        }
        const QJsonArray stores = allRows(QStringLiteral("rest/org/getSubOrgRankList?queryType=&orgId=2001"));
        for (const QJsonValue &row : stores) {
            if (idOf(row) == QLatin1String("2101"))
                QCOMPARE(row.toObject().value(QStringLiteral("brokerageNum")).toString(), total);
        }
        // The broker's own page has the three tab totals as numbers.
        const QJsonArray tabs = c().get(QStringLiteral("rest/broker/getBrokerInfo?id=10088")).obj().toObject().value(QStringLiteral("brokerageNum")).toArray();
        QCOMPARE(tabs.size(), 3);
        // The broker page gives the tabs as JSON numbers. The first tab times 100, rounded, must
        // equal the total in cents.
        QCOMPARE(qRound64(tabs.at(0).toDouble() * 100), centsOf(total));
    }

    // Points rows past the 32-bit and the 64-bit range add up without
    // wrapping round.
    void extremePoints_data()
    {
        // integrals are the stored point values; total is the expected sum, which saturates at the
        // qint64 limits.
        QTest::addColumn<QJsonArray>("integrals");
        QTest::addColumn<qint64>("total");
        constexpr qint64 most = std::numeric_limits<qint64>::max();
        constexpr qint64 least = std::numeric_limits<qint64>::min();
        // 4,000,000,000 is past 32 bits, so a 32-bit sum would wrap here.
        QTest::newRow("two of two billion") << QJsonArray{2000000000, 2000000000} << Q_INT64_C(4000000000);
        QTest::newRow("two as texts") << QJsonArray{QStringLiteral("2000000000"), QStringLiteral("2000000000")}
                                      << Q_INT64_C(4000000000);
        QTest::newRow("past 64 bits") << QJsonArray{Q_INT64_C(9000000000000000000), Q_INT64_C(9000000000000000000)}
                                      << most;
        QTest::newRow("below 64 bits") << QJsonArray{-Q_INT64_C(9000000000000000000), -Q_INT64_C(9000000000000000000)}
                                       << least;
        // 1e308 reads as the largest qint64, and adding 1 must stay there.
        QTest::newRow("1e308") << QJsonArray{1e308, 1} << most;
        QTest::newRow("-1e308") << QJsonArray{-1e308} << least;
        QTest::newRow("a text past 64 bits") << QJsonArray{QStringLiteral("99999999999999999999")} << most;
        // 12.9 truncates to 12, while "x" and null count as 0.
        QTest::newRow("fraction and garbage") << QJsonArray{12.9, QStringLiteral("x"), QJsonValue()} << Q_INT64_C(12);
        // A running sum clamped at each step would give max-10. Expecting max-5 means the rows
        // must add beyond 64 bits and be bounded only at the end.
        QTest::newRow("past the end on the way, back within") << QJsonArray{most, 5, -10} << most - 5;
    }

    void extremePoints()
    {
        QFETCH(QJsonArray, integrals);
        QFETCH(qint64, total);
        ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone("Asia/Shanghai")));
        // Replaces the points table with rows for broker 10086 only. Ids count up from 9001.
        QList<QJsonObject> &points = c().store().points;
        points.clear();
        for (const QJsonValue &integral : integrals) {
            points.append(QJsonObject{
                {QStringLiteral("id"), QString::number(9001 + points.size())},
                {QStringLiteral("brokerId"), QStringLiteral("10086")}, {QStringLiteral("integral"), integral},
                {QStringLiteral("sourceType"), QStringLiteral("4")}, {QStringLiteral("sourceId"), QString()},
                {QStringLiteral("createTime"), QStringLiteral("2026-03-10 08:00:00")},
            });
        }
        // The summary must give the sum as text under both keys. The broker page may give it as a
        // number or as text, since toVariant reads either.
        const QJsonObject summary = c().get(QStringLiteral("rest/broker/getBrokerIntegral/10086")).obj().toObject();
        QCOMPARE(summary.value(QStringLiteral("integral")).toString(), QString::number(total));
        QCOMPARE(summary.value(QStringLiteral("integrals")).toString(), QString::number(total));
        const QJsonValue info = c().get(QStringLiteral("rest/broker/getBrokerInfo?id=10086")).obj().toObject().value(QStringLiteral("integral"));
        QCOMPARE(info.toVariant().toLongLong(), total);
    }

    // A points list and its totals agree in any order of the rows: each row
    // is answered as the totals read it (not echoed as stored), and the sum
    // does not depend on the order the rows are added in.
    void pointsRowsAddUpToTheirTotals_data()
    {
        // integrals are the stored values, rows the values each row must be answered with after
        // reading and bounding, and total the expected sum.
        QTest::addColumn<QJsonArray>("integrals");
        QTest::addColumn<QList<qint64>>("rows"); // as answered
        QTest::addColumn<qint64>("total");
        constexpr qint64 most = std::numeric_limits<qint64>::max();
        constexpr qint64 least = std::numeric_limits<qint64>::min();
        // The rows read as max, min and max, because 9.3e18 is past 2^63. Their sum is max + min +
        // max = -1 + max = max-1, whereas the raw values would cancel to 9.3e18 and saturate at
        // max. So the total must be the sum of the rows as answered.
        QTest::newRow("both ends and past one") << QJsonArray{1e308, -1e308, 9.3e18} << QList<qint64>{most, least, most}
                                                << most - 1;
        // NaN reads as 0 and the infinities as the two ends, so 0 + max + max + min also gives
        // max-1.
        QTest::newRow("not numbers, past the range")
            << QJsonArray{QStringLiteral("NaN"), QStringLiteral("inf"), 9.3e18, QStringLiteral("-inf")}
            << QList<qint64>{0, most, most, least} << most - 1;
        QTest::newRow("a day past the range") << QJsonArray{9.3e18, 9.3e18, -9.3e18} << QList<qint64>{most, most, least}
                                              << most - 1;
        QTest::newRow("ordinary") << QJsonArray{100, QStringLiteral("20"), -5} << QList<qint64>{100, 20, -5} << Q_INT64_C(115);
    }
    void pointsRowsAddUpToTheirTotals()
    {
        QFETCH(QJsonArray, integrals);
        QFETCH(QList<qint64>, rows);
        QFETCH(qint64, total);
        ServerClock::fix(QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone("Asia/Shanghai")));
        // Starts from the sorted order 0..n-1, so next_permutation visits every order, 24 runs for
        // four rows. In some orders the partial sum passes 64 bits before the negative row brings
        // it back.
        QList<int> order(integrals.size());
        std::iota(order.begin(), order.end(), 0);
        do {
            QList<QJsonObject> &points = c().store().points;
            points.clear();
            for (const int i : order) {
                points.append(QJsonObject{
                    {QStringLiteral("id"), QString::number(9001 + points.size())},
                    {QStringLiteral("brokerId"), QStringLiteral("10086")}, {QStringLiteral("integral"), integrals.at(i)},
                    {QStringLiteral("sourceType"), QStringLiteral("4")}, {QStringLiteral("sourceId"), QString()},
                    // Apart by a minute, in this order: the list is newest first.
                    {QStringLiteral("createTime"), QStringLiteral("2026-03-10 08:%1:00").arg(points.size(), 2, 10, QLatin1Char('0'))},
                });
            }
            // The list is newest first, so answer k is the row inserted last minus k. Its expected
            // value is found through order at position n-1-k.
            const QJsonArray list = c().get(QStringLiteral("rest/broker/getIntegral?id=10086")).obj().toArray();
            QCOMPARE(list.size(), order.size());
            for (qsizetype k = 0; k < list.size(); ++k) {
                const QJsonValue answered = list.at(k).toObject().value(QStringLiteral("integral"));
                // Each row must be a JSON number, whatever was stored. The stored text is shown
                // when it is not.
                QVERIFY2(answered.isDouble(), qPrintable(answered.toVariant().toString()));
                QCOMPARE(answered.toVariant().toLongLong(), rows.at(order.at(order.size() - 1 - k)));
            }
            const QJsonObject summary = c().get(QStringLiteral("rest/broker/getBrokerIntegral/10086")).obj().toObject();
            // The totals are checked in every order, so a sum that depends on the order of the
            // rows fails in some permutation.
            QCOMPARE(summary.value(QStringLiteral("integral")).toString(), QString::number(total));
            QCOMPARE(summary.value(QStringLiteral("integrals")).toString(), QString::number(total));
            const QJsonValue info = c().get(QStringLiteral("rest/broker/getBrokerInfo?id=10086")).obj().toObject().value(QStringLiteral("integral"));
            QCOMPARE(info.toVariant().toLongLong(), total);
        } while (std::next_permutation(order.begin(), order.end()));
    }

    // The reading itself, at the edges of the ranges.
    void integerReading_data()
    {
        // value is the JSON value read; expected is the qint64 that BoundedNumber::integer must
        // give.
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<qint64>("expected");
        constexpr qint64 most = std::numeric_limits<qint64>::max();
        constexpr qint64 least = std::numeric_limits<qint64>::min();
        QTest::newRow("eleven digits") << QJsonValue(QStringLiteral("99999999999")) << Q_INT64_C(99999999999);
        QTest::newRow("largest integer") << QJsonValue(most) << most;
        QTest::newRow("largest as text") << QJsonValue(QStringLiteral("9223372036854775807")) << most;
        // Text and doubles at or past 2^63 saturate to the largest qint64. Below -2^63 they go to
        // the smallest.
        QTest::newRow("one past, as text") << QJsonValue(QStringLiteral("9223372036854775808")) << most;
        QTest::newRow("2^63 as a double") << QJsonValue(9223372036854775808.0) << most;
        QTest::newRow("-2^63 as a double") << QJsonValue(-9223372036854775808.0) << least;
        QTest::newRow("below, as text") << QJsonValue(QStringLiteral("-9223372036854775809")) << least;
        QTest::newRow("1e999 text") << QJsonValue(QStringLiteral("1e999")) << most;
        QTest::newRow("-1e999 text") << QJsonValue(QStringLiteral("-1e999")) << least;
        // NaN gives 0, while infinite text saturates like a large number.
        QTest::newRow("nan text") << QJsonValue(QStringLiteral("nan")) << Q_INT64_C(0);
        QTest::newRow("inf text") << QJsonValue(QStringLiteral("inf")) << most;
        // Fractions truncate toward zero, so -2.9 gives -2. Surrounding spaces in text are
        // accepted, so " 12.5 " gives 12.
        QTest::newRow("fraction") << QJsonValue(-2.9) << Q_INT64_C(-2);
        QTest::newRow("fraction as text") << QJsonValue(QStringLiteral(" 12.5 ")) << Q_INT64_C(12);
        // Trailing letters make the whole text unreadable, so it gives 0 rather than 12.
        QTest::newRow("letters") << QJsonValue(QStringLiteral("12abc")) << Q_INT64_C(0);
        QTest::newRow("null") << QJsonValue() << Q_INT64_C(0);
    }

    void integerReading()
    {
        QFETCH(QJsonValue, value);
        QFETCH(qint64, expected);
        // Compared as qint64, so a saturated value must hit the limit exactly.
        QCOMPARE(BoundedNumber::integer(value), expected);
    }
};

BROKER_TEST_MAIN(TestDevServerFigures)
#include "tst_figures.moc"
