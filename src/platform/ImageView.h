#pragma once

#include "platform/View.h"

#include <QPixmap>
#include <QUrl>

#include <functional>

namespace platform {

// How a picture fills an image view.
enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// Shows one picture. Like the platform's image view it does not take touches
// unless user interaction is turned on (needed for tap recognisers).
class ImageView : public View
{
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);
    ImageView(const QRect &frame, QWidget *parent);
    ~ImageView() override;

    void setImage(const QPixmap &picture);
    // A decoded picture (a loaded or stored one): kept as it is, and, when
    // the view draws it smaller, scaled to the size it is drawn at on a
    // worker thread; the view repaints once that is ready, so that painting
    // it is a copy. image() gives the picture at once; a paint before the
    // scaled picture is there draws the picture stretched (no paint scales).
    void setImage(const QImage &picture);
    // The same for a picture the shared image cache holds under `cacheKey`
    // (a loaded one): once the view holds it scaled to the size it is drawn
    // at, it lets go of its own full-size copy and reads the picture back
    // from the cache when it needs it again (image(), a larger size).
    void setImage(const QImage &picture, const QString &cacheKey);
    QPixmap image() const;
    // Whether a picture is shown (cheaper than image().isNull()).
    bool hasImage() const { return m_hasSource || !m_image.isNull(); }
    // A key that changes whenever the shown picture does (cheaper than
    // image().cacheKey()).
    qint64 pictureKey() const { return m_hasSource ? m_sourceId : m_image.cacheKey(); }
    // Changes with every picture given to the view (set, named, loaded or
    // its load started): a load that finds it changed comes too late.
    quint64 pictureSerial() const { return m_loadSerial; }
    // A picture from the resources by name ("btn_back", "menu_1.png");
    // a name that names no picture clears the view.
    void setImageNamed(const QString &name);
    // The same for a picture not on screen at once: it is read and decoded
    // on a worker thread and shown when ready, unless another picture was
    // set or loaded meanwhile.
    void loadImageNamed(const QString &name);
    void setHighlightedImage(const QPixmap &picture);
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

    void setContentMode(ContentMode mode);
    ContentMode contentMode() const { return m_contentMode; }
    // Round: corner radius of half the smaller side, clipped.
    void setCircular(bool circular);

    // Loads a remote picture through the image cache: the placeholder (by
    // picture name; empty or unknown shows nothing) at once, the picture when
    // it arrives. `completion` gets the picture (null on failure) and an
    // error text; it is not called once this view is gone.
    using ImageCompletion = std::function<void(const QPixmap &image, const QString &error)>;
    void setImageWithURL(const QString &url, const QString &placeholderName = QString(),
                         ImageCompletion completion = {});
    void setImageWithURL(const QUrl &url, const QString &placeholderName = QString(),
                         ImageCompletion completion = {});

    // A picture from the resources by name, with or without ".png"; null when
    // there is none.
    static QPixmap imageNamed(const QString &name);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Shows a pixmap picture (no decoded picture kept).
    void showPixmap(const QPixmap &picture);
    // Where a picture of `imageSize` (in points) is drawn in the view.
    QRectF targetRect(const QSizeF &imageSize) const;

    // The decoded picture at full size: m_source, else read back from the
    // cache under m_sourceKey (its memory, and its disk store when
    // `fromDisk`); null when neither has it.
    QImage fullSource(bool fromDisk) const;
    // `stored` when it is this view's picture.
    QImage sameSource(QImage stored) const;
    // Reads the picture back from the disk store off the UI thread and
    // repaints with it.
    void readSourceBack();
    // Scales `full` (the picture `key`) to `drawn` pixels on a worker
    // thread, once per key and size, and repaints with it.
    void scaleOffThread(const QImage &full, const QSize &drawn, qint64 key);
    // Drops the scaling under way (another picture is shown).
    void cancelScaling();
    // Lets go of the full-size picture once the scaled one stands for it.
    void reduceSource();

    // The picture as a pixmap; made from m_source when first asked.
    mutable QPixmap m_image;
    // The picture set as a decoded image, when it was (m_hasSource): its
    // size, pixel ratio and identity stay when the image itself is let go.
    QImage m_source;
    bool m_hasSource = false;
    QSize m_sourcePixels;
    qreal m_sourceRatio = 1.0;
    qint64 m_sourceId = 0;
    // The shared image cache's key for the picture; empty when it is not
    // known to be there, and then the view keeps its own copy.
    QString m_sourceKey;
    // The picture being read back from the disk store (its m_sourceId).
    qint64 m_readingBack = 0;
    QPixmap m_highlightedImage;
    // The shown picture scaled down to the size it is drawn at, so that a
    // large picture is resampled once rather than on every paint.
    QPixmap m_scaled;
    qint64 m_scaledKey = 0;
    // The latest scaling started on a worker thread, and what it makes.
    quint64 m_scaleSerial = 0;
    qint64 m_scalingKey = 0;
    QSize m_scalingSize;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    bool m_highlighted = false;
    bool m_circular = false;
    quint64 m_loadSerial = 0;
};

} // namespace platform
