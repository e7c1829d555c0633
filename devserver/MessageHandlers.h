#pragma once

#include "DataHandlerGroup.h"

// Personal messages and their unread count.
class MessageHandlers : public DataHandlerGroup
{
public:
    using DataHandlerGroup::DataHandlerGroup;
    void registerRoutes(RouteTable &routes) override;

private:
    ApiReply unreadCount(const ApiRequest &r);
    ApiReply myMessages(const ApiRequest &r);

    // "1" broker, "2" guest, "3" organisation or store; empty if unknown.
    QString receiverTypeOf(const QString &id);

};
