#pragma once

namespace platform {

class PhotoBrowser;

// The owner of a photo browser: it decides what the browser's buttons do.
// Implementers should be QObjects: the browser then never calls a delegate
// that has been destroyed.
class PhotoBrowserDelegate
{
public:
    virtual ~PhotoBrowserDelegate() = default;
    // "完成" was tapped; the owner usually hides the browser.
    virtual void photoBrowserDonePressed(PhotoBrowser *browser) = 0;
    // The action button of the photo at `index` was tapped.
    virtual void photoBrowserActionButtonPressed(PhotoBrowser *browser, int index) = 0;
};

} // namespace platform
