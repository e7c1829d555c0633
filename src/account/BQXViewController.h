#pragma once

#include "platform/ImagePicker.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

namespace platform {
class Button;
class ImageView;
class Label;
}

// The scan-and-encode screen: decodes the shown picture ("sweep"), encodes
// the typed text as a QR code with "icon3.jpg" over its centre ("make"),
// steps through sample pictures ("see") and scans with the camera decoder.
// The code is built on a worker thread and shown when it is ready.
// This desktop has no camera: the scan button says so and reads a picture
// file instead, which goes through the same result handling.
class BQXViewController : public platform::ViewController,
                          public platform::TextFieldDelegate,
                          public platform::ImagePickerDelegate
{
    Q_OBJECT
public:
    explicit BQXViewController(QObject *parent = nullptr);
    ~BQXViewController() override;

    QStringList imageNames() const { return m_imageNames; }
    QImage image() const { return m_image; }

    void sweep();
    void make();
    void see();
    void captureTouch();
    // A decoded text from the camera decoder (here: a picture file).
    void captureResult(const QString &result);

    bool textFieldShouldReturn(platform::TextField *textField) override;
    void imagePickerDidFinishPicking(platform::ImagePicker *picker, const QImage &original,
                                     const QImage &edited) override;
    void imagePickerDidCancel(platform::ImagePicker *picker) override;

    // The position of "see" for the whole process (starts at the second name).
    static void resetSeePosition();

protected:
    void viewDidLoad() override;

private:
    void showImage(const QImage &picture);

    QPointer<platform::Button> m_captureBt;
    QPointer<platform::ImageView> m_img;
    QPointer<platform::Label> m_message;
    QPointer<platform::TextField> m_txt;
    QImage m_image;
    // Counts the pictures asked for; a code built off the UI thread is
    // shown only while it is the latest.
    quint64 m_pictureSerial = 0;
    QStringList m_imageNames;
    bool m_capturing = false;
};
