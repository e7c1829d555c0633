#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {
struct OpenerState
{
    bool recording = false;
    QList<QUrl> opened;
    // -1: not asked yet.
    int webBrowser = -1;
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

bool UrlOpener::hasWebBrowser()
{
    // Tests (recording, or QStandardPaths test mode) have a browser unless
    // they say otherwise.
    if (state().webBrowser < 0 && (state().recording || QStandardPaths::isTestModeEnabled()))
        return true;
    if (state().webBrowser < 0) {
        bool found = !qEnvironmentVariableIsEmpty("BROWSER");
        if (!found && !QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
            QProcess query;
            query.start(QStringLiteral("xdg-mime"),
                        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/http")});
            if (query.waitForFinished(2000))
                found = !query.readAllStandardOutput().trimmed().isEmpty();
        }
        state().webBrowser = found ? 1 : 0;
    }
    return state().webBrowser == 1;
}

void UrlOpener::setWebBrowserAvailable(bool available)
{
    state().webBrowser = available ? 1 : 0;
}

void UrlOpener::forgetWebBrowser()
{
    state().webBrowser = -1;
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
