// Every operation of the request client against the development server,
// started in-process: the client and the server must speak the same API.
// Each operation is sent exactly as a screen sends it, by the account it
// belongs to (broker, second-kind broker, guest, organisation or store), with
// ids from the sample data, and must get the answer its callers accept.

#include "ShellFixture.h"

#include "DevServer.h"
#include "DevServerClient.h"
#include "shell/MaxRequestCatalogue.h"
#include "shell/ServerAnswer.h"

#include <QJsonDocument>
#include <QtTest>

#include <functional>

namespace {

using Client = MaxServerDataRequest;

// The account an operation is sent as. signIn maps each one to a user token, phone and broker type
// in MobileData.
enum class Account { Broker, SecondBroker, Guest, Organization, Store };

// What the callers of an operation take as a good answer.
enum class Expect {
    Accepted,  // "result" 1
    ObjOne,    // "objValue" 1 (follow state, SMS code check)
    Envelope,  // an envelope with "result": operations no screen sends
};

// A Step sends one request through the client and reads whatever it needs from the Context when it
// runs, not when the table is built.
struct Context;
using Step = std::function<void(Client &, Context &)>;

struct Case
{
    // Must equal both the case's position in cases() and the request type the delegate reports.
    int code;
    const char *name;
    Account account;
    // The operation under test; only its answer gets the verdict, while the before steps only need
    // to be accepted.
    Step call;
    Expect expect = Expect::Accepted;
    QList<Step> before = {};   // requests the operation depends on, in order
    // Set when the server answers a correctly sent request wrongly.
    const char *serverFault = nullptr;
};

// The data every request of one case may need.
struct Context
{
    // Points into the DevServerClient made in init, which is replaced for every case.
    DevServer *server = nullptr;
    QString guest;   // the guest id of this run

