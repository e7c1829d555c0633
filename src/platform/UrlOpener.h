#pragma once

#include <QList>
#include <QUrl>

namespace platform {

// Opens links ("tel://…", "itms-services://…", web pages) with the
// desktop's handler. In recording mode, and always while QStandardPaths test
// mode is on, nothing is opened; the URLs are kept and can be read back.
class UrlOpener
{
public:
    static bool open(const QUrl &url);
    // Whether web pages have a handler here: $BROWSER is set, or xdg-mime
    // names a handler for http links (asked once). While recording or in
    // test mode the answer is yes unless a test set it.
    static bool hasWebBrowser();
    static void setWebBrowserAvailable(bool available);
    // Back to asking the desktop.
    static void forgetWebBrowser();

    static void setRecording(bool recording);
    static bool isRecording();
    static QList<QUrl> openedUrls();
    static void clearOpenedUrls();
};

} // namespace platform
