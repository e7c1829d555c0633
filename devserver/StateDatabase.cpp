/*
 * Keeps the server state in one SQLite file through a Qt SQL connection with a per-instance name.
 * open() resolves and locks the file and refuses or discards a write-ahead log left under another
 * name of it. It can empty the file, then creates or upgrades the tables and records the path it
 * used. Writes go through run(), which caches prepared statements by their SQL text and keeps only
 * the first failure in m_error; commit() rolls back when one was kept. Readers report unreadable
 * rows and failing queries into a damaged list instead of stopping.
 */
#include "StateDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace {

// A foreign writer (an sqlite3 shell, a backup tool) holding the file's
// write lock makes a save wait this long before it fails.
constexpr int kBusyTimeoutMs = 1000;

// For example, damage("rows", "t #3", "not a record") gives "rows t #3: not a record".
QString damage(const QString &table, const QString &key, const QString &reason)
{
    return QStringLiteral("%1 %2: %3").arg(table, key, reason);
}

} // namespace

// The UUID suffix keeps this instance's name distinct in Qt's process-wide connection registry, so
// two instances never share a connection.
StateDatabase::StateDatabase()
    : m_connection(QStringLiteral("devserver-state-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

StateDatabase::~StateDatabase()
{
    close();
}

void StateDatabase::close()
{
    // Prepared statements go before their connection.
    m_prepared.clear();
    // Used by the destructor and by every failing path of open(). Each step checks its own state,
    // so calling it again or on an unopened instance does nothing more.
    if (QSqlDatabase::contains(m_connection)) {
        {
            // The handle lives in its own scope so that no copy of the connection remains when
            // removeDatabase() runs.
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            if (db.isOpen()) {
                // Fold the write-ahead log back into the file: after a stop
                // the file alone is the state.
                QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
    // After the database: closing the lock's descriptor drops SQLite's
    // own locks on the file.
    m_lock.release();
}

bool StateDatabase::open(const QString &file, bool fresh, QString *error)
{
    // One server per file, whatever name reaches it: a second one would
    // hand out the same ids, and the two states would go apart.
    const QString path = StateFileLock::resolve(file, error);
    // Both calls set error themselves. resolve() signals failure with an empty path, and acquire()
    // refuses a file that is already held, also one held by this process.
    if (path.isEmpty() || !m_lock.acquire(path, error))
        return false;
    // SQLite names its write-ahead log after the path it opens: a run
    // through another name of this file (a hard link) that ended without
    // closing left its last changes in that name's log, which this name
    // does not see. Its changes would be lost, and the stale log replayed
    // over later ones when that name is used again.
    const QString ranAs = lastRunName(path);
    // Non-empty only when another name of the same file left a non-empty log.
    if (!ranAs.isEmpty()) {
        // Without fresh the start stops so that the other name's changes can still be recovered.
        // With fresh those changes are dropped by removing that name's logs, and the removal
        // results are not checked.
        if (!fresh) {
            *error = QStringLiteral("%1 last ran as %2 and was not stopped: its last changes are in %2-wal; "
                                    "start once with --db %2 to keep them, or with --reset")
                         .arg(path, ranAs);
            m_lock.release();
            return false;
        }
        QFile::remove(ranAs + QStringLiteral("-wal"));
        QFile::remove(ranAs + QStringLiteral("-shm"));
    }
    if (fresh) {
        // The logs go first (a log left beside an emptied file would be
        // replayed into it); the file is emptied in place, never removed:
        // the lock is on this file, and a new file under the same name
        // would be free for any server.
        for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
            // A log that does not exist is fine. One that exists and cannot be removed stops the
            // start before anything is emptied.
            if (QFile::exists(path + suffix) && !QFile::remove(path + suffix)) {
                *error = QStringLiteral("cannot remove %1%2 to start again").arg(path, suffix);
                m_lock.release();
                return false;
            }
        }
        // The file is emptied through the lock's own descriptor, so it keeps its inode and the
        // lock stays on it.
        if (!m_lock.truncate(error)) {
            m_lock.release();
            return false;
        }
    }
    {
        // The connection is reused while this instance's name is still registered, instead of
        // being added a second time.
        QSqlDatabase db = QSqlDatabase::contains(m_connection) ? QSqlDatabase::database(m_connection, false)
                                                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                                                          m_connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        if (!db.open())
            *error = QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text());
    }
    // This check catches a failed db.open(). close() also releases the lock taken above.
    if (!isOpen()) {
        close();
        return false;
    }
    m_file = path;
    // Cleared so that the setup statements below record only their own errors.
    m_error.clear();
    // Every commit reaches the disk before the answer goes out.
    const bool ok = exec(QStringLiteral("PRAGMA journal_mode=WAL")) && exec(QStringLiteral("PRAGMA synchronous=FULL"))
                    && exec(QStringLiteral("CREATE TABLE IF NOT EXISTS rows (tbl TEXT NOT NULL, pos INTEGER NOT NULL, "
                                           "json BLOB NOT NULL, PRIMARY KEY (tbl, pos))"))
                    && exec(QStringLiteral("CREATE TABLE IF NOT EXISTS state (name TEXT PRIMARY KEY, json BLOB NOT NULL)"))
                    && exec(QStringLiteral("CREATE TABLE IF NOT EXISTS entries (kind TEXT NOT NULL, key TEXT NOT NULL, "
                                           "json BLOB NOT NULL, PRIMARY KEY (kind, key))"))
                    && exec(QStringLiteral("CREATE TABLE IF NOT EXISTS uploads (path TEXT PRIMARY KEY, bytes BLOB NOT NULL)"));
    // Files written before uploads were indexed lack these columns.
    if (ok) {
        // Column 1 of table_info is the column name.
        QSqlQuery columns(QSqlDatabase::database(m_connection, false));
        bool hasSha = false;
        if (columns.exec(QStringLiteral("PRAGMA table_info(uploads)"))) {
            while (columns.next())
                hasSha = hasSha || columns.value(1).toString() == QLatin1String("sha");
        }
        // All three columns are added together, so the absence of sha stands for all three. Any
        // failure is noted in m_error and fails the open below.
        if (!hasSha) {
            exec(QStringLiteral("ALTER TABLE uploads ADD COLUMN sha BLOB NOT NULL DEFAULT ''"));
            exec(QStringLiteral("ALTER TABLE uploads ADD COLUMN size INTEGER NOT NULL DEFAULT 0"));
            exec(QStringLiteral("ALTER TABLE uploads ADD COLUMN seq INTEGER NOT NULL DEFAULT 0"));
        }
    }
    // The name this run uses, in the file itself (not only in its log).
    if (ok && m_error.isEmpty()) {
        // The table holds a single row, because the old path is deleted before this one is
        // inserted. The checkpoint moves that row into the main file, so the next run's
        // lastRunName() reads it without needing this name's log.
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS opened (path TEXT NOT NULL)"));
        exec(QStringLiteral("DELETE FROM opened"));
        run(QStringLiteral("INSERT INTO opened (path) VALUES (?)"), {path});
        exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    // Both setup failures and noted errors end up here. The error is cleared so that a later
    // open() does not inherit it.
    if (!ok || !m_error.isEmpty()) {
        *error = QStringLiteral("cannot prepare %1: %2").arg(path, m_error);
        m_error.clear();
        close();
        return false;
    }
    return true;
}

QString StateDatabase::lastRunName(const QString &path) const
{
    // This short-lived second connection reads the file before the main one is opened, and it is
    // removed before the method returns.
    const QString probe = m_connection + QStringLiteral("-last-run");
    QString name;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), probe);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        if (db.open()) {
            QSqlQuery query(db);
            // On a new or emptied file the table does not exist, so the query fails and name stays
            // empty.
            if (query.exec(QStringLiteral("SELECT path FROM opened")) && query.next())
                name = query.value(0).toString();
            // The query is finished before close() so that the connection has no active statement
            // when it closes.
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(probe);
    // Only another name of this very file with a log left behind.
    const QFileInfo log(name + QStringLiteral("-wal"));
    // For example, if path is /a/s.db and the row holds /b/h.db, a hard link with the same device
    // and inode whose /b/h.db-wal is non-empty, the answer is /b/h.db. The same path, a different
    // file, or an absent or empty log gives an empty answer.
    if (name.isEmpty() || name == path || !m_lock.isFile(name) || !log.exists() || log.size() == 0)
        return {};
    return name;
}

bool StateDatabase::isOpen() const
{
    return QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen();
}

bool StateDatabase::exec(const QString &sql)
{
    // Runs one-off statements unprepared. A failure is noted, so it also fails the current
    // transaction.
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(sql)) {
        note(query.lastError().text());
        return false;
    }
    return true;
}

void StateDatabase::note(const QString &error)
{
    // Only the first error is kept. An empty error text still marks the transaction as failed.
    if (m_error.isEmpty())
        m_error = error.isEmpty() ? QStringLiteral("unknown database error") : error;
}

void StateDatabase::run(const QString &sql, const QVariantList &values)
{
    // operator[] inserts an empty slot the first time a text is seen. If prepare fails the slot
    // stays null, so the next call tries to prepare again.
    std::unique_ptr<QSqlQuery> &prepared = m_prepared[sql];
    if (!prepared) {
        auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connection, false));
        if (!query->prepare(sql)) {
            note(query->lastError().text());
            return;
        }
        prepared = std::move(query);
    }
    QSqlQuery &query = *prepared;
    // Values are bound by position, so their count and order must match the placeholders in sql.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        note(query.lastError().text());
    // finish() resets the statement so that none stays active between calls.
    query.finish();
}

