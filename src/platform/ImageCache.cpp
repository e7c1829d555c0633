#include "platform/ImageCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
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
{
}

ImageCache &ImageCache::shared()
{
    auto &slot = sharedSlot();
    if (!slot)
        slot = std::make_unique<ImageCache>(standardDiskFolder());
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
    const QString path = diskPathForKey(key);
    if (!QFile::exists(path))
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    m_memory.insert(key, new QImage(image), costOf(image));
    return image;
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
    if (!QDir().mkpath(m_folder))
        return;
    QSaveFile file(diskPathForKey(key));
    if (!file.open(QIODevice::WriteOnly))
        return;
    if (image.save(&file, "PNG"))
        file.commit();
    else
        file.cancelWriting();
}

void ImageCache::remove(const QString &key)
{
    m_memory.remove(key);
    if (!m_folder.isEmpty())
        QFile::remove(diskPathForKey(key));
}

void ImageCache::clearMemory()
{
    m_memory.clear();
}

void ImageCache::clearDisk()
{
    if (m_folder.isEmpty())
        return;
    QDir dir(m_folder);
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString &name : files)
        dir.remove(name);
}

} // namespace platform
