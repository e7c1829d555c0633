// The development server's state file (a restart keeps what it answered,
// --reset goes back to the seed) and its answers to hostile requests.
#include "DevServerClient.h"
#include "ServerLog.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kPhone = QStringLiteral("13712345678");

// Registers a broker through the SMS-code road; answers its id.
QString registerBroker(DevServerClient &c)
{
    const QString guest = c.get(QStringLiteral("rest/broker/addGuest?iosDevice=dev")).obj().toString();
    c.get(QStringLiteral("rest/sms/getSmsCode/") + kPhone);
    c.get(QStringLiteral("rest/sms/checkSmsCode/%1/%2").arg(kPhone, c.store().pendingSmsCode(kPhone)));
    const auto added = c.get(QStringLiteral("rest/broker/addBroker?id=%1&clientName=小王&clientPhone=%2&mqq=&mweixin="
                                            "&iosDevice=dev&androidDevice=&brokerType=0&password=secret1&recommendid=")
                                 .arg(guest, kPhone));
    return added.obj().toString();
}

int pointsOf(DevServerClient &c, const QString &broker)
{
    return c.store().pointsTotal(broker);
}

// One raw HTTP exchange on its own connection; answers everything read
// until the server closes or `quietMs` pass without data.
QByteArray rawExchange(quint16 port, const QByteArray &request, int quietMs = 700, bool *closed = nullptr)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(3000))
        return {};
    socket.write(request);
    QByteArray answer;
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < quietMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (socket.bytesAvailable()) {
            answer += socket.readAll();
            quiet.restart();
        }
        if (socket.state() == QAbstractSocket::UnconnectedState)
            break;
    }
    answer += socket.readAll();
    if (closed)
        *closed = socket.state() == QAbstractSocket::UnconnectedState;
    return answer;
}

} // namespace

class PersistenceTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString file() const { return m_dir.filePath(QStringLiteral("state/devserver.sqlite")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ServerLog::setEnabled(false);
    }
    void cleanup() { QFile::remove(file()); }

    void restartKeepsWhatWasAnswered()
    {
        QString broker;
        QString firstGuest;
        int points = 0;
        {
            DevServerClient c(file(), false);
            firstGuest = c.get(QStringLiteral("rest/broker/addGuest?iosDevice=a")).obj().toString();
            broker = registerBroker(c);
            QVERIFY(!broker.isEmpty());
            const auto recommended = c.get(QStringLiteral("rest/broker/brokerRecommendClient?clientName=赵敏&clientPhone=13600000001"
                                                          "&recommendedBuilding=301&brokerId=%1&recommendMark=")
                                               .arg(broker));
            QCOMPARE(recommended.result(), QJsonValue(true));
            QCOMPARE(c.get(QStringLiteral("rest/org/addTeamMember?superOrgId=2001&subOrgId=2101&mphone=13700000001&name=赵六"
                                          "&password=123456&wx=&qq=&email=&isAndroid=1&deviceNum=d3"))
                         .result(),
                     QJsonValue(1));
            QCOMPARE(c.get(QStringLiteral("rest/broker/dayMark/") + broker).result(), QJsonValue(1));
            points = pointsOf(c, broker);
            QVERIFY(points > 0);
            // The server stops without any shutdown step (as when killed).
        }
        DevServerClient again(file(), false);
        const auto login = again.get(QStringLiteral("rest/broker/login1?userName=%1&password=secret1&isAndroid=0&device=dev").arg(kPhone));
        QCOMPARE(login.result(), QJsonValue(1));
        QCOMPARE(login.obj().toObject().value(QStringLiteral("id")).toString(), broker);
        bool found = false;
        for (const QJsonObject *cust : again.store().customersOf(broker))
            found = found || cust->value(QStringLiteral("name")).toString() == QStringLiteral("赵敏");
        QVERIFY(found);
        QCOMPARE(again.get(QStringLiteral("rest/broker/login1?userName=13700000001&password=123456&isAndroid=0&device=d")).result(),
                 QJsonValue(1));
        QCOMPARE(pointsOf(again, broker), points);
        // Signed in today already, also after the restart.
        QCOMPARE(again.get(QStringLiteral("rest/broker/dayMark/") + broker).result(), QJsonValue(0));
        // A guest of the earlier run is still known; new ids are new.
        QVERIFY(again.store().isKnownAccount(firstGuest));
        const QString nextGuest = again.get(QStringLiteral("rest/broker/addGuest?iosDevice=b")).obj().toString();
        QVERIFY(!nextGuest.isEmpty());
        QVERIFY(nextGuest != firstGuest);
    }

