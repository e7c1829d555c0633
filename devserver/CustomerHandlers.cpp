/*
 * Answers a broker's customer requests: paged customer lists filtered by relation state or by the
 * isVip flag, a search by name or phone, one customer's detail with each building relation and its
 * history, and recommending or booking a customer for a building. Lists read the data store's
 * indexes through rowsOf and customerRowsIn, and build each reply row with row() only through the
 * callback handed to Paging::pathPage. Recommendation and booking both go through addRelation.
 * addRelation checks the input and refuses when another broker holds a live relation for that
 * phone and building. It then reuses or creates this broker's customer row and creates or advances
 * the relation.
 */
#include "CustomerHandlers.h"

#include "DataStore.h"
#include "JsonFields.h"
#include "Paging.h"
#include "ServerClock.h"

#include <QDate>
#include <QJsonArray>

#include <algorithm>

namespace {

// A new relation's protectTime is today plus this many days, written as a date only; a relation
// that is moved on to a later status keeps the protectTime it already had.
constexpr int kProtectDays = 30;

// Refusals of recommend and book also carry "result": false, matching the "result": true that
// their success replies add.
ApiReply refuseFalse(const QString &text)
{
    return ApiReply::refuse(text).with(QStringLiteral("result"), false);
}

} // namespace

void CustomerHandlers::registerRoutes(RouteTable &routes)
{
    add(routes, "/rest/broker/brokerClientList1/{page}", &CustomerHandlers::clientList);
    add(routes, "/rest/broker/getBrokerClientinfo", &CustomerHandlers::clientInfo);
    add(routes, "/rest/broker/searchClient/{page}", &CustomerHandlers::searchClient);
    add(routes, "/rest/broker/brokerRecommendClient", &CustomerHandlers::recommend);
    add(routes, "/rest/broker/beSpeakedClientByBroker", &CustomerHandlers::book);
}

QJsonObject CustomerHandlers::row(const QJsonObject &c, const QStringList &states, const ApiRequest &r)
{
    // Every relation of the customer is fetched: the state filter only decides which building name
    // is shown, while buildingNum counts all of them, filtered or not.
    const QList<qsizetype> relations = m_store.rowsOf(m_store.relations, QStringLiteral("clientId"), JsonFields::text(c, "id"));
    QString buildingName;
    for (const qsizetype at : relations) {
        const QJsonObject &rel = m_store.relations.at(at);
        if (!states.isEmpty() && !states.contains(JsonFields::text(rel, "clientStatus")))
            continue;
        // The const overload of building() is used so this read goes through no non-const accessor
        // of the store. When several relations pass the filter, the last one's building name wins,
        // and a relation whose building is unknown leaves the previous name.
        if (const QJsonObject *b = std::as_const(m_store).building(JsonFields::text(rel, "buildingId")))
            buildingName = JsonFields::text(*b, "name");
    }
    QJsonObject out = JsonFields::pick(c, {"id", "name", "phone", "gender", "isVip"});
    out.insert(QStringLiteral("picsrc"), r.absolute(JsonFields::text(c, "picsrc")));
    out.insert(QStringLiteral("buildingName"), buildingName);
    out.insert(QStringLiteral("buildingNum"), QString::number(relations.size()));
    return out;
}

