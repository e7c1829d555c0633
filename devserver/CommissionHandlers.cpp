#include "CommissionHandlers.h"

#include "DataStore.h"
#include "Paging.h"
#include "RouteTable.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QString kApi = QStringLiteral("/broker");
const QStringList kValidFilters = {QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"),
                                   QStringLiteral("60"), QStringLiteral("100")};

QString s(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toVariant().toString();
}

QStringList statusFilter(const ApiRequest &r, bool *ok)
{
    const QStringList list = r.param(QStringLiteral("status")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    *ok = true;
    for (const QString &st : list)
        *ok = *ok && kValidFilters.contains(st.trimmed());
    return list;
}

} // namespace

CommissionHandlers::CommissionHandlers(DataStore &store)
    : m_store(store)
{
}

void CommissionHandlers::registerRoutes(RouteTable &routes)
{
    using std::bind_front;
    routes.add(kApi + "/rest/broker/brokerageList/{page}", bind_front(&CommissionHandlers::brokerageList, this));
    routes.add(kApi + "/rest/broker/applyBrokerage", bind_front(&CommissionHandlers::applyBrokerage, this));
    routes.add(kApi + "/rest/broker/updateBrokerageState/{brokerId}/{id}",
               bind_front(&CommissionHandlers::confirmBrokerage, this));
    routes.add(kApi + "/rest/org/getSubOrgBrokerageList", bind_front(&CommissionHandlers::storeBrokerageList, this));
    routes.add(kApi + "/rest/org/applyBrokerage", bind_front(&CommissionHandlers::storeApplyBrokerage, this));
    routes.add(kApi + "/rest/org/sureBrokerage", bind_front(&CommissionHandlers::storeConfirmBrokerage, this));
    routes.add(kApi + "/rest/org/getOrgBrokerageList", bind_front(&CommissionHandlers::orgBrokerageList, this));
}

QString CommissionHandlers::money(double amount)
{
    if (std::floor(amount) == amount)
        return QString::number(static_cast<qint64>(amount));
    return QString::number(amount, 'f', 2);
}

QStringList CommissionHandlers::memberIds(const QString &storeId)
{
    QStringList ids;
    for (const QJsonObject *b : m_store.membersOf(storeId))
        ids.append(s(*b, "id"));
    return ids;
}

QString CommissionHandlers::advance(const QStringList &ids, const QStringList &owners, const QString &from,
                                    const QString &to)
{
    if (ids.isEmpty())
        return QStringLiteral("请选择佣金");
    QList<QJsonObject *> rows;
    for (const QString &id : ids) {
        QJsonObject *c = m_store.commission(id.trimmed());
        if (!c || !owners.contains(s(*c, "brokerId")))
            return QStringLiteral("佣金记录不存在");
        if (s(*c, "status") != from)
            return from == QLatin1String("30") ? QStringLiteral("该佣金已申请，请勿重复提交")
                                               : QStringLiteral("该佣金尚未发放，无法确认");
        rows.append(c);
    }
    for (QJsonObject *c : rows) {
        c->insert(QStringLiteral("status"), to);
        if (to == QLatin1String("40"))
            c->insert(QStringLiteral("applyTime"), DataStore::nowText());
        else
            c->insert(QStringLiteral("financeDate"), s(*c, "financeDate").isEmpty() ? DataStore::nowText()
                                                                                   : s(*c, "financeDate"));
    }
    return {};
}

ApiReply CommissionHandlers::brokerageList(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::pathPageOf(r, 0, &refusal);
    if (!page)
        return refusal;
    const QString brokerId = r.param(QStringLiteral("brokerId"));
    if (!m_store.broker(brokerId))
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    bool ok = false;
    const QStringList statuses = statusFilter(r, &ok);
    if (!ok)
        return ApiReply::refuse(QStringLiteral("佣金状态不正确"));
    QJsonArray rows;
    double total = 0;
    for (const QJsonObject &c : std::as_const(m_store.commissions)) {
        if (s(c, "brokerId") != brokerId || (!statuses.isEmpty() && !statuses.contains(s(c, "status"))))
            continue;
        total += s(c, "amount").toDouble();
        QJsonObject row;
        for (const char *key : {"id", "amount", "status", "clientName", "buildingName", "createDate", "applyTime",
                                "financeDate"})
            row.insert(QLatin1String(key), s(c, key));
        rows.append(row);
    }
    QJsonObject answer = Paging::pathPage(rows, page->page, page->pageSize);
    answer.insert(QStringLiteral("amounts"), money(total));
    return ApiReply::ok(answer);
}