    void resetReturnsToTheSeed()
    {
        {
            DevServerClient c(file(), false);
            QVERIFY(!registerBroker(c).isEmpty());
        }
        DevServerClient fresh(file(), true);
        QCOMPARE(fresh.get(QStringLiteral("rest/broker/login1?userName=%1&password=secret1&isAndroid=0&device=dev").arg(kPhone)).result(),
                 QJsonValue(0));
        QVERIFY(fresh.store().brokerByPhone(QStringLiteral("13800000000")));
    }

    // Requests that once went through and must not.
    void hostileRequestsAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("upload"); // 0 none, 1 huge, 2 not a picture
        QTest::addColumn<QString>("refusal");
        QTest::newRow("huge head picture") << "rest/broker/updateBrokerPic?id=10086" << 1 << "图片不能超过4MB";
        QTest::newRow("huge ID photo") << "rest/broker/upload" << 1 << "图片不能超过4MB";
        QTest::newRow("ID photo that is text") << "rest/broker/upload" << 2 << "图片格式不正确";
        QTest::newRow("share points for a made-up id") << "rest/broker/addShareIntegral?brokerId=10086&sourceId=abc" << 0
                                                       << "分享的内容不存在";
        QTest::newRow("share points for -1") << "rest/broker/addShareIntegral?brokerId=10086&sourceId=-1" << 0
                                             << "分享的内容不存在";
        QTest::newRow("share points for a blank-led id") << "rest/broker/addShareIntegral?brokerId=10086&sourceId=%20301" << 0
                                                         << "分享的内容不存在";
        QTest::newRow("recommendation, blank-led broker") << "rest/broker/brokerRecommendClient?clientName=赵敏&clientPhone=13600000009"
                                                             "&recommendedBuilding=301&brokerId=%2010086&recommendMark="
                                                          << 0 << QString();
        QTest::newRow("booking, blank-led broker") << "rest/broker/beSpeakedClientByBroker?clientName=钱多&clientPhone=13600000008"
                                                      "&recommendedBuilding=302&brokerId=%2010086&bespeakMark=&bespeakTime=2030-01-01"
                                                   << 0 << QString();
    }
    void hostileRequestsAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(int, upload);
        QFETCH(QString, refusal);
        DevServerClient c;
        const int pointsBefore = c.store().pointsTotal(QStringLiteral("10086"));
        const qsizetype customersBefore = c.store().customers.size();
        DevServerClient::Reply reply;
        if (upload == 1) {
            // A valid PNG header followed by 6 MB.
            QByteArray big = DevServerClient::samplePng();
            big.append(QByteArray(6 * 1024 * 1024, 'x'));
            reply = c.post(path, DevServerClient::FilePart::Data, big);
        } else if (upload == 2) {
            reply = c.post(path, DevServerClient::FilePart::Data, QByteArray("not a picture at all"));
        } else if (path.startsWith(QLatin1String("rest/broker/addShare"))) {
            reply = c.post(path, DevServerClient::FilePart::Empty);
        } else {
            reply = c.get(path);
        }
        QVERIFY(reply.ok);
        QVERIFY(reply.result() != QJsonValue(1) && reply.result() != QJsonValue(true));
        if (!refusal.isEmpty())
            QCOMPARE(reply.value(), refusal);
        QCOMPARE(c.store().pointsTotal(QStringLiteral("10086")), pointsBefore);
        QCOMPARE(c.store().customers.size(), customersBefore);
    }

    // Share points for real projects and news still come, once a day each.
    void sharePointsForRealItems()
    {
        DevServerClient c;
        const int before = c.store().pointsTotal(QStringLiteral("10086"));
        QCOMPARE(c.post(QStringLiteral("rest/broker/addShareIntegral?brokerId=10086&sourceId=301")).result(), QJsonValue(1));
        QCOMPARE(c.post(QStringLiteral("rest/broker/addShareIntegral?brokerId=10086&sourceId=801")).result(), QJsonValue(1));
        QCOMPARE(c.post(QStringLiteral("rest/broker/addShareIntegral?brokerId=10086&sourceId=301")).result(), QJsonValue(1));
        QCOMPARE(c.store().pointsTotal(QStringLiteral("10086")), before + 40);
    }

    void logLinesCannotBeForgedAndHideSecrets_data()
    {
        QTest::addColumn<QString>("rawQuery");
        QTest::addColumn<QString>("logged");
        QTest::newRow("CR/LF in a value") << "name=a%0D%0AGET%20/forged&id=1" << "name=a\\r\\nGET /forged&id=1";
        QTest::newRow("NUL and escape") << "name=%00%1B[31m" << "name=\\0\\x1b[31m";
        QTest::newRow("password") << "userName=13800000000&password=secret" << "userName=13800000000&password=***";
        QTest::newRow("raw & inside a password") << "password=ab&cd&tail=x&userName=1" << "password=***&***&userName=1";
        QTest::newRow("empty password") << "password=&userName=1" << "password=&userName=1";
    }
    void logLinesCannotBeForgedAndHideSecrets()
    {
        QFETCH(QString, rawQuery);
        QFETCH(QString, logged);
        const ApiRequest request = ApiRequest::make(QStringLiteral("GET"), QStringLiteral("/broker/x"), rawQuery);
        QCOMPARE(DevServer::loggableQuery(request), logged);
        QCOMPARE(DevServer::loggable(QStringLiteral("/broker/a\nb")), QStringLiteral("/broker/a\\nb"));
    }

    // Absolute addresses name the server, never the request's Host header.
    void picturesAreAddressedFromTheServerItself()
    {
        DevServerClient c;
        const quint16 port = quint16(QUrl(c.origin()).port());
        const QByteArray answer = rawExchange(port, "GET /broker/rest/building/queryBuildingInfo?id=301 HTTP/1.1\r\n"
                                                    "Host: evil.example:666\r\nConnection: close\r\n\r\n");
        QVERIFY(answer.startsWith("HTTP/1.1 200"));
        QVERIFY(!answer.contains("evil.example"));
        QVERIFY(answer.contains(QByteArray(c.origin().toUtf8() + "/broker/static/")));

        c.server().setPublicUrl(QStringLiteral("https://pictures.example.org"));
        const QByteArray named = rawExchange(port, "GET /broker/rest/building/queryBuildingInfo?id=301 HTTP/1.1\r\n"
                                                   "Host: evil.example:666\r\nConnection: close\r\n\r\n");
        QVERIFY(named.contains("https://pictures.example.org/broker/static/"));
        QVERIFY(!named.contains("evil.example"));
    }

    void headHasNoBodyAndCloseIsHonoured()
    {
        DevServerClient c;
        const quint16 port = quint16(QUrl(c.origin()).port());
        bool closed = false;
        const QByteArray head = rawExchange(port, "HEAD /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n"
                                                  "Connection: close\r\n\r\n", 1500, &closed);
        QVERIFY(head.startsWith("HTTP/1.1 200"));
        const qsizetype end = head.indexOf("\r\n\r\n");
        QVERIFY(end > 0);
        QCOMPARE(head.size(), end + 4); // nothing after the headers
        QVERIFY(head.toLower().contains("content-length: "));
        QVERIFY(closed);

        closed = false;
        const QByteArray get = rawExchange(port, "GET /broker/sys/getVersion?type=0 HTTP/1.1\r\nHost: x\r\n"
                                                 "Connection: close\r\n\r\n", 1500, &closed);
        QVERIFY(get.startsWith("HTTP/1.1 200"));
        QVERIFY(get.contains("\"result\""));
        QVERIFY(closed);
    }
};

QTEST_MAIN(PersistenceTest)
#include "tst_persistence.moc"
