#include "platform/SessionBus.h"

#include <QtTest>

#include <QDBusConnection>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Where no session bus can be found or launched, the address is named as
// disabled before anything connects, so the D-Bus library gives up at once
// instead of forking the process to run dbus-launch; where one can be, the
// environment is left as it is.
class TestSessionBus : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString emptyDir()
    {
        const QString path = m_dir.filePath(QStringLiteral("empty"));
        QDir().mkpath(path);
        return path;
    }

    // A directory holding an executable dbus-launch that leaves a mark
    // when it runs.
    QString launcherDir()
    {
        const QString path = m_dir.filePath(QStringLiteral("launcher"));
        QDir().mkpath(path);
        QFile script(path + QStringLiteral("/dbus-launch"));
        if (!script.exists()) {
            if (!script.open(QIODevice::WriteOnly))
                return {};
            // Shell built-ins only: PATH holds this directory alone.
            script.write("#!/bin/sh\n: > \"$0.ran\"\nexit 1\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        return path;
    }

    QString runtimeDirWithBus()
    {
        const QString path = m_dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(path);
        QFile bus(path + QStringLiteral("/bus"));
        if (bus.open(QIODevice::WriteOnly))
            bus.close();
        return path;
    }

    static bool systemLauncher()
    {
        return QFileInfo(QStringLiteral("/usr/bin/dbus-launch")).isExecutable();
    }

    static void setOrUnset(const char *name, const QString &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }

    void settleAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("runtimeDir");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");

        const QString none;
        // Where the system has a launcher of its own, a display is enough
        // for the library to launch a bus.
        const QString disabled = systemLauncher() ? QString()
                                                  : QString::fromLatin1(platform::SessionBus::disabledAddress());
        QTest::newRow("address given") << QStringLiteral("unix:path=/nonexistent/bus") << none << QStringLiteral(":9")
                                       << emptyDir() << QStringLiteral("unix:path=/nonexistent/bus");
        QTest::newRow("bus socket in the runtime directory")
            << none << runtimeDirWithBus() << QStringLiteral(":9") << emptyDir() << none;
        QTest::newRow("runtime directory without a bus")
            << none << emptyDir() << QStringLiteral(":9") << emptyDir() << disabled;
        QTest::newRow("dbus-launch can launch one") << none << none << QStringLiteral(":9") << launcherDir() << none;
        QTest::newRow("nothing to find or launch") << none << none << QStringLiteral(":9") << emptyDir() << disabled;
        QTest::newRow("empty address, nothing to launch")
            << QStringLiteral("") << none << QStringLiteral(":9") << emptyDir() << disabled;
        QTest::newRow("no display to launch one for")
            << none << none << none << launcherDir() << QString::fromLatin1(platform::SessionBus::disabledAddress());
    }

    void settleAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, runtimeDir);
        QFETCH(QString, display);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        setOrUnset("DBUS_SESSION_BUS_ADDRESS", address);
        setOrUnset("XDG_RUNTIME_DIR", runtimeDir);
        setOrUnset("DISPLAY", display);
        qputenv("PATH", path.toLocal8Bit());

        platform::SessionBus::settleAddress();

        if (expected.isNull())
            QVERIFY(!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")
                    || qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") == address);
        else
            QCOMPARE(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), expected);
    }

    void addressGiven_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("given");
        QTest::newRow("unset") << QString() << false;
        QTest::newRow("empty") << QStringLiteral("") << false;
        QTest::newRow("disabled") << QString::fromLatin1(platform::SessionBus::disabledAddress()) << false;
        QTest::newRow("a bus") << QStringLiteral("unix:path=/run/user/1000/bus") << true;
    }

    void addressGiven()
    {
        QFETCH(QString, address);
        QFETCH(bool, given);
        setOrUnset("DBUS_SESSION_BUS_ADDRESS", address);
        QCOMPARE(platform::SessionBus::addressGiven(), given);
    }

    // The library takes the disabled address as one it cannot use: the
    // connection fails, and nothing is run to launch a bus, even with a
    // display and a dbus-launch to run.
    void disabledAddressLaunchesNothing()
    {
        if (systemLauncher())
            QSKIP("the system's dbus-launch can launch a bus for the display");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("DISPLAY", ":9");
        qputenv("PATH", emptyDir().toLocal8Bit());
        platform::SessionBus::settleAddress();
        QCOMPARE(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                 QString::fromLatin1(platform::SessionBus::disabledAddress()));

        const QString launcher = launcherDir();
        QVERIFY(!launcher.isEmpty());
        qputenv("PATH", launcher.toLocal8Bit());
        const QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(!bus.isConnected());
        QVERIFY2(!QFile::exists(launcher + QStringLiteral("/dbus-launch.ran")), "the library ran dbus-launch");
    }
};

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
