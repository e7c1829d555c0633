/*
 * Counts the figures of brokers, stores and organisations from the data store's tables and keeps
 * them between requests. A broker's tally is built from its customer rows and their relations
 * (customerShare()), plus its commission amounts per tab. store() adds up the broker rows that
 * name the store, and organisation() adds up the store rows that name the organisation; each
 * result is memoised for the life of the object. The constructor first collects the brokers whose
 * rows this request left uncommitted, so broker() counts those afresh instead of reading the
 * store's kept maps. forget() runs at commit time and patches or drops those kept maps for the
 * written rows.
 */
#include "OrgFigures.h"

#include "BoundedNumber.h"
#include "DataStore.h"
#include "JsonFields.h"

// Adds the three tab totals in tab order; members and the relation counts play no part.
qint64 OrgFigures::Tally::commissionCents() const
{
    qint64 sum = 0;
    for (const qint64 cents : tabCents)
        sum = BoundedNumber::add(sum, cents);
    return sum;
}

// Adds every field of other into this one; both arrays have fixed sizes, so index i of one matches
// index i of the other. store() and organisation() build their sums from a zero Tally with this.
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
    // The customer, relation and commission rows this request wrote and did not commit, in that
    // order, which is the order membersOfRows() reads its three lists in.
    m_changed = membersOfRows(data, {data.uncommittedRows(data.customers), data.uncommittedRows(data.relations),
                                     data.uncommittedRows(data.commissions)});
}

