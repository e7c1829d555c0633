#include "platform/ImageCache.h"
#include "platform/ImageDecoder.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/ImagesAhead.h"
#include "platform/OffThread.h"

#include <QBuffer>
#include <QDirIterator>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QSvgRenderer>
#include <QtTest>

#include <memory>

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

using platform::Images;

namespace {
// Deletes the view first when `viewGoes`, then lets the workers finish and
// their answers arrive.
void letWorkersFinish(QPointer<platform::ImageView> &view, bool viewGoes)
{
    if (viewGoes)
        delete view.data();
    platform::OffThread::waitForDone();
    QTest::qWait(20);
}
// What a view draws once it holds its picture scaled to its size: a first
// paint asks for the scaled copy and draws the picture stretched meanwhile.
QImage settledGrab(platform::ImageView &view)
{
    view.grab();
    platform::OffThread::waitForDone();
    QTest::qWait(20);
    return view.grab().toImage();
}
// A 640 × 400 picture with detail enough that scaling shows.
QImage gradientPicture(QImage::Format format)
{
    QImage picture(640, 400, format);
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, 640, 400);
    gradient.setColorAt(0, QColor(27, 186, 21));
    gradient.setColorAt(1, QColor(235, 92, 33));
    p.fillRect(picture.rect(), gradient);
    p.setPen(Qt::white);
    for (int i = 0; i < 30; ++i)
        p.drawEllipse(QPoint((i * 97) % 640, (i * 53) % 400), 10 + i, 5 + i);
    return picture;
}
} // namespace

