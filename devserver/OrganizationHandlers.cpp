#include "OrganizationHandlers.h"

#include "CommissionHandlers.h"
#include "DataStore.h"
#include "JsonFields.h"
#include "Paging.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// Search fields of the store customer lists by code: all, broker, customer,
// project, broker phone.
const QList<QStringList> kStoreSearchFields = {
    {QStringLiteral("brokerName"), QStringLiteral("clientName"), QStringLiteral("buildingName"),
     QStringLiteral("brokerPhone")},
    {QStringLiteral("brokerName")},
    {QStringLiteral("clientName")},
    {QStringLiteral("buildingName")},
    {QStringLiteral("brokerPhone")},
};

// Search fields of a member's records by code: all, customer, project.
const QList<QStringList> kMemberSearchFields = {
    {QStringLiteral("clientName"), QStringLiteral("buildingName")},
    {QStringLiteral("clientName")},
    {QStringLiteral("buildingName")},
};

bool readDate(const QString &text, QDate *date)
{
    if (text.trimmed().isEmpty()) {
        *date = QDate();
        return true;
    }
    *date = QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return date->isValid();
}

bool isOrganisation(const QJsonObject *o)
{
    return o && JsonFields::text(*o, "orgType") == QLatin1String("1");
}

bool isStore(const QJsonObject *o)
{
    return o && JsonFields::text(*o, "orgType") == QLatin1String("0");
}

} // namespace

void OrganizationHandlers::registerRoutes(RouteTable &routes)
{
    add(routes, "/rest/org/getOrgNumDetail", &OrganizationHandlers::orgNumDetail);
    add(routes, "/rest/org/getOrgRankList", &OrganizationHandlers::orgRankList);
    add(routes, "/rest/org/getSubOrgRankList", &OrganizationHandlers::subOrgRankList);
    add(routes, "/rest/org/getSubOrgRankBySaleNum", &OrganizationHandlers::subOrgRankBySaleNum);
    add(routes, "/rest/org/getSubOrgDetails", &OrganizationHandlers::subOrgDetails);
    add(routes, "/rest/org/getOrgDetails", &OrganizationHandlers::orgDetails);
    add(routes, "/rest/org/getSubOrgTeamListByOrderOrRecommend", &OrganizationHandlers::teamList);
    add(routes, "/rest/org/addTeamMember", &OrganizationHandlers::addTeamMember);
    add(routes, "/rest/org/deleteteamMember", &OrganizationHandlers::deleteTeamMember);
    add(routes, "/rest/org/updateOrgPwd", &OrganizationHandlers::updateOrgPwd);
    add(routes, "/rest/org/getSubOrgRecommendClientList", &OrganizationHandlers::recommendClientList);
    add(routes, "/rest/org/getSubOrgSaleClientList", &OrganizationHandlers::saleClientList);
    add(routes, "/rest/org/getSubOrgVisitedClientList", &OrganizationHandlers::visitedClientList);
    add(routes, "/rest/org/getSubOrgFilingClientList", &OrganizationHandlers::filingClientList);
    add(routes, "/rest/org/getClientListOfBroker", &OrganizationHandlers::clientListOfBroker);
}

QList<QJsonObject *> OrganizationHandlers::organisations()
{
    QList<QJsonObject *> list;
    for (QJsonObject &o : m_store.orgs) {
        if (isOrganisation(&o))
            list.append(&o);
    }
    JsonFields::sortByNumber(list, "saleNum");
    return list;
}

int OrganizationHandlers::brokerNum(const QJsonObject &store)
{
    const qsizetype members = m_store.membersOf(JsonFields::text(store, "id")).size();
    return members > 0 ? int(members) : JsonFields::number(store, "brokerNum");
}

void OrganizationHandlers::insertAmounts(QJsonObject &summary, const QStringList &members) const
{
    const QList<double> totals = m_store.commissionTotals(members);
    for (qsizetype i = 0; i < totals.size(); ++i)
        summary.insert(QStringLiteral("amount%1").arg(i + 1), CommissionHandlers::money(totals.at(i)));
}

