#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <initializer_list>

// Reading and shaping the JSON records of the data store: every field the
// API answers as text is read through text(), whatever JSON type the data
// file gave it.
class JsonFields
{
public:
    // A field as text: numbers become their text, null and missing values
    // the empty text.
    static QString text(const QJsonObject &record, const char *key);
    // A field as a 64-bit integer (BoundedNumber::integer: 0 when it is not
    // a number, past the range its nearest end).
    static qint64 number(const QJsonObject &record, const char *key);
    // The `keys` of `record`, each as text.
    static QJsonObject pick(const QJsonObject &record, std::initializer_list<const char *> keys);
    // Only the `keys` of `record`, values unchanged.
    static QJsonObject only(const QJsonObject &record, std::initializer_list<const char *> keys);

    static QJsonArray array(const QList<QJsonObject> &rows);

    // Sorts by the text of `key`, largest first ("createTime" gives newest
    // first); equal rows keep their order.
    static void sortDescending(QList<QJsonObject> &rows, const char *key);
    // Sorts by the integer value of `key`, largest first; equal rows keep
    // their order.
    static void sortByNumber(QList<QJsonObject> &rows, const char *key);
};
