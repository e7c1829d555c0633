#pragma once

#include "DataHandlerGroup.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

// Commissions of brokers, stores and organisations: lists by status,
// applying (30 → 40) and confirming receipt (60 → 100).
class CommissionHandlers : public DataHandlerGroup
{
public:
    using DataHandlerGroup::DataHandlerGroup;
    void registerRoutes(RouteTable &routes) override;

private:
    ApiReply brokerageList(const ApiRequest &r);
    ApiReply applyBrokerage(const ApiRequest &r);
    ApiReply confirmBrokerage(const ApiRequest &r);
    ApiReply storeBrokerageList(const ApiRequest &r);
    ApiReply storeApplyBrokerage(const ApiRequest &r);
    ApiReply storeConfirmBrokerage(const ApiRequest &r);
    ApiReply orgBrokerageList(const ApiRequest &r);

    // Moves the comma-separated commissions `idList` (each owned by one of
    // `owners`) from status `from` to `to` and answers `done`; refuses
    // without changing any when one of them cannot move.
    ApiReply advance(const QString &idList, const QStringList &owners, const QString &from, const QString &to,
                     const QString &done);
    // Applying: waiting ("30") → applied ("40").
    ApiReply apply(const QString &idList, const QStringList &owners, const QString &done);
    // Confirming receipt: paid out ("60") → confirmed ("100").
    ApiReply confirm(const QString &idList, const QStringList &owners, const QString &done);
    // The commissions of `owners` whose status is in the "status" filter
    // of `r` (all when it is empty); nullopt and a refusal for a filter
    // that names no commission tab.
    std::optional<QList<const QJsonObject *>> commissionsOf(const QStringList &owners, const ApiRequest &r,
                                                             ApiReply *refusal) const;
    static QStringList statusFilter(const ApiRequest &r);
    static bool isFilterStatus(const QString &status);
    // The total in cents of the commissions of `owners` in `statuses` (all
    // when empty), added by owner and state; each owner's sums are kept in
    // the store between requests.
    qint64 totalCents(const QStringList &owners, const QStringList &statuses);
    // The record's amount as the API writes it (BoundedNumber::money), so
    // the rows of a list add up to its total.
    static QString amountText(const QJsonObject &commission);

};
