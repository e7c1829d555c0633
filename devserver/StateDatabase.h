#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "StateFileLock.h"

#include <functional>
#include <memory>
#include <unordered_map>

class QSqlQuery;

// The SQLite file that keeps the server's state between runs (Qt SQL):
//
//   rows(tbl, pos, json)             the rows of each table, in their order
//   state(name, json)                texts, counters and the seed marker
//   entries(kind, key, json)         one row per guest, device list, follow
//                                    list, SMS code, verified phone, read mark
//   uploads(path, sha, size, seq, bytes)   uploaded pictures, read on demand
//   opened(path)                     the name the file was last opened by
//
// The file is the whole state once the server has stopped: the write-ahead
// log ("-wal", "-shm") is folded back into it when the database closes.
// The file is locked by its server for as long as it is open
// (StateFileLock): a second server on the same file, by whatever name, is
// refused.
//
// Writes are grouped in transactions (begin() … commit()); nothing is
// cached here.
class StateDatabase
{
public:
    StateDatabase();
    ~StateDatabase();
    StateDatabase(const StateDatabase &) = delete;
    StateDatabase &operator=(const StateDatabase &) = delete;

    // Takes the file for this server (refused while another server holds
    // it), then opens it, creating folders, the file and the tables as
    // needed. `file` is resolved first (StateFileLock::resolve()): the
    // lock, the database and its logs all use the file's own path. With
    // `fresh` the file is emptied and its logs removed first, so a new
    // start never carries the free pages of an old state.
    bool open(const QString &file, bool fresh, QString *error);
    bool isOpen() const;
    QString fileName() const { return m_file; }

    // Whether a complete state was ever written (the seed marker, written
    // in the transaction of the seed's rows).
    bool isSeeded();
    void setSeeded();
    // Empties the rows, state, entries and uploads (within a transaction:
    // a seed goes over nothing an earlier start left).
    void clear();

    // Readers: each stored row that cannot be read is added to `damaged`
    // as "<table> <key>: <reason>"; a query that fails adds its error.
    QList<QJsonObject> readTable(const QString &table, QStringList *damaged);
    QHash<QString, QByteArray> readState(QStringList *damaged);
    // Calls `row(kind, key, json)` for every entry.
    void readEntries(const std::function<void(const QString &, const QString &, const QByteArray &)> &row,
                     QStringList *damaged);
    struct UploadInfo
    {
        QString path;
        QByteArray sha;
        qint64 size = 0;
        qint64 seq = 0;
    };
    QList<UploadInfo> readUploadIndex(QStringList *damaged);
    QByteArray readUpload(const QString &path);

    bool begin();
    bool commit(QString *error);
    // Folds the write-ahead log into the file and empties it (after a
    // large write such as the seed, so that no request pays for it when
    // the log next reaches its checkpoint size).
    void checkpoint();
    void rollback();
    void writeRow(const QString &table, int pos, const QJsonObject &row);
    // Removes the rows of `table` from position `pos` on.
    void truncate(const QString &table, int pos);
    void writeState(const QString &name, const QByteArray &json);
    void removeState(const QString &name);
    void writeEntry(const QString &kind, const QString &key, const QByteArray &json);
    void removeEntry(const QString &kind, const QString &key);
    void writeUpload(const UploadInfo &info, const QByteArray &bytes);
    void removeUpload(const QString &path);

    // The first error of the current transaction, if any.
    QString lastError() const { return m_error; }

private:
    bool exec(const QString &sql);
    void note(const QString &error);
    // Runs `sql` with `values` bound in order; notes a failure.
    void run(const QString &sql, const QVariantList &values);
    // Calls `row` for each row `sql` selects; a failure is added to
    // `damaged` under `table`.
    void select(const QString &sql, const QString &table, QStringList *damaged,
                const std::function<void(const QSqlQuery &)> &row);
    void close();
    // The name (path) this file was opened by in its last run, when that
    // is another name of the same file and left its write-ahead log
    // behind; empty otherwise.
    QString lastRunName(const QString &path) const;

    QString m_connection;
    // The statements run() has prepared, by their text: a save of many
    // rows prepares each statement once.
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
    QString m_file;
    QString m_error;
    StateFileLock m_lock;
};
