// TableIndex's lookups equal a walk over the live table, with few and with
// many rows changed, added and removed since the committed copy (few are
// read at each lookup, many are indexed once per state of the table), and
// after the changes are committed.
#include "TableIndex.h"

#include <QJsonObject>
#include <QtTest>

namespace {

constexpr int kRows = 300;
constexpr int kOwners = 37;

QList<QJsonObject> table()
{
    QList<QJsonObject> rows;
    for (int i = 0; i < kRows; ++i)
        rows.append(QJsonObject{{QStringLiteral("id"), QString::number(5001 + i)},
                                {QStringLiteral("owner"), QString::number(i % kOwners)},
                                {QStringLiteral("status"), i % 3 ? QStringLiteral("10") : QStringLiteral("100")}});
    return rows;
}

// The positions of the rows of `live` whose `field` reads `value`.
QList<qsizetype> walk(const QList<QJsonObject> &live, const QString &field, const QString &value)
{
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < live.size(); ++i) {
        if (!value.isEmpty() && TableIndex::keyOf(live.at(i), field) == value)
            rows.append(i);
    }
    return rows;
}

} // namespace

class TableIndexTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookupsEqualAWalk_data()
    {
        QTest::addColumn<int>("changed");   // every n-th row gets another owner (0: none)
        QTest::addColumn<int>("added");     // rows appended
        QTest::addColumn<int>("removedAt"); // a row removed there (-1: none), moving the rows after it
        QTest::newRow("nothing") << 0 << 0 << -1;
        QTest::newRow("a few changed") << 100 << 0 << -1;
        QTest::newRow("many changed") << 3 << 0 << -1;
        QTest::newRow("a few added") << 0 << 5 << -1;
        QTest::newRow("many added") << 0 << 150 << -1;
        QTest::newRow("many changed and added") << 5 << 100 << -1;
        QTest::newRow("the last row removed") << 0 << 0 << kRows - 1;
        QTest::newRow("a row removed early") << 0 << 0 << 10;
        QTest::newRow("a row removed early, many added") << 0 << 100 << 10;
    }
    void lookupsEqualAWalk()
    {
        QFETCH(int, changed);
        QFETCH(int, added);
        QFETCH(int, removedAt);
        const QList<QJsonObject> committed = table();
        QList<QJsonObject> live = committed;
        QList<qsizetype> written;
        for (int i = 0; changed > 0 && i < kRows; i += changed) {
            live[i].insert(QStringLiteral("owner"), QString::number((i + 5) % (kOwners + 3)));
            written.append(i);
        }
        for (int i = 0; i < added; ++i) {
            live.append(QJsonObject{{QStringLiteral("id"), QString::number(9001 + i)},
                                    {QStringLiteral("owner"), QString::number(i % (kOwners + 3))},
                                    {QStringLiteral("status"), QStringLiteral("30")}});
            written.append(kRows + i);
        }
        if (removedAt >= 0)
            live.removeAt(removedAt);

        TableIndex index;
        const QStringList fields = {QStringLiteral("owner"), QStringLiteral("id"), QStringLiteral("owner+status")};
        const auto lookUp = [&](const QList<QJsonObject> &base, quint64 generation) {
            for (const QString &field : fields) {
                QStringList values;
                for (int v = 0; v < kOwners + 3; ++v) {
                    values.append(QString::number(v));
                    values.append(QStringLiteral("%1%2100").arg(v).arg(TableIndex::kJoiner));
                }
                values << QStringLiteral("5001") << QStringLiteral("5011") << QStringLiteral("6000")
                       << QStringLiteral("9001") << QString();
                for (const QString &value : std::as_const(values))
                    QCOMPARE(index.rowsWhere(base, live, field, value, generation), walk(live, field, value));
            }
        };
        lookUp(committed, 1);
        if (QTest::currentTestFailed())
            return;
        // Committed: the index follows (or is built again), and the live
        // table no longer differs.
        if (removedAt < 0)
            index.committed(committed, live, written);
        else
            index.reset();
        const QList<QJsonObject> now = live;
        lookUp(now, 2);
        QVERIFY(index.changedRows(now, live, 2).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TableIndexTest)
#include "tst_tableindex.moc"
