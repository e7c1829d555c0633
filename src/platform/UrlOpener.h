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

    static void setRecording(bool recording);
    static bool isRecording();
    static QList<QUrl> openedUrls();
    static void clearOpenedUrls();
};

} // namespace platform
