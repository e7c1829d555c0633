#include "CustomerHandlers.h"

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
constexpr int kProtectDays = 30;

QString s(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toVariant().toString();
}

ApiReply refuseFalse(const QString &text)
{
    return ApiReply::refuse(text).with(QStringLiteral("result"), false);
}

} // namespace

CustomerHandlers::CustomerHandlers(DataStore &store)
    : m_store(store)
{
}

void CustomerHandlers::registerRoutes(RouteTable &routes)
{
    using std::bind_front;
    routes.add(kApi + "/rest/broker/brokerClientList1/{page}", bind_front(&CustomerHandlers::clientList, this));
    routes.add(kApi + "/rest/broker/getBrokerClientinfo", bind_front(&CustomerHandlers::clientInfo, this));
    routes.add(kApi + "/rest/broker/searchClient/{page}", bind_front(&CustomerHandlers::searchClient, this));
    routes.add(kApi + "/rest/broker/brokerRecommendClient", bind_front(&CustomerHandlers::recommend, this));
    routes.add(kApi + "/rest/broker/beSpeakedClientByBroker", bind_front(&CustomerHandlers::book, this));
}

QJsonObject CustomerHandlers::row(const QJsonObject &c, const QStringList &states, const ApiRequest &r)
{
    const QList<QJsonObject *> relations = m_store.relationsOf(s(c, "id"));
    QString buildingName;
    for (const QJsonObject *rel : relations) {
        if (!states.isEmpty() && !states.contains(s(*rel, "clientStatus")))
            continue;
        if (const QJsonObject *b = m_store.building(s(*rel, "buildingId")))
            buildingName = s(*b, "name");
    }
    return QJsonObject{
        {QStringLiteral("id"), s(c, "id")},
        {QStringLiteral("name"), s(c, "name")},
        {QStringLiteral("phone"), s(c, "phone")},
        {QStringLiteral("gender"), s(c, "gender")},
        {QStringLiteral("picsrc"), r.absolute(s(c, "picsrc"))},
        {QStringLiteral("isVip"), s(c, "isVip")},
        {QStringLiteral("buildingName"), buildingName},
        {QStringLiteral("buildingNum"), QString::number(relations.size())},
    };
}