ApiReply OrganizationHandlers::orgNumDetail(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    QJsonObject *org = m_store.org(id);
    if (!isOrganisation(org))
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    QStringList members;
    const QList<QJsonObject *> stores = m_store.storesOf(id);
    for (const QJsonObject *store : stores)
        members += m_store.memberIdsOf(JsonFields::text(*store, "id"));
    QJsonObject summary = JsonFields::pick(*org, {"brokerageNum", "saleNum"});
    summary.insert(QStringLiteral("subOrgNum"), QString::number(stores.size()));
    summary.insert(QStringLiteral("orgRank"), QString::number(organisations().indexOf(org) + 1));
    insertAmounts(summary, members);
    return ApiReply::ok(summary);
}

ApiReply OrganizationHandlers::orgRankList(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::orgPage(r, 20, &refusal);
    if (!page)
        return refusal;
    QJsonArray rows;
    for (const QJsonObject *o : organisations()) {
        QJsonObject row = JsonFields::pick(*o, {"id", "orgFullName", "saleNum", "brokerageNum"});
        row.insert(QStringLiteral("companyLogo"), r.absolute(JsonFields::text(*o, "companyLogo")));
        row.insert(QStringLiteral("subOrgNum"), QString::number(m_store.storesOf(JsonFields::text(*o, "id")).size()));
        rows.append(row);
    }
    return ApiReply::ok(Paging::slice(rows, page->page, page->pageSize));
}

ApiReply OrganizationHandlers::storeRanking(const ApiRequest &r, int pageSize,
                                            std::initializer_list<const char *> keys)
{
    ApiReply refusal;
    const auto page = Paging::orgPage(r, pageSize, &refusal);
    if (!page)
        return refusal;
    const QString orgId = r.param(QStringLiteral("orgId"));
    if (!isOrganisation(m_store.org(orgId)))
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    QList<QJsonObject *> stores = m_store.storesOf(orgId);
    JsonFields::sortByNumber(stores, "saleNum");
    QJsonArray rows;
    for (const QJsonObject *st : stores) {
        QJsonObject row = JsonFields::pick(*st, {"id", "orgFullName", "saleNum", "brokerageNum"});
        row.insert(QStringLiteral("companyLogo"), r.absolute(JsonFields::text(*st, "companyLogo")));
        row.insert(QStringLiteral("brokerNum"), QString::number(brokerNum(*st)));
        rows.append(JsonFields::only(row, keys));
    }
    return ApiReply::ok(Paging::slice(rows, page->page, page->pageSize));
}

ApiReply OrganizationHandlers::subOrgRankList(const ApiRequest &r)
{
    return storeRanking(r, 20, {"id", "companyLogo", "orgFullName", "brokerNum", "saleNum", "brokerageNum"});
}

ApiReply OrganizationHandlers::subOrgRankBySaleNum(const ApiRequest &r)
{
    return storeRanking(r, 10, {"companyLogo", "orgFullName", "saleNum"});
}

ApiReply OrganizationHandlers::subOrgDetails(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("subOrgId"));
    QJsonObject *store = m_store.org(id);
    if (!isStore(store))
        return ApiReply::refuse(QStringLiteral("门店不存在"));
    QList<QJsonObject *> siblings = m_store.storesOf(JsonFields::text(*store, "spOrgID"));
    JsonFields::sortByNumber(siblings, "saleNum");
    QJsonObject summary = JsonFields::pick(*store, {"spOrgID", "recommendSuccess", "visitSuccess"});
    summary.insert(QStringLiteral("orgRank"), QString::number(siblings.indexOf(store) + 1));
    summary.insert(QStringLiteral("saleSuccess"), JsonFields::text(*store, "saleNum"));
    insertAmounts(summary, m_store.memberIdsOf(id));
    return ApiReply::ok(QJsonArray{summary});
}

QJsonObject OrganizationHandlers::details(const QJsonObject &org, const ApiRequest &r)
{
    QJsonObject record = JsonFields::pick(org, {"id", "orgFullName", "orgCode", "businessLicense", "bankName",
                                                "bankNo", "legalName", "agentName"});
    record.insert(QStringLiteral("companyLogo"), r.absolute(JsonFields::text(org, "companyLogo")));
    return record;
}

