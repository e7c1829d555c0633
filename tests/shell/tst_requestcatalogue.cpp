// Every operation of the request client against the fake server: the exact
// path, the decoded query in order, the verb and the account parameters.

#include "ShellFixture.h"

#include "shell/MaxRequestCatalogue.h"

#include <QtTest>

#include <functional>

namespace {

using Client = MaxServerDataRequest;
using Q = QList<QPair<QString, QString>>;

// One row of the operation table. It holds the request code, a call that sends the operation
// through a client, the expected path after "/broker", the operation's own query items in the
// order they must arrive, and whether the verb is POST.
struct Case
{
    // The type the delegate must report for this operation. tableCoversEveryCodeOnce also requires
    // it to equal the row's position in cases().
    int code;
    // Sends the operation with a null view, so these calls never bring up an indicator.
    std::function<void(Client &)> call;
    QString path;   // after "/broker"
    Q query;        // own parameters, in order
    // Also decides the account parameters: for POST rows everyCodeBuildsItsAddress expects no
    // checkAccount pair after the operation's own items.
    bool post = false;
};

// Argument n of an operation is sent as "aN".
QString a(int n)
{
    // Builds the placeholder text for argument n; for example a(3) gives "a3". Expected paths and
    // query values use the same texts, so an argument placed in the wrong slot shows up as a
    // mismatch.
    return QStringLiteral("a%1").arg(n);
}

// The table of every operation; argument n is given as `value(n)` ("aN"
// by default).
QList<Case> cases(const std::function<QVariant(int)> &value = {})
{
    // With no value function, every argument is the QVariant holding "aN".
    // emptyAndNullTextsGoOutEmpty passes a function that returns a null or empty QString for every
    // n. The expected path and query always use a(n), so a caller that changes the values can
    // compare only the item names and segments.
    const auto A = [value](int n) { return value ? value(n) : QVariant(a(n)); };
    // Rows run from code 0 to 57. Query order follows what the client writes, not the argument
    // order: code 12 lists a(4) before a(3), and code 26 lists a(6) before a(4). A path ending
    // such as "/a6" means that argument goes in the path and not the query. For example, code 5
    // sends a6 as a path segment and a7 as pageSize.
    return {
        {0, [A](Client &c) { c.updateBrokerWithId(A(1), A(2), nullptr); }, "/rest/broker/updateBroker",
         {{"id", a(1)}, {"name", a(2)}}},
        {1, [A](Client &c) { c.updatePasswordWithPhoneNum(A(1), A(2), A(3), nullptr); }, "/rest/broker/updatePassword",
         {{"username", a(1)}, {"oldpassword", a(2)}, {"newpassword", a(3)}}},
        {2, [A](Client &c) { c.updateBrokerHeadWithID(A(1), QByteArray("PIC"), nullptr); },
         "/rest/broker/updateBrokerPic", {{"id", a(1)}}, true},
        {3, [A](Client &c) {
             // The twelve arguments map one to one onto twelve query items in the same order.
             c.brokerRealInfoWithBrokerId(A(1), A(2), A(3), A(4), A(5), A(6), A(7), A(8), A(9), A(10), A(11), A(12),
                                          nullptr);
         },
         "/rest/broker/brokerRealInfo",
         {{"brokerId", a(1)}, {"name", a(2)}, {"bankNo", a(3)}, {"bankName", a(4)}, {"idcardImg", a(5)},
          {"idcardNegImg", a(6)}, {"idCardNum", a(7)}, {"gender", a(8)}, {"agentQQ", a(9)}, {"agentWeiXin", a(10)},
          {"agentProfession", a(11)}, {"agentEmail", a(12)}}},
        {4, [A](Client &c) { c.updateBrokerWithImage(QByteArray("IMG"), nullptr, 901); }, "/rest/broker/upload", {},
         true},
        {5, [A](Client &c) { c.brokerClientListWithBrokerId(A(1), A(2), A(3), A(4), A(5), A(6), A(7), nullptr); },
         "/rest/broker/brokerClientList1/a6",
         {{"id", a(1)}, {"isVip", a(2)}, {"isVisited", a(3)}, {"isSignup", a(4)}, {"state", a(5)},
          {"pageSize", a(7)}}},
        {6, [A](Client &c) { c.getBrokerClientinfoWithBrokerId(A(1), A(2), A(3), nullptr); },
         "/rest/broker/getBrokerClientinfo", {{"brokerId", a(1)}, {"clientId", a(2)}, {"status", a(3)}}},
        {7, [A](Client &c) { c.brokerageListWithBrokerId(A(1), A(2), A(3), nullptr); }, "/rest/broker/brokerageList/a3",
         {{"brokerId", a(1)}, {"status", a(2)}}},
        {8, [A](Client &c) { c.givemebrokerageWithID(A(1), nullptr); }, "/rest/broker/givemebrokerage", {{"id", a(1)}}},
        {9, [A](Client &c) { c.queryBuildingWithCity(A(1), A(2), A(3), A(4), A(5), A(6), nullptr); },
         "/rest/building/queryBuilding/a6",
         {{"city", a(1)}, {"area", a(2)}, {"name", a(3)}, {"isRecommand", a(4)}, {"isHot", a(5)}}},
        {10, [A](Client &c) { c.getBrokerInfoWithID(A(1), nullptr); }, "/rest/broker/getBrokerInfo", {{"id", a(1)}}},
        {11, [A](Client &c) { c.getIntegralWithID(A(1), nullptr); }, "/rest/broker/getIntegral", {{"id", a(1)}}},
        {12, [A](Client &c) { c.addCollectWithBrokerId(A(1), A(2), A(3), A(4), nullptr); }, "/rest/building/addCollect",
         {{"brokerId", a(1)}, {"relationId", a(2)}, {"isLike", a(4)}, {"sourceType", a(3)}}},
        {13, [A](Client &c) { c.queryBuildingCollectWithBrokerId(A(1), nullptr); },
         "/rest/building/queryBuildingCollect", {{"brokerId", a(1)}}},
        {14, [A](Client &c) { c.isCollectWithBrokerId(A(1), A(2), nullptr); }, "/rest/building/isCollect",
         {{"brokerId", a(1)}, {"relationId", a(2)}}},
        {15, [A](Client &c) { c.addBrokerWithId(A(1), A(2), A(3), A(4), A(5), A(6), A(7), A(8), A(9), A(10), nullptr); },
         "/rest/broker/addBroker",
         {{"id", a(1)}, {"clientName", a(2)}, {"clientPhone", a(3)}, {"mqq", a(4)}, {"mweixin", a(5)},
          {"iosDevice", a(6)}, {"androidDevice", a(7)}, {"brokerType", a(8)}, {"password", a(9)},
          {"recommendid", a(10)}}},
        {16, [A](Client &c) { c.getSmsCodeWithPhone(A(1), nullptr); }, "/rest/sms/getSmsCode/a1", {}},
        {17, [A](Client &c) { c.checkSmsCodeWithPhone(A(1), A(2), nullptr); }, "/rest/sms/checkSmsCode/a1/a2", {}},
        {18, [A](Client &c) { c.forgetPasswordWithUsername(A(1), A(2), nullptr); }, "/rest/broker/forgetPassword",
         {{"username", a(1)}, {"newpassword", a(2)}}},
        {19, [A](Client &c) { c.getMyUnreadMsgNumWithID(A(1), nullptr); }, "/rest/msg/getMyUnreadMsgNum",
         {{"id", a(1)}}},
        {20, [A](Client &c) { c.searchClientWithBrokerId(A(1), A(2), A(3), nullptr); }, "/rest/broker/searchClient/a3",
         {{"brokerId", a(1)}, {"name", a(2)}}},
        {21, [A](Client &c) { c.updateBrokerageStateWithBrokerId(A(1), A(2), nullptr); },
         "/rest/broker/updateBrokerageState/a1/a2", {}},
        {22, [A](Client &c) { c.getRulePicWithType(A(1), nullptr); }, "/sys/getRulePic", {{"type", a(1)}}},
        {23, [A](Client &c) { c.getStatement(A(1), nullptr); }, "/sys/getStatement", {{"type", a(1)}}},
        {24, [A](Client &c) { c.qqbindWithQQToken(A(1), A(2), A(3), A(4), nullptr); }, "/rest/broker/qqbind",
         {{"mqq", a(1)}, {"clientPhone", a(2)}, {"password", a(3)}, {"id", a(4)}}},
        {25, [A](Client &c) { c.checkIsBindWithQQToken(A(1), nullptr); }, "/rest/broker/checkIsBind", {{"mqq", a(1)}}},
        {26, [A](Client &c) { c.addChildOrgWithPhone(A(1), A(2), A(3), A(4), A(5), A(6), nullptr); },
         "/rest/broker/addChildOrg",
         {{"phone", a(1)}, {"superiorId", a(2)}, {"screenName", a(3)}, {"name", a(6)}, {"password", a(4)},
          {"brokerType", a(5)}}},
        {27, [A](Client &c) { c.getOrgBrokerInfoWithID(A(1), nullptr); }, "/rest/broker/getOrgBrokerInfo",
         {{"id", a(1)}}},
        {28, [A](Client &c) { c.myTeamWithID(A(1), nullptr); }, "/rest/broker/myTeam", {{"id", a(1)}}},
        {29, [A](Client &c) { c.isDisabledSubOrgainzationWithID(A(1), A(2), nullptr); }, "/rest/broker/isDisabled",
         {{"id", a(1)}, {"isDisabled", a(2)}}, true},
        {30, [A](Client &c) { c.addShareIntegralWithBrokerID(A(1), A(2), nullptr); }, "/rest/broker/addShareIntegral",
         {{"brokerId", a(1)}, {"sourceId", a(2)}}, true},
        {31, [A](Client &c) { c.entranceWidthID(A(1), A(2), nullptr); }, "/rest/share/entrance",
         {{"id", a(1)}, {"type", a(2)}}, true},
        {32, [A](Client &c) { c.getProfessioninView(nullptr); }, "/sys/getProfession", {}},
        {33, [A](Client &c) { c.deleteDeviceNumWithdeviceNum(A(1), A(2), A(3), nullptr); },
         "/rest/broker/deleteDeviceNum", {{"userId", a(1)}, {"deviceType", a(2)}, {"isOrg", a(3)}}},
        {34, [A](Client &c) { c.getOrgNumDetailWithID(A(1), nullptr); }, "/rest/org/getOrgNumDetail", {{"id", a(1)}}},
        {35, [A](Client &c) { c.getOrgRankListWithPageNo(A(1), A(2), A(3), nullptr); }, "/rest/org/getOrgRankList",
         {{"pageNo", a(1)}, {"pageSize", a(2)}, {"queryType", a(3)}}},
        {36, [A](Client &c) { c.getSubOrgRankListWithPageNo(A(1), A(2), A(3), A(4), nullptr); },
         "/rest/org/getSubOrgRankList", {{"pageNo", a(1)}, {"pageSize", a(2)}, {"queryType", a(3)}, {"orgId", a(4)}}},
        {37, [A](Client &c) { c.getSubOrgBrokerageListWithPageNo(A(1), A(2), A(3), A(4), nullptr); },
         "/rest/org/getSubOrgBrokerageList",
         {{"pageNo", a(1)}, {"pageSize", a(2)}, {"status", a(3)}, {"orgId", a(4)}}},
        {38, [A](Client &c) { c.org_applyBrokerageWithID(A(1), A(2), nullptr); }, "/rest/org/applyBrokerage",
         {{"id", a(1)}, {"orgId", a(2)}}},
        {39, [A](Client &c) { c.org_sureBrokerageWithID(A(1), A(2), nullptr); }, "/rest/org/sureBrokerage",
         {{"id", a(1)}, {"orgId", a(2)}}},
        {40, [A](Client &c) { c.getSubOrgDetailsWithsubOrgId(A(1), nullptr); }, "/rest/org/getSubOrgDetails",
         {{"subOrgId", a(1)}}},
        {41, [A](Client &c) { c.getSubOrgTeamMemberListWithorgId(A(1), A(2), A(3), A(4), nullptr); },
         "/rest/org/getSubOrgTeamListByOrderOrRecommend",
         {{"orgId", a(1)}, {"pageNo", a(2)}, {"pageSize", a(3)}, {"queryType", a(4)}}},
        {42, [A](Client &c) {
             // The ten arguments map in order onto ten query items, ending with the device pair.
             c.addTeamMemberWithsuperOrgId(A(1), A(2), A(3), A(4), A(5), A(6), A(7), A(8), A(9), A(10), nullptr);
         },
         "/rest/org/addTeamMember",
         {{"superOrgId", a(1)}, {"subOrgId", a(2)}, {"mphone", a(3)}, {"name", a(4)}, {"password", a(5)},
          {"wx", a(6)}, {"qq", a(7)}, {"email", a(8)}, {"isAndroid", a(9)}, {"deviceNum", a(10)}}},
        {43, [A](Client &c) { c.subOrg_deleteteamMemberWithbrokerId(A(1), nullptr); }, "/rest/org/deleteteamMember",
         {{"brokerId", a(1)}}},
        {44, [A](Client &c) { c.updateOrgPwdWithorgId(A(1), A(2), A(3), nullptr); }, "/rest/org/updateOrgPwd",
         {{"orgId", a(1)}, {"oldPwd", a(2)}, {"pwd", a(3)}}},
        {45, [A](Client &c) { c.getOrgDetailsWithID(A(1), nullptr); }, "/rest/org/getOrgDetails", {{"id", a(1)}}},
        {46, [A](Client &c) { c.getOrgBrokerageListWithpageNo(A(1), A(2), A(3), A(4), nullptr); },
         "/rest/org/getOrgBrokerageList",
         {{"pageNo", a(1)}, {"pageSize", a(2)}, {"status", a(3)}, {"spOrgId", a(4)}}},
        {47, [A](Client &c) {
             // This row sends its third argument as "Id" with a capital letter, while codes 49 and
             // 50 send "id". The comparison is case sensitive, so the names must stay exactly as
             // written.
             c.getSubOrgFilingClientListWithpageNo(A(1), A(2), A(3), A(4), A(5), A(6), A(7), A(8), nullptr);
         },
         "/rest/org/getSubOrgFilingClientList",
         {{"pageNo", a(1)}, {"pageSize", a(2)}, {"Id", a(3)}, {"date1", a(4)}, {"date2", a(5)},
          {"selectType", a(6)}, {"searchStr", a(7)}, {"rankType", a(8)}}},
        {48, [A](Client &c) {
             // This row names its date range startTime and endTime, where its neighbours use date1
             // and date2.
             c.getSubOrgRecommendClientListWithpageNo(A(1), A(2), A(3), A(4), A(5), A(6), A(7), A(8), nullptr);
         },
         "/rest/org/getSubOrgRecommendClientList",
         {{"pageNo", a(1)}, {"pageSize", a(2)}, {"orgId", a(3)}, {"startTime", a(4)}, {"endTime", a(5)},
          {"selectType", a(6)}, {"searchStr", a(7)}, {"rankType", a(8)}}},
        {49, [A](Client &c) {
             // The sixth argument goes out as selectOption here, but as selectType in codes 47, 48
             // and 50.
             c.getSubOrgSaleClientListWithpageNo(A(1), A(2), A(3), A(4), A(5), A(6), A(7), A(8), nullptr);
         },
         "/rest/org/getSubOrgSaleClientList",
         {{"pageNo", a(1)}, {"pageSize", a(2)}, {"id", a(3)}, {"date1", a(4)}, {"date2", a(5)},
          {"selectOption", a(6)}, {"searchStr", a(7)}, {"rankType", a(8)}}},
        {50, [A](Client &c) {
             // The layout matches code 47, except that the third item is the lower-case "id".
             c.getSubOrgVisitedClientListWithpageNo(A(1), A(2), A(3), A(4), A(5), A(6), A(7), A(8), nullptr);
         },
         "/rest/org/getSubOrgVisitedClientList",
         {{"pageNo", a(1)}, {"pageSize", a(2)}, {"id", a(3)}, {"date1", a(4)}, {"date2", a(5)},
          {"selectType", a(6)}, {"searchStr", a(7)}, {"rankType", a(8)}}},
        {51, [A](Client &c) { c.getSubOrgRankBySaleNumWithpageNo(A(1), A(2), A(3), nullptr); },
         "/rest/org/getSubOrgRankBySaleNum", {{"pageNo", a(1)}, {"pageSize", a(2)}, {"orgId", a(3)}}},
        {52, [A](Client &c) { c.applyBrokerageWithbrokerageId(A(1), A(2), nullptr); }, "/rest/broker/applyBrokerage",
         {{"brokerageId", a(1)}, {"brokerId", a(2)}}},
        {53, [A](Client &c) {
             // Here pageNo and pageSize come last, after the filters. The other org list rows put
             // them first.
             c.getClientListOfBrokerWithbrokerId(A(1), A(2), A(3), A(4), A(5), A(6), A(7), A(8), nullptr);
         },
         "/rest/org/getClientListOfBroker",
         {{"brokerId", a(1)}, {"date1", a(2)}, {"date2", a(3)}, {"selectOption", a(4)}, {"searchStr", a(5)},
          {"listType", a(6)}, {"pageNo", a(7)}, {"pageSize", a(8)}}},
        {54, [A](Client &c) { c.agreedRuleWithid(A(1), A(2), nullptr); }, "/rest/broker/agreedRule",
         {{"id", a(1)}, {"type", a(2)}}},
        {55, [A](Client &c) { c.getNoticeListWithbrokerType(A(1), nullptr); }, "/sys/getNoticeList",
         {{"brokerType", a(1)}}},
        {56, [A](Client &c) { c.getNoticeDetailWithID(A(1), A(2), nullptr); }, "/sys/getNoticeDetail",
         {{"id", a(1)}, {"brokerType", a(2)}}},
        {57, [A](Client &c) { c.getRuleDetailWithruleType(A(1), A(2), nullptr); }, "/sys/getRuleDetail",
         {{"ruleType", a(1)}, {"brokerType", a(2)}}},
    };
}

// Flattens the received query into fully decoded (name, value) pairs in arrival order. A QCOMPARE
// against a Q therefore checks values and order together, and a repeated name stays as two
// separate pairs.
Q queryItems(const FakeServer::Request &r)
{
    Q out;
    // FullyDecoded turns percent escapes back into the original characters, so a value such as
    // "a&b=c" compares equal to the text the caller passed.
    const auto items = r.urlQuery.queryItems(QUrl::FullyDecoded);
    for (const auto &item : items)
        out.append({item.first, item.second});
    return out;
}

} // namespace

