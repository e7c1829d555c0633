/*
 * Lists, totals and advances commission records for one broker, for a store's members and for an
 * organisation's stores. commissionsOf checks the status filter and gathers rows through the
 * store's indexes in table order. totalCents adds amounts in cents with BoundedNumber, so sums
 * stop at the 64-bit ends, and it reuses and fills the per-owner cache m_store.m_commissionCents
 * unless OrgFigures reports that owner changed now. advance moves a set of ids from one status to
 * another only after checking them all; apply moves "30" to "40" and confirm moves "60" to "100".
 * List replies carry a page and also the total of the whole filtered set.
 */
#include "CommissionHandlers.h"

#include <QSet>

#include "BoundedNumber.h"
#include "DataStore.h"
#include "JsonFields.h"
#include "OrgFigures.h"
#include "Paging.h"
#include "ServerClock.h"

#include <QJsonArray>

#include <algorithm>

void CommissionHandlers::registerRoutes(RouteTable &routes)
{
    add(routes, "/rest/broker/brokerageList/{page}", &CommissionHandlers::brokerageList);
    add(routes, "/rest/broker/applyBrokerage", &CommissionHandlers::applyBrokerage);
    // {brokerId} and {id} reach confirmBrokerage as arg(0) and arg(1).
    add(routes, "/rest/broker/updateBrokerageState/{brokerId}/{id}", &CommissionHandlers::confirmBrokerage);
    add(routes, "/rest/org/getSubOrgBrokerageList", &CommissionHandlers::storeBrokerageList);
    add(routes, "/rest/org/applyBrokerage", &CommissionHandlers::storeApplyBrokerage);
    add(routes, "/rest/org/sureBrokerage", &CommissionHandlers::storeConfirmBrokerage);
    add(routes, "/rest/org/getOrgBrokerageList", &CommissionHandlers::orgBrokerageList);
}

std::optional<QList<const QJsonObject *>> CommissionHandlers::commissionsOf(const QStringList &owners,
                                                                            const ApiRequest &r,
                                                                            ApiReply *refusal) const
{
    // An empty filter means all states. Otherwise each entry must be a pending, paying or paid
    // status of the store, or the whole request is refused.
    const QStringList statuses = statusFilter(r);
    if (!statuses.isEmpty() && !std::all_of(statuses.cbegin(), statuses.cend(), isFilterStatus)) {
        *refusal = ApiReply::refuse(QStringLiteral("佣金状态不正确"));
        return std::nullopt;
    }
    // The owners' commissions (of those states) through the store's
    // indexes, in table order.
    QList<qsizetype> positions;
    // Owners are deduplicated, so a broker listed twice adds its rows once. Positions are then
    // sorted into table order whatever the set order: [5,2] and [3] give [2,3,5].
    for (const QString &owner : QSet<QString>(owners.cbegin(), owners.cend()))
        positions += m_store.commissionRowsIn(owner, statuses);
    std::sort(positions.begin(), positions.end());
    QList<const QJsonObject *> rows;
    rows.reserve(positions.size());
    // These are pointers into m_store.commissions; they are usable only while that list is not
    // changed.
    for (const qsizetype p : std::as_const(positions))
        rows.append(&m_store.commissions.at(p));
    return rows;
}

QStringList CommissionHandlers::statusFilter(const ApiRequest &r)
{
    // "10, 20,,30" gives ["10","20","30"]: empty parts are skipped and each entry is trimmed.
    QStringList statuses = r.param(QStringLiteral("status")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &status : statuses)
        status = status.trimmed();
    return statuses;
}

bool CommissionHandlers::isFilterStatus(const QString &status)
{
    return DataStore::pendingStatuses().contains(status) || DataStore::payingStatuses().contains(status)
           || DataStore::paidStatuses().contains(status);
}