ApiReply OrganizationHandlers::orgDetails(const ApiRequest &r)
{
    const QJsonObject *o = m_store.org(r.param(QStringLiteral("id")));
    if (!o)
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    return ApiReply::ok(details(*o, r));
}

QJsonObject OrganizationHandlers::memberRow(const QJsonObject &b, const ApiRequest &r)
{
    const QString id = JsonFields::text(b, "id");
    QJsonObject row = JsonFields::pick(b, {"name", "wx", "qq", "email"});
    row.insert(QStringLiteral("brokerId"), id);
    row.insert(QStringLiteral("photo"), r.absolute(JsonFields::text(b, "photosrc")));
    row.insert(QStringLiteral("mPhone"), JsonFields::text(b, "mphone"));
    row.insert(QStringLiteral("saleNum"),
               QString::number(m_store.relationCount(id, {QStringLiteral("70"), QStringLiteral("100")})));
    row.insert(QStringLiteral("amount"),
               CommissionHandlers::money(m_store.commissionSum({id}, DataStore::paidStatuses())));
    row.insert(QStringLiteral("recommendNum"), QString::number(m_store.relationCount(id, {})));
    row.insert(QStringLiteral("orderNum"),
               QString::number(m_store.relationCount(id, {QStringLiteral("30"), QStringLiteral("40"),
                                                          QStringLiteral("50"), QStringLiteral("60"),
                                                          QStringLiteral("70"), QStringLiteral("100")})));
    return row;
}

ApiReply OrganizationHandlers::teamList(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::orgPage(r, 20, &refusal);
    if (!page)
        return refusal;
    const QString storeId = r.param(QStringLiteral("orgId"));
    if (!m_store.org(storeId))
        return ApiReply::refuse(QStringLiteral("门店不存在"));
    const QString type = r.param(QStringLiteral("queryType"));
    const char *key = type == QLatin1String("3")   ? "recommendNum"
                      : type == QLatin1String("2") ? "orderNum"
                                                   : "saleNum";
    QList<QJsonObject> rows;
    for (const QJsonObject *b : m_store.membersOf(storeId))
        rows.append(memberRow(*b, r));
    JsonFields::sortByNumber(rows, key);
    return ApiReply::ok(Paging::slice(JsonFields::array(rows), page->page, page->pageSize));
}

ApiReply OrganizationHandlers::addTeamMember(const ApiRequest &r)
{
    const QString storeId = r.param(QStringLiteral("subOrgId"));
    const QJsonObject *store = m_store.org(storeId);
    if (!isStore(store))
        return ApiReply::refuse(QStringLiteral("门店不存在"));
    const QString superior = r.param(QStringLiteral("superOrgId"));
    if (!superior.isEmpty() && superior != JsonFields::text(*store, "spOrgID"))
        return ApiReply::refuse(QStringLiteral("上级机构不匹配"));
    const QString phone = r.param(QStringLiteral("mphone")).trimmed();
    const QString name = r.param(QStringLiteral("name")).trimmed();
    const QString password = r.param(QStringLiteral("password"));
    if (name.isEmpty())
        return ApiReply::refuse(QStringLiteral("姓名不能为空"));
    const QString refusal = checkNewBroker(phone, password);
    if (!refusal.isEmpty())
        return ApiReply::refuse(refusal);
    m_store.addBroker(QJsonObject{
                          {QStringLiteral("name"), name},
                          {QStringLiteral("mphone"), phone},
                          {QStringLiteral("password"), password},
                          {QStringLiteral("screenName"), name},
                          {QStringLiteral("storeId"), storeId},
                          {QStringLiteral("wx"), r.param(QStringLiteral("wx"))},
                          {QStringLiteral("qq"), r.param(QStringLiteral("qq"))},
                          {QStringLiteral("email"), r.param(QStringLiteral("email"))},
                      },
                      r.param(QStringLiteral("deviceNum")));
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("添加成功"));
}

ApiReply OrganizationHandlers::deleteTeamMember(const ApiRequest &r)
{
    QJsonObject *b = m_store.broker(r.param(QStringLiteral("brokerId")));
    if (!b || JsonFields::text(*b, "storeId").isEmpty())
        return ApiReply::refuse(QStringLiteral("成员不存在"));
    b->insert(QStringLiteral("storeId"), QString());
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("删除成功"));
}

