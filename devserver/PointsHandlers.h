#pragma once

#include "ApiReply.h"
#include "ApiRequest.h"
#include "HandlerGroup.h"

class DataStore;

// Points: history, today's and total figures, the daily sign-in (once per
// day) and the points for sharing.
class PointsHandlers : public HandlerGroup
{
public:
    explicit PointsHandlers(DataStore &store);
    void registerRoutes(RouteTable &routes) override;

private:
    ApiReply history(const ApiRequest &r);
    ApiReply summary(const ApiRequest &r);
    ApiReply dayMark(const ApiRequest &r);
    ApiReply shareIntegral(const ApiRequest &r);

    bool signedInToday(const QString &brokerId) const;
    void award(const QString &brokerId, int integral, const QString &sourceType, const QString &sourceId);

    DataStore &m_store;
};