qint64 CommissionHandlers::totalCents(const QStringList &owners, const QStringList &statuses)
{
    const OrgFigures figures(m_store);
    // With no filter, one empty state key stands for all states and is cached apart from the
    // single states; duplicate states are removed.
    const QStringList states = statuses.isEmpty() ? QStringList{QString()}
                                                  : QStringList(QSet<QString>(statuses.cbegin(), statuses.cend()).values());
    qint64 sum = 0;
    for (const QString &owner : QSet<QString>(owners.cbegin(), owners.cend())) {
        // The cache is read and written only for a non-empty owner that OrgFigures does not report
        // as changed now; otherwise the figure is recomputed and not stored.
        const bool keep = !owner.isEmpty() && !figures.changedNow(owner);
        for (const QString &state : states) {
            const auto kept = keep ? m_store.m_commissionCents.constFind(owner) : m_store.m_commissionCents.constEnd();
            if (kept != m_store.m_commissionCents.constEnd() && kept->contains(state)) {
                sum = BoundedNumber::add(sum, kept->value(state));
                continue;
            }
            // The empty state reads the brokerId index; a given state reads the brokerId+status
            // index, keyed by owner and state joined with TableIndex::kJoiner.
            const QList<qsizetype> rows =
                state.isEmpty() ? m_store.rowsOf(m_store.commissions, QStringLiteral("brokerId"), owner)
                                : m_store.rowsOf(m_store.commissions, QStringLiteral("brokerId+status"), owner + TableIndex::kJoiner + state);
            qint64 cents = 0;
            for (const qsizetype p : rows)
                cents = BoundedNumber::add(cents, BoundedNumber::cents(m_store.commissions.at(p).value(QStringLiteral("amount"))));
            if (keep)
                m_store.m_commissionCents[owner].insert(state, cents);
            sum = BoundedNumber::add(sum, cents);
        }
    }
    return sum;
}

QString CommissionHandlers::amountText(const QJsonObject &commission)
{
    return BoundedNumber::money(BoundedNumber::cents(commission.value(QStringLiteral("amount"))));
}

ApiReply CommissionHandlers::advance(const QString &idList, const QStringList &owners, const QString &from,
                                     const QString &to, const QString &done)
{
    // " 3, ,4" splits to "3", " ", "4"; trimming leaves "", which removeAll drops.
    QStringList ids = idList.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &id : ids)
        id = id.trimmed();
    ids.removeAll(QString());
    if (ids.isEmpty())
        return ApiReply::refuse(QStringLiteral("请选择佣金"));
    // Every commission must be able to move before any does.
    QList<QJsonObject *> rows;
    // Validation runs before any write: a single unknown id, an id of another owner or an id in
    // the wrong status refuses the whole list and changes no row. The refusal text depends on the
    // starting status.
    for (const QString &id : std::as_const(ids)) {
        QJsonObject *c = m_store.commission(id);
        if (!c || !owners.contains(JsonFields::text(*c, "brokerId")))
            return ApiReply::refuse(QStringLiteral("佣金记录不存在"));
        if (JsonFields::text(*c, "status") != from)
            return ApiReply::refuse(from == QLatin1String("30") ? QStringLiteral("该佣金已申请，请勿重复提交")
                                                                : QStringLiteral("该佣金尚未发放，无法确认"));
        rows.append(c);
    }
    // Moving to "40" stamps applyTime each time; any other move stamps financeDate only when it is
    // empty, so an earlier date is kept.
    for (QJsonObject *c : std::as_const(rows)) {
        c->insert(QStringLiteral("status"), to);
        if (to == QLatin1String("40"))
            c->insert(QStringLiteral("applyTime"), ServerClock::nowText());
        else if (JsonFields::text(*c, "financeDate").isEmpty())
            c->insert(QStringLiteral("financeDate"), ServerClock::nowText());
    }
    return ApiReply::ok(QJsonValue::Null, done);
}

ApiReply CommissionHandlers::apply(const QString &idList, const QStringList &owners, const QString &done)
{
    return advance(idList, owners, QStringLiteral("30"), QStringLiteral("40"), done);
}

ApiReply CommissionHandlers::confirm(const QString &idList, const QStringList &owners, const QString &done)
{
    return advance(idList, owners, QStringLiteral("60"), QStringLiteral("100"), done);
}

ApiReply CommissionHandlers::brokerageList(const ApiRequest &r)
{
    ApiReply refusal;
    // Paging inputs are checked first; on failure refusal already holds the reply.
    const auto page = brokerPage(r, QStringLiteral("brokerId"), &refusal);
    if (!page)
        return refusal;
    const QString brokerId = r.param(QStringLiteral("brokerId"));
    const auto commissions = commissionsOf({brokerId}, r, &refusal);
    if (!commissions)
        return refusal;
    // pathPage calls the lambda only for the rows of the requested page, and each amount is
    // written as money text.
    QJsonObject answer = Paging::pathPage(commissions->size(), page->page, page->pageSize, [&](qsizetype i) {
        const QJsonObject *c = commissions->at(i);
        QJsonObject row = JsonFields::pick(*c, {"id", "status", "clientName", "buildingName", "createDate",
                                                "applyTime", "financeDate"});
        row.insert(QStringLiteral("amount"), amountText(*c));
        return row;
    });
    // The total covers every filtered row, not just the page; the filter was already checked by
    // commissionsOf.
    answer.insert(QStringLiteral("amounts"), BoundedNumber::money(totalCents({brokerId}, statusFilter(r))));
    return ApiReply::ok(answer);
}

