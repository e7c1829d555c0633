#include "OrganizationHandlers.h"

#include "CommissionHandlers.h"
#include "DataStore.h"
#include "Paging.h"
#include "RouteTable.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

const QString kApi = QStringLiteral("/broker");

QString s(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toVariant().toString();
}

int n(const QJsonObject &o, const char *key)
{
    return s(o, key).toInt();
}

bool readDate(const QString &text, QDate *date)
{
    if (text.trimmed().isEmpty()) {
        *date = QDate();
        return true;
    }
    *date = QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return date->isValid();
}

const QStringList kPending = {QStringLiteral("30")};
const QStringList kPaying = {QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60")};
const QStringList kPaid = {QStringLiteral("100")};

} // namespace

OrganizationHandlers::OrganizationHandlers(DataStore &store)
    : m_store(store)
{
}

void OrganizationHandlers::registerRoutes(RouteTable &routes)
{
    using std::bind_front;
    routes.add(kApi + "/rest/org/getOrgNumDetail", bind_front(&OrganizationHandlers::orgNumDetail, this));
    routes.add(kApi + "/rest/org/getOrgRankList", bind_front(&OrganizationHandlers::orgRankList, this));
    routes.add(kApi + "/rest/org/getSubOrgRankList", bind_front(&OrganizationHandlers::subOrgRankList, this));
    routes.add(kApi + "/rest/org/getSubOrgRankBySaleNum", bind_front(&OrganizationHandlers::subOrgRankBySaleNum, this));
    routes.add(kApi + "/rest/org/getSubOrgDetails", bind_front(&OrganizationHandlers::subOrgDetails, this));
    routes.add(kApi + "/rest/org/getOrgDetails", bind_front(&OrganizationHandlers::orgDetails, this));
    routes.add(kApi + "/rest/org/getSubOrgTeamListByOrderOrRecommend", bind_front(&OrganizationHandlers::teamList, this));
    routes.add(kApi + "/rest/org/addTeamMember", bind_front(&OrganizationHandlers::addTeamMember, this));
    routes.add(kApi + "/rest/org/deleteteamMember", bind_front(&OrganizationHandlers::deleteTeamMember, this));
    routes.add(kApi + "/rest/org/updateOrgPwd", bind_front(&OrganizationHandlers::updateOrgPwd, this));
    routes.add(kApi + "/rest/org/getSubOrgRecommendClientList", bind_front(&OrganizationHandlers::recommendClientList, this));
    routes.add(kApi + "/rest/org/getSubOrgSaleClientList", bind_front(&OrganizationHandlers::saleClientList, this));
    routes.add(kApi + "/rest/org/getSubOrgVisitedClientList", bind_front(&OrganizationHandlers::visitedClientList, this));
    routes.add(kApi + "/rest/org/getSubOrgFilingClientList", bind_front(&OrganizationHandlers::filingClientList, this));
    routes.add(kApi + "/rest/org/getClientListOfBroker", bind_front(&OrganizationHandlers::clientListOfBroker, this));
}

QList<QJsonObject *> OrganizationHandlers::organisations()
{
    QList<QJsonObject *> list;
    for (QJsonObject &o : m_store.orgs) {
        if (s(o, "orgType") == QLatin1String("1"))
            list.append(&o);
    }
    std::stable_sort(list.begin(), list.end(), [](const QJsonObject *a, const QJsonObject *b) {
        return n(*a, "saleNum") > n(*b, "saleNum");
    });
    return list;
}

QStringList OrganizationHandlers::memberIds(const QString &storeId)
{
    QStringList ids;
    for (const QJsonObject *b : m_store.membersOf(storeId))
        ids.append(s(*b, "id"));
    return ids;
}

int OrganizationHandlers::brokerNum(const QJsonObject &store)
{
    const qsizetype members = m_store.membersOf(s(store, "id")).size();
    return members > 0 ? int(members) : n(store, "brokerNum");
}

ApiReply OrganizationHandlers::orgNumDetail(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    const QJsonObject *org = m_store.org(id);
    if (!org || s(*org, "orgType") != QLatin1String("1"))
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    QStringList members;
    const QList<QJsonObject *> stores = m_store.storesOf(id);
    for (const QJsonObject *store : stores)
        members += memberIds(s(*store, "id"));
    const QList<QJsonObject *> ranked = organisations();
    const qsizetype rank = ranked.indexOf(const_cast<QJsonObject *>(org)) + 1;
    return ApiReply::ok(QJsonObject{
        {QStringLiteral("brokerageNum"), s(*org, "brokerageNum")},
        {QStringLiteral("saleNum"), s(*org, "saleNum")},
        {QStringLiteral("subOrgNum"), QString::number(stores.size())},
        {QStringLiteral("orgRank"), QString::number(rank)},
        {QStringLiteral("amount1"), CommissionHandlers::money(m_store.commissionSum(members, kPending))},
        {QStringLiteral("amount2"), CommissionHandlers::money(m_store.commissionSum(members, kPaying))},
        {QStringLiteral("amount3"), CommissionHandlers::money(m_store.commissionSum(members, kPaid))},
    });
}

