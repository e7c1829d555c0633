/*
 * Each helper owns one uniquely named SQLite connection to its path. openDatabase() adds that
 * connection once and opens it on demand, and execSql() prepares, binds and runs a single
 * statement, closing the connection when it fails. saveBrokerinfo() chains open, create-table and
 * insert; brokerinfoRows() reads the rows back. The destructor closes the connection, drops its
 * own handle and then removes the named connection.
 */
#include "shell/MaxSqliteHelper.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {
QString nextConnectionName()
{
    // Shared by all instances and atomic, so helpers built at once still get distinct names: the
    // first is "brokerInfo-0", the next "brokerInfo-1".
    static QAtomicInt counter;
    return QStringLiteral("brokerInfo-%1").arg(counter.fetchAndAddRelaxed(1));
}

const QString kCreateTable = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS BROKERINFO (ID TEXT , name TEXT, integral INTEGER, mphone TEXT, "
    "screenName TEXT, photosrc TEXT);");
const QString kInsert = QStringLiteral(
    "insert into BROKERINFO(ID,name,mphone,integral,screenName,photosrc) values(?,?,?,?,?,?);");
} // namespace

MaxSqliteHelper::MaxSqliteHelper()
    : MaxSqliteHelper(defaultDatabasePath())
{
}

MaxSqliteHelper::MaxSqliteHelper(const QString &databasePath)
    : m_path(databasePath)
    , m_connectionName(nextConnectionName())
{
}

MaxSqliteHelper::~MaxSqliteHelper()
{
    closeDatabase();
    // The handle must be released before removeDatabase(), or Qt reports the connection as still
    // in use.
    db = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

QString MaxSqliteHelper::defaultDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/brokerInfo.sqlite");
}

bool MaxSqliteHelper::isOpen() const
{
    return db.isValid() && db.isOpen();
}

bool MaxSqliteHelper::openDatabase()
{
    if (isOpen())
        return true;
    // After a close, the connection already added is reused and not added again under the same
    // name.
    if (!db.isValid())
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!db.isValid())
        return false;
    // SQLite creates the file but not its folder, so the folder must exist before open().
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    db.setDatabaseName(m_path);
    if (!db.open()) {
        closeDatabase();
        return false;
    }
    return true;
}

void MaxSqliteHelper::closeDatabase()
{
    if (db.isValid())
        db.close();
}

bool MaxSqliteHelper::execSql(const QString &sql, const QVariantList &values)
{
    if (!isOpen())
        return false;
    bool ok = false;
    {
        QSqlQuery query(db);
        ok = query.prepare(sql);
        if (ok) {
            for (const QVariant &value : values)
                query.addBindValue(value);
            ok = query.exec();
        }
    }
    if (!ok)
        closeDatabase();
    return ok;
}

bool MaxSqliteHelper::insertBrokerinfo(const BrokerInfo &info)
{
    // Values follow kInsert's column list, where mphone comes before integral, not the table's
    // column order.
    return execSql(kInsert, {info.ID, info.name, info.mphone, info.integral, info.screenName,
                             info.photosrc});
}

bool MaxSqliteHelper::saveBrokerinfo()
{
    if (!openDatabase())
        return false;
    if (!execSql(kCreateTable))
        return false;
    if (!isOpen())
        return false;
    BrokerInfo info;
    info.ID = QStringLiteral("broker1");
    info.name = QStringLiteral("");
    info.mphone = QStringLiteral("123");
    info.integral = 5;
    info.screenName = QStringLiteral("lanyue_002");
    info.photosrc = QStringLiteral("");
    return insertBrokerinfo(info);
}

QList<MaxSqliteHelper::BrokerInfo> MaxSqliteHelper::brokerinfoRows()
{
    QList<BrokerInfo> rows;
    if (!openDatabase())
        return rows;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral(
            "SELECT ID, name, integral, mphone, screenName, photosrc FROM BROKERINFO ORDER BY rowid"))) {
        return rows;
    }
    while (query.next()) {
        BrokerInfo info;
        // The indexes follow the SELECT list, where integral is column 2.
        info.ID = query.value(0).toString();
        info.name = query.value(1).toString();
        info.integral = query.value(2).toLongLong();
        info.mphone = query.value(3).toString();
        info.screenName = query.value(4).toString();
        info.photosrc = query.value(5).toString();
        rows.append(info);
    }
    return rows;
}