bool StateDatabase::isSeeded()
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("SELECT json FROM state WHERE name = ?"));
    query.addBindValue(QStringLiteral("seeded"));
    // Only a stored value of exactly "1" counts. A failed query or an absent row reads as not
    // seeded.
    return query.exec() && query.next() && query.value(0).toByteArray() == "1";
}

void StateDatabase::setSeeded()
{
    writeState(QStringLiteral("seeded"), "1");
}

void StateDatabase::checkpoint()
{
    // One that cannot run now (a reader holds the log) only leaves the
    // work to the next automatic checkpoint: nothing to report.
    QSqlQuery(QSqlDatabase::database(m_connection, false)).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void StateDatabase::clear()
{
    // The table names are fixed literals. The opened table is not cleared, so the path recorded by
    // open() survives. Failures are noted and make the surrounding commit() fail.
    for (const char *table : {"rows", "state", "entries", "uploads"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

QList<QJsonObject> StateDatabase::readTable(const QString &table, QStringList *damaged)
{
    QList<QJsonObject> rows;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // Forward-only reading spares Qt from keeping the earlier rows for scrolling back.
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT pos, json FROM rows WHERE tbl = ? ORDER BY pos"));
    query.addBindValue(table);
    if (!query.exec()) {
        damaged->append(damage(QStringLiteral("rows"), table, query.lastError().text()));
        return rows;
    }
    while (query.next()) {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(query.value(1).toByteArray(), &parseError);
        // For example, a row at pos 3 of table t holding "[1]" parses but is not an object, so the
        // damaged entry reads "rows t #3: not a record".
        if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
            damaged->append(damage(QStringLiteral("rows"), QStringLiteral("%1 #%2").arg(table, query.value(0).toString()),
                                   parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                                : QStringLiteral("not a record")));
            continue;
        }
        rows.append(doc.object());
    }
    // Checking the error after the loop catches a step that failed part way through, which next()
    // reports only by returning false.
    if (query.lastError().isValid())
        damaged->append(damage(QStringLiteral("rows"), table, query.lastError().text()));
    return rows;
}

void StateDatabase::select(const QString &sql, const QString &table, QStringList *damaged,
                           const std::function<void(const QSqlQuery &)> &row)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        damaged->append(damage(table, QStringLiteral("*"), query.lastError().text()));
        return;
    }
    while (query.next())
        row(query);
    if (query.lastError().isValid())
        damaged->append(damage(table, QStringLiteral("*"), query.lastError().text()));
}

QHash<QString, QByteArray> StateDatabase::readState(QStringList *damaged)
{
    QHash<QString, QByteArray> state;
    select(QStringLiteral("SELECT name, json FROM state"), QStringLiteral("state"), damaged,
           [&](const QSqlQuery &q) { state.insert(q.value(0).toString(), q.value(1).toByteArray()); });
    return state;
}

void StateDatabase::readEntries(const std::function<void(const QString &, const QString &, const QByteArray &)> &row,
                                QStringList *damaged)
{
    select(QStringLiteral("SELECT kind, key, json FROM entries"), QStringLiteral("entries"), damaged,
           [&](const QSqlQuery &q) { row(q.value(0).toString(), q.value(1).toString(), q.value(2).toByteArray()); });
}

QList<StateDatabase::UploadInfo> StateDatabase::readUploadIndex(QStringList *damaged)
{
    QList<UploadInfo> list;
    // Rows come back in seq order.
    select(QStringLiteral("SELECT path, sha, size, seq FROM uploads ORDER BY seq"), QStringLiteral("uploads"), damaged,
           [&](const QSqlQuery &q) {
               list.append({q.value(0).toString(), q.value(1).toByteArray(), q.value(2).toLongLong(),
                            q.value(3).toLongLong()});
           });
    return list;
}

QByteArray StateDatabase::readUpload(const QString &path)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("SELECT bytes FROM uploads WHERE path = ?"));
    query.addBindValue(path);
    // An absent path and a failed query both give an empty array, which cannot be told apart from
    // an empty upload.
    if (query.exec() && query.next())
        return query.value(0).toByteArray();
    return {};
}