class TestImages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void byName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("plain name") << "btn_back" << QSize(25, 25);
        QTest::newRow("with .png") << "btn_back.png" << QSize(25, 25);
        QTest::newRow("bar background") << "toptit_bg.png" << QSize(320, 64);
        QTest::newRow("head") << "default_head" << QSize(60, 60);
        QTest::newRow("launch picture by its @2x name") << "Default-568h@2x.png" << QSize(320, 568);
        QTest::newRow("small launch picture") << "Default@2x.png" << QSize(320, 568);
    }
    void byName()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QPixmap pixmap = Images::named(name);
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
        QVERIFY(Images::exists(name));
    }

    void barColour()
    {
        const QImage image = Images::imageNamed(QStringLiteral("toptit_bg.png"));
        QCOMPARE(image.pixelColor(10, 10), QColor(27, 186, 21));
    }

    // The build-time drawing is the SVG drawn at ratio 1, text included.
    void drawnAtBuildTimeAsAtRunTime_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("launch picture with text") << "Default-568h@2x.png";
        QTest::newRow("button with text") << "btn_qq";
        QTest::newRow("tall page") << "rule";
    }
    void drawnAtBuildTimeAsAtRunTime()
    {
        QFETCH(QString, name);
        const QString path = Images::resourcePath(name);
        QVERIFY(path.endsWith(QLatin1String(".svg")));
        QVERIFY(QFile::exists(QStringLiteral(":/raster/") + QFileInfo(path).completeBaseName() + QStringLiteral(".png")));
        QSvgRenderer renderer(path);
        QImage drawn(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        renderer.render(&painter);
        painter.end();

        const QImage loaded = Images::imageNamed(name);
        QCOMPARE(loaded.size(), drawn.size());
        QCOMPARE(loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
    }

    // The launch's pictures decoded ahead by libpng are the pictures Qt's
    // reader gives, for every drawing the application has.
    void decodedAheadAsQtDecodes()
    {
        int files = 0;
        for (QDirIterator it(QStringLiteral(":/raster"), {QStringLiteral("*.png")}); it.hasNext();) {
            const QString file = it.next();
            QFile bytes(file);
            QVERIFY(bytes.open(QIODevice::ReadOnly));
            const QImage ahead = platform::ImagesAhead::decodePng(bytes.readAll());
            const QImage qt(file);
            QVERIFY2(!ahead.isNull(), qPrintable(file));
            QCOMPARE(ahead.size(), qt.size());
            QCOMPARE(ahead.hasAlphaChannel(), qt.hasAlphaChannel());
            QVERIFY2(ahead.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                         == qt.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     qPrintable(file));
            ++files;
        }
        QVERIFY(files > 100);
    }

    void decodingAheadRefuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const auto png = [](const QImage &image) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return bytes;
        };
        QImage small(4, 4, QImage::Format_ARGB32);
        small.fill(Qt::red);
        QImage wide(platform::ImageDecoder::kMaxSide + 1, 1, QImage::Format_RGB32);
        wide.fill(Qt::white);
        QTest::newRow("not a picture") << QByteArray("<html>not found</html>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << png(small).left(40);
        QTest::newRow("wider than any screen") << png(wide);
    }
    void decodingAheadRefuses()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(platform::ImagesAhead::decodePng(bytes).isNull());
    }

    // Pictures asked for ahead are handed over once, as the reader would
    // give them; other names are read as before.
    void launchPicturesTakenOnce()
    {
        const QStringList names = {QStringLiteral("Default-568h@2x.png"), QStringLiteral("toptit_bg.png")};
        platform::ImagesAhead::start(names);
        for (const QString &name : names) {
            qreal ratio = 0;
            const QString file = Images::fileAtRatioOne(Images::resourcePath(name), &ratio);
            QVERIFY(file.startsWith(QLatin1String(":/raster/")));
            QCOMPARE(ratio, 1.0);
            const QImage ahead = Images::imageNamedAt(name, 1.0);
            QVERIFY(platform::ImagesAhead::take(file).isNull()); // handed over already
            const QImage read = Images::imageNamedAt(name, 1.0);
            QCOMPARE(ahead.format(), QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(ahead.devicePixelRatio(), read.devicePixelRatio());
            QCOMPARE(ahead, read.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        QVERIFY(platform::ImagesAhead::take(QStringLiteral(":/raster/btn_back.png")).isNull());
        QVERIFY(!Images::imageNamedAt(QStringLiteral("btn_back"), 1.0).isNull());
    }

    void unknownNamesGiveNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown") << "menu_99.png";
        QTest::newRow("empty") << "";
        QTest::newRow("path escape") << "../settings/defaults";
        QTest::newRow("absolute") << "/etc/passwd";
    }
    void unknownNamesGiveNothing()
    {
        QFETCH(QString, name);
        QVERIFY(Images::named(name).isNull());
        QVERIFY(Images::imageNamed(name).isNull());
        QVERIFY(!Images::exists(name));
    }

    // A picture loaded off the UI thread: shown when ready, the same as one
    // read at once; a picture set meanwhile wins; a view gone meanwhile is
    // left alone.
    void loadedByNameOffTheUiThread_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("setMeanwhile");
        QTest::addColumn<bool>("viewGoes");
        QTest::newRow("shown when ready") << "userguid_page2.png" << "" << false;
        QTest::newRow("unknown name clears") << "menu_99.png" << "" << false;
        QTest::newRow("set meanwhile wins") << "userguid_page3.png" << "btn_back" << false;
        QTest::newRow("view gone") << "userguid_page2.png" << "" << true;
    }
    void loadedByNameOffTheUiThread()
    {
        QFETCH(QString, name);
        QFETCH(QString, setMeanwhile);
        QFETCH(bool, viewGoes);
        QPixmapCache::clear();
        QPointer<platform::ImageView> view = new platform::ImageView(QRect(0, 0, 320, 568), nullptr);
        view->setImageNamed(QStringLiteral("menu_1"));
        const qint64 before = view->image().cacheKey();
        view->loadImageNamed(name);
        // Not read on the UI thread: the old picture stays until the new one is ready.
        QCOMPARE(view->image().cacheKey(), before);
        if (!setMeanwhile.isEmpty())
            view->setImageNamed(setMeanwhile);
        letWorkersFinish(view, viewGoes);
        if (viewGoes) {
            QVERIFY(view.isNull());
            return;
        }
        const QString shown = setMeanwhile.isEmpty() ? name : setMeanwhile;
        QCOMPARE(view->image().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 Images::imageNamed(shown).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // Kept for the next use, which is answered at once.
        if (Images::exists(shown)) {
            bool answered = false;
            Images::load(shown, view, [&answered](const QPixmap &picture) { answered = !picture.isNull(); });
            QVERIFY(answered);
        }
        delete view.data();
    }

    // Reading pictures (and the other work of the workers) runs at a lower
    // priority than the UI thread, which keeps its own.
    void workersRunBehindTheUiThread()
    {
        errno = 0;
        const int ui = ::getpriority(PRIO_PROCESS, ::gettid());
        QCOMPARE(errno, 0);
        int worker = ui;
        bool done = false;
        platform::OffThread::run<int>(
            nullptr, [] { return ::getpriority(PRIO_PROCESS, ::gettid()); },
            [&](const int &niceness) {
                worker = niceness;
                done = true;
            });
        QTRY_VERIFY(done);
        QCOMPARE(worker, qMin(19, ui + platform::OffThread::kBackgroundNiceness));
        QCOMPARE(::getpriority(PRIO_PROCESS, ::gettid()), ui);
    }

    // A decoded picture drawn smaller than it is: image() gives it at once
    // at full size; it is scaled on a worker thread to the size it is drawn
    // at, and what the view draws then is what a view with the pixmap draws
    // once it has its copy; a paint before the worker is done scales
    // nothing: it draws the picture stretched, as the pixmap view's first
    // paint does; a picture set meanwhile wins; a view gone meanwhile is
    // left alone.
    void decodedPictureScaledOffTheUiThread_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("paintAtOnce");
        QTest::addColumn<bool>("setMeanwhile");
        QTest::addColumn<bool>("viewGoes");
        const int fill = int(platform::ContentMode::ScaleToFill);
        const int aspectFill = int(platform::ContentMode::ScaleAspectFill);
        const int aspectFit = int(platform::ContentMode::ScaleAspectFit);
        QTest::newRow("fill") << fill << false << false << false;
        QTest::newRow("aspect fill, clipped") << aspectFill << false << false << false;
        QTest::newRow("aspect fit") << aspectFit << false << false << false;
        QTest::newRow("painted before the worker is done") << fill << true << false << false;
        QTest::newRow("another picture set meanwhile") << fill << false << true << false;
        QTest::newRow("view gone meanwhile") << fill << false << false << true;
    }
    void decodedPictureScaledOffTheUiThread()
    {
        QFETCH(int, mode);
        QFETCH(bool, paintAtOnce);
        QFETCH(bool, setMeanwhile);
        QFETCH(bool, viewGoes);
        const QImage picture = gradientPicture(QImage::Format_ARGB32_Premultiplied);
        const QPixmap other = Images::named(QStringLiteral("btn_back"));
        auto makeView = [mode] {
            auto *view = new platform::ImageView(QRect(0, 0, 147, 104), nullptr);
            view->setContentMode(platform::ContentMode(mode));
            view->setClipsToBounds(true);
            return view;
        };
        QPointer<platform::ImageView> view = makeView();
        view->setImageNamed(QStringLiteral("menu_1"));
        view->setImage(picture);
        QCOMPARE(view->image().size(), picture.size());
        QCOMPARE(view->sizeHint(), picture.size());
        // The reference: the same picture as a pixmap.
        std::unique_ptr<platform::ImageView> reference(makeView());
        reference->setImage(setMeanwhile ? other : QPixmap::fromImage(picture));
        QImage stretched;
        if (paintAtOnce) {
            stretched = view->grab().toImage();
            QCOMPARE(stretched, reference->grab().toImage());
        }
        if (setMeanwhile)
            view->setImage(other);
        letWorkersFinish(view, viewGoes);
        if (viewGoes) {
            QVERIFY(view.isNull());
            return;
        }
        const QImage settled = settledGrab(*reference);
        QCOMPARE(view->grab().toImage(), settled);
        // The first paint was not the scaled copy.
        if (paintAtOnce)
            QVERIFY(stretched != settled);
        QCOMPARE(view->image().cacheKey() == other.cacheKey(), setMeanwhile);
        delete view.data();
    }

    // A loaded picture (one the shared cache holds under its address) drawn
    // smaller than it is: once scaled the view lets go of its full-size
    // copy. image() and a larger size read it back from the cache; when the
    // cache has lost it (or holds another picture under the address) the
    // view still shows the scaled one. Without an address the view keeps
    // its copy.
    void loadedPictureLetGoOnceScaled_data()
    {
        QTest::addColumn<QString>("cacheState");
        QTest::addColumn<bool>("withKey");
        QTest::newRow("in memory") << "memory" << true;
        QTest::newRow("on disk only") << "disk" << true;
        QTest::newRow("gone from the cache") << "gone" << true;
        QTest::newRow("another picture under the address") << "other" << true;
        QTest::newRow("no address: kept") << "gone" << false;
    }
    void loadedPictureLetGoOnceScaled()
    {
        QFETCH(QString, cacheState);
        QFETCH(bool, withKey);
        platform::ImageCache *cache = platform::ImageLoader::shared().cache();
        QVERIFY(cache);
        const QString key = QStringLiteral("http://127.0.0.1:1/let-go/%1.png").arg(QTest::currentDataTag());
        const QImage picture = gradientPicture(QImage::Format_RGB32);
        cache->store(picture, key);
        cache->finishDiskWrites();

        QPointer<platform::ImageView> view = new platform::ImageView(QRect(0, 0, 147, 104), nullptr);
        if (withKey)
            view->setImage(picture, key);
        else
            view->setImage(picture);
        letWorkersFinish(view, false);
        platform::ImageView reference(QRect(0, 0, 147, 104), nullptr);
        reference.setImage(QPixmap::fromImage(picture));
        const QImage settled = settledGrab(reference);
        QCOMPARE(view->grab().toImage(), settled);

        if (cacheState == QLatin1String("disk")) {
            cache->clearMemory();
        } else if (cacheState == QLatin1String("gone")) {
            cache->remove(key);
        } else if (cacheState == QLatin1String("other")) {
            cache->store(QImage(64, 64, QImage::Format_RGB32), key);
            cache->finishDiskWrites();
        }
        const bool readBack = cacheState == QLatin1String("memory") || cacheState == QLatin1String("disk") || !withKey;
        // At its size it draws what it drew, whatever the cache holds; its
        // own size stays the picture's, for layouts.
        QCOMPARE(view->grab().toImage(), settled);
        QCOMPARE(view->sizeHint(), picture.size());
        QVERIFY(view->hasImage());
        // Drawn larger later: read back (off the UI thread from the disk
        // store) and scaled anew when the cache has it.
        view->resize(320, 200);
        reference.resize(320, 200);
        const QImage larger = settledGrab(reference);
        if (readBack)
            QTRY_COMPARE(view->grab().toImage(), larger);
        else
            QVERIFY(!view->grab().toImage().isNull());
        const QImage shown = view->image().toImage();
        if (readBack) {
            QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), picture);
        } else {
            // Let go of: what is left is the scaled picture.
            QCOMPARE(shown.size(), QSize(147, 104));
        }
        delete view.data();
        cache->remove(key);
    }
};

QTEST_MAIN(TestImages)
#include "tst_images.moc"
