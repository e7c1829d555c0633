#include "platform/ImageCache.h"
#include "platform/ImageScaling.h"
#include "platform/ImageView.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