ApiReply CustomerHandlers::clientList(const ApiRequest &r)
{
    ApiReply refusal;
    // brokerPage refuses a bad page, or a broker id in "id" that names no broker, before anything
    // else is read.
    const auto page = brokerPage(r, QStringLiteral("id"), &refusal);
    if (!page)
        return refusal;
    const QString brokerId = r.param(QStringLiteral("id"));
    // Only "isVip" equal to "0" filters, keeping customers whose own isVip is "0"; any other
    // value, or none, keeps all of them.
    const bool importantOnly = r.param(QStringLiteral("isVip")) == QLatin1String("0");
    // States come as a comma list such as "10,30"; empty parts are dropped, and an empty list
    // means no state filter both in customerRowsIn and in row().
    const QStringList states = r.param(QStringLiteral("state")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<qsizetype> customers = m_store.customerRowsIn(brokerId, states);
    std::reverse(customers.begin(), customers.end()); // newest first
    if (importantOnly) {
        customers.removeIf(
            [&](qsizetype c) { return JsonFields::text(m_store.customers.at(c), "isVip") != QLatin1String("0"); });
    }
    // Paging gets the count of the filtered, reversed positions and a callback, so row() is only
    // called for the positions Paging asks for.
    return ApiReply::ok(Paging::pathPage(customers.size(), page->page, page->pageSize,
                                         [&](qsizetype i) { return row(m_store.customers.at(customers.at(i)), states, r); }));
}

ApiReply CustomerHandlers::clientInfo(const ApiRequest &r)
{
    const QString brokerId = r.param(QStringLiteral("brokerId"));
    const QString clientId = r.param(QStringLiteral("clientId"));
    if (clientId.isEmpty())
        return ApiReply::missing(QStringLiteral("clientId"));
    const DataStore &store = m_store; // read only: no table is detached
    const QJsonObject *c = store.customer(clientId);
    // A customer owned by another broker gets the same refusal as an id with no customer at all.
    if (!c || JsonFields::text(*c, "brokerId") != brokerId)
        return ApiReply::refuse(QStringLiteral("客户不存在"));
    // Here the filter is read from "status", not "state" as in clientList, and it only narrows the
    // relations listed, never the customer itself.
    const QStringList states = r.param(QStringLiteral("status")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QJsonArray relations;
    for (const qsizetype at : store.rowsOf(store.relations, QStringLiteral("clientId"), clientId)) {
        const QJsonObject *rel = &store.relations.at(at);
        if (!states.isEmpty() && !states.contains(JsonFields::text(*rel, "clientStatus")))
            continue;
        const QJsonObject *b = store.building(JsonFields::text(*rel, "buildingId"));
        relations.append(QJsonObject{
            {QStringLiteral("clientId"), clientId},
            {QStringLiteral("buildingName"), b ? JsonFields::text(*b, "name") : QString()},
            {QStringLiteral("buildingRatio"), b ? JsonFields::text(*b, "ratio") : QString()},
            {QStringLiteral("protectTime"), JsonFields::text(*rel, "protectTime")},
            {QStringLiteral("clientStatus"), JsonFields::text(*rel, "clientStatus")},
            {QStringLiteral("historys"), rel->value(QStringLiteral("historys")).toArray()},
        });
    }
    // row() with no states supplies the customer fields; its buildingName is removed because each
    // entry of the relations array names its own building.
    QJsonObject client = row(*c, {}, r);
    client.remove(QStringLiteral("buildingName"));
    return ApiReply::ok(QJsonObject{{QStringLiteral("client"), client},
                                    {QStringLiteral("clientBuildingRelations"), relations}});
}

ApiReply CustomerHandlers::searchClient(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = brokerPage(r, QStringLiteral("brokerId"), &refusal);
    if (!page)
        return refusal;
    const QString brokerId = r.param(QStringLiteral("brokerId"));
    // The trimmed text is matched as a substring of either the name or the phone, so "138" finds
    // every phone containing those digits.
    const QString name = r.param(QStringLiteral("name")).trimmed();
    if (name.isEmpty())
        return ApiReply::refuse(QStringLiteral("请输入客户姓名或手机号码"));
    const QList<QJsonObject> &customers = m_store.customers;
    // Only this broker's customers are searched, through the brokerId index; removeIf then drops
    // the non-matching positions in place.
    QList<qsizetype> found = m_store.rowsOf(customers, QStringLiteral("brokerId"), brokerId);
    found.removeIf([&](qsizetype at) {
        const QJsonObject &c = customers.at(at);
        return !JsonFields::text(c, "name").contains(name) && !JsonFields::text(c, "phone").contains(name);
    });
    return ApiReply::ok(Paging::pathPage(found.size(), page->page, page->pageSize,
                                         [&](qsizetype i) { return row(customers.at(found.at(i)), {}, r); }));
}

// Checks run in a fixed order and the first failing one's text is returned: broker known, name
// given, phone format, building chosen, building exists. No row is written until all of them and
// the other-broker check have passed.
QString CustomerHandlers::addRelation(const ApiRequest &r, const QString &status, const QString &remark)
{
    const QString name = r.param(QStringLiteral("clientName")).trimmed();
    const QString phone = r.param(QStringLiteral("clientPhone")).trimmed();
    // Ids are read as sent, as everywhere else.
    const QString buildingId = r.param(QStringLiteral("recommendedBuilding"));
    const QString brokerId = r.param(QStringLiteral("brokerId"));
    if (!m_store.broker(brokerId))
        return QStringLiteral("请先登录");
    if (name.isEmpty())
        return QStringLiteral("客户姓名不能为空");
    if (!isPhone(phone))
        return QStringLiteral("客户手机号码格式不正确");
    if (buildingId.isEmpty())
        return QStringLiteral("请选择楼盘");
    if (!m_store.building(buildingId))
        return QStringLiteral("楼盘不存在");

    // The protection of another broker's customer for this project wins.
    // The customers with this phone, through the index (nothing else of
    // the table is read or written).
    qsizetype ownRow = -1;
    // Every customer with this phone is visited. This broker's own row is remembered, the last one
    // if there are several. Another broker's relation to the same building refuses, unless its
    // clientStatus starts with "-".
    for (const qsizetype at : m_store.rowsOf(m_store.customers, QStringLiteral("phone"), phone)) {
        const QJsonObject &c = std::as_const(m_store.customers).at(at);
        if (JsonFields::text(c, "brokerId") == brokerId) {
            ownRow = at;
            continue;
        }
        for (const qsizetype rp : m_store.rowsOf(m_store.relations, QStringLiteral("clientId"), JsonFields::text(c, "id"))) {
            const QJsonObject *rel = &std::as_const(m_store.relations).at(rp);
            if (JsonFields::text(*rel, "buildingId") == buildingId && !JsonFields::text(*rel, "clientStatus").startsWith(QLatin1Char('-')))
                return QStringLiteral("该客户已被其他经纪人推荐");
        }
    }

    // A new customer starts with gender "1", isVip "1", no picture and an id of at least 5001 from
    // nextId; own is set right after the append, before any other table grows.
    QJsonObject *own = ownRow >= 0 ? &m_store.customers[ownRow] : nullptr;
    if (!own) {
        m_store.customers.append(QJsonObject{
            {QStringLiteral("id"), m_store.nextId(m_store.customers, 5001)},
            {QStringLiteral("brokerId"), brokerId}, {QStringLiteral("name"), name},
            {QStringLiteral("phone"), phone}, {QStringLiteral("gender"), QStringLiteral("1")},
            {QStringLiteral("picsrc"), QString()}, {QStringLiteral("isVip"), QStringLiteral("1")},
        });
        own = &m_store.customers.last();
    }
    const QString clientId = JsonFields::text(*own, "id");
    const QJsonObject historyEntry{{QStringLiteral("clientStatus"), status},
                                   {QStringLiteral("remark"), remark},
                                   {QStringLiteral("createTime"), ServerClock::nowText()}};
    for (QJsonObject *rel : m_store.relationsOf(clientId)) {
        if (JsonFields::text(*rel, "buildingId") != buildingId)
            continue;
        // Recommending ("10") an existing customer and building pair is always refused; booking
        // ("30") is refused only when the relation is already at 30 or above. E.g. a relation at
        // "10" that is booked gets the history entry and becomes "30".
        if (status == QLatin1String("10") || JsonFields::text(*rel, "clientStatus").toInt() >= status.toInt())
            return QStringLiteral("该客户已推荐过此楼盘");
        QJsonArray history = rel->value(QStringLiteral("historys")).toArray();
        history.append(historyEntry);
        rel->insert(QStringLiteral("historys"), history);
        rel->insert(QStringLiteral("clientStatus"), status);
        // Only the first relation for this building is considered; the empty string tells the
        // caller the relation moved on.
        return {};
    }
    // With no relation for the building yet, a new one starts at the given status with a one-entry
    // history and an id of at least 6001.
    m_store.relations.append(QJsonObject{
        {QStringLiteral("id"), m_store.nextId(m_store.relations, 6001)},
        {QStringLiteral("clientId"), clientId},
        {QStringLiteral("buildingId"), buildingId},
        {QStringLiteral("clientStatus"), status},
        {QStringLiteral("protectTime"), ServerClock::now().addDays(kProtectDays).toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("historys"), QJsonArray{historyEntry}},
    });
    return {};
}

ApiReply CustomerHandlers::recommend(const ApiRequest &r)
{
    const QString mark = r.param(QStringLiteral("recommendMark")).trimmed();
    // An empty or blank recommendMark falls back to the default remark.
    const QString refusal = addRelation(r, QStringLiteral("10"), mark.isEmpty() ? QStringLiteral("经纪人推荐") : mark);
    if (!refusal.isEmpty())
        return refuseFalse(refusal);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("推荐成功")).with(QStringLiteral("result"), true);
}

ApiReply CustomerHandlers::book(const ApiRequest &r)
{
    const QString dateText = r.param(QStringLiteral("bespeakTime")).trimmed();
    // Only an exact yyyy-MM-dd date is accepted; it is compared with ServerClock's date, so today
    // passes and yesterday is refused.
    const QDate date = QDate::fromString(dateText, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return refuseFalse(QStringLiteral("请选择正确的看房日期"));
    if (date < ServerClock::now().date())
        return refuseFalse(QStringLiteral("看房日期不能早于今天"));
    const QString mark = r.param(QStringLiteral("bespeakMark")).trimmed();
    // The remark embeds the date text as sent, plus the trimmed mark after a full-width colon when
    // one is given.
    QString remark = QStringLiteral("预约%1看房").arg(dateText);
    if (!mark.isEmpty())
        remark += QStringLiteral("：") + mark;
    // Booking creates the relation at "30", or advances an existing one to "30", through the same
    // checks as recommending.
    const QString refusal = addRelation(r, QStringLiteral("30"), remark);
    if (!refusal.isEmpty())
        return refuseFalse(refusal);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("预约成功")).with(QStringLiteral("result"), true);
}
