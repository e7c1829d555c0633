// State-changing flows of the development server over HTTP: sign-in,
// registration with an SMS code, the account check, recommendation and
// booking, follows, daily sign-in, commissions, team members, uploads and
// paging.
#include "DevServerClient.h"
#include "ServerClock.h"
#include "support/PngSample.h"

#include <QImage>
#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>

// Tests of the development server's state-changing endpoints, each driven only through
// DevServerClient. Every slot sends requests and checks what the reply accessors result(),
// value(), obj() and json() return. A slot ending in _data supplies table rows to the slot of the
// same name without the suffix. Several tests read server state directly through c().store(), for
// example the pending SMS code, so they need no real SMS gateway.
class TestDevServerFlows : public QObject
{
    Q_OBJECT

private:
    // Created fresh in init and destroyed in cleanup, so each test starts from its own client
    // object rather than one left over from an earlier test.
    std::unique_ptr<DevServerClient> m_client;

    // Dereferences without a check, so it is valid only between init and cleanup, which is where
    // Qt Test runs the test slots.
    DevServerClient &c() { return *m_client; }

    // Paged answers come in two shapes: a bare array, or an object whose rows sit under
    // resultList. This helper accepts both. A value that is neither yields an empty object, hence
    // no rows, and the helper returns false.
    static bool listHasName(const QJsonValue &page, const QString &name)
    {
        const QJsonArray rows = page.isArray() ? page.toArray() : page.toObject().value(QStringLiteral("resultList")).toArray();
        for (const QJsonValue &v : rows) {
            const QJsonObject row = v.toObject();
            // Customer rows name the person under either name or clientName, depending on the
            // list, so a match on either field counts.
            if (row.value(QStringLiteral("name")).toString() == name || row.value(QStringLiteral("clientName")).toString() == name)
                return true;
        }
        return false;
    }

private Q_SLOTS:
    // Qt Test calls init before each test and cleanup after it, so every test talks to a newly
    // built client.
    void init() { m_client = std::make_unique<DevServerClient>(); }
    void cleanup() { m_client.reset(); }

