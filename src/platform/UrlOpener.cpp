#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QStandardPaths>

namespace platform {

namespace {
struct OpenerState
{
    bool recording = false;
    QList<QUrl> opened;
};
OpenerState &state()
{
    static OpenerState s;
    return s;
}
} // namespace

bool UrlOpener::open(const QUrl &url)
{
    if (!url.isValid())
        return false;
    // Tests (QStandardPaths test mode) never start a real handler.
    if (state().recording || QStandardPaths::isTestModeEnabled()) {
        state().opened.append(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

void UrlOpener::setRecording(bool recording)
{
    state().recording = recording;
}

bool UrlOpener::isRecording()
{
    return state().recording;
}

QList<QUrl> UrlOpener::openedUrls()
{
    return state().opened;
}

void UrlOpener::clearOpenedUrls()
{
    state().opened.clear();
}

} // namespace platform
