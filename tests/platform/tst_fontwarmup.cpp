// The launch's font warm-up and the first screen that waits for it. The
// warm-up is one per process, so the cases run in order: nothing asked for,
// then a warm-up asked for at a window's first frame.
#include "platform/FontWarmup.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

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
} // namespace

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
