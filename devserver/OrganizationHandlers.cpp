/*
 * Answers the organisation and store screens: rankings by units sold, the summary of a store or an
 * organisation, a store's team and changes to it, and the customer record lists of a store or a
 * member. Each handler that shows figures builds one OrgFigures for the request and reads its
 * tallies through that object, so a broker, store or organisation is counted at most once per
 * request. Record lists check the request with recordFilter() and take each broker's relation
 * records from keptRecords(). They then give Paging::slice a count and a callback, so only the
 * rows of the requested page become JSON.
 */
#include "OrganizationHandlers.h"

#include "BoundedNumber.h"
#include "DataStore.h"
#include "JsonFields.h"
#include "Paging.h"

#include <QJsonArray>

#include <algorithm>
#include <numeric>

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

// A blank text means no bound: the date is set invalid and the read still succeeds. Otherwise only
// the first ten characters after trimming are parsed, so a time after the day is ignored, and text
// not in yyyy-MM-dd form fails.
bool readDate(const QString &text, QDate *date)
{
    if (text.trimmed().isEmpty()) {
        *date = QDate();
        return true;
    }
    *date = QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return date->isValid();
}

// Both tests answer false for a null pointer, so handlers can pass a lookup result straight in;
// orgType "1" marks an organisation, "0" a store.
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

// The pointers point into m_store.orgs and stay valid only while that list keeps its size.
QList<QJsonObject *> OrganizationHandlers::organisations(const OrgFigures &figures)
{
    QList<QJsonObject *> list;
    for (QJsonObject &o : m_store.orgs) {
        if (isOrganisation(&o))
            list.append(&o);
    }
    // Ranked by each organisation's sold tally, highest first.
    sortBySales(list, [&](const QString &id) { return figures.organisation(id); });
    return list;
}

QList<QJsonObject *> OrganizationHandlers::storesBySales(const QString &orgId, const OrgFigures &figures)
{
    QList<QJsonObject *> stores = m_store.storesOf(orgId);
    sortBySales(stores, [&](const QString &id) { return figures.store(id); });
    return stores;
}

void OrganizationHandlers::sortBySales(QList<QJsonObject *> &orgs,
                                       const std::function<OrgFigures::Tally(const QString &)> &tally)
{
    // Each one's sold units read once, then sorted.
    QList<QPair<qint64, QJsonObject *>> keyed;
    keyed.reserve(orgs.size());
    // The tally callback runs once per row here, not once per comparison inside the sort.
    for (QJsonObject *o : std::as_const(orgs))
        keyed.append({tally(JsonFields::text(*o, "id")).sold, o});
    // Stable and descending: sold counts 5, 7, 5 give 7, the first 5, then the second 5, so ties
    // keep table order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        orgs[i] = keyed.at(i).second;
}

void OrganizationHandlers::insertAmounts(QJsonObject &summary, const OrgFigures::Tally &tally)
{
    // Tab i goes to key amount{i+1}: waiting to amount1, being paid to amount2, paid to amount3.
    for (size_t i = 0; i < tally.tabCents.size(); ++i)
        summary.insert(QStringLiteral("amount%1").arg(i + 1), BoundedNumber::money(tally.tabCents[i]));
}

ApiReply OrganizationHandlers::orgNumDetail(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    QJsonObject *org = m_store.org(id);
    if (!isOrganisation(org))
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    const OrgFigures figures(m_store);
    const OrgFigures::Tally tally = figures.organisation(id);
    // orgRank is the 1-based position of this org pointer in the sales order; indexOf compares
    // addresses, so a pointer not in the list gives 0.
    QJsonObject summary{
        {QStringLiteral("brokerageNum"), BoundedNumber::money(tally.commissionCents())},
        {QStringLiteral("saleNum"), QString::number(tally.sold)},
        {QStringLiteral("subOrgNum"), QString::number(m_store.storesOf(id).size())},
        {QStringLiteral("orgRank"), QString::number(organisations(figures).indexOf(org) + 1)},
    };
    insertAmounts(summary, tally);
    return ApiReply::ok(summary);
}

