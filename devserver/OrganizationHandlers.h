#pragma once

#include "ApiReply.h"
#include "ApiRequest.h"
#include "HandlerGroup.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

class DataStore;

// Organisations and their stores: summaries, rankings, store details, team
// members (list, add, delete), customer records of a store or a member and
// the organisation password.
class OrganizationHandlers : public HandlerGroup
{
public:
    explicit OrganizationHandlers(DataStore &store);
    void registerRoutes(RouteTable &routes) override;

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

    struct ClientFilter
    {
        QString storeKey;   // query name of the store id
        QString fromKey;    // start date
        QString toKey;      // end date
        QString fieldKey;   // search field
        QStringList statuses;
    };
    ApiReply storeClientList(const ApiRequest &r, const ClientFilter &filter);

    QList<QJsonObject *> organisations();
    QStringList memberIds(const QString &storeId);
    QJsonObject memberRow(const QJsonObject &broker, const ApiRequest &r);
    int brokerNum(const QJsonObject &store);

    DataStore &m_store;
};