ApiReply OrganizationHandlers::updateOrgPwd(const ApiRequest &r)
{
    QJsonObject *o = m_store.org(r.param(QStringLiteral("orgId")));
    if (!o)
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    const QString refusal = changePassword(*o, r.param(QStringLiteral("oldPwd")), r.param(QStringLiteral("pwd")));
    if (!refusal.isEmpty())
        return ApiReply::refuse(refusal);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("密码修改成功"));
}

bool OrganizationHandlers::RecordFilter::keeps(const QJsonObject &row) const
{
    const QDate day = QDate::fromString(JsonFields::text(row, "time").left(10), QStringLiteral("yyyy-MM-dd"));
    if ((from.isValid() && day < from) || (to.isValid() && day > to))
        return false;
    if (search.isEmpty())
        return true;
    return std::any_of(fields.cbegin(), fields.cend(), [&](const QString &key) {
        return row.value(key).toString().contains(search);
    });
}

std::optional<OrganizationHandlers::RecordFilter>
OrganizationHandlers::recordFilter(const ApiRequest &r, const QString &fromKey, const QString &toKey,
                                   const QString &fieldKey, const QList<QStringList> &fieldsByCode, ApiReply *refusal)
{
    RecordFilter filter;
    if (!readDate(r.param(fromKey), &filter.from) || !readDate(r.param(toKey), &filter.to)) {
        *refusal = ApiReply::refuse(QStringLiteral("日期格式不正确"));
        return std::nullopt;
    }
    const QString code = r.param(fieldKey).trimmed();
    bool numeric = false;
    const int index = code.isEmpty() ? 0 : code.toInt(&numeric);
    if ((!code.isEmpty() && !numeric) || index < 0 || index >= fieldsByCode.size()) {
        *refusal = ApiReply::refuse(QStringLiteral("查询条件不正确"));
        return std::nullopt;
    }
    filter.fields = fieldsByCode.at(index);
    filter.search = r.param(QStringLiteral("searchStr")).trimmed();
    return filter;
}

QList<QJsonObject> OrganizationHandlers::relationRows(const QJsonObject &broker, const QStringList &statuses)
{
    QList<QJsonObject> rows;
    for (const QJsonObject *c : m_store.customersOf(JsonFields::text(broker, "id"))) {
        for (const QJsonObject *rel : m_store.relationsOf(JsonFields::text(*c, "id"))) {
            if (!statuses.isEmpty() && !statuses.contains(JsonFields::text(*rel, "clientStatus")))
                continue;
            const QJsonObject *building = m_store.building(JsonFields::text(*rel, "buildingId"));
            const QJsonArray history = rel->value(QStringLiteral("historys")).toArray();
            rows.append(QJsonObject{
                {QStringLiteral("clientName"), JsonFields::text(*c, "name")},
                {QStringLiteral("buildingName"), building ? JsonFields::text(*building, "name") : QString()},
                {QStringLiteral("brokerName"), JsonFields::text(broker, "name")},
                {QStringLiteral("brokerPhone"), JsonFields::text(broker, "mphone")},
                {QStringLiteral("time"),
                 history.isEmpty() ? QString() : JsonFields::text(history.last().toObject(), "createTime")},
            });
        }
    }
    return rows;
}

QList<QJsonObject> OrganizationHandlers::commissionRows(const QJsonObject &broker)
{
    QList<QJsonObject> rows;
    const QString brokerId = JsonFields::text(broker, "id");
    for (const QJsonObject &c : std::as_const(m_store.commissions)) {
        if (JsonFields::text(c, "brokerId") != brokerId)
            continue;
        QJsonObject row = JsonFields::pick(c, {"clientName", "buildingName", "amount"});
        row.insert(QStringLiteral("brokerName"), JsonFields::text(broker, "name"));
        row.insert(QStringLiteral("brokerPhone"), JsonFields::text(broker, "mphone"));
        row.insert(QStringLiteral("time"), JsonFields::text(c, "createDate"));
        row.insert(QStringLiteral("brokerageStatus"), JsonFields::text(c, "status"));
        rows.append(row);
    }
    return rows;
}

