/*
 * Reads the server's JSON envelope once, at construction, and answers every later question from
 * the stored object. A body that cannot be used leaves that object empty, so each reader then
 * falls back to its missing-value result.
 */
#include "shell/ServerAnswer.h"

#include "platform/HttpResponse.h"

ServerAnswer::ServerAnswer(const QByteArray &body)
{
    m_object = JsonReader::object(body, &m_isObject);
}

// A response with an error is not parsed: the object stays empty and isObject() false, so
// isAccepted() is false and refusalText() gives kFailedRequestText.
ServerAnswer::ServerAnswer(const platform::HttpResponse &response)
{
    if (!response.hasError())
        m_object = JsonReader::object(response.body, &m_isObject);
}

qint64 ServerAnswer::result() const
{
    return JsonReader::integer(m_object, QStringLiteral("result"));
}

QString ServerAnswer::message() const
{
    return JsonReader::text(m_object, QStringLiteral("value"));
}

const QString ServerAnswer::kFailedRequestText = QStringLiteral("服务器连接出错啦");

QString ServerAnswer::refusalText() const
{
    const QString text = message();
    // A value of only spaces counts as no text, so "   " also becomes kFailedRequestText.
    return text.trimmed().isEmpty() ? kFailedRequestText : text;
}

QString ServerAnswer::replyText() const
{
    return isAccepted() ? message() : refusalText();
}

bool ServerAnswer::hasObjValue() const
{
    return !JsonReader::isNull(objValue());
}

QJsonArray ServerAnswer::resultList() const
{
    return objValueObject().value(QStringLiteral("resultList")).toArray();
}

bool ServerAnswer::isAccountRefused() const
{
    // A missing key or a JSON null reaches the default branch and never counts as a refusal; "0"
    // and 0 both do.
    const QJsonValue check = m_object.value(QStringLiteral("checkResult"));
    switch (check.type()) {
    case QJsonValue::Double:
    case QJsonValue::String:
    case QJsonValue::Bool:
        return JsonReader::integer(check) == 0;
    default:
        return false;
    }
}
