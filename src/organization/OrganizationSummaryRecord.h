#pragma once

#include <QString>

class ServerAnswer;

// The organisation summary record every organisation and store screen
// shares (MobileData::organizationMineInfo): totals of commission and sold
// units, the rank, the commission totals by state, a store's customer
// counters and its superior organisation. An answer replaces it as a whole;
// an answer without a record keeps the previous one.
class OrganizationSummaryRecord
{
public:
    // The "objValue" object of the organisation's own summary; false (and
    // the record unchanged) when it holds no object or an empty one.
    static bool storeOrganizationAnswer(const ServerAnswer &answer);
    // The first element of the "objValue" array of a store's summary; false
    // (and the record unchanged) when there is no such object.
    static bool storeStoreAnswer(const ServerAnswer &answer);

    // A value of the record as text; null or missing read as "".
    static QString text(const QString &key);
    // The same, with the empty text shown as "0".
    static QString counter(const QString &key);
};
