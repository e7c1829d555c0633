#include "platform/ImageCache.h"
#include "platform/ImageLoader.h"
#include "platform/ImageScaling.h"
#include "support/FakeServer.h"
#include "support/PngSample.h"

#include <QtTest>

#include <cstdlib>

using platform::ImageCache;
using platform::ImageLoader;
using platform::ImageScaling;

namespace {
struct Loaded
{
    int calls = 0;
    QImage image;
    QString error;
    platform::ImageCallback callback()
    {
        return [this](const QImage &i, const QString &e) {
            ++calls;
            image = i;
            error = e;
        };
    }
};
// Set for the program that writeUnderWayWhenTheApplicationEnds runs.
constexpr const char *kStoreAndEnd = "IMAGECACHE_STORE_AND_END";
} // namespace

class TestImageCache : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    FakeServer *m_server = nullptr;
    ImageCache *m_cache = nullptr;
    ImageLoader *m_loader = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The program run by writeUnderWayWhenTheApplicationEnds keeps the
        // home it was given.
        if (!qEnvironmentVariableIsSet(kStoreAndEnd))
            qputenv("HOME", m_dir.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }
    void init()
    {
        m_server = new FakeServer(this);
        m_server->setAnswer(QStringLiteral("/pics/a.png"), PngSample::bytes({320, 480}, Qt::red));
        m_server->setAnswer(QStringLiteral("/pics/slow.png"), PngSample::bytes({10, 20}, Qt::blue), 200);
        m_cache = new ImageCache(m_dir.filePath(QStringLiteral("images")));
        m_cache->clearDisk();
        m_loader = new ImageLoader(m_cache, this);
    }
    void cleanup()
    {
        delete m_loader;
        delete m_cache;
        delete m_server;
    }

    void hitAfterDownload()
    {
        const QUrl url = m_server->url(QStringLiteral("/pics/a.png"));
        Loaded first;
        m_loader->load(url, this, first.callback());
        QVERIFY(QTest::qWaitFor([&] { return first.calls == 1; }, 20000));
        QVERIFY(first.error.isEmpty());
        QCOMPARE(first.image.size(), QSize(320, 480));
        QCOMPARE(m_server->requestCount(), 1);

        // Stored in memory and on disk under the address text.
        const QString key = url.toString();
        QVERIFY(!m_cache->imageFromMemory(key).isNull());
        // The disk copy is written off the UI thread.
        QTRY_VERIFY(QFile::exists(m_cache->diskPathForKey(key)));
        QCOMPARE(QFileInfo(m_cache->diskPathForKey(key)).fileName(),
                 QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex()));

        // A second load answers at once from memory, without a request.
        Loaded second;
        m_loader->load(url, this, second.callback());
        QCOMPARE(second.calls, 1);
        QCOMPARE(second.image.size(), QSize(320, 480));
        QCOMPARE(m_server->requestCount(), 1);

        // After the memory is cleared the disk answers.
        m_cache->clearMemory();
        QVERIFY(m_cache->imageFromMemory(key).isNull());
        // It is read and decoded off the UI thread: the answer comes from
        // the event loop, not before load returns.
        Loaded third;
        m_loader->load(url, this, third.callback());
        QCOMPARE(third.calls, 0);
        QVERIFY(QTest::qWaitFor([&] { return third.calls == 1; }, 20000));
        QCOMPARE(third.image.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(m_server->requestCount(), 1);
    }

    void diskStoreSurvivesNewCache()
    {
        const QString key = QStringLiteral("http://h/x.png?id=中&a=b");
        QImage image(64, 32, QImage::Format_ARGB32);
        image.fill(Qt::green);
        m_cache->store(image, key, true);
        m_cache->finishDiskWrites();
        ImageCache other(m_cache->diskFolder());
        QVERIFY(other.imageFromMemory(key).isNull());
        const QImage fromDisk = other.imageFromDisk(key);
        QCOMPARE(fromDisk.size(), QSize(64, 32));
        QVERIFY(!other.imageFromMemory(key).isNull()); // the disk hit is kept in memory
        // Memory-only store does not reach the disk.
        m_cache->store(image, QStringLiteral("memory-only"), false);
        QVERIFY(!QFile::exists(m_cache->diskPathForKey(QStringLiteral("memory-only"))));
        QVERIFY(other.imageFromDisk(QStringLiteral("absent")).isNull());
    }

    // Stores are written in the background, but in order, and whatever
    // reads or removes a file comes after the writes before it.
    void diskWritesKeepTheirOrder()
    {
        const QString key = QStringLiteral("http://h/ordered.png");
        QImage first(64, 32, QImage::Format_ARGB32);
        first.fill(Qt::green);
        QImage second(16, 8, QImage::Format_ARGB32);
        second.fill(Qt::blue);

        // The later store wins on disk; an asynchronous read just after
        // the stores finds it.
        m_cache->store(first, key, true);
        m_cache->store(second, key, true);
        m_cache->clearMemory();
        QImage read;
        bool answered = false;
        m_cache->imageFromDiskAsync(key, this, [&](const QImage &image) {
            read = image;
            answered = true;
        });
        QTRY_VERIFY(answered);
        QCOMPARE(read.size(), QSize(16, 8));

        // A removal right after a store leaves no file behind.
        m_cache->store(first, key, true);
        m_cache->remove(key);
        m_cache->finishDiskWrites();
        QVERIFY(!QFile::exists(m_cache->diskPathForKey(key)));

        // The synchronous read sees a store just made.
        m_cache->store(first, key, true);
        m_cache->clearMemory();
        QCOMPARE(m_cache->imageFromDisk(key).size(), QSize(64, 32));
    }

    void concurrentLoadsShareOneDownload()
    {
        const QUrl url = m_server->url(QStringLiteral("/pics/slow.png"));
        Loaded a, b;
        auto *dying = new QObject;
        Loaded c;
        m_loader->load(url, this, a.callback());
        m_loader->load(url, nullptr, b.callback());
        m_loader->load(url, dying, c.callback());
        delete dying;
        QVERIFY(QTest::qWaitFor([&] { return a.calls && b.calls; }, 20000));
        QCOMPARE(a.image.size(), QSize(10, 20));
        QCOMPARE(b.image.size(), QSize(10, 20));
        QCOMPARE(c.calls, 0);
        QCOMPARE(m_server->requestCount(), 1);
        QCOMPARE(m_loader->downloadCount(), 1);
    }

    void failedDownloadStoresNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("not a picture") << "/pics/text";
        QTest::newRow("404") << "/pics/none.png";
        QTest::newRow("dropped") << "/pics/drop.png";
    }
    void failedDownloadStoresNothing()
    {
        QFETCH(QString, path);
        m_server->setAnswer(QStringLiteral("/pics/text"), "{\"result\":0}");
        m_server->setDropConnection(QStringLiteral("/pics/drop.png"));
        const QUrl url = m_server->url(path);
        Loaded out;
        m_loader->load(url, this, out.callback());
        QVERIFY(QTest::qWaitFor([&] { return out.calls == 1; }, 20000));
        QVERIFY(out.image.isNull());
        QVERIFY(!out.error.isEmpty());
        QVERIFY(m_cache->image(url.toString()).isNull());
    }

    void placeholderThenCompletion()
    {
        const QUrl url = m_server->url(QStringLiteral("/pics/a.png"));
        QObject view;
        QList<QPixmap> shown;
        Loaded out;
        m_loader->loadWithPlaceholder(url.toString(), &view, QStringLiteral("default_pic"),
                                      [&](const QPixmap &p) { shown.append(p); }, out.callback());
        QCOMPARE(shown.size(), 1);
        QVERIFY(!shown.first().isNull());
        QVERIFY(QTest::qWaitFor([&] { return out.calls == 1; }, 20000));

        // An unknown placeholder name shows nothing.
        shown.clear();
        Loaded again;
        m_loader->loadWithPlaceholder(url.toString(), &view, QStringLiteral("no_such_picture"),
                                      [&](const QPixmap &p) { shown.append(p); }, again.callback());
        QVERIFY(shown.isEmpty());
        QCOMPARE(again.calls, 1);
        QCOMPARE(m_server->requestCount(), 1);
    }

    // A picture handed to the shared cache just before the program ends is
    // written whole while the application object goes, and the program
    // ends cleanly (the encoder once ran on past Qt's exit-time teardown).
    void writeUnderWayWhenTheApplicationEnds()
    {
        const QString key = QStringLiteral("leaving");
        if (qEnvironmentVariableIsSet(kStoreAndEnd)) {
            // The program itself: a picture that takes a while to encode,
            // stored, and out at once.
            QImage noise(4000, 4000, QImage::Format_RGB32);
            quint32 seed = 1;
            for (int y = 0; y < noise.height(); ++y) {
                auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
                for (int x = 0; x < noise.width(); ++x)
                    line[x] = (seed = seed * 1664525u + 1013904223u);
            }
            // Checked as the application object goes, after the cache's
            // own routine for it (the last added runs first).
            static QString expected;
            expected = ImageCache::standardDiskFolder() + QLatin1Char('/') + ImageCache::fileNameForKey(key);
            qAddPostRoutine([] {
                if (!QFile::exists(expected))
                    std::_Exit(3);
            });
            ImageCache::shared().store(noise, key);
            return;
        }
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kStoreAndEnd), QStringLiteral("1"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.remove(QStringLiteral("XDG_CACHE_HOME"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("writeUnderWayWhenTheApplicationEnds")});
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QString written;
        QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext() && written.isEmpty())
            if (files.next().endsWith(ImageCache::fileNameForKey(key)))
                written = files.filePath();
        QVERIFY2(!written.isEmpty(), "the picture was not written");
        QCOMPARE(QImage(written).size(), QSize(4000, 4000));
    }

    void nonWebAddressesAreRefused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << "";
        QTest::newRow("local file") << "file:///etc/passwd";
        QTest::newRow("no scheme") << "pics/a.png";
    }
    void nonWebAddressesAreRefused()
    {
        QFETCH(QString, address);
        Loaded out;
        m_loader->load(address, this, out.callback());
        QCOMPARE(out.calls, 1);
        QVERIFY(out.image.isNull());
        QVERIFY(!out.error.isEmpty());
        QCOMPARE(m_server->requestCount(), 0);
    }

    void scaling_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("enlarges 320x480") << QSize(320, 480) << QSize(640, 960);
        QTest::newRow("shrinks 1280x720") << QSize(1280, 720) << QSize(640, 360);
        QTest::newRow("keeps 640x100") << QSize(640, 100) << QSize(640, 100);
        QTest::newRow("thin 3x1") << QSize(3, 1) << QSize(640, 213);
    }
    void scaling()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, expected);
        QImage image(source, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QCOMPARE(ImageScaling::scaledToWidth(image, 640).size(), expected);
        QVERIFY(ImageScaling::scaledToWidth(QImage(), 640).isNull());
        QCOMPARE(ImageScaling::scaledToSize(image, QSize(120, 120)).size(), QSize(120, 120));
    }
};

QTEST_MAIN(TestImageCache)
#include "tst_imagecache.moc"
