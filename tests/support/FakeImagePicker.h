#pragma once

#include "platform/ImagePicker.h"

#include <QImage>
#include <QPointer>

// A scripted photo picker: install() makes ImagePicker::create() hand out
// fakes; the test then picks a picture (cropped to its centred square when
// editing is allowed, as the crop screen starts) or cancels.
class FakeImagePicker : public platform::ImagePicker
{
    Q_OBJECT
public:
    explicit FakeImagePicker(QObject *parent = nullptr);

    static void install();
    static void uninstall();
    // The most recently presented fake still alive, or nullptr.
    static FakeImagePicker *last();

    void present(platform::ViewController *presenter) override;
    void pick(const QImage &picture);
    void cancel();

    int presentCalls = 0;

private:
    static inline QPointer<FakeImagePicker> s_last;
};
