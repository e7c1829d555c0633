/*
 * Holds one fixed table of request codes 0 to 57. Each row has an address template, the record
 * keys that fill its "%@" places, and whether the code goes out as an upload. entry() finds a row
 * by using the code as a list index, then checks that the row carries that same code, so rows must
 * stay in code order with no gaps. isPost() and carriesAccount() are read off the row. For the
 * request sender they decide which road a code takes and whether account parameters are added to
 * its address.
 */
#include "shell/MaxRequestCatalogue.h"

#include "shell/MaxRequestType.h"

#include <QList>

namespace {

using K = QStringList;

// Built once on the first call and kept for the program's life, so pointers handed out by entry()
// stay valid. The first "%@" of every template takes the base address and is not listed in the
// keys; each key then fills the next "%@" in turn. Example, code 7: base, then "page" into the
// path segment, then "brokerId", then "status".
const QList<MaxRequestCatalogue::Entry> &table()
{
    // There are 58 rows, 0 to 57, matching kCount. Only rows 2, 4, 29, 30 and 31 are marked as
    // uploads. Record keys need not match the query names: code 33 fills "userId" from the
    // "deviceNum" key. "_type" and "_id" are used because the record's own "type" key already
    // holds the request code.
    static const QList<MaxRequestCatalogue::Entry> entries = {
        {0, "%@/rest/broker/updateBroker?id=%@&name=%@", K{"id", "name"}, false},
        {1, "%@/rest/broker/updatePassword?username=%@&oldpassword=%@&newpassword=%@",
         K{"username", "oldpassword", "newpassword"}, false},
        {2, "%@/rest/broker/updateBrokerPic?id=%@", K{"id"}, true},
        {3, "%@/rest/broker/brokerRealInfo?brokerId=%@&name=%@&bankNo=%@&bankName=%@&idcardImg=%@"
            "&idcardNegImg=%@&idCardNum=%@&gender=%@&agentQQ=%@&agentWeiXin=%@&agentProfession=%@&agentEmail=%@",
         K{"brokerId", "name", "bankNo", "bankName", "idcardImg", "idcardNegImg", "idCardNum", "gender",
           "agentQQ", "agentWeiXin", "agentProfession", "agentEmail"}, false},
        {4, "%@/rest/broker/upload", K{}, true},
        {5, "%@/rest/broker/brokerClientList1/%@?id=%@&isVip=%@&isVisited=%@&isSignup=%@&state=%@&pageSize=%@",
         K{"page", "id", "isVip", "isVisited", "isSignup", "state", "pageSize"}, false},
        {6, "%@/rest/broker/getBrokerClientinfo?brokerId=%@&clientId=%@&status=%@",
         K{"brokerId", "clientId", "status"}, false},
        {7, "%@/rest/broker/brokerageList/%@?brokerId=%@&status=%@", K{"page", "brokerId", "status"}, false},
        {8, "%@/rest/broker/givemebrokerage?id=%@", K{"id"}, false},
        {9, "%@/rest/building/queryBuilding/%@?city=%@&area=%@&name=%@&isRecommand=%@&isHot=%@",
         K{"page", "city", "area", "name", "isRecommand", "isHot"}, false},
        {10, "%@/rest/broker/getBrokerInfo?id=%@", K{"id"}, false},
        {11, "%@/rest/broker/getIntegral?id=%@", K{"id"}, false},
        {12, "%@/rest/building/addCollect?brokerId=%@&relationId=%@&isLike=%@&sourceType=%@",
         K{"brokerId", "relationId", "isLike", "sourceType"}, false},
        {13, "%@/rest/building/queryBuildingCollect?brokerId=%@", K{"brokerId"}, false},
        {14, "%@/rest/building/isCollect?brokerId=%@&relationId=%@", K{"brokerId", "relationId"}, false},
        {15, "%@/rest/broker/addBroker?id=%@&clientName=%@&clientPhone=%@&mqq=%@&mweixin=%@&iosDevice=%@"
             "&androidDevice=%@&brokerType=%@&password=%@&recommendid=%@",
         K{"id", "clientName", "clientPhone", "mqq", "mweixin", "iosDevice", "androidDevice", "brokerType",
           "password", "recommendid"}, false},
        {16, "%@/rest/sms/getSmsCode/%@", K{"phone"}, false},
        {17, "%@/rest/sms/checkSmsCode/%@/%@", K{"phone", "code"}, false},
        {18, "%@/rest/broker/forgetPassword?username=%@&newpassword=%@", K{"username", "newpassword"}, false},
        {19, "%@/rest/msg/getMyUnreadMsgNum?id=%@", K{"id"}, false},
        {20, "%@/rest/broker/searchClient/%@?brokerId=%@&name=%@", K{"pageNum", "brokerId", "name"}, false},
        {21, "%@/rest/broker/updateBrokerageState/%@/%@", K{"brokerId", "id"}, false},
        {22, "%@/sys/getRulePic?type=%@", K{"_type"}, false},
        {23, "%@/sys/getStatement?type=%@", K{"_type"}, false},
        {24, "%@/rest/broker/qqbind?mqq=%@&clientPhone=%@&password=%@&id=%@",
         K{"mqq", "clientPhone", "password", "id"}, false},
        {25, "%@/rest/broker/checkIsBind?mqq=%@", K{"mqq"}, false},
        {26, "%@/rest/broker/addChildOrg?phone=%@&superiorId=%@&screenName=%@&name=%@&password=%@&brokerType=%@",
         K{"phone", "superiorId", "screenName", "name", "password", "brokerType"}, false},
        {27, "%@/rest/broker/getOrgBrokerInfo?id=%@", K{"id"}, false},
        {28, "%@/rest/broker/myTeam?id=%@", K{"id"}, false},
        {29, "%@/rest/broker/isDisabled?id=%@&isDisabled=%@", K{"id", "isDisabled"}, true},
        {30, "%@/rest/broker/addShareIntegral?brokerId=%@&sourceId=%@", K{"brokerId", "sourceId"}, true},
        {31, "%@/rest/share/entrance?id=%@&type=%@", K{"id", "_type"}, true},
        {32, "%@/sys/getProfession", K{}, false},
        {33, "%@/rest/broker/deleteDeviceNum?userId=%@&deviceType=%@&isOrg=%@",
         K{"deviceNum", "deviceType", "isOrg"}, false},
        {34, "%@/rest/org/getOrgNumDetail?id=%@", K{"id"}, false},
        {35, "%@/rest/org/getOrgRankList?pageNo=%@&pageSize=%@&queryType=%@",
         K{"pageNo", "pageSize", "queryType"}, false},
        {36, "%@/rest/org/getSubOrgRankList?pageNo=%@&pageSize=%@&queryType=%@&orgId=%@",
         K{"pageNo", "pageSize", "queryType", "orgId"}, false},
        {37, "%@/rest/org/getSubOrgBrokerageList?pageNo=%@&pageSize=%@&status=%@&orgId=%@",
         K{"pageNo", "pageSize", "status", "orgId"}, false},
        {38, "%@/rest/org/applyBrokerage?id=%@&orgId=%@", K{"id", "orgId"}, false},
        {39, "%@/rest/org/sureBrokerage?id=%@&orgId=%@", K{"id", "orgId"}, false},
        {40, "%@/rest/org/getSubOrgDetails?subOrgId=%@", K{"subOrgId"}, false},
        {41, "%@/rest/org/getSubOrgTeamListByOrderOrRecommend?orgId=%@&pageNo=%@&pageSize=%@&queryType=%@",
         K{"orgId", "pageNo", "pageSize", "queryType"}, false},
        {42, "%@/rest/org/addTeamMember?superOrgId=%@&subOrgId=%@&mphone=%@&name=%@&password=%@&wx=%@&qq=%@"
             "&email=%@&isAndroid=%@&deviceNum=%@",
         K{"superOrgId", "subOrgId", "mphone", "name", "password", "wx", "qq", "email", "isAndroid",
           "deviceNum"}, false},
        {43, "%@/rest/org/deleteteamMember?brokerId=%@", K{"brokerId"}, false},
        {44, "%@/rest/org/updateOrgPwd?orgId=%@&oldPwd=%@&pwd=%@", K{"orgId", "oldPwd", "pwd"}, false},
        {45, "%@/rest/org/getOrgDetails?id=%@", K{"id"}, false},
        {46, "%@/rest/org/getOrgBrokerageList?pageNo=%@&pageSize=%@&status=%@&spOrgId=%@",
         K{"pageNo", "pageSize", "status", "spOrgId"}, false},
        {47, "%@/rest/org/getSubOrgFilingClientList?pageNo=%@&pageSize=%@&Id=%@&date1=%@&date2=%@&selectType=%@"
             "&searchStr=%@&rankType=%@",
         K{"pageNo", "pageSize", "Id", "date1", "date2", "selectType", "searchStr", "rankType"}, false},
        {48, "%@/rest/org/getSubOrgRecommendClientList?pageNo=%@&pageSize=%@&orgId=%@&startTime=%@&endTime=%@"
             "&selectType=%@&searchStr=%@&rankType=%@",
         K{"pageNo", "pageSize", "orgId", "startTime", "endTime", "selectType", "searchStr", "rankType"}, false},
        {49, "%@/rest/org/getSubOrgSaleClientList?pageNo=%@&pageSize=%@&id=%@&date1=%@&date2=%@&selectOption=%@"
             "&searchStr=%@&rankType=%@",
         K{"pageNo", "pageSize", "id", "date1", "date2", "selectOption", "searchStr", "rankType"}, false},
        {50, "%@/rest/org/getSubOrgVisitedClientList?pageNo=%@&pageSize=%@&id=%@&date1=%@&date2=%@&selectType=%@"
             "&searchStr=%@&rankType=%@",
         K{"pageNo", "pageSize", "id", "date1", "date2", "selectType", "searchStr", "rankType"}, false},
        {51, "%@/rest/org/getSubOrgRankBySaleNum?pageNo=%@&pageSize=%@&orgId=%@", K{"pageNo", "pageSize", "orgId"},
         false},
        {52, "%@/rest/broker/applyBrokerage?brokerageId=%@&brokerId=%@", K{"brokerageId", "brokerId"}, false},
        {53, "%@/rest/org/getClientListOfBroker?brokerId=%@&date1=%@&date2=%@&selectOption=%@&searchStr=%@"
             "&listType=%@&pageNo=%@&pageSize=%@",
         K{"brokerId", "date1", "date2", "selectOption", "searchStr", "listType", "pageNo", "pageSize"}, false},
        {54, "%@/rest/broker/agreedRule?id=%@&type=%@", K{"_id", "_type"}, false},
        {55, "%@/sys/getNoticeList?brokerType=%@", K{"brokerType"}, false},
        {56, "%@/sys/getNoticeDetail?id=%@&brokerType=%@", K{"id", "brokerType"}, false},
        {57, "%@/sys/getRuleDetail?ruleType=%@&brokerType=%@", K{"ruleType", "brokerType"}, false},
    };
    return entries;
}

} // namespace

const MaxRequestCatalogue::Entry *MaxRequestCatalogue::entry(int code)
{
    // Negative codes and codes past the last row, such as -1 or 58, give nullptr without touching
    // the list.
    const auto &entries = table();
    if (code < 0 || code >= entries.size())
        return nullptr;
    const Entry &e = entries.at(code);
    // The code check backs the index-equals-code rule: a missing or misplaced row makes the lookup
    // give nullptr rather than another code's template.
    return e.code == code ? &e : nullptr;
}

bool MaxRequestCatalogue::isPost(int code)
{
    // A code without a row counts as not an upload, so it would take the GET road.
    const Entry *e = entry(code);
    return e && e->post;
}

bool MaxRequestCatalogue::carriesAccount(int code)
{
    // True for every GET code except 54, and also for codes without a row; false for the five
    // upload codes. Examples: 16 gives true, 54 gives false, 2 gives false.
    return code != MaxRequestTypeAgreedRule && !isPost(code);
}
