// Every request form of the client against the development server, plus
// the generic rules: refusals, unknown paths, query decoding, pictures.
#include "DevServerClient.h"
#include "ServerClock.h"
#include "platform/Config.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// How a request form is sent, by whom and what the client takes as success.
enum class Send { Get, PostEmpty, PostPicture, PostNoFile };
enum class As { None, Guest, Broker, SecondBroker, Store, Organisation };
enum class Expect {
    One,    // "result" 1
    True,   // "result" true
    ObjOne, // "objValue" 1
    Key,    // an envelope, whatever its "result"
    Array,  // a bare JSON array
};

struct Form
{
    const char *name;
    Send send;
    const char *path; // below "/broker"; {guest}, {regcode}, {resetcode}, {tomorrow} are filled in
    As as;            // whose account parameters it carries
    Expect expect;
};

// All 81 request forms (some in several variants) in the order a session
// could send them.
const Form kForms[] = {
    {"S1 getVersion", Send::Get, "sys/getVersion?type=0", As::Guest, Expect::One},
    {"S2 addGuest", Send::Get, "rest/broker/addGuest?iosDevice=abc", As::Guest, Expect::One},
    {"S3 login1", Send::Get, "rest/broker/login1?userName=13800000000&password=123456&isAndroid=0&device=d1", As::Guest, Expect::One},
    {"S4 org login", Send::Get, "rest/org/login?userName=org2001&password=123456&isAndroid=0&device=d1", As::Guest, Expect::One},
    {"S4 store login", Send::Get, "rest/org/login?userName=store2101&password=123456&isAndroid=0&device=d1", As::Guest, Expect::One},
    {"S5 home strip", Send::Get, "rest/building/queryBuilding/1?isRecommand=0&city=苏州", As::Broker, Expect::Key},
    {"S6 banners", Send::Get, "rest/news/queryBanners?type=&city=苏州", As::Broker, Expect::Array},
    {"S7 city banner", Send::Get, "sys/getRulePic?type=6", As::Broker, Expect::One},
    {"S8 hot news", Send::Get, "rest/news/queryNews1/1?pageSize=10&catagoryId=3&isHot=0", As::Broker, Expect::One},
    {"S9 building detail", Send::Get, "rest/building/queryBuildingInfo?id=301", As::Broker, Expect::One},
    {"S10 house type", Send::Get, "rest/building/queryBuildingHouseType?itemId=3011&houseType=A1", As::Broker, Expect::One},
    {"S11 news list", Send::Get, "rest/news/queryNews1/1?pageSize=10&catagoryId=1,2&isHot=", As::Broker, Expect::One},
    {"S12 news banner 1", Send::Get, "rest/news/queryNewsBanner/1", As::Broker, Expect::One},
    {"S12 news banner 2", Send::Get, "rest/news/queryNewsBanner/2", As::Broker, Expect::One},
    {"S13 news detail", Send::Get, "rest/share/detail?id=803&type=1", As::Broker, Expect::One},
    {"S14 city projects", Send::Get, "rest/building/queryBuilding/2?isRecommand=&city=苏州", As::Broker, Expect::One},
    {"S15 tabbed detail", Send::Get, "rest/building/queryBuildingInfo?id=301&operatorId=10086", As::Broker, Expect::One},
    {"S16 project news", Send::Get, "rest/news/queryBuildingNews/1?catagoryId=3&isHot=&buildings=301", As::Broker, Expect::One},
    {"S17 districts", Send::Get, "sys/getDistricts/苏州", As::Broker, Expect::One},
    {"S18 form projects", Send::Get, "rest/building/queryBuilding/1?isRecommand=&city=苏州&area=320571", As::None, Expect::One},
    {"S19 recommend", Send::Get, "rest/broker/brokerRecommendClient?clientName=赵敏&clientPhone=13600000001&recommendedBuilding=301&brokerId=10086&recommendMark=", As::None, Expect::True},
    {"S20 booking", Send::Get, "rest/broker/beSpeakedClientByBroker?clientName=钱多多&clientPhone=13600000002&recommendedBuilding=302&brokerId=10086&bespeakMark=周末&bespeakTime={tomorrow}", As::None, Expect::True},
    {"S21 points summary", Send::Get, "rest/broker/getBrokerIntegral/10086", As::Broker, Expect::One},
    {"S22 day mark", Send::Get, "rest/broker/dayMark/10086", As::Broker, Expect::One},
    {"S23 messages", Send::Get, "rest/msg/getMyMsg/1?id=10086&receiverType=1", As::Broker, Expect::One},
    {"S23 guest messages", Send::Get, "rest/msg/getMyMsg/1?id={guest}&receiverType=2", As::Guest, Expect::One},
    {"0 updateBroker", Send::Get, "rest/broker/updateBroker?id=10086&name=阿伟", As::Broker, Expect::One},
    {"1 updatePassword", Send::Get, "rest/broker/updatePassword?username=13800000000&oldpassword=123456&newpassword=123456", As::Broker, Expect::One},
    {"2 updateBrokerPic", Send::PostPicture, "rest/broker/updateBrokerPic?id=10086", As::None, Expect::One},
    {"3 brokerRealInfo", Send::Get, "rest/broker/brokerRealInfo?brokerId=10087&name=陈静&bankNo=6222000011112222&bankName=工商银行&idcardImg=a.png&idcardNegImg=b.png&idCardNum=32050119900101123X&gender=女&agentQQ=&agentWeiXin=&agentProfession=置业顾问&agentEmail=", As::SecondBroker, Expect::One},
    {"4 upload", Send::PostPicture, "rest/broker/upload", As::None, Expect::One},
    {"5 clientList", Send::Get, "rest/broker/brokerClientList1/1?id=10086&isVip=&isVisited=&isSignup=&state=20,40,50&pageSize=10", As::Broker, Expect::One},
    {"6 clientInfo", Send::Get, "rest/broker/getBrokerClientinfo?brokerId=10086&clientId=5001&status=", As::Broker, Expect::One},
    {"7 brokerageList", Send::Get, "rest/broker/brokerageList/1?brokerId=10086&status=30", As::Broker, Expect::One},
    {"8 givemebrokerage", Send::Get, "rest/broker/givemebrokerage?id=10086", As::Broker, Expect::Key},
    {"9 search", Send::Get, "rest/building/queryBuilding/1?city=&area=&name=金鸡湖&isRecommand=&isHot=", As::Broker, Expect::One},
    {"10 brokerInfo", Send::Get, "rest/broker/getBrokerInfo?id=10086", As::Broker, Expect::One},
    {"11 integral", Send::Get, "rest/broker/getIntegral?id=10086", As::Broker, Expect::One},
    {"12 addCollect", Send::Get, "rest/building/addCollect?brokerId=10086&relationId=302&isLike=0&sourceType=0", As::Broker, Expect::One},
    {"12 important customer", Send::Get, "rest/building/addCollect?brokerId=10086&relationId=5002&isLike=0&sourceType=1", As::Broker, Expect::One},
    {"13 collects", Send::Get, "rest/building/queryBuildingCollect?brokerId=10086", As::Broker, Expect::One},
    {"14 isCollect building", Send::Get, "rest/building/isCollect?brokerId=10086&relationId=301", As::Broker, Expect::ObjOne},
    {"14 isCollect customer", Send::Get, "rest/building/isCollect?brokerId=10086&relationId=5002", As::Broker, Expect::One},
    {"16 getSmsCode", Send::Get, "rest/sms/getSmsCode/13700000009", As::Guest, Expect::One},
    {"17 checkSmsCode", Send::Get, "rest/sms/checkSmsCode/13700000009/{regcode}", As::Guest, Expect::ObjOne},
    {"15 addBroker", Send::Get, "rest/broker/addBroker?id={guest}&clientName=新人&clientPhone=13700000009&mqq=&mweixin=&iosDevice=d2&androidDevice=&brokerType=0&password=abc123&recommendid=", As::Guest, Expect::One},
    {"16 getSmsCode (recovery)", Send::Get, "rest/sms/getSmsCode/13800000001", As::Guest, Expect::One},
    {"17 checkSmsCode (recovery)", Send::Get, "rest/sms/checkSmsCode/13800000001/{resetcode}", As::Guest, Expect::ObjOne},
    {"18 forgetPassword", Send::Get, "rest/broker/forgetPassword?username=13800000001&newpassword=123456", As::Guest, Expect::One},
    {"19 unread", Send::Get, "rest/msg/getMyUnreadMsgNum?id=10086", As::Broker, Expect::One},
    {"20 searchClient", Send::Get, "rest/broker/searchClient/1?brokerId=10086&name=李", As::Broker, Expect::One},
    {"21 confirm commission", Send::Get, "rest/broker/updateBrokerageState/10086/7003", As::Broker, Expect::One},
    {"22 rule picture", Send::Get, "sys/getRulePic?type=4", As::Broker, Expect::One},
    {"23 statement", Send::Get, "sys/getStatement?type=1", As::Guest, Expect::One},
    {"24 qqbind", Send::Get, "rest/broker/qqbind?mqq=QQTOKEN1&clientPhone=13800000000&password=123456&id={guest}", As::Guest, Expect::One},
    {"25 checkIsBind", Send::Get, "rest/broker/checkIsBind?mqq=QQTOKEN1", As::Guest, Expect::One},
    {"26 addChildOrg", Send::Get, "rest/broker/addChildOrg?phone=&superiorId=&screenName=&name=&password=&brokerType=", As::Broker, Expect::Key},
    {"27 getOrgBrokerInfo", Send::Get, "rest/broker/getOrgBrokerInfo?id=", As::Broker, Expect::Key},
    {"28 myTeam", Send::Get, "rest/broker/myTeam?id=", As::Broker, Expect::Key},
    {"29 isDisabled", Send::PostEmpty, "rest/broker/isDisabled?id=&isDisabled=", As::None, Expect::Key},
    {"30 addShareIntegral", Send::PostEmpty, "rest/broker/addShareIntegral?brokerId=10086&sourceId=301", As::None, Expect::One},
    {"31 share entrance app", Send::PostNoFile, "rest/share/entrance?id=&type=", As::None, Expect::One},
    {"31 share entrance building", Send::PostEmpty, "rest/share/entrance?id=301&type=2", As::None, Expect::One},
    {"31 share entrance news", Send::PostEmpty, "rest/share/entrance?id=803&type=1", As::None, Expect::One},
    {"32 professions", Send::Get, "sys/getProfession", As::Broker, Expect::One},
    {"34 org summary", Send::Get, "rest/org/getOrgNumDetail?id=2001", As::Organisation, Expect::One},
    {"35 org ranking", Send::Get, "rest/org/getOrgRankList?pageNo=1&pageSize=20&queryType=", As::Organisation, Expect::One},
    {"36 store ranking", Send::Get, "rest/org/getSubOrgRankList?pageNo=1&pageSize=20&queryType=&orgId=2001", As::Organisation, Expect::One},
    {"37 store commissions", Send::Get, "rest/org/getSubOrgBrokerageList?pageNo=1&pageSize=10&status=30&orgId=2101", As::Store, Expect::One},
    {"38 store apply", Send::Get, "rest/org/applyBrokerage?id=7101&orgId=2101", As::Store, Expect::One},
    {"39 store confirm", Send::Get, "rest/org/sureBrokerage?id=7103&orgId=2101", As::Store, Expect::One},
    {"40 store summary", Send::Get, "rest/org/getSubOrgDetails?subOrgId=2101", As::Store, Expect::One},
    {"41 team", Send::Get, "rest/org/getSubOrgTeamListByOrderOrRecommend?orgId=2101&pageNo=1&pageSize=20&queryType=1", As::Store, Expect::One},
    {"42 addTeamMember", Send::Get, "rest/org/addTeamMember?superOrgId=2001&subOrgId=2101&mphone=13700000001&name=赵六&password=123456&wx=&qq=&email=&isAndroid=1&deviceNum=d3", As::Store, Expect::One},
    {"43 deleteTeamMember", Send::Get, "rest/org/deleteteamMember?brokerId=10089", As::Store, Expect::One},
    {"44 updateOrgPwd", Send::Get, "rest/org/updateOrgPwd?orgId=2001&oldPwd=123456&pwd=123456", As::Organisation, Expect::One},
    {"45 store details", Send::Get, "rest/org/getOrgDetails?id=2101", As::Organisation, Expect::One},
    {"46 org commissions", Send::Get, "rest/org/getOrgBrokerageList?pageNo=1&pageSize=20&status=40,50,60&spOrgId=2001", As::Organisation, Expect::One},
    {"47 filing list", Send::Get, "rest/org/getSubOrgFilingClientList?pageNo=1&pageSize=10&Id=2101&date1=&date2=&selectType=&searchStr=&rankType=", As::Store, Expect::Key},
    {"48 recommended", Send::Get, "rest/org/getSubOrgRecommendClientList?pageNo=1&pageSize=10&orgId=2101&startTime=&endTime=&selectType=&searchStr=&rankType=1", As::Store, Expect::One},
    {"49 sold", Send::Get, "rest/org/getSubOrgSaleClientList?pageNo=1&pageSize=10&id=2101&date1=&date2=&selectOption=&searchStr=&rankType=2", As::Store, Expect::One},
    {"50 visited", Send::Get, "rest/org/getSubOrgVisitedClientList?pageNo=1&pageSize=10&id=2101&date1=&date2=&selectType=&searchStr=&rankType=", As::Store, Expect::One},
    {"51 sold units", Send::Get, "rest/org/getSubOrgRankBySaleNum?pageNo=1&pageSize=10&orgId=2001", As::Organisation, Expect::One},
    {"52 applyBrokerage", Send::Get, "rest/broker/applyBrokerage?brokerageId=7001,7002&brokerId=10086", As::Broker, Expect::One},
    {"53 member records", Send::Get, "rest/org/getClientListOfBroker?brokerId=10088&date1=&date2=&selectOption=&searchStr=&listType=3&pageNo=1&pageSize=10", As::Store, Expect::One},
    {"54 agreedRule", Send::Get, "rest/broker/agreedRule?id=10087&type=0", As::None, Expect::One},
    {"55 notices", Send::Get, "sys/getNoticeList?brokerType=1", As::Broker, Expect::One},
    {"56 notice", Send::Get, "sys/getNoticeDetail?id=61&brokerType=1", As::Broker, Expect::One},
    {"57 rule", Send::Get, "sys/getRuleDetail?ruleType=2&brokerType=1", As::Broker, Expect::One},
    {"57 gate rule", Send::Get, "sys/getRuleDetail?ruleType=1&brokerType=2", As::SecondBroker, Expect::One},
    {"33 deleteDeviceNum", Send::Get, "rest/broker/deleteDeviceNum?userId=10086&deviceType=ios&isOrg=0", As::Broker, Expect::One},
    {"33 org deleteDeviceNum", Send::Get, "rest/broker/deleteDeviceNum?userId=2001&deviceType=ios&isOrg=1", As::Organisation, Expect::One},
};