ApiReply OrganizationHandlers::storeClientList(const ApiRequest &r, const StoreList &list)
{
    ApiReply refusal;
    const auto page = Paging::orgPage(r, 10, &refusal);
    if (!page)
        return refusal;
    const QString storeId = r.param(list.storeKey);
    if (!m_store.org(storeId))
        return ApiReply::refuse(QStringLiteral("门店不存在"));
    const auto filter = recordFilter(r, list.fromKey, list.toKey, list.fieldKey, kStoreSearchFields, &refusal);
    if (!filter)
        return refusal;
    QList<QJsonObject> rows;
    for (const QJsonObject *b : m_store.membersOf(storeId)) {
        for (const QJsonObject &row : relationRows(*b, list.statuses)) {
            if (filter->keeps(row))
                rows.append(row);
        }
    }
    const bool byBroker = r.param(QStringLiteral("rankType")) == QLatin1String("2");
    std::stable_sort(rows.begin(), rows.end(), [byBroker](const QJsonObject &a, const QJsonObject &b) {
        if (byBroker && JsonFields::text(a, "brokerName") != JsonFields::text(b, "brokerName"))
            return JsonFields::text(a, "brokerName") < JsonFields::text(b, "brokerName");
        return JsonFields::text(a, "time") > JsonFields::text(b, "time");
    });
    return ApiReply::ok(Paging::slice(JsonFields::array(rows), page->page, page->pageSize));
}

ApiReply OrganizationHandlers::recommendClientList(const ApiRequest &r)
{
    return storeClientList(r, {QStringLiteral("orgId"), QStringLiteral("startTime"), QStringLiteral("endTime"),
                               QStringLiteral("selectType"),
                               {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"),
                                QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("100")}});
}

ApiReply OrganizationHandlers::saleClientList(const ApiRequest &r)
{
    return storeClientList(r, {QStringLiteral("id"), QStringLiteral("date1"), QStringLiteral("date2"),
                               QStringLiteral("selectOption"), {QStringLiteral("70"), QStringLiteral("100")}});
}

ApiReply OrganizationHandlers::visitedClientList(const ApiRequest &r)
{
    return storeClientList(r, {QStringLiteral("id"), QStringLiteral("date1"), QStringLiteral("date2"),
                               QStringLiteral("selectType"),
                               {QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("100")}});
}

ApiReply OrganizationHandlers::filingClientList(const ApiRequest &r)
{
    return storeClientList(r, {QStringLiteral("Id"), QStringLiteral("date1"), QStringLiteral("date2"),
                               QStringLiteral("selectType"), {QStringLiteral("10"), QStringLiteral("30")}});
}

ApiReply OrganizationHandlers::clientListOfBroker(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::orgPage(r, 10, &refusal);
    if (!page)
        return refusal;
    const QJsonObject *b = m_store.broker(r.param(QStringLiteral("brokerId")));
    if (!b)
        return ApiReply::refuse(QStringLiteral("成员不存在"));
    const auto filter = recordFilter(r, QStringLiteral("date1"), QStringLiteral("date2"),
                                     QStringLiteral("selectOption"), kMemberSearchFields, &refusal);
    if (!filter)
        return refusal;
    // "" deals, "1" recommendations, "2" viewings, "3" commissions.
    const QString listType = r.param(QStringLiteral("listType")).trimmed();
    QList<QJsonObject> records;
    if (listType.isEmpty())
        records = relationRows(*b, {QStringLiteral("70"), QStringLiteral("100")});
    else if (listType == QLatin1String("1"))
        records = relationRows(*b, {});
    else if (listType == QLatin1String("2"))
        records = relationRows(*b, {QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("70"),
                                    QStringLiteral("100")});
    else if (listType == QLatin1String("3"))
        records = commissionRows(*b);
    else
        return ApiReply::refuse(QStringLiteral("列表类型不正确"));
    records.removeIf([&](const QJsonObject &row) { return !filter->keeps(row); });
    return ApiReply::ok(Paging::slice(JsonFields::array(records), page->page, page->pageSize));
}