// Every slot runs between init and cleanup with a fresh fixture and broker "u1" signed in. The
// expected checkAccount "u1" and checkAccountType "1" depend on that sign-in.
class TestRequestCatalogue : public QObject
{
    Q_OBJECT
    ShellFixture f;

    // Sends one operation and returns what the server received, after the
    // answer reached the delegate with the operation's code.
    FakeServer::Request sendOne(const std::function<void(Client &)> &call, int expectedCode)
    {
        // A new client for each send, so delegate state and pending requests from earlier sends
        // cannot leak into this one.
        Client client;
        RecordingDelegate delegate;
        client.setDelegate(&delegate);
        // Clears earlier traffic so that waitForRequests(1) and lastRequest refer only to this
        // call.
        f.server->clearRequests();
        call(client);
        // On timeout this returns an empty Request. Callers catch that by checking that the method
        // is not empty.
        if (!f.server->waitForRequests(1))
            return {};
        // QTRY_COMPARE and QCOMPARE expand to a plain return on failure, which cannot compile in a
        // function that returns a value. Each check is wrapped in a lambda; a failure is still
        // recorded, and sendOne carries on to return the request.
        [&] { QTRY_COMPARE(delegate.calls.size(), 1); }();
        [&] { QCOMPARE(delegate.calls.first().type, expectedCode); }();
        // After the clear, the last recorded request is the one this call sent.
        return f.server->lastRequest();
    }

private Q_SLOTS:
    void init()
    {
        f.setUp();
        // This sign-in fixes the account parameters that the GET rows expect.
        ShellFixture::signInBroker(QStringLiteral("u1"));
    }
    void cleanup() { f.tearDown(); }