ApiReply OrganizationHandlers::orgRankList(const ApiRequest &r)
{
    ApiReply refusal;
    // Paging::orgPage gets 20 as the page size; on bad paging it fills refusal and returns
    // nothing.
    const auto page = Paging::orgPage(r, 20, &refusal);
    if (!page)
        return refusal;
    const OrgFigures figures(m_store);
    QJsonArray rows;
    // Every organisation gets a row before the page is cut, since the order depends on every sold
    // count.
    for (const QJsonObject *o : organisations(figures)) {
        const QString id = JsonFields::text(*o, "id");
        const OrgFigures::Tally tally = figures.organisation(id);
        QJsonObject row = JsonFields::pick(*o, {"id", "orgFullName"});
        row.insert(QStringLiteral("saleNum"), QString::number(tally.sold));
        row.insert(QStringLiteral("brokerageNum"), BoundedNumber::money(tally.commissionCents()));
        row.insert(QStringLiteral("companyLogo"), r.absolute(JsonFields::text(*o, "companyLogo")));
        row.insert(QStringLiteral("subOrgNum"), QString::number(m_store.storesOf(id).size()));
        rows.append(row);
    }
    return ApiReply::ok(Paging::slice(rows, page->page, page->pageSize));
}

// Shared by both store rankings: each row is built with all fields, then JsonFields::only cuts it
// down to the caller's keys.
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
    const OrgFigures figures(m_store);
    QJsonArray rows;
    for (const QJsonObject *st : storesBySales(orgId, figures)) {
        const OrgFigures::Tally tally = figures.store(JsonFields::text(*st, "id"));
        QJsonObject row = JsonFields::pick(*st, {"id", "orgFullName"});
        row.insert(QStringLiteral("saleNum"), QString::number(tally.sold));
        row.insert(QStringLiteral("brokerageNum"), BoundedNumber::money(tally.commissionCents()));
        row.insert(QStringLiteral("companyLogo"), r.absolute(JsonFields::text(*st, "companyLogo")));
        // brokerNum is the store tally's members, the number of broker rows naming the store.
        row.insert(QStringLiteral("brokerNum"), QString::number(tally.members));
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
    // Page size 10, with only the logo, the name and the sold count.
    return storeRanking(r, 10, {"companyLogo", "orgFullName", "saleNum"});
}

ApiReply OrganizationHandlers::subOrgDetails(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("subOrgId"));
    QJsonObject *store = m_store.org(id);
    if (!isStore(store))
        return ApiReply::refuse(QStringLiteral("门店不存在"));
    const OrgFigures figures(m_store);
    const OrgFigures::Tally tally = figures.store(id);
    // orgRank ranks the store among the stores of its own superior organisation, 1-based.
    QJsonObject summary{
        {QStringLiteral("spOrgID"), JsonFields::text(*store, "spOrgID")},
        {QStringLiteral("recommendSuccess"), QString::number(tally.recommended)},
        {QStringLiteral("visitSuccess"), QString::number(tally.viewed)},
        {QStringLiteral("saleSuccess"), QString::number(tally.sold)},
        {QStringLiteral("orgRank"),
         QString::number(storesBySales(JsonFields::text(*store, "spOrgID"), figures).indexOf(store) + 1)},
    };
    insertAmounts(summary, tally);
    // The summary is sent as a one-element array.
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
    // Any org row answers, store or organisation, as orgType is not checked here.
    const QJsonObject *o = std::as_const(m_store).org(r.param(QStringLiteral("id")));
    if (!o)
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    return ApiReply::ok(details(*o, r));
}

QJsonObject OrganizationHandlers::memberRow(const QJsonObject &b, const OrgFigures &figures, const ApiRequest &r)
{
    const QString id = JsonFields::text(b, "id");
    // Each member row reports sold as saleNum, viewed as orderNum, recommended as recommendNum,
    // and the three commission tabs together as amount.
    const OrgFigures::Tally tally = figures.broker(id);
    QJsonObject row = JsonFields::pick(b, {"name", "wx", "qq", "email"});
    row.insert(QStringLiteral("brokerId"), id);
    row.insert(QStringLiteral("photo"), r.absolute(JsonFields::text(b, "photosrc")));
    row.insert(QStringLiteral("mPhone"), JsonFields::text(b, "mphone"));
    row.insert(QStringLiteral("saleNum"), QString::number(tally.sold));
    row.insert(QStringLiteral("amount"), BoundedNumber::money(tally.commissionCents()));
    row.insert(QStringLiteral("recommendNum"), QString::number(tally.recommended));
    row.insert(QStringLiteral("orderNum"), QString::number(tally.viewed));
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
    // queryType 3 sorts by recommendNum, 2 by orderNum, and anything else, including an empty
    // value, by saleNum.
    const char *key = type == QLatin1String("3")   ? "recommendNum"
                      : type == QLatin1String("2") ? "orderNum"
                                                   : "saleNum";
    const OrgFigures figures(m_store);
    QList<QJsonObject> rows;
    // Every member row is built and sorted before the page is cut.
    for (const QJsonObject *b : m_store.membersOf(storeId))
        rows.append(memberRow(*b, figures, r));
    JsonFields::sortByNumber(rows, key);
    return ApiReply::ok(Paging::slice(JsonFields::array(rows), page->page, page->pageSize));
}

