// The development server's state file (a restart keeps what it answered,
// --reset goes back to the seed, a failed save is undone, one server per
// file, damaged files refuse the start) and its answers to hostile requests.
#include "DevServerClient.h"
#include "support/TestShards.h"
#include "SampleGenerator.h"
#include "ServerLog.h"
#include "support/PngSample.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTcpSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>

#include <unistd.h>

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

// A connection of the test's own to a state file, as another program
// (an sqlite3 shell, a backup tool) would open it.
class ForeignConnection
{
public:
    explicit ForeignConnection(const QString &file)
        : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        db.open();
    }
    ~ForeignConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool exec(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.exec(sql))
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return !q.lastError().isValid();
    }
    // Everything the state tables hold, as one digest.
    QByteArray digest()
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char *sql : {"SELECT tbl, pos, json FROM rows ORDER BY tbl, pos",
                                "SELECT name, json FROM state ORDER BY name",
                                "SELECT kind, key, json FROM entries ORDER BY kind, key",
                                "SELECT path, sha, size, seq, bytes FROM uploads ORDER BY path"}) {
            QSqlQuery q(QSqlDatabase::database(m_name, false));
            if (!q.exec(QLatin1String(sql)))
                return {};
            while (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    hash.addData(QByteArray(q.value(i).toByteArray() + "\x1f"));
                hash.addData("\n");
            }
        }
        return hash.result();
    }

    // The first column of the first row `sql` selects, as a number.
    int number(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }

private:
    QString m_name;
};

// How a save is made to fail: the file refuses every write (as a full
// disk does), or another program holds the file's write lock.
class SaveBreaker
{
public:
    SaveBreaker(const QString &file, const QString &cause)
        : m_cause(cause)
        , m_db(file)
    {
        if (cause == QLatin1String("refused")) {
            for (const char *table : {"rows", "state", "entries", "uploads"}) {
                for (const char *op : {"INSERT", "UPDATE", "DELETE"})
                    m_db.exec(QStringLiteral("CREATE TRIGGER broken_%1_%2 BEFORE %2 ON %1 BEGIN "
                                             "SELECT RAISE(ABORT, 'disk full'); END")
                                  .arg(QLatin1String(table), QLatin1String(op)));
            }
        } else {
            m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        }
    }
    ~SaveBreaker()
    {
        if (m_cause == QLatin1String("refused")) {
            for (const char *table : {"rows", "state", "entries", "uploads"}) {
                for (const char *op : {"INSERT", "UPDATE", "DELETE"})
                    m_db.exec(QStringLiteral("DROP TRIGGER broken_%1_%2").arg(QLatin1String(table), QLatin1String(op)));
            }
        } else {
            m_db.exec(QStringLiteral("ROLLBACK"));
        }
    }

private:
    QString m_cause;
    ForeignConnection m_db;
};

// What a store holds, as far as its answers can show it.
QByteArray memoryDigest(DataStore &s)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QList<QJsonObject> *table : {&s.cities, &s.buildings, &s.news, &s.homeBanners, &s.newsBanners, &s.brokers,
                                            &s.orgs, &s.customers, &s.relations, &s.commissions, &s.points, &s.messages}) {
        for (const QJsonObject &row : *table)
            hash.addData(QJsonDocument(row).toJson(QJsonDocument::Compact));
        hash.addData("|");
    }
    for (int g = 100231; g < 100260; ++g) {
        const QString id = QStringLiteral("G%1").arg(g);
        hash.addData(QByteArray(QByteArray(s.isKnownAccount(id) ? "1" : "0") + s.devicesOf(id).join(QLatin1Char(',')).toUtf8()));
    }
    hash.addData(s.followedBuildings(QStringLiteral("10086")).join(QLatin1Char(',')).toUtf8());
    hash.addData(s.pendingSmsCode(kPhone).toUtf8());
    hash.addData(QByteArray::number(s.uploadCount()));
    return hash.result();
}

DevServerClient::Reply send(DevServerClient &c, const QString &path, bool upload)
{
    return upload ? c.post(path, DevServerClient::FilePart::Data, DevServerClient::samplePng()) : c.get(path);
}

