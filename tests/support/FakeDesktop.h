#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The desktop's link tools as a test sets them up: a folder that becomes
// the whole PATH while this lives, holding an `xdg-mime` that names the
// handler the test gives (or none, or no `xdg-mime` at all) and an
// `xdg-open` that answers after the delay and with the exit code the test
// gives, leaving a mark when it runs. Link opening is taken out of
// recording mode meanwhile, so that UrlOpener asks these tools.
class FakeDesktop
{
public:
    FakeDesktop();
    ~FakeDesktop();
    FakeDesktop(const FakeDesktop &) = delete;
    FakeDesktop &operator=(const FakeDesktop &) = delete;

    // `xdg-mime query default …` prints `handler` (empty: prints nothing)
    // and exits with `exitCode`.
    void setSchemeHandler(const QString &handler, int exitCode = 0);
    // No `xdg-mime` on the PATH.
    void removeMimeQuery();
    // `xdg-open` exits with `exitCode` after `delayMs`.
    void setOpener(int exitCode, int delayMs = 0);

    // Whether `xdg-open` was started, and with what.
    bool openerRan() const;
    QString openerArgument() const;

private:
    void writeScript(const QString &name, const QByteArray &body);
    QString markPath() const;

    QTemporaryDir m_dir;
    QByteArray m_savedPath;
    bool m_wasRecording = false;
};
