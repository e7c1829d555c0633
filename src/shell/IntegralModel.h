#pragma once

#include "shell/JsonReader.h"

#include <QJsonObject>
#include <QString>

// One entry of the broker's points history. Every field is a text; null
// and missing values become the empty text, numbers their text.
class IntegralModel
{
public:
    QString _id;
    QString _brokerId;
    QString _integral;
    QString _sourceId;
    QString _sourceType;   // MaxIntegralSourceType "1".."11"
    QString _createTime;   // "yyyy-MM-dd HH:mm:ss"

    static IntegralModel fromJson(const QJsonObject &entry)
    {
        IntegralModel m;
        m._id = JsonReader::text(entry, QStringLiteral("id"));
        m._brokerId = JsonReader::text(entry, QStringLiteral("brokerId"));
        m._integral = JsonReader::text(entry, QStringLiteral("integral"));
        m._sourceId = JsonReader::text(entry, QStringLiteral("sourceId"));
        m._sourceType = JsonReader::text(entry, QStringLiteral("sourceType"));
        m._createTime = JsonReader::text(entry, QStringLiteral("createTime"));
        return m;
    }
};