ApiReply OrganizationHandlers::orgRankList(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::orgPage(r, 20, &refusal);
    if (!page)
        return refusal;
    QJsonArray rows;
    for (const QJsonObject *o : organisations()) {
        rows.append(QJsonObject{
            {QStringLiteral("id"), s(*o, "id")},
            {QStringLiteral("companyLogo"), r.absolute(s(*o, "companyLogo"))},
            {QStringLiteral("orgFullName"), s(*o, "orgFullName")},
            {QStringLiteral("subOrgNum"), QString::number(m_store.storesOf(s(*o, "id")).size())},
            {QStringLiteral("saleNum"), s(*o, "saleNum")},
            {QStringLiteral("brokerageNum"), s(*o, "brokerageNum")},
        });
    }
    return ApiReply::ok(Paging::slice(rows, page->page, page->pageSize));
}

ApiReply OrganizationHandlers::subOrgRankList(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::orgPage(r, 20, &refusal);
    if (!page)
        return refusal;
    const QString orgId = r.param(QStringLiteral("orgId"));
    const QJsonObject *org = m_store.org(orgId);
    if (!org || s(*org, "orgType") != QLatin1String("1"))
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    QList<QJsonObject *> stores = m_store.storesOf(orgId);
    std::stable_sort(stores.begin(), stores.end(), [](const QJsonObject *a, const QJsonObject *b) {
        return n(*a, "saleNum") > n(*b, "saleNum");
    });
    QJsonArray rows;
    for (const QJsonObject *st : stores) {
        rows.append(QJsonObject{
            {QStringLiteral("id"), s(*st, "id")},
            {QStringLiteral("companyLogo"), r.absolute(s(*st, "companyLogo"))},
            {QStringLiteral("orgFullName"), s(*st, "orgFullName")},
            {QStringLiteral("brokerNum"), QString::number(brokerNum(*st))},
            {QStringLiteral("saleNum"), s(*st, "saleNum")},
            {QStringLiteral("brokerageNum"), s(*st, "brokerageNum")},
        });
    }
    return ApiReply::ok(Paging::slice(rows, page->page, page->pageSize));
}

ApiReply OrganizationHandlers::subOrgRankBySaleNum(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::orgPage(r, 10, &refusal);
    if (!page)
        return refusal;
    const QString orgId = r.param(QStringLiteral("orgId"));
    const QJsonObject *org = m_store.org(orgId);
    if (!org || s(*org, "orgType") != QLatin1String("1"))
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    QList<QJsonObject *> stores = m_store.storesOf(orgId);
    std::stable_sort(stores.begin(), stores.end(), [](const QJsonObject *a, const QJsonObject *b) {
        return n(*a, "saleNum") > n(*b, "saleNum");
    });
    QJsonArray rows;
    for (const QJsonObject *st : stores) {
        rows.append(QJsonObject{{QStringLiteral("companyLogo"), r.absolute(s(*st, "companyLogo"))},
                                {QStringLiteral("orgFullName"), s(*st, "orgFullName")},
                                {QStringLiteral("saleNum"), s(*st, "saleNum")}});
    }
    return ApiReply::ok(Paging::slice(rows, page->page, page->pageSize));
}

ApiReply OrganizationHandlers::subOrgDetails(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("subOrgId"));
    const QJsonObject *store = m_store.org(id);
    if (!store || s(*store, "orgType") != QLatin1String("0"))
        return ApiReply::refuse(QStringLiteral("门店不存在"));
    QList<QJsonObject *> siblings = m_store.storesOf(s(*store, "spOrgID"));
    std::stable_sort(siblings.begin(), siblings.end(), [](const QJsonObject *a, const QJsonObject *b) {
        return n(*a, "saleNum") > n(*b, "saleNum");
    });
    const qsizetype rank = siblings.indexOf(const_cast<QJsonObject *>(store)) + 1;
    const QStringList members = memberIds(id);
    return ApiReply::ok(QJsonArray{QJsonObject{
        {QStringLiteral("spOrgID"), s(*store, "spOrgID")},
        {QStringLiteral("orgRank"), QString::number(rank)},
        {QStringLiteral("amount1"), CommissionHandlers::money(m_store.commissionSum(members, kPending))},
        {QStringLiteral("amount2"), CommissionHandlers::money(m_store.commissionSum(members, kPaying))},
        {QStringLiteral("amount3"), CommissionHandlers::money(m_store.commissionSum(members, kPaid))},
        {QStringLiteral("recommendSuccess"), s(*store, "recommendSuccess")},
        {QStringLiteral("visitSuccess"), s(*store, "visitSuccess")},
        {QStringLiteral("saleSuccess"), s(*store, "saleNum")},
    }});
}

