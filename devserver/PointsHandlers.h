#pragma once

#include "DataHandlerGroup.h"

// Points: history, today's and total figures, the daily sign-in (once per
// day) and the points for sharing.
class PointsHandlers : public DataHandlerGroup
{
public:
    using DataHandlerGroup::DataHandlerGroup;
    void registerRoutes(RouteTable &routes) override;

private:
    ApiReply history(const ApiRequest &r);
    ApiReply summary(const ApiRequest &r);
    ApiReply dayMark(const ApiRequest &r);
    ApiReply shareIntegral(const ApiRequest &r);

    bool signedInToday(const QString &brokerId) const;

};