ApiReply CommissionHandlers::applyBrokerage(const ApiRequest &r)
{
    const QString brokerId = r.param(QStringLiteral("brokerId"));
    const QJsonObject *b = std::as_const(m_store).broker(brokerId);
    if (!b)
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    // Only a broker whose approveState is "2" may apply.
    if (JsonFields::text(*b, "approveState") != QLatin1String("2"))
        return ApiReply::refuse(QStringLiteral("请先完成实名认证再申请提佣"));
    // brokerageId may hold several comma-separated ids.
    return apply(r.param(QStringLiteral("brokerageId")), {brokerId}, QStringLiteral("申请成功，请等待审核"));
}

ApiReply CommissionHandlers::confirmBrokerage(const ApiRequest &r)
{
    const QString brokerId = r.arg(0);
    if (!m_store.broker(brokerId))
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    return confirm(r.arg(1), {brokerId}, QStringLiteral("已确认收到佣金"));
}

ApiReply CommissionHandlers::storeBrokerageList(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::orgPage(r, 10, &refusal);
    if (!page)
        return refusal;
    const QString storeId = r.param(QStringLiteral("orgId"));
    if (!m_store.org(storeId))
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    // Every member of the store is an owner, so any member's commission is listed and totalled
    // here.
    const QStringList owners = m_store.memberIdsOf(storeId);
    const auto commissions = commissionsOf(owners, r, &refusal);
    if (!commissions)
        return refusal;
    const QJsonArray rows = Paging::slice(commissions->size(), page->page, page->pageSize, [&](qsizetype i) {
        const QJsonObject *c = commissions->at(i);
        QJsonObject row = JsonFields::pick(*c, {"status", "clientName", "buildingName", "applyTime", "financeDate"});
        row.insert(QStringLiteral("amount"), amountText(*c));
        row.insert(QStringLiteral("brokerageId"), JsonFields::text(*c, "id"));
        row.insert(QStringLiteral("createTime"), JsonFields::text(*c, "createDate"));
        // brokerName is empty when the owning broker record is gone.
        const QJsonObject *b = std::as_const(m_store).broker(JsonFields::text(*c, "brokerId"));
        row.insert(QStringLiteral("brokerName"), b ? JsonFields::text(*b, "name") : QString());
        return row;
    });
    return ApiReply::ok(rows)
        .with(QStringLiteral("paramMap"),
              QJsonObject{{QStringLiteral("brokerageNum"), BoundedNumber::money(totalCents(owners, statusFilter(r)))}});
}

ApiReply CommissionHandlers::storeApplyBrokerage(const ApiRequest &r)
{
    const QString storeId = r.param(QStringLiteral("orgId"));
    if (!m_store.org(storeId))
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    // The store may apply for the commission of any of its members.
    return apply(r.param(QStringLiteral("id")), m_store.memberIdsOf(storeId), QStringLiteral("申请成功"));
}

ApiReply CommissionHandlers::storeConfirmBrokerage(const ApiRequest &r)
{
    const QString storeId = r.param(QStringLiteral("orgId"));
    if (!m_store.org(storeId))
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    return confirm(r.param(QStringLiteral("id")), m_store.memberIdsOf(storeId), QStringLiteral("已确认提佣"));
}

ApiReply CommissionHandlers::orgBrokerageList(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::orgPage(r, 20, &refusal);
    if (!page)
        return refusal;
    const QString orgId = r.param(QStringLiteral("spOrgId"));
    if (!m_store.org(orgId))
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    // The states are checked once (no owners: no rows).
    if (!commissionsOf({}, r, &refusal))
        return refusal;
    const OrgFigures figures(m_store);
    const QStringList statuses = statusFilter(r);
    QJsonArray rows;
    for (const QJsonObject *store : m_store.storesOf(orgId)) {
        // The organisation's totals (orgNumDetail) add up these rows.
        const QString storeId = JsonFields::text(*store, "id");
        // The lambda totals the store's members; it is handed to OrgFigures, which calls it when
        // it needs the figure.
        const qint64 cents = figures.storeCommissionCents(
            storeId, statuses, [&] { return totalCents(m_store.memberIdsOf(storeId), statuses); });
        rows.append(QJsonObject{{QStringLiteral("orgName"), JsonFields::text(*store, "orgFullName")},
                                {QStringLiteral("amount"), BoundedNumber::money(cents)}});
    }
    // All store rows are built first, then slice returns the requested page.
    return ApiReply::ok(Paging::slice(rows, page->page, page->pageSize));
}