ApiReply OrganizationHandlers::addTeamMember(const ApiRequest &r)
{
    const QString storeId = r.param(QStringLiteral("subOrgId"));
    const QJsonObject *store = std::as_const(m_store).org(storeId);
    if (!isStore(store))
        return ApiReply::refuse(QStringLiteral("门店不存在"));
    const QString superior = r.param(QStringLiteral("superOrgId"));
    // The superior organisation is optional; when given, it must equal the store's spOrgID.
    if (!superior.isEmpty() && superior != JsonFields::text(*store, "spOrgID"))
        return ApiReply::refuse(QStringLiteral("上级机构不匹配"));
    // Phone and name are trimmed; the password is passed on as given.
    const QString phone = r.param(QStringLiteral("mphone")).trimmed();
    const QString name = r.param(QStringLiteral("name")).trimmed();
    const QString password = r.param(QStringLiteral("password"));
    if (name.isEmpty())
        return ApiReply::refuse(QStringLiteral("姓名不能为空"));
    // checkNewBroker answers an empty text when the phone and password are accepted, otherwise the
    // refusal text.
    const QString refusal = checkNewBroker(phone, password);
    if (!refusal.isEmpty())
        return ApiReply::refuse(refusal);
    // The new broker joins the team through its storeId, and its screenName starts out as its
    // name.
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
    // A broker with an empty storeId is refused as no member, so deleting the same member twice
    // refuses the second time.
    if (!b || JsonFields::text(*b, "storeId").isEmpty())
        return ApiReply::refuse(QStringLiteral("成员不存在"));
    // The broker row stays; only its storeId is cleared, which takes it out of the store's team
    // and the store's figures.
    b->insert(QStringLiteral("storeId"), QString());
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("删除成功"));
}

ApiReply OrganizationHandlers::updateOrgPwd(const ApiRequest &r)
{
    QJsonObject *o = m_store.org(r.param(QStringLiteral("orgId")));
    if (!o)
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    // changePassword answers an empty text on success, otherwise the refusal text.
    const QString refusal = changePassword(*o, r.param(QStringLiteral("oldPwd")), r.param(QStringLiteral("pwd")));
    if (!refusal.isEmpty())
        return ApiReply::refuse(refusal);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("密码修改成功"));
}

bool OrganizationHandlers::RecordFilter::keeps(const QString &time, const std::function<QString(const QString &)> &field) const
{
    // The day is read only when a bound is set, and only from the first ten characters of time;
    // both bounds are inclusive.
    if (from.isValid() || to.isValid()) {
        const QDate day = QDate::fromString(time.left(10), QStringLiteral("yyyy-MM-dd"));
        if ((from.isValid() && day < from) || (to.isValid() && day > to))
            return false;
    }
    // With no search text, every record within the dates passes; otherwise at least one of the
    // filter's fields must contain the text, case-sensitively.
    if (search.isEmpty())
        return true;
    return std::any_of(fields.cbegin(), fields.cend(), [&](const QString &key) { return field(key).contains(search); });
}

QJsonObject OrganizationHandlers::Record::json() const
{
    return QJsonObject{
        {QStringLiteral("clientName"), clientName},   {QStringLiteral("buildingName"), buildingName},
        {QStringLiteral("brokerName"), brokerName},   {QStringLiteral("brokerPhone"), brokerPhone},
        {QStringLiteral("time"), time},
    };
}

std::optional<OrganizationHandlers::RecordFilter>
OrganizationHandlers::recordFilter(const ApiRequest &r, const QString &fromKey, const QString &toKey,
                                   const QString &fieldKey, const QList<QStringList> &fieldsByCode, ApiReply *refusal)
{
    RecordFilter filter;
    // Both dates are checked before the search code, so a bad date is reported even when the code
    // is bad too.
    if (!readDate(r.param(fromKey), &filter.from) || !readDate(r.param(toKey), &filter.to)) {
        *refusal = ApiReply::refuse(QStringLiteral("日期格式不正确"));
        return std::nullopt;
    }
    const QString code = r.param(fieldKey).trimmed();
    bool numeric = false;
    // An empty code picks entry 0, all fields; a code of "7" against the five store entries, or
    // "x", is refused.
    const int index = code.isEmpty() ? 0 : code.toInt(&numeric);
    if ((!code.isEmpty() && !numeric) || index < 0 || index >= fieldsByCode.size()) {
        *refusal = ApiReply::refuse(QStringLiteral("查询条件不正确"));
        return std::nullopt;
    }
    filter.fields = fieldsByCode.at(index);
    filter.search = r.param(QStringLiteral("searchStr")).trimmed();
    return filter;
}

