#include "platform/ImageCache.h"

#include "platform/ImageDecoder.h"
#include "platform/OffThread.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>

namespace platform {

namespace {
std::unique_ptr<ImageCache> &sharedSlot()
{
    static std::unique_ptr<ImageCache> slot;
    return slot;
}

qint64 costOf(const QImage &image)
{
    return qMax<qint64>(1, image.sizeInBytes());
}
} // namespace

ImageCache::ImageCache(const QString &diskFolder, qint64 memoryLimitBytes)
    : m_folder(diskFolder)
    , m_memory(memoryLimitBytes)
    , m_writer(std::make_unique<QThreadPool>())
{
    m_writer->setMaxThreadCount(1);
}

ImageCache::~ImageCache()
{
    finishDiskWrites();
}

void ImageCache::finishDiskWrites()
{
    m_writer->waitForDone();
}

// Run as the application object goes (a post routine): a picture still
// being written is finished while Qt's image writers are there. Left to the
// shared cache's own end, among the process's exit-time destructors, the
// encoder could run on after the writers' global state is gone.
static void finishSharedDiskWrites()
{
    if (auto &slot = sharedSlot())
        slot->finishDiskWrites();
}

ImageCache &ImageCache::shared()
{
    auto &slot = sharedSlot();
    if (!slot) {
        slot = std::make_unique<ImageCache>(standardDiskFolder());
        qRemovePostRoutine(finishSharedDiskWrites);
        qAddPostRoutine(finishSharedDiskWrites);
    }
    return *slot;
}

void ImageCache::resetShared()
{
    sharedSlot().reset();
}

QString ImageCache::standardDiskFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

QString ImageCache::fileNameForKey(const QString &key)
{
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString ImageCache::diskPathForKey(const QString &key) const
{
    return m_folder + QLatin1Char('/') + fileNameForKey(key);
}

QImage ImageCache::imageFromMemory(const QString &key) const
{
    const QImage *image = m_memory.object(key);
    return image ? *image : QImage();
}

QImage ImageCache::imageFromDisk(const QString &key)
{
    if (m_folder.isEmpty())
        return {};
    finishDiskWrites();
    const QString path = diskPathForKey(key);
    if (!QFile::exists(path))
        return {};
    QImage image = ImageDecoder::decodeFile(path);
    if (image.isNull())
        return {};
    m_memory.insert(key, new QImage(image), costOf(image));
    return image;
}

void ImageCache::imageFromDiskAsync(const QString &key, QObject *context, std::function<void(const QImage &)> done)
{
    if (!done)
        return;
    QObject *app = QCoreApplication::instance();
    if (m_folder.isEmpty() || !app) {
        done(imageFromDisk(key));
        return;
    }
    const QString path = diskPathForKey(key);
    const std::weak_ptr<bool> alive = m_alive;
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    // Behind the pending writes, so a picture just stored is found.
    QThreadPool *pool = m_pendingWrites.load() > 0 ? m_writer.get() : nullptr;
    // No context for the answer itself: the picture goes into memory even
    // when the caller has gone.
    OffThread::run<QImage>(
        nullptr, [path] { return ImageDecoder::readyForDrawing(ImageDecoder::decodeFile(path)); },
        [this, key, alive, guard, hasContext, done = std::move(done)](const QImage &image) {
            if (alive.expired())
                return;
            if (!image.isNull())
                m_memory.insert(key, new QImage(image), costOf(image));
            if (hasContext && guard.isNull())
                return;
            done(image);
        },
        pool);
}

QImage ImageCache::image(const QString &key)
{
    const QImage memory = imageFromMemory(key);
    return memory.isNull() ? imageFromDisk(key) : memory;
}

void ImageCache::store(const QImage &image, const QString &key, bool toDisk)
{
    if (image.isNull())
        return;
    m_memory.insert(key, new QImage(image), costOf(image));
    if (!toDisk || m_folder.isEmpty())
        return;
    ++m_pendingWrites;
    ++m_diskWrites;
    m_writer->start([this, image, folder = m_folder, path = diskPathForKey(key)] {
        OffThread::runInBackground();
        // The fastest zlib level: PNG stays lossless, the file is about a
        // third larger and the encoding takes half the time.
        constexpr int kFastPngQuality = 80;
        if (QDir().mkpath(folder)) {
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                if (image.save(&file, "PNG", kFastPngQuality))
                    file.commit();
                else
                    file.cancelWriting();
            }
        }
        --m_pendingWrites;
    });
}

void ImageCache::remove(const QString &key)
{
    m_memory.remove(key);
    finishDiskWrites();
    if (!m_folder.isEmpty())
        QFile::remove(diskPathForKey(key));
}

void ImageCache::clearMemory()
{
    m_memory.clear();
}

void ImageCache::clearDisk()
{
    finishDiskWrites();
    if (m_folder.isEmpty())
        return;
    QDir dir(m_folder);
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString &name : files)
        dir.remove(name);
}

} // namespace platform
