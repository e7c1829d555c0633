/*
 * Tests the platform's persistent key-value store, the layered configuration, the URL opener and
 * device facts, all under a throwaway home folder so that no real user files are touched. Each
 * test starts from an empty store and the built-in configuration because init resets both
 * singletons and deletes their files. The store saves on a writer thread: `synchronize` hands a
 * copy over, `finishWrites` waits for it, and destroying a store writes whatever was left
 * unsynchronised. The configuration reads built-in values first, then a user INI file, then
 * command-line arguments, and derives the share download page from the base address's host.
 */
#include "platform/Config.h"
#include "platform/Device.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

#include <QtTest>

using platform::Config;
using platform::UserDefaults;

// Test fixture; `m_home` lives as long as the fixture, so the home folder it provides stays valid
// for every test and is deleted afterwards.
class TestDefaults : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // HOME is pointed at the temporary folder before test mode is enabled, so the redirected
        // standard locations, and with them every store and config file, fall inside `m_home`.
        qputenv("HOME", m_home.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        // Resetting comes before deleting: a store that goes away writes its unsynchronised
        // values, and deleting afterwards removes that write too, so the next test starts with no
        // file.
        UserDefaults::resetStandard();
        Config::reset();
        QFile::remove(UserDefaults::standardFilePath());
        QFile::remove(Config::standardUserFilePath());
    }

    void absentKeyIsInvalid()
    {
        // A key never set gives an invalid variant, and the bool accessor reads it as false.
        QVERIFY(!UserDefaults::standard().objectForKey(QStringLiteral("uuid")).isValid());
        QVERIFY(!UserDefaults::standard().boolForKey(QStringLiteral("everLaunched")));
    }

    void roundTripThroughDisk()
    {
        auto &defaults = UserDefaults::standard();
        // Shows the standard store really lives under the temporary home set up in initTestCase.
        QVERIFY(defaults.filePath().startsWith(m_home.path()));
        defaults.setObject(QStringLiteral("6f1c-guest"), QStringLiteral("uuid"));
        // Non-ASCII text and a value with `&`, `=` and spaces check that the file format escapes
        // and restores them unchanged.
        defaults.setObject(QStringLiteral("北京"), QStringLiteral("homeSelectedCity"));
        defaults.setObject(QStringLiteral("a&b=c d"), QStringLiteral("kLoginPwd"));
        defaults.setBool(true, QStringLiteral("everLaunched"));
        defaults.setBool(false, QStringLiteral("firstLaunch"));
        defaults.setInteger(3, QStringLiteral("brokerType"));
        // The write goes to the writer thread; the fresh reader below opening the same path shows
        // the copy reached disk before `synchronize` returned true.
        QVERIFY(defaults.synchronize());

        // A fresh reader sees exactly what was flushed.
        UserDefaults reader(UserDefaults::standardFilePath());
        QCOMPARE(reader.stringForKey(QStringLiteral("uuid")), QStringLiteral("6f1c-guest"));
        QCOMPARE(reader.stringForKey(QStringLiteral("homeSelectedCity")), QStringLiteral("北京"));
        QCOMPARE(reader.stringForKey(QStringLiteral("kLoginPwd")), QStringLiteral("a&b=c d"));
        QVERIFY(reader.boolForKey(QStringLiteral("everLaunched")));
        QVERIFY(reader.contains(QStringLiteral("firstLaunch")));
        QVERIFY(!reader.boolForKey(QStringLiteral("firstLaunch")));
        QCOMPARE(reader.integerForKey(QStringLiteral("brokerType")), 3);
    }

    void removeAndNullValue()
    {
        auto &defaults = UserDefaults::standard();
        defaults.setObject(QStringLiteral("x"), QStringLiteral("likeBuildingTag"));
        defaults.removeObject(QStringLiteral("likeBuildingTag"));
        QVERIFY(!defaults.objectForKey(QStringLiteral("likeBuildingTag")).isValid());
        defaults.setObject(QStringLiteral("y"), QStringLiteral("mPhone"));
        // Storing an invalid variant removes the key rather than keeping an empty value.
        defaults.setObject(QVariant(), QStringLiteral("mPhone"));
        QVERIFY(!defaults.contains(QStringLiteral("mPhone")));
        // Sign-out stores the empty text: it stays a value, not a removal.
        defaults.setObject(QString(), QStringLiteral("uuid"));
        QVERIFY(defaults.contains(QStringLiteral("uuid")));
        QCOMPARE(defaults.stringForKey(QStringLiteral("uuid")), QString());
        QVERIFY(defaults.synchronize());
        // A store opened afresh from disk still has the key, so the empty text was written and not
        // dropped as a removal.
        QVERIFY(UserDefaults(UserDefaults::standardFilePath()).contains(QStringLiteral("uuid")));
        UserDefaults reader(UserDefaults::standardFilePath());
        // The earlier `removeObject` reaches the file as well.
        QVERIFY(!reader.contains(QStringLiteral("likeBuildingTag")));
    }

    // Saving happens on the writer thread: copies handed over in a row end
    // with the newest on disk, and what was never synchronised is written
    // when the store goes away.
    void newestCopyIsWrittenLast()
    {
        auto &defaults = UserDefaults::standard();
        // Fifty synchronisations in a row: keys text0 to text4 are overwritten in turn (i % 5), so
        // text0 is last set at i = 50 and text4 at i = 49, which the checks below rely on.
        for (int i = 1; i <= 50; ++i) {
            defaults.setInteger(i, QStringLiteral("counter"));
            defaults.setObject(QStringLiteral("v%1").arg(i), QStringLiteral("text%1").arg(i % 5));
            QVERIFY(defaults.synchronize());
        }
        // Never synchronised; it reaches the file only through the write made when `resetStandard`
        // destroys the standard store.
        defaults.setObject(QStringLiteral("unsynchronised"), QStringLiteral("last"));
        UserDefaults::resetStandard();

        UserDefaults reader(UserDefaults::standardFilePath());
        QCOMPARE(reader.integerForKey(QStringLiteral("counter")), 50);
        QCOMPARE(reader.stringForKey(QStringLiteral("text0")), QStringLiteral("v50"));
        QCOMPARE(reader.stringForKey(QStringLiteral("text4")), QStringLiteral("v49"));
        QCOMPARE(reader.stringForKey(QStringLiteral("last")), QStringLiteral("unsynchronised"));
    }

    void failedWriteIsReportedAndRetried()
    {
        // The folder of the file is a file: nothing can be written there.
        const QString blocker = m_home.path() + QStringLiteral("/blocker");
        QFile block(blocker);
        // A plain file is created where a folder is expected, so the store's path below it cannot
        // be created.
        QVERIFY(block.open(QIODevice::WriteOnly));
        block.close();
        // Each attempt says so: the first, the retry, the last one when the
        // store goes away.
        const QRegularExpression message(QStringLiteral("user defaults could not be written"));
        // Exactly three warnings are expected; a fourth or a missing one fails the test.
        for (int i = 0; i < 3; ++i)
            QTest::ignoreMessage(QtWarningMsg, message);
        {
            // The inner scope destroys the store before the blocker is removed, so its final write
            // on destruction also fails and warns.
            UserDefaults defaults(blocker + QStringLiteral("/userdefaults.ini"));
            defaults.setObject(QStringLiteral("x"), QStringLiteral("uuid"));
            // Returns true because the copy was only handed to the writer thread; the failure is
            // seen when `finishWrites` waits for it.
            QVERIFY(defaults.synchronize());
            defaults.finishWrites();
            // After a failed write has been waited for, the next synchronise reports false.
            QVERIFY(!defaults.synchronize());
            defaults.finishWrites();
            // The values stay readable in memory.
            QCOMPARE(defaults.stringForKey(QStringLiteral("uuid")), QStringLiteral("x"));
        }
        QFile::remove(blocker);
    }

    void configDefaults()
    {
        auto &config = Config::instance();
        // With the user file deleted and Config reset in init, only the built-in values apply; the
        // timeouts are plain integers.
        QCOMPARE(config.baseUrl(), QStringLiteral("http://127.0.0.1:8092/broker"));
        QCOMPARE(config.serverTimeOut(), 30);
        QCOMPARE(config.requestTimeOut(), 10);
        QCOMPARE(config.text(QString::fromLatin1(platform::ConfigKey::ShareAppKey)), QStringLiteral("9f3ad61eb0c7"));
        QCOMPARE(config.text(QString::fromLatin1(platform::ConfigKey::WeChatAppId)), QStringLiteral("wxb1f7c03e92d5a84c"));
        QCOMPARE(config.text(QString::fromLatin1(platform::ConfigKey::QZoneAppId)), QStringLiteral("1059873620"));
        QCOMPARE(config.text(QString::fromLatin1(platform::ConfigKey::QQLoginAppId)), QStringLiteral("2483750396"));
        QCOMPARE(config.text(QString::fromLatin1(platform::ConfigKey::SinaWeiboAppSecret)),
                 QStringLiteral("a1c5e9f30b7d2468ace0135f79bd8c46"));
        // The download page takes the base address's host with port 8089 and its own path.
        QCOMPARE(config.shareDownloadPage(), QStringLiteral("http://127.0.0.1:8089/dapp/index2.jsp"));
    }

    void userFileOverridesDefaults()
    {
        {
            // The folder of the user file may not exist yet under the temporary home, and
            // QSettings cannot create it.
            QDir().mkpath(QFileInfo(Config::standardUserFilePath()).absolutePath());
            // The inner scope destroys the QSettings, which flushes the file before Config reads
            // it.
            QSettings user(Config::standardUserFilePath(), QSettings::IniFormat);
            user.setValue(QStringLiteral("server/baseUrl"), QStringLiteral("http://10.0.0.5:9000/broker/"));
            user.setValue(QStringLiteral("share/appKey"), QStringLiteral("mine"));
        }
        auto &config = Config::instance();
        // The trailing slash given in the file is dropped from the base address.
        QCOMPARE(config.baseUrl(), QStringLiteral("http://10.0.0.5:9000/broker"));
        QCOMPARE(config.text(QStringLiteral("share/appKey")), QStringLiteral("mine"));
        QCOMPARE(config.serverTimeOut(), 30); // untouched keys keep their defaults
        QCOMPARE(config.shareDownloadPage(), QStringLiteral("http://10.0.0.5:8089/dapp/index2.jsp"));
    }

    void commandLineOverridesBase_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("base");
        // Config is reset in init, so each row starts from the default base address; refused rows
        // expect it unchanged.
        QTest::newRow("none") << QStringList{"broker"} << true << "http://127.0.0.1:8092/broker";
        QTest::newRow("separate") << QStringList{"broker", "--server", "http://127.0.0.1:9999/b"} << true
                                  << "http://127.0.0.1:9999/b";
        QTest::newRow("equals") << QStringList{"broker", "--server=https://h.example/x/"} << true
                                << "https://h.example/x";
        QTest::newRow("not http") << QStringList{"broker", "--server", "file:///etc"} << false
                                  << "http://127.0.0.1:8092/broker";
        QTest::newRow("garbage") << QStringList{"broker", "--server", "::"} << false
                                 << "http://127.0.0.1:8092/broker";
        QTest::newRow("share page port") << QStringList{"broker", "--server", "http://10.1.2.3:9999/b", "--share-page-port", "9999"}
                                         << true << "http://10.1.2.3:9999/b";
        QTest::newRow("share page port, equals") << QStringList{"broker", "--share-page-port=8092"} << true
                                                 << "http://127.0.0.1:8092/broker";
        // The valid `--server` here is not applied either: a bad port refuses the whole argument
        // list and the base stays at its default.
        QTest::newRow("share page port 0") << QStringList{"broker", "--server", "http://10.1.2.3:9999/b", "--share-page-port", "0"}
                                           << false << "http://127.0.0.1:8092/broker";
        QTest::newRow("share page port too big") << QStringList{"broker", "--share-page-port", "65536"} << false
                                                 << "http://127.0.0.1:8092/broker";
        QTest::newRow("share page port a word") << QStringList{"broker", "--share-page-port", "http"} << false
                                                << "http://127.0.0.1:8092/broker";
    }
    void commandLineOverridesBase()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, accepted);
        QFETCH(QString, base);
        auto &config = Config::instance();
        // `applyCommandLine` returns whether the arguments were accepted.
        QCOMPARE(config.applyCommandLine(args), accepted);
        QCOMPARE(config.baseUrl(), base);
        // The download page: on the base address's host, at the port given
        // (8089 when none is, or when the arguments were refused).
        const qsizetype portAt = args.indexOf(QStringLiteral("--share-page-port"));
        QString port = accepted && portAt > 0 ? args.value(portAt + 1) : QStringLiteral("8089");
        // The `=` form is not found by `indexOf`, so its single row is matched here.
        if (accepted && args.contains(QStringLiteral("--share-page-port=8092")))
            port = QStringLiteral("8092");
        QCOMPARE(config.shareDownloadPage(),
                 QStringLiteral("http://%1:%2/dapp/index2.jsp").arg(QUrl(base).host(), port));
    }

    void urlOpenerRecordsInTests()
    {
        platform::UrlOpener::clearOpenedUrls();
        // The test expects `open` to report success and record the URL rather than hand it on.
        QVERIFY(platform::UrlOpener::open(QUrl(QStringLiteral("tel://4008001234"))));
        // Exactly the one URL is recorded, because the list was cleared just before.
        QCOMPARE(platform::UrlOpener::openedUrls(), QList<QUrl>{QUrl(QStringLiteral("tel://4008001234"))});
    }

    void deviceVersion()
    {
        QVERIFY(!platform::Device::bundleVersion().isEmpty());
        // The test environment reports a 320 by 568 screen.
        QCOMPARE(platform::Device::screenSize(), QSize(320, 568));
    }
};

// GUI-less main: none of these tests creates a widget.
QTEST_GUILESS_MAIN(TestDefaults)
#include "tst_defaults.moc"
