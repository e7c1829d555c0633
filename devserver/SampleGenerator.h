#pragma once

#include <QDate>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

class DataStore;

// Adds bulk sample rows to a freshly loaded store, driven by the pools and
// counts of generate.json: more projects per city, news, customers with
// progress histories, commissions, points, messages, organisations, stores
// and team members. The random source is seeded, so every run sees the same
// data.
class SampleGenerator
{
public:
    explicit SampleGenerator(DataStore &store);

    void generate(const QJsonObject &config);

    // The counts of generate.json are bounded, so that a slip of the pen
    // (2e9 customers, 100,000 stores of 100,000 members) cannot make a
    // server that grows and never listens: each count at most kMaxCount,
    // and what they make together (given the data's `cities` and
    // organisations and stores `orgs`) at most kMaxCount projects, news,
    // stores and team members and kMaxRows customers, commissions, points
    // records and messages, and all of them about kMaxMegabytes of memory
    // (a customer with its projects takes about 5.5 KB, a commission about
    // 1.2 KB). False, with what is wrong, past a bound or below zero.
    static constexpr qint64 kMaxCount = 100000;
    static constexpr qint64 kMaxRows = 1000000;
    static constexpr qint64 kMaxMegabytes = 1500;
    static bool checkCounts(const QJsonObject &config, const QList<QJsonObject> &cities, const QList<QJsonObject> &orgs,
                            QString *error);

private:
    void makeBuildings();
    void makeNews();
    void makeOrganisations();
    void makeCustomers();
    void makeCommissions();
    // A commission of `brokerId` for `customer` (and the project of
    // `relation`, when given) in `status`, created that many days ago.
    void addCommission(const QString &brokerId, const QJsonObject &customer, const QJsonObject *relation,
                       const QString &status, int createdDaysAgo);
    void makePoints();
    void makeMessages();

    QString pick(const QString &pool);
    QString personName();
    QString daysAgo(int days, int minuteOfDay = -1);
    int count(const QString &key, const QString &sub = QString()) const;

    DataStore &m_store;
    QJsonObject m_config;
    QRandomGenerator m_random;
    QDate m_today; // ServerClock's date when generate() began
    qint64 m_nextPhone = 13910000000;
};
