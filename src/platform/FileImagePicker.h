#pragma once

#include "platform/ImagePicker.h"

namespace platform {

// The desktop's photo library: the file dialog, pictures only; then, when
// editing is allowed, the square crop screen presented over the opener. A
// file that is no readable picture is reported with a notice and counts as
// a cancel.
class FileImagePicker : public ImagePicker
{
    Q_OBJECT
public:
    explicit FileImagePicker(QObject *parent = nullptr);
    ~FileImagePicker() override;

    void present(ViewController *presenter) override;

    // The file dialog's name filter.
    static QString pictureFilter();

private:
    void fileChosen(const QString &path);

    QPointer<ViewController> m_presenter;
};

} // namespace platform
