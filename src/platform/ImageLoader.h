#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <utility>

namespace platform {

class ImageCache;
class HttpRequest;

// `error` is empty on success; on failure `image` is null.
using ImageCallback = std::function<void(const QImage &image, const QString &error)>;

// Remote pictures: memory cache, then disk cache (read and decoded on a
// worker thread), then a download, which is stored in the cache (memory and
// disk) under the address text. Answers that are not pictures, are cut
// short, declare huge dimensions or exceed ImageDecoder's size limit fail.
// Concurrent loads of one address (and one width, for loadScaledToWidth) are
// one load: one disk read, one download, one decode (and redraw) and one
// store, whose outcome every caller gets. Callbacks run on the main thread;
// a callback whose context object is gone is dropped (the load itself goes
// on, so its picture is stored for the next caller).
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
    // The same, but a downloaded picture is redrawn `width` wide (height in
    // proportion, smaller pictures enlarged) on the worker thread that
    // decodes it, and the redrawn picture is what is stored and answered. A
    // picture already in the cache under the address is answered as it is.
    void loadScaledToWidth(const QString &address, int width, QObject *context, ImageCallback callback);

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
    // Downloads started, and downloads decoded (and redrawn), so far.
    int downloadCount() const { return m_downloads; }
    int decodeCount() const { return m_decodes; }
    // Loads under way (each serving one or more callers).
    int loadsInFlight() const { return int(m_waiting.size()); }

private:
    struct Waiter
    {
        QPointer<QObject> context;
        bool hasContext = false;
        ImageCallback callback;
    };
    // One load under way: the cache key and the width the picture is redrawn
    // at (0: as decoded).
    using Flight = std::pair<QString, int>;
    void start(const QString &key, const QUrl &url, int width, QObject *context, ImageCallback callback);
    void startWithPlaceholder(const QString &key, const QUrl &url, QObject *view,
                              const QString &placeholderName,
                              std::function<void(const QPixmap &)> setPicture, ImageCallback completion);
    void download(const Flight &flight, const QUrl &url);
    void finished(const Flight &flight, const QImage &image, const QString &error);

    ImageCache *m_cache = nullptr;
    QHash<Flight, QList<Waiter>> m_waiting;
    int m_timeoutMs = kDefaultTimeoutMs;
    int m_downloads = 0;
    int m_decodes = 0;
};

} // namespace platform
