/*
 * Serves a broker's points over four routes, all reading and appending rows of the shared
 * DataStore's points list. A row counts as today's when its createTime text begins with
 * ServerClock::todayText(). The rows that dayMark adds carry sourceType "6", and those that
 * shareIntegral adds carry "9". signedInToday and the same-day loop in shareIntegral use those
 * markers to allow one reward a day.
 */
#include "PointsHandlers.h"

#include "BoundedNumber.h"
#include "DataStore.h"
#include "JsonFields.h"
#include "ServerClock.h"

#include <QJsonArray>
#include <QJsonObject>

void PointsHandlers::registerRoutes(RouteTable &routes)
{
    add(routes, "/rest/broker/getIntegral", &PointsHandlers::history);
    add(routes, "/rest/broker/getBrokerIntegral/{id}", &PointsHandlers::summary);
    add(routes, "/rest/broker/dayMark/{id}", &PointsHandlers::dayMark);
    add(routes, "/rest/broker/addShareIntegral", &PointsHandlers::shareIntegral);
}

// Walks every points row, not only this broker's, and stops at the first sign-in row ("6") of the
// broker dated today.
bool PointsHandlers::signedInToday(const QString &brokerId) const
{
    const QString today = ServerClock::todayText();
    for (const QJsonObject &p : m_store.points) {
        if (JsonFields::text(p, "brokerId") == brokerId && JsonFields::text(p, "sourceType") == QLatin1String("6")
            && JsonFields::text(p, "createTime").startsWith(today))
            return true;
    }
    return false;
}

ApiReply PointsHandlers::history(const ApiRequest &r)
{
    // Unlike the other routes, the broker comes from the query parameter "id" and not from a path
    // placeholder.
    const QString id = r.param(QStringLiteral("id"));
    if (!m_store.broker(id))
        return ApiReply::refuse(QStringLiteral("经纪人不存在"));
    // Each row's points as the totals read them (BoundedNumber::integer),
    // so that the rows add up to the total.
    QList<QJsonObject> rows;
    // rowsOf gives positions into m_store.points. Each row is copied before its integral is
    // rewritten, so the stored rows keep their original values.
    for (const qsizetype at : m_store.rowsOf(m_store.points, QStringLiteral("brokerId"), id)) {
        QJsonObject p = m_store.points.at(at);
        p.insert(QStringLiteral("integral"), BoundedNumber::integer(p.value(QStringLiteral("integral"))));
        rows.append(p);
    }
    // Newest first. This assumes createTime texts sort in date order, as the "yyyy-MM-dd HH:mm:ss"
    // texts the sample generator writes do.
    JsonFields::sortDescending(rows, "createTime");
    return ApiReply::ok(JsonFields::array(rows));
}

ApiReply PointsHandlers::summary(const ApiRequest &r)
{
    // The broker id is the {id} placeholder of "/rest/broker/getBrokerIntegral/{id}".
    const QString id = r.arg(0);
    if (!m_store.broker(id))
        return ApiReply::refuse(QStringLiteral("没有数据哦"));
    const QString today = ServerClock::todayText();
    QList<qint64> todayRows;
    // "integral" holds only today's rows, summed through BoundedNumber. "integrals" is the store's
    // total for the broker, and "isMark" is "1" once the broker has signed in today. All three go
    // out as strings.
    for (const qsizetype at : m_store.rowsOf(m_store.points, QStringLiteral("brokerId"), id)) {
        const QJsonObject &p = m_store.points.at(at);
        if (JsonFields::text(p, "createTime").startsWith(today))
            todayRows.append(BoundedNumber::integer(p.value(QStringLiteral("integral"))));
    }
    return ApiReply::ok(QJsonObject{
        {QStringLiteral("integral"), QString::number(BoundedNumber::sum(todayRows))},
        {QStringLiteral("integrals"), QString::number(m_store.pointsTotal(id))},
        {QStringLiteral("isMark"), signedInToday(id) ? QStringLiteral("1") : QStringLiteral("0")},
    });
}

ApiReply PointsHandlers::dayMark(const ApiRequest &r)
{
    const QString id = r.arg(0);
    if (!m_store.broker(id))
        return ApiReply::refuse(QStringLiteral("请先登录后再签到"));
    // The check and the append that follows run together in one handler call, so a second sign-in
    // on the same day finds the row just added.
    if (signedInToday(id))
        return ApiReply::refuse(QStringLiteral("今天已经签到过了，明天再来吧"));
    // The reward is the store text "dayMarkIntegral" read through BoundedNumber::integer, with 100
    // passed as its second argument. The message tells the broker the number of points awarded.
    const qint64 integral = BoundedNumber::integer(m_store.texts.value(QStringLiteral("dayMarkIntegral")), 100);
    m_store.addPoints(id, integral, QStringLiteral("6"), QString());
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("签到成功，获得%1积分").arg(integral));
}

// Both parameters come from the query. An unknown broker is refused before a missing sourceId is
// reported.
ApiReply PointsHandlers::shareIntegral(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("brokerId"));
    const QString source = r.param(QStringLiteral("sourceId"));
    if (!m_store.broker(id))
        return ApiReply::refuse(QStringLiteral("登录后分享可获得积分"));
    if (source.isEmpty())
        return ApiReply::missing(QStringLiteral("sourceId"));
    // Only projects and news can be shared.
    if (!m_store.building(source) && !m_store.newsItem(source))
        return ApiReply::refuse(QStringLiteral("分享的内容不存在"));
    // One reward per shared item and day.
    const QString today = ServerClock::todayText();
    // A repeat share of the same item on the same day still answers "分享成功", but adds no row and
    // names no points.
    for (const QJsonObject &p : std::as_const(m_store.points)) {
        if (JsonFields::text(p, "brokerId") == id && JsonFields::text(p, "sourceType") == QLatin1String("9") && JsonFields::text(p, "sourceId") == source
            && JsonFields::text(p, "createTime").startsWith(today))
            return ApiReply::ok(QJsonValue::Null, QStringLiteral("分享成功"));
    }
    // As in dayMark, the amount comes from a store text ("shareIntegral"), with 20 given as
    // BoundedNumber::integer's second argument. The new row records the shared item as its
    // sourceId.
    const qint64 integral = BoundedNumber::integer(m_store.texts.value(QStringLiteral("shareIntegral")), 20);
    m_store.addPoints(id, integral, QStringLiteral("9"), source);
    return ApiReply::ok(QJsonValue::Null, QStringLiteral("分享成功，获得%1积分").arg(integral));
}
