/*
 * Answers the two message routes from the data store: the caller's unread count and a page of the
 * caller's messages. Both first resolve the caller's receiver type and refuse an id the store does
 * not know. The message list also tells the store which message ids its page showed.
 */
#include "MessageHandlers.h"

#include "DataStore.h"
#include "JsonFields.h"
#include "Paging.h"

#include <QJsonArray>
#include <QJsonObject>

void MessageHandlers::registerRoutes(RouteTable &routes)
{
    add(routes, "/rest/msg/getMyUnreadMsgNum", &MessageHandlers::unreadCount);
    add(routes, "/rest/msg/getMyMsg/{page}", &MessageHandlers::myMessages);
}

QString MessageHandlers::receiverTypeOf(const QString &id)
{
    // Checked in this order, so an id known both as broker and as organisation counts as "1".
    if (m_store.broker(id))
        return QStringLiteral("1");
    if (m_store.isGuest(id))
        return QStringLiteral("2");
    if (m_store.org(id))
        return QStringLiteral("3");
    return {};
}

ApiReply MessageHandlers::unreadCount(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    const QString type = receiverTypeOf(id);
    if (type.isEmpty())
        return ApiReply::refuse(QStringLiteral("用户不存在"));
    int unread = 0;
    // Counts the messages of the caller's own type whose id the store has not marked read; the
    // count goes out as text.
    for (const QJsonObject &m : m_store.messagesFor(id, type))
        unread += m_store.isRead(id, JsonFields::text(m, "id")) ? 0 : 1;
    return ApiReply::ok(QString::number(unread));
}

ApiReply MessageHandlers::myMessages(const ApiRequest &r)
{
    ApiReply refusal;
    const auto page = Paging::pathPageOf(r, 0, &refusal);
    if (!page)
        return refusal;
    const QString id = r.param(QStringLiteral("id"));
    const QString own = receiverTypeOf(id);
    if (own.isEmpty())
        return ApiReply::refuse(QStringLiteral("用户不存在"));
    // An explicit receiverType may differ from the caller's own type; only an empty one falls back
    // to it.
    QString type = r.param(QStringLiteral("receiverType")).trimmed();
    if (type.isEmpty())
        type = own;
    if (type != QLatin1String("1") && type != QLatin1String("2") && type != QLatin1String("3"))
        return ApiReply::refuse(QStringLiteral("接收人类型不正确"));
    QJsonArray rows;
    for (const QJsonObject &m : m_store.messagesFor(id, type))
        rows.append(JsonFields::pick(m, {"id", "smsMsg", "title", "content", "createTime"}));
    const QJsonObject answer = Paging::pathPage(rows, page->page, page->pageSize);
    // Ids are read from the paged answer, so only the rows of the requested page are reported to
    // the store.
    QStringList listed;
    for (const QJsonValue &v : answer.value(QStringLiteral("resultList")).toArray())
        listed.append(v.toObject().value(QStringLiteral("id")).toString());
    m_store.messagesListed(id, page->page, listed);
    return ApiReply::ok(answer);
}
