#include "platform/ImagesAhead.h"

#include "platform/ImageDecoder.h"
#include "platform/Images.h"
#include "platform/OffThread.h"

#include <QHash>
#include <QList>
#include <QResource>
#include <QSet>
#include <QThread>

#include <future>
#include <mutex>
#include <utility>

#include <png.h>

namespace platform {

namespace {

struct Ahead
{
    std::mutex mutex;
    QSet<QString> asked; // files the thread decodes, until taken
    QHash<QString, QImage> pictures; // decoded, until taken
    // Last, so that at exit the thread has ended before the rest goes.
    std::shared_future<void> done;
};

Ahead &ahead()
{
    static Ahead state;
    return state;
}

} // namespace

void ImagesAhead::start(const QStringList &names)
{
    // The calling thread is Qt's main thread: settled before another starts.
    QThread::currentThread();
    ensureResources();
    Ahead &state = ahead();
    std::lock_guard lock(state.mutex);
    if (state.done.valid())
        return;
    QList<std::pair<QString, qreal>> files;
    for (const QString &name : names) {
        qreal ratio = 1;
        const QString file = Images::fileAtRatioOne(Images::resourcePath(name), &ratio);
        if (file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) && !state.asked.contains(file)) {
            files.append({file, ratio});
            state.asked.insert(file);
        }
    }
    state.done = std::async(std::launch::async, [files, &state] {
                     for (const auto &[file, ratio] : files) {
                         const QResource resource(file);
                         QImage image = decodePng(resource.uncompressedData());
                         image.setDevicePixelRatio(ratio);
                         std::lock_guard lock(state.mutex);
                         state.pictures.insert(file, std::move(image));
                     }
                 }).share();
}

void ImagesAhead::prepareReaders()
{
    static bool started = false;
    if (std::exchange(started, true))
        return;
    // A transparent 1 × 1 PNG (encoding one here would load the plugins on
    // this thread).
    static const char kDot[] = "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06"
                               "\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0bIDAT\x78\x9c\x63\x60\x00\x02\x00"
                               "\x00\x05\x00\x01\x7a\x5e\xab\x3f\x00\x00\x00\x00IEND\xae\x42\x60\x82";
    const QByteArray png = QByteArray::fromRawData(kDot, sizeof(kDot) - 1);
    OffThread::workers()->start([png] {
        OffThread::runInBackground();
        QImage::fromData(png);
    });
}

QImage ImagesAhead::take(const QString &file)
{
    Ahead &state = ahead();
    std::shared_future<void> done;
    {
        std::lock_guard lock(state.mutex);
        if (!state.asked.contains(file))
            return {};
        done = state.done;
    }
    done.wait();
    std::lock_guard lock(state.mutex);
    state.asked.remove(file);
    return state.pictures.take(file);
}

QImage ImagesAhead::decodePng(const QByteArray &data)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.constData(), size_t(data.size())))
        return {};
    if (!ImageDecoder::acceptsSize(png.width, png.height)) {
        png_image_free(&png);
        return {};
    }
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // QImage's 32-bit pixels (0xAARRGGBB) in memory order; opaque pictures
    // get alpha 255.
    png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage image(int(png.width), int(png.height), QImage::Format_ARGB32);
    if (image.isNull()
        || !png_image_finish_read(&png, nullptr, image.bits(), png_int_32(image.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        return {};
    }
    if (!alpha) {
        image.reinterpretAsFormat(QImage::Format_RGB32);
        return image;
    }
    // Premultiplied by hand: QImage's own conversion may hand pieces of a
    // large picture to Qt's thread pool, a QObject this thread must not make.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qPremultiply(line[x]);
    }
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

} // namespace platform