bool StateDatabase::begin()
{
    // Clearing here makes m_error describe only this transaction.
    m_error.clear();
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction()) {
        note(db.lastError().text());
        return false;
    }
    return true;
}

bool StateDatabase::commit(QString *error)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // A noted write failure rolls back everything since begin(), even though the later statements
    // succeeded.
    if (!m_error.isEmpty()) {
        db.rollback();
        *error = m_error;
        m_error.clear();
        return false;
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        // The rollback after a failed commit leaves the connection without an open transaction.
        db.rollback();
        return false;
    }
    return true;
}

void StateDatabase::rollback()
{
    QSqlDatabase::database(m_connection, false).rollback();
    // The noted error is dropped together with the writes.
    m_error.clear();
}

void StateDatabase::writeRow(const QString &table, int pos, const QJsonObject &row)
{
    // INSERT OR REPLACE on the (tbl, pos) key overwrites any row already stored at that position.
    run(QStringLiteral("INSERT OR REPLACE INTO rows (tbl, pos, json) VALUES (?, ?, ?)"),
        {table, pos, QJsonDocument(row).toJson(QJsonDocument::Compact)});
}

void StateDatabase::truncate(const QString &table, int pos)
{
    // For example, with rows 0 to 5 of a table, truncate(table, 3) removes rows 3, 4 and 5.
    run(QStringLiteral("DELETE FROM rows WHERE tbl = ? AND pos >= ?"), {table, pos});
}

