#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

class DataStore;

// The figures of the organisation and store screens, each the count or the
// total of the rows of the list it stands for: a member's deals,
// recommendations, viewings and commissions are the rows of the member's
// record pages; a store's are the sums over its team (and the rows of its
// customer and commission lists); an organisation's the sums over its
// stores. They are worked out from the tables when a request asks, in one
// pass over brokers, customers, relations, commissions and stores, so they
// follow every write, seeded or made by a user.
class OrgFigures
{
public:
    struct Tally
    {
        qint64 members = 0;     // team rows (stores and organisations)
        qint64 recommended = 0; // relations in recommendedStates()
        qint64 viewed = 0;      // relations in viewedStates()
        qint64 sold = 0;        // relations in soldStates()
        // Commission amounts in cents, by tab: waiting, being paid, paid.
        std::array<qint64, 3> tabCents{};
        // The three tabs together.
        qint64 commissionCents() const;
        void add(const Tally &other);
    };

    explicit OrgFigures(const DataStore &data);

    // A zero tally for an id without rows.
    Tally broker(const QString &id) const { return m_brokers.value(id); }
    Tally store(const QString &id) const { return m_stores.value(id); }
    Tally organisation(const QString &id) const { return m_organisations.value(id); }

    // The relation states that each count and its list take: a
    // recommendation that stands (10 and on; not refused or lapsed), a
    // viewing that took place (50 and on), a sale (70 and 100).
    static const QStringList &recommendedStates();
    static const QStringList &viewedStates();
    static const QStringList &soldStates();
    // The commission tab of a status (0 waiting, 1 being paid, 2 paid), -1
    // for a status no tab lists.
    static int commissionTab(const QString &status);

private:
    QHash<QString, Tally> m_brokers;
    QHash<QString, Tally> m_stores;
    QHash<QString, Tally> m_organisations;
};
