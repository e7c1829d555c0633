#include "OrgFigures.h"

#include "BoundedNumber.h"
#include "DataStore.h"
#include "JsonFields.h"

qint64 OrgFigures::Tally::commissionCents() const
{
    qint64 sum = 0;
    for (const qint64 cents : tabCents)
        sum = BoundedNumber::add(sum, cents);
    return sum;
}

void OrgFigures::Tally::add(const Tally &other)
{
    members = BoundedNumber::add(members, other.members);
    recommended = BoundedNumber::add(recommended, other.recommended);
    viewed = BoundedNumber::add(viewed, other.viewed);
    sold = BoundedNumber::add(sold, other.sold);
    for (size_t i = 0; i < tabCents.size(); ++i)
        tabCents[i] = BoundedNumber::add(tabCents[i], other.tabCents[i]);
    for (size_t i = 0; i < customersInGroup.size(); ++i)
        customersInGroup[i] = BoundedNumber::add(customersInGroup[i], other.customersInGroup[i]);
    importantCustomers = BoundedNumber::add(importantCustomers, other.importantCustomers);
}

OrgFigures::OrgFigures(const DataStore &data)
    : m_data(data)
{
    m_changed = membersOfRows(data, {data.uncommittedRows(data.customers), data.uncommittedRows(data.relations),
                                     data.uncommittedRows(data.commissions)});
}

QSet<QString> OrgFigures::membersOfRows(const DataStore &data, const std::array<QList<qsizetype>, 3> &rows)
{
    QSet<QString> members;
    const QList<QJsonObject> *const live[] = {&data.customers, &data.relations, &data.commissions};
    // A customer row counts for its broker, a relation for the brokers of
    // its customer, a commission for its broker; before and after (a
    // customer row that changed hands is among the customer rows).
    const auto ownersOf = [&](const QString &customerId) {
        for (const qsizetype p : data.rowsOf(data.customers, QStringLiteral("id"), customerId))
            members.insert(JsonFields::text(data.customers.at(p), "brokerId"));
    };
    for (size_t t = 0; t < 3; ++t) {
        const QList<QJsonObject> &now = *live[t];
        const QList<QJsonObject> &before = data.committedRows(now);
        for (const qsizetype p : rows[t]) {
            for (const QList<QJsonObject> *table : {&before, &now}) {
                if (p >= table->size())
                    continue;
                const QJsonObject &row = table->at(p);
                if (t == 1)
                    ownersOf(JsonFields::text(row, "clientId"));
                else
                    members.insert(JsonFields::text(row, "brokerId"));
            }
        }
    }
    return members;
}

void OrgFigures::forget(const DataStore &data, const std::array<QList<qsizetype>, 3> &written, bool removed)
{
    if (removed) {
        data.forgetAllBrokerRows();
        return;
    }
    if (written[0].isEmpty() && written[1].isEmpty() && written[2].isEmpty())
        return;
    for (const QString &member : membersOfRows(data, written))
        data.forgetBrokerRows(member);
}

OrgFigures::Tally OrgFigures::count(const QString &brokerId) const
{
    Tally t;
    // The lists walk a broker's customers and each customer's relations; a
    // customer id that more than one row holds counts for each of them.
    const QList<QStringList> &groups = customerGroups();
    for (const qsizetype c : m_data.rowsOf(m_data.customers, QStringLiteral("brokerId"), brokerId)) {
        const QJsonObject &customer = m_data.customers.at(c);
        t.importantCustomers += JsonFields::text(customer, "isVip") == QLatin1String("0") ? 1 : 0;
        std::array<bool, 4> inGroup{};
        const QString customerId = JsonFields::text(customer, "id");
        for (const qsizetype r : m_data.rowsOf(m_data.relations, QStringLiteral("clientId"), customerId)) {
            const QString status = JsonFields::text(m_data.relations.at(r), "clientStatus");
            t.recommended += recommendedStates().contains(status) ? 1 : 0;
            t.viewed += viewedStates().contains(status) ? 1 : 0;
            t.sold += soldStates().contains(status) ? 1 : 0;
            for (size_t g = 0; g < inGroup.size(); ++g)
                inGroup[g] = inGroup[g] || groups[qsizetype(g)].contains(status);
        }
        for (size_t g = 0; g < inGroup.size(); ++g)
            t.customersInGroup[g] += inGroup[g] ? 1 : 0;
    }
    for (const qsizetype p : m_data.rowsOf(m_data.commissions, QStringLiteral("brokerId"), brokerId)) {
        const QJsonObject &c = m_data.commissions.at(p);
        const int tab = commissionTab(JsonFields::text(c, "status"));
        if (tab < 0)
            continue;
        qint64 &cents = t.tabCents[size_t(tab)];
        cents = BoundedNumber::add(cents, BoundedNumber::cents(c.value(QStringLiteral("amount"))));
    }
    return t;
}