DataStore::RelationRecords OrganizationHandlers::relationRecords(const QJsonObject &broker, const QStringList &statuses)
{
    DataStore::RelationRecords records;
    // Walks the broker's customers through the customer index and each customer's relations
    // through the relation index, keeping those whose clientStatus is in statuses; rows stay in
    // index order.
    for (const qsizetype c : m_store.rowsOf(m_store.customers, QStringLiteral("brokerId"), JsonFields::text(broker, "id"))) {
        const QJsonObject &customer = m_store.customers.at(c);
        for (const qsizetype at : m_store.rowsOf(m_store.relations, QStringLiteral("clientId"), JsonFields::text(customer, "id"))) {
            const QJsonObject &rel = m_store.relations.at(at);
            if (!statuses.contains(JsonFields::text(rel, "clientStatus")))
                continue;
            const QJsonArray history = rel.value(QStringLiteral("historys")).toArray();
            // A record holds the customer and relation positions and the createTime of the last
            // history entry, or an empty time when there is no history.
            records.rows.append({c, at, history.isEmpty() ? QString() : JsonFields::text(history.last().toObject(), "createTime")});
        }
    }
    // newestFirst holds positions into rows, sorted stably by time text in descending order; texts
    // in one format sort as times, and empty times go last.
    records.newestFirst.resize(records.rows.size());
    std::iota(records.newestFirst.begin(), records.newestFirst.end(), 0);
    std::stable_sort(records.newestFirst.begin(), records.newestFirst.end(),
                     [&](qsizetype a, qsizetype b) { return records.rows.at(a).time > records.rows.at(b).time; });
    return records;
}

DataStore::RelationRecords OrganizationHandlers::keptRecords(const QJsonObject &broker, const QStringList &statuses,
                                                             const OrgFigures &figures)
{
    const QString id = JsonFields::text(broker, "id");
    // Records are reused only for a non-empty id of a broker this request did not change, and only
    // while no building row is uncommitted.
    const bool keep = !id.isEmpty() && !figures.changedNow(id) && m_store.uncommittedRows(m_store.buildings).isEmpty();
    // The key joins statuses in the order given, so the same states in another order are cached
    // separately.
    const QString statesKey = statuses.join(QLatin1Char(','));
    if (keep) {
        const auto byBroker = m_store.m_relationRecords.constFind(id);
        if (byBroker != m_store.m_relationRecords.constEnd()) {
            const auto byStates = byBroker->constFind(statesKey);
            if (byStates != byBroker->constEnd())
                return *byStates;
        }
    }
    DataStore::RelationRecords records = relationRecords(broker, statuses);
    if (keep)
        m_store.m_relationRecords[id].insert(statesKey, records);
    return records;
}

QString OrganizationHandlers::buildingName(const DataStore::RelationRecord &row) const
{
    // Looks the building up by the relation's buildingId; a missing building gives an empty name.
    const QJsonObject *building =
        std::as_const(m_store).building(JsonFields::text(m_store.relations.at(row.relation), "buildingId"));
    return building ? JsonFields::text(*building, "name") : QString();
}

QJsonObject OrganizationHandlers::recordJson(const DataStore::RelationRecord &row, const QString &brokerName,
                                             const QString &brokerPhone) const
{
    return Record{JsonFields::text(m_store.customers.at(row.customer), "name"), buildingName(row), brokerName,
                  brokerPhone, row.time}
        .json();
}