    // One row per table entry, named after its code. The row carries only the index; the test
    // rebuilds the table and picks the Case at that index.
    void everyCodeBuildsItsAddress_data()
    {
        QTest::addColumn<int>("index");
        const auto all = cases();
        for (int i = 0; i < all.size(); ++i)
            QTest::addRow("code %d", all.at(i).code) << i;
    }
    void everyCodeBuildsItsAddress()
    {
        QFETCH(int, index);
        // Rebuilt with the default "aN" values, so the row's expected path and query apply as
        // written.
        const Case c = cases().at(index);
        const FakeServer::Request r = sendOne(c.call, c.code);
        QVERIFY(!r.method.isEmpty());
        // Uploads and the three parameter-only POST rows (codes 29, 30 and 31) must use POST;
        // every other row uses GET.
        QCOMPARE(r.method, c.post ? QStringLiteral("POST") : QStringLiteral("GET"));
        // Every operation path sits under "/broker", including the "/sys" ones.
        QCOMPARE(r.path, QStringLiteral("/broker") + c.path);
        Q expected = c.query;
        // Every GET but 54 ends with the account parameters; uploads have none.
        if (!c.post && c.code != MaxRequestTypeAgreedRule)
            expected << QPair<QString, QString>{"checkAccount", "u1"} << QPair<QString, QString>{"checkAccountType", "1"};
        // The whole list is compared, so an extra, missing or reordered item fails. For code 0 the
        // expected list is id=a1, name=a2, checkAccount=u1, checkAccountType=1.
        QCOMPARE(queryItems(r), expected);
    }

