#include "platform/OffThread.h"

#include <QtTest>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <sys/resource.h>
#include <unistd.h>

// The pieces of work the UI thread hands to Qt's helper threads (split
// fills, blends, scaling) run at the UI thread's priority, also after a
// background worker, whose priority is lowered, scaled a picture large
// enough to be split across those helpers.
//
// Its own program: the helpers must not exist before the worker's picture.
class TestPaintHelpers : public QObject
{
    Q_OBJECT

    static int niceness()
    {
        errno = 0;
        const int value = ::getpriority(PRIO_PROCESS, ::gettid());
        return errno == 0 ? value : -100;
    }

    // The niceness of every helper thread of the global pool: one task on
    // each, handed over from the UI thread, each holding its thread until
    // all have one.
    static QList<int> helperNiceness()
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        const int count = pool->maxThreadCount();
        std::mutex lock;
        std::condition_variable arrived;
        QList<int> values;
        for (int i = 0; i < count; ++i) {
            pool->start([&] {
                std::unique_lock<std::mutex> hold(lock);
                values.append(niceness());
                arrived.notify_all();
                arrived.wait_for(hold, std::chrono::seconds(5), [&] { return values.size() >= count; });
            });
        }
        pool->waitForDone();
        return values;
    }

private Q_SLOTS:
    void piecesOfThePaintRunAtTheUiThreadsPriority()
    {
        const int ui = niceness();
        QVERIFY(ui != -100);
        // Smooth scaling of a picture this large is split across the
        // helpers by the thread that asks for it.
        QImage large(1200, 1200, QImage::Format_ARGB32_Premultiplied);
        large.fill(Qt::darkCyan);
        int worker = ui;
        QSize scaled;
        bool done = false;
        platform::OffThread::run<QSize>(
            nullptr,
            [large, &worker] {
                worker = niceness();
                return large.scaled(300, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).size();
            },
            [&](const QSize &size) {
                scaled = size;
                done = true;
            });
        QTRY_VERIFY(done);
        QCOMPARE(scaled, QSize(300, 300));
        QCOMPARE(worker, qMin(19, ui + platform::OffThread::kBackgroundNiceness));

        const QList<int> helpers = helperNiceness();
        QCOMPARE(helpers.size(), QThreadPool::globalInstance()->maxThreadCount());
        for (int value : helpers)
            QCOMPARE(value, ui);

        // And they stay: a helper let go after a while without work would
        // be made again by whichever thread next hands over a piece.
        QCOMPARE(QThreadPool::globalInstance()->expiryTimeout(), -1);
    }
};

QTEST_MAIN(TestPaintHelpers)
#include "tst_painthelpers.moc"