    // Each row gives a sign-in path, the expected numeric result and, for successes only, the
    // expected account id. The failure rows cover a wrong password, an unknown phone, an empty
    // password, and a broker's phone sent to the organisation form, which must not match.
    void signIn_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("id");
        QTest::newRow("broker right") << QStringLiteral("rest/broker/login1?userName=13800000000&password=123456&isAndroid=0&device=d") << 1 << QStringLiteral("10086");
        QTest::newRow("broker wrong password") << QStringLiteral("rest/broker/login1?userName=13800000000&password=654321&isAndroid=0&device=d") << 0 << QString();
        QTest::newRow("broker unknown") << QStringLiteral("rest/broker/login1?userName=13899999999&password=123456&isAndroid=0&device=d") << 0 << QString();
        QTest::newRow("broker empty password") << QStringLiteral("rest/broker/login1?userName=13800000000&password=&isAndroid=0&device=d") << 0 << QString();
        QTest::newRow("organisation right") << QStringLiteral("rest/org/login?userName=org2001&password=123456&isAndroid=0&device=d") << 1 << QStringLiteral("2001");
        QTest::newRow("store right") << QStringLiteral("rest/org/login?userName=store2101&password=123456&isAndroid=0&device=d") << 1 << QStringLiteral("2101");
        QTest::newRow("organisation wrong") << QStringLiteral("rest/org/login?userName=org2001&password=x&isAndroid=0&device=d") << 0 << QString();
        QTest::newRow("broker on organisation form") << QStringLiteral("rest/org/login?userName=13800000000&password=123456&isAndroid=0&device=d") << 0 << QString();
    }

    // Sign-ins are sent with a guest account attached, as a client still holding an old guest id
    // would send them. The test checks that the sign-in answer is never replaced by an
    // account-check answer.
    void signIn()
    {
        QFETCH(QString, path);
        QFETCH(int, result);
        QFETCH(QString, id);
        // A stale guest id must not turn a sign-in into an invalid-account answer.
        const auto reply = c().get(DevServerClient::acct(path, QStringLiteral("G1"), QStringLiteral("0")));
        // QJsonValue(result) builds a numeric value, so this fails if the server sends the result
        // as a string or a boolean.
        QCOMPARE(reply.result(), QJsonValue(result));
        QVERIFY(!reply.json().contains(QStringLiteral("checkResult")));
        // On success obj() holds the signed-in record, and its id must match the row, for example
        // 10086 for the broker. On failure only a non-empty message is required, not a particular
        // wording.
        if (result == 1)
            QCOMPARE(reply.obj().toObject().value(QStringLiteral("id")).toString(), id);
        else
            QVERIFY(!reply.value().isEmpty());
    }

    // Checks fields of the records that sign-in returns. The second broker is of type 1 and has
    // not agreed yet (isAgreed 0). An organisation has orgType 1 and a store has orgType 0, and
    // the organisation record must not carry its password.
    void signInRecords()
    {
        const auto second = c().get(QStringLiteral("rest/broker/login1?userName=13800000001&password=123456&isAndroid=0&device=d"));
        const QJsonObject broker = second.obj().toObject();
        QCOMPARE(broker.value(QStringLiteral("brokerType")).toString(), QStringLiteral("1"));
        QCOMPARE(broker.value(QStringLiteral("isAgreed")).toInt(), 0);
        const auto org = c().get(QStringLiteral("rest/org/login?userName=org2001&password=123456&isAndroid=0&device=d"));
        QCOMPARE(org.obj().toObject().value(QStringLiteral("orgType")).toString(), QStringLiteral("1"));
        QVERIFY(!org.obj().toObject().contains(QStringLiteral("password")));
        const auto store = c().get(QStringLiteral("rest/org/login?userName=store2101&password=123456&isAndroid=0&device=d"));
        QCOMPARE(store.obj().toObject().value(QStringLiteral("orgType")).toString(), QStringLiteral("0"));
    }

    // Registers two guests for the same device string. The second request carries the guest
    // account G0, which must not trigger the account check.
    void guestRegistration()
    {
        const auto first = c().get(QStringLiteral("rest/broker/addGuest?iosDevice=<aa bb>&checkAccount=&checkAccountType=0"));
        const auto second = c().get(QStringLiteral("rest/broker/addGuest?iosDevice=<aa bb>&checkAccount=G0&checkAccountType=0"));
        QCOMPARE(first.result(), QJsonValue(1));
        QVERIFY(!second.json().contains(QStringLiteral("checkResult")));
        const QString a = first.obj().toString();
        const QString b = second.obj().toString();
        QVERIFY(!a.isEmpty());
        // Two registrations must produce two different guest ids even though the device is the
        // same.
        QVERIFY(a != b);
        // Both are accepted as accounts afterwards.
        for (const QString &guest : {a, b}) {
            // Each new guest id is then used as both the message owner and the attached account.
            // The account check must accept it, which proves the registration was stored.
            const auto msgs = c().get(DevServerClient::acct(QStringLiteral("rest/msg/getMyMsg/1?id=") + guest + QStringLiteral("&receiverType=2"), guest, QStringLiteral("0")));
            QCOMPARE(msgs.result(), QJsonValue(1));
            QVERIFY(!msgs.json().contains(QStringLiteral("checkResult")));
        }
    }

    // Rows pair an attached account with a path and state whether the account check should flag
    // the request. Unknown ids such as 77777 and G999 are flagged on ordinary paths. Known broker,
    // organisation and store ids are not, and neither is an empty account. The version,
    // guest-registration, sign-in and banner paths are never flagged, even with the unknown id.
    void accountCheck_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("flagged");
        const QString info = QStringLiteral("rest/broker/getBrokerInfo?id=10086");
        QTest::newRow("unknown account") << QStringLiteral("77777") << info << true;
        QTest::newRow("unknown guest") << QStringLiteral("G999") << QStringLiteral("rest/news/queryNews1/1?pageSize=10&catagoryId=3&isHot=") << true;
        QTest::newRow("known broker") << QStringLiteral("10086") << info << false;
        QTest::newRow("known organisation") << QStringLiteral("2001") << info << false;
        QTest::newRow("known store") << QStringLiteral("2101") << info << false;
        QTest::newRow("empty account") << QString() << info << false;
        // The remaining rows all use the unknown account, so any exemption seen here comes from
        // the path alone.
        QTest::newRow("version check") << QStringLiteral("77777") << QStringLiteral("sys/getVersion?type=0") << false;
        QTest::newRow("guest registration") << QStringLiteral("77777") << QStringLiteral("rest/broker/addGuest?iosDevice=x") << false;
        QTest::newRow("broker sign-in") << QStringLiteral("77777") << QStringLiteral("rest/broker/login1?userName=13800000000&password=123456") << false;
        QTest::newRow("org sign-in") << QStringLiteral("77777") << QStringLiteral("rest/org/login?userName=org2001&password=123456") << false;
        QTest::newRow("home banners (bare array)") << QStringLiteral("77777") << QStringLiteral("rest/news/queryBanners?type=&city=") << false;
    }

    void accountCheck()
    {
        QFETCH(QString, account);
        QFETCH(QString, path);
        QFETCH(bool, flagged);
        // The account is attached with type 1 here, whereas the guest flows attach type 0.
        const auto reply = c().get(DevServerClient::acct(path, account, QStringLiteral("1")));
        // A flagged request still answers HTTP 200; the refusal is carried only inside the JSON.
        QCOMPARE(reply.status, 200);
        if (flagged) {
            // When flagged, the body has checkResult 0 and result 0, so a client sees an ordinary
            // failure as well as the check marker.
            QCOMPARE(reply.json().value(QStringLiteral("checkResult")), QJsonValue(0));
            QCOMPARE(reply.result(), QJsonValue(0));
        } else {
            // Prints the raw body on failure, so the unexpected checkResult shows in the test log.
            QVERIFY2(!reply.json().contains(QStringLiteral("checkResult")), reply.body.constData());
        }
    }

    // The same unknown account 77777 that accountCheck flags is accepted here once the check is
    // disabled on the server. The query is written out by hand with checkAccount and
    // checkAccountType.
    void accountCheckCanBeSwitchedOff()
    {
        c().server().setAccountCheckEnabled(false);
        const auto reply = c().get(QStringLiteral("rest/broker/getBrokerInfo?id=10086&checkAccount=77777&checkAccountType=1"));
        QCOMPARE(reply.result(), QJsonValue(1));
    }

    // Full registration: guest id, SMS code request, a wrong and then the right code check,
    // addBroker under the guest account, then sign-in and profile read with the new id.
    void registrationWithSmsCode()
    {
        const QString phone = QStringLiteral("13712345678");
        const QString guest = c().get(QStringLiteral("rest/broker/addGuest?iosDevice=dev")).obj().toString();
        QCOMPARE(c().get(QStringLiteral("rest/sms/getSmsCode/") + phone).result(), QJsonValue(1));
        // A second code within a minute is refused.
        QCOMPARE(c().get(QStringLiteral("rest/sms/getSmsCode/") + phone).result(), QJsonValue(0));
        // The code is read from the server's store rather than from an SMS, and it must be six
        // characters long.
        const QString code = c().store().pendingSmsCode(phone);
        QCOMPARE(code.size(), 6);

        // The wrong code is chosen so that it can never equal the real one. 000000 is tried unless
        // the real code is exactly 000000, in which case 111111 is used.
        const auto wrong = c().get(QStringLiteral("rest/sms/checkSmsCode/%1/%2").arg(phone, code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000")));
        // checkSmsCode reports its outcome in obj() as 0 or 1, not in result(), and the wrong
        // attempt carries the server's fixed error text in value().
        QCOMPARE(wrong.obj(), QJsonValue(0));
        QCOMPARE(wrong.value(), QStringLiteral("验证码错误"));
        const auto right = c().get(QStringLiteral("rest/sms/checkSmsCode/%1/%2").arg(phone, code));
        QCOMPARE(right.obj(), QJsonValue(1));

        // The registration form names the guest id as id and 10086 as referrer. clientName is sent
        // unencoded, and the profile check at the end expects it back as screenName.
        const QString add = QStringLiteral("rest/broker/addBroker?id=%1&clientName=小王&clientPhone=%2&mqq=&mweixin=&iosDevice=dev&androidDevice=&brokerType=0&password=secret1&recommendid=10086").arg(guest, phone);
        const auto added = c().get(DevServerClient::acct(add, guest, QStringLiteral("0")));
        QCOMPARE(added.result(), QJsonValue(1));
        const QString id = added.obj().toString();
        QVERIFY(!id.isEmpty());
        // The verification is used up, and the phone is now taken.
        QCOMPARE(c().get(add).result(), QJsonValue(0));

        // The password chosen at registration works at once for broker sign-in with the phone as
        // user name, and it yields the same id that addBroker returned.
        const auto login = c().get(QStringLiteral("rest/broker/login1?userName=%1&password=secret1&isAndroid=0&device=dev").arg(phone));
        QCOMPARE(login.result(), QJsonValue(1));
        QCOMPARE(login.obj().toObject().value(QStringLiteral("id")).toString(), id);
        const auto info = c().get(DevServerClient::acct(QStringLiteral("rest/broker/getBrokerInfo?id=") + id, id, QStringLiteral("1")));
        QCOMPARE(info.obj().toObject().value(QStringLiteral("screenName")).toString(), QStringLiteral("小王"));
    }

    // A refused registration (unknown referrer) leaves the phone verified,
    // so the corrected form goes through without a new code.
    void refusedRegistrationKeepsVerification()
    {
        // Verifies the phone first, then sends the form with referrer 99999, which must be refused
        // with the unknown-referrer text. The form is then sent again with an empty referrer and
        // no new code check, and it must succeed.
        const QString phone = QStringLiteral("13712340000");
        c().get(QStringLiteral("rest/sms/getSmsCode/") + phone);
        QCOMPARE(c().get(QStringLiteral("rest/sms/checkSmsCode/%1/%2").arg(phone, c().store().pendingSmsCode(phone))).obj(),
                 QJsonValue(1));
        const QString add = QStringLiteral("rest/broker/addBroker?id=G1&clientName=a&clientPhone=%1&mqq=&mweixin=&iosDevice=d&androidDevice=&brokerType=0&password=secret1&recommendid=%2");
        const auto refused = c().get(add.arg(phone, QStringLiteral("99999")));
        QCOMPARE(refused.result(), QJsonValue(0));
        QCOMPARE(refused.value(), QStringLiteral("推荐人不存在"));
        QCOMPARE(c().get(add.arg(phone, QString())).result(), QJsonValue(1));
    }

    // The customer counts of the profile are the totals of the customer
    // lists the "mine" tab opens with them.
    void profileCountsMatchCustomerLists()
    {
        // userNum is expected to hold five counts. Entry i must equal totalSize of the i-th filter
        // in lists below, in that order: awaiting, recommended, important, visited, sold.
        const QJsonArray counts = c().get(QStringLiteral("rest/broker/getBrokerInfo?id=10086")).obj().toObject().value(QStringLiteral("userNum")).toArray();
        QCOMPARE(counts.size(), 5);
        const QStringList lists = {QStringLiteral("isVip=&state=10,30"), QStringLiteral("isVip=&state=20,40,50"),
                                   QStringLiteral("isVip=0&state="), QStringLiteral("isVip=&state=60,70"),
                                   QStringLiteral("isVip=&state=100")};
        for (qsizetype i = 0; i < lists.size(); ++i) {
            const auto list = c().get(QStringLiteral("rest/broker/brokerClientList1/1?id=10086&isVisited=&isSignup=&pageSize=10&") + lists.at(i));
            QCOMPARE(counts.at(i).toInt(), list.obj().toObject().value(QStringLiteral("totalSize")).toInt());
        }
        // brokerageNum[0] is a number, while the pending commission tab (status 30) reports
        // amounts as a string, so the string is parsed before comparing.
        const QJsonArray amounts = c().get(QStringLiteral("rest/broker/getBrokerInfo?id=10086")).obj().toObject().value(QStringLiteral("brokerageNum")).toArray();
        const auto pending = c().get(QStringLiteral("rest/broker/brokerageList/1?brokerId=10086&status=30")).obj().toObject();
        QCOMPARE(amounts.at(0).toDouble(), pending.value(QStringLiteral("amounts")).toString().toDouble());
    }

    // The steps must run in this order. The reset is refused until the phone passes an SMS check.
    // After the reset the old password fails. updatePassword then needs the password set by the
    // reset as oldpassword. The organisation change uses orgId and oldPwd, and its sign-in uses
    // the org user name.
    void passwordRecoveryAndChange()
    {
        const QString phone = QStringLiteral("13800000000");
        const QString reset = QStringLiteral("rest/broker/forgetPassword?username=%1&newpassword=newpass1").arg(phone);
        QCOMPARE(c().get(reset).result(), QJsonValue(0)); // not verified
        c().get(QStringLiteral("rest/sms/getSmsCode/") + phone);
        c().get(QStringLiteral("rest/sms/checkSmsCode/%1/%2").arg(phone, c().store().pendingSmsCode(phone)));
        QCOMPARE(c().get(reset).result(), QJsonValue(1));
        // After the reset the original password must no longer work.
        QCOMPARE(c().get(QStringLiteral("rest/broker/login1?userName=13800000000&password=123456")).result(), QJsonValue(0));
        QCOMPARE(c().get(QStringLiteral("rest/broker/login1?userName=13800000000&password=newpass1")).result(), QJsonValue(1));

        QCOMPARE(c().get(QStringLiteral("rest/broker/updatePassword?username=13800000000&oldpassword=newpass1&newpassword=abc12345")).result(), QJsonValue(1));
        QCOMPARE(c().get(QStringLiteral("rest/broker/login1?userName=13800000000&password=abc12345")).result(), QJsonValue(1));

        QCOMPARE(c().get(QStringLiteral("rest/org/updateOrgPwd?orgId=2001&oldPwd=123456&pwd=orgpass9")).result(), QJsonValue(1));
        QCOMPARE(c().get(QStringLiteral("rest/org/login?userName=org2001&password=orgpass9")).result(), QJsonValue(1));
    }

    // The first dayMark succeeds and its message mentions 100. The second on the same day is
    // refused with a message. The summary then shows isMark 1 and integrals 100 higher. Both
    // integrals values are strings, parsed before adding.
    void dailySignInOnceADay()
    {
        const QString summary = QStringLiteral("rest/broker/getBrokerIntegral/10086");
        const auto before = c().get(summary).obj().toObject();
        QCOMPARE(before.value(QStringLiteral("isMark")).toString(), QStringLiteral("0"));
        const auto first = c().get(QStringLiteral("rest/broker/dayMark/10086"));
        QCOMPARE(first.result(), QJsonValue(1));
        QVERIFY(first.value().contains(QStringLiteral("100")));
        const auto second = c().get(QStringLiteral("rest/broker/dayMark/10086"));
        QCOMPARE(second.result(), QJsonValue(0));
        QVERIFY(!second.value().isEmpty());
        const auto after = c().get(summary).obj().toObject();
        QCOMPARE(after.value(QStringLiteral("isMark")).toString(), QStringLiteral("1"));
        QCOMPARE(after.value(QStringLiteral("integrals")).toString().toInt(),
                 before.value(QStringLiteral("integrals")).toString().toInt() + 100);
        // The record shows in the history.
        const QJsonArray history = c().get(QStringLiteral("rest/broker/getIntegral?id=10086")).obj().toArray();
        QCOMPARE(history.first().toObject().value(QStringLiteral("sourceType")).toString(), QStringLiteral("6"));
    }

    // "Today" is the machine's date in the machine's time zone, as the
    // client's date picker reads it: booking dates, protection dates, "now"
    // texts and the daily sign-in, on each side of midnight in two zones.
    void todayIsTheMachinesDate_data()
    {
        // Each zone gets one row ten seconds before midnight and one ten seconds after, so both
        // sides of the date change are covered in a zone east of UTC and one west of it.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QTime>("time");
        for (const QByteArray &zone : {QByteArray("Asia/Shanghai"), QByteArray("America/New_York")}) {
            QTest::newRow(QByteArray(zone + " before midnight").constData()) << zone << QTime(23, 59, 50);
            QTest::newRow(QByteArray(zone + " after midnight").constData()) << zone << QTime(0, 0, 10);
        }
    }

    void todayIsTheMachinesDate()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QTime, time);
        // A fixed future date keeps the expected texts stable. With today 2027-06-15 the
        // protection date must be 2027-07-15, thirty days on.
        const QDate today(2027, 6, 15);
        const QDateTime moment(today, time, QTimeZone(zone));
        QVERIFY(moment.isValid());
        // ServerClock::fix pins the server's time to this moment. The scope guard releases it even
        // when a QCOMPARE returns early, so later tests are not left on a pinned clock.
        ServerClock::fix(moment);
        const auto release = qScopeGuard([] { ServerClock::release(); });
        const auto dayText = [](const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
        const QString book = QStringLiteral("rest/broker/beSpeakedClientByBroker?clientName=%1&clientPhone=%2&recommendedBuilding=303"
                                            "&brokerId=10086&bespeakMark=&bespeakTime=%3");

        // Booking for the day before must be refused with result false, a boolean rather than the
        // 0 or 1 of other endpoints, and the date error text.
        const auto yesterday = c().get(book.arg(DevServerClient::enc(QStringLiteral("昨日")), QStringLiteral("13655550001"),
                                                dayText(today.addDays(-1))));
        QCOMPARE(yesterday.result(), QJsonValue(false));
        QCOMPARE(yesterday.value(), QStringLiteral("看房日期不能早于今天"));
        const auto booked = c().get(book.arg(DevServerClient::enc(QStringLiteral("今日")), QStringLiteral("13655550002"),
                                             dayText(today)));
        QCOMPARE(booked.result(), QJsonValue(true));
        // The booking's stored relation is read straight from the store. Its createTime must be
        // the pinned local date and time, for example 2027-06-15 23:59:50 in the first row.
        const QJsonObject relation = c().store().relations.last();
        QCOMPARE(relation.value(QStringLiteral("protectTime")).toString(), dayText(today.addDays(30)));
        QCOMPARE(relation.value(QStringLiteral("historys")).toArray().first().toObject().value(QStringLiteral("createTime")).toString(),
                 dayText(today) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss")));

        // One sign-in a day: twenty seconds later it is a new day only
        // when midnight came in between.
        QCOMPARE(c().get(QStringLiteral("rest/broker/dayMark/10086")).result(), QJsonValue(1));
        // Moving twenty seconds on from 23:59:50 lands at 00:00:10 on 16 June, a new day, so a
        // second sign-in is accepted. From 00:00:10 it lands at 00:00:30 on the same day, so it is
        // refused.
        ServerClock::fix(moment.addSecs(20));
        const bool newDay = ServerClock::now().date() != today;
        QCOMPARE(newDay, time.hour() == 23);
        QCOMPARE(c().get(QStringLiteral("rest/broker/dayMark/10086")).result(), QJsonValue(newDay ? 1 : 0));
    }

    // Unfixed, the server's date is the one the client's date picker
    // starts at, and a booking for it goes through.
    void machineClockByDefault()
    {
        // today starts as an invalid date, so the loop always runs once. It runs a second time
        // only if the machine's date changed while the first pass ran.
        QDate today;
        QJsonValue result;
        // Read twice when midnight passed in between.
        for (int i = 0; i < 2 && today != QDate::currentDate(); ++i) {
            today = QDate::currentDate();
            QCOMPARE(ServerClock::now().date(), today);
            // The phone ends with the loop index, so a second pass books a different customer,
            // 13655550001, instead of repeating the first booking.
            result = c().get(QStringLiteral("rest/broker/beSpeakedClientByBroker?clientName=%1&clientPhone=1365555000%2"
                                            "&recommendedBuilding=303&brokerId=10086&bespeakMark=&bespeakTime=%3")
                                 .arg(DevServerClient::enc(QStringLiteral("本机")))
                                 .arg(i)
                                 .arg(today.toString(QStringLiteral("yyyy-MM-dd"))))
                         .result();
        }
        // Only the booking from the last pass, the one made on the stable date, is checked.
        QCOMPARE(result, QJsonValue(true));
    }

    // An SMS code's age is counted in time passed, whatever the zone: the
    // same moment seen from another zone is not hours later.
    void smsCodeAgeAcrossZones()
    {
        const QString phone = QStringLiteral("13712340000");
        // The code is issued at 23:58 on 15 June in Shanghai. The next reading is five minutes
        // later in New York, where the date is still 15 June, twelve hours behind. Comparing dates
        // or wall times there would look like the past.
        const QDateTime issued(QDate(2027, 6, 15), QTime(23, 58), QTimeZone("Asia/Shanghai"));
        ServerClock::fix(issued);
        const auto release = qScopeGuard([] { ServerClock::release(); });
        QCOMPARE(c().get(QStringLiteral("rest/sms/getSmsCode/") + phone).result(), QJsonValue(1));
        // Five minutes later, read in New York (still the day before there).
        ServerClock::fix(issued.addSecs(300).toTimeZone(QTimeZone("America/New_York")));
        // A new request five minutes after the first is accepted, so the one-minute resend limit
        // is measured in elapsed time.
        QCOMPARE(c().get(QStringLiteral("rest/sms/getSmsCode/") + phone).result(), QJsonValue(1)); // past the minute
        const QString second = c().store().pendingSmsCode(phone);
        // Eleven minutes after the second code, read in UTC, that code is refused. A third code
        // checked nine minutes after it, read back in Shanghai, is accepted. The checks therefore
        // show a code still valid at nine minutes and refused at eleven.
        ServerClock::fix(issued.addSecs(300 + 11 * 60).toTimeZone(QTimeZone("UTC")));
        QCOMPARE(c().get(QStringLiteral("rest/sms/checkSmsCode/%1/%2").arg(phone, second)).obj(), QJsonValue(0)); // expired
        QCOMPARE(c().get(QStringLiteral("rest/sms/getSmsCode/") + phone).result(), QJsonValue(1));
        const QString third = c().store().pendingSmsCode(phone);
        ServerClock::fix(issued.addSecs(300 + 11 * 60 + 9 * 60).toTimeZone(QTimeZone("Asia/Shanghai")));
        QCOMPARE(c().get(QStringLiteral("rest/sms/checkSmsCode/%1/%2").arg(phone, third)).obj(), QJsonValue(1));
    }

    void sharePointsOncePerItemAndDay()
    {
        // Reads broker 10088's integrals, which the server sends as a string.
        const auto total = [this] {
            return c().get(QStringLiteral("rest/broker/getBrokerIntegral/10088")).obj().toObject().value(QStringLiteral("integrals")).toString().toInt();
        };
        const int before = total();
        // The same share is posted twice, once with the client's default file part and once with
        // none. Both are answered with result 1, yet the total may rise by only 20 in all.
        QCOMPARE(c().post(QStringLiteral("rest/broker/addShareIntegral?brokerId=10088&sourceId=803")).result(), QJsonValue(1));
        QCOMPARE(c().post(QStringLiteral("rest/broker/addShareIntegral?brokerId=10088&sourceId=803"), DevServerClient::FilePart::None).result(), QJsonValue(1));
        QCOMPARE(total(), before + 20);
    }

    void recommendThenCustomerListed()
    {
        const QString name = QStringLiteral("孙悟空");
        // The remark contains an ampersand, which would split the query if left raw. It is passed
        // through enc along with the name, and the detail check below expects the remark back
        // whole.
        const QString recommend = QStringLiteral("rest/broker/brokerRecommendClient?clientName=%1&clientPhone=13655556666&recommendedBuilding=303&brokerId=10086&recommendMark=%2")
                                      .arg(DevServerClient::enc(name), DevServerClient::enc(QStringLiteral("想要学区房 & 地铁")));
        const auto done = c().get(recommend);
        QCOMPARE(done.result(), QJsonValue(true));

        // A new recommendation must appear on the awaiting tab (states 10,30) and on the
        // unfiltered list.
        const auto waiting = c().get(QStringLiteral("rest/broker/brokerClientList1/1?id=10086&isVip=&isVisited=&isSignup=&state=10,30&pageSize=10"));
        QVERIFY(listHasName(waiting.obj(), name));
        const auto all = c().get(QStringLiteral("rest/broker/brokerClientList1/1?id=10086&isVip=&isVisited=&isSignup=&state=&pageSize=10"));
        QVERIFY(listHasName(all.obj(), name)); // newest first
        // Searching by part of the name must find exactly one customer. That customer's id then
        // opens the detail page.
        const auto found = c().get(QStringLiteral("rest/broker/searchClient/1?brokerId=10086&name=") + DevServerClient::enc(QStringLiteral("悟空")));
        QCOMPARE(found.obj().toObject().value(QStringLiteral("totalSize")).toInt(), 1);
        const QString id = found.obj().toObject().value(QStringLiteral("resultList")).toArray().first().toObject().value(QStringLiteral("id")).toString();
        const auto detail = c().get(QStringLiteral("rest/broker/getBrokerClientinfo?brokerId=10086&clientId=%1&status=").arg(id));
        const QJsonArray relations = detail.obj().toObject().value(QStringLiteral("clientBuildingRelations")).toArray();
        QCOMPARE(relations.size(), 1);
        const QJsonObject relation = relations.first().toObject();
        // A fresh recommendation starts at status 10, with the remark stored on its first history
        // entry.
        QCOMPARE(relation.value(QStringLiteral("clientStatus")).toString(), QStringLiteral("10"));
        QCOMPARE(relation.value(QStringLiteral("historys")).toArray().first().toObject().value(QStringLiteral("remark")).toString(),
                 QStringLiteral("想要学区房 & 地铁"));

        // The same customer for the same project: refused for this broker and for another.
        QCOMPARE(c().get(recommend).result(), QJsonValue(false));
        // The same customer and project, recommended by broker 10088 instead, is refused with the
        // already-recommended-by-another-broker text.
        const auto other = c().get(QString(recommend).replace(QStringLiteral("brokerId=10086"), QStringLiteral("brokerId=10088")));
        QCOMPARE(other.result(), QJsonValue(false));
        QCOMPARE(other.value(), QStringLiteral("该客户已被其他经纪人推荐"));

        // Booking moves the customer on to "30".
        const QString date = ServerClock::now().addDays(2).toString(QStringLiteral("yyyy-MM-dd"));
        const auto booked = c().get(QStringLiteral("rest/broker/beSpeakedClientByBroker?clientName=%1&clientPhone=13655556666&recommendedBuilding=303&brokerId=10086&bespeakMark=&bespeakTime=%2").arg(DevServerClient::enc(name), date));
        QCOMPARE(booked.result(), QJsonValue(true));
        const auto after = c().get(QStringLiteral("rest/broker/getBrokerClientinfo?brokerId=10086&clientId=%1&status=").arg(id));
        QCOMPARE(after.obj().toObject().value(QStringLiteral("clientBuildingRelations")).toArray().first().toObject().value(QStringLiteral("clientStatus")).toString(), QStringLiteral("30"));
    }

    // Each row breaks exactly one rule: a guest id as broker, an empty name, a three-digit phone,
    // no project, or project 1, which is not a known project.
    void recommendRefusals_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("guest") << QStringLiteral("clientName=a&clientPhone=13611112222&recommendedBuilding=301&brokerId=G100231");
        QTest::newRow("no name") << QStringLiteral("clientName=&clientPhone=13611112222&recommendedBuilding=301&brokerId=10086");
        QTest::newRow("bad phone") << QStringLiteral("clientName=a&clientPhone=123&recommendedBuilding=301&brokerId=10086");
        QTest::newRow("no project") << QStringLiteral("clientName=a&clientPhone=13611112222&recommendedBuilding=&brokerId=10086");
        QTest::newRow("unknown project") << QStringLiteral("clientName=a&clientPhone=13611112222&recommendedBuilding=1&brokerId=10086");
    }

    void recommendRefusals()
    {
        QFETCH(QString, query);
        // Refusals answer result false with a non-empty reason. The exact wording is not checked.
        const auto reply = c().get(QStringLiteral("rest/broker/brokerRecommendClient?") + query + QStringLiteral("&recommendMark="));
        QCOMPARE(reply.result(), QJsonValue(false));
        QVERIFY(!reply.value().isEmpty());
    }

    // The three rows are no date, a text that is not a yyyy-MM-dd date, and a date long past. Each
    // must be refused.
    void bookingNeedsAValidDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::newRow("empty") << QString();
        QTest::newRow("garbage") << QStringLiteral("tomorrow");
        QTest::newRow("past") << QStringLiteral("2001-01-01");
    }

    void bookingNeedsAValidDate()
    {
        QFETCH(QString, date);
        const auto reply = c().get(QStringLiteral("rest/broker/beSpeakedClientByBroker?clientName=a&clientPhone=13611112222&recommendedBuilding=301&brokerId=10086&bespeakMark=&bespeakTime=") + date);
        QCOMPARE(reply.result(), QJsonValue(false));
    }

    // For project follows (sourceType 0), isLike 0 adds and isLike 1 removes. isCollect answers 0
    // or 1 here, read with toInt.
    void followAndUnfollow()
    {
        const QString follows = QStringLiteral("rest/building/queryBuildingCollect?brokerId=10086");
        const auto isFollowed = [this] {
            return c().get(QStringLiteral("rest/building/isCollect?brokerId=10086&relationId=305")).obj().toInt();
        };
        QCOMPARE(isFollowed(), 0);
        QCOMPARE(c().get(QStringLiteral("rest/building/addCollect?brokerId=10086&relationId=305&isLike=0&sourceType=0")).result(), QJsonValue(1));
        QCOMPARE(isFollowed(), 1);
        // The follow list must show project 305 first, with a non-empty items array.
        const QJsonArray list = c().get(follows).obj().toArray();
        QCOMPARE(list.first().toObject().value(QStringLiteral("id")).toString(), QStringLiteral("305"));
        QVERIFY(!list.first().toObject().value(QStringLiteral("items")).toArray().isEmpty());
        QCOMPARE(c().get(QStringLiteral("rest/building/addCollect?brokerId=10086&relationId=305&isLike=1&sourceType=0")).result(), QJsonValue(1));
        QCOMPARE(isFollowed(), 0);
        // After unfollowing, project 305 must be absent from the whole list, not merely moved off
        // the first place.
        for (const QJsonValue &v : c().get(follows).obj().toArray())
            QVERIFY(v.toObject().value(QStringLiteral("id")).toString() != QLatin1String("305"));
    }

    // For important customers (sourceType 1), isCollect answers a JSON boolean instead of a
    // number. Relation 5001 starts as important for broker 10086.
    void importantCustomerToggles()
    {
        const QString is = QStringLiteral("rest/building/isCollect?brokerId=10086&relationId=5001");
        QCOMPARE(c().get(is).obj(), QJsonValue(true));
        const auto off = c().get(QStringLiteral("rest/building/addCollect?brokerId=10086&relationId=5001&isLike=1&sourceType=1"));
        QCOMPARE(off.value(), QStringLiteral("已取消重要客户"));
        QCOMPARE(c().get(is).obj(), QJsonValue(false));
        // Another broker's customer cannot be touched.
        QCOMPARE(c().get(QStringLiteral("rest/building/addCollect?brokerId=10088&relationId=5001&isLike=0&sourceType=1")).result(), QJsonValue(0));
    }

    // The tab helper returns the first page of commissions for a status. Only its totalSize is
    // used.
    void commissionApplyAndConfirm()
    {
        const auto tab = [this](const QString &status) {
            return c().get(QStringLiteral("rest/broker/brokerageList/1?brokerId=10086&status=") + status).obj().toObject();
        };
        const int waiting = tab(QStringLiteral("30")).value(QStringLiteral("totalSize")).toInt();
        const int paid = tab(QStringLiteral("100")).value(QStringLiteral("totalSize")).toInt();
        // Two ids separated by a comma are applied together, so the pending count drops by exactly
        // 2.
        QCOMPARE(c().get(QStringLiteral("rest/broker/applyBrokerage?brokerageId=7001,7002&brokerId=10086")).result(), QJsonValue(1));
        QCOMPARE(tab(QStringLiteral("30")).value(QStringLiteral("totalSize")).toInt(), waiting - 2);
        // Applying twice is refused and changes nothing.
        QCOMPARE(c().get(QStringLiteral("rest/broker/applyBrokerage?brokerageId=7001&brokerId=10086")).result(), QJsonValue(0));
        // Confirming commission 7003 moves it to the paid tab (status 100). A second confirmation
        // of the same id is refused.
        QCOMPARE(c().get(QStringLiteral("rest/broker/updateBrokerageState/10086/7003")).result(), QJsonValue(1));
        QCOMPARE(tab(QStringLiteral("100")).value(QStringLiteral("totalSize")).toInt(), paid + 1);
        QCOMPARE(c().get(QStringLiteral("rest/broker/updateBrokerageState/10086/7003")).result(), QJsonValue(0));

        // A store applies for its members' commissions.
        const auto storeTab = c().get(QStringLiteral("rest/org/getSubOrgBrokerageList?pageNo=1&pageSize=100&status=30&orgId=2101")).obj().toArray();
        QVERIFY(!storeTab.isEmpty());
        const QString first = storeTab.first().toObject().value(QStringLiteral("brokerageId")).toString();
        QCOMPARE(c().get(QStringLiteral("rest/org/applyBrokerage?id=%1&orgId=2101").arg(first)).result(), QJsonValue(1));
        QCOMPARE(c().get(QStringLiteral("rest/org/getSubOrgBrokerageList?pageNo=1&pageSize=100&status=30&orgId=2101")).obj().toArray().size(),
                 storeTab.size() - 1);
    }

    void teamMembers()
    {
        const QString list = QStringLiteral("rest/org/getSubOrgTeamListByOrderOrRecommend?orgId=2101&pageNo=1&pageSize=100&queryType=3");
        // The team list counts every member on one page of up to 100 rows. The count taken before
        // adding is compared at the end.
        const qsizetype before = c().get(list).obj().toArray().size();
        const QString add = QStringLiteral("rest/org/addTeamMember?superOrgId=2001&subOrgId=2101&mphone=13755550000&name=%1&password=123456&wx=wx1&qq=&email=&isAndroid=1&deviceNum=d").arg(DevServerClient::enc(QStringLiteral("新成员")));
        QCOMPARE(c().get(add).result(), QJsonValue(1));
        // Resending the same form is refused because the phone is taken. So is the same form with
        // superOrgId 2005, which the test expects to be refused for store 2101.
        QCOMPARE(c().get(add).result(), QJsonValue(0)); // phone taken
        QCOMPARE(c().get(QString(add).replace(QStringLiteral("superOrgId=2001"), QStringLiteral("superOrgId=2005"))).result(), QJsonValue(0));
        const QJsonArray members = c().get(list).obj().toArray();
        QCOMPARE(members.size(), before + 1);
        QString id;
        // The new member's broker id is found by phone, with the field spelled mPhone, because the
        // add call does not return it.
        for (const QJsonValue &v : members) {
            if (v.toObject().value(QStringLiteral("mPhone")).toString() == QLatin1String("13755550000"))
                id = v.toObject().value(QStringLiteral("brokerId")).toString();
        }
        QVERIFY(!id.isEmpty());
        // The new member can sign in as a broker.
        QCOMPARE(c().get(QStringLiteral("rest/broker/login1?userName=13755550000&password=123456")).result(), QJsonValue(1));
        // Deleting by that id must bring the team list back to its size before the add.
        QCOMPARE(c().get(QStringLiteral("rest/org/deleteteamMember?brokerId=") + id).result(), QJsonValue(1));
        QCOMPARE(c().get(list).obj().toArray().size(), before);
    }

    void uploadsAreServedBack()
    {
        // The profile picture of broker 10088 is replaced. Its stored path, photosrc, must equal
        // the uname returned by the upload, and fetching that path must give back the same bytes.
        const QByteArray png = DevServerClient::samplePng();
        const auto head = c().post(QStringLiteral("rest/broker/updateBrokerPic?id=10088"), DevServerClient::FilePart::Data, png);
        QCOMPARE(head.result(), QJsonValue(1));
        const QString photo = c().get(QStringLiteral("rest/broker/getBrokerInfo?id=10088")).obj().toObject().value(QStringLiteral("photosrc")).toString();
        QCOMPARE(photo, head.obj().toObject().value(QStringLiteral("uname")).toString());
        QCOMPARE(c().getAbsolute(photo).body, png);

        // The same picture is kept once and answers the same address.
        const QByteArray otherPng = PngSample::bytes(QSize(12, 20), QColor(200, 30, 30));
        // Uploading the same picture twice must return the same uname, and uploading the first
        // picture again must return the photo's address. Two different pictures get different
        // names, and both can be fetched and decoded.
        const auto front = c().post(QStringLiteral("rest/broker/upload"), DevServerClient::FilePart::Data, otherPng);
        const auto again = c().post(QStringLiteral("rest/broker/upload"), DevServerClient::FilePart::Data, otherPng);
        const auto back = c().post(QStringLiteral("rest/broker/upload"), DevServerClient::FilePart::Data, png);
        const QString frontName = front.obj().toObject().value(QStringLiteral("uname")).toString();
        const QString backName = back.obj().toObject().value(QStringLiteral("uname")).toString();
        QCOMPARE(again.obj().toObject().value(QStringLiteral("uname")).toString(), frontName);
        QCOMPARE(backName, photo);
        QVERIFY(frontName != backName);
        QCOMPARE(c().getAbsolute(frontName).status, 200);
        QVERIFY(!QImage::fromData(c().getAbsolute(backName).body).isNull());

        // The real-name form refers to the two uploaded pictures by the names the server returned,
        // encoded because they are paths. Success must set approveState of broker 10087 to 1.
        const QString real = QStringLiteral("rest/broker/brokerRealInfo?brokerId=10087&name=%1&bankNo=6222&bankName=%2&idcardImg=%3&idcardNegImg=%4&idCardNum=320501199001011234&gender=%5&agentQQ=&agentWeiXin=&agentProfession=&agentEmail=")
                                 .arg(DevServerClient::enc(QStringLiteral("陈静")), DevServerClient::enc(QStringLiteral("工商银行")),
                                      DevServerClient::enc(frontName), DevServerClient::enc(backName), DevServerClient::enc(QStringLiteral("女")));
        QCOMPARE(c().get(real).result(), QJsonValue(1));
        QCOMPARE(c().get(QStringLiteral("rest/broker/getBrokerInfo?id=10087")).obj().toObject().value(QStringLiteral("approveState")).toString(),
                 QStringLiteral("1"));
    }

    void qqBinding()
    {
        // Before binding, the QQ token is unknown. A bind with a bad password is refused. A good
        // bind links the token to the account with phone 13800000002, whose id must then come back
        // as 10088.
        QCOMPARE(c().get(QStringLiteral("rest/broker/checkIsBind?mqq=TOKEN-A")).result(), QJsonValue(0));
        QCOMPARE(c().get(QStringLiteral("rest/broker/qqbind?mqq=TOKEN-A&clientPhone=13800000002&password=bad&id=G1")).result(), QJsonValue(0));
        const auto bound = c().get(QStringLiteral("rest/broker/qqbind?mqq=TOKEN-A&clientPhone=13800000002&password=123456&id=G1"));
        QCOMPARE(bound.result(), QJsonValue(1));
        const auto check = c().get(QStringLiteral("rest/broker/checkIsBind?mqq=TOKEN-A"));
        QCOMPARE(check.result(), QJsonValue(1));
        QCOMPARE(check.obj().toObject().value(QStringLiteral("id")).toString(), QStringLiteral("10088"));
    }

    void messagesMarkedRead()
    {
        // The unread count is a string. Reading page 1 of the messages must lower it by exactly
        // the 10 rows listed, so more than 10 must be unread at the start.
        const QString unread = QStringLiteral("rest/msg/getMyUnreadMsgNum?id=10086");
        const int before = c().get(unread).obj().toString().toInt();
        QVERIFY(before > 10);
        const auto page = c().get(QStringLiteral("rest/msg/getMyMsg/1?id=10086&receiverType=1"));
        QCOMPARE(page.obj().toObject().value(QStringLiteral("resultList")).toArray().size(), 10);
        QCOMPARE(c().get(unread).obj().toString().toInt(), before - 10);
    }

    // The news tab, building its pages, loads page 1 of project-activity
    // news and, hidden, page 1 of the messages: that hidden page marks
    // nothing. Opening 我的消息 (page 1 again) and scrolling mark what they list.
    void newsTabHiddenLoadMarksNothing_data()
    {
        // Steps are sent in order. news is page 1 of activity news (category 3), news12 is
        // categories 1 and 2, and pageN is message page N. read is how far the unread count must
        // fall.
        QTest::addColumn<QStringList>("steps"); // "news", "page1", "page2"
        QTest::addColumn<int>("read");
        // The hidden message load that follows activity news marks nothing, whichever answer comes
        // first. A later page 1 or 2 marks its 10 rows, so scrolling after opening marks 20.
        // Messages on their own, or after other categories, mark 10.
        QTest::newRow("news tab built") << QStringList{"news", "page1"} << 0;
        QTest::newRow("news tab built, answers crossed") << QStringList{"page1", "news"} << 0;
        QTest::newRow("built, then 我的消息 opened") << QStringList{"news", "page1", "page1"} << 10;
        QTest::newRow("built, opened, scrolled") << QStringList{"news", "page1", "page1", "page2"} << 20;
        QTest::newRow("built and scrolled while hidden is impossible; page 2 marks") << QStringList{"news", "page1", "page2"} << 10;
        QTest::newRow("message list on its own") << QStringList{"page1"} << 10;
        QTest::newRow("other news categories do not count") << QStringList{"news12", "page1"} << 10;
    }
    void newsTabHiddenLoadMarksNothing()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, read);
        const QString unread = QStringLiteral("rest/msg/getMyUnreadMsgNum?id=10086");
        const int before = c().get(unread).obj().toString().toInt();
        // At least 20 unread messages are needed, since the largest row expects 20 to be marked.
        QVERIFY(before > 20);
        for (const QString &step : std::as_const(steps)) {
            QString path;
            if (step == QLatin1String("news"))
                path = QStringLiteral("rest/news/queryNews1/1?pageSize=10&catagoryId=3&isHot=");
            else if (step == QLatin1String("news12"))
                path = QStringLiteral("rest/news/queryNews1/1?pageSize=10&catagoryId=1,2&isHot=");
            else
                path = QStringLiteral("rest/msg/getMyMsg/%1?id=10086&receiverType=1").arg(step.right(1));
            // Requests go out under account 10086 of type 1, as the client sends them, because the
            // server may tell the hidden load apart only under that account.
            QCOMPARE(c().get(DevServerClient::acct(path, QStringLiteral("10086"), QStringLiteral("1"))).result(), QJsonValue(1));
        }
        QCOMPARE(c().get(unread).obj().toString().toInt(), before - read);
    }

    // Path pages: pageNo is the number of pages; organisation pages: the
    // slice itself. Every list has more than one page.
    void pathPaging_data()
    {
        // Path-paged lists take the page number as the last path segment, in place of %1. Their
        // answer is an object with pageNo, totalSize, curPageNo and resultList.
        QTest::addColumn<QString>("path"); // "%1" is the page
        QTest::newRow("customers") << QStringLiteral("rest/broker/brokerClientList1/%1?id=10086&isVip=&isVisited=&isSignup=&state=&pageSize=10");
        QTest::newRow("important customers") << QStringLiteral("rest/broker/brokerClientList1/%1?id=10086&isVip=0&isVisited=&isSignup=&state=&pageSize=10");
        QTest::newRow("sold customers") << QStringLiteral("rest/broker/brokerClientList1/%1?id=10086&isVip=&state=100&pageSize=10");
        QTest::newRow("visited customers") << QStringLiteral("rest/broker/brokerClientList1/%1?id=10086&isVip=&state=60,70&pageSize=10");
        QTest::newRow("recommended customers") << QStringLiteral("rest/broker/brokerClientList1/%1?id=10086&isVip=&state=20,40,50&pageSize=10");
        QTest::newRow("awaiting customers") << QStringLiteral("rest/broker/brokerClientList1/%1?id=10086&isVip=&state=10,30&pageSize=10");
        QTest::newRow("commissions pending") << QStringLiteral("rest/broker/brokerageList/%1?brokerId=10086&status=30");
        QTest::newRow("commissions paid") << QStringLiteral("rest/broker/brokerageList/%1?brokerId=10086&status=100");
        QTest::newRow("city projects") << QStringLiteral("rest/building/queryBuilding/%1?isRecommand=&city=苏州");
        QTest::newRow("search") << QStringLiteral("rest/building/queryBuilding/%1?city=&area=&name=&isRecommand=&isHot=");
        QTest::newRow("brand news") << QStringLiteral("rest/news/queryNews1/%1?pageSize=10&catagoryId=1,2&isHot=");
        QTest::newRow("activity news") << QStringLiteral("rest/news/queryNews1/%1?pageSize=10&catagoryId=3&isHot=");
        QTest::newRow("messages") << QStringLiteral("rest/msg/getMyMsg/%1?id=10086&receiverType=1");
    }

    void pathPaging()
    {
        QFETCH(QString, path);
        const QJsonObject first = c().get(path.arg(1)).obj().toObject();
        // On these lists pageNo is the page count, not the current page, which is curPageNo.
        const int pages = first.value(QStringLiteral("pageNo")).toInt();
        const int total = first.value(QStringLiteral("totalSize")).toInt();
        QVERIFY2(pages >= 2, qPrintable(path));
        // Pages are rounded up at ten rows each. For a total of 23, pages is 3, page 1 holds 10
        // rows, the last holds 23 minus 20, which is 3, and page 4 is empty.
        QCOMPARE(pages, (total + 9) / 10);
        QCOMPARE(first.value(QStringLiteral("resultList")).toArray().size(), 10);
        const QJsonObject last = c().get(path.arg(pages)).obj().toObject();
        QCOMPARE(last.value(QStringLiteral("resultList")).toArray().size(), total - (pages - 1) * 10);
        QCOMPARE(last.value(QStringLiteral("curPageNo")).toInt(), pages);
        const QJsonObject beyond = c().get(path.arg(pages + 1)).obj().toObject();
        QVERIFY(beyond.value(QStringLiteral("resultList")).toArray().isEmpty());
    }

    void organisationPaging_data()
    {
        // Organisation lists take pageNo in the query and answer a bare array holding only the
        // requested slice.
        QTest::addColumn<QString>("path"); // "%1" is pageNo
        QTest::addColumn<int>("pageSize");
        QTest::newRow("org ranking") << QStringLiteral("rest/org/getOrgRankList?pageNo=%1&pageSize=20&queryType=") << 20;
        QTest::newRow("stores") << QStringLiteral("rest/org/getSubOrgRankList?pageNo=%1&pageSize=20&queryType=&orgId=2001") << 20;
        QTest::newRow("store commissions") << QStringLiteral("rest/org/getSubOrgBrokerageList?pageNo=%1&pageSize=10&status=30&orgId=2101") << 10;
        QTest::newRow("team") << QStringLiteral("rest/org/getSubOrgTeamListByOrderOrRecommend?orgId=2101&pageNo=%1&pageSize=20&queryType=1") << 20;
        QTest::newRow("org commissions") << QStringLiteral("rest/org/getOrgBrokerageList?pageNo=%1&pageSize=20&status=30&spOrgId=2001") << 20;
        QTest::newRow("recommended") << QStringLiteral("rest/org/getSubOrgRecommendClientList?pageNo=%1&pageSize=10&orgId=2101&startTime=&endTime=&selectType=&searchStr=&rankType=1") << 10;
        QTest::newRow("sold") << QStringLiteral("rest/org/getSubOrgSaleClientList?pageNo=%1&pageSize=10&id=2101&date1=&date2=&selectOption=&searchStr=&rankType=") << 10;
        QTest::newRow("visited") << QStringLiteral("rest/org/getSubOrgVisitedClientList?pageNo=%1&pageSize=10&id=2101&date1=&date2=&selectType=&searchStr=&rankType=") << 10;
        QTest::newRow("sold units") << QStringLiteral("rest/org/getSubOrgRankBySaleNum?pageNo=%1&pageSize=10&orgId=2001") << 10;
        QTest::newRow("member deals") << QStringLiteral("rest/org/getClientListOfBroker?brokerId=10088&date1=&date2=&selectOption=&searchStr=&listType=&pageNo=%1&pageSize=10") << 10;
        QTest::newRow("member commissions") << QStringLiteral("rest/org/getClientListOfBroker?brokerId=10088&date1=&date2=&selectOption=&searchStr=&listType=3&pageNo=%1&pageSize=10") << 10;
    }

    void organisationPaging()
    {
        QFETCH(QString, path);
        QFETCH(int, pageSize);
        // Page 1 must be full at the row's pageSize. Page 2 must be non-empty, so every list has
        // more than one page. Page 100 must be empty.
        QCOMPARE(c().get(path.arg(1)).obj().toArray().size(), pageSize);
        const qsizetype second = c().get(path.arg(2)).obj().toArray().size();
        QVERIFY2(second > 0, qPrintable(path));
        QVERIFY(c().get(path.arg(100)).obj().toArray().isEmpty());
    }

    // An organisation's summary figures are the sums of the rows shown
    // under them: sold units over its stores, each commission tab over
    // the stores' commissions.
    void organisationTotalsAddUp_data()
    {
        // The organisations checked are 2001 and 2005.
        QTest::addColumn<QString>("org");
        QTest::newRow("2001") << QStringLiteral("2001");
        QTest::newRow("2005") << QStringLiteral("2005");
    }

    void organisationTotalsAddUp()
    {
        QFETCH(QString, org);
        const auto rowsOf = [this](const QString &path) {
            // Collects every row by walking pages 1 to 99 until one comes back empty, so a list of
            // 99 full pages or more would be cut short.
            QJsonArray all;
            for (int page = 1; page < 100; ++page) {
                const QJsonArray rows = c().get(path.arg(page)).obj().toArray();
                if (rows.isEmpty())
                    break;
                for (const QJsonValue &row : rows)
                    all.append(row);
            }
            return all;
        };
        // Row figures arrive as strings. Each is parsed to double before adding, and a field that
        // is missing or not numeric adds zero.
        const auto sum = [](const QJsonArray &rows, const QString &key) {
            double total = 0;
            for (const QJsonValue &row : rows)
                total += row.toObject().value(key).toString().toDouble();
            return total;
        };
        const QJsonObject summary = c().get(QStringLiteral("rest/org/getOrgNumDetail?id=") + org).obj().toObject();
        const QJsonArray stores = rowsOf(QStringLiteral("rest/org/getSubOrgRankBySaleNum?pageNo=%1&pageSize=10&orgId=") + org);
        // subOrgNum must equal the number of stores found on the sold-units ranking, and saleNum
        // must equal the sum of those stores' saleNum.
        QCOMPARE(stores.size(), summary.value(QStringLiteral("subOrgNum")).toString().toInt());
        QCOMPARE(summary.value(QStringLiteral("saleNum")).toString().toDouble(), sum(stores, QStringLiteral("saleNum")));
        const QJsonArray ranked = rowsOf(QStringLiteral("rest/org/getSubOrgRankList?pageNo=%1&pageSize=20&queryType=&orgId=") + org);
        QCOMPARE(summary.value(QStringLiteral("brokerageNum")).toString().toDouble(), sum(ranked, QStringLiteral("brokerageNum")));
        // Tab i maps to amount(i+1) in the summary: status 30 to amount1, statuses 40,50,60 to
        // amount2, and 100 to amount3.
        const QStringList tabs = {QStringLiteral("30"), QStringLiteral("40,50,60"), QStringLiteral("100")};
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            const QJsonArray rows = rowsOf(QStringLiteral("rest/org/getOrgBrokerageList?pageNo=%1&pageSize=20&status=") + tabs.at(i)
                                           + QStringLiteral("&spOrgId=") + org);
            QCOMPARE(summary.value(QStringLiteral("amount%1").arg(i + 1)).toString().toDouble(), sum(rows, QStringLiteral("amount")));
        }
    }

    void storeCustomerFilters()
    {
        // selectType 1 with a search text filters store 2101's recommended customers by broker
        // name. Every row returned must name that broker, and there must be fewer rows than
        // unfiltered, but more than none.
        const QString base = QStringLiteral("rest/org/getSubOrgRecommendClientList?pageNo=1&pageSize=100&orgId=2101&startTime=&endTime=&selectType=%1&searchStr=%2&rankType=2");
        const QJsonArray all = c().get(base.arg(QString(), QString())).obj().toArray();
        const QJsonArray wang = c().get(base.arg(QStringLiteral("1"), DevServerClient::enc(QStringLiteral("王芳")))).obj().toArray();
        QVERIFY(!wang.isEmpty());
        QVERIFY(wang.size() < all.size());
        for (const QJsonValue &v : wang)
            QCOMPARE(v.toObject().value(QStringLiteral("brokerName")).toString(), QStringLiteral("王芳"));
        // A start time in the year 2999 lies after every record, so the list must be empty.
        const QJsonArray future = c().get(QStringLiteral("rest/org/getSubOrgRecommendClientList?pageNo=1&pageSize=100&orgId=2101&startTime=2999-01-01&endTime=&selectType=&searchStr=&rankType=1")).obj().toArray();
        QVERIFY(future.isEmpty());
    }

    void malformedMultipartIsHandled()
    {
        // A raw body that claims to be multipart but is cut short.
        QNetworkAccessManager network;
        // A raw QNetworkAccessManager is used to send bytes the client would never build: a
        // multipart body with no closing boundary and a part that stops after three bytes.
        QNetworkRequest request(QUrl(c().base() + QStringLiteral("/rest/broker/upload")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("multipart/form-data; boundary=XYZ"));
        QNetworkReply *reply = network.post(request, QByteArrayLiteral("--XYZ\r\nContent-Disposition: form-data; name=\"attachFile\"\r\n\r\nabc"));
        // Waits up to five seconds for the reply while the event loop runs. The server must answer
        // with JSON result 0 rather than hang or drop the connection.
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 5000);
        const QJsonObject json = QJsonDocument::fromJson(reply->readAll()).object();
        QCOMPARE(json.value(QStringLiteral("result")), QJsonValue(0));
        delete reply;
    }
};

// QTEST_MAIN builds the application object the network and image code needs and runs every private
// slot above in declaration order.
QTEST_MAIN(TestDevServerFlows)
#include "tst_flows.moc"
