#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

// The SQLite file that keeps the server's state between runs (Qt SQL):
//
//   rows(tbl, pos, json)     the rows of each table, in their order
//   state(name, json)        the smaller state (guests, follows, counters…)
//   uploads(path, bytes)     uploaded pictures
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

    // Opens (creating folders, the file and the tables as needed).
    bool open(const QString &file, QString *error);
    bool isOpen() const;
    QString fileName() const { return m_file; }

    // Whether a complete state was ever written (the seed marker).
    bool isSeeded();
    void setSeeded();
    // Forgets everything (start again from the seed).
    bool clear(QString *error);

    QList<QJsonObject> readTable(const QString &table);
    QHash<QString, QByteArray> readState();
    QHash<QString, QByteArray> readUploads();

    bool begin();
    bool commit(QString *error);
    void rollback();
    void writeRow(const QString &table, int pos, const QJsonObject &row);
    // Removes the rows of `table` from position `pos` on.
    void truncate(const QString &table, int pos);
    void writeState(const QString &name, const QByteArray &json);
    void writeUpload(const QString &path, const QByteArray &bytes);

    // The first error of the current transaction, if any.
    QString lastError() const { return m_error; }

private:
    bool exec(const QString &sql);
    void note(const QString &error);

    QString m_connection;
    QString m_file;
    QString m_error;
};
