#pragma once

#include <QString>

namespace platform {
class ImageView;
}

// A remote picture in a view that lists reuse: an address through the
// cached image loader of the global state (the placeholder meanwhile), or
// no picture at all for an empty address, so that a download still under
// way for an earlier address never shows up.
class RemotePicture
{
public:
    static void show(platform::ImageView *view, const QString &address, const QString &placeholder);
};
