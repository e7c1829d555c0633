/*
 * Answers the /sys/ calls from the store's texts object and its version. Each handler reads one
 * key of texts ("rulePics", "statements", "professions", "notices" or "rules") and answers part of
 * it. A type or id that texts does not hold is refused with a message, not a status. Only the
 * version check is added with RouteTable::AccountCheck::Skip; the other routes use add()'s
 * default.
 */
#include "SystemHandlers.h"

#include "DataStore.h"
#include "RouteTable.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Rule account codes; empty for an account of another kind.
const QStringList kRuleAccountCodes = {QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                       QStringLiteral("3"), QStringLiteral("4")};

} // namespace

void SystemHandlers::registerRoutes(RouteTable &routes)
{
    add(routes, "/sys/getVersion", &SystemHandlers::version, RouteTable::AccountCheck::Skip);
    add(routes, "/sys/getRulePic", &SystemHandlers::rulePic);
    add(routes, "/sys/getStatement", &SystemHandlers::statement);
    add(routes, "/sys/getProfession", &SystemHandlers::professions);
    add(routes, "/sys/getNoticeList", &SystemHandlers::noticeList);
    add(routes, "/sys/getNoticeDetail", &SystemHandlers::noticeDetail);
    add(routes, "/sys/getRuleDetail", &SystemHandlers::ruleDetail);
}

ApiReply SystemHandlers::version(const ApiRequest &r)
{
    // Only type "0" is accepted; any other value, a missing one included, is refused.
    if (r.param(QStringLiteral("type")) != QLatin1String("0"))
        return ApiReply::refuse(QStringLiteral("客户端类型不正确"));
    return ApiReply::ok(m_store.version);
}

ApiReply SystemHandlers::rulePic(const ApiRequest &r)
{
    const QString type = r.param(QStringLiteral("type"));
    // The type must match a key of rulePics exactly as sent. The stored path is relative and
    // r.absolute() turns it into a full address.
    const QJsonObject pictures = m_store.texts.value(QStringLiteral("rulePics")).toObject();
    if (!pictures.contains(type))
        return ApiReply::refuse(QStringLiteral("图片类型不正确"));
    return ApiReply::ok(r.absolute(pictures.value(type).toString()));
}

ApiReply SystemHandlers::statement(const ApiRequest &r)
{
    const QJsonObject statements = m_store.texts.value(QStringLiteral("statements")).toObject();
    const QString type = r.param(QStringLiteral("type"));
    if (!statements.contains(type))
        return ApiReply::refuse(QStringLiteral("条款不存在"));
    // QJsonValue::toObject() turns a statement that is not an object into an empty object, which
    // is still answered as a success.
    return ApiReply::ok(statements.value(type).toObject());
}

ApiReply SystemHandlers::professions(const ApiRequest &)
{
    // The professions array is answered unchanged, and as an empty array when texts has no such
    // key.
    return ApiReply::ok(m_store.texts.value(QStringLiteral("professions")).toArray());
}

ApiReply SystemHandlers::noticeList(const ApiRequest &r)
{
    // The list of accepted codes holds the empty string, so a request without brokerType passes,
    // as do "0" to "4"; "5" is refused.
    if (!kRuleAccountCodes.contains(r.param(QStringLiteral("brokerType"))))
        return ApiReply::refuse(QStringLiteral("账号类型不正确"));
    // Each section keeps its title, and each item keeps only id and noticeTitle; content is left
    // for noticeDetail. For example,
    // {"itemTitle":"A","itemValue":[{"id":"1","noticeTitle":"T","content":"…"}]} becomes
    // {"itemTitle":"A","itemValue":[{"id":"1","noticeTitle":"T"}]}.
    QJsonArray sections;
    const QJsonArray notices = m_store.texts.value(QStringLiteral("notices")).toArray();
    for (const QJsonValue &v : notices) {
        const QJsonObject section = v.toObject();
        QJsonArray items;
        for (const QJsonValue &item : section.value(QStringLiteral("itemValue")).toArray()) {
            const QJsonObject o = item.toObject();
            items.append(QJsonObject{{QStringLiteral("id"), o.value(QStringLiteral("id"))},
                                     {QStringLiteral("noticeTitle"), o.value(QStringLiteral("noticeTitle"))}});
        }
        sections.append(QJsonObject{{QStringLiteral("itemTitle"), section.value(QStringLiteral("itemTitle"))},
                                    {QStringLiteral("itemValue"), items}});
    }
    return ApiReply::ok(sections);
}

ApiReply SystemHandlers::noticeDetail(const ApiRequest &r)
{
    const QString id = r.param(QStringLiteral("id"));
    if (id.isEmpty())
        return ApiReply::missing(QStringLiteral("id"));
    const QJsonArray notices = m_store.texts.value(QStringLiteral("notices")).toArray();
    // Sections are walked in order and the first item whose id matches wins. An id stored as a
    // JSON number never matches, because QJsonValue::toString() gives an empty string for it.
    for (const QJsonValue &v : notices) {
        for (const QJsonValue &item : v.toObject().value(QStringLiteral("itemValue")).toArray()) {
            const QJsonObject o = item.toObject();
            if (o.value(QStringLiteral("id")).toString() == id)
                return ApiReply::ok(QJsonObject{{QStringLiteral("title"), o.value(QStringLiteral("noticeTitle"))},
                                                {QStringLiteral("content"), o.value(QStringLiteral("content"))}});
        }
    }
    return ApiReply::refuse(QStringLiteral("公告不存在"));
}

ApiReply SystemHandlers::ruleDetail(const ApiRequest &r)
{
    const QJsonObject rules = m_store.texts.value(QStringLiteral("rules")).toObject();
    const QString type = r.param(QStringLiteral("ruleType"));
    // The rule type is checked first, so an unknown type is reported even when brokerType is also
    // wrong.
    if (!rules.contains(type))
        return ApiReply::refuse(QStringLiteral("规则不存在"));
    if (!kRuleAccountCodes.contains(r.param(QStringLiteral("brokerType"))))
        return ApiReply::refuse(QStringLiteral("账号类型不正确"));
    return ApiReply::ok(rules.value(type).toObject());
}
