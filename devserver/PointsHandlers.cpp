#include "PointsHandlers.h"

#include "DataStore.h"
#include "RouteTable.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <functional>

namespace {

const QString kApi = QStringLiteral("/broker");

QString s(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toVariant().toString();
}

} // namespace

PointsHandlers::PointsHandlers(DataStore &store)
    : m_store(store)
{
}

void PointsHandlers::registerRoutes(RouteTable &routes)
{
    using std::bind_front;
    routes.add(kApi + "/rest/broker/getIntegral", bind_front(&PointsHandlers::history, this));
    routes.add(kApi + "/rest/broker/getBrokerIntegral/{id}", bind_front(&PointsHandlers::summary, this));
    routes.add(kApi + "/rest/broker/dayMark/{id}", bind_front(&PointsHandlers::dayMark, this));
    routes.add(kApi + "/rest/broker/addShareIntegral", bind_front(&PointsHandlers::shareIntegral, this));
}

bool PointsHandlers::signedInToday(const QString &brokerId) const
{
    const QString today = DataStore::todayText();
    for (const QJsonObject &p : m_store.points) {
        if (s(p, "brokerId") == brokerId && s(p, "sourceType") == QLatin1String("6")
            && s(p, "createTime").startsWith(today))
            return true;
    }
    return false;
}

void PointsHandlers::award(const QString &brokerId, int integral, const QString &sourceType, const QString &sourceId)
{
    m_store.points.append(QJsonObject{
        {QStringLiteral("id"), DataStore::nextId(m_store.points, 9001)},
        {QStringLiteral("brokerId"), brokerId},
        {QStringLiteral("integral"), integral},
        {QStringLiteral("sourceId"), sourceId},
        {QStringLiteral("sourceType"), sourceType},
        {QStringLiteral("createTime"), DataStore::nowText()},
    });
}

ApiReply PointsHandlers::history(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    if (!m_store.broker(id))
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    QList<QJsonObject> rows;
    for (const QJsonObject &p : std::as_const(m_store.points)) {
        if (s(p, "brokerId") == id)
            rows.append(p);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return s(a, "createTime") > s(b, "createTime");
    });
    QJsonArray list;
    for (const QJsonObject &p : rows)
        list.append(p);
    return ApiReply::ok(list);
}

ApiReply PointsHandlers::summary(const ApiRequest &r)
{
    const QString id = r.arg(0);
    if (!m_store.broker(id))
        return ApiReply::refuse(QStringLiteral("没有数据哦"));
    const QString today = DataStore::todayText();
    int todayPoints = 0;
    for (const QJsonObject &p : std::as_const(m_store.points)) {
        if (s(p, "brokerId") == id && s(p, "createTime").startsWith(today))
            todayPoints += p.value(QStringLiteral("integral")).toInt();
    }
    return ApiReply::ok(QJsonObject{
        {QStringLiteral("integral"), QString::number(todayPoints)},
        {QStringLiteral("integrals"), QString::number(m_store.pointsTotal(id))},
        {QStringLiteral("isMark"), signedInToday(id) ? QStringLiteral("1") : QStringLiteral("0")},
    });
}

ApiReply PointsHandlers::dayMark(const ApiRequest &r)
{
    const QString id = r.arg(0);
    if (!m_store.broker(id))
        return ApiReply::refuse(QStringLiteral("请先登录后再签到"));
    if (signedInToday(id))
        return ApiReply::refuse(QStringLiteral("今天已经签到过了，明天再来吧"));
    const int integral = m_store.texts.value(QStringLiteral("dayMarkIntegral")).toInt(100);
    award(id, integral, QStringLiteral("6"), QString());
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("签到成功，获得%1积分").arg(integral));
}

ApiReply PointsHandlers::shareIntegral(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("brokerId"));
    const QString source = r.param(QStringLiteral("sourceId"));
    if (!m_store.broker(id))
        return ApiReply::refuse(QStringLiteral("登录后分享可获得积分"));
    if (source.isEmpty())
        return ApiReply::missing(QStringLiteral("sourceId"));
    // One reward per shared item and day.
    const QString today = DataStore::todayText();
    for (const QJsonObject &p : std::as_const(m_store.points)) {
        if (s(p, "brokerId") == id && s(p, "sourceType") == QLatin1String("9") && s(p, "sourceId") == source
            && s(p, "createTime").startsWith(today))
            return ApiReply::ok(QJsonValue::Null, QStringLiteral("分享成功"));
    }
    const int integral = m_store.texts.value(QStringLiteral("shareIntegral")).toInt(20);
    award(id, integral, QStringLiteral("9"), source);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("分享成功，获得%1积分").arg(integral));
}