    // Reads the code the server holds for phone, so an ask step for that phone must already have
    // run in the same case.
    QString smsCode(const QString &phone) const { return server->store().pendingSmsCode(phone); }
};

// The phone that registration asks a code for and that the new broker signs up with.
const QString kNewPhone = QStringLiteral("13700000009");

// Wraps UTF-8 text in a QVariant holding a QString, the form the client's parameters take.
QVariant S(const char *text)
{
    return QString::fromUtf8(text);
}

QVariant empty()
{
    // A QVariant holding an empty but non-null string, unlike an invalid QVariant.
    return QStringLiteral("");
}

// Registration and recovery ask for an SMS code and check it first.
Step askSmsCode(const QString &phone)
{
    return [phone](Client &c, Context &) { c.getSmsCodeWithPhone(phone, nullptr); };
}

Step checkSmsCode(const QString &phone)
{
    return [phone](Client &c, Context &ctx) { c.checkSmsCodeWithPhone(phone, ctx.smsCode(phone), nullptr); };
}

// One entry per request code, in code order. A data row carries the position in this list, and
// tableCoversEveryCode checks each position against its code.
QList<Case> cases()
{
    // One sample PNG, captured by copy into the two upload lambdas.
    const QByteArray png = DevServerClient::samplePng();
    const QString recoveryPhone = QStringLiteral("13800000001");
    // Called when a step runs, so it returns the broker type that the case's signIn has just set,
    // not the one in place when the table was built.
    const auto ruleCode = [] { return MobileData::sharedInstance().getBrokerTypeForRuleDetail(); };
    using A = Account;
    return {
        {0, "updateBroker", A::Broker, [](Client &c, Context &) { c.updateBrokerWithId(S("10086"), S("阿伟"), nullptr); }},
        {1, "updatePassword", A::Broker,
         [](Client &c, Context &) { c.updatePasswordWithPhoneNum(S("13800000000"), S("123456"), S("654321"), nullptr); }},
        {2, "updateBrokerPic", A::Broker,
         [png](Client &c, Context &) { c.updateBrokerHeadWithID(S("10086"), png, nullptr); }},
        {3, "brokerRealInfo", A::SecondBroker,
         [](Client &c, Context &) {
             c.brokerRealInfoWithBrokerId(S("10087"), S("陈静"), S("6222000011112222"), S("工商银行"), S("a.png"),
                                          S("b.png"), S("32050119900101123X"), S("女"), empty(), empty(),
                                          S("置业顾问"), empty(), nullptr);
         }},
        {4, "upload", A::SecondBroker,
         [png](Client &c, Context &) { c.updateBrokerWithImage(png, nullptr, MaxIdCardImageTagFront); }},
        {5, "brokerClientList", A::Broker,
         [](Client &c, Context &) {
             c.brokerClientListWithBrokerId(S("10086"), empty(), empty(), empty(), S("20,40,50"), 1, 10, nullptr);
         }},
        {6, "getBrokerClientinfo", A::Broker,
         [](Client &c, Context &) { c.getBrokerClientinfoWithBrokerId(S("10086"), S("5001"), empty(), nullptr); }},
        {7, "brokerageList", A::Broker,
         [](Client &c, Context &) { c.brokerageListWithBrokerId(S("10086"), S("30"), 1, nullptr); }},
        {8, "givemebrokerage", A::Broker, [](Client &c, Context &) { c.givemebrokerageWithID(S("10086"), nullptr); },
         Expect::Envelope},
        {9, "queryBuilding", A::Broker,
         [](Client &c, Context &) { c.queryBuildingWithCity(empty(), empty(), S("金鸡湖"), empty(), empty(), 1, nullptr); }},
        {10, "getBrokerInfo", A::Broker, [](Client &c, Context &) { c.getBrokerInfoWithID(S("10086"), nullptr); }},
        {11, "getIntegral", A::Broker, [](Client &c, Context &) { c.getIntegralWithID(S("10086"), nullptr); }},
        {12, "addCollect", A::Broker,
         [](Client &c, Context &) { c.addCollectWithBrokerId(S("10086"), S("302"), S("0"), S("0"), nullptr); }},
        {13, "queryBuildingCollect", A::Broker,
         [](Client &c, Context &) { c.queryBuildingCollectWithBrokerId(S("10086"), nullptr); }},
        {14, "isCollect", A::Broker, [](Client &c, Context &) { c.isCollectWithBrokerId(S("10086"), S("301"), nullptr); },
         Expect::ObjOne},
        {15, "addBroker", A::Guest,
         [](Client &c, Context &ctx) {
             // Signs up from this run's guest id with kNewPhone, after the before steps have asked
             // for and checked that number's code.
             c.addBrokerWithId(ctx.guest, S("新人"), kNewPhone, empty(), empty(), S("d2"), empty(), S("0"),
                               S("abc123"), empty(), nullptr);
         },
         Expect::Accepted, {askSmsCode(kNewPhone), checkSmsCode(kNewPhone)}},
        {16, "getSmsCode", A::Guest, [](Client &c, Context &) { c.getSmsCodeWithPhone(kNewPhone, nullptr); }},
        {17, "checkSmsCode", A::Guest, checkSmsCode(kNewPhone), Expect::ObjOne, {askSmsCode(kNewPhone)}},
        {18, "forgetPassword", A::Guest,
         [](Client &c, Context &) { c.forgetPasswordWithUsername(S("13800000001"), S("abc123"), nullptr); },
         Expect::Accepted, {askSmsCode(recoveryPhone), checkSmsCode(recoveryPhone)}},
        {19, "getMyUnreadMsgNum", A::Broker, [](Client &c, Context &) { c.getMyUnreadMsgNumWithID(S("10086"), nullptr); }},
        {20, "searchClient", A::Broker,
         [](Client &c, Context &) { c.searchClientWithBrokerId(S("10086"), S("李"), 1, nullptr); }},
        {21, "updateBrokerageState", A::Broker,
         [](Client &c, Context &) { c.updateBrokerageStateWithBrokerId(S("10086"), S("7003"), nullptr); }},
        {22, "getRulePic", A::Broker, [](Client &c, Context &) { c.getRulePicWithType(S("4"), nullptr); }},
        {23, "getStatement", A::Guest, [](Client &c, Context &) { c.getStatement(S("1"), nullptr); }},
        {24, "qqbind", A::Guest,
         [](Client &c, Context &ctx) {
             // Binds the QQ token to the first sample broker's phone for this run's guest.
             c.qqbindWithQQToken(S("QQTOKEN1"), S("13800000000"), S("123456"), ctx.guest, nullptr);
         }},
        {25, "checkIsBind", A::Guest, [](Client &c, Context &) { c.checkIsBindWithQQToken(S("QQTOKEN1"), nullptr); },
         Expect::Accepted,
         {[](Client &c, Context &ctx) {
             // checkIsBind first makes the same binding, so it asks about a binding that exists.
             c.qqbindWithQQToken(S("QQTOKEN1"), S("13800000000"), S("123456"), ctx.guest, nullptr);
         }}},
        {26, "addChildOrg", A::Organization,
         [](Client &c, Context &) {
             // Adds a child under organisation 2001; only an answer envelope is required back.
             c.addChildOrgWithPhone(S("13700000008"), S("2001"), S("新店"), S("123456"), S("2"), S("新店"), nullptr);
         },
         Expect::Envelope},
        {27, "getOrgBrokerInfo", A::Organization,
         [](Client &c, Context &) { c.getOrgBrokerInfoWithID(S("2001"), nullptr); }, Expect::Envelope},
        {28, "myTeam", A::Organization, [](Client &c, Context &) { c.myTeamWithID(S("2001"), nullptr); },
         Expect::Envelope},
        {29, "isDisabled", A::Organization,
         [](Client &c, Context &) { c.isDisabledSubOrgainzationWithID(S("2101"), S("0"), nullptr); }, Expect::Envelope},
        {30, "addShareIntegral", A::Broker,
         [](Client &c, Context &) { c.addShareIntegralWithBrokerID(S("10086"), S("301"), nullptr); }},
        {31, "shareEntrance", A::Broker, [](Client &c, Context &) { c.entranceWidthID(S("803"), S("1"), nullptr); }},
        {32, "getProfession", A::SecondBroker, [](Client &c, Context &) { c.getProfessioninView(nullptr); }},
        {33, "deleteDeviceNum", A::Broker,
         [](Client &c, Context &) { c.deleteDeviceNumWithdeviceNum(S("10086"), S("ios"), S("0"), nullptr); }},
        {34, "getOrgNumDetail", A::Organization,
         [](Client &c, Context &) { c.getOrgNumDetailWithID(S("2001"), nullptr); }},
        {35, "getOrgRankList", A::Organization,
         [](Client &c, Context &) { c.getOrgRankListWithPageNo(1, 20, empty(), nullptr); }},
        {36, "getSubOrgRankList", A::Organization,
         [](Client &c, Context &) { c.getSubOrgRankListWithPageNo(1, 20, empty(), S("2001"), nullptr); }},
        {37, "getSubOrgBrokerageList", A::Store,
         [](Client &c, Context &) { c.getSubOrgBrokerageListWithPageNo(1, 10, S("30"), S("2101"), nullptr); }},
        {38, "org_applyBrokerage", A::Store,
         [](Client &c, Context &) { c.org_applyBrokerageWithID(S("7101"), S("2101"), nullptr); }},
        {39, "org_sureBrokerage", A::Store,
         [](Client &c, Context &) { c.org_sureBrokerageWithID(S("7103"), S("2101"), nullptr); }},
        {40, "getSubOrgDetails", A::Store,
         [](Client &c, Context &) { c.getSubOrgDetailsWithsubOrgId(S("2101"), nullptr); }},
        {41, "getSubOrgTeamMemberList", A::Store,
         [](Client &c, Context &) { c.getSubOrgTeamMemberListWithorgId(S("2101"), 1, 20, S("1"), nullptr); }},
        {42, "addTeamMember", A::Store,
         [](Client &c, Context &) {
             c.addTeamMemberWithsuperOrgId(S("2001"), S("2101"), S("13700000001"), S("赵六"), S("123456"), empty(),
                                           empty(), empty(), S("1"), S("d3"), nullptr);
         }},
        {43, "deleteteamMember", A::Store,
         [](Client &c, Context &) { c.subOrg_deleteteamMemberWithbrokerId(S("10089"), nullptr); }},
        {44, "updateOrgPwd", A::Organization,
         [](Client &c, Context &) { c.updateOrgPwdWithorgId(S("2001"), S("123456"), S("654321"), nullptr); }},
        {45, "getOrgDetails", A::Organization, [](Client &c, Context &) { c.getOrgDetailsWithID(S("2101"), nullptr); }},
        {46, "getOrgBrokerageList", A::Organization,
         [](Client &c, Context &) { c.getOrgBrokerageListWithpageNo(1, 20, S("40,50,60"), S("2001"), nullptr); }},
        {47, "getSubOrgFilingClientList", A::Store,
         [](Client &c, Context &) {
             // For the filing list only the envelope is checked; its payload shape is not.
             c.getSubOrgFilingClientListWithpageNo(1, 10, S("2101"), empty(), empty(), empty(), empty(), empty(),
                                                   nullptr);
         },
         Expect::Envelope},
        {48, "getSubOrgRecommendClientList", A::Store,
         [](Client &c, Context &) {
             c.getSubOrgRecommendClientListWithpageNo(1, 10, S("2101"), empty(), empty(), empty(), empty(), S("1"),
                                                      nullptr);
         }},
        {49, "getSubOrgSaleClientList", A::Store,
         [](Client &c, Context &) {
             c.getSubOrgSaleClientListWithpageNo(1, 10, S("2101"), empty(), empty(), empty(), empty(), S("2"),
                                                 nullptr);
         }},
        {50, "getSubOrgVisitedClientList", A::Store,
         [](Client &c, Context &) {
             c.getSubOrgVisitedClientListWithpageNo(1, 10, S("2101"), empty(), empty(), empty(), empty(), empty(),
                                                    nullptr);
         }},
        {51, "getSubOrgRankBySaleNum", A::Organization,
         [](Client &c, Context &) { c.getSubOrgRankBySaleNumWithpageNo(1, 10, S("2001"), nullptr); }},
        {52, "applyBrokerage", A::Broker,
         [](Client &c, Context &) { c.applyBrokerageWithbrokerageId(S("7001,7002"), S("10086"), nullptr); }},
        {53, "getClientListOfBroker", A::Store,
         [](Client &c, Context &) {
             c.getClientListOfBrokerWithbrokerId(S("10088"), empty(), empty(), empty(), empty(), S("3"), 1, 10,
                                                 nullptr);
         }},
        {54, "agreedRule", A::SecondBroker, [](Client &c, Context &) { c.agreedRuleWithid(S("10087"), S("0"), nullptr); }},
        {55, "getNoticeList", A::Broker,
         [ruleCode](Client &c, Context &) { c.getNoticeListWithbrokerType(ruleCode(), nullptr); }},
        {56, "getNoticeDetail", A::Broker,
         [ruleCode](Client &c, Context &) { c.getNoticeDetailWithID(S("61"), ruleCode(), nullptr); }},
        {57, "getRuleDetail", A::Broker,
         [ruleCode](Client &c, Context &) { c.getRuleDetailWithruleType(S("2"), ruleCode(), nullptr); }},
    };
}

// The payload shapes the callers read, where they read more than "result".
// Answers the wrong shape; the empty text when it fits.
QString payloadShape(int code, const ServerAnswer &answer)
{
    // Every check below reads objValue except the list codes that read resultList and the paramMap
    // check, which read other parts of the answer.
    const QJsonValue obj = answer.objValue();
    // Yields the first key of keys that o lacks, in list order. For brokerageList, an objValue
    // with resultList and amounts but no totalSize gives totalSize.
    const auto hasKeys = [](const QJsonObject &o, const QStringList &keys) {
        for (const QString &key : keys) {
            if (!o.contains(key))
                return key;
        }
        return QString();
    };
    // True only for an array in objValue with at least one element.
    const auto nonEmptyList = [&] { return obj.isArray() && !obj.toArray().isEmpty(); };
    switch (code) {
    case MaxRequestTypeUpdateBrokerPic:
    case MaxRequestTypeUpload:
        // The two picture operations must return a non-empty uname string in objValue.
        return obj.toObject().value(QStringLiteral("uname")).toString().isEmpty() ? QStringLiteral("uname")
                                                                                  : QString();
    case MaxRequestTypeBrokerageList:
        return hasKeys(obj.toObject(), {QStringLiteral("resultList"), QStringLiteral("amounts"),
                                        QStringLiteral("totalSize")});
    case MaxRequestTypeBrokerClientList:
    case MaxRequestTypeQueryBuilding:
    case MaxRequestTypeSearchClient:
        // These three read their rows through ServerAnswer::resultList, and at least one row must
        // come back.
        return answer.resultList().isEmpty() ? QStringLiteral("resultList") : QString();
    case MaxRequestTypeGetBrokerClientInfo:
        return obj.toObject().value(QStringLiteral("client")).isObject() ? QString() : QStringLiteral("client");
    case MaxRequestTypeGetBrokerInfo:
        return hasKeys(obj.toObject(), {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("mphone"),
                                        QStringLiteral("integral"), QStringLiteral("screenName"),
                                        QStringLiteral("photosrc"), QStringLiteral("approveState")});
    case MaxRequestTypeGetIntegral:
    case MaxRequestTypeQueryBuildingCollect:
    case MaxRequestTypeGetProfession:
    case MaxRequestTypeGetOrgRankList:
    case MaxRequestTypeGetSubOrgRankList:
    case MaxRequestTypeGetSubOrgTeamMemberList:
    case MaxRequestTypeGetOrgBrokerageList:
    case MaxRequestTypeGetSubOrgRecommendClientList:
    case MaxRequestTypeGetSubOrgSaleClientList:
    case MaxRequestTypeGetSubOrgVisitedClientList:
    case MaxRequestTypeGetSubOrgRankBySaleNum:
    case MaxRequestTypeGetClientListOfBroker:
    case MaxRequestTypeGetNoticeList:
        return nonEmptyList() ? QString() : QStringLiteral("a list in objValue");
    case MaxRequestTypeGetSubOrgBrokerageList:
        if (!nonEmptyList())
            return QStringLiteral("a list in objValue");
        // Beyond the list, the sub-organisation brokerage list needs paramMap.brokerageNum at the
        // top level of the answer, outside objValue.
        return answer.object().value(QStringLiteral("paramMap")).toObject().contains(QStringLiteral("brokerageNum"))
                   ? QString()
                   : QStringLiteral("paramMap.brokerageNum");
    case MaxRequestTypeGetSubOrgDetails:
        // An empty list fails before first() is reached, because && stops there; otherwise the
        // first element must be an object.
        return nonEmptyList() && obj.toArray().first().isObject() ? QString() : QStringLiteral("a list of records");
    case MaxRequestTypeGetMyUnreadMsgNum:
        // objValue read as text must not be empty.
        return JsonReader::text(obj).isEmpty() ? QStringLiteral("the unread count") : QString();
    case MaxRequestTypeGetRulePic:
        return JsonReader::text(obj).isEmpty() ? QStringLiteral("a picture address") : QString();
    case MaxRequestTypeShareEntrance:
        return hasKeys(obj.toObject(), {QStringLiteral("title"), QStringLiteral("content"), QStringLiteral("picUrl")});
    case MaxRequestTypeGetOrgNumDetail:
    case MaxRequestTypeGetOrgDetails:
        // A non-empty object in objValue.
        return obj.isObject() && !obj.toObject().isEmpty() ? QString() : QStringLiteral("a record");
    case MaxRequestTypeGetStatement:
    case MaxRequestTypeGetNoticeDetail:
    case MaxRequestTypeGetRuleDetail:
        return hasKeys(obj.toObject(), {QStringLiteral("title"), QStringLiteral("content")});
    // Any code not listed passes on its envelope alone.
    default:
        return QString();
    }
}

} // namespace

