// The launch's font warm-up and the first screen that waits for it. The
// warm-up is one per process, so the cases run in order: nothing asked for,
// then a warm-up asked for at a window's first frame.
#include "platform/FontWarmup.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

class TestFontWarmup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutAWarmupTheScreenIsBuiltAtOnce()
    {
        QObject context;
        int calls = 0;
        platform::FontWarmup::afterFirstScreenFonts(&context, [&calls] { ++calls; });
        QCOMPARE(calls, 1);
    }

    void theFirstScreenWaitsForItsFonts()
    {
        QWidget window;
        window.resize(320, 568);
        platform::FontWarmup::startAfterFirstPaint(&window);
        window.show();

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
