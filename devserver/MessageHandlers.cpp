#include "MessageHandlers.h"

#include "DataStore.h"
#include "Paging.h"
#include "RouteTable.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>

namespace {
const QString kApi = QStringLiteral("/broker");
}

MessageHandlers::MessageHandlers(DataStore &store)
    : m_store(store)
{
}

void MessageHandlers::registerRoutes(RouteTable &routes)
{
    using std::bind_front;
    routes.add(kApi + "/rest/msg/getMyUnreadMsgNum", bind_front(&MessageHandlers::unreadCount, this));
    routes.add(kApi + "/rest/msg/getMyMsg/{page}", bind_front(&MessageHandlers::myMessages, this));
}

QString MessageHandlers::receiverTypeOf(const QString &id)
{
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
    for (const QJsonObject &m : m_store.messagesFor(id, type))
        unread += m_store.isRead(id, m.value(QStringLiteral("id")).toString()) ? 0 : 1;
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
    QString type = r.param(QStringLiteral("receiverType")).trimmed();
    if (type.isEmpty())
        type = own;
    if (type != QLatin1String("1") && type != QLatin1String("2") && type != QLatin1String("3"))
        return ApiReply::refuse(QStringLiteral("接收人类型不正确"));
    QJsonArray rows;
    for (const QJsonObject &m : m_store.messagesFor(id, type)) {
        rows.append(QJsonObject{
            {QStringLiteral("id"), m.value(QStringLiteral("id"))},
            {QStringLiteral("smsMsg"), m.value(QStringLiteral("smsMsg")).toString()},
            {QStringLiteral("title"), m.value(QStringLiteral("title")).toString()},
            {QStringLiteral("content"), m.value(QStringLiteral("content")).toString()},
            {QStringLiteral("createTime"), m.value(QStringLiteral("createTime")).toString()},
        });
    }
    const QJsonObject answer = Paging::pathPage(rows, page->page, page->pageSize);
    for (const QJsonValue &v : answer.value(QStringLiteral("resultList")).toArray())
        m_store.markRead(id, v.toObject().value(QStringLiteral("id")).toString());
    return ApiReply::ok(answer);
}
