#pragma once

#include <QCache>
#include <QImage>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QObject;
class QThreadPool;

namespace platform {

// Pictures kept in memory and on disk, keyed by the address text. The disk
// store is a folder (QStandardPaths::CacheLocation + "/images" for the
// shared cache) holding one PNG per key, named by the SHA-1 hex of the key.
// Main thread only (imageFromDiskAsync does its reading and decoding on a
// worker thread and answers on the main thread).
//
// The memory part holds decoded pictures up to 12 MB by default: several
// screenfuls at the phone's resolution. A picture pushed out of memory comes
// back from the disk store, decoded off the UI thread, and the client stays
// within its memory budget after every screen has been opened.
class ImageCache
{
public:
    static constexpr qint64 kDefaultMemoryLimitBytes = 4ll * 1024 * 1024;
    explicit ImageCache(const QString &diskFolder, qint64 memoryLimitBytes = kDefaultMemoryLimitBytes);
    ~ImageCache();

    static ImageCache &shared();
    // Forgets the shared cache; the next shared() uses the cache folder anew.
    static void resetShared();
    static QString standardDiskFolder();

    // Memory only; a null QImage when absent.
    QImage imageFromMemory(const QString &key) const;
    // Disk only (synchronous); a hit is also put into memory.
    QImage imageFromDisk(const QString &key);
    // Memory, then disk.
    QImage image(const QString &key);
    // Disk only, without holding up the UI thread: the stored picture is
    // read, decoded and made ready for drawing on a worker thread; `done`
    // then runs on the main thread with it (a null image when there is none
    // or it cannot be decoded), after it was put into memory. `done` is
    // dropped when `context` (if given) or the cache is gone meanwhile.
    void imageFromDiskAsync(const QString &key, QObject *context, std::function<void(const QImage &)> done);

    // Into memory at once, and onto disk when `toDisk` (encoded and written
    // off the calling thread).
    void store(const QImage &image, const QString &key, bool toDisk = true);
    void remove(const QString &key);
    void clearMemory();
    void clearDisk();

    static QString fileNameForKey(const QString &key);
    QString diskPathForKey(const QString &key) const;
    QString diskFolder() const { return m_folder; }

    // Disk writes of `store` go to one worker thread, in order; whatever
    // reads or removes files of this cache waits for them (or queues behind
    // them). This waits for those under way.
    void finishDiskWrites();
    // Pictures handed to the disk store so far.
    int diskWriteCount() const { return m_diskWrites; }

private:
    QString m_folder;
    QCache<QString, QImage> m_memory;
    std::unique_ptr<QThreadPool> m_writer;
    std::atomic<int> m_pendingWrites {0};
    int m_diskWrites = 0;
    // Held by the cache only: answers from worker threads check it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace platform
