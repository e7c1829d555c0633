#pragma once

#include "DataHandlerGroup.h"

#include <QJsonObject>

// News lists by category and project, banners, the news detail and the
// share records of the share panel.
class NewsHandlers : public DataHandlerGroup
{
public:
    using DataHandlerGroup::DataHandlerGroup;
    void registerRoutes(RouteTable &routes) override;

private:
    ApiReply queryBanners(const ApiRequest &r);
    ApiReply queryNews(const ApiRequest &r);
    ApiReply queryNewsBanner(const ApiRequest &r);
    ApiReply queryBuildingNews(const ApiRequest &r);
    ApiReply newsDetail(const ApiRequest &r);
    ApiReply shareEntrance(const ApiRequest &r);

    static QJsonObject row(const QJsonObject &news, const ApiRequest &r);

};