    // Empty and never-set texts go out as the empty text in every request
    // of the catalogue: no operation writes "(null)" for a text.
    void emptyAndNullTextsGoOutEmpty_data()
    {
        // The index picks the table row, and null chooses null QStrings over empty ones for every
        // argument.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("null");
        const auto all = cases();
        // Each code gets two rows, one for null texts and one for empty texts, so 58 codes give
        // 116 rows.
        for (int i = 0; i < all.size(); ++i) {
            QTest::addRow("code %d, null texts", all.at(i).code) << i << true;
            QTest::addRow("code %d, empty texts", all.at(i).code) << i << false;
        }
    }
    void emptyAndNullTextsGoOutEmpty()
    {
        QFETCH(int, index);
        QFETCH(bool, null);
        // The calls in c send only null or empty texts. The named table is used only to know which
        // item names and path segments to expect.
        const Case c = cases([null](int) { return QVariant(null ? QString() : QStringLiteral("")); }).at(index);
        const Case named = cases().at(index);
        const FakeServer::Request r = sendOne(c.call, c.code);
        QVERIFY(!r.method.isEmpty());
        // The raw target must not contain "null" anywhere, in the path or the query. The raw text
        // is printed when the check fails.
        QVERIFY2(!r.rawTarget.contains("null"), r.rawTarget.constData());
        // Each parameter is there, empty; path segments are empty.
        for (const auto &item : named.query)
            QVERIFY2(r.urlQuery.hasQueryItem(item.first) && r.query.value(item.first).isEmpty(), qPrintable(item.first));
        // Starts from the named path, which still holds the "aN" segments.
        QString path = named.path;
        // Each "/aN" segment becomes a bare "/". For example "/rest/sms/checkSmsCode/a1/a2"
        // becomes "/rest/sms/checkSmsCode//", which is how empty segments look.
        path.replace(QRegularExpression(QStringLiteral("/a\\d+")), QStringLiteral("/"));
        QCOMPARE(r.path, QStringLiteral("/broker") + path);
    }

