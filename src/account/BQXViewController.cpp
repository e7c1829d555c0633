/*
 * A screen that shows a picture, decodes a barcode from it, encodes the text field's contents as a
 * QR code and cycles through bundled sample pictures. viewDidLoad builds the widgets and shows the
 * first sample. Every picture change bumps m_pictureSerial, so a code finished on a worker thread
 * is shown only if nothing replaced the picture in the meantime. Scanning from the photo library
 * is a toggle held in m_capturing; every outcome of the picker clears it and resets the button
 * title.
 */
#include "account/BQXViewController.h"

#include "platform/BarcodeDecoder.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/Label.h"
#include "platform/OffThread.h"
#include "platform/QrCode.h"
#include "platform/TextField.h"

#include <QGuiApplication>

namespace {
// A function-local static, shared by every instance for the life of the process. It starts at 1
// because viewDidLoad already shows the name at index 0.
int &seePosition()
{
    static int position = 1;
    return position;
}
} // namespace

BQXViewController::BQXViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

BQXViewController::~BQXViewController() = default;

void BQXViewController::resetSeePosition()
{
    // Puts the position back to its start, so the next "see" shows the second sample again.
    seePosition() = 1;
}

void BQXViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget *root = view();
    const int width = platform::Device::screenWidth();
    const int top = platform::Device::topHeight();

    m_txt = new platform::TextField(QRect(10, top + 10, width - 20, 32), root);
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setBorderStyle(platform::TextField::BorderStyle::RoundedRect);
    m_txt->setDelegate(this);
    m_txt->setText(QStringLiteral("漂亮的中文二维码"));

    m_img = new platform::ImageView(QRect(60, top + 50, 200, 200), root);
    m_img->setObjectName(QStringLiteral("img"));
    m_img->setContentMode(platform::ContentMode::ScaleToFill);

    m_message = new platform::Label(QRect(10, top + 260, width - 20, 40), root);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setNumberOfLines(2);
    m_message->setTextAlignment(Qt::AlignCenter);

    const QStringList titles = {QStringLiteral("识别"), QStringLiteral("生成"), QStringLiteral("换图")};
    // The four buttons split the width minus the margins. On a 320-wide screen each is (320 − 40)
    // / 4 = 70 wide, placed at x 10, 87, 164 and 241 with 7-point gaps.
    const int buttonWidth = (width - 40) / 4;
    for (int i = 0; i < 3; ++i) {
        auto *button = new platform::Button(QRect(10 + i * (buttonWidth + 7), top + 310, buttonWidth, 36), root);
        button->setTitle(titles.at(i));
        button->setTitleColor(Qt::white);
        button->setBackgroundColor(QColor(27, 186, 21));
        button->setCornerRadius(5);
        // The index picks the action: 0 decodes, 1 encodes, 2 steps through the samples.
        if (i == 0)
            connect(button, &platform::Button::clicked, this, &BQXViewController::sweep);
        else if (i == 1)
            connect(button, &platform::Button::clicked, this, &BQXViewController::make);
        else
            connect(button, &platform::Button::clicked, this, &BQXViewController::see);
    }
    // The fourth slot uses the same formula with i = 3.
    m_captureBt = new platform::Button(QRect(10 + 3 * (buttonWidth + 7), top + 310, buttonWidth, 36), root);
    m_captureBt->setObjectName(QStringLiteral("captureBt"));
    m_captureBt->setTitle(QStringLiteral("扫一扫"));
    m_captureBt->setTitleColor(Qt::white);
    m_captureBt->setBackgroundColor(QColor(242, 90, 37));
    m_captureBt->setCornerRadius(5);
    connect(m_captureBt, &platform::Button::clicked, this, &BQXViewController::captureTouch);

    m_imageNames = {QStringLiteral("1.png"), QStringLiteral("2.png"), QStringLiteral("3.png"),
                    QStringLiteral("1.jpg"), QStringLiteral("1.gif"), QStringLiteral("2.jpg")};
    showImage(platform::Images::imageNamed(m_imageNames.first()));
}

void BQXViewController::showImage(const QImage &picture)
{
    // A code still being built is not shown over a later picture.
    ++m_pictureSerial;
    // sweep decodes m_image, so it has to follow the picture on screen.
    m_image = picture;
    m_img->setImage(picture);
}

