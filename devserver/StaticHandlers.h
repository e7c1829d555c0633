#pragma once

#include "DataHandlerGroup.h"
#include "PictureFactory.h"

// Everything that is not an API call: the pictures under "/broker/static/"
// (uploads first, then drawn samples), the two share pages and the default
// share page of the application.
class StaticHandlers : public DataHandlerGroup
{
public:
    using DataHandlerGroup::DataHandlerGroup;
    void registerRoutes(RouteTable &routes) override;

private:
    ApiReply picture(const ApiRequest &r);
    ApiReply shareHouse(const ApiRequest &r);
    ApiReply shareNews(const ApiRequest &r);
    ApiReply appPage(const ApiRequest &r);

    static ApiReply page(const QString &title, const QString &body, int status = 200);

    PictureFactory m_pictures;
};
