#pragma once

#include "DataHandlerGroup.h"
#include "DataStore.h"
#include "OrgFigures.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>

// Organisations and their stores: summaries, rankings, store details, team
// members (list, add, delete), customer records of a store or a member and
// the organisation password.
class OrganizationHandlers : public DataHandlerGroup
{
public:
    using DataHandlerGroup::DataHandlerGroup;
    void registerRoutes(RouteTable &routes) override;

    // The registration and bank data of an organisation or store, with an
    // absolute logo address (store details, organisation sign-in).
    static QJsonObject details(const QJsonObject &org, const ApiRequest &r);

private:
    ApiReply orgNumDetail(const ApiRequest &r);
    ApiReply orgRankList(const ApiRequest &r);
    ApiReply subOrgRankList(const ApiRequest &r);
    ApiReply subOrgRankBySaleNum(const ApiRequest &r);
    ApiReply subOrgDetails(const ApiRequest &r);
    ApiReply orgDetails(const ApiRequest &r);
    ApiReply teamList(const ApiRequest &r);
    ApiReply addTeamMember(const ApiRequest &r);
    ApiReply deleteTeamMember(const ApiRequest &r);
    ApiReply updateOrgPwd(const ApiRequest &r);
    ApiReply recommendClientList(const ApiRequest &r);
    ApiReply saleClientList(const ApiRequest &r);
    ApiReply visitedClientList(const ApiRequest &r);
    ApiReply filingClientList(const ApiRequest &r);
    ApiReply clientListOfBroker(const ApiRequest &r);

    // The stores of the organisation "orgId", most sold units first, as
    // rows of `keys` (of id, companyLogo, orgFullName, brokerNum, saleNum,
    // brokerageNum), one organisation page of `pageSize`.
    ApiReply storeRanking(const ApiRequest &r, int pageSize, std::initializer_list<const char *> keys);

    // Date range and text search of the customer record lists.
    struct RecordFilter
    {
        QDate from;
        QDate to;
        QString search;
        QStringList fields; // the row keys the search text is looked for in
        // Whether a row whose "time" is `time` and whose text fields
        // `field` answers by key is kept.
        bool keeps(const QString &time, const std::function<QString(const QString &)> &field) const;
    };
    // A customer record row (one project of a customer), kept as texts
    // until it is answered: only the rows of the page become JSON.
    struct Record
    {
        QString clientName;
        QString buildingName;
        QString brokerName;
        QString brokerPhone;
        QString time;
        QJsonObject json() const;
    };
    // Reads the dates `fromKey` and `toKey`, the search field code
    // `fieldKey` ("" is entry 0 of `fieldsByCode`, "1" entry 1 …) and
    // "searchStr"; nullopt and a refusal for bad input.
    static std::optional<RecordFilter> recordFilter(const ApiRequest &r, const QString &fromKey,
                                                    const QString &toKey, const QString &fieldKey,
                                                    const QList<QStringList> &fieldsByCode, ApiReply *refusal);

    struct StoreList
    {
        QString storeKey; // query name of the store id
        QString fromKey;  // start date
        QString toKey;    // end date
        QString fieldKey; // search field code
        QStringList statuses;
    };
    ApiReply storeClientList(const ApiRequest &r, const StoreList &list);
    // The records of the projects of the customers of `broker` in one of
    // `statuses`.
    DataStore::RelationRecords relationRecords(const QJsonObject &broker, const QStringList &statuses);
    // The same, kept in the store between requests while the broker's rows
    // and the projects stay as they were (`figures` of this request).
    DataStore::RelationRecords keptRecords(const QJsonObject &broker, const QStringList &statuses,
                                           const OrgFigures &figures);
    // A record's text field by answer key, with its broker's name and
    // phone; its project's name; the record as answered.
    QString recordField(const DataStore::RelationRecord &row, const QString &brokerName, const QString &brokerPhone,
                        const QString &key) const;
    QString buildingName(const DataStore::RelationRecord &row) const;
    QJsonObject recordJson(const DataStore::RelationRecord &row, const QString &brokerName,
                           const QString &brokerPhone) const;

    // Organisations, and the stores of `orgId`, most sold units first
    // (equal ones in table order): the order of the rankings and of "orgRank".
    QList<QJsonObject *> organisations(const OrgFigures &figures);
    QList<QJsonObject *> storesBySales(const QString &orgId, const OrgFigures &figures);
    static void sortBySales(QList<QJsonObject *> &orgs,
                            const std::function<OrgFigures::Tally(const QString &)> &tally);
    QJsonObject memberRow(const QJsonObject &broker, const OrgFigures &figures, const ApiRequest &r);
    // "amount1"–"amount3": the commission tab totals of `tally`.
    static void insertAmounts(QJsonObject &summary, const OrgFigures::Tally &tally);
};
