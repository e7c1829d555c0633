#pragma once

#include "platform/DelegatePointer.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>

namespace platform {

class ImagePicker;
class ViewController;

// Hears the end of a pick. The picker has closed its own screens by then.
class ImagePickerDelegate
{
public:
    virtual ~ImagePickerDelegate() = default;
    // `edited` is the square the user cropped when editing is allowed, the
    // original picture otherwise.
    virtual void imagePickerDidFinishPicking(ImagePicker *picker, const QImage &original,
                                             const QImage &edited) = 0;
    virtual void imagePickerDidCancel(ImagePicker *picker) = 0;
};

// The photo picker. On this desktop the photo library is a picture-file
// chooser (pictures only) and there is no camera: isSourceTypeAvailable
// (Camera) is false, so screens fall back to the library as they do on a
// phone without one. With editing allowed, a chosen picture goes through a
// square crop screen (ImageCropViewController).
//
// Screens create pickers through create(), so tests can hand out a double
// (setFactory()). A picker answers after present() returns, never inside
// it, and never calls a delegate that is gone; it deletes itself after it
// has answered.
class ImagePicker : public QObject
{
    Q_OBJECT
public:
    enum class SourceType { PhotoLibrary, Camera };
    using Factory = std::function<ImagePicker *(QObject *parent)>;

    explicit ImagePicker(QObject *parent = nullptr);
    ~ImagePicker() override;

    // From the installed factory, else the file-chooser picker.
    static ImagePicker *create(QObject *parent = nullptr);
    // Replaces the factory; an empty one restores the file chooser.
    static void setFactory(Factory factory);
    static bool isSourceTypeAvailable(SourceType type);

    SourceType sourceType() const { return m_sourceType; }
    void setSourceType(SourceType type) { m_sourceType = type; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    void setDelegate(ImagePickerDelegate *delegate) { m_delegate = delegate; }
    ImagePickerDelegate *delegate() const { return m_delegate.get(); }

    // Shows the picker over `presenter`.
    virtual void present(ViewController *presenter) = 0;

    // A photo sheet's answer on a screen: a picker made by create(), on the
    // camera when `wantsCamera` and there is one, else on the photo library,
    // shown over the screen's navigation controller (or the screen itself).
    static ImagePicker *presentForScreen(ViewController *screen, ImagePickerDelegate *delegate, bool wantsCamera,
                                         bool allowsEditing);

    // The centred square of a picture (the crop screen's starting frame).
    static QImage centredSquare(const QImage &image);

protected:
    // Report the pick (or the cancel) to the delegate and delete the picker.
    void finishPicking(const QImage &original, const QImage &edited);
    void finishCancelled();

private:
    SourceType m_sourceType = SourceType::PhotoLibrary;
    bool m_allowsEditing = false;
    bool m_finished = false;
    DelegatePointer<ImagePickerDelegate> m_delegate;
};

} // namespace platform
