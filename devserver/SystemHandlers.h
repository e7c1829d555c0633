/*
 * Declares the handler group for the /sys/ calls. registerRoutes() binds each private method to
 * its address, and every method turns a request into a reply from the shared store.
 */
#pragma once

#include "DataHandlerGroup.h"

// Version, statements, rules, notices, rule pictures and professions.
class SystemHandlers : public DataHandlerGroup
{
public:
    using DataHandlerGroup::DataHandlerGroup;
    void registerRoutes(RouteTable &routes) override;

private:
    ApiReply version(const ApiRequest &r);
    ApiReply rulePic(const ApiRequest &r);
    ApiReply statement(const ApiRequest &r);
    ApiReply professions(const ApiRequest &r);
    ApiReply noticeList(const ApiRequest &r);
    ApiReply noticeDetail(const ApiRequest &r);
    ApiReply ruleDetail(const ApiRequest &r);

};