ApiReply CustomerHandlers::clientList(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::pathPageOf(r, 0, &refusal);
    if (!page)
        return refusal;
    const QString brokerId = r.param(QStringLiteral("id"));
    if (!m_store.broker(brokerId))
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    const bool importantOnly = r.param(QStringLiteral("isVip")) == QLatin1String("0");
    const QStringList states = r.param(QStringLiteral("state")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<QJsonObject *> customers = m_store.customersOf(brokerId);
    std::reverse(customers.begin(), customers.end()); // newest first
    QJsonArray rows;
    for (const QJsonObject *c : customers) {
        if (importantOnly && s(*c, "isVip") != QLatin1String("0"))
            continue;
        if (!states.isEmpty()) {
            bool any = false;
            for (const QJsonObject *rel : m_store.relationsOf(s(*c, "id")))
                any = any || states.contains(s(*rel, "clientStatus"));
            if (!any)
                continue;
        }
        rows.append(row(*c, states, r));
    }
    return ApiReply::ok(Paging::pathPage(rows, page->page, page->pageSize));
}

ApiReply CustomerHandlers::clientInfo(const ApiRequest &r)
{
    const QString brokerId = r.param(QStringLiteral("brokerId"));
    const QString clientId = r.param(QStringLiteral("clientId"));
    if (clientId.isEmpty())
        return ApiReply::missing(QStringLiteral("clientId"));
    const QJsonObject *c = m_store.customer(clientId);
    if (!c || s(*c, "brokerId") != brokerId)
        return ApiReply::refuse(QStringLiteral("客户不存在"));
    const QStringList states = r.param(QStringLiteral("status")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QJsonArray relations;
    for (const QJsonObject *rel : m_store.relationsOf(clientId)) {
        if (!states.isEmpty() && !states.contains(s(*rel, "clientStatus")))
            continue;
        const QJsonObject *b = m_store.building(s(*rel, "buildingId"));
        relations.append(QJsonObject{
            {QStringLiteral("clientId"), clientId},
            {QStringLiteral("buildingName"), b ? s(*b, "name") : QString()},
            {QStringLiteral("buildingRatio"), b ? s(*b, "ratio") : QString()},
            {QStringLiteral("protectTime"), s(*rel, "protectTime")},
            {QStringLiteral("clientStatus"), s(*rel, "clientStatus")},
            {QStringLiteral("historys"), rel->value(QStringLiteral("historys")).toArray()},
        });
    }
    QJsonObject client = row(*c, {}, r);
    client.remove(QStringLiteral("buildingName"));
    return ApiReply::ok(QJsonObject{{QStringLiteral("client"), client},
                                    {QStringLiteral("clientBuildingRelations"), relations}});
}

ApiReply CustomerHandlers::searchClient(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::pathPageOf(r, 0, &refusal);
    if (!page)
        return refusal;
    const QString brokerId = r.param(QStringLiteral("brokerId"));
    if (!m_store.broker(brokerId))
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    const QString name = r.param(QStringLiteral("name")).trimmed();
    if (name.isEmpty())
        return ApiReply::refuse(QStringLiteral("请输入客户姓名或手机号码"));
    QJsonArray rows;
    for (const QJsonObject *c : m_store.customersOf(brokerId)) {
        if (s(*c, "name").contains(name) || s(*c, "phone").contains(name))
            rows.append(row(*c, {}, r));
    }
    return ApiReply::ok(Paging::pathPage(rows, page->page, page->pageSize));
}

QString CustomerHandlers::addRelation(const ApiRequest &r, const QString &status, const QString &remark)
{
    static const QRegularExpression phoneRe(QStringLiteral("^1\\d{10}$"));
    const QString name = r.param(QStringLiteral("clientName")).trimmed();
    const QString phone = r.param(QStringLiteral("clientPhone")).trimmed();
    const QString buildingId = r.param(QStringLiteral("recommendedBuilding")).trimmed();
    const QString brokerId = r.param(QStringLiteral("brokerId")).trimmed();
    if (!m_store.broker(brokerId))
        return QStringLiteral("请先登录");
    if (name.isEmpty())
        return QStringLiteral("客户姓名不能为空");
    if (!phoneRe.match(phone).hasMatch())
        return QStringLiteral("客户手机号码格式不正确");
    if (buildingId.isEmpty())
        return QStringLiteral("请选择楼盘");
    if (!m_store.building(buildingId))
        return QStringLiteral("楼盘不存在");

    // The protection of another broker's customer for this project wins.
    QJsonObject *own = nullptr;
    for (QJsonObject &c : m_store.customers) {
        if (s(c, "phone") != phone)
            continue;
        if (s(c, "brokerId") == brokerId) {
            own = &c;
            continue;
        }
        for (const QJsonObject *rel : m_store.relationsOf(s(c, "id"))) {
            if (s(*rel, "buildingId") == buildingId && !s(*rel, "clientStatus").startsWith(QLatin1Char('-')))
                return QStringLiteral("该客户已被其他经纪人推荐");
        }
    }

    if (!own) {
        m_store.customers.append(QJsonObject{
            {QStringLiteral("id"), DataStore::nextId(m_store.customers, 5001)},
            {QStringLiteral("brokerId"), brokerId}, {QStringLiteral("name"), name},
            {QStringLiteral("phone"), phone}, {QStringLiteral("gender"), QStringLiteral("1")},
            {QStringLiteral("picsrc"), QString()}, {QStringLiteral("isVip"), QStringLiteral("1")},
        });
        own = &m_store.customers.last();
    }
    const QString clientId = s(*own, "id");
    const QJsonObject historyEntry{{QStringLiteral("clientStatus"), status},
                                   {QStringLiteral("remark"), remark},
                                   {QStringLiteral("createTime"), DataStore::nowText()}};
    for (QJsonObject *rel : m_store.relationsOf(clientId)) {
        if (s(*rel, "buildingId") != buildingId)
            continue;
        if (status == QLatin1String("10") || s(*rel, "clientStatus").toInt() >= status.toInt())
            return QStringLiteral("该客户已推荐过此楼盘");
        QJsonArray history = rel->value(QStringLiteral("historys")).toArray();
        history.append(historyEntry);
        rel->insert(QStringLiteral("historys"), history);
        rel->insert(QStringLiteral("clientStatus"), status);
        return {};
    }
    m_store.relations.append(QJsonObject{
        {QStringLiteral("id"), DataStore::nextId(m_store.relations, 6001)},
        {QStringLiteral("clientId"), clientId},
        {QStringLiteral("buildingId"), buildingId},
        {QStringLiteral("clientStatus"), status},
        {QStringLiteral("protectTime"), DataStore::now().addDays(kProtectDays).toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("historys"), QJsonArray{historyEntry}},
    });
    return {};
}

ApiReply CustomerHandlers::recommend(const ApiRequest &r)
{
    const QString mark = r.param(QStringLiteral("recommendMark")).trimmed();
    const QString refusal = addRelation(r, QStringLiteral("10"), mark.isEmpty() ? QStringLiteral("经纪人推荐") : mark);
    if (!refusal.isEmpty())
        return refuseFalse(refusal);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("推荐成功")).with(QStringLiteral("result"), true);
}

ApiReply CustomerHandlers::book(const ApiRequest &r)
{
    const QString dateText = r.param(QStringLiteral("bespeakTime")).trimmed();
    const QDate date = QDate::fromString(dateText, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return refuseFalse(QStringLiteral("请选择正确的看房日期"));
    if (date < DataStore::now().date())
        return refuseFalse(QStringLiteral("看房日期不能早于今天"));
    const QString mark = r.param(QStringLiteral("bespeakMark")).trimmed();
    QString remark = QStringLiteral("预约%1看房").arg(dateText);
    if (!mark.isEmpty())
        remark += QStringLiteral("：") + mark;
    const QString refusal = addRelation(r, QStringLiteral("30"), remark);
    if (!refusal.isEmpty())
        return refuseFalse(refusal);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("预约成功")).with(QStringLiteral("result"), true);
}
