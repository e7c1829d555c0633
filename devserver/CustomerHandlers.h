#pragma once

#include "DataHandlerGroup.h"

#include <QJsonObject>
#include <QStringList>

// A broker's customers: lists by state, search, detail with progress
// history, and the recommendation and booking that create them.
class CustomerHandlers : public DataHandlerGroup
{
public:
    using DataHandlerGroup::DataHandlerGroup;
    void registerRoutes(RouteTable &routes) override;

private:
    ApiReply clientList(const ApiRequest &r);
    ApiReply clientInfo(const ApiRequest &r);
    ApiReply searchClient(const ApiRequest &r);
    ApiReply recommend(const ApiRequest &r);
    ApiReply book(const ApiRequest &r);

    // Shared by recommendation and booking: a refusal text, or empty after
    // the relation was created (or moved on to `status`).
    QString addRelation(const ApiRequest &r, const QString &status, const QString &remark);
    QJsonObject row(const QJsonObject &customer, const QStringList &states, const ApiRequest &r);

};