QJsonDocument builtInFile(const char *name)
{
    QFile file(QStringLiteral(":/devdata/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
}

QList<QJsonObject> objectsOf(const QJsonArray &array)
{
    QList<QJsonObject> list;
    for (const QJsonValue &v : array)
        list.append(v.toObject());
    return list;
}

// The built-in generator settings with `changes` over their top-level keys.
QJsonObject settingsWith(const QJsonObject &changes)
{
    QJsonObject config = builtInFile("generate.json").object();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        config.insert(it.key(), it.value());
    return config;
}

// The built-in data in `dir`, with `changes` over its generator settings.
bool writeSampleData(const QString &dir, const QJsonObject &changes)
{
    for (const QString &name : QDir(QStringLiteral(":/devdata")).entryList({QStringLiteral("*.json")})) {
        if (!QFile::copy(QStringLiteral(":/devdata/") + name, dir + QLatin1Char('/') + name))
            return false;
    }
    QFile settings(dir + QStringLiteral("/generate.json"));
    if (!settings.setPermissions(settings.permissions() | QFileDevice::WriteOwner)
        || !settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return settings.write(QJsonDocument(settingsWith(changes)).toJson()) > 0;
}

} // namespace

class PersistenceTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // The sample data grown a little, and its digest once loaded.
    QTemporaryDir m_grownData;
    QByteArray m_grownSeed;
    // Makes m_grownData and m_grownSeed the first time; false when it
    // could not.
    bool makeGrownData()
    {
        if (!m_grownSeed.isEmpty())
            return true;
        if (!writeSampleData(m_grownData.path(), QJsonObject{{QStringLiteral("customersPerBroker"),
                                                              QJsonObject{{QStringLiteral("10088"), 1500}}},
                                                             {QStringLiteral("customersPerGeneratedMember"), 6}}))
            return false;
        DataStore clean;
        QString error;
        if (!clean.load(m_grownData.path(), &error))
            return false;
        m_grownSeed = memoryDigest(clean);
        return true;
    }
    QString file() const { return m_dir.filePath(QStringLiteral("state/devserver.sqlite")); }

    // Columns of the tables of names for the one state file.
    static void namesOfOneFile()
    {
        QTest::addColumn<QString>("firstPath");
        QTest::addColumn<QString>("secondPath");
    }
    // The names of file(): "file-link.sqlite" (a symbolic link to it),
    // "folder-link" (to its folder), "inner-link" (to a folder inside
    // its folder, so "inner-link/../devserver.sqlite" is the file for the
    // kernel, and a file beside the link when read as text) and, once the
    // file exists (linkHard()), "hard-link.sqlite". Removed by the guard
    // it answers, which also goes back to the current folder: the names
    // starting "./" are relative to the test's folder.
    auto makeNamesOfOneFile()
    {
        const QString previous = QDir::currentPath();
        QDir().mkpath(m_dir.filePath(QStringLiteral("state/inner")));
        QFile::link(file(), m_dir.filePath(QStringLiteral("file-link.sqlite")));
        QFile::link(m_dir.filePath(QStringLiteral("state")), m_dir.filePath(QStringLiteral("folder-link")));
        QFile::link(m_dir.filePath(QStringLiteral("state/inner")), m_dir.filePath(QStringLiteral("inner-link")));
        QDir::setCurrent(m_dir.path());
        return qScopeGuard([this, previous] {
            QDir::setCurrent(previous);
            for (const char *name : {"file-link.sqlite", "folder-link", "inner-link", "hard-link.sqlite", "devserver.sqlite"})
                QFile::remove(m_dir.filePath(QLatin1String(name)));
        });
    }
    bool linkHard() const
    {
        const QByteArray hard = QFile::encodeName(m_dir.filePath(QStringLiteral("hard-link.sqlite")));
        return QFileInfo::exists(QFile::decodeName(hard)) || ::link(QFile::encodeName(file()).constData(), hard.constData()) == 0;
    }
    // A name of the table as the server is given it.
    QString nameOf(const QString &name) const { return name.startsWith(QLatin1String("./")) ? name : m_dir.filePath(name); }
    // The name a refusal shows: the file's own path, or the hard link's
    // (another name of the same file, not a way to it).
    QString shownNameOf(const QString &name) const
    {
        return name.startsWith(QLatin1String("hard-link")) ? QFileInfo(m_dir.filePath(name)).canonicalFilePath()
                                                           : QFileInfo(file()).canonicalFilePath();
    }
    // Starts the server executable on a free port with `arguments`; false
    // when the program did not start.
    static bool launchServer(QProcess &server, const QStringList &arguments)
    {
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(QStringLiteral(DEVSERVER_PATH), arguments + QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
        return server.waitForStarted(5000);
    }
    // launchServer(); its port once it listens (its state file open), 0
    // when it did not start.
    static quint16 startServer(QProcess &server, const QStringList &arguments)
    {
        if (!launchServer(server, arguments))
            return 0;
        QByteArray out;
        while (!out.contains("/broker\n") && server.waitForReadyRead(60000))
            out += server.readAll();
        static const QRegularExpression listening(QStringLiteral("devserver listening on http://127.0.0.1:(\\d+)/broker"));
        return quint16(listening.match(QString::fromUtf8(out)).captured(1).toUInt());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ServerLog::setEnabled(false);
        // (Also makes the built-in data readable at ":/devdata".)
        QString error;
        QVERIFY2(DataStore::checkGeneratorSettings({}, &error), qPrintable(error));
    }
    void cleanup()
    {
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file() + suffix);
    }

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

    // A request whose save fails leaves memory and file as they were,
    // answers 500, and the server goes on from the last saved state.
    void failedSaveChangesNothing_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("upload");
        QTest::addColumn<QString>("cause");
        const struct
        {
            const char *name;
            const char *request;
            bool upload;
        } requests[] = {
            {"rename", "rest/broker/updateBroker?id=10086&name=新名字", false},
            {"day mark", "rest/broker/dayMark/10086", false},
            {"new guest", "rest/broker/addGuest?iosDevice=zz", false},
            {"follow", "rest/building/addCollect?brokerId=10086&relationId=305&sourceType=0", false},
            {"SMS code", "rest/sms/getSmsCode/13712345678", false},
            {"ID picture", "rest/broker/upload", true},
        };
        for (const auto &r : requests)
            QTest::newRow(qPrintable(QStringLiteral("%1, writes refused").arg(QLatin1String(r.name))))
                << QString::fromUtf8(r.request) << r.upload << "refused";
        // Another program holding the write lock: the save waits a moment, then fails.
        QTest::newRow("rename, file locked") << QString::fromUtf8(requests[0].request) << false << "locked";
        QTest::newRow("day mark, file locked") << QString::fromUtf8(requests[1].request) << false << "locked";
    }
    void failedSaveChangesNothing()
    {
        QFETCH(QString, request);
        QFETCH(bool, upload);
        QFETCH(QString, cause);
        auto c = std::make_unique<DevServerClient>(file(), true);
        const QByteArray memoryBefore = memoryDigest(c->store());
        const QByteArray fileBefore = ForeignConnection(file()).digest();
        QVERIFY(!fileBefore.isEmpty());
        {
            SaveBreaker breaker(file(), cause);
            const auto failed = send(*c, request, upload);
            QCOMPARE(failed.status, 500);
            QCOMPARE(failed.value(), QStringLiteral("服务器保存数据失败，请稍后重试"));
            QCOMPARE(memoryDigest(c->store()), memoryBefore);
            // Reads need no save and are answered while the fault lasts.
            const auto read = c->get(QStringLiteral("rest/broker/getBrokerInfo?id=10086"));
            QCOMPARE(read.status, 200);
            QCOMPARE(read.result(), QJsonValue(1));
        }
        QCOMPARE(ForeignConnection(file()).digest(), fileBefore);
        QCOMPARE(c->get(QStringLiteral("sys/getVersion?type=0")).status, 200);

        // Once the file takes writes again the same request goes through…
        const auto done = send(*c, request, upload);
        QCOMPARE(done.status, 200);
        const QByteArray memoryAfter = memoryDigest(c->store());
        QVERIFY(memoryAfter != memoryBefore);
        // …and a restart reads back exactly that.
        c.reset();
        DevServerClient again(file(), false);
        QCOMPARE(memoryDigest(again.store()), memoryAfter);
    }

    // A second server on a file in use is refused, naming the file, by
    // whatever path it names the file; with --reset too (it must not wipe
    // the file under the first one). Both servers in this process.
    void secondServerOnOneFileIsRefused_data()
    {
        namesOfOneFile();
        QTest::addColumn<bool>("reset");
        // Links made before the file exists: the first server may start
        // through one as well.
        QTest::newRow("plain") << "state/devserver.sqlite" << "state/devserver.sqlite" << false;
        QTest::newRow("plain, reset") << "state/devserver.sqlite" << "state/devserver.sqlite" << true;
        QTest::newRow("link to the file") << "state/devserver.sqlite" << "file-link.sqlite" << false;
        QTest::newRow("link to the file, reset") << "state/devserver.sqlite" << "file-link.sqlite" << true;
        QTest::newRow("link to its folder") << "state/devserver.sqlite" << "folder-link/devserver.sqlite" << false;
        QTest::newRow("first through the link") << "file-link.sqlite" << "state/devserver.sqlite" << true;
        QTest::newRow("dotted path") << "state/devserver.sqlite" << "state/../state/./devserver.sqlite" << false;
        QTest::newRow("hard link") << "state/devserver.sqlite" << "hard-link.sqlite" << false;
        QTest::newRow("hard link, reset") << "state/devserver.sqlite" << "hard-link.sqlite" << true;
        QTest::newRow("linked folder, then ..") << "state/devserver.sqlite" << "inner-link/../devserver.sqlite" << false;
        QTest::newRow("relative path") << "state/devserver.sqlite" << "./state/devserver.sqlite" << false;
    }
    void secondServerOnOneFileIsRefused()
    {
        QFETCH(QString, firstPath);
        QFETCH(QString, secondPath);
        QFETCH(bool, reset);
        const auto unlink = makeNamesOfOneFile();
        QString guest;
        {
            DevServerClient first(m_dir.filePath(firstPath), true);
            guest = first.get(QStringLiteral("rest/broker/addGuest?iosDevice=a")).obj().toString();
            QVERIFY(linkHard());
            DataStore second;
            QString error;
            QVERIFY(!second.open(nameOf(secondPath), {}, reset, &error));
            QVERIFY2(error.contains(shownNameOf(secondPath)), qPrintable(error));
            QVERIFY2(error.contains(QStringLiteral("in use")), qPrintable(error));
            QVERIFY(first.store().isKnownAccount(guest));
            // The link is still a link: the file was not replaced under it.
            QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("file-link.sqlite"))).isSymLink());
        }
        // Free again once the first server is gone, and one state by every path.
        DataStore later;
        QString error;
        QVERIFY2(later.open(nameOf(secondPath), {}, false, &error), qPrintable(error));
        QVERIFY(later.isKnownAccount(guest));
    }

    // The same with the first server in a process of its own, the way two
    // servers meet on one machine: the lock on the file refuses the second
    // one, in this process and as a program (exit code 1); once the first
    // is killed its lock is free at once.
    void secondProcessOnOneFileIsRefused_data()
    {
        namesOfOneFile();
        QTest::newRow("itself") << "state/devserver.sqlite" << "state/devserver.sqlite";
        QTest::newRow("hard link") << "state/devserver.sqlite" << "hard-link.sqlite";
        QTest::newRow("symbolic link") << "state/devserver.sqlite" << "file-link.sqlite";
        QTest::newRow("linked folder, then ..") << "state/devserver.sqlite" << "inner-link/../devserver.sqlite";
        QTest::newRow("relative path") << "state/devserver.sqlite" << "./state/devserver.sqlite";
    }
    void secondProcessOnOneFileIsRefused()
    {
        QFETCH(QString, firstPath);
        QFETCH(QString, secondPath);
        const auto unlink = makeNamesOfOneFile();
        QProcess first;
        QVERIFY(startServer(first, {QStringLiteral("--db"), m_dir.filePath(firstPath), QStringLiteral("--reset")}) != 0);
        const auto stop = qScopeGuard([&first] {
            first.kill();
            first.waitForFinished(10000);
        });
        QVERIFY(linkHard());
        {
            DataStore second;
            QString error;
            QVERIFY(!second.open(nameOf(secondPath), {}, false, &error));
            QVERIFY2(error.contains(shownNameOf(secondPath)), qPrintable(error));
            QVERIFY2(error.contains(QStringLiteral("in use")), qPrintable(error));
        }
        QProcess again;
        again.setWorkingDirectory(m_dir.path());
        again.start(QStringLiteral(DEVSERVER_PATH), {QStringLiteral("--db"), secondPath, QStringLiteral("--listen"),
                                                     QStringLiteral("127.0.0.1:0"), QStringLiteral("--quiet")});
        QVERIFY(again.waitForFinished(20000));
        QCOMPARE(again.exitCode(), 1);
        const QByteArray refusal = again.readAllStandardError();
        QVERIFY2(refusal.contains(QByteArray(shownNameOf(secondPath).toUtf8() + " is in use by another server")), refusal.constData());

        // Killed: no stop of its own, the kernel drops the lock. (Through
        // the name it ran as: its log is there; see
        // killedRunUnderAnotherNameKeepsItsLog.)
        first.kill();
        QVERIFY(first.waitForFinished(10000));
        DataStore later;
        QString error;
        QVERIFY2(later.open(m_dir.filePath(firstPath), {}, false, &error), qPrintable(error));
        QVERIFY(later.brokerByPhone(QStringLiteral("13800000000")));
    }

    // A server killed while running through one name of the file leaves
    // its last changes in that name's write-ahead log: a start through
    // another name (a hard link) is refused, naming the log, instead of
    // losing them; the first name still has them; --reset through the
    // other name starts over without that log.
    void killedRunUnderAnotherNameKeepsItsLog()
    {
        const auto unlink = makeNamesOfOneFile();
        const QString hard = m_dir.filePath(QStringLiteral("hard-link.sqlite"));
        const auto killedAfterAWrite = [this](const QString &name) {
            QProcess server;
            const quint16 port = startServer(server, {QStringLiteral("--db"), file()});
            QNetworkAccessManager network;
            const auto reply = DevServerClient::wait(network.get(QNetworkRequest(
                QUrl(QStringLiteral("http://127.0.0.1:%1/broker/rest/broker/updateBroker?id=10086&name=%2")
                         .arg(port)
                         .arg(DevServerClient::enc(name))))));
            server.kill();
            server.waitForFinished(10000);
            return port != 0 && reply.status == 200 && reply.result() == QJsonValue(1);
        };
        { DevServerClient seeded(file(), true); }
        QVERIFY(linkHard());
        QVERIFY(killedAfterAWrite(QStringLiteral("日志里")));
        QVERIFY(QFileInfo(file() + QStringLiteral("-wal")).size() > 0);
        {
            DataStore other;
            QString error;
            QVERIFY(!other.open(hard, {}, false, &error));
            QVERIFY2(error.contains(QFileInfo(file()).canonicalFilePath() + QStringLiteral("-wal")), qPrintable(error));
        }
        {
            DataStore original;
            QString error;
            QVERIFY2(original.open(file(), {}, false, &error), qPrintable(error));
            QCOMPARE(original.broker(QStringLiteral("10086"))->value(QStringLiteral("screenName")).toString(), QStringLiteral("日志里"));
        }
        // Stopped properly, the file is whole: the other name opens it.
        {
            DataStore other;
            QString error;
            QVERIFY2(other.open(hard, {}, false, &error), qPrintable(error));
            QCOMPARE(other.broker(QStringLiteral("10086"))->value(QStringLiteral("screenName")).toString(), QStringLiteral("日志里"));
        }
        QVERIFY(killedAfterAWrite(QStringLiteral("又一次")));
        {
            DataStore reset;
            QString error;
            QVERIFY2(reset.open(hard, {}, true, &error), qPrintable(error));
            QVERIFY(reset.broker(QStringLiteral("10086"))->value(QStringLiteral("screenName")).toString() != QStringLiteral("又一次"));
        }
        QVERIFY(!QFileInfo::exists(file() + QStringLiteral("-wal")));
        DataStore original;
        QString error;
        QVERIFY2(original.open(file(), {}, false, &error), qPrintable(error));
        QVERIFY(original.brokerByPhone(QStringLiteral("13800000000")));
    }

    // An empty --db or one that cannot name a state file stops the start
    // with exit code 2 and says why; nothing is made on the way.
    void unusableStateFileIsRefused_data()
    {
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QString() << "needs a name";
        QTest::newRow("a folder") << "." << "is a folder";
        QTest::newRow("trailing slash") << "new/" << "names a folder";
        QTest::newRow("below a file") << "plain-file/devserver.sqlite" << "plain-file is not a folder";
        QTest::newRow("a device") << "/dev/null" << "not a regular file";
        QTest::newRow(".. after a missing folder") << "missing/../devserver.sqlite" << "missing does not exist";
    }
    void unusableStateFileIsRefused()
    {
        QFETCH(QString, db);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QFile plain(dir.filePath(QStringLiteral("plain-file")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QProcess server;
        server.setWorkingDirectory(dir.path());
        server.start(QStringLiteral(DEVSERVER_PATH),
                     {QStringLiteral("--db"), db, QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--quiet")});
        QVERIFY(server.waitForFinished(20000));
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 2);
        const QString message = QString::fromUtf8(server.readAllStandardError());
        QVERIFY2(message.contains(QStringLiteral("--db")) && message.contains(reason), qPrintable(message));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("plain-file")});
    }

    // Generator counts past their bounds stop the start with exit code 2 and
    // a message naming the count, before anything grows; the store refuses
    // them the same way.
    void generatorCountsAreBounded_data()
    {
        QTest::addColumn<QString>("key");   // a top-level key of generate.json
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("named"); // what the message names
        QTest::newRow("two billion customers") << "customersPerBroker" << QJsonValue(QJsonObject{{QStringLiteral("10088"), 2e9}})
                                               << "customersPerBroker.10088 is 2000000000";
        QTest::newRow("below zero") << "organisations" << QJsonValue(-1) << "organisations is -1";
        QTest::newRow("commissions of a state") << "commissionsPerBroker"
                                                << QJsonValue(QJsonObject{{QStringLiteral("10086"), QJsonObject{{QStringLiteral("30"), 1e12}}}})
                                                << "commissionsPerBroker.10086.30 is 1000000000000";
        QTest::newRow("each within, too many together") << "customersPerGeneratedMember" << QJsonValue(90000)
                                                        << "customers";
        QTest::newRow("team size") << "membersPerGeneratedStore" << QJsonValue(QJsonArray{2, 1e9})
                                   << "membersPerGeneratedStore[1] is 1000000000";
        // Each count within its bound, what they make together past one.
        QTest::newRow("every store at 100,000 members") << "membersPerGeneratedStore" << QJsonValue(QJsonArray{100000, 100000})
                                                        << "the counts make up to 3100026 team members";
        QTest::newRow("100,000 projects in every city") << "buildingsPerCity" << QJsonValue(100000)
                                                        << "the counts make up to 1000012 projects";
    }
    void generatorCountsAreBounded()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, named);
        QString error;
        QVERIFY(DataStore::checkGeneratorSettings({}, &error)); // the built-in data is within them
        QTemporaryDir dir;
        QVERIFY(writeSampleData(dir.path(), QJsonObject{{key, value}}));

        DataStore store;
        QVERIFY(!store.load(dir.path(), &error));
        QVERIFY2(error.contains(QStringLiteral("generate.json")) && error.contains(named), qPrintable(error));

        QProcess server;
        server.start(QStringLiteral(DEVSERVER_PATH), {QStringLiteral("--memory"), QStringLiteral("--data"), dir.path(),
                                                      QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                                                      QStringLiteral("--quiet")});
        QVERIFY(server.waitForFinished(20000));
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 2);
        const QString message = QString::fromUtf8(server.readAllStandardError());
        QVERIFY2(message.contains(QStringLiteral("generate.json")) && message.contains(named), qPrintable(message));
    }

    // A stored row that cannot be read is reported with its table and key;
    // the server does not start on the file unless told to start over.
    void damagedFileRefusesToStart_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("report");
        QTest::newRow("broken record") << "UPDATE rows SET json = '{\"id\": \"10086\", ' WHERE tbl = 'brokers' AND pos = 0"
                                       << "rows brokers #0";
        QTest::newRow("record that is a list") << "UPDATE rows SET json = '[1, 2]' WHERE tbl = 'customers' AND pos = 3"
                                               << "rows customers #3";
        QTest::newRow("broken follow list") << "INSERT OR REPLACE INTO entries (kind, key, json) VALUES ('follows', '10086', '[\"301\"')"
                                            << "entries follows 10086";
        QTest::newRow("unknown entry kind") << "INSERT INTO entries (kind, key, json) VALUES ('mystery', 'x', '1')"
                                            << "entries mystery x";
        QTest::newRow("broken counters") << "UPDATE state SET json = 'nonsense' WHERE name = 'counters'"
                                         << "state counters";
        QTest::newRow("not a database") << QString() << "not a database";
    }
    void damagedFileRefusesToStart()
    {
        QFETCH(QString, damage);
        QFETCH(QString, report);
        {
            DevServerClient c(file(), true);
            QCOMPARE(c.get(QStringLiteral("rest/building/addCollect?brokerId=10086&relationId=305&sourceType=0")).status, 200);
        }
        if (damage.isEmpty()) {
            QFile f(file());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(8192, 'z'));
        } else {
            ForeignConnection db(file());
            QVERIFY(db.exec(damage));
        }
        {
            DataStore store;
            QString error;
            QVERIFY(!store.open(file(), {}, false, &error));
            QVERIFY2(error.contains(report), qPrintable(error));
            QVERIFY2(error.contains(QFileInfo(file()).absoluteFilePath()), qPrintable(error));
        }
        // --reset starts again from the sample data.
        DataStore fresh;
        QString error;
        QVERIFY2(fresh.open(file(), {}, true, &error), qPrintable(error));
        QVERIFY(fresh.brokerByPhone(QStringLiteral("13800000000")));
    }

    // Stopped by SIGTERM, the server leaves its whole state in the file:
    // a copy of that file alone holds every change.
    void stopBySignalLeavesTheStateInTheFile()
    {
        // A port found free can be taken by another test's server before
        // this one binds it; the requests would then go to that server. So
        // the server's own line that it listens is waited for, and another
        // port tried when it could not listen.
        QProcess server;
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        quint16 port = 0;
        for (int attempt = 0; attempt < 5 && port == 0; ++attempt) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            const quint16 candidate = probe.serverPort();
            probe.close();
            server.start(QStringLiteral(DEVSERVER_PATH), {QStringLiteral("--db"), file(), QStringLiteral("--reset"),
                                                          QStringLiteral("--listen"),
                                                          QStringLiteral("127.0.0.1:%1").arg(candidate)});
            QVERIFY(server.waitForStarted(5000));
            QByteArray out;
            while (!out.contains("devserver listening on") && server.waitForReadyRead(60000))
                out += server.readAll();
            if (out.contains("devserver listening on"))
                port = candidate;
            else
                QVERIFY(server.waitForFinished(10000));
        }
        QVERIFY(port != 0);
        QNetworkAccessManager network;
        const QUrl rename(QStringLiteral("http://127.0.0.1:%1/broker/rest/broker/updateBroker?id=10086&name=%2")
                              .arg(port)
                              .arg(DevServerClient::enc(QStringLiteral("检查点"))));
        DevServerClient::Reply renamed;
        QTRY_VERIFY_WITH_TIMEOUT((renamed = DevServerClient::wait(network.get(QNetworkRequest(rename)))).status == 200, 20000);
        QCOMPARE(renamed.result(), QJsonValue(1));
        server.terminate();
        QVERIFY(server.waitForFinished(10000));
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 0);
        QVERIFY(!QFile::exists(file() + QStringLiteral("-wal")) || QFileInfo(file() + QStringLiteral("-wal")).size() == 0);

        const QString copy = m_dir.filePath(QStringLiteral("copy/devserver.sqlite"));
        QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
        QFile::remove(copy);
        QVERIFY(QFile::copy(file(), copy));
        DataStore copied;
        QString error;
        QVERIFY2(copied.open(copy, {}, false, &error), qPrintable(error));
        QCOMPARE(copied.broker(QStringLiteral("10086"))->value(QStringLiteral("screenName")).toString(), QStringLiteral("检查点"));
    }

    // Uploads live in the file and are read from it when asked for;
    // --reset leaves a file no larger than a fresh one.
    void uploadsComeFromTheFileAndResetShrinksIt()
    {
        qint64 freshSize = 0;
        {
            DevServerClient c(file(), true);
            freshSize = QFileInfo(file()).size() + QFileInfo(file() + QStringLiteral("-wal")).size();
        }
        freshSize = QFileInfo(file()).size();
        QString path;
        QByteArray noise;
        {
            DevServerClient c(file(), false);
            for (int i = 0; i < 6; ++i) {
                QImage picture(700, 700, QImage::Format_RGB32);
                for (int y = 0; y < picture.height(); ++y) {
                    auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
                    for (int x = 0; x < picture.width(); ++x)
                        line[x] = QRandomGenerator::global()->generate();
                }
                QBuffer buffer(&noise);
                noise.clear();
                buffer.open(QIODevice::WriteOnly);
                picture.save(&buffer, "PNG");
                const auto uploaded = c.post(QStringLiteral("rest/broker/upload"), DevServerClient::FilePart::Data, noise);
                QCOMPARE(uploaded.result(), QJsonValue(1));
                path = uploaded.obj().toObject().value(QStringLiteral("uname")).toString();
            }
        }
        QVERIFY(QFileInfo(file()).size() > freshSize + 6 * 1024 * 1024);
        {
            DevServerClient again(file(), false);
            QCOMPARE(again.get(path.mid(path.indexOf(QLatin1String("static/")))).body, noise);
        }
        { DevServerClient reset(file(), true); }
        QVERIFY2(QFileInfo(file()).size() <= freshSize, qPrintable(QStringLiteral("%1 > %2").arg(QFileInfo(file()).size()).arg(freshSize)));
    }

    // Uploads no record refers to are capped, oldest dropped first;
    // referenced ones stay; the same picture is kept once.
    void looseUploadsAreCapped()
    {
        QString head;
        QStringList loose;
        QByteArray lastPicture;
        {
            DevServerClient c(file(), true);
            const QByteArray first = PngSample::bytes(QSize(9, 9), QColor(1, 2, 3));
            c.store().setLooseUploadCaps(4, 4 * first.size() + 64);
            const auto headAnswer = c.post(QStringLiteral("rest/broker/updateBrokerPic?id=10086"), DevServerClient::FilePart::Data, first);
            QCOMPARE(headAnswer.result(), QJsonValue(1));
            head = c.store().broker(QStringLiteral("10086"))->value(QStringLiteral("photosrc")).toString();
            for (int i = 0; i < 7; ++i) {
                lastPicture = PngSample::bytes(QSize(9, 9), QColor(10 * i, 200, 30));
                const auto up = c.post(QStringLiteral("rest/broker/upload"), DevServerClient::FilePart::Data, lastPicture);
                QCOMPARE(up.result(), QJsonValue(1));
                const QString url = up.obj().toObject().value(QStringLiteral("uname")).toString();
                loose.append(url.mid(url.indexOf(QLatin1String("static/"))));
            }
            // The same bytes again: the same address, nothing more kept.
            const int count = c.store().uploadCount();
            const auto again = c.post(QStringLiteral("rest/broker/upload"), DevServerClient::FilePart::Data, lastPicture);
            QCOMPARE(again.obj().toObject().value(QStringLiteral("uname")).toString().endsWith(loose.last()), true);
            QCOMPARE(c.store().uploadCount(), count);
            // The head picture (a record refers to it) and the four newest remain.
            QCOMPARE(c.store().uploadCount(), 5);
            QVERIFY(c.store().hasUpload(head));
            for (int i = 0; i < loose.size(); ++i)
                QCOMPARE(c.store().hasUpload(loose.at(i)), i >= 3);
            // A byte cap below four pictures drops one more at the next upload.
            c.store().setLooseUploadCaps(4, 3 * first.size() + 64);
            QCOMPARE(c.post(QStringLiteral("rest/broker/upload"), DevServerClient::FilePart::Data,
                            PngSample::bytes(QSize(9, 9), QColor(250, 250, 250)))
                         .result(),
                     QJsonValue(1));
            QVERIFY(!c.store().hasUpload(loose.at(3)));
            QVERIFY(c.store().hasUpload(head));
        }
        // The file holds what memory held.
        DevServerClient again(file(), false);
        QVERIFY(again.store().hasUpload(head));
        QVERIFY(!again.store().hasUpload(loose.first()));
        QVERIFY(!again.store().hasUpload(loose.at(3)));
        QCOMPARE(again.get(loose.last()).body, lastPicture);
    }

    // A file of an earlier version kept guests, devices, follows and read
    // marks as one value each: read at start and given rows of their own.
    void earlierFileIsConverted()
    {
        { DevServerClient c(file(), true); }
        {
            ForeignConnection db(file());
            QVERIFY(db.exec(QStringLiteral("DELETE FROM entries")));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO state (name, json) VALUES ('guests', '[\"G100500\"]'), "
                                           "('devices', '{\"G100500\": [\"old-device\"]}'), "
                                           "('follows', '{\"10086\": [\"301\", \"302\"]}'), "
                                           "('smsCodes', '{}'), ('verifiedPhones', '{}'), ('read', '[]')")));
        }
        {
            DataStore store;
            QString error;
            QVERIFY2(store.open(file(), {}, false, &error), qPrintable(error));
            QVERIFY(store.isKnownAccount(QStringLiteral("G100500")));
            QCOMPARE(store.devicesOf(QStringLiteral("G100500")), QStringList{QStringLiteral("old-device")});
            QCOMPARE(store.followedBuildings(QStringLiteral("10086")), (QStringList{QStringLiteral("301"), QStringLiteral("302")}));
        }
        ForeignConnection db(file());
        QCOMPARE(db.number(QStringLiteral("SELECT count(*) FROM state WHERE name = 'guests'")), 0);
        QCOMPARE(db.number(QStringLiteral("SELECT count(*) FROM entries WHERE kind = 'guest' AND key = 'G100500'")), 1);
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
        QTest::newRow("password in capitals") << "userName=1&Password=secret&PWD=x" << "userName=1&Password=***&PWD=***";
        QTest::newRow("QQ access token") << "access_token=ABCDEF&oauth_consumer_key=1" << "access_token=***&***";
        QTest::newRow("QQ token, then a known parameter") << "access_token=ABC&openid=1&id=2" << "access_token=***&***&id=2";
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
        const QByteArray answer = DevServerClient::exchange(port, "GET /broker/rest/building/queryBuildingInfo?id=301 HTTP/1.1\r\n"
                                                    "Host: evil.example:666\r\nConnection: close\r\n\r\n");
        QVERIFY(answer.startsWith("HTTP/1.1 200"));
        QVERIFY(!answer.contains("evil.example"));
        QVERIFY(answer.contains(QByteArray(c.origin().toUtf8() + "/broker/static/")));

        c.server().setPublicUrl(QStringLiteral("https://pictures.example.org"));
        const QByteArray named = DevServerClient::exchange(port, "GET /broker/rest/building/queryBuildingInfo?id=301 HTTP/1.1\r\n"
                                                   "Host: evil.example:666\r\nConnection: close\r\n\r\n");
        QVERIFY(named.contains("https://pictures.example.org/broker/static/"));
        QVERIFY(!named.contains("evil.example"));
    }

    // A first start killed at any moment leaves either its whole seed or a
    // file that the next start seeds afresh: the two starts after it read
    // the same state, and it is the seed's. The server executable starts
    // on a state file with the sample data grown (so that its save takes
    // a while) and is killed at these moments.
    void killedFirstStartIsWholeOrNothing_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::newRow("at once") << "started";
        QTest::newRow("while it makes the sample data") << "making";
        QTest::newRow("during its save") << "saving";
        QTest::newRow("once it listens") << "listening";
    }
    void killedFirstStartIsWholeOrNothing()
    {
        QFETCH(QString, moment);
        QVERIFY(makeGrownData());
        const QString data = m_grownData.path();
        QProcess server;
        QVERIFY(launchServer(server, {QStringLiteral("--db"), file(), QStringLiteral("--data"), data}));
        // The file and its log are made at once; the log is emptied once
        // the tables are made, stays empty while the sample data is made,
        // and fills during the save.
        const QString log = file() + QStringLiteral("-wal");
        bool making = false;
        const auto reached = [&](const QByteArray &out) {
            making = making || (QFileInfo::exists(log) && QFileInfo(log).size() == 0);
            if (moment == QLatin1String("making"))
                return making;
            if (moment == QLatin1String("saving"))
                return making && QFileInfo(log).size() > 0;
            return moment == QLatin1String("started") || out.contains("devserver listening on");
        };
        QByteArray out;
        QElapsedTimer waited;
        waited.start();
        while (!reached(out) && server.state() == QProcess::Running && waited.elapsed() < 120000) {
            server.waitForReadyRead(1);
            out += server.readAll();
        }
        QVERIFY2(reached(out), out.constData());
        server.kill();
        QVERIFY(server.waitForFinished(10000));

        QByteArray first;
        for (int start = 0; start < 2; ++start) {
            DataStore store;
            QString error;
            QVERIFY2(store.open(file(), data, false, &error), qPrintable(error));
            if (start == 0)
                first = memoryDigest(store);
            else
                QCOMPARE(memoryDigest(store), first);
        }
        QCOMPARE(first, m_grownSeed);
    }

    // A file holding rows without the seed marker (what a start killed
    // between saving its rows and its marker left in earlier versions) is
    // seeded afresh, over none of those rows.
    void seedGoesOverRowsLeftWithoutMarker()
    {
        QVERIFY(makeGrownData());
        {
            DataStore grown;
            QString error;
            QVERIFY2(grown.open(file(), m_grownData.path(), true, &error), qPrintable(error));
        }
        QVERIFY(ForeignConnection(file()).exec(QStringLiteral("DELETE FROM state WHERE name = 'seeded'")));
        QByteArray seed;
        {
            DataStore clean;
            QString error;
            QVERIFY2(clean.load({}, &error), qPrintable(error));
            seed = memoryDigest(clean);
        }
        for (int start = 0; start < 2; ++start) {
            DataStore store;
            QString error;
            QVERIFY2(store.open(file(), {}, false, &error), qPrintable(error));
            QCOMPARE(memoryDigest(store), seed);
        }
    }

    // What the generator settings make in all is bounded, whatever each
    // count is: a table of settings over the built-in ones and the data's
    // own cities and stores.
    void generatorTotalsAreBounded_data()
    {
        QTest::addColumn<QJsonObject>("changes"); // over the built-in settings
        QTest::addColumn<QString>("refusal");     // what the message names; empty: accepted
        const auto many = [](int keys, int each) {
            QJsonObject o;
            for (int k = 0; k < keys; ++k)
                o.insert(QString::number(10086 + k), each);
            return o;
        };
        QTest::newRow("built-in") << QJsonObject() << QString();
        QTest::newRow("10,000 customers of 10088, 450 per member, 50,000 commissions")
            << QJsonObject{{QStringLiteral("customersPerBroker"), QJsonObject{{QStringLiteral("10088"), 10000}}},
                           {QStringLiteral("customersPerGeneratedMember"), 450},
                           {QStringLiteral("commissionsPerBroker"),
                            QJsonObject{{QStringLiteral("10088"), QJsonObject{{QStringLiteral("30"), 20000},
                                                                              {QStringLiteral("60"), 15000},
                                                                              {QStringLiteral("100"), 15000}}}}}}
            << QString();
        QTest::newRow("300 stores of 60 to 70 members")
            << QJsonObject{{QStringLiteral("storesPerOrg"), QJsonObject{{QStringLiteral("2001"), 300}}},
                           {QStringLiteral("membersPerGeneratedStore"), QJsonArray{60, 70}}}
            << QString();
        QTest::newRow("100,000 stores of 100,000 members")
            << QJsonObject{{QStringLiteral("storesPerOrg"), QJsonObject{{QStringLiteral("2001"), 100000}}},
                           {QStringLiteral("membersPerGeneratedStore"), QJsonArray{100000, 100000}}}
            << "the counts make up to 10000200026 team members";
        QTest::newRow("stores and members at their bounds")
            << QJsonObject{{QStringLiteral("storesPerOrg"), QJsonObject{{QStringLiteral("2001"), 99998}}},
                           {QStringLiteral("membersPerStore"), QJsonObject()},
                           {QStringLiteral("membersPerGeneratedStore"), QJsonArray{1, 1}},
                           {QStringLiteral("customersPerGeneratedMember"), 0}}
            << QString();
        QTest::newRow("stores over two organisations")
            << QJsonObject{{QStringLiteral("storesPerOrg"), QJsonObject{{QStringLiteral("2001"), 60000}, {QStringLiteral("2005"), 60000}}},
                           {QStringLiteral("membersPerGeneratedStore"), QJsonArray{0, 0}}}
            << "the counts make up to 120000 stores";
        QTest::newRow("teams given by store") << QJsonObject{{QStringLiteral("membersPerStore"), many(3, 40000)}}
                                              << "the counts make up to 120341 team members";
        QTest::newRow("100,000 projects in every city") << QJsonObject{{QStringLiteral("buildingsPerCity"), 100000}}
                                                        << "the counts make up to 1000012 projects";
        QTest::newRow("one city at the bound")
            << QJsonObject{{QStringLiteral("buildingsPerCity"), 0},
                           {QStringLiteral("buildingsForCity"), QJsonObject{{QStringLiteral("苏州"), 100000}}}}
            << QString();
        QTest::newRow("projects for cities without districts count nothing")
            << QJsonObject{{QStringLiteral("buildingsForCity"), QJsonObject{{QStringLiteral("火星"), 100000}, {QStringLiteral("苏州"), 100000}}}}
            << "the counts make up to 100040 projects";
        QTest::newRow("news in two categories") << QJsonObject{{QStringLiteral("newsPerCategory"), many(2, 60000)}}
                                                << "the counts make up to 120000 news";
        QTest::newRow("points of eleven brokers") << QJsonObject{{QStringLiteral("pointsPerBroker"), many(11, 100000)}}
                                                  << "the counts make up to 1100000 points records";
        QTest::newRow("messages to eleven receivers") << QJsonObject{{QStringLiteral("messagesPerReceiver"), many(11, 100000)}}
                                                      << "the counts make up to 1100000 messages";
        QTest::newRow("customers of eleven brokers") << QJsonObject{{QStringLiteral("customersPerBroker"), many(11, 100000)}}
                                                     << "the counts make up to 1100734 customers";
        // Every sale of a member's customer may bring a commission.
        QJsonObject given; // 964,000 commissions of 10086
        for (const char *status : {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"})
            given.insert(QLatin1String(status), 96400);
        QTest::newRow("commissions given and of members' sales")
            << QJsonObject{{QStringLiteral("customersPerGeneratedMember"), 100},
                           {QStringLiteral("commissionsPerBroker"), QJsonObject{{QStringLiteral("10086"), given}}}}
            << "the counts make up to 1000700 commissions";
        QTest::newRow("the same without commissions of sales")
            << QJsonObject{{QStringLiteral("customersPerGeneratedMember"), 100},
                           {QStringLiteral("commissionPerGeneratedSale"), false},
                           {QStringLiteral("commissionsPerBroker"), QJsonObject{{QStringLiteral("10086"), given}}}}
            << QString();
        // Each kind within its bound, together too much memory.
        QTest::newRow("250,000 customers") << QJsonObject{{QStringLiteral("customersPerBroker"), many(3, 83000)}} << QString();
        QTest::newRow("300,000 customers") << QJsonObject{{QStringLiteral("customersPerBroker"), many(3, 100000)}}
                                           << "the rows the counts make take about 1656 MB of memory (customers 1654 MB)";
        QTest::newRow("a million commissions, points records and messages")
            << QJsonObject{{QStringLiteral("commissionsPerBroker"), QJsonObject{{QStringLiteral("10086"), given}}},
                           {QStringLiteral("pointsPerBroker"), many(10, 100000)},
                           {QStringLiteral("messagesPerReceiver"), many(10, 100000)}}
            << "MB of memory (points records 1200 MB, messages 1200 MB, commissions 1158 MB)";
    }
    void generatorTotalsAreBounded()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, refusal);
        const QList<QJsonObject> cities = objectsOf(builtInFile("cities.json").array());
        const QList<QJsonObject> orgs = objectsOf(builtInFile("accounts.json").object().value(QStringLiteral("organisations")).toArray());
        QVERIFY(!cities.isEmpty() && !orgs.isEmpty());
        QString error;
        const bool accepted = SampleGenerator::checkCounts(settingsWith(changes), cities, orgs, &error);
        QVERIFY2(accepted == refusal.isEmpty(), qPrintable(error));
        if (!accepted)
            QVERIFY2(error.startsWith(QStringLiteral("generate.json: ")) && error.contains(refusal), qPrintable(error));
    }
};

BROKER_TEST_MAIN(PersistenceTest)
#include "tst_persistence.moc"