// Sends every catalogue operation to a fresh development server for each case. m_ctx is refreshed
// in init and read by the steps as they run.
class TestCatalogueDevServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenDriver> m_driver;
    std::unique_ptr<DevServerClient> m_server;
    Context m_ctx;

    // Sets the shared MobileData to a sample account: broker 10086, second-kind broker 10087,
    // organisation 2001 or store 2101. A guest gets this run's guest id, the broker type and an
    // empty phone.
    void signIn(Account account)
    {
        MobileData &d = MobileData::sharedInstance();
        switch (account) {
        case Account::Broker:
            d.setUserToken(QStringLiteral("10086"));
            d.setTelNum(QStringLiteral("13800000000"));
            d.setBrokerType(MaxAccountType::Broker);
            break;
        case Account::SecondBroker:
            d.setUserToken(QStringLiteral("10087"));
            d.setTelNum(QStringLiteral("13800000001"));
            d.setBrokerType(MaxAccountType::SecondBroker);
            break;
        case Account::Guest:
            d.setUserToken(m_ctx.guest);
            d.setTelNum(QStringLiteral(""));
            d.setBrokerType(MaxAccountType::Broker);
            break;
        case Account::Organization:
            d.setUserToken(QStringLiteral("2001"));
            d.setTelNum(QStringLiteral(""));
            d.setBrokerType(MaxAccountType::Organization);
            break;
        case Account::Store:
            d.setUserToken(QStringLiteral("2101"));
            d.setTelNum(QStringLiteral(""));
            d.setBrokerType(MaxAccountType::SubOrganization);
            break;
        }
    }

    // Sends one operation through a fresh client; the answer as the
    // delegate got it, or an error text when none came (a refused account
    // shows the alert instead of reaching the delegate).
    bool send(const Step &step, RecordingDelegate::Call *call, QString *why)
    {
        // A fresh client and delegate for each send keep the answers apart; both live only for
        // this call.
        Client client;
        RecordingDelegate delegate;
        client.setDelegate(&delegate);
        step(client, m_ctx);
        // Waits up to 15 s for either the delegate's answer or an alert, whichever comes first.
        const bool answered = ScreenDriver::waitUntil(
            [&] { return !delegate.calls.isEmpty() || !m_driver->alerts().isEmpty(); }, 15000);
        // An answer counts even if an alert also showed; the caller checks alerts separately.
        if (!delegate.calls.isEmpty()) {
            *call = delegate.calls.first();
            return true;
        }
        *why = answered ? QStringLiteral("account refused: ") + m_driver->topAlert().message
                        : QStringLiteral("no answer");
        return false;
    }

