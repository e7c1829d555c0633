/*
 * Turns one building list item, a JSON object, into the texts the lists and cards show: type tags,
 * price with its unit and caption, area, recommendation flag, thumbnail and id. Each reader is
 * static and reads only the object it is given, mostly through JsonReader.
 */
#include "buildings/BuildingListItem.h"

#include "shell/JsonReader.h"

#include <QJsonArray>

QStringList BuildingListItem::typeTags(const QJsonObject &item)
{
    const QString single = JsonReader::text(item, QStringLiteral("buildingTypeName"));
    if (!single.isEmpty())
        return {single};
    QStringList tags;
    // Empty parts are skipped and do not count towards the three. For example, "住宅、、商铺、别墅、公寓"
    // gives 住宅, 商铺 and 别墅.
    const QStringList parts = JsonReader::text(item, QStringLiteral("buildingType")).split(QStringLiteral("、"));
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        tags.append(part);
        if (tags.size() == 3)
            break;
    }
    return tags;
}

QString BuildingListItem::priceText(const QJsonObject &item, bool spaced)
{
    const QString gap = spaced ? QStringLiteral(" ") : QString();
    const QString price = JsonReader::text(item, QStringLiteral("price"));
    // For example, an unspaced item with an empty "price" and a "pricePerSuiteScope" of "300-500"
    // gives "300-500万". A spaced item with a "price" of "18000" gives "18000 /㎡".
    if (price.isEmpty())
        return JsonReader::text(item, QStringLiteral("pricePerSuiteScope")) + gap + QStringLiteral("万");
    return price + gap + QStringLiteral("/㎡");
}

QString BuildingListItem::priceCaption(const QJsonObject &item)
{
    return JsonReader::text(item, QStringLiteral("price")).isEmpty() ? QStringLiteral("总价") : QStringLiteral("均价");
}

QString BuildingListItem::areaText(const QJsonObject &item)
{
    return QStringLiteral("[%1]").arg(JsonReader::text(item, QStringLiteral("area")));
}

bool BuildingListItem::isRecommended(const QJsonObject &item)
{
    const QJsonValue value = item.value(QStringLiteral("isRecommand"));
    return JsonReader::text(value) == QStringLiteral("0");
}

QString BuildingListItem::followedThumbnail(const QJsonObject &item)
{
    QString address;
    const QJsonArray entries = JsonReader::arrayAt(item, QStringLiteral("items"));
    // Every match overwrites the previous one, so the last match wins. A match whose "uname" is
    // not a string clears an address found earlier.
    for (const QJsonValue &entry : entries) {
        const QJsonObject e = entry.toObject();
        if (JsonReader::integer(e, QStringLiteral("sourceType")) != kThumbnailSourceType)
            continue;
        const QJsonValue uname = JsonReader::objectAt(e, QStringLiteral("attach")).value(QStringLiteral("uname"));
        address = uname.isString() ? uname.toString() : QString();
    }
    return address;
}

QString BuildingListItem::id(const QJsonObject &item)
{
    return JsonReader::text(item, QStringLiteral("id"));
}
