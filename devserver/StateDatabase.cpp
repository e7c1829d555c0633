#include "StateDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

StateDatabase::StateDatabase()
    : m_connection(QStringLiteral("devserver-state-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

StateDatabase::~StateDatabase()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}

bool StateDatabase::open(const QString &file, QString *error)
{
    const QFileInfo info(file);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    QSqlDatabase db = QSqlDatabase::contains(m_connection) ? QSqlDatabase::database(m_connection, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                                                      m_connection);
    db.setDatabaseName(info.absoluteFilePath());
    if (!db.open()) {
        *error = QStringLiteral("cannot open %1: %2").arg(file, db.lastError().text());
        return false;
    }
    m_file = info.absoluteFilePath();
    // Every commit reaches the disk before the answer goes out.
    const bool ok = exec(QStringLiteral("PRAGMA journal_mode=WAL")) && exec(QStringLiteral("PRAGMA synchronous=FULL"))
                    && exec(QStringLiteral("CREATE TABLE IF NOT EXISTS rows (tbl TEXT NOT NULL, pos INTEGER NOT NULL, "
                                           "json BLOB NOT NULL, PRIMARY KEY (tbl, pos))"))
                    && exec(QStringLiteral("CREATE TABLE IF NOT EXISTS state (name TEXT PRIMARY KEY, json BLOB NOT NULL)"))
                    && exec(QStringLiteral("CREATE TABLE IF NOT EXISTS uploads (path TEXT PRIMARY KEY, bytes BLOB NOT NULL)"));
    if (!ok) {
        *error = QStringLiteral("cannot prepare %1: %2").arg(file, m_error);
        m_error.clear();
        return false;
    }
    return true;
}

bool StateDatabase::isOpen() const
{
    return QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen();
}

bool StateDatabase::exec(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(sql)) {
        note(query.lastError().text());
        return false;
    }
    return true;
}

void StateDatabase::note(const QString &error)
{
    if (m_error.isEmpty())
        m_error = error;
}

bool StateDatabase::isSeeded()
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("SELECT json FROM state WHERE name = ?"));
    query.addBindValue(QStringLiteral("seeded"));
    return query.exec() && query.next() && query.value(0).toByteArray() == "1";
}

void StateDatabase::setSeeded()
{
    writeState(QStringLiteral("seeded"), "1");
}

bool StateDatabase::clear(QString *error)
{
    m_error.clear();
    const bool ok = exec(QStringLiteral("DELETE FROM rows")) && exec(QStringLiteral("DELETE FROM state"))
                    && exec(QStringLiteral("DELETE FROM uploads"));
    if (!ok) {
        *error = m_error;
        m_error.clear();
    }
    return ok;
}

QList<QJsonObject> StateDatabase::readTable(const QString &table)
{
    QList<QJsonObject> rows;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT json FROM rows WHERE tbl = ? ORDER BY pos"));
    query.addBindValue(table);
    if (!query.exec())
        return rows;
    while (query.next())
        rows.append(QJsonDocument::fromJson(query.value(0).toByteArray()).object());
    return rows;
}

QHash<QString, QByteArray> StateDatabase::readState()
{
    QHash<QString, QByteArray> state;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT name, json FROM state"))) {
        while (query.next())
            state.insert(query.value(0).toString(), query.value(1).toByteArray());
    }
    return state;
}

QHash<QString, QByteArray> StateDatabase::readUploads()
{
    QHash<QString, QByteArray> uploads;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT path, bytes FROM uploads"))) {
        while (query.next())
            uploads.insert(query.value(0).toString(), query.value(1).toByteArray());
    }
    return uploads;
}

bool StateDatabase::begin()
{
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
    if (!m_error.isEmpty()) {
        db.rollback();
        *error = m_error;
        m_error.clear();
        return false;
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

void StateDatabase::rollback()
{
    QSqlDatabase::database(m_connection, false).rollback();
    m_error.clear();
}

void StateDatabase::writeRow(const QString &table, int pos, const QJsonObject &row)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO rows (tbl, pos, json) VALUES (?, ?, ?)"));
    query.addBindValue(table);
    query.addBindValue(pos);
    query.addBindValue(QJsonDocument(row).toJson(QJsonDocument::Compact));
    if (!query.exec())
        note(query.lastError().text());
}

void StateDatabase::truncate(const QString &table, int pos)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("DELETE FROM rows WHERE tbl = ? AND pos >= ?"));
    query.addBindValue(table);
    query.addBindValue(pos);
    if (!query.exec())
        note(query.lastError().text());
}

void StateDatabase::writeState(const QString &name, const QByteArray &json)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO state (name, json) VALUES (?, ?)"));
    query.addBindValue(name);
    query.addBindValue(json);
    if (!query.exec())
        note(query.lastError().text());
}

void StateDatabase::writeUpload(const QString &path, const QByteArray &bytes)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO uploads (path, bytes) VALUES (?, ?)"));
    query.addBindValue(path);
    query.addBindValue(bytes);
    if (!query.exec())
        note(query.lastError().text());
}