QString OrganizationHandlers::recordField(const DataStore::RelationRecord &row, const QString &brokerName,
                                          const QString &brokerPhone, const QString &key) const
{
    // Answers the same values recordJson() shows, so the search matches what the list displays; an
    // unknown key gives an empty text.
    if (key == QLatin1String("clientName"))
        return JsonFields::text(m_store.customers.at(row.customer), "name");
    if (key == QLatin1String("buildingName"))
        return buildingName(row);
    if (key == QLatin1String("brokerName"))
        return brokerName;
    if (key == QLatin1String("brokerPhone"))
        return brokerPhone;
    return key == QLatin1String("time") ? row.time : QString();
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
    // Each member's records newest first (kept between requests), those
    // the filter keeps, merged in the order of a stable sort of all of
    // them: by member name first for rankType 2, newest first, then member
    // order and the order within a member. Only the page becomes JSON.
    struct Member
    {
        QList<DataStore::RelationRecord> rows;
        QString name;
        QString phone;
        QList<qsizetype> kept; // positions in `rows`
        qsizetype next = 0;    // in `kept`
    };
    // One OrgFigures serves all members, so each changedNow() check reads the same changed set.
    const OrgFigures figures(m_store);
    // Without dates or search, every record is kept and newestFirst is used as it is.
    const bool filtering = filter->from.isValid() || filter->to.isValid() || !filter->search.isEmpty();
    QList<Member> members;
    qsizetype total = 0;
    // Members are walked in broker index order, which sets the tie order of the merge.
    for (const qsizetype at : m_store.rowsOf(m_store.brokers, QStringLiteral("storeId"), storeId)) {
        const QJsonObject &b = m_store.brokers.at(at);
        Member m;
        m.name = JsonFields::text(b, "name");
        m.phone = JsonFields::text(b, "mphone");
        const DataStore::RelationRecords records = keptRecords(b, list.statuses, figures);
        m.rows = records.rows;
        if (!filtering) {
            m.kept = records.newestFirst;
        } else {
            for (const qsizetype i : records.newestFirst) {
                const DataStore::RelationRecord &row = m.rows.at(i);
                if (filter->keeps(row.time, [&](const QString &key) { return recordField(row, m.name, m.phone, key); }))
                    m.kept.append(i);
            }
        }
        // total counts the kept records of all members, which is the length of the merged list.
        total += m.kept.size();
        members.append(std::move(m));
    }
    const bool byBroker = r.param(QStringLiteral("rankType")) == QLatin1String("2");
    // The next record in the merged order, advancing its member.
    const auto takeNext = [&]() -> QJsonObject {
        // Scans every member with records left and keeps the one that comes first: by name when
        // byBroker holds and the names differ, otherwise by the later time; equal keys keep the
        // lower member index.
        qsizetype best = -1;
        for (qsizetype k = 0; k < members.size(); ++k) {
            const Member &m = members.at(k);
            if (m.next >= m.kept.size())
                continue;
            if (best < 0) {
                best = k;
                continue;
            }
            const Member &b = members.at(best);
            const QString &time = m.rows.at(m.kept.at(m.next)).time;
            const QString &bestTime = b.rows.at(b.kept.at(b.next)).time;
            // With rankType 2, member "A" with times t2 > t1 and member "B" with t3 > t2 give A's
            // t2, A's t1, then B's t3; without rankType 2 the order is t3, t2, t1.
            const bool before = byBroker && m.name != b.name ? m.name < b.name : time > bestTime;
            if (before)
                best = k;
        }
        Member &m = members[best];
        // Advances the member's cursor, so each record is taken once.
        const DataStore::RelationRecord &row = m.rows.at(m.kept.at(m.next++));
        return recordJson(row, m.name, m.phone);
    };
    // taken counts the records consumed so far; the callback skips records up to i and then takes
    // record i, which needs indexes asked for in rising order.
    qsizetype taken = 0;
    return ApiReply::ok(Paging::slice(total, page->page, page->pageSize, [&](qsizetype i) {
        while (taken < i) {
            takeNext();
            ++taken;
        }
        ++taken;
        return takeNext();
    }));
}

ApiReply OrganizationHandlers::recommendClientList(const ApiRequest &r)
{
    // Recommendations read the store from orgId, the dates from startTime and endTime, and the
    // search code from selectType.
    return storeClientList(r, {QStringLiteral("orgId"), QStringLiteral("startTime"), QStringLiteral("endTime"),
                               QStringLiteral("selectType"), OrgFigures::recommendedStates()});
}

ApiReply OrganizationHandlers::saleClientList(const ApiRequest &r)
{
    // Sales read the store from id and the search code from selectOption.
    return storeClientList(r, {QStringLiteral("id"), QStringLiteral("date1"), QStringLiteral("date2"),
                               QStringLiteral("selectOption"), OrgFigures::soldStates()});
}

