#pragma once

#include "shell/JsonReader.h"

#include <QJsonObject>
#include <QString>

// A customer of the signed-in broker. Every field is a text; null and
// missing values become the empty text, numbers their text.
class CustomerModel
{
public:
    QString _id;
    QString _name;
    QString _phone;
    QString _gender;        // "2" female
    QString _picsrc;
    QString _buildingName;
    QString _buildingNum;   // count of projects, shown as a badge

    // A row of the customer list ("objValue"."resultList").
    static CustomerModel fromJson(const QJsonObject &row)
    {
        CustomerModel m;
        m._id = JsonReader::text(row, QStringLiteral("id"));
        m._name = JsonReader::text(row, QStringLiteral("name"));
        m._phone = JsonReader::text(row, QStringLiteral("phone"));
        m._gender = JsonReader::text(row, QStringLiteral("gender"));
        m._picsrc = JsonReader::text(row, QStringLiteral("picsrc"));
        m._buildingName = JsonReader::text(row, QStringLiteral("buildingName"));
        m._buildingNum = JsonReader::text(row, QStringLiteral("buildingNum"));
        return m;
    }

    // The customer detail's "objValue"."client": every field but
    // `_buildingName`, which the detail does not carry and stays absent.
    static CustomerModel fromClientJson(const QJsonObject &client)
    {
        CustomerModel m = fromJson(client);
        m._buildingName = QString();
        return m;
    }
};
