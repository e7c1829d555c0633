#pragma once

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QObject;
class QWidget;

namespace platform {
class HttpRequest;
}

// The detail record of one project (rest/building/queryBuildingInfo) as the
// project detail screens load and read it. The record that arrives is kept
// here and in the global state: MobileData buildingDetailDict, and its
// position ("addressX", "addressY") as longtitude and latitude, where the map
// screens and the recommend tab find them.
class BuildingDetailRecord
{
public:
    BuildingDetailRecord() = default;
    // A load still running is dropped: its answer never arrives.
    ~BuildingDetailRecord();
    BuildingDetailRecord(const BuildingDetailRecord &) = delete;
    BuildingDetailRecord &operator=(const BuildingDetailRecord &) = delete;

    // Asks for the record of `buildingId` (with `operatorId`, when given, as
    // the operator), dropping a load still running; the loading indicator
    // goes over `hudView`. An answer without a transport error replaces the
    // record, whatever its "result" says, and then `loaded` runs. Nothing
    // runs once `context` is gone.
    void load(const QVariant &buildingId, const QVariant &operatorId, QObject *context, QWidget *hudView,
              std::function<void()> loaded);

    QJsonObject record() const { return m_record; }
    // True once an answer held a record ("objValue" an object).
    bool isLoaded() const { return m_loaded; }
    // The record's value at `key` as text (absent → empty).
    QString text(const QString &key) const;

    // The attachments ("items") of one kind ("sourceType"), in order.
    QList<QJsonObject> itemsOfKind(const QString &sourceType) const;
    // Every attachment, in order.
    QList<QJsonObject> items() const;
    static QString kindOf(const QJsonObject &item);
    // True when the attachment carries a picture ("attach" is an object).
    static bool hasPicture(const QJsonObject &item);
    // The picture's address ("attach" → "uname"; empty when there is none).
    static QString pictureAddress(const QJsonObject &item);

    // The object of "changeTabSelected_notification" that hands the project
    // to the recommend tab: "jumpType" and the record's name, id, area and
    // city, each a text.
    QVariantMap handOff(const QString &jumpType) const;
    // The project's share page.
    QString shareLink() const;
    // The "tel://" link of the site hotline. The number goes in as one
    // encoded part, so that no text from the server can change what kind of
    // link is opened.
    QUrl hotlineUrl() const;

private:
    QPointer<platform::HttpRequest> m_request;
    QJsonObject m_record;
    bool m_loaded = false;
};