OrgFigures::Tally OrgFigures::broker(const QString &id) const
{
    if (id.isEmpty())
        return {};
    const auto counted = m_counted.constFind(id);
    if (counted != m_counted.constEnd())
        return *counted;
    Tally t;
    if (m_changed.contains(id)) {
        t = count(id);
    } else {
        const auto kept = m_data.m_brokerTallies.constFind(id);
        if (kept != m_data.m_brokerTallies.constEnd()) {
            t = *kept;
        } else {
            t = count(id);
            m_data.m_brokerTallies.insert(id, t);
        }
    }
    m_counted.insert(id, t);
    return t;
}

OrgFigures::Tally OrgFigures::store(const QString &id) const
{
    const auto counted = m_stores.constFind(id);
    if (counted != m_stores.constEnd())
        return *counted;
    // A store's team is every broker row naming it.
    Tally store;
    for (const qsizetype p : m_data.rowsOf(m_data.brokers, QStringLiteral("storeId"), id)) {
        store.members += 1;
        store.add(broker(JsonFields::text(m_data.brokers.at(p), "id")));
    }
    m_stores.insert(id, store);
    return store;
}

OrgFigures::Tally OrgFigures::organisation(const QString &id) const
{
    const auto counted = m_organisations.constFind(id);
    if (counted != m_organisations.constEnd())
        return *counted;
    // An organisation's stores are every store row naming it as superior.
    Tally org;
    for (const qsizetype p : m_data.rowsOf(m_data.orgs, QStringLiteral("spOrgID"), id)) {
        const QJsonObject &o = m_data.orgs.at(p);
        if (JsonFields::text(o, "orgType") == QLatin1String("0"))
            org.add(store(JsonFields::text(o, "id")));
    }
    m_organisations.insert(id, org);
    return org;
}

const QStringList &OrgFigures::recommendedStates()
{
    static const QStringList states = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                                       QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"),
                                       QStringLiteral("70"), QStringLiteral("100")};
    return states;
}

const QStringList &OrgFigures::viewedStates()
{
    static const QStringList states = {QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("70"),
                                       QStringLiteral("100")};
    return states;
}

const QStringList &OrgFigures::soldStates()
{
    static const QStringList states = {QStringLiteral("70"), QStringLiteral("100")};
    return states;
}

const QList<QStringList> &OrgFigures::customerGroups()
{
    static const QList<QStringList> groups = {
        {QStringLiteral("10"), QStringLiteral("30")},
        {QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("50")},
        {QStringLiteral("60"), QStringLiteral("70")},
        {QStringLiteral("100")},
    };
    return groups;
}

const QStringList &OrgFigures::commissionStatuses()
{
    static const QStringList statuses =
        DataStore::pendingStatuses() + DataStore::payingStatuses() + DataStore::paidStatuses();
    return statuses;
}

int OrgFigures::commissionTab(const QString &status)
{
    if (DataStore::pendingStatuses().contains(status))
        return 0;
    if (DataStore::payingStatuses().contains(status))
        return 1;
    if (DataStore::paidStatuses().contains(status))
        return 2;
    return -1;
}