private Q_SLOTS:
    void init()
    {
        // The fresh home resets Config along with the rest of the shared state, so the base URL
        // has to be set after it, as below.
        m_driver = ShellFixture::enterFreshHome();

        // A fresh copy of the sample data for each case.
        m_server = std::make_unique<DevServerClient>();
        platform::Config::instance().setBaseUrl(m_server->base());
        m_ctx.server = &m_server->server();
        // A new guest for each case under a fixed device name; the guest steps and signIn read its
        // id.
        m_ctx.guest = m_server->store().addGuest(QStringLiteral("catalogue-test-device"));
    }

    void cleanup()
    {
        ScreenDriver::processEvents(10);
        // The server is dropped first, then the driver and shared state, in the same order as
        // ShellFixture::tearDown.
        m_server.reset();
        ShellFixture::leaveHome(m_driver);
    }

    void everyOperationIsAccepted_data()
    {
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        // Each row carries the index and is named by code and operation, for example "15
        // addBroker".
        for (int i = 0; i < all.size(); ++i)
            QTest::addRow("%d %s", all.at(i).code, all.at(i).name) << i;
    }

    void everyOperationIsAccepted()
    {
        QFETCH(int, index);
        // The table is rebuilt here, and the index picks the same entry because the table's order
        // is fixed.
        const Case c = cases().at(index);
        signIn(c.account);

        RecordingDelegate::Call call;
        QString why;
        for (const Step &step : c.before) {
            // Each prerequisite must be answered and accepted before the operation runs; the first
            // failure ends the case.
            QVERIFY2(send(step, &call, &why), qPrintable(why));
            QVERIFY2(ServerAnswer(call.body).isAccepted(), call.body.constData());
        }

        // One verdict per operation, so a known server fault is one expected failure.
        QString verdict;
        // The checks run in order and the first failure gives the verdict: no answer, wrong code,
        // transfer error, no envelope, refusal, objValue not 1, then a missing payload piece.
        // Envelope cases skip both acceptance checks but still get the shape check.
        if (!send(c.call, &call, &why))
            verdict = why;
        else if (call.type != c.code)
            verdict = QStringLiteral("reported as code %1").arg(call.type);
        else if (call.error)
            verdict = QStringLiteral("transfer failed");
        else {
            const ServerAnswer answer(call.body);
            const QString body = QString::fromUtf8(call.body);
            if (!answer.isObject() || !answer.object().contains(QStringLiteral("result")))
                verdict = QStringLiteral("not an answer envelope: ") + body;
            else if (c.expect == Expect::Accepted && !answer.isAccepted())
                verdict = QStringLiteral("refused: ") + body;
            else if (c.expect == Expect::ObjOne && JsonReader::integer(answer.objValue()) != 1)
                verdict = QStringLiteral("objValue is not 1: ") + body;
            else if (const QString missing = payloadShape(c.code, answer); !missing.isEmpty())
                verdict = QStringLiteral("answer lacks %1: %2").arg(missing, body.left(300));
        }
        // With a server fault set, a failing verdict is recorded as the expected failure, and
        // Abort ends the case right there.
        if (c.serverFault)
            QEXPECT_FAIL("", c.serverFault, Abort);
        QVERIFY2(verdict.isEmpty(), qPrintable(verdict));
        // No alert may have shown, even when the delegate did get an answer.
        QVERIFY2(m_driver->alerts().isEmpty(), qPrintable(m_driver->topAlert().message));
        // The upload, sent with the front id-card tag, must also leave leftImageURL set in
        // MobileData.
        if (c.code == MaxRequestTypeUpload)
            QVERIFY(!MobileData::sharedInstance().leftImageURL().isEmpty());
    }

    // A value holding the address delimiters reaches the server as typed
    // and comes back unchanged.
    void delimitersInValuesArriveIntact()
    {
        signIn(Account::Broker);
        // Holds a space and &, =, ?, /, #, + and %, each of which changes meaning in a URL or form
        // field when sent raw.
        const QString nickname = QStringLiteral("阿伟 & b=c?d/e#f+g%h");
        RecordingDelegate::Call call;
        QString why;
        QVERIFY2(send([&](Client &c, Context &) { c.updateBrokerWithId(S("10086"), nickname, nullptr); }, &call, &why),
                 qPrintable(why));
        QVERIFY2(ServerAnswer(call.body).isAccepted(), call.body.constData());
        QVERIFY2(send([](Client &c, Context &) { c.getBrokerInfoWithID(S("10086"), nullptr); }, &call, &why),
                 qPrintable(why));
        const ServerAnswer answer(call.body);
        // The profile read back must carry the nickname exactly as typed in screenName.
        QCOMPARE(JsonReader::text(answer.objValueObject(), QStringLiteral("screenName")), nickname);
    }

    void tableCoversEveryCode()
    {
        const QList<Case> all = cases();
        // There is one case per catalogue code, and each case sits at the index equal to its code.
        QCOMPARE(all.size(), MaxRequestCatalogue::kCount);
        for (int i = 0; i < all.size(); ++i)
            QCOMPARE(all.at(i).code, i);
    }
};

QTEST_MAIN(TestCatalogueDevServer)
#include "tst_catalogue_devserver.moc"