ApiReply OrganizationHandlers::visitedClientList(const ApiRequest &r)
{
    return storeClientList(r, {QStringLiteral("id"), QStringLiteral("date1"), QStringLiteral("date2"),
                               QStringLiteral("selectType"), OrgFigures::viewedStates()});
}

ApiReply OrganizationHandlers::filingClientList(const ApiRequest &r)
{
    // Filings read the store from Id and take states 10 and 30, the same states as the first group
    // of customerGroups().
    return storeClientList(r, {QStringLiteral("Id"), QStringLiteral("date1"), QStringLiteral("date2"),
                               QStringLiteral("selectType"), {QStringLiteral("10"), QStringLiteral("30")}});
}

ApiReply OrganizationHandlers::clientListOfBroker(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::orgPage(r, 10, &refusal);
    if (!page)
        return refusal;
    const QJsonObject *b = std::as_const(m_store).broker(r.param(QStringLiteral("brokerId")));
    if (!b)
        return ApiReply::refuse(QStringLiteral("成员不存在"));
    const auto filter = recordFilter(r, QStringLiteral("date1"), QStringLiteral("date2"),
                                     QStringLiteral("selectOption"), kMemberSearchFields, &refusal);
    if (!filter)
        return refusal;
    // "" deals, "1" recommendations, "2" viewings, "3" commissions.
    const QString listType = r.param(QStringLiteral("listType")).trimmed();
    const bool filtering = filter->from.isValid() || filter->to.isValid() || !filter->search.isEmpty();
    const QString brokerName = JsonFields::text(*b, "name");
    const QString brokerPhone = JsonFields::text(*b, "mphone");
    if (listType == QLatin1String("3")) {
        // The rows the member's commission figure adds up: the commission
        // tabs', in table order; only the page becomes JSON.
        QList<qsizetype> rows = m_store.commissionRowsIn(JsonFields::text(*b, "id"), OrgFigures::commissionStatuses());
        if (filtering) {
            // Filtered on createDate, with the search fields read straight from the commission row
            // by key.
            rows.removeIf([&](qsizetype at) {
                const QJsonObject &c = m_store.commissions.at(at);
                return !filter->keeps(JsonFields::text(c, "createDate"),
                                      [&c](const QString &key) { return c.value(key).toVariant().toString(); });
            });
        }
        return ApiReply::ok(Paging::slice(rows.size(), page->page, page->pageSize, [&](qsizetype i) {
            const QJsonObject &c = m_store.commissions.at(rows.at(i));
            QJsonObject row = JsonFields::pick(c, {"clientName", "buildingName"});
            // Each amount goes through cents and back to money, the same path the tab sums take.
            row.insert(QStringLiteral("amount"), BoundedNumber::money(BoundedNumber::cents(c.value(QStringLiteral("amount")))));
            row.insert(QStringLiteral("brokerName"), brokerName);
            row.insert(QStringLiteral("brokerPhone"), brokerPhone);
            row.insert(QStringLiteral("time"), JsonFields::text(c, "createDate"));
            row.insert(QStringLiteral("brokerageStatus"), JsonFields::text(c, "status"));
            return row;
        }));
    }
    QStringList statuses;
    if (listType.isEmpty())
        statuses = OrgFigures::soldStates();
    else if (listType == QLatin1String("1"))
        statuses = OrgFigures::recommendedStates();
    else if (listType == QLatin1String("2"))
        statuses = OrgFigures::viewedStates();
    else
        return ApiReply::refuse(QStringLiteral("列表类型不正确"));
    // The member's records in table order (kept between requests).
    const DataStore::RelationRecords records = keptRecords(*b, statuses, OrgFigures(m_store));
    // The temporary OrgFigures serves only changedNow() inside keptRecords(). These are positions
    // into records.rows that pass the filter, in table order, unlike the newest-first store lists.
    QList<qsizetype> kept;
    if (filtering) {
        for (qsizetype i = 0; i < records.rows.size(); ++i) {
            const DataStore::RelationRecord &row = records.rows.at(i);
            if (filter->keeps(row.time, [&](const QString &key) { return recordField(row, brokerName, brokerPhone, key); }))
                kept.append(i);
        }
    }
    // Unfiltered, page index i is row i itself.
    return ApiReply::ok(Paging::slice(filtering ? kept.size() : records.rows.size(), page->page, page->pageSize, [&](qsizetype i) {
        const DataStore::RelationRecord &row = records.rows.at(filtering ? kept.at(i) : i);
        return recordJson(row, brokerName, brokerPhone);
    }));
}