QSet<QString> OrgFigures::membersOfRows(const DataStore &data, const std::array<QList<qsizetype>, 3> &rows)
{
    QSet<QString> members;
    // Index t of this array and of rows names the same table: 0 customers, 1 relations, 2
    // commissions.
    const QList<QJsonObject> *const live[] = {&data.customers, &data.relations, &data.commissions};
    // A customer row counts for its broker, a relation for the brokers of
    // its customer, a commission for its broker; before and after (a
    // customer row that changed hands is among the customer rows).
    const auto ownersOf = [&](const QString &customerId) {
        // Owners are looked up in the live customer table only, so a relation names the broker who
        // holds its client now.
        for (const qsizetype p : data.rowsOf(data.customers, QStringLiteral("id"), customerId))
            members.insert(JsonFields::text(data.customers.at(p), "brokerId"));
    };
    for (size_t t = 0; t < 3; ++t) {
        const QList<QJsonObject> &now = *live[t];
        const QList<QJsonObject> &before = data.committedRows(now);
        for (const qsizetype p : rows[t]) {
            // Both the committed and the live row at one position are read, so a row whose
            // brokerId or clientId changed counts for the old and the new member: a commission
            // moved from broker A to broker B yields both A and B.
            for (const QList<QJsonObject> *table : {&before, &now}) {
                // A position past the end of one version is skipped there and read only in the
                // other.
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
    // With removed rows nothing is patched: every broker's kept rows are dropped at once.
    if (removed) {
        data.forgetAllBrokerRows();
        return;
    }
    if (written[0].isEmpty() && written[1].isEmpty() && written[2].isEmpty())
        return;
    // Customer and relation writes move the kept customer counts first, then drop what else the
    // touched members keep of those rows; commission writes touch only the commission rows.
    if (!written[0].isEmpty() || !written[1].isEmpty()) {
        patchCustomerCounts(data, written[0], written[1]);
        for (const QString &member : membersOfRows(data, {written[0], written[1], QList<qsizetype>()}))
            data.forgetCustomerRows(member);
    }
    if (!written[2].isEmpty()) {
        for (const QString &member : membersOfRows(data, {QList<qsizetype>(), QList<qsizetype>(), written[2]}))
            data.forgetCommissionRows(member);
    }
}

void OrgFigures::patchCustomerCounts(const DataStore &data, const QList<qsizetype> &customerRows,
                                     const QList<qsizetype> &relationRows)
{
    // With no kept broker tallies there is nothing to move; broker() fills them again when asked.
    if (data.m_brokerTallies.isEmpty())
        return;
    const QList<QJsonObject> &customersBefore = data.committedRows(data.customers);
    const QList<QJsonObject> &relationsBefore = data.committedRows(data.relations);
    // The customer ids whose share may move: of the written customer rows
    // and of the written relations, before and after.
    QSet<QString> ids;
    QSet<qsizetype> before; // customer rows, committed
    QSet<qsizetype> after;  // customer rows, live
    // A written customer position is read both committed and live; a row present in only one
    // version is taken only there.
    for (const qsizetype p : customerRows) {
        if (p < customersBefore.size()) {
            before.insert(p);
            ids.insert(JsonFields::text(customersBefore.at(p), "id"));
        }
        if (p < data.customers.size()) {
            after.insert(p);
            ids.insert(JsonFields::text(data.customers.at(p), "id"));
        }
    }
    for (const qsizetype p : relationRows) {
        if (p < relationsBefore.size())
            ids.insert(JsonFields::text(relationsBefore.at(p), "clientId"));
        if (p < data.relations.size())
            ids.insert(JsonFields::text(data.relations.at(p), "clientId"));
    }
    // Every row of each touched customer id joins the sets, not just the written ones, because a
    // relation written under a client id changes the share of each customer row holding that id.
    for (const QString &id : std::as_const(ids)) {
        for (const qsizetype p : data.committedRowsOf(data.customers, QStringLiteral("id"), id))
            before.insert(p);
        for (const qsizetype p : data.rowsOf(data.customers, QStringLiteral("id"), id))
            after.insert(p);
    }
    // Shifts the kept tally of the customer's broker by sign times the customer's share; members
    // and tab cents are left alone. A broker without a kept tally is skipped, since broker() will
    // count it in full.
    const auto move = [&](const QJsonObject &customer, const QList<QJsonObject> &relations,
                          const QList<qsizetype> &rows, qint64 sign) {
        const auto kept = data.m_brokerTallies.find(JsonFields::text(customer, "brokerId"));
        if (kept == data.m_brokerTallies.end())
            return;
        const Tally share = customerShare(customer, relations, rows);
        Tally &t = *kept;
        t.recommended += sign * share.recommended;
        t.viewed += sign * share.viewed;
        t.sold += sign * share.sold;
        for (size_t g = 0; g < t.customersInGroup.size(); ++g)
            t.customersInGroup[g] += sign * share.customersInGroup[g];
        t.importantCustomers += sign * share.importantCustomers;
    };
    // Old shares go out with the committed tables and new ones come in with the live tables: a
    // relation moved from state 50 to 70 leaves recommended and viewed as they were, raises sold
    // by 1 and moves one customer from group 1 to group 2.
    for (const qsizetype p : std::as_const(before)) {
        const QJsonObject &customer = customersBefore.at(p);
        move(customer, relationsBefore,
             data.committedRowsOf(data.relations, QStringLiteral("clientId"), JsonFields::text(customer, "id")), -1);
    }
    for (const qsizetype p : std::as_const(after)) {
        const QJsonObject &customer = data.customers.at(p);
        move(customer, data.relations,
             data.rowsOf(data.relations, QStringLiteral("clientId"), JsonFields::text(customer, "id")), 1);
    }
}

OrgFigures::Tally OrgFigures::customerShare(const QJsonObject &customer, const QList<QJsonObject> &relations,
                                            const QList<qsizetype> &relationRows)
{
    // The lists walk a broker's customers and each customer's relations; a
    // customer id that more than one row holds counts for each of them.
    Tally t;
    const QList<QStringList> &groups = customerGroups();
    // A customer row whose isVip text is "0" counts as one important customer; any other text
    // counts none.
    t.importantCustomers = JsonFields::text(customer, "isVip") == QLatin1String("0") ? 1 : 0;
    // One flag per state group, so a customer counts at most once in each group however many of
    // its relations fall in it: relations in 10 and 30 give recommended 2 but customersInGroup[0]
    // 1.
    std::array<bool, 4> inGroup{};
    for (const qsizetype r : relationRows) {
        const QString status = JsonFields::text(relations.at(r), "clientStatus");
        // The state lists nest: a relation in 70 or 100 counts in recommended, viewed and sold at
        // once, and one in 50 or 60 counts in the first two.
        t.recommended += recommendedStates().contains(status) ? 1 : 0;
        t.viewed += viewedStates().contains(status) ? 1 : 0;
        t.sold += soldStates().contains(status) ? 1 : 0;
        for (size_t g = 0; g < inGroup.size(); ++g)
            inGroup[g] = inGroup[g] || groups[qsizetype(g)].contains(status);
    }
    for (size_t g = 0; g < inGroup.size(); ++g)
        t.customersInGroup[g] = inGroup[g] ? 1 : 0;
    return t;
}

// Adds the shares of the broker's live customer rows, each with its live relations; tabCents and
// members stay zero.
OrgFigures::Tally OrgFigures::countCustomers(const QString &brokerId) const
{
    Tally t;
    for (const qsizetype c : m_data.rowsOf(m_data.customers, QStringLiteral("brokerId"), brokerId)) {
        const QJsonObject &customer = m_data.customers.at(c);
        t.add(customerShare(customer, m_data.relations,
                            m_data.rowsOf(m_data.relations, QStringLiteral("clientId"), JsonFields::text(customer, "id"))));
    }
    return t;
}

std::array<qint64, 3> OrgFigures::countTabCents(const QString &brokerId) const
{
    // Each tab's rows in table order, through the index by state: only
    // their amounts are read.
    const QStringList *const tabs[] = {&DataStore::pendingStatuses(), &DataStore::payingStatuses(),
                                       &DataStore::paidStatuses()};
    std::array<qint64, 3> tabCents{};
    for (size_t tab = 0; tab < tabCents.size(); ++tab) {
        // commissionRowsIn yields the broker's rows whose status is in the tab's list; each amount
        // becomes cents before it is added.
        for (const qsizetype p : m_data.commissionRowsIn(brokerId, *tabs[tab])) {
            const QJsonObject &c = m_data.commissions.at(p);
            tabCents[tab] = BoundedNumber::add(tabCents[tab], BoundedNumber::cents(c.value(QStringLiteral("amount"))));
        }
    }
    return tabCents;
}

OrgFigures::Tally OrgFigures::broker(const QString &id) const
{
    // An empty id never reaches the per-request or kept maps and yields an all-zero tally.
    if (id.isEmpty())
        return {};
    const auto counted = m_counted.constFind(id);
    if (counted != m_counted.constEnd())
        return *counted;
    Tally t;
    // A broker changed by this request is counted from the live rows and not stored. Any other
    // broker reads its kept tally and its tab cents separately, filling whichever is missing.
    if (m_changed.contains(id)) {
        t = countCustomers(id);
        t.tabCents = countTabCents(id);
    } else {
        const auto kept = m_data.m_brokerTallies.constFind(id);
        if (kept != m_data.m_brokerTallies.constEnd()) {
            t = *kept;
        } else {
            t = countCustomers(id);
            m_data.m_brokerTallies.insert(id, t);
        }
        const auto keptCents = m_data.m_brokerTabCents.constFind(id);
        if (keptCents != m_data.m_brokerTabCents.constEnd()) {
            t.tabCents = *keptCents;
        } else {
            t.tabCents = countTabCents(id);
            m_data.m_brokerTabCents.insert(id, t.tabCents);
        }
    }
    // Memoised for this object, so a broker reached through store() and again through another call
    // is counted once.
    m_counted.insert(id, t);
    return t;
}

bool OrgFigures::keepsSums() const
{
    // Decided once per object: sums are kept only if no customer, relation, commission, broker or
    // org row is uncommitted.
    if (m_keepsSums < 0)
        m_keepsSums = m_changed.isEmpty() && m_data.uncommittedRows(m_data.brokers).isEmpty()
                              && m_data.uncommittedRows(m_data.orgs).isEmpty()
                          ? 1
                          : 0;
    return m_keepsSums == 1;
}

OrgFigures::Tally OrgFigures::sum(QHash<QString, Tally> &counted, QHash<QString, Tally> &kept, const QString &id,
                                   const std::function<Tally()> &count) const
{
    const auto once = counted.constFind(id);
    if (once != counted.constEnd())
        return *once;
    // Kept between requests while this request changed no rows they sum.
    const bool keep = keepsSums() && !id.isEmpty();
    // The per-request map is checked first; a kept sum is copied into it so later calls in this
    // request skip the kept map.
    const auto found = keep ? kept.constFind(id) : kept.constEnd();
    if (found != kept.constEnd())
        return *counted.insert(id, *found);
    // Otherwise counted; the result goes to both maps only when keeping, so an empty id or a
    // changing request leaves kept untouched.
    const Tally t = count();
    counted.insert(id, t);
    if (keep)
        kept.insert(id, t);
    return t;
}

qint64 OrgFigures::storeCommissionCents(const QString &storeId, const QStringList &statuses,
                                       const std::function<qint64()> &count) const
{
    // Sorting and deduplicating make the key independent of order and repeats: {"b","a","a"} and
    // {"a","b"} both become "a,b".
    QStringList states = statuses;
    states.sort();
    states.removeDuplicates();
    const QString key = states.join(QLatin1Char(','));
    // Cached per store and key inside the store's map; nothing is read or kept when sums may be
    // stale or the store id is empty.
    const bool keep = keepsSums() && !storeId.isEmpty();
    if (keep) {
        const auto kept = m_data.m_storeCommissionCents.constFind(storeId);
        if (kept != m_data.m_storeCommissionCents.constEnd() && kept->contains(key))
            return kept->value(key);
    }
    const qint64 cents = count();
    if (keep)
        m_data.m_storeCommissionCents[storeId].insert(key, cents);
    return cents;
}

OrgFigures::Tally OrgFigures::store(const QString &id) const
{
    return sum(m_stores, m_data.m_storeTallies, id, [&] {
        // A store's team is every broker row naming it.
        Tally store;
        // Each broker row naming the store adds 1 to members plus its broker tally; broker tallies
        // carry members 0, so members ends up as the number of broker rows.
        for (const qsizetype p : m_data.rowsOf(m_data.brokers, QStringLiteral("storeId"), id)) {
            store.members += 1;
            store.add(broker(JsonFields::text(m_data.brokers.at(p), "id")));
        }
        return store;
    });
}

OrgFigures::Tally OrgFigures::organisation(const QString &id) const
{
    return sum(m_organisations, m_data.m_orgTallies, id, [&] {
        // An organisation's stores are every store row naming it as superior.
        Tally org;
        // Only rows with orgType "0" add in, so an organisation's members is the broker rows of
        // all its stores.
        for (const qsizetype p : m_data.rowsOf(m_data.orgs, QStringLiteral("spOrgID"), id)) {
            const QJsonObject &o = m_data.orgs.at(p);
            if (JsonFields::text(o, "orgType") == QLatin1String("0"))
                org.add(store(JsonFields::text(o, "id")));
        }
        return org;
    });
}

const QStringList &OrgFigures::recommendedStates()
{
    // Function-local statics are built once on the first call and returned by reference.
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
    // Four groups, one for each slot of Tally::customersInGroup; customerShare() reads them by
    // index.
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
    // Built once from the three tab lists in tab order.
    static const QStringList statuses =
        DataStore::pendingStatuses() + DataStore::payingStatuses() + DataStore::paidStatuses();
    return statuses;
}

int OrgFigures::commissionTab(const QString &status)
{
    // Checked in tab order, so a status listed in more than one tab gets the lowest tab number.
    if (DataStore::pendingStatuses().contains(status))
        return 0;
    if (DataStore::payingStatuses().contains(status))
        return 1;
    if (DataStore::paidStatuses().contains(status))
        return 2;
    return -1;
}
