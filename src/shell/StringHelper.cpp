/*
 * Turns absent values into the empty text and passes everything else through. The QVariant
 * overload hands a wrapped JSON value to the JSON overload, so a JSON null inside a variant also
 * becomes "".
 */
#include "shell/StringHelper.h"

QVariant StringHelper::convertNullStringToEmpty(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("");
    // Also catches a variant whose QString is null but not empty.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    if (value.typeId() == QMetaType::QJsonValue)
        return convertNullStringToEmpty(value.toJsonValue()).toVariant();
    return value;
}

QJsonValue StringHelper::convertNullStringToEmpty(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return QJsonValue(QStringLiteral(""));
    return value;
}
