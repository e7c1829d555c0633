/*
 * Lets the user pick one local picture through a file dialog and, when editing is allowed and the
 * opener still exists, a square crop screen. present() keeps the opener and shows the dialog; a
 * chosen file goes to fileChosen(), which decodes it and either finishes at once or presents the
 * crop screen. Every outcome ends in finishPicking() or finishCancelled(). The callbacks capture a
 * guarded pointer to the picker, so nothing runs once it is gone.
 */
#include "platform/FileImagePicker.h"

#include "platform/ImageCropViewController.h"
#include "platform/Toast.h"
#include "platform/ViewController.h"

#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>
#include <QTimer>

namespace platform {

FileImagePicker::FileImagePicker(QObject *parent)
    : ImagePicker(parent)
{
}

FileImagePicker::~FileImagePicker() = default;

QString FileImagePicker::pictureFilter()
{
    return QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.gif *.webp)");
}

void FileImagePicker::present(ViewController *presenter)
{
    m_presenter = presenter;
    // With no opener, or an opener whose view is not loaded, the dialog has no parent window.
    QWidget *parentWidget = presenter && presenter->viewIfLoaded() ? presenter->viewIfLoaded()->window() : nullptr;
    auto *dialog = new QFileDialog(parentWidget, QStringLiteral("选择本地照片"),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                   pictureFilter());
    // The dialog deletes itself once closed, accepted or rejected.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    QPointer<FileImagePicker> self(this);
    connect(dialog, &QFileDialog::fileSelected, this, [self](const QString &path) {
        if (self)
            self->fileChosen(path);
    });
    connect(dialog, &QFileDialog::rejected, this, [self] {
        if (self)
            self->finishCancelled();
    });
    // Opened once control returns to the event loop, so present() returns before the dialog shows.
    QTimer::singleShot(0, dialog, [dialog] { dialog->open(); });
}

void FileImagePicker::fileChosen(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so the picture is upright before it is cropped.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        Toast::showTextOnly(QStringLiteral("无法读取这张图片"));
        finishCancelled();
        return;
    }
    // m_presenter is a guarded pointer: an opener deleted while the dialog was up leaves it null,
    // and the picture is then handed over uncropped.
    if (!allowsEditing() || !m_presenter) {
        // Without cropping, the original and the edited picture are the same image.
        finishPicking(picture, picture);
        return;
    }
    auto *crop = new ImageCropViewController(picture);
    QPointer<FileImagePicker> self(this);
    connect(crop, &ImageCropViewController::cropped, this, [self, picture](const QImage &square) {
        if (self)
            self->finishPicking(picture, square);
    });
    connect(crop, &ImageCropViewController::cancelled, this, [self] {
        if (self)
            self->finishCancelled();
    });
    m_presenter->presentViewController(crop, true);
}

} // namespace platform