// The account parameters of `as` ("{guest}" is filled in later).
QString withAccount(const QString &path, As as)
{
    switch (as) {
    case As::None: return path;
    case As::Guest: return DevServerClient::acct(path, QStringLiteral("{guest}"), QStringLiteral("0"));
    case As::Broker: return DevServerClient::acct(path, QStringLiteral("10086"), QStringLiteral("1"));
    case As::SecondBroker: return DevServerClient::acct(path, QStringLiteral("10087"), QStringLiteral("2"));
    case As::Store: return DevServerClient::acct(path, QStringLiteral("2101"), QStringLiteral("3"));
    case As::Organisation: return DevServerClient::acct(path, QStringLiteral("2001"), QStringLiteral("4"));
    }
    return path;
}

bool hasChinese(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    return re.match(text).hasMatch();
}

} // namespace

class TestDevServerApi : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DevServerClient> m_client;
    QString m_guest;

    QString fill(QString path) const
    {
        path.replace(QStringLiteral("{guest}"), m_guest);
        path.replace(QStringLiteral("{regcode}"), m_client->store().pendingSmsCode(QStringLiteral("13700000009")));
        path.replace(QStringLiteral("{resetcode}"), m_client->store().pendingSmsCode(QStringLiteral("13800000001")));
        path.replace(QStringLiteral("{tomorrow}"),
                     ServerClock::now().addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_client = std::make_unique<DevServerClient>();
        const auto reply = m_client->get(QStringLiteral("rest/broker/addGuest?iosDevice=<1a2b3c4d 5e6f7a8b>&checkAccount=&checkAccountType=0"));
        m_guest = reply.obj().toString();
        QVERIFY(m_guest.startsWith(QLatin1Char('G')));
    }

    // Each form must answer the envelope with the success the client tests for.
    void everyForm_data()
    {
        QTest::addColumn<int>("send");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("expect");
        for (const Form &form : kForms) {
            QTest::newRow(form.name) << int(form.send) << withAccount(QString::fromUtf8(form.path), form.as)
                                     << int(form.expect);
        }
    }

    void everyForm()
    {
        QFETCH(int, send);
        QFETCH(QString, path);
        QFETCH(int, expect);
        const QString target = fill(path);
        DevServerClient::Reply reply;
        switch (Send(send)) {
        case Send::Get: reply = m_client->get(target); break;
        case Send::PostPicture:
            reply = m_client->post(target, DevServerClient::FilePart::Data, DevServerClient::samplePng());
            break;
        case Send::PostNoFile: reply = m_client->post(target, DevServerClient::FilePart::None); break;
        case Send::PostEmpty: reply = m_client->post(target, DevServerClient::FilePart::Empty); break;
        }
        QVERIFY2(reply.ok, qPrintable(target));
        QCOMPARE(reply.status, 200);
        if (Expect(expect) == Expect::Array) {
            QVERIFY(reply.jsonValue().isArray());
            QVERIFY(!reply.jsonValue().toArray().isEmpty());
            return;
        }
        const QJsonObject json = reply.json();
        QVERIFY2(json.contains(QStringLiteral("result")) && json.contains(QStringLiteral("value"))
                     && json.contains(QStringLiteral("objValue")),
                 reply.body.constData());
        QVERIFY2(!json.contains(QStringLiteral("checkResult")), reply.body.constData());
        if (Expect(expect) == Expect::One)
            QVERIFY2(reply.result() == QJsonValue(1), reply.body.constData());
        else if (Expect(expect) == Expect::True)
            QVERIFY2(reply.result() == QJsonValue(true), reply.body.constData());
        else if (Expect(expect) == Expect::ObjOne)
            QVERIFY2(reply.obj() == QJsonValue(1), reply.body.constData());
    }

    // Fields whose JSON type the client depends on.
    void answerTypes()
    {
        const auto info = m_client->get(DevServerClient::acct(QStringLiteral("rest/broker/getBrokerInfo?id=10088"), QStringLiteral("10088"), QStringLiteral("1")));
        const QJsonObject broker = info.obj().toObject();
        QCOMPARE(broker.value(QStringLiteral("brokerageNum")).toArray().size(), 3);
        QCOMPARE(broker.value(QStringLiteral("userNum")).toArray().size(), 5);
        QVERIFY(broker.value(QStringLiteral("ranking")).isString());
        QVERIFY(broker.value(QStringLiteral("level")).isString());

        const auto unread = m_client->get(QStringLiteral("rest/msg/getMyUnreadMsgNum?id=10088"));
        QVERIFY(unread.obj().isString());

        const auto version = m_client->get(QStringLiteral("sys/getVersion?type=0"));
        QCOMPARE(version.obj().toString(), QStringLiteral("1.0.0"));

        const auto list = m_client->get(QStringLiteral("rest/building/queryBuilding/1?isRecommand=&city=苏州"));
        const QJsonObject page = list.obj().toObject();
        QVERIFY(page.value(QStringLiteral("resultList")).isArray());
        const QJsonObject item = page.value(QStringLiteral("resultList")).toArray().first().toObject();
        QVERIFY(item.value(QStringLiteral("isRecommand")).isString());

        const auto detail = m_client->get(QStringLiteral("rest/building/queryBuildingInfo?id=301"));
        for (const QJsonValue &v : detail.obj().toObject().value(QStringLiteral("items")).toArray())
            QVERIFY(v.toObject().value(QStringLiteral("sourceType")).isString());

        const auto customers = m_client->get(QStringLiteral("rest/broker/getBrokerClientinfo?brokerId=10086&clientId=5001&status="));
        const QJsonArray relations = customers.obj().toObject().value(QStringLiteral("clientBuildingRelations")).toArray();
        QVERIFY(!relations.isEmpty());
        QVERIFY(relations.first().toObject().value(QStringLiteral("clientStatus")).isString());
        QVERIFY(relations.first().toObject().value(QStringLiteral("historys")).isArray());

        const auto store = m_client->get(QStringLiteral("rest/org/getSubOrgBrokerageList?pageNo=1&pageSize=10&status=30&orgId=2101"));
        QVERIFY(store.json().value(QStringLiteral("paramMap")).toObject().contains(QStringLiteral("brokerageNum")));
        QVERIFY(store.obj().isArray());
    }

    void unknownPathIsJsonRefusal_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("unknown api") << QStringLiteral("/broker/rest/broker/noSuchThing?id=1");
        QTest::newRow("outside /broker") << QStringLiteral("/index.html");
        QTest::newRow("root") << QStringLiteral("/");
        QTest::newRow("unknown picture kind") << QStringLiteral("/broker/static/secret/x.png");
        QTest::newRow("picture escape") << QStringLiteral("/broker/static/building/..%2F..%2Fetc.png");
        QTest::newRow("empty picture path") << QStringLiteral("/broker/static/");
    }

    void unknownPathIsJsonRefusal()
    {
        QFETCH(QString, url);
        const auto reply = m_client->getAbsolute(m_client->origin() + url);
        QVERIFY(reply.ok);
        QCOMPARE(reply.status, 404);
        QCOMPARE(reply.result(), QJsonValue(0));
        QVERIFY(hasChinese(reply.value()));
    }

    // Malformed requests are refused with a Chinese message, never a crash.
    void badInputRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("page not a number") << QStringLiteral("rest/broker/brokerClientList1/abc?id=10086&state=&pageSize=10");
        QTest::newRow("page zero") << QStringLiteral("rest/building/queryBuilding/0?city=苏州");
        QTest::newRow("negative page") << QStringLiteral("rest/news/queryNews1/-1?pageSize=10&catagoryId=3");
        QTest::newRow("pageSize not a number") << QStringLiteral("rest/broker/brokerageList/1?brokerId=10086&status=30&pageSize=ten");
        QTest::newRow("org pageNo not a number") << QStringLiteral("rest/org/getOrgRankList?pageNo=x&pageSize=20&queryType=");
        QTest::newRow("org pageSize zero") << QStringLiteral("rest/org/getSubOrgRankList?pageNo=1&pageSize=0&orgId=2001");
        QTest::newRow("missing id") << QStringLiteral("rest/broker/getBrokerInfo");
        QTest::newRow("(null) id") << QStringLiteral("rest/broker/getBrokerInfo?id=(null)");
        QTest::newRow("unknown broker") << QStringLiteral("rest/broker/getBrokerInfo?id=99999");
        QTest::newRow("unknown building") << QStringLiteral("rest/building/queryBuildingInfo?id=999");
        QTest::newRow("unknown house type") << QStringLiteral("rest/building/queryBuildingHouseType?itemId=1&houseType=A");
        QTest::newRow("unknown news") << QStringLiteral("rest/share/detail?id=1&type=1");
        QTest::newRow("unknown customer") << QStringLiteral("rest/broker/getBrokerClientinfo?brokerId=10086&clientId=5003&status=");
        QTest::newRow("unknown city") << QStringLiteral("sys/getDistricts/火星");
        QTest::newRow("bad phone for sms") << QStringLiteral("rest/sms/getSmsCode/12345");
        QTest::newRow("wrong sms code") << QStringLiteral("rest/sms/checkSmsCode/13800000000/000000");
        QTest::newRow("register unverified") << QStringLiteral("rest/broker/addBroker?id=&clientName=a&clientPhone=13711112222&password=123456&recommendid=");
        QTest::newRow("bad commission status") << QStringLiteral("rest/broker/brokerageList/1?brokerId=10086&status=zz");
        QTest::newRow("confirm unpaid commission") << QStringLiteral("rest/broker/updateBrokerageState/10086/7001");
        QTest::newRow("commission of another broker") << QStringLiteral("rest/broker/applyBrokerage?brokerageId=7101&brokerId=10086");
        QTest::newRow("bad date") << QStringLiteral("rest/org/getSubOrgSaleClientList?pageNo=1&pageSize=10&id=2101&date1=2024-13-45");
        QTest::newRow("unknown rule") << QStringLiteral("sys/getRuleDetail?ruleType=99&brokerType=1");
        QTest::newRow("version type") << QStringLiteral("sys/getVersion?type=");
        QTest::newRow("org of (null)") << QStringLiteral("rest/org/getSubOrgRankList?pageNo=1&pageSize=20&queryType=&orgId=(null)");
        QTest::newRow("wrong old password") << QStringLiteral("rest/broker/updatePassword?username=13800000000&oldpassword=nope&newpassword=654321");
        QTest::newRow("empty nickname") << QStringLiteral("rest/broker/updateBroker?id=10086&name=");
        QTest::newRow("bad ID card") << QStringLiteral("rest/broker/brokerRealInfo?brokerId=10087&name=a&bankNo=1&bankName=b&idcardImg=x&idcardNegImg=y&idCardNum=123");
        QTest::newRow("news banner type") << QStringLiteral("rest/news/queryNewsBanner/x");
        QTest::newRow("member of nobody") << QStringLiteral("rest/org/deleteteamMember?brokerId=10086");
        // Empty path values ("…/{page}" with nothing after the "/").
        QTest::newRow("empty sms phone") << QStringLiteral("rest/sms/getSmsCode/");
        QTest::newRow("empty sms code") << QStringLiteral("rest/sms/checkSmsCode/13800000000/");
        QTest::newRow("empty sms phone and code") << QStringLiteral("rest/sms/checkSmsCode//");
        QTest::newRow("empty project page") << QStringLiteral("rest/building/queryBuilding/?city=苏州");
        QTest::newRow("empty commission page") << QStringLiteral("rest/broker/brokerageList/?brokerId=10086&status=30&pageSize=10");
        QTest::newRow("empty confirm broker") << QStringLiteral("rest/broker/updateBrokerageState//7001");
        QTest::newRow("empty confirm id") << QStringLiteral("rest/broker/updateBrokerageState/10086/");
        QTest::newRow("empty customer page") << QStringLiteral("rest/broker/brokerClientList1/?id=10086&state=&pageSize=10");
        QTest::newRow("empty search page") << QStringLiteral("rest/broker/searchClient/?brokerId=10086&name=a");
        QTest::newRow("empty message page") << QStringLiteral("rest/msg/getMyMsg/?id=10086&receiverType=1");
        QTest::newRow("empty news page") << QStringLiteral("rest/news/queryNews1/?pageSize=10&catagoryId=3");
        QTest::newRow("empty banner type") << QStringLiteral("rest/news/queryNewsBanner/");
        QTest::newRow("empty project news page") << QStringLiteral("rest/news/queryBuildingNews/?catagoryId=3&isHot=&buildings=301");
        QTest::newRow("empty points broker") << QStringLiteral("rest/broker/getBrokerIntegral/");
        QTest::newRow("empty sign-in broker") << QStringLiteral("rest/broker/dayMark/");
    }

    // An empty city (the recommend form after a success, switched to the
    // booking form) has no districts; a base address ending in "/" still
    // reaches the API.
    void emptyPathValues_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QJsonValue>("objValue");
        QTest::newRow("empty city") << QStringLiteral("/broker/sys/getDistricts/") << QJsonValue(QJsonArray());
        QTest::newRow("empty escaped city") << QStringLiteral("/broker/sys/getDistricts/%20") << QJsonValue(QJsonArray());
        QTest::newRow("doubled slash") << QStringLiteral("/broker//sys/getVersion?type=0")
                                       << m_client->get(QStringLiteral("sys/getVersion?type=0")).obj();
    }

    void emptyPathValues()
    {
        QFETCH(QString, url);
        QFETCH(QJsonValue, objValue);
        const auto reply = m_client->getAbsolute(m_client->origin() + url);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.result(), QJsonValue(1));
        QCOMPARE(reply.obj(), objValue);
    }

    void badInputRefused()
    {
        QFETCH(QString, path);
        const auto reply = m_client->get(path);
        QVERIFY(reply.ok);
        QCOMPARE(reply.status, 200);
        const QJsonValue result = reply.result();
        QVERIFY2(result == QJsonValue(0) || result == QJsonValue(false), reply.body.constData());
        QVERIFY2(hasChinese(reply.value()), reply.body.constData());
        QVERIFY(!reply.json().contains(QStringLiteral("checkResult")));
    }

    void badUploadsRefused_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("no file part") << int(DevServerClient::FilePart::None) << QByteArray();
        QTest::newRow("empty file part") << int(DevServerClient::FilePart::Empty) << QByteArray();
        QTest::newRow("not a picture") << int(DevServerClient::FilePart::Data) << QByteArray("hello, not an image");
    }

    void badUploadsRefused()
    {
        QFETCH(int, part);
        QFETCH(QByteArray, data);
        const auto reply = m_client->post(QStringLiteral("rest/broker/upload"), DevServerClient::FilePart(part), data);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.result(), QJsonValue(0));
        QVERIFY(hasChinese(reply.value()));
    }

    // A value escaped per component arrives exactly; a literal "+" stays "+".
    void queryValuesDecodedOnce_data()
    {
        QTest::addColumn<QString>("sent");     // as it stands in the query
        QTest::addColumn<QString>("expected"); // what the server stores
        const QString tricky = QStringLiteral("a&b=c+d#e %f 中文/?:");
        QTest::newRow("escaped delimiters and Chinese") << DevServerClient::enc(tricky) << tricky;
        QTest::newRow("literal plus") << QStringLiteral("x+y") << QStringLiteral("x+y");
        QTest::newRow("escaped percent") << QStringLiteral("100%25") << QStringLiteral("100%");
        QTest::newRow("Chinese escaped by the client") << QStringLiteral("张三丰") << QStringLiteral("张三丰");
    }

    void queryValuesDecodedOnce()
    {
        QFETCH(QString, sent);
        QFETCH(QString, expected);
        const auto update = m_client->get(QStringLiteral("rest/broker/updateBroker?id=10088&name=") + sent);
        QCOMPARE(update.result(), QJsonValue(1));
        const auto info = m_client->get(QStringLiteral("rest/broker/getBrokerInfo?id=10088"));
        QCOMPARE(info.obj().toObject().value(QStringLiteral("screenName")).toString(), expected);
    }

    void pathValuesDecoded()
    {
        const auto reply = m_client->get(QStringLiteral("sys/getDistricts/") + DevServerClient::enc(QStringLiteral("南京")));
        QCOMPARE(reply.result(), QJsonValue(1));
        QCOMPARE(reply.obj().toArray().first().toObject().value(QStringLiteral("name")).toString(), QStringLiteral("建邺区"));
    }

    // Every picture address handed out is a real image on this server.
    void pictureAddressesServeImages()
    {
        QStringList urls;
        const auto detail = m_client->get(QStringLiteral("rest/building/queryBuildingInfo?id=301"));
        urls << detail.obj().toObject().value(QStringLiteral("picsrc")).toString();
        for (const QJsonValue &v : detail.obj().toObject().value(QStringLiteral("items")).toArray())
            urls << v.toObject().value(QStringLiteral("attach")).toObject().value(QStringLiteral("uname")).toString();
        const auto house = m_client->get(QStringLiteral("rest/building/queryBuildingHouseType?itemId=3011&houseType=A1"));
        for (const QJsonValue &v : house.obj().toArray()) {
            if (v.toObject().value(QStringLiteral("attach")).isObject())
                urls << v.toObject().value(QStringLiteral("attach")).toObject().value(QStringLiteral("uname")).toString();
        }
        const auto banners = m_client->get(QStringLiteral("rest/news/queryBanners?type=&city=苏州"));
        for (const QJsonValue &v : banners.jsonValue().toArray())
            urls << v.toObject().value(QStringLiteral("picsrc")).toString();
        const auto newsBanners = m_client->get(QStringLiteral("rest/news/queryNewsBanner/1"));
        for (const QJsonValue &v : newsBanners.obj().toArray())
            urls << v.toObject().value(QStringLiteral("bannerSrc")).toString();
        const auto news = m_client->get(QStringLiteral("rest/share/detail?id=803&type=1"));
        for (const QJsonValue &v : news.obj().toObject().value(QStringLiteral("picText")).toArray()) {
            if (v.toObject().value(QStringLiteral("type")).toInt() == 1)
                urls << v.toObject().value(QStringLiteral("value")).toString();
        }
        urls << m_client->get(QStringLiteral("sys/getRulePic?type=4")).obj().toString();
        urls << m_client->get(QStringLiteral("rest/broker/getBrokerInfo?id=10086")).obj().toObject().value(QStringLiteral("photosrc")).toString();
        for (const QJsonValue &v : m_client->get(QStringLiteral("rest/org/getOrgRankList?pageNo=1&pageSize=20")).obj().toArray())
            urls << v.toObject().value(QStringLiteral("companyLogo")).toString();
        urls << m_client->post(QStringLiteral("rest/share/entrance?id=301&type=2")).obj().toObject().value(QStringLiteral("picUrl")).toString();
        urls.removeAll(QString());
        QVERIFY(urls.size() > 15);
        for (const QString &url : std::as_const(urls)) {
            QVERIFY2(url.startsWith(m_client->base() + QStringLiteral("/static/")), qPrintable(url));
            const auto picture = m_client->getAbsolute(url);
            QCOMPARE(picture.status, 200);
            QVERIFY2(!QImage::fromData(picture.body).isNull(), qPrintable(url));
        }
    }

    void sharePages_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("project") << QStringLiteral("/broker/sharePage/shareHouse.html?id=301") << 200 << QStringLiteral("金鸡湖壹号");
        QTest::newRow("news") << QStringLiteral("/broker/sharePage/sharePage.html?id=803") << 200 << QStringLiteral("认筹");
        QTest::newRow("unknown project") << QStringLiteral("/broker/sharePage/shareHouse.html?id=1") << 404 << QStringLiteral("楼盘不存在");
        QTest::newRow("app page") << QStringLiteral("/dapp/index2.jsp") << 200 << QStringLiteral("经纪人");
    }

    void sharePages()
    {
        QFETCH(QString, url);
        QFETCH(int, status);
        QFETCH(QString, text);
        const auto reply = m_client->getAbsolute(m_client->origin() + url);
        QCOMPARE(reply.status, status);
        QVERIFY(reply.contentType.startsWith("text/html"));
        QVERIFY(QString::fromUtf8(reply.body).contains(text));
    }

    // The share and SMS texts link to the download page on the server's
    // host. Under the run script's arguments for the application (its own
    // server port in place of the script's) that link opens the page the
    // development server serves.
    void shareLinkOfTheRunSetupOpensThePage()
    {
        QFile script(QStringLiteral(RUN_APP_SCRIPT));
        QVERIFY(script.open(QIODevice::ReadOnly));
        QString port;
        QString appArgs;
        for (const QString &line : QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("PORT=")))
                port = line.mid(5);
            else if (line.startsWith(QLatin1String("APP_ARGS=")))
                appArgs = line.mid(9).remove(QLatin1Char('"'));
        }
        QCOMPARE(port, QStringLiteral("8092"));
        const QStringList args = appArgs.replace(QLatin1String("$PORT"), QString::number(m_client->port()))
                                     .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QTemporaryDir home;
        platform::Config config(home.filePath(QStringLiteral("settings.ini")));
        QVERIFY(config.applyCommandLine(QStringList{QStringLiteral("broker")} + args));
        QCOMPARE(config.baseUrl(), m_client->base());
        const QString link = config.shareDownloadPage();
        QCOMPARE(link, m_client->origin() + QStringLiteral("/dapp/index2.jsp"));
        const auto page = m_client->getAbsolute(link);
        QCOMPARE(page.status, 200);
        QVERIFY(page.contentType.startsWith("text/html"));
        QVERIFY(QString::fromUtf8(page.body).contains(QStringLiteral("经纪人")));
    }

    void secretsNotLogged()
    {
        const ApiRequest request = ApiRequest::make(QStringLiteral("GET"), QStringLiteral("/broker/rest/broker/login1"),
                                                    QStringLiteral("userName=13800000000&password=s3cret&device=x"));
        const QString line = DevServer::loggableQuery(request);
        QVERIFY(!line.contains(QStringLiteral("s3cret")));
        QVERIFY(line.contains(QStringLiteral("userName=13800000000")));
    }
};

QTEST_MAIN(TestDevServerApi)
#include "tst_api.moc"
