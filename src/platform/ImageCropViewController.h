#pragma once

#include "platform/ViewController.h"

#include <QImage>

namespace platform {

// The square crop of the photo picker: the picture fitted into the screen
// with a square frame the user drags into place; "选取" reports the square
// of the picture under the frame, "取消" reports a cancel. Either closes
// the screen.
class ImageCropViewController : public ViewController
{
    Q_OBJECT
public:
    explicit ImageCropViewController(const QImage &picture, QObject *parent = nullptr);
    ~ImageCropViewController() override;

    QImage picture() const { return m_picture; }
    // The frame in picture pixels (a square as large as the shorter side).
    QRect cropRect() const { return m_cropRect; }
    // Moves the frame by `delta` picture pixels, kept inside the picture.
    void moveCropRect(const QPoint &delta);
    QImage croppedImage() const { return m_picture.copy(m_cropRect); }

    void choose();
    void cancel();

Q_SIGNALS:
    void cropped(const QImage &square);
    void cancelled();

protected:
    void viewDidLoad() override;

private:
    class CropArea;
    void close();

    QImage m_picture;
    QRect m_cropRect;
    bool m_answered = false;
};

} // namespace platform
