#pragma once

#include "ApiReply.h"
#include "ApiRequest.h"
#include "HandlerGroup.h"

#include <QJsonObject>
#include <QStringList>

class DataStore;

// Commissions of brokers, stores and organisations: lists by status,
// applying (30 → 40) and confirming receipt (60 → 100).
class CommissionHandlers : public HandlerGroup
{
public:
    explicit CommissionHandlers(DataStore &store);
    void registerRoutes(RouteTable &routes) override;

    // An amount as the API writes it: "3000", "1234.50".
    static QString money(double amount);

private:
    ApiReply brokerageList(const ApiRequest &r);
    ApiReply applyBrokerage(const ApiRequest &r);
    ApiReply confirmBrokerage(const ApiRequest &r);
    ApiReply storeBrokerageList(const ApiRequest &r);
    ApiReply storeApplyBrokerage(const ApiRequest &r);
    ApiReply storeConfirmBrokerage(const ApiRequest &r);
    ApiReply orgBrokerageList(const ApiRequest &r);

    // Moves the commissions `ids` (all of them owned by one of `owners`)
    // from status `from` to `to`; a refusal text or empty.
    QString advance(const QStringList &ids, const QStringList &owners, const QString &from, const QString &to);
    QStringList memberIds(const QString &storeId);

    DataStore &m_store;
};