void BQXViewController::sweep()
{
    bool found = false;
    // Decodes the stored image, not the scaled view. When nothing is found the label shows "没扫到".
    const QString text = platform::BarcodeDecoder::decode(m_image, &found);
    m_message->setText(found ? text : QStringLiteral("没扫到"));
}

void BQXViewController::make()
{
    // Filling an 800 × 800 picture would hold up the press: it is built on
    // a worker thread and shown when ready, unless another picture came
    // first.
    const quint64 serial = ++m_pictureSerial;
    // The text and the pixel ratio are read on the UI thread and captured by value, so the worker
    // reads nothing from the screen.
    const QString text = m_txt->text();
    const qreal ratio = qApp->devicePixelRatio();
    platform::OffThread::run<QImage>(
        this,
        [text, ratio] {
            // A null image from the encoder skips the centre picture and reaches the UI callback
            // as null.
            QImage code = platform::QrCode::image(text, 800, platform::QrCode::Level::High);
            if (code.isNull())
                return QImage();
            return platform::QrCode::withCentrePicture(std::move(code),
                                                       platform::Images::imageNamedAt(QStringLiteral("icon3.jpg"), ratio));
        },
        [this, serial, text](const QImage &picture) {
            // The serial check drops a result that a later showImage or make has superseded. The
            // QPointer checks cover widgets that are already gone.
            if (serial != m_pictureSerial || !m_img || !m_txt)
                return;
            if (!picture.isNull())
                showImage(picture);
            else if (m_txt->text() == text)
                // Text typed since is kept.
                m_txt->setText(QStringLiteral("无法生成二维码"));
        });
}

void BQXViewController::see()
{
    int &position = seePosition();
    // Wraps around at the end. With six names, position 6 becomes 0 and "1.png" is shown.
    if (position >= m_imageNames.size())
        position = 0;
    // The post-increment leaves the index of the next name for the following press.
    const QString name = m_imageNames.at(position++);
    showImage(platform::Images::imageNamed(name));
    // The name goes into the field, so a later make encodes it.
    m_txt->setText(name);
}

void BQXViewController::captureTouch()
{
    // A second press stops capturing. The picker is not closed here, but a pick that arrives later
    // is ignored by the m_capturing check below.
    if (m_capturing) {
        m_capturing = false;
        m_captureBt->setTitle(QStringLiteral("扫一扫"));
        return;
    }
    // No camera here: the decoder reads a picture file.
    m_message->setText(QStringLiteral("此设备没有摄像头，请选择一张二维码图片"));
    m_capturing = true;
    m_captureBt->setTitle(QStringLiteral("停止"));
    platform::ImagePicker *picker = platform::ImagePicker::create(this);
    picker->setSourceType(platform::ImagePicker::SourceType::PhotoLibrary);
    picker->setDelegate(this);
    picker->present(this);
}

void BQXViewController::imagePickerDidFinishPicking(platform::ImagePicker *picker, const QImage &original,
                                                    const QImage &edited)
{
    Q_UNUSED(picker)
    Q_UNUSED(edited)
    if (!m_capturing)
        return;
    bool found = false;
    const QString text = platform::BarcodeDecoder::decode(original, &found);
    if (found) {
        // A found text goes through the same path as a camera result, which also resets the
        // capture state.
        captureResult(text);
    } else {
        m_message->setText(QStringLiteral("没扫到"));
        m_capturing = false;
        m_captureBt->setTitle(QStringLiteral("扫一扫"));
    }
}

void BQXViewController::imagePickerDidCancel(platform::ImagePicker *picker)
{
    Q_UNUSED(picker)
    m_capturing = false;
    m_captureBt->setTitle(QStringLiteral("扫一扫"));
}

void BQXViewController::captureResult(const QString &result)
{
    m_message->setText(result);
    m_capturing = false;
    m_captureBt->setTitle(QStringLiteral("扫一扫"));
}

// Returning true lets the return key end editing; nothing is submitted.
bool BQXViewController::textFieldShouldReturn(platform::TextField *textField)
{
    textField->resignFirstResponder();
    return true;
}
