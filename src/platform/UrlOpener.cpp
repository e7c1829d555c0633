#include "platform/UrlOpener.h"

#include "platform/CallbackGuard.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace platform {

namespace {
struct OpenerState
{
    bool recording = false;
    QList<QUrl> opened;
    // -1: not asked yet.
    int webBrowser = -1;
    // Schemes that find no program (recording and test mode).
    QSet<QString> noProgram;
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

void UrlOpener::open(const QUrl &url, QObject *context, std::function<void(bool opened)> done)
{
    const CallbackGuard guard(context);
    // Told once, on a later pass, while the context lives.
    auto tell = std::make_shared<std::function<void(bool)>>(
        [guard, done = std::move(done)](bool opened) {
            if (guard.allows() && done)
                done(opened);
        });
    auto later = [tell](bool opened) {
        QTimer::singleShot(0, QCoreApplication::instance(), [tell, opened] {
            if (*tell) {
                auto once = std::move(*tell);
                *tell = nullptr;
                once(opened);
            }
        });
    };
    if (!url.isValid()) {
        later(false);
        return;
    }
    if (openerState().recording || QStandardPaths::isTestModeEnabled()) {
        openerState().opened.append(url);
        later(!openerState().noProgram.contains(url.scheme().toLower()));
        return;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        later(QDesktopServices::openUrl(url));
        return;
    }
    // The opener's exit tells whether a program took the link; a process
    // left running (the program itself, on desktops where the opener waits
    // for it) is not ended: it deletes itself when it finishes.
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(process, &QProcess::finished, process, [process, later](int code, QProcess::ExitStatus status) {
        later(status == QProcess::NormalExit && code == 0);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, later](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            later(false);
            process->deleteLater();
        }
    });
    QTimer::singleShot(kHandOverMs, process, [later] { later(true); });
    process->start();
}

void UrlOpener::setNoProgramFor(const QString &scheme, bool none)
{
    if (none)
        openerState().noProgram.insert(scheme.toLower());
    else
        openerState().noProgram.remove(scheme.toLower());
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
