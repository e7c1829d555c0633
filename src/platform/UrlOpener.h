#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

// Opens links ("tel://…", "itms-services://…", web pages) with the
// desktop's handler. In recording mode, and always while QStandardPaths test
// mode is on, nothing is opened; the URLs are kept and can be read back.
class UrlOpener
{
public:
    // Hands the link to the desktop; true when the hand-over started (the
    // desktop's opener may still find no program for it).
    static bool open(const QUrl &url);
    // Hands the link to the desktop and tells `done` whether a program took
    // it. The desktop is asked first whether a program handles the link's
    // scheme (hasProgramFor): with none, the answer is false at once and
    // nothing is run (the opener itself can take seconds to find that out).
    // Otherwise the desktop's opener (xdg-open) is run and its exit
    // awaited, so that "no method available" comes back as false; an
    // opener still running after kHandOverMs has started a program that
    // stays (true). `done` runs later on this thread, never at once, and
    // not once `context` is gone. Recording and test mode: true unless the
    // scheme was marked as having no program.
    static void open(const QUrl &url, QObject *context, std::function<void(bool opened)> done);
    static constexpr int kHandOverMs = 3000;
    // Asks the desktop whether a program handles links of `scheme`: web
    // links have one when hasWebBrowser() says so; other schemes when
    // xdg-mime names a default handler for "x-scheme-handler/<scheme>".
    // `done` gets Yes, No, or Unknown when the desktop cannot be asked (no
    // xdg-mime, or the query itself failed); a query that gives no answer
    // within kQueryMs is No.
    // `done` runs later on this thread, never at once.
    enum class Handler { No, Yes, Unknown };
    static void hasProgramFor(const QString &scheme, QObject *context, std::function<void(Handler)> done);
    static constexpr int kQueryMs = 10000;
    // Recording and test mode: links of `scheme` find no program.
    static void setNoProgramFor(const QString &scheme, bool none = true);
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
