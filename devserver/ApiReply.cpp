/*
 * Builds what handlers return, in one of two forms. An envelope is kept as a QJsonObject so that
 * with() can add or replace keys until body() serialises it compactly. Otherwise the reply is a
 * ready byte body with its own MIME type and status. ok, refuse, missing and invalidAccount all go
 * through envelope, with result 1 or 0.
 */
#include "ApiReply.h"

#include <QJsonArray>
#include <QJsonDocument>

ApiReply ApiReply::envelope(int result, const QString &value, const QJsonValue &objValue)
{
    ApiReply r;
    r.m_envelope = true;
    r.m_object = {{QStringLiteral("result"), result}, {QStringLiteral("value"), value},
                  {QStringLiteral("objValue"), objValue}};
    return r;
}

ApiReply ApiReply::ok(const QJsonValue &objValue, const QString &value)
{
    return envelope(1, value, objValue);
}

ApiReply ApiReply::refuse(const QString &value, const QJsonValue &objValue)
{
    return envelope(0, value, objValue);
}

ApiReply ApiReply::missing(const QString &name)
{
    return refuse(QStringLiteral("缺少参数：%1").arg(name));
}

ApiReply ApiReply::invalidAccount()
{
    return refuse(QStringLiteral("账号已失效，请重新登录")).with(QStringLiteral("checkResult"), 0);
}

// A value that is neither an array nor an object, such as a number, becomes an empty object, "{}",
// because toObject returns an empty object for it.
ApiReply ApiReply::bareJson(const QJsonValue &document)
{
    ApiReply r;
    if (document.isArray())
        r.m_body = QJsonDocument(document.toArray()).toJson(QJsonDocument::Compact);
    else
        r.m_body = QJsonDocument(document.toObject()).toJson(QJsonDocument::Compact);
    return r;
}

ApiReply ApiReply::content(const QByteArray &body, const QByteArray &mimeType, int status)
{
    ApiReply r;
    r.m_body = body;
    r.m_mimeType = mimeType;
    r.m_status = status;
    return r;
}

ApiReply &ApiReply::with(const QString &key, const QJsonValue &value)
{
    m_object.insert(key, value);
    return *this;
}

// Applies to both forms; envelopes keep 200 unless this is called.
ApiReply &ApiReply::withStatus(int status)
{
    m_status = status;
    return *this;
}

QByteArray ApiReply::body() const
{
    // The envelope is serialised again on each call, so with() calls made before this one are
    // included.
    if (m_envelope)
        return QJsonDocument(m_object).toJson(QJsonDocument::Compact);
    return m_body;
}
