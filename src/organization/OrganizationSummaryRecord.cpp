/*
 * Writes a server answer's summary object into MobileData as a whole and reads single values back
 * as text. An empty or missing object is refused, and the previous record is kept.
 */
#include "organization/OrganizationSummaryRecord.h"

#include "shell/JsonReader.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <QJsonObject>

namespace {

bool store(const QJsonObject &record)
{
    if (record.isEmpty())
        return false;
    MobileData::sharedInstance().setOrganizationMineInfo(record.toVariantMap());
    return true;
}

} // namespace

bool OrganizationSummaryRecord::storeOrganizationAnswer(const ServerAnswer &answer)
{
    return store(answer.objValueObject());
}

bool OrganizationSummaryRecord::storeStoreAnswer(const ServerAnswer &answer)
{
    const QJsonArray list = answer.objValueArray();
    // The && stops at an empty array, so first() is never called on it.
    return !list.isEmpty() && store(list.first().toObject());
}

QString OrganizationSummaryRecord::text(const QString &key)
{
    const QVariantMap &record = MobileData::sharedInstance().organizationMineInfo();
    return JsonReader::text(QJsonValue::fromVariant(record.value(key)));
}

QString OrganizationSummaryRecord::counter(const QString &key)
{
    const QString value = text(key);
    // Example: a missing or null "saleNum" reads "0".
    return value.isEmpty() ? QStringLiteral("0") : value;
}
