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
}

OrgFigures::OrgFigures(const DataStore &data)
{
    // The lists walk a broker's customers and each customer's relations;
    // a customer id that more than one row holds counts for each of them.
    QHash<QString, QStringList> brokersOfCustomer;
    for (const QJsonObject &c : data.customers) {
        const QString broker = JsonFields::text(c, "brokerId");
        if (!broker.isEmpty())
            brokersOfCustomer[JsonFields::text(c, "id")].append(broker);
    }
    for (const QJsonObject &rel : data.relations) {
        const auto owners = brokersOfCustomer.constFind(JsonFields::text(rel, "clientId"));
        if (owners == brokersOfCustomer.constEnd())
            continue;
        const QString status = JsonFields::text(rel, "clientStatus");
        const bool recommended = recommendedStates().contains(status);
        const bool viewed = viewedStates().contains(status);
        const bool sold = soldStates().contains(status);
        for (const QString &broker : *owners) {
            Tally &t = m_brokers[broker];
            t.recommended += recommended ? 1 : 0;
            t.viewed += viewed ? 1 : 0;
            t.sold += sold ? 1 : 0;
        }
    }
    for (const QJsonObject &c : data.commissions) {
        const int tab = commissionTab(JsonFields::text(c, "status"));
        const QString broker = JsonFields::text(c, "brokerId");
        if (tab < 0 || broker.isEmpty())
            continue;
        qint64 &cents = m_brokers[broker].tabCents[size_t(tab)];
        cents = BoundedNumber::add(cents, BoundedNumber::cents(c.value(QStringLiteral("amount"))));
    }

    // A store's team is every broker row naming it; an organisation's
    // stores every store row naming it as superior.
    for (const QJsonObject &b : data.brokers) {
        const QString storeId = JsonFields::text(b, "storeId");
        if (storeId.isEmpty())
            continue;
        Tally &store = m_stores[storeId];
        store.members += 1;
        store.add(m_brokers.value(JsonFields::text(b, "id")));
    }
    for (const QJsonObject &o : data.orgs) {
        const QString superior = JsonFields::text(o, "spOrgID");
        if (JsonFields::text(o, "orgType") == QLatin1String("0") && !superior.isEmpty())
            m_organisations[superior].add(m_stores.value(JsonFields::text(o, "id")));
    }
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
