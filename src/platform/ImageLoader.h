#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

#include <functional>

namespace platform {

class ImageCache;
class HttpRequest;

// `error` is empty on success; on failure `image` is null.
using ImageCallback = std::function<void(const QImage &image, const QString &error)>;

// Remote pictures: memory cache, then disk cache (read and decoded on a
// worker thread), then a download, which is stored in the cache (memory and
// disk) under the address text. Answers that are not pictures, are cut
// short, declare huge dimensions or exceed ImageDecoder's size limit fail.
// Concurrent loads of one address share one download. Callbacks run on the
// main thread; a callback whose context object is gone is dropped.
class ImageLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit ImageLoader(ImageCache *cache = nullptr, QObject *parent = nullptr);
    ~ImageLoader() override;

    static ImageLoader &shared();

    // A memory hit answers at once (before load returns); a disk hit a
    // moment later from the event loop. The cache key is the address in its
    // encoded text form.
    void load(const QUrl &url, QObject *context, ImageCallback callback);
    // The same, keyed by the address text exactly as given (what the
    // screens hand over); the text is parsed leniently for the download.
    void load(const QString &address, QObject *context, ImageCallback callback);

    // The phone's "load into a view": `setPicture` is called at once with the
    // placeholder picture of that name when one exists (an unknown or empty
    // name shows nothing), then `completion` gets the outcome. Both are
    // dropped once `view` is destroyed.
    void loadWithPlaceholder(const QUrl &url, QObject *view, const QString &placeholderName,
                             std::function<void(const QPixmap &)> setPicture,
                             ImageCallback completion);
    // Keyed by the address text exactly as given.
    void loadWithPlaceholder(const QString &address, QObject *view, const QString &placeholderName,
                             std::function<void(const QPixmap &)> setPicture,
                             ImageCallback completion);

    void setTimeout(int ms) { m_timeoutMs = ms; }
    ImageCache *cache() const;
    // Downloads started so far (for tests).
    int downloadCount() const { return m_downloads; }

private:
    struct Waiter
    {
        QPointer<QObject> context;
        bool hasContext = false;
        ImageCallback callback;
    };
    void start(const QString &key, const QUrl &url, QObject *context, ImageCallback callback);
    void startWithPlaceholder(const QString &key, const QUrl &url, QObject *view,
                              const QString &placeholderName,
                              std::function<void(const QPixmap &)> setPicture, ImageCallback completion);
    void download(const QString &key, const QUrl &url);
    void finished(const QString &key, const QImage &image, const QString &error);

    ImageCache *m_cache = nullptr;
    QHash<QString, QList<Waiter>> m_waiting;
    int m_timeoutMs = kDefaultTimeoutMs;
    int m_downloads = 0;
};

} // namespace platform