    // The table must hold exactly kCount rows, with each code equal to its index and a catalogue
    // entry for every index. The values 58 and -1 are the first codes past each end, and entry
    // must return nothing for them.
    void tableCoversEveryCodeOnce()
    {
        const auto all = cases();
        QCOMPARE(all.size(), MaxRequestCatalogue::kCount);
        for (int i = 0; i < all.size(); ++i) {
            QCOMPARE(all.at(i).code, i);
            QVERIFY(MaxRequestCatalogue::entry(i));
        }
        QVERIFY(!MaxRequestCatalogue::entry(58));
        QVERIFY(!MaxRequestCatalogue::entry(-1));
    }

    // The picture bytes must arrive in the multipart field "attachFile", with the file name and
    // content type the client sets for this operation.
    void uploadSendsTheFilePart()
    {
        const FakeServer::Request r = sendOne([](Client &c) { c.updateBrokerHeadWithID("7", QByteArray("PNGDATA"), nullptr); },
                                              MaxRequestTypeUpdateBrokerPic);
        const auto part = r.multipartField(QStringLiteral("attachFile"));
        QVERIFY(part.found);
        QCOMPARE(part.fileName, QStringLiteral("myHeadPic.jpg"));
        QCOMPARE(part.contentType, QByteArray("image/png"));
        QCOMPARE(part.data, QByteArray("PNGDATA"));
    }

