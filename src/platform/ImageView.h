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
    // scaled picture is there scales it here.
    void setImage(const QImage &picture);
    QPixmap image() const;
    // A key that changes whenever the shown picture does (cheaper than
    // image().cacheKey()).
    qint64 pictureKey() const { return m_source.isNull() ? m_image.cacheKey() : m_source.cacheKey(); }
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

    // The picture as a pixmap; made from m_source when first asked.
    mutable QPixmap m_image;
    // The picture set as a decoded image, when it was.
    QImage m_source;
    QPixmap m_highlightedImage;
    // The shown picture scaled down to the size it is drawn at, so that a
    // large picture is resampled once rather than on every paint.
    QPixmap m_scaled;
    qint64 m_scaledKey = 0;
    // The latest scaling started on a worker thread.
    quint64 m_scaleSerial = 0;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    bool m_highlighted = false;
    bool m_circular = false;
    quint64 m_loadSerial = 0;
};

} // namespace platform
