#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// What a handler answers. Most answers are the JSON envelope
// {"result", "value", "objValue"[, "checkResult"]}; a few are a bare JSON
// document, a picture or an HTML page.
class ApiReply
{
public:
    // {"result": 1, "value": value, "objValue": objValue}
    static ApiReply ok(const QJsonValue &objValue = QJsonValue::Null, const QString &value = QString());
    // {"result": 0, "value": value, "objValue": objValue}
    static ApiReply refuse(const QString &value, const QJsonValue &objValue = QJsonValue::Null);
    // Refusal for a required value that is missing or empty.
    static ApiReply missing(const QString &name);
    // The answer to a request naming an account the server does not know.
    static ApiReply invalidAccount();
    // A JSON document that is not an envelope (e.g. a bare array).
    static ApiReply bareJson(const QJsonValue &document);
    static ApiReply content(const QByteArray &body, const QByteArray &mimeType, int status = 200);

    // Sets or replaces a top-level envelope key ("result": true, "paramMap" …).
    ApiReply &with(const QString &key, const QJsonValue &value);
    ApiReply &withStatus(int status);

    bool isEnvelope() const { return m_envelope; }
    QJsonObject envelope() const { return m_object; }
    int status() const { return m_status; }
    QByteArray mimeType() const { return m_mimeType; }
    QByteArray body() const;

private:
    static ApiReply envelope(int result, const QString &value, const QJsonValue &objValue);

    bool m_envelope = false;
    QJsonObject m_object;
    QByteArray m_body;
    QByteArray m_mimeType = "application/json; charset=utf-8";
    int m_status = 200;
};
