/*
 * Tests the broker-info SQLite helper against a database file under the app-data folder. Each save
 * is expected to add the same fixed row. A row holding quotes and SQL text must read back
 * unchanged. A failed statement must close the connection until the next save reopens it. A
 * database path that cannot be opened must be reported as failure rather than stopping the run. A
 * ScreenDriver is made before each test and dropped after it, and its data path serves as a folder
 * standing where a database file would go.
 */
#include "support/ScreenDriver.h"

#include "shell/MaxSqliteHelper.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

using Row = MaxSqliteHelper::BrokerInfo;

class TestSqliteHelper : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScreenDriver> driver;

    // This is the row each saveBrokerinfo call should write; it is compared field by field with
    // what is read back.
    static Row fixedRow()
    {
        Row row;
        row.ID = QStringLiteral("broker1");
        row.name = QStringLiteral("");
        row.integral = 5;
        row.mphone = QStringLiteral("123");
        row.screenName = QStringLiteral("lanyue_002");
        row.photosrc = QStringLiteral("");
        return row;
    }

private Q_SLOTS:
    void init() { driver = std::make_unique<ScreenDriver>(); }
    void cleanup() { driver.reset(); }

    void saveTwiceLeavesTwoRows()
    {
        MaxSqliteHelper helper;
        QVERIFY(helper.databasePath().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
        QVERIFY(helper.databasePath().endsWith(QStringLiteral("/brokerInfo.sqlite")));
        QVERIFY(helper.saveBrokerinfo());
        QVERIFY(helper.saveBrokerinfo());
        QVERIFY(QFile::exists(helper.databasePath()));
        // Two saves give two equal rows, so saving appends rather than replacing.
        QCOMPARE(helper.brokerinfoRows(), (QList<Row>{fixedRow(), fixedRow()}));
        // Another helper sees the same file.
        MaxSqliteHelper other;
        QCOMPARE(other.brokerinfoRows().size(), 2);
    }

    void valuesWithQuotesRoundTrip()
    {
        MaxSqliteHelper helper;
        QVERIFY(helper.saveBrokerinfo());
        Row row;
        row.ID = QStringLiteral("b'2");
        row.name = QStringLiteral("O'Brien \"Bob\"");
        row.integral = -7;
        row.mphone = QStringLiteral("1'); DROP TABLE BROKERINFO; --");
        row.screenName = QStringLiteral("''");
        row.photosrc = QStringLiteral("http://h/p?a='1'&b=\"2\"");
        // The saved fixed row comes first, so the inserted row must come back unchanged as the
        // second row, its quotes and SQL text included.
        QVERIFY(helper.insertBrokerinfo(row));
        const auto rows = helper.brokerinfoRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1), row);
    }

    void failedStatementClosesConnection()
    {
        MaxSqliteHelper helper;
        QVERIFY(helper.saveBrokerinfo());
        QVERIFY(helper.isOpen());
        // A statement on a table that does not exist must fail and close the connection. The next
        // save reopens it, and the row saved before the failure is still there beside the new one.
        QVERIFY(!helper.execSql(QStringLiteral("insert into NOPE values(?)"), {1}));
        QVERIFY(!helper.isOpen());
        // No statement runs on the closed connection.
        QVERIFY(!helper.execSql(QStringLiteral("delete from BROKERINFO")));
        // The next save opens it again.
        QVERIFY(helper.saveBrokerinfo());
        QCOMPARE(helper.brokerinfoRows().size(), 2);
    }

    void unopenableFileIsNotFatal()
    {
        // A folder where the database file should be.
        MaxSqliteHelper helper(driver->dataPath());
        QVERIFY(!helper.saveBrokerinfo());
        QVERIFY(!helper.isOpen());
        QVERIFY(helper.brokerinfoRows().isEmpty());
    }
};

QTEST_MAIN(TestSqliteHelper)
#include "tst_sqlitehelper.moc"
