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
OpenerState &openerState()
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
    if (openerState().recording || QStandardPaths::isTestModeEnabled()) {
        openerState().opened.append(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

bool UrlOpener::hasWebBrowser()
{
    // Tests (recording, or QStandardPaths test mode) have a browser unless
    // they say otherwise.
    if (openerState().webBrowser < 0 && (openerState().recording || QStandardPaths::isTestModeEnabled()))
        return true;
    if (openerState().webBrowser < 0) {
        bool found = !qEnvironmentVariableIsEmpty("BROWSER");
        if (!found && !QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
            QProcess query;
            query.start(QStringLiteral("xdg-mime"),
                        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/http")});
            if (query.waitForFinished(2000))
                found = !query.readAllStandardOutput().trimmed().isEmpty();
        }
        openerState().webBrowser = found ? 1 : 0;
    }
    return openerState().webBrowser == 1;
}

void UrlOpener::setWebBrowserAvailable(bool available)
{
    openerState().webBrowser = available ? 1 : 0;
}

void UrlOpener::forgetWebBrowser()
{
    openerState().webBrowser = -1;
}

void UrlOpener::setRecording(bool recording)
{
    openerState().recording = recording;
}

bool UrlOpener::isRecording()
{
    return openerState().recording;
}

QList<QUrl> UrlOpener::openedUrls()
{
    return openerState().opened;
}

void UrlOpener::clearOpenedUrls()
{
    openerState().opened.clear();
}

} // namespace platform