ApiReply OrganizationHandlers::orgDetails(const ApiRequest &r)
{
    const QJsonObject *o = m_store.org(r.param(QStringLiteral("id")));
    if (!o)
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    QJsonObject details;
    for (const char *key : {"id", "orgFullName", "orgCode", "businessLicense", "bankName", "bankNo", "legalName",
                            "agentName"})
        details.insert(QLatin1String(key), s(*o, key));
    details.insert(QStringLiteral("companyLogo"), r.absolute(s(*o, "companyLogo")));
    return ApiReply::ok(details);
}

QJsonObject OrganizationHandlers::memberRow(const QJsonObject &b, const ApiRequest &r)
{
    const QString id = s(b, "id");
    return QJsonObject{
        {QStringLiteral("brokerId"), id},
        {QStringLiteral("photo"), r.absolute(s(b, "photosrc"))},
        {QStringLiteral("name"), s(b, "name")},
        {QStringLiteral("mPhone"), s(b, "mphone")},
        {QStringLiteral("wx"), s(b, "wx")},
        {QStringLiteral("qq"), s(b, "qq")},
        {QStringLiteral("email"), s(b, "email")},
        {QStringLiteral("saleNum"), QString::number(m_store.relationCount(id, {QStringLiteral("70"), QStringLiteral("100")}))},
        {QStringLiteral("amount"), CommissionHandlers::money(m_store.commissionSum({id}, kPaid))},
        {QStringLiteral("recommendNum"), QString::number(m_store.relationCount(id, {}))},
        {QStringLiteral("orderNum"), QString::number(m_store.relationCount(
                                         id, {QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"),
                                              QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("100")}))},
    };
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
    const QString key = type == QLatin1String("3")   ? QStringLiteral("recommendNum")
                        : type == QLatin1String("2") ? QStringLiteral("orderNum")
                                                     : QStringLiteral("saleNum");
    QList<QJsonObject> rows;
    for (const QJsonObject *b : m_store.membersOf(storeId))
        rows.append(memberRow(*b, r));
    std::stable_sort(rows.begin(), rows.end(), [&key](const QJsonObject &a, const QJsonObject &b) {
        return a.value(key).toString().toInt() > b.value(key).toString().toInt();
    });
    QJsonArray all;
    for (const QJsonObject &row : rows)
        all.append(row);
    return ApiReply::ok(Paging::slice(all, page->page, page->pageSize));
}

ApiReply OrganizationHandlers::addTeamMember(const ApiRequest &r)
{
    static const QRegularExpression phoneRe(QStringLiteral("^1\\d{10}$"));
    const QString storeId = r.param(QStringLiteral("subOrgId"));
    const QJsonObject *store = m_store.org(storeId);
    if (!store || s(*store, "orgType") != QLatin1String("0"))
        return ApiReply::refuse(QStringLiteral("门店不存在"));
    const QString superior = r.param(QStringLiteral("superOrgId"));
    if (!superior.isEmpty() && superior != s(*store, "spOrgID"))
        return ApiReply::refuse(QStringLiteral("上级机构不匹配"));
    const QString phone = r.param(QStringLiteral("mphone")).trimmed();
    const QString name = r.param(QStringLiteral("name")).trimmed();
    const QString password = r.param(QStringLiteral("password"));
    if (phone.isEmpty())
        return ApiReply::refuse(QStringLiteral("手机号码不能为空"));
    if (!phoneRe.match(phone).hasMatch())
        return ApiReply::refuse(QStringLiteral("手机号码格式不正确"));
    if (name.isEmpty())
        return ApiReply::refuse(QStringLiteral("姓名不能为空"));
    if (password.size() < 6)
        return ApiReply::refuse(QStringLiteral("密码至少6位"));
    if (m_store.brokerByPhone(phone))
        return ApiReply::refuse(QStringLiteral("该手机号已注册"));
    const QString id = DataStore::nextId(m_store.brokers, 10090);
    m_store.brokers.append(QJsonObject{
        {QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("mphone"), phone},
        {QStringLiteral("password"), password}, {QStringLiteral("screenName"), name},
        {QStringLiteral("photosrc"), QString()}, {QStringLiteral("approveState"), QStringLiteral("0")},
        {QStringLiteral("brokerType"), QStringLiteral("0")}, {QStringLiteral("isAgreed"), 1},
        {QStringLiteral("ranking"), QJsonValue()}, {QStringLiteral("level"), QJsonValue()},
        {QStringLiteral("mqq"), QString()}, {QStringLiteral("storeId"), storeId},
        {QStringLiteral("wx"), r.param(QStringLiteral("wx"))}, {QStringLiteral("qq"), r.param(QStringLiteral("qq"))},
        {QStringLiteral("email"), r.param(QStringLiteral("email"))},
    });
    m_store.registerDevice(id, r.param(QStringLiteral("deviceNum")));
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("添加成功"));
}

