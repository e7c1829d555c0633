#pragma once

#include "shell/JsonReader.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace platform {
struct HttpResponse;
}

// The server's answer envelope: a JSON object with "result" (1 when the
// server accepted the request), "value" (the message for the user),
// "objValue" (the payload) and, when the account is no longer valid,
// "checkResult" 0. A body that is not a JSON object gives an answer with
// isObject() false and nothing accepted.
class ServerAnswer
{
public:
    ServerAnswer() = default;
    explicit ServerAnswer(const QByteArray &body);
    explicit ServerAnswer(const platform::HttpResponse &response);

    bool isObject() const { return m_isObject; }
    const QJsonObject &object() const { return m_object; }
    QJsonValue operator[](const QString &key) const { return m_object.value(key); }

    // Integer reading of "result" (0 when missing).
    qint64 result() const;
    // The success test of every screen: "result" reads as the integer 1.
    bool isAccepted() const { return result() == 1; }
    // Text of "value" ("" when missing or null).
    QString message() const;
    // What a failed answer tells the user: its "value", or, when it brings
    // no text (a broken body, an error page, a refusal without words),
    // kFailedRequestText. Never empty.
    QString refusalText() const;
    // What an answer shown whatever its result tells: an acceptance's
    // "value" as it is, otherwise refusalText().
    QString replyText() const;
    // The client's words for a request that failed.
    static const QString kFailedRequestText;

    QJsonValue objValue() const { return m_object.value(QStringLiteral("objValue")); }
    // "objValue" present and not null.
    bool hasObjValue() const;
    QString objValueText() const { return JsonReader::text(objValue()); }
    QJsonObject objValueObject() const { return objValue().toObject(); }
    QJsonArray objValueArray() const { return objValue().toArray(); }
    // "objValue"."resultList" of the paged lists.
    QJsonArray resultList() const;

    // "checkResult" present and reading as the integer 0 (the number 0 or a
    // text whose integer reading is 0); null and other kinds do not count.
    bool isAccountRefused() const;

    static bool isAccepted(const QByteArray &body) { return ServerAnswer(body).isAccepted(); }

private:
    QJsonObject m_object;
    bool m_isObject = false;
};
