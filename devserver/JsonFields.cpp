/*
 * Static helpers that read fields of JSON records as text or as bounded integers, copy chosen keys
 * into new objects, wrap rows into an array, and sort rows largest first with std::stable_sort so
 * that equal rows keep their order.
 */
#include "JsonFields.h"

#include "BoundedNumber.h"

#include <QVariant>

#include <algorithm>

QString JsonFields::text(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toVariant().toString();
}

qint64 JsonFields::number(const QJsonObject &record, const char *key)
{
    return BoundedNumber::integer(record.value(QLatin1String(key)));
}

QJsonObject JsonFields::pick(const QJsonObject &record, std::initializer_list<const char *> keys)
{
    QJsonObject out;
    // Every key is inserted, so a key absent from `record` comes out as an empty text, where
    // only() would leave it out.
    for (const char *key : keys)
        out.insert(QLatin1String(key), text(record, key));
    return out;
}

QJsonObject JsonFields::only(const QJsonObject &record, std::initializer_list<const char *> keys)
{
    QJsonObject out;
    for (const char *key : keys) {
        const auto it = record.constFind(QLatin1String(key));
        if (it != record.constEnd())
            out.insert(it.key(), it.value());
    }
    return out;
}

QJsonArray JsonFields::array(const QList<QJsonObject> &rows)
{
    QJsonArray out;
    for (const QJsonObject &row : rows)
        out.append(row);
    return out;
}

void JsonFields::sortDescending(QList<QJsonObject> &rows, const char *key)
{
    std::stable_sort(rows.begin(), rows.end(), [key](const QJsonObject &a, const QJsonObject &b) {
        // Compares texts, not numbers: "9" sorts before "10" because '9' is greater than '1';
        // sortByNumber orders such fields by value.
        return text(a, key) > text(b, key);
    });
}

void JsonFields::sortByNumber(QList<QJsonObject> &rows, const char *key)
{
    std::stable_sort(rows.begin(), rows.end(), [key](const QJsonObject &a, const QJsonObject &b) {
        return number(a, key) > number(b, key);
    });
}
