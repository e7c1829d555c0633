/*
 * Makes pickers through a replaceable factory kept in one function-local static, falling back to
 * the file-chooser picker when none is set. presentForScreen sets source, editing and delegate
 * before present(). Subclasses end a pick through finishPicking or finishCancelled, which reach
 * the delegate at most once and then schedule the picker's deletion.
 */
#include "platform/ImagePicker.h"

#include "platform/FileImagePicker.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"

namespace platform {

namespace {
// A function-local static, so create and setFactory share one instance that exists from first use.
ImagePicker::Factory &factory()
{
    static ImagePicker::Factory instance;
    return instance;
}
} // namespace

ImagePicker::ImagePicker(QObject *parent)
    : QObject(parent)
{
}

ImagePicker::~ImagePicker() = default;

ImagePicker *ImagePicker::create(QObject *parent)
{
    // An empty std::function tests false, so after setFactory({}) the file chooser is made again.
    if (factory())
        return factory()(parent);
    return new FileImagePicker(parent);
}

void ImagePicker::setFactory(Factory f)
{
    factory() = std::move(f);
}

bool ImagePicker::isSourceTypeAvailable(SourceType type)
{
    return type == SourceType::PhotoLibrary;
}

ImagePicker *ImagePicker::presentForScreen(ViewController *screen, ImagePickerDelegate *delegate, bool wantsCamera,
                                           bool allowsEditing)
{
    ImagePicker *picker = create(screen);
    // isSourceTypeAvailable answers false for Camera, so this always resolves to the photo
    // library.
    const bool camera = wantsCamera && isSourceTypeAvailable(SourceType::Camera);
    picker->setSourceType(camera ? SourceType::Camera : SourceType::PhotoLibrary);
    picker->setAllowsEditing(allowsEditing);
    picker->setDelegate(delegate);
    ViewController *over = screen->navigationController();
    picker->present(over ? over : screen);
    return picker;
}

QImage ImagePicker::centredSquare(const QImage &image)
{
    if (image.isNull())
        return image;
    const int side = qMin(image.width(), image.height());
    // Example: a 400×300 picture gives side 300 and copy(50, 0, 300, 300); an odd difference
    // rounds the offset down.
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

void ImagePicker::finishPicking(const QImage &original, const QImage &edited)
{
    // m_finished makes the first answer the only one; later calls neither reach the delegate nor
    // schedule a second deletion.
    if (m_finished)
        return;
    m_finished = true;
    if (ImagePickerDelegate *d = m_delegate.get())
        d->imagePickerDidFinishPicking(this, original, edited);
    deleteLater();
}

void ImagePicker::finishCancelled()
{
    if (m_finished)
        return;
    m_finished = true;
    if (ImagePickerDelegate *d = m_delegate.get())
        d->imagePickerDidCancel(this);
    deleteLater();
}

} // namespace platform
