#pragma once

#include "DataHandlerGroup.h"

#include <QJsonArray>
#include <QJsonObject>

// Projects: lists by city, district, name and flags; details with their
// picture items; house-type pictures; follows and important customers;
// districts of a city.
class BuildingHandlers : public DataHandlerGroup
{
public:
    using DataHandlerGroup::DataHandlerGroup;
    void registerRoutes(RouteTable &routes) override;

    // The list-item fields of a project with absolute picture addresses.
    static QJsonObject listItem(const QJsonObject &building, const ApiRequest &r);
    // Its attachment items: banners ("2"), house types ("3"), the other
    // kinds ("1", "4"–"8") and the thumbnail ("9").
    static QJsonArray items(const QJsonObject &building, const ApiRequest &r);

private:
    ApiReply queryBuilding(const ApiRequest &r);
    ApiReply queryBuildingInfo(const ApiRequest &r);
    ApiReply queryBuildingHouseType(const ApiRequest &r);
    ApiReply addCollect(const ApiRequest &r);
    ApiReply queryBuildingCollect(const ApiRequest &r);
    ApiReply isCollect(const ApiRequest &r);
    ApiReply getDistricts(const ApiRequest &r);

};
