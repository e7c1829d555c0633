#pragma once

#include "ApiReply.h"
#include "ApiRequest.h"
#include "HandlerGroup.h"

class DataStore;

// Personal messages and their unread count.
class MessageHandlers : public HandlerGroup
{
public:
    explicit MessageHandlers(DataStore &store);
    void registerRoutes(RouteTable &routes) override;

private:
    ApiReply unreadCount(const ApiRequest &r);
    ApiReply myMessages(const ApiRequest &r);

    // "1" broker, "2" guest, "3" organisation or store; empty if unknown.
    QString receiverTypeOf(const QString &id);

    DataStore &m_store;
};
