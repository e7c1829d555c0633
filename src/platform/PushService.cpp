/*
 * Checks a raw payload before any service uses it. Oversized input is refused before parsing, and
 * the JSON must parse and be an object. A reason is written only when an error pointer is given.
 */
#include "platform/PushService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace platform {

PushService::PushService(QObject *parent)
    : QObject(parent)
{
}

PushService::~PushService() = default;

std::optional<QVariantMap> PushService::parsePayload(const QByteArray &json, QString *error)
{
    // Exactly 64 KiB still passes, and anything larger is never parsed.
    if (json.size() > kMaxPayloadBytes) {
        if (error)
            *error = QStringLiteral("the payload is larger than %1 bytes").arg(kMaxPayloadBytes);
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // The reason carries Qt's message and the byte offset of the fault.
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = QStringLiteral("the payload is not valid JSON (%1 at offset %2)")
                         .arg(parseError.errorString())
                         .arg(parseError.offset);
        return std::nullopt;
    }
    // Arrays and scalars are valid JSON but are refused.
    if (!document.isObject()) {
        if (error)
            *error = QStringLiteral("the payload must be a JSON object");
        return std::nullopt;
    }
    // Nested objects and arrays become QVariantMap and QVariantList values.
    return document.object().toVariantMap();
}

} // namespace platform
