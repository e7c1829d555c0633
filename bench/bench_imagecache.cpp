#include "platform/ImageCache.h"
#include "platform/ImageScaling.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

BENCHMARK_MAIN();
