#include "platform/ImageCache.h"
#include "platform/ImageScaling.h"
#include "platform/ImageView.h"
#include "platform/OffThread.h"
#include "shell/MobileData.h"

#include <QFile>

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

// A photo-like picture (gradient plus shapes) so PNG coding does real work.
QImage samplePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(27, 186, 21));
    gradient.setColorAt(1, QColor(235, 92, 33));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    for (int i = 0; i < 40; ++i)
        painter.drawEllipse(QPoint((i * 97) % width, (i * 53) % height), 20 + i, 10 + i);
    return image;
}

const QString kKey = QStringLiteral("http://127.0.0.1:8092/broker/upload/house/1280.png");

void BM_MemoryHit(benchmark::State &state)
{
    QTemporaryDir dir;
    platform::ImageCache cache(dir.path());
    cache.store(samplePicture(640, 960), kKey, false);
    for (auto _ : state) {
        QImage image = cache.imageFromMemory(kKey);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_MemoryHit);

void BM_DiskHit(benchmark::State &state)
{
    QTemporaryDir dir;
    platform::ImageCache cache(dir.path());
    cache.store(samplePicture(640, 960), kKey, true);
    for (auto _ : state) {
        cache.clearMemory();
        QImage image = cache.imageFromDisk(kKey);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_DiskHit)->Unit(benchmark::kMillisecond);

// The UI thread's own processor time, so that other work on a busy machine
// (and the worker thread itself) does not count.
qint64 uiThreadNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// What a disk hit costs the UI thread: asking for the picture, then taking
// the decoded picture from the worker and handing it to a view. The reading
// and decoding in between run on a worker thread and are not counted.
void BM_DiskHitUiThread(benchmark::State &state)
{
    QTemporaryDir dir;
    platform::ImageCache cache(dir.path());
    cache.store(samplePicture(640, 960), kKey, true);
    platform::ImageView view(QRect(0, 0, 320, 480), nullptr);
    qint64 askNs = 0;
    qint64 handOverNs = 0;
    for (auto _ : state) {
        cache.clearMemory();
        qint64 uiNs = 0;
        bool done = false;
        const qint64 asked = uiThreadNs();
        cache.imageFromDiskAsync(kKey, nullptr, [&](const QImage &image) {
            const qint64 handOver = uiThreadNs();
            view.setImage(image);
            uiNs += uiThreadNs() - handOver;
            handOverNs += uiThreadNs() - handOver;
            done = true;
        });
        uiNs += uiThreadNs() - asked;
        askNs += uiThreadNs() - asked;
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(double(uiNs) / 1e9);
    }
    // The two parts, in milliseconds per hit.
    const double hits = double(qMax<qint64>(1, state.iterations()));
    state.counters["ask_ms"] = double(askNs) / 1e6 / hits;
    state.counters["handover_ms"] = double(handOverNs) / 1e6 / hits;
}
BENCHMARK(BM_DiskHitUiThread)->UseManualTime()->Unit(benchmark::kMillisecond);

// Notes the picture a view shows each time it is painted.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(platform::ImageView *view)
        : m_view(view)
    {
        view->installEventFilter(this);
    }
    qint64 paintedKey = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view && event->type() == QEvent::Paint)
            paintedKey = m_view->pictureKey();
        return false;
    }

private:
    platform::ImageView *m_view;
};

