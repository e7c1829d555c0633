#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Keeps the broker-profile table BROKERINFO in the local SQLite database
// "brokerInfo.sqlite" in the user's data folder. Values always go into
// statements as bound parameters.
class MaxSqliteHelper
{
public:
    struct BrokerInfo
    {
        QString ID;
        QString name;
        qint64 integral = 0;
        QString mphone;
        QString screenName;
        QString photosrc;
        bool operator==(const BrokerInfo &) const = default;
    };

    // The database in the user's data folder.
    MaxSqliteHelper();
    explicit MaxSqliteHelper(const QString &databasePath);
    ~MaxSqliteHelper();
    MaxSqliteHelper(const MaxSqliteHelper &) = delete;
    MaxSqliteHelper &operator=(const MaxSqliteHelper &) = delete;

    static QString defaultDatabasePath();
    QString databasePath() const { return m_path; }

    // Opens the database, makes sure the table exists and inserts the fixed
    // row (ID "broker1", empty name, mphone "123", integral 5, screenName
    // "lanyue_002", empty photosrc). Each call adds one more row. False when
    // any step failed (the connection is then closed).
    bool saveBrokerinfo();
    // Inserts one row (the table must exist; see saveBrokerinfo()).
    bool insertBrokerinfo(const BrokerInfo &info);
    // Every row, in insertion order (opens the database when needed).
    QList<BrokerInfo> brokerinfoRows();

    // Runs one statement with `values` bound to its placeholders. A failure
    // closes the connection; no further statement runs on it until it is
    // opened again. The error text is not kept.
    bool execSql(const QString &sql, const QVariantList &values = {});

    bool isOpen() const;

private:
    bool openDatabase();
    void closeDatabase();

    QString m_path;
    QString m_connectionName;
    QSqlDatabase db;
};