void StateDatabase::writeState(const QString &name, const QByteArray &json)
{
    run(QStringLiteral("INSERT OR REPLACE INTO state (name, json) VALUES (?, ?)"), {name, json});
}

void StateDatabase::removeState(const QString &name)
{
    run(QStringLiteral("DELETE FROM state WHERE name = ?"), {name});
}

void StateDatabase::writeEntry(const QString &kind, const QString &key, const QByteArray &json)
{
    run(QStringLiteral("INSERT OR REPLACE INTO entries (kind, key, json) VALUES (?, ?, ?)"), {kind, key, json});
}

void StateDatabase::removeEntry(const QString &kind, const QString &key)
{
    run(QStringLiteral("DELETE FROM entries WHERE kind = ? AND key = ?"), {kind, key});
}

void StateDatabase::writeUpload(const UploadInfo &info, const QByteArray &bytes)
{
    // The bound values follow the column order of the statement.
    run(QStringLiteral("INSERT OR REPLACE INTO uploads (path, sha, size, seq, bytes) VALUES (?, ?, ?, ?, ?)"),
        {info.path, info.sha, info.size, info.seq, bytes});
}

void StateDatabase::removeUpload(const QString &path)
{
    run(QStringLiteral("DELETE FROM uploads WHERE path = ?"), {path});
}
