#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class DataStore;

// The figures of the organisation and store screens, each the count or the
// total of the rows of the list it stands for: a member's deals,
// recommendations, viewings and commissions are the rows of the member's
// record pages; a store's are the sums over its team (and the rows of its
// customer and commission lists); an organisation's the sums over its
// stores. They are counted when asked, through the store's indexes (a
// member's customers, their relations, the member's commissions; a store's
// team, an organisation's stores), so they follow every write, seeded or
// made by a user. A member's counts are kept in the store between requests
// and dropped when a commit changes one of the rows they count; a member
// whose rows the current request changed is counted afresh. Each member,
// store and organisation is counted once per object: make one per request.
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
        // A broker's own customer counts (我的): the customers with a
        // project in each of customerGroups(), and the important ones.
        std::array<qint64, 4> customersInGroup{};
        qint64 importantCustomers = 0;
        // The three tabs together.
        qint64 commissionCents() const;
        void add(const Tally &other);
    };

    explicit OrgFigures(const DataStore &data);

    // A zero tally for an id without rows.
    Tally broker(const QString &id) const;
    Tally store(const QString &id) const;
    Tally organisation(const QString &id) const;
    // The commission sum in `statuses` of `storeId`'s team (`count()`),
    // kept between requests with the store's sums.
    qint64 storeCommissionCents(const QString &storeId, const QStringList &statuses,
                                const std::function<qint64()> &count) const;
    // Whether the current request changed rows that `brokerId`'s counts
    // or records take (what is kept for the broker does not stand for it).
    bool changedNow(const QString &brokerId) const { return m_changed.contains(brokerId); }

    // The relation states that each count and its list take: a
    // recommendation that stands (10 and on; not refused or lapsed), a
    // viewing that took place (50 and on), a sale (70 and 100).
    static const QStringList &recommendedStates();
    static const QStringList &viewedStates();
    static const QStringList &soldStates();
    // The state groups of a broker's customer counts: new (10, 30),
    // following (20, 40, 50), signing (60, 70), done (100).
    static const QList<QStringList> &customerGroups();
    // The commission tab of a status (0 waiting, 1 being paid, 2 paid), -1
    // for a status no tab lists.
    static int commissionTab(const QString &status);
    // The states of the three tabs together.
    static const QStringList &commissionStatuses();

    // The rows of customers, relations and commissions at these positions
    // are being committed (DataStore::commit()): the kept customer counts
    // of the members they belong to, before and after, are moved by what
    // the rows take away and add (patchCustomerCounts()); what else the
    // members keep of those rows is dropped; all of it when rows were
    // removed.
    static void forget(const DataStore &data, const std::array<QList<qsizetype>, 3> &written, bool removed);

private:
    // The members whose counted rows differ between `before` and the live
    // tables at these positions.
    static QSet<QString> membersOfRows(const DataStore &data, const std::array<QList<qsizetype>, 3> &rows);
    // The customer counts of `brokerId` (no commission sums), and its
    // commission tab sums.
    Tally countCustomers(const QString &brokerId) const;
    std::array<qint64, 3> countTabCents(const QString &brokerId) const;
    // What one customer row adds to its broker's customer counts, with
    // its projects at `relationRows` of `relations`.
    static Tally customerShare(const QJsonObject &customer, const QList<QJsonObject> &relations,
                               const QList<qsizetype> &relationRows);
    // Moves the kept customer counts by the shares of the customer rows
    // that the written customer and relation rows touch: those rows before
    // (the committed tables) taken away, after (the live ones) added.
    static void patchCustomerCounts(const DataStore &data, const QList<qsizetype> &customerRows,
                                    const QList<qsizetype> &relationRows);

    const DataStore &m_data;
    QSet<QString> m_changed; // members whose rows the current request changed
    // Counted once for the life of this object (a request).
    mutable QHash<QString, Tally> m_counted;
    mutable QHash<QString, Tally> m_stores;
    mutable QHash<QString, Tally> m_organisations;
    // Whether store and organisation sums are kept between requests: this
    // request changed no customer, relation, commission, broker or
    // organisation row (-1: not looked at yet).
    bool keepsSums() const;
    mutable int m_keepsSums = -1;
    // The sum of `id`: counted once per object (`counted`), kept between
    // requests (`kept`) while keepsSums(), else `count()`.
    Tally sum(QHash<QString, Tally> &counted, QHash<QString, Tally> &kept, const QString &id,
              const std::function<Tally()> &count) const;
};
