#pragma once

#include "ApiReply.h"
#include "ApiRequest.h"
#include "HandlerGroup.h"
#include "PictureFactory.h"

class DataStore;

// Everything that is not an API call: the pictures under "/broker/static/"
// (uploads first, then drawn samples), the two share pages and the default
// share page of the application.
class StaticHandlers : public HandlerGroup
{
public:
    explicit StaticHandlers(DataStore &store);
    void registerRoutes(RouteTable &routes) override;

private:
    ApiReply picture(const ApiRequest &r);
    ApiReply shareHouse(const ApiRequest &r);
    ApiReply shareNews(const ApiRequest &r);
    ApiReply appPage(const ApiRequest &r);

    static ApiReply page(const QString &title, const QString &body, int status = 200);

    DataStore &m_store;
    PictureFactory m_pictures;
};