ApiReply CommissionHandlers::applyBrokerage(const ApiRequest &r)
{
    const QString brokerId = r.param(QStringLiteral("brokerId"));
    if (!m_store.broker(brokerId))
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    const QJsonObject *b = m_store.broker(brokerId);
    if (s(*b, "approveState") != QLatin1String("2"))
        return ApiReply::refuse(QStringLiteral("请先完成实名认证再申请提佣"));
    const QString refusal = advance(r.param(QStringLiteral("brokerageId")).split(QLatin1Char(','), Qt::SkipEmptyParts),
                                    {brokerId}, QStringLiteral("30"), QStringLiteral("40"));
    if (!refusal.isEmpty())
        return ApiReply::refuse(refusal);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("申请成功，请等待审核"));
}

ApiReply CommissionHandlers::confirmBrokerage(const ApiRequest &r)
{
    const QString brokerId = r.arg(0);
    if (!m_store.broker(brokerId))
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    const QString refusal = advance({r.arg(1)}, {brokerId}, QStringLiteral("60"), QStringLiteral("100"));
    if (!refusal.isEmpty())
        return ApiReply::refuse(refusal);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("已确认收到佣金"));
}

ApiReply CommissionHandlers::storeBrokerageList(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::orgPage(r, 10, &refusal);
    if (!page)
        return refusal;
    const QString storeId = r.param(QStringLiteral("orgId"));
    const QJsonObject *store = m_store.org(storeId);
    if (!store)
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    bool ok = false;
    const QStringList statuses = statusFilter(r, &ok);
    if (!ok)
        return ApiReply::refuse(QStringLiteral("佣金状态不正确"));
    const QStringList members = memberIds(storeId);
    QJsonArray rows;
    double total = 0;
    for (const QJsonObject &c : std::as_const(m_store.commissions)) {
        if (!members.contains(s(c, "brokerId")) || (!statuses.isEmpty() && !statuses.contains(s(c, "status"))))
            continue;
        total += s(c, "amount").toDouble();
        const QJsonObject *b = m_store.broker(s(c, "brokerId"));
        rows.append(QJsonObject{
            {QStringLiteral("brokerageId"), s(c, "id")},
            {QStringLiteral("amount"), s(c, "amount")},
            {QStringLiteral("status"), s(c, "status")},
            {QStringLiteral("clientName"), s(c, "clientName")},
            {QStringLiteral("buildingName"), s(c, "buildingName")},
            {QStringLiteral("createTime"), s(c, "createDate")},
            {QStringLiteral("applyTime"), s(c, "applyTime")},
            {QStringLiteral("financeDate"), s(c, "financeDate")},
            {QStringLiteral("brokerName"), b ? s(*b, "name") : QString()},
        });
    }
    return ApiReply::ok(Paging::slice(rows, page->page, page->pageSize))
        .with(QStringLiteral("paramMap"), QJsonObject{{QStringLiteral("brokerageNum"), money(total)}});
}

ApiReply CommissionHandlers::storeApplyBrokerage(const ApiRequest &r)
{
    const QString storeId = r.param(QStringLiteral("orgId"));
    if (!m_store.org(storeId))
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    const QString refusal = advance(r.param(QStringLiteral("id")).split(QLatin1Char(','), Qt::SkipEmptyParts),
                                    memberIds(storeId), QStringLiteral("30"), QStringLiteral("40"));
    if (!refusal.isEmpty())
        return ApiReply::refuse(refusal);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("申请成功"));
}

ApiReply CommissionHandlers::storeConfirmBrokerage(const ApiRequest &r)
{
    const QString storeId = r.param(QStringLiteral("orgId"));
    if (!m_store.org(storeId))
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    const QString id = r.param(QStringLiteral("id"));
    if (id.isEmpty())
        return ApiReply::missing(QStringLiteral("id"));
    const QString refusal = advance({id}, memberIds(storeId), QStringLiteral("60"), QStringLiteral("100"));
    if (!refusal.isEmpty())
        return ApiReply::refuse(refusal);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("已确认提佣"));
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
    bool ok = false;
    const QStringList statuses = statusFilter(r, &ok);
    if (!ok)
        return ApiReply::refuse(QStringLiteral("佣金状态不正确"));
    const QStringList filter = statuses.isEmpty() ? kValidFilters : statuses;
    QJsonArray rows;
    for (const QJsonObject *store : m_store.storesOf(orgId)) {
        const double sum = m_store.commissionSum(memberIds(s(*store, "id")), filter);
        // Stores without own members show their booked sample figure.
        const double amount = sum > 0 ? sum : s(*store, "brokerageNum").toDouble() / 10;
        rows.append(QJsonObject{{QStringLiteral("orgName"), s(*store, "orgFullName")},
                                {QStringLiteral("amount"), money(amount)}});
    }
    return ApiReply::ok(Paging::slice(rows, page->page, page->pageSize));
}