ApiReply OrganizationHandlers::deleteTeamMember(const ApiRequest &r)
{
    QJsonObject *b = m_store.broker(r.param(QStringLiteral("brokerId")));
    if (!b || s(*b, "storeId").isEmpty())
        return ApiReply::refuse(QStringLiteral("成员不存在"));
    b->insert(QStringLiteral("storeId"), QString());
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("删除成功"));
}

ApiReply OrganizationHandlers::updateOrgPwd(const ApiRequest &r)
{
    QJsonObject *o = m_store.org(r.param(QStringLiteral("orgId")));
    if (!o)
        return ApiReply::refuse(QStringLiteral("机构不存在"));
    if (s(*o, "password") != r.param(QStringLiteral("oldPwd")))
        return ApiReply::refuse(QStringLiteral("原密码错误"));
    const QString password = r.param(QStringLiteral("pwd"));
    if (password.size() < 6)
        return ApiReply::refuse(QStringLiteral("新密码至少6位"));
    o->insert(QStringLiteral("password"), password);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("密码修改成功"));
}

ApiReply OrganizationHandlers::storeClientList(const ApiRequest &r, const ClientFilter &f)
{
    ApiReply refusal;
    const auto page = Paging::orgPage(r, 10, &refusal);
    if (!page)
        return refusal;
    const QString storeId = r.param(f.storeKey);
    if (!m_store.org(storeId))
        return ApiReply::refuse(QStringLiteral("门店不存在"));
    QDate from, to;
    if (!readDate(r.param(f.fromKey), &from) || !readDate(r.param(f.toKey), &to))
        return ApiReply::refuse(QStringLiteral("日期格式不正确"));
    const QString field = r.param(f.fieldKey).trimmed();
    if (!field.isEmpty() && !QStringList{"1", "2", "3", "4"}.contains(field))
        return ApiReply::refuse(QStringLiteral("查询条件不正确"));
    const QString search = r.param(QStringLiteral("searchStr")).trimmed();
    const bool byBroker = r.param(QStringLiteral("rankType")) == QLatin1String("2");

    QList<QJsonObject> rows;
    for (const QJsonObject *b : m_store.membersOf(storeId)) {
        for (const QJsonObject *c : m_store.customersOf(s(*b, "id"))) {
            for (const QJsonObject *rel : m_store.relationsOf(s(*c, "id"))) {
                if (!f.statuses.contains(s(*rel, "clientStatus")))
                    continue;
                const QJsonObject *building = m_store.building(s(*rel, "buildingId"));
                const QJsonArray history = rel->value(QStringLiteral("historys")).toArray();
                const QString time = history.isEmpty() ? QString()
                                                       : history.last().toObject().value(QStringLiteral("createTime")).toString();
                const QJsonObject row{
                    {QStringLiteral("clientName"), s(*c, "name")},
                    {QStringLiteral("buildingName"), building ? s(*building, "name") : QString()},
                    {QStringLiteral("brokerName"), s(*b, "name")},
                    {QStringLiteral("brokerPhone"), s(*b, "mphone")},
                    {QStringLiteral("time"), time},
                };
                const QDate day = QDate::fromString(time.left(10), QStringLiteral("yyyy-MM-dd"));
                if ((from.isValid() && day < from) || (to.isValid() && day > to))
                    continue;
                if (!search.isEmpty()) {
                    const QStringList fields = field == QLatin1String("1")   ? QStringList{s(row, "brokerName")}
                                               : field == QLatin1String("2") ? QStringList{s(row, "clientName")}
                                               : field == QLatin1String("3") ? QStringList{s(row, "buildingName")}
                                               : field == QLatin1String("4") ? QStringList{s(row, "brokerPhone")}
                                                                             : QStringList{s(row, "brokerName"), s(row, "clientName"),
                                                                                           s(row, "buildingName"), s(row, "brokerPhone")};
                    bool hit = false;
                    for (const QString &text : fields)
                        hit = hit || text.contains(search);
                    if (!hit)
                        continue;
                }
                rows.append(row);
            }
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [byBroker](const QJsonObject &a, const QJsonObject &b) {
        if (byBroker && s(a, "brokerName") != s(b, "brokerName"))
            return s(a, "brokerName") < s(b, "brokerName");
        return s(a, "time") > s(b, "time");
    });
    QJsonArray all;
    for (const QJsonObject &row : rows)
        all.append(row);
    return ApiReply::ok(Paging::slice(all, page->page, page->pageSize));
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
    const QString brokerId = r.param(QStringLiteral("brokerId"));
    const QJsonObject *b = m_store.broker(brokerId);
    if (!b)
        return ApiReply::refuse(QStringLiteral("成员不存在"));
    QDate from, to;
    if (!readDate(r.param(QStringLiteral("date1")), &from) || !readDate(r.param(QStringLiteral("date2")), &to))
        return ApiReply::refuse(QStringLiteral("日期格式不正确"));
    const QString option = r.param(QStringLiteral("selectOption")).trimmed();
    if (!option.isEmpty() && option != QLatin1String("1") && option != QLatin1String("2"))
        return ApiReply::refuse(QStringLiteral("查询条件不正确"));
    const QString listType = r.param(QStringLiteral("listType")).trimmed();
    if (!QStringList{"", "1", "2", "3"}.contains(listType))
        return ApiReply::refuse(QStringLiteral("列表类型不正确"));
    const QString search = r.param(QStringLiteral("searchStr")).trimmed();

    auto keep = [&](const QJsonObject &row) {
        const QDate day = QDate::fromString(s(row, "time").left(10), QStringLiteral("yyyy-MM-dd"));
        if ((from.isValid() && day < from) || (to.isValid() && day > to))
            return false;
        if (search.isEmpty())
            return true;
        if (option == QLatin1String("1"))
            return s(row, "clientName").contains(search);
        if (option == QLatin1String("2"))
            return s(row, "buildingName").contains(search);
        return s(row, "clientName").contains(search) || s(row, "buildingName").contains(search);
    };

    QJsonArray rows;
    if (listType == QLatin1String("3")) {
        for (const QJsonObject &c : std::as_const(m_store.commissions)) {
            if (s(c, "brokerId") != brokerId)
                continue;
            const QJsonObject row{
                {QStringLiteral("clientName"), s(c, "clientName")},
                {QStringLiteral("buildingName"), s(c, "buildingName")},
                {QStringLiteral("brokerName"), s(*b, "name")},
                {QStringLiteral("brokerPhone"), s(*b, "mphone")},
                {QStringLiteral("time"), s(c, "createDate")},
                {QStringLiteral("amount"), s(c, "amount")},
                {QStringLiteral("brokerageStatus"), s(c, "status")},
            };
            if (keep(row))
                rows.append(row);
        }
    } else {
        const QStringList statuses = listType == QLatin1String("1")
                                         ? QStringList{}
                                         : listType == QLatin1String("2")
                                               ? QStringList{"50", "60", "70", "100"}
                                               : QStringList{"70", "100"};
        for (const QJsonObject *c : m_store.customersOf(brokerId)) {
            for (const QJsonObject *rel : m_store.relationsOf(s(*c, "id"))) {
                if (!statuses.isEmpty() && !statuses.contains(s(*rel, "clientStatus")))
                    continue;
                const QJsonObject *building = m_store.building(s(*rel, "buildingId"));
                const QJsonArray history = rel->value(QStringLiteral("historys")).toArray();
                const QJsonObject row{
                    {QStringLiteral("clientName"), s(*c, "name")},
                    {QStringLiteral("buildingName"), building ? s(*building, "name") : QString()},
                    {QStringLiteral("brokerName"), s(*b, "name")},
                    {QStringLiteral("brokerPhone"), s(*b, "mphone")},
                    {QStringLiteral("time"), history.isEmpty() ? QString() : history.last().toObject().value(QStringLiteral("createTime")).toString()},
                };
                if (keep(row))
                    rows.append(row);
            }
        }
    }
    return ApiReply::ok(Paging::slice(rows, page->page, page->pageSize));
}
