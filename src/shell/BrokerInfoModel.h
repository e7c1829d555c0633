#pragma once

#include "shell/JsonReader.h"

#include <QJsonObject>
#include <QString>

// Profile of the signed-in broker (answer of request 10). Every field is a
// text; null and missing values become the empty text, numbers their text.
class BrokerInfoModel
{
public:
    QString _id;
    QString _name;
    QString _mphone;
    QString _integral;
    QString _screenName;
    QString _photosrc;
    QString _approveState;   // MaxApproveState "-1", "0", "1", "2"

    // Fills every field from the "objValue" record of request 10.
    void fillFromJson(const QJsonObject &record)
    {
        _id = JsonReader::text(record, QStringLiteral("id"));
        _name = JsonReader::text(record, QStringLiteral("name"));
        _mphone = JsonReader::text(record, QStringLiteral("mphone"));
        _integral = JsonReader::text(record, QStringLiteral("integral"));
        _screenName = JsonReader::text(record, QStringLiteral("screenName"));
        _photosrc = JsonReader::text(record, QStringLiteral("photosrc"));
        _approveState = JsonReader::text(record, QStringLiteral("approveState"));
    }
};