// A picture already on disk, shown as the screens show one: through
// MobileData::imageCacheWithURL into a project card's picture view (147 ×
// 104, clipped, in a shown window), and everything the UI thread does for
// it until the view has painted it: the placeholder and the request
// ("request"), then every pass of the event loop until the view's paint
// with the picture is done ("delivery": hand-overs, further work on the UI
// thread, the paint itself, "paint" being that paint's own share).
// Reading, decoding and scaling on worker threads are not counted, nor is
// waiting (the thread's own processor time).
void BM_CachedPictureToFirstPaint(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path()));
    platform::ImageCache::resetShared();
    platform::ImageCache &cache = platform::ImageCache::shared();
    // A project picture as the server sends it (480 × 300), stored 640 wide.
    cache.store(samplePicture(640, 400), kKey, true);
    QWidget window;
    window.resize(320, 568);
    auto *view = new platform::ImageView(QRect(10, 10, 147, 104), &window);
    view->setClipsToBounds(true);
    window.show();
    QCoreApplication::processEvents();
    PaintWatch watch(view);
    qint64 requestNs = 0;
    qint64 deliveryNs = 0;
    for (auto _ : state) {
        cache.clearMemory();
        view->setImage(QPixmap());
        view->repaint();
        qint64 iterationNs = 0;
        const qint64 asked = uiThreadNs();
        MobileData::sharedInstance().imageCacheWithURL(kKey, view, QStringLiteral("default_houseimg"));
        iterationNs += uiThreadNs() - asked;
        requestNs += uiThreadNs() - asked;
        const qint64 placeholder = view->pictureKey();
        // Until the view has painted a picture that is not the placeholder.
        while (watch.paintedKey == placeholder || watch.paintedKey == 0) {
            const qint64 before = uiThreadNs();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            deliveryNs += uiThreadNs() - before;
            iterationNs += uiThreadNs() - before;
        }
        watch.paintedKey = 0;
        state.SetIterationTime(double(iterationNs) / 1e9);
    }
    const double hits = double(qMax<qint64>(1, state.iterations()));
    state.counters["request_ms"] = double(requestNs) / 1e6 / hits;
    state.counters["delivery_ms"] = double(deliveryNs) / 1e6 / hits;
    state.counters["total_ms"] = double(requestNs + deliveryNs) / 1e6 / hits;
    platform::ImageCache::resetShared();
}
BENCHMARK(BM_CachedPictureToFirstPaint)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// A paint for a size the view holds no scaled copy for: a view showing a
// decoded picture (640 × 400, as a project picture comes) in a shown window
// is resized, between 147 × 104 and 160 × 113, and painted at once (through
// grab(), which keeps what the paint drew): "paint_ms" is its wall time (the
// UI thread waits for whatever the paint waits for), "paint_cpu_ms" the UI
// thread's processor time in it; then the copy for the new size is made and
// drawn ("copy_ui_ms", the UI thread's processor time from the paint until
// it is drawn; the scaling on a worker thread is not counted).
// "scaled_in_paint" is the share of paints that drew the final copy at once,
// that is, scaled inside the paint (goal: 0); on one processor the wall time
// also holds the worker's scaling, which takes the processor from the paint.
void BM_PaintForANewSize(benchmark::State &state)
{
    QWidget window;
    window.resize(320, 568);
    auto *view = new platform::ImageView(QRect(10, 10, 147, 104), &window);
    view->setClipsToBounds(true);
    view->setImage(samplePicture(640, 400));
    window.show();
    platform::OffThread::waitForDone();
    QCoreApplication::processEvents();
    qint64 paintNs = 0;
    qint64 paintCpuNs = 0;
    qint64 copyNs = 0;
    int scaledInPaint = 0;
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        view->resize(larger ? QSize(160, 113) : QSize(147, 104));
        QElapsedTimer wall;
        wall.start();
        const qint64 paintCpu = uiThreadNs();
        const QImage first = view->grab().toImage();
        const qint64 paint = wall.nsecsElapsed();
        const qint64 cpu = uiThreadNs() - paintCpu;
        paintNs += paint;
        paintCpuNs += cpu;
        qint64 ui = cpu;
        platform::OffThread::waitForDone();
        const qint64 copyCpu = uiThreadNs();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ui += uiThreadNs() - copyCpu;
        copyNs += ui;
        if (view->grab().toImage() == first)
            ++scaledInPaint;
        state.SetIterationTime(double(paint) / 1e9);
    }
    const double paints = double(qMax<qint64>(1, state.iterations()));
    state.counters["paint_ms"] = double(paintNs) / 1e6 / paints;
    state.counters["paint_cpu_ms"] = double(paintCpuNs) / 1e6 / paints;
    state.counters["copy_ui_ms"] = double(copyNs) / 1e6 / paints;
    state.counters["scaled_in_paint"] = double(scaledInPaint) / paints;
}
BENCHMARK(BM_PaintForANewSize)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_ScaleTo640(benchmark::State &state)
{
    const QImage source = samplePicture(1280, 960);
    for (auto _ : state) {
        QImage scaled = platform::ImageScaling::scaledToWidth(source, 640);
        benchmark::DoNotOptimize(scaled);
    }
}
BENCHMARK(BM_ScaleTo640)->Unit(benchmark::kMillisecond);

} // namespace
