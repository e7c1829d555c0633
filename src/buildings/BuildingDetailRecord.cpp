/*
 * Fetches one building's record from the server and answers questions about it. `load` replaces
 * any request still under way. On success it keeps the `objValue` object and publishes it and its
 * coordinates to `MobileData`, then calls the caller's callback. The other methods only read the
 * kept record: text fields, its `items` array filtered by `sourceType`, picture addresses from
 * `attach`, a hand-off map, and a share link and phone URL built from its fields.
 */
#include "buildings/BuildingDetailRecord.h"

#include "platform/HttpClient.h"
#include "shell/JsonReader.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"
#include "shell/ServerAnswer.h"

#include <QJsonArray>

using namespace platform;

BuildingDetailRecord::~BuildingDetailRecord()
{
    if (m_request)
        m_request->cancel();
}

void BuildingDetailRecord::load(const QVariant &buildingId, const QVariant &operatorId, QObject *context,
                                QWidget *hudView, std::function<void()> loaded)
{
    // Only one load runs at a time; cancelling drops the earlier request's callback.
    if (m_request)
        m_request->cancel();
    // A null `operatorId` selects the address that has only the `id` parameter.
    const bool withOperator = !operatorId.isNull();
    const QString address = withOperator ? QStringLiteral("%@/rest/building/queryBuildingInfo?id=%@&operatorId=%@")
                                         : QStringLiteral("%@/rest/building/queryBuildingInfo?id=%@");
    const QList<QVariant> values = withOperator ? QList<QVariant>{buildingId, operatorId} : QList<QVariant>{buildingId};
    m_request = ScreenRequest::get(
        address, values, context,
        [this, loaded = std::move(loaded)](const HttpResponse &response, const ServerAnswer &answer) {
            // The finished request is forgotten first, so neither the destructor nor the next load
            // cancels it.
            m_request = nullptr;
            // On error the record, the loaded flag and `MobileData` keep their previous values,
            // and `loaded` is not called.
            if (response.hasError())
                return;
            // "result" is not examined: the record is whatever "objValue" holds.
            m_record = answer.objValueObject();
            // The record is replaced even when `objValue` is not an object; only the flag tells
            // the two cases apart.
            m_loaded = answer.objValue().isObject();
            MobileData &data = MobileData::sharedInstance();
            data.setBuildingDetailDict(m_record.toVariantMap());
            // Longitude comes from `addressX` and latitude from `addressY`.
            data.setLongtitude(text(QStringLiteral("addressX")));
            data.setLatitude(text(QStringLiteral("addressY")));
            if (loaded)
                loaded();
        },
        {.hudView = hudView});
}

QString BuildingDetailRecord::text(const QString &key) const
{
    return JsonReader::text(m_record, key);
}

QList<QJsonObject> BuildingDetailRecord::items() const
{
    QList<QJsonObject> entries;
    const QJsonArray items = JsonReader::arrayAt(m_record, QStringLiteral("items"));
    for (const QJsonValue &value : items)
        entries.append(value.toObject());
    return entries;
}

QList<QJsonObject> BuildingDetailRecord::itemsOfKind(const QString &sourceType) const
{
    QList<QJsonObject> entries = items();
    entries.removeIf([&sourceType](const QJsonObject &item) { return kindOf(item) != sourceType; });
    return entries;
}

QString BuildingDetailRecord::kindOf(const QJsonObject &item)
{
    return JsonReader::text(item, QStringLiteral("sourceType"));
}

bool BuildingDetailRecord::hasPicture(const QJsonObject &item)
{
    // An `attach` value counts as a picture only when it is a JSON object.
    return item.value(QStringLiteral("attach")).isObject();
}

QString BuildingDetailRecord::pictureAddress(const QJsonObject &item)
{
    return JsonReader::text(JsonReader::objectAt(item, QStringLiteral("attach")), QStringLiteral("uname"));
}

QVariantMap BuildingDetailRecord::handOff(const QString &jumpType) const
{
    return {
        {QStringLiteral("jumpType"), jumpType},
        {QStringLiteral("name"), text(QStringLiteral("name"))},
        {QStringLiteral("buildingId"), text(QStringLiteral("id"))},
        {QStringLiteral("area"), text(QStringLiteral("area"))},
        {QStringLiteral("city"), text(QStringLiteral("city"))},
    };
}

QString BuildingDetailRecord::shareLink() const
{
    return ScreenRequest::fillTemplate(QStringLiteral("%@/sharePage/shareHouse.html?id=%@"),
                                       {text(QStringLiteral("id"))});
}

QUrl BuildingDetailRecord::hotlineUrl() const
{
    const QByteArray number = QUrl::toPercentEncoding(text(QStringLiteral("hotline")), "+-*#,;()");
    return QUrl::fromEncoded("tel://" + number);
}
