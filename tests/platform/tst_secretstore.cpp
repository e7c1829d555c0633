/*
 * Tests a SecretStore held to its file backend: each test builds a store on a JSON path inside a
 * temporary directory, then stores, finds and removes values keyed by a service and an account and
 * checks what reaches the disk. initTestCase runs first and points HOME and Qt's standard paths at
 * that directory, so the shared standard store also lands there. init deletes the file before
 * every test, so none starts with items left by another. A fresh store on the same path sees what
 * an earlier one wrote.
 */
#include "platform/SecretStore.h"

#include <QtTest>

using platform::SecretStore;

class TestSecretStore : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path() const { return m_dir.filePath(QStringLiteral("data/secrets.json")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // HOME is set before test mode is turned on so that the standard store's path falls under
        // the temporary directory, which standardUsesFileInTestMode checks with startsWith.
        qputenv("HOME", m_dir.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }

    void init() { QFile::remove(path()); }

    void roundTripAndReplace()
    {
        SecretStore store(path(), SecretStore::Backend::FileOnly);
        // find returns an optional; with no file yet it holds nothing rather than an empty string.
        QVERIFY(!store.find(QStringLiteral("com.broker.client"), QStringLiteral("ZOVO_UUID")).has_value());
        QVERIFY(store.store(QStringLiteral("com.broker.client"), QStringLiteral("ZOVO_UUID"),
                            QStringLiteral("A1B2C3D4-0000-4000-8000-00000000ABCD"), QStringLiteral("group")));
        // Stored without the fourth, group argument; the value mixes non-Latin characters with an
        // escaped quote to exercise the file's encoding.
        QVERIFY(store.store(QStringLiteral("other"), QStringLiteral("ZOVO_UUID"), QStringLiteral("密\"码")));
        QCOMPARE(store.find(QStringLiteral("com.broker.client"), QStringLiteral("ZOVO_UUID")).value(),
                 QStringLiteral("A1B2C3D4-0000-4000-8000-00000000ABCD"));

        // Storing again replaces the item; a new store instance reads the file.
        QVERIFY(store.store(QStringLiteral("com.broker.client"), QStringLiteral("ZOVO_UUID"), QStringLiteral("second")));
        // A second instance over the same path must see both the replaced value and the other
        // service's item.
        SecretStore again(path(), SecretStore::Backend::FileOnly);
        QCOMPARE(again.find(QStringLiteral("com.broker.client"), QStringLiteral("ZOVO_UUID")).value(),
                 QStringLiteral("second"));
        QCOMPARE(again.find(QStringLiteral("other"), QStringLiteral("ZOVO_UUID")).value(), QStringLiteral("密\"码"));
        // Items are keyed by service and account together: the same service with another account
        // finds nothing.
        QVERIFY(!again.find(QStringLiteral("com.broker.client"), QStringLiteral("other")).has_value());
    }

    void fileIsOwnerOnly()
    {
        SecretStore store(path(), SecretStore::Backend::FileOnly);
        QVERIFY(store.store(QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("secret")));
        const QFile::Permissions perms = QFile::permissions(path());
        // Every group and other bit must be clear, leaving at most the owner's bits.
        QCOMPARE(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                          | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        QVERIFY(perms & QFile::ReadOwner);
        QVERIFY(perms & QFile::WriteOwner);
        // Rewriting keeps the mode.
        QVERIFY(store.store(QStringLiteral("s"), QStringLiteral("b"), QStringLiteral("other")));
        QCOMPARE(QFile::permissions(path()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }

    void remove()
    {
        SecretStore store(path(), SecretStore::Backend::FileOnly);
        // remove reports false when there is nothing to remove.
        QVERIFY(!store.remove(QStringLiteral("s"), QStringLiteral("a")));
        store.store(QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("x"));
        QVERIFY(store.remove(QStringLiteral("s"), QStringLiteral("a")));
        QVERIFY(!store.find(QStringLiteral("s"), QStringLiteral("a")).has_value());
    }

    void corruptFileReadsAsEmpty()
    {
        // The parent data directory may not exist yet after init, and QFile::open does not create
        // directories.
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not json");
        f.close();
        SecretStore store(path(), SecretStore::Backend::FileOnly);
        QVERIFY(!store.find(QStringLiteral("s"), QStringLiteral("a")).has_value());
        // Storing over an unreadable file succeeds and replaces its contents.
        QVERIFY(store.store(QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("x")));
        QCOMPARE(store.find(QStringLiteral("s"), QStringLiteral("a")).value(), QStringLiteral("x"));
    }

    void standardUsesFileInTestMode()
    {
        // Drops any shared instance so that standard() builds a fresh one under this test's
        // environment; the reset at the end keeps it from outliving the test.
        SecretStore::resetStandard();
        auto &store = SecretStore::standard();
        QCOMPARE(store.backend(), SecretStore::Backend::FileOnly);
        QVERIFY(store.filePath().startsWith(m_dir.path()));
        QVERIFY(store.store(QStringLiteral("svc"), QStringLiteral("acc"), QStringLiteral("v")));
        QVERIFY(QFile::exists(store.filePath()));
        SecretStore::resetStandard();
    }
};

QTEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
