/*
 * Registers a factory that builds these fakes and keeps the last presented one in a guarded
 * pointer that becomes null when it is destroyed. The test then finishes picking or cancels on it.
 */
#include "support/FakeImagePicker.h"

FakeImagePicker::FakeImagePicker(QObject *parent)
    : platform::ImagePicker(parent)
{
}

void FakeImagePicker::install()
{
    platform::ImagePicker::setFactory([](QObject *parent) { return new FakeImagePicker(parent); });
}

void FakeImagePicker::uninstall()
{
    platform::ImagePicker::setFactory({});
}

FakeImagePicker *FakeImagePicker::last()
{
    return s_last;
}

void FakeImagePicker::present(platform::ViewController *)
{
    ++presentCalls;
    s_last = this;
}

void FakeImagePicker::pick(const QImage &picture)
{
    finishPicking(picture, allowsEditing() ? centredSquare(picture) : picture);
}

void FakeImagePicker::cancel()
{
    finishCancelled();
}
