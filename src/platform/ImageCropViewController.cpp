/*
 * Shows a picture scaled to fit, with a square frame in picture pixels that the user drags over
 * it, and answers once with either the square under the frame or a cancel. The controller owns the
 * picture and the frame. CropArea converts between widget points and picture pixels: it draws from
 * cropRect() and feeds pointer movement back through moveCropRect(). choose() and cancel() share a
 * one-time flag, and each dismisses the screen before it signals.
 */
#include "platform/ImageCropViewController.h"

#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

// Draws the fitted picture, dims what lies outside the frame and moves the
// frame with the pointer.
class ImageCropViewController::CropArea : public QWidget
{
public:
    CropArea(ImageCropViewController *owner, QWidget *parent)
        : QWidget(parent)
        , m_owner(owner)
    {
        setObjectName(QStringLiteral("cropArea"));
    }

    // Picture pixels per widget point, and where the picture lies.
    QRectF pictureRect() const
    {
        // Fits the picture inside the widget, keeps its proportions and centres it. For example, a
        // 2000×1000 picture in a 400×600 area becomes 400×200, placed at (0, 200).
        const QSizeF size = QSizeF(m_owner->picture().size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
        return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        const QRectF target = pictureRect();
        painter.drawImage(target, m_owner->picture());
        // This is widget points per picture pixel, and the qMax keeps a null picture from dividing
        // by zero. In the 2000×1000 example the scale is 0.2, so the starting crop (500, 0, 1000,
        // 1000) is drawn as the frame (100, 200, 200, 200).
        const double scale = target.width() / qMax(1, m_owner->picture().width());
        const QRect crop = m_owner->cropRect();
        const QRectF frame(target.x() + crop.x() * scale, target.y() + crop.y() * scale, crop.width() * scale,
                           crop.height() * scale);
        QPainterPath outside;
        outside.addRect(target);
        QPainterPath inside;
        inside.addRect(frame);
        // Only the picture outside the frame is dimmed; the margins around the fitted picture stay
        // plain black.
        painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 140));
        painter.setPen(QPen(Qt::white, 1));
        // The half-pixel inset keeps the one-pixel line on the frame's own pixels instead of
        // straddling its edge.
        painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    void mousePressEvent(QMouseEvent *event) override { m_last = event->position(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const double scale = pictureRect().width() / qMax(1, m_owner->picture().width());
        // Pointer movement is divided by the scale to turn it into picture pixels: at scale 0.2, a
        // 10-point drag moves the frame by 50 pixels.
        const QPointF delta = (event->position() - m_last) / qMax(scale, 0.0001);
        m_last = event->position();
        m_owner->moveCropRect(delta.toPoint());
        update();
    }

private:
    ImageCropViewController *m_owner;
    QPointF m_last;
};

ImageCropViewController::ImageCropViewController(const QImage &picture, QObject *parent)
    : ViewController(parent)
    , m_picture(picture)
{
    // This is the largest square that fits, centred: for 2000×1000 it is side 1000 at (500, 0).
    const int side = qMin(picture.width(), picture.height());
    m_cropRect = QRect((picture.width() - side) / 2, (picture.height() - side) / 2, side, side);
}

ImageCropViewController::~ImageCropViewController() = default;

void ImageCropViewController::moveCropRect(const QPoint &delta)
{
    QRect moved = m_cropRect.translated(delta);
    // The position is clamped so the frame stays inside the picture. The side equals the shorter
    // picture side, so one axis has the range 0 to 0 and the frame only slides along the longer
    // side: for 2000×1000, left runs 0 to 1000 and top stays 0.
    moved.moveLeft(qBound(0, moved.left(), m_picture.width() - moved.width()));
    moved.moveTop(qBound(0, moved.top(), m_picture.height() - moved.height()));
    m_cropRect = moved;
}

void ImageCropViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWidget *root = view();
    setViewBackgroundColor(Qt::black);
    const int width = Device::screenWidth();
    const int height = Device::screenHeight();

    auto *hint = new Label(QRect(0, Device::topHeight(), width, 44), root);
    hint->setText(QStringLiteral("移动和选取"));
    hint->setTextColor(Qt::white);
    hint->setTextAlignment(Qt::AlignCenter);

    auto *area = new CropArea(this, root);
    // The area fills the space between the 44-point hint row and a 60-point bottom strip, which
    // holds the two 40-point-high buttons.
    area->setGeometry(0, Device::topHeight() + 44, width, height - Device::topHeight() - 44 - 60);

    auto *cancelButton = new Button(QRect(10, height - 50, 80, 40), root);
    cancelButton->setTitle(QStringLiteral("取消"));
    cancelButton->setTitleColor(Qt::white);
    connect(cancelButton, &Button::clicked, this, &ImageCropViewController::cancel);
    auto *chooseButton = new Button(QRect(width - 90, height - 50, 80, 40), root);
    chooseButton->setTitle(QStringLiteral("选取"));
    chooseButton->setTitleColor(Qt::white);
    connect(chooseButton, &Button::clicked, this, &ImageCropViewController::choose);
}

void ImageCropViewController::choose()
{
    // The shared flag makes the first of choose() or cancel() the only answer; any later click
    // does nothing.
    if (m_answered)
        return;
    m_answered = true;
    const QImage square = croppedImage();
    close();
    Q_EMIT cropped(square);
}

void ImageCropViewController::cancel()
{
    if (m_answered)
        return;
    m_answered = true;
    close();
    Q_EMIT cancelled();
}

void ImageCropViewController::close()
{
    // Only a presented screen is dismissed; otherwise nothing is dismissed, but the caller still
    // emits its signal.
    if (presentingViewController())
        dismissViewController(true);
}

} // namespace platform
