// The launch's font warm-up and the first screen that waits for it. The
// warm-up is one per process, so the cases run in order: nothing asked for,
// then a warm-up asked for at a window's first frame.
#include "platform/FontWarmup.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Calls `onPaint` at each paint event of `widget`.
class PaintSpy : public QObject
{
public:
    PaintSpy(QWidget *widget, std::function<void()> onPaint)
        : m_onPaint(std::move(onPaint))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_onPaint();
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

// The file of the face the text engine takes Chinese from (the fallback of
// the default sans-serif for a Han character).
QByteArray hanFaceFile()
{
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>("sans-serif"));
    FcCharSet *han = FcCharSetCreate();
    FcCharSetAddChar(han, 0x5BA2); // 客
    FcPatternAddCharSet(pattern, FC_CHARSET, han);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    QByteArray path;
    FcResult result = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8 *file = nullptr;
        FcCharSet *covered = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
            && FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch && FcCharSetHasChar(covered, 0x5BA2))
            path = reinterpret_cast<const char *>(file);
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(han);
    FcPatternDestroy(pattern);
    return path;
}

// The share of `path`'s pages in the page cache; < 0 when it cannot be told.
double cachedShare(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status {};
    double share = -1;
    if (::fstat(fd, &status) == 0 && status.st_size > 0) {
        void *map = ::mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const size_t page = size_t(::sysconf(_SC_PAGESIZE));
            std::vector<unsigned char> pages((size_t(status.st_size) + page - 1) / page);
            if (::mincore(map, size_t(status.st_size), pages.data()) == 0)
                share = double(std::count_if(pages.begin(), pages.end(), [](unsigned char p) { return p & 1; }))
                    / double(pages.size());
            ::munmap(map, size_t(status.st_size));
        }
    }
    ::close(fd);
    return share;
}

void dropFromPageCache(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}
} // namespace

class TestFontWarmup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: the reading ahead is once per process, as main asks for it.
    void theChineseFaceIsReadBackIntoThePageCache()
    {
        const QByteArray file = hanFaceFile();
        if (file.isEmpty())
            QSKIP("no face with Chinese on this machine");
        // As after a while unused: the kernel gave the pages to others.
        dropFromPageCache(file);
        if (cachedShare(file) > 0.1)
            QSKIP("the face's pages are held by another process");
        platform::FontWarmup::readConfigurationAhead();
        // All of it, not only the first megabytes of the file.
        QTRY_COMPARE_WITH_TIMEOUT(cachedShare(file), 1.0, 10000);
    }

    void withoutAWarmupTheScreenIsBuiltAtOnce()
    {
        QObject context;
        int calls = 0;
        platform::FontWarmup::afterFirstScreenFonts(&context, [&calls] { ++calls; });
        QCOMPARE(calls, 1);
    }

    void theFirstScreenWaitsForItsFonts()
    {
        // As the application's window: a view covers it, so the window
        // itself gets no paint event; the first paint of the view is its
        // first frame.
        QWidget window;
        window.resize(320, 568);
        auto *cover = new QWidget(&window);
        cover->setGeometry(window.rect());
        cover->setAutoFillBackground(true);
        cover->setAttribute(Qt::WA_OpaquePaintEvent);
        bool coverPainted = false;
        bool startedAtFirstPaint = false;
        PaintSpy spy(cover, [&] {
            if (!coverPainted)
                startedAtFirstPaint = platform::FontWarmup::hasStarted();
            coverPainted = true;
        });
        platform::FontWarmup::startAfterFirstPaint(&window);
        QVERIFY(!platform::FontWarmup::hasStarted());
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(coverPainted, 10000);
        // Started by the first frame itself, not by the fallback a second later.
        QVERIFY(startedAtFirstPaint);

        QObject context;
        int calls = 0;
        bool readyWhenCalled = false;
        bool allDoneWhenCalled = true;
        platform::FontWarmup::afterFirstScreenFonts(&context, [&] {
            ++calls;
            platform::FontWarmup *warmup = platform::FontWarmup::start();
            readyWhenCalled = warmup && warmup->isFirstScreenReady();
            allDoneWhenCalled = warmup && warmup->isDone();
        });
        // A screen whose owner is gone before the fonts are ready is not built.
        auto gone = std::make_unique<QObject>();
        int goneCalls = 0;
        platform::FontWarmup::afterFirstScreenFonts(gone.get(), [&goneCalls] { ++goneCalls; });
        gone.reset();
        QCOMPARE(calls, 0);

        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 10000);
        QVERIFY(readyWhenCalled);
        QCOMPARE(goneCalls, 0);

        // The rest of the sizes come later, after the first screen's passes.
        QVERIFY(!allDoneWhenCalled);
        QPointer<platform::FontWarmup> warmup = platform::FontWarmup::start();
        QVERIFY(warmup);
        QTRY_VERIFY_WITH_TIMEOUT(warmup->isDone(), 10000);
        QCOMPARE(calls, 1);

        // Once ready, a later screen is built at once.
        int later = 0;
        platform::FontWarmup::afterFirstScreenFonts(&context, [&later] { ++later; });
        QCOMPARE(later, 1);
    }
};

QTEST_MAIN(TestFontWarmup)
#include "tst_fontwarmup.moc"
