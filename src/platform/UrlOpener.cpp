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

namespace {

// `done` wrapped so that it runs once, on a later pass of this thread's
// event loop, and only while `context` lives.
template<typename T>
std::function<void(T)> onceLater(QObject *context, std::function<void(T)> done)
{
    const CallbackGuard guard(context);
    auto pending = std::make_shared<std::function<void(T)>>([guard, done = std::move(done)](T value) {
        if (guard.allows() && done)
            done(value);
    });
    return [pending](T value) {
        QTimer::singleShot(0, QCoreApplication::instance(), [pending, value] {
            if (*pending) {
                auto once = std::move(*pending);
                *pending = nullptr;
                once(value);
            }
        });
    };
}

// Runs the desktop's opener on `url` and tells whether a program took it.
void runOpener(const QString &opener, const QUrl &url, const std::function<void(bool)> &tell)
{
    // The opener's exit tells whether a program took the link; a process
    // left running (the program itself, on desktops where the opener waits
    // for it) is not ended: it deletes itself when it finishes.
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(process, &QProcess::finished, process, [process, tell](int code, QProcess::ExitStatus status) {
        tell(status == QProcess::NormalExit && code == 0);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            tell(false);
            process->deleteLater();
        }
    });
    QTimer::singleShot(UrlOpener::kHandOverMs, process, [tell] { tell(true); });
    process->start();
}

} // namespace

void UrlOpener::open(const QUrl &url, QObject *context, std::function<void(bool opened)> done)
{
    const auto tell = onceLater<bool>(context, std::move(done));
    if (!url.isValid()) {
        tell(false);
        return;
    }
    if (openerState().recording || QStandardPaths::isTestModeEnabled()) {
        openerState().opened.append(url);
        tell(!openerState().noProgram.contains(url.scheme().toLower()));
        return;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        tell(QDesktopServices::openUrl(url));
        return;
    }
    // Only a scheme the desktop names a program for is handed over: the
    // opener's own "no method available" can take seconds on a busy
    // machine, longer than it is given to answer.
    hasProgramFor(url.scheme(), context, [opener, url, tell](Handler handler) {
        if (handler == Handler::No)
            tell(false);
        else
            runOpener(opener, url, tell);
    });
}

void UrlOpener::hasProgramFor(const QString &scheme, QObject *context, std::function<void(Handler)> done)
{
    const auto tell = onceLater<Handler>(context, std::move(done));
    const QString name = scheme.toLower();
    if ((name == QLatin1String("http") || name == QLatin1String("https")) && !qEnvironmentVariableIsEmpty("BROWSER")) {
        tell(Handler::Yes);
        return;
    }
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty()) {
        tell(Handler::Unknown);
        return;
    }
    auto *process = new QProcess;
    process->setProgram(query);
    process->setArguments({QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + name});
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, tell](int code, QProcess::ExitStatus status) {
        // A query that failed could not ask: the opener decides then.
        if (status != QProcess::NormalExit || code != 0)
            tell(Handler::Unknown);
        else
            tell(process->readAllStandardOutput().trimmed().isEmpty() ? Handler::No : Handler::Yes);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            tell(Handler::Unknown);
            process->deleteLater();
        }
    });
    // A query that hangs names no program; ending it lets it delete itself.
    QTimer::singleShot(kQueryMs, process, [process, tell] {
        tell(Handler::No);
        process->kill();
    });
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
