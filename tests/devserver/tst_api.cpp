// Every request form of the client against the development server, plus
// the generic rules: refusals, unknown paths, query decoding, pictures.
#include "DevServerClient.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

namespace {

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
                     DataStore::now().addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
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

    // All 81 request forms in the order a session could send them; each must
    // answer the envelope with the success the client tests for.
    void everyForm_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expect"); // "1", "true", "key", "array", "obj1"
        auto a = [](const char *p, const char *id = "10086", const char *code = "1") {
            return DevServerClient::acct(QString::fromUtf8(p), QLatin1String(id), QLatin1String(code));
        };
        auto row = [](const char *name, const char *method, const QString &path, const char *expect) {
            QTest::newRow(name) << QString::fromLatin1(method) << path << QString::fromLatin1(expect);
        };
        row("S1 getVersion", "GET", a("sys/getVersion?type=0", "{guest}", "0"), "1");
        row("S2 addGuest", "GET", a("rest/broker/addGuest?iosDevice=abc", "{guest}", "0"), "1");
        row("S3 login1", "GET", a("rest/broker/login1?userName=13800000000&password=123456&isAndroid=0&device=d1", "{guest}", "0"), "1");
        row("S4 org login", "GET", a("rest/org/login?userName=org2001&password=123456&isAndroid=0&device=d1", "{guest}", "0"), "1");
        row("S4 store login", "GET", a("rest/org/login?userName=store2101&password=123456&isAndroid=0&device=d1", "{guest}", "0"), "1");
        row("S5 home strip", "GET", a("rest/building/queryBuilding/1?isRecommand=0&city=苏州"), "key");
        row("S6 banners", "GET", a("rest/news/queryBanners?type=&city=苏州"), "array");
        row("S7 city banner", "GET", a("sys/getRulePic?type=6"), "1");
        row("S8 hot news", "GET", a("rest/news/queryNews1/1?pageSize=10&catagoryId=3&isHot=0"), "1");
        row("S9 building detail", "GET", a("rest/building/queryBuildingInfo?id=301"), "1");
        row("S10 house type", "GET", a("rest/building/queryBuildingHouseType?itemId=3011&houseType=A1"), "1");
        row("S11 news list", "GET", a("rest/news/queryNews1/1?pageSize=10&catagoryId=1,2&isHot="), "1");
        row("S12 news banner 1", "GET", a("rest/news/queryNewsBanner/1"), "1");
        row("S12 news banner 2", "GET", a("rest/news/queryNewsBanner/2"), "1");
        row("S13 news detail", "GET", a("rest/share/detail?id=803&type=1"), "1");
        row("S14 city projects", "GET", a("rest/building/queryBuilding/2?isRecommand=&city=苏州"), "1");
        row("S15 tabbed detail", "GET", a("rest/building/queryBuildingInfo?id=301&operatorId=10086"), "1");
        row("S16 project news", "GET", a("rest/news/queryBuildingNews/1?catagoryId=3&isHot=&buildings=301"), "1");
        row("S17 districts", "GET", a("sys/getDistricts/苏州"), "1");
        row("S18 form projects", "GET", QStringLiteral("rest/building/queryBuilding/1?isRecommand=&city=苏州&area=320571"), "1");
        row("S19 recommend", "GET", QStringLiteral("rest/broker/brokerRecommendClient?clientName=赵敏&clientPhone=13600000001&recommendedBuilding=301&brokerId=10086&recommendMark="), "true");
        row("S20 booking", "GET", QStringLiteral("rest/broker/beSpeakedClientByBroker?clientName=钱多多&clientPhone=13600000002&recommendedBuilding=302&brokerId=10086&bespeakMark=周末&bespeakTime={tomorrow}"), "true");
        row("S21 points summary", "GET", a("rest/broker/getBrokerIntegral/10086"), "1");
        row("S22 day mark", "GET", a("rest/broker/dayMark/10086"), "1");
        row("S23 messages", "GET", a("rest/msg/getMyMsg/1?id=10086&receiverType=1"), "1");
        row("S23 guest messages", "GET", a("rest/msg/getMyMsg/1?id={guest}&receiverType=2", "{guest}", "0"), "1");
        row("0 updateBroker", "GET", a("rest/broker/updateBroker?id=10086&name=阿伟"), "1");
        row("1 updatePassword", "GET", a("rest/broker/updatePassword?username=13800000000&oldpassword=123456&newpassword=123456"), "1");
        row("2 updateBrokerPic", "POSTPNG", QStringLiteral("rest/broker/updateBrokerPic?id=10086"), "1");
        row("3 brokerRealInfo", "GET", a("rest/broker/brokerRealInfo?brokerId=10087&name=陈静&bankNo=6222000011112222&bankName=工商银行&idcardImg=a.png&idcardNegImg=b.png&idCardNum=32050119900101123X&gender=女&agentQQ=&agentWeiXin=&agentProfession=置业顾问&agentEmail=", "10087", "2"), "1");
        row("4 upload", "POSTPNG", QStringLiteral("rest/broker/upload"), "1");
        row("5 clientList", "GET", a("rest/broker/brokerClientList1/1?id=10086&isVip=&isVisited=&isSignup=&state=20,40,50&pageSize=10"), "1");
        row("6 clientInfo", "GET", a("rest/broker/getBrokerClientinfo?brokerId=10086&clientId=5001&status="), "1");
        row("7 brokerageList", "GET", a("rest/broker/brokerageList/1?brokerId=10086&status=30"), "1");
        row("8 givemebrokerage", "GET", a("rest/broker/givemebrokerage?id=10086"), "key");
        row("9 search", "GET", a("rest/building/queryBuilding/1?city=&area=&name=金鸡湖&isRecommand=&isHot="), "1");
        row("10 brokerInfo", "GET", a("rest/broker/getBrokerInfo?id=10086"), "1");
        row("11 integral", "GET", a("rest/broker/getIntegral?id=10086"), "1");
        row("12 addCollect", "GET", a("rest/building/addCollect?brokerId=10086&relationId=302&isLike=0&sourceType=0"), "1");
        row("12 important customer", "GET", a("rest/building/addCollect?brokerId=10086&relationId=5002&isLike=0&sourceType=1"), "1");
        row("13 collects", "GET", a("rest/building/queryBuildingCollect?brokerId=10086"), "1");
        row("14 isCollect building", "GET", a("rest/building/isCollect?brokerId=10086&relationId=301"), "obj1");
        row("14 isCollect customer", "GET", a("rest/building/isCollect?brokerId=10086&relationId=5002"), "1");
        row("16 getSmsCode", "GET", a("rest/sms/getSmsCode/13700000009", "{guest}", "0"), "1");
        row("17 checkSmsCode", "GET", a("rest/sms/checkSmsCode/13700000009/{regcode}", "{guest}", "0"), "obj1");
        row("15 addBroker", "GET", a("rest/broker/addBroker?id={guest}&clientName=新人&clientPhone=13700000009&mqq=&mweixin=&iosDevice=d2&androidDevice=&brokerType=0&password=abc123&recommendid=", "{guest}", "0"), "1");
        row("16 getSmsCode (recovery)", "GET", a("rest/sms/getSmsCode/13800000001", "{guest}", "0"), "1");
        row("17 checkSmsCode (recovery)", "GET", a("rest/sms/checkSmsCode/13800000001/{resetcode}", "{guest}", "0"), "obj1");
        row("18 forgetPassword", "GET", a("rest/broker/forgetPassword?username=13800000001&newpassword=123456", "{guest}", "0"), "1");
        row("19 unread", "GET", a("rest/msg/getMyUnreadMsgNum?id=10086"), "1");
        row("20 searchClient", "GET", a("rest/broker/searchClient/1?brokerId=10086&name=李"), "1");
        row("21 confirm commission", "GET", a("rest/broker/updateBrokerageState/10086/7003"), "1");
        row("22 rule picture", "GET", a("sys/getRulePic?type=4"), "1");
        row("23 statement", "GET", a("sys/getStatement?type=1", "{guest}", "0"), "1");
        row("24 qqbind", "GET", a("rest/broker/qqbind?mqq=QQTOKEN1&clientPhone=13800000000&password=123456&id={guest}", "{guest}", "0"), "1");
        row("25 checkIsBind", "GET", a("rest/broker/checkIsBind?mqq=QQTOKEN1", "{guest}", "0"), "1");
        row("26 addChildOrg", "GET", a("rest/broker/addChildOrg?phone=&superiorId=&screenName=&name=&password=&brokerType="), "key");
        row("27 getOrgBrokerInfo", "GET", a("rest/broker/getOrgBrokerInfo?id="), "key");
        row("28 myTeam", "GET", a("rest/broker/myTeam?id="), "key");
        row("29 isDisabled", "POST", QStringLiteral("rest/broker/isDisabled?id=&isDisabled="), "key");
        row("30 addShareIntegral", "POST", QStringLiteral("rest/broker/addShareIntegral?brokerId=10086&sourceId=301"), "1");
        row("31 share entrance app", "POSTNONE", QStringLiteral("rest/share/entrance?id=&type="), "1");
        row("31 share entrance building", "POST", QStringLiteral("rest/share/entrance?id=301&type=2"), "1");
        row("31 share entrance news", "POST", QStringLiteral("rest/share/entrance?id=803&type=1"), "1");
        row("32 professions", "GET", a("sys/getProfession"), "1");
        row("34 org summary", "GET", a("rest/org/getOrgNumDetail?id=2001", "2001", "4"), "1");
        row("35 org ranking", "GET", a("rest/org/getOrgRankList?pageNo=1&pageSize=20&queryType=", "2001", "4"), "1");
        row("36 store ranking", "GET", a("rest/org/getSubOrgRankList?pageNo=1&pageSize=20&queryType=&orgId=2001", "2001", "4"), "1");
        row("37 store commissions", "GET", a("rest/org/getSubOrgBrokerageList?pageNo=1&pageSize=10&status=30&orgId=2101", "2101", "3"), "1");
        row("38 store apply", "GET", a("rest/org/applyBrokerage?id=7101&orgId=2101", "2101", "3"), "1");
        row("39 store confirm", "GET", a("rest/org/sureBrokerage?id=7103&orgId=2101", "2101", "3"), "1");
        row("40 store summary", "GET", a("rest/org/getSubOrgDetails?subOrgId=2101", "2101", "3"), "1");
        row("41 team", "GET", a("rest/org/getSubOrgTeamListByOrderOrRecommend?orgId=2101&pageNo=1&pageSize=20&queryType=1", "2101", "3"), "1");
        row("42 addTeamMember", "GET", a("rest/org/addTeamMember?superOrgId=2001&subOrgId=2101&mphone=13700000001&name=赵六&password=123456&wx=&qq=&email=&isAndroid=1&deviceNum=d3", "2101", "3"), "1");
        row("43 deleteTeamMember", "GET", a("rest/org/deleteteamMember?brokerId=10089", "2101", "3"), "1");
        row("44 updateOrgPwd", "GET", a("rest/org/updateOrgPwd?orgId=2001&oldPwd=123456&pwd=123456", "2001", "4"), "1");
        row("45 store details", "GET", a("rest/org/getOrgDetails?id=2101", "2001", "4"), "1");
        row("46 org commissions", "GET", a("rest/org/getOrgBrokerageList?pageNo=1&pageSize=20&status=40,50,60&spOrgId=2001", "2001", "4"), "1");
        row("47 filing list", "GET", a("rest/org/getSubOrgFilingClientList?pageNo=1&pageSize=10&Id=2101&date1=&date2=&selectType=&searchStr=&rankType=", "2101", "3"), "key");
        row("48 recommended", "GET", a("rest/org/getSubOrgRecommendClientList?pageNo=1&pageSize=10&orgId=2101&startTime=&endTime=&selectType=&searchStr=&rankType=1", "2101", "3"), "1");
        row("49 sold", "GET", a("rest/org/getSubOrgSaleClientList?pageNo=1&pageSize=10&id=2101&date1=&date2=&selectOption=&searchStr=&rankType=2", "2101", "3"), "1");
        row("50 visited", "GET", a("rest/org/getSubOrgVisitedClientList?pageNo=1&pageSize=10&id=2101&date1=&date2=&selectType=&searchStr=&rankType=", "2101", "3"), "1");
        row("51 sold units", "GET", a("rest/org/getSubOrgRankBySaleNum?pageNo=1&pageSize=10&orgId=2001", "2001", "4"), "1");
        row("52 applyBrokerage", "GET", a("rest/broker/applyBrokerage?brokerageId=7001,7002&brokerId=10086"), "1");
        row("53 member records", "GET", a("rest/org/getClientListOfBroker?brokerId=10088&date1=&date2=&selectOption=&searchStr=&listType=3&pageNo=1&pageSize=10", "2101", "3"), "1");
        row("54 agreedRule", "GET", QStringLiteral("rest/broker/agreedRule?id=10087&type=0"), "1");
        row("55 notices", "GET", a("sys/getNoticeList?brokerType=1"), "1");
        row("56 notice", "GET", a("sys/getNoticeDetail?id=61&brokerType=1"), "1");
        row("57 rule", "GET", a("sys/getRuleDetail?ruleType=2&brokerType=1"), "1");
        row("57 gate rule", "GET", a("sys/getRuleDetail?ruleType=1&brokerType=2", "10087", "2"), "1");
        row("33 deleteDeviceNum", "GET", a("rest/broker/deleteDeviceNum?userId=10086&deviceType=ios&isOrg=0"), "1");
        row("33 org deleteDeviceNum", "GET", a("rest/broker/deleteDeviceNum?userId=2001&deviceType=ios&isOrg=1", "2001", "4"), "1");
    }

    void everyForm()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, expect);
        const QString target = fill(path);
        DevServerClient::Reply reply;
        if (method == QLatin1String("GET"))
            reply = m_client->get(target);
        else if (method == QLatin1String("POSTPNG"))
            reply = m_client->post(target, DevServerClient::FilePart::Data, DevServerClient::samplePng());
        else if (method == QLatin1String("POSTNONE"))
            reply = m_client->post(target, DevServerClient::FilePart::None);
        else
            reply = m_client->post(target, DevServerClient::FilePart::Empty);
        QVERIFY2(reply.ok, qPrintable(target));
        QCOMPARE(reply.status, 200);
        if (expect == QLatin1String("array")) {
            QVERIFY(reply.jsonValue().isArray());
            QVERIFY(!reply.jsonValue().toArray().isEmpty());
            return;
        }
        const QJsonObject json = reply.json();
        QVERIFY2(json.contains(QStringLiteral("result")) && json.contains(QStringLiteral("value"))
                     && json.contains(QStringLiteral("objValue")),
                 reply.body.constData());
        QVERIFY2(!json.contains(QStringLiteral("checkResult")), reply.body.constData());
        if (expect == QLatin1String("1"))
            QVERIFY2(reply.result() == QJsonValue(1), reply.body.constData());
        else if (expect == QLatin1String("true"))
            QVERIFY2(reply.result() == QJsonValue(true), reply.body.constData());
        else if (expect == QLatin1String("obj1"))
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
