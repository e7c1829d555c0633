#pragma once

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

private:
    void makeBuildings();
    void makeNews();
    void makeOrganisations();
    void makeCustomers();
    void makeCommissions();
    void makePoints();
    void makeMessages();

    QString pick(const QString &pool);
    QString personName();
    QString daysAgo(int days, int minuteOfDay = -1);
    int count(const QString &key, const QString &sub = QString()) const;

    DataStore &m_store;
    QJsonObject m_config;
    QRandomGenerator m_random;
    qint64 m_nextPhone = 13910000000;
};
