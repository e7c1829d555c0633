#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

class StringHelper
{
public:
    // The empty text for an absent value (invalid QVariant, null QString) or
    // JSON null; otherwise the value unchanged (a number stays a number).
    static QVariant convertNullStringToEmpty(const QVariant &value);
    static QJsonValue convertNullStringToEmpty(const QJsonValue &value);
};