    // Code 31 sends no file, yet the multipart body must still hold an "attachFile" part with the
    // same file name and no data.
    void parameterOnlyUploadSendsAnEmptyFilePart()
    {
        const FakeServer::Request r = sendOne([](Client &c) { c.entranceWidthID("5", "1", nullptr); },
                                              MaxRequestTypeShareEntrance);
        const auto part = r.multipartField(QStringLiteral("attachFile"));
        QVERIFY(part.found);
        QCOMPARE(part.fileName, QStringLiteral("myHeadPic.jpg"));
        QVERIFY(part.data.isEmpty());
    }

    // Values arrive as typed, whatever characters they hold, in query values
    // and in path segments alike.
    void valuesAreEncodedOneByOne_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("ampersand and equals") << QStringLiteral("a&b=c");
        QTest::newRow("question and slash") << QStringLiteral("x?y/z");
        QTest::newRow("hash") << QStringLiteral("p#frag");
        QTest::newRow("plus and percent") << QStringLiteral("1+1 %20 100%");
        QTest::newRow("spaces") << QStringLiteral("  two  spaces ");
        QTest::newRow("chinese") << QStringLiteral("北京 朝阳区");
        QTest::newRow("empty") << QStringLiteral("");
        // This value carries its own "&checkAccount=". If it were pasted in without encoding, a
        // second checkAccount item would appear; the expected list has exactly one.
        QTest::newRow("injected parameter") << QStringLiteral("1&checkAccount=evil");
    }
    void valuesAreEncodedOneByOne()
    {
        QFETCH(QString, value);
        // Query value.
        FakeServer::Request r = sendOne([&](Client &c) { c.updateBrokerWithId(value, QStringLiteral("n"), nullptr); },
                                        MaxRequestTypeUpdateBroker);
        // The value must come back unchanged as id, and the account pair must still follow it.
        Q expected{{"id", value}, {"name", "n"}, {"checkAccount", "u1"}, {"checkAccountType", "1"}};
        QCOMPARE(queryItems(r), expected);
        QCOMPARE(r.path, QStringLiteral("/broker/rest/broker/updateBroker"));

        // Path segments: the value stays one segment.
        r = sendOne([&](Client &c) { c.checkSmsCodeWithPhone(value, QStringLiteral("99"), nullptr); },
                    MaxRequestTypeCheckSmsCode);
        // The raw target is used here because the decoded path would hide whether a '/' or '?'
        // inside the value was escaped.
        const QByteArray target = r.rawTarget;
        const QByteArray prefix = "/broker/rest/sms/checkSmsCode/";
        QVERIFY2(target.startsWith(prefix), target.constData());
        const QByteArray rest = target.mid(prefix.size());
        // The segment ends at the first '/' after the prefix. If "x?y/z" were sent with a raw '/',
        // the segment would be cut short at "x%3Fy" and the comparison would fail.
        const QByteArray segment = rest.left(rest.indexOf('/'));
        QCOMPARE(QUrl::fromPercentEncoding(segment), value);
        // After the one segment must come the second argument and then the account query, in that
        // order.
        QVERIFY(rest.mid(segment.size()).startsWith("/99?checkAccount=u1&checkAccountType=1"));
    }

    // An invalid QVariant and a null QString are expected to go out differently: the first as the
    // text "(null)", the second as the empty text.
    void absentValuesAreSentAsNullText()
    {
        FakeServer::Request r = sendOne([](Client &c) { c.getBrokerInfoWithID(QVariant(), nullptr); },
                                        MaxRequestTypeGetBrokerInfo);
        QCOMPARE(r.query.value("id"), QStringLiteral("(null)"));
        // An identifier never set (a null text) goes out as the empty text.
        r = sendOne([](Client &c) { c.getBrokerInfoWithID(QString(), nullptr); }, MaxRequestTypeGetBrokerInfo);
        QCOMPARE(r.query.value("id"), QStringLiteral(""));
        // The whole raw target is checked, not just the id value.
        QVERIFY(!r.rawTarget.contains("null"));
        r = sendOne([](Client &c) { c.getBrokerInfoWithID(QStringLiteral(""), nullptr); }, MaxRequestTypeGetBrokerInfo);
        QCOMPARE(r.query.value("id"), QStringLiteral(""));
        // An empty text still sends the item; it is not dropped.
        QVERIFY(r.urlQuery.hasQueryItem("id"));
    }

    void numbersAreSentAsTheirText()
    {
        // The arguments are 7, 12, 0 and 1. By the table's order for code 12, isLike takes the
        // fourth argument (1) and sourceType the third (0).
        FakeServer::Request r = sendOne([](Client &c) { c.addCollectWithBrokerId(7, 12, 0, 1, nullptr); },
                                        MaxRequestTypeAddCollect);
        Q expected{{"brokerId", "7"}, {"relationId", "12"}, {"isLike", "1"}, {"sourceType", "0"},
                   {"checkAccount", "u1"}, {"checkAccountType", "1"}};
        QCOMPARE(queryItems(r), expected);
        // Doubles are written as their shortest text: 2.0 goes out as "2" and 1.5 as "1.5", and
        // the int 10 goes out as "10".
        r = sendOne([](Client &c) { c.getOrgRankListWithPageNo(2.0, 10, 1.5, nullptr); }, MaxRequestTypeGetOrgRankList);
        QCOMPARE(r.query.value("pageNo"), QStringLiteral("2"));
        QCOMPARE(r.query.value("queryType"), QStringLiteral("1.5"));
    }

    // The account parameters follow the current account.
    void accountParameters_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("checkAccount");
        QTest::addColumn<QString>("checkAccountType");
        // Each row gives the stored token, phone and type, then the expected checkAccount and
        // checkAccountType. With phone "139", type "0" gives "1", "3" gives "2" and "5" gives "".
        // With no phone, "0" gives "0", "1" gives "4" and "2" gives "3".
        QTest::newRow("guest") << "g9" << "" << "0" << "g9" << "0";
        QTest::newRow("broker") << "b1" << "139" << "0" << "b1" << "1";
        QTest::newRow("second broker") << "b2" << "139" << "3" << "b2" << "2";
        QTest::newRow("organisation") << "o1" << "" << "1" << "o1" << "4";
        QTest::newRow("store") << "s1" << "" << "2" << "s1" << "3";
        QTest::newRow("unknown type") << "x1" << "139" << "5" << "x1" << "";
        // A null token gives an empty checkAccount, while the type still maps as it does for a
        // guest.
        QTest::newRow("no identifier") << QString() << "" << "0" << "" << "0";
        // An identifier that is not a plain URL-safe text is not kept: the
        // request goes out signed out rather than with extra parameters.
        QTest::newRow("identifier with delimiters") << "a&b=c?d" << "139" << "0" << "" << "0";
    }
    void accountParameters()
    {
        QFETCH(QString, token);
        QFETCH(QString, phone);
        QFETCH(QString, type);
        QFETCH(QString, checkAccount);
        QFETCH(QString, checkAccountType);
        // These setters overwrite the account that init signed in, so the stored values come only
        // from this row.
        MobileData &d = MobileData::sharedInstance();
        d.setUserToken(token);
        d.setTelNum(phone);
        d.setBrokerType(type);
        // getProfession has no items of its own, so the query holds only the account pair.
        const FakeServer::Request r = sendOne([](Client &c) { c.getProfessioninView(nullptr); },
                                              MaxRequestTypeGetProfession);
        Q expected{{"checkAccount", checkAccount}, {"checkAccountType", checkAccountType}};
        QCOMPARE(queryItems(r), expected);
    }
};

QTEST_MAIN(TestRequestCatalogue)
#include "tst_requestcatalogue.moc"
