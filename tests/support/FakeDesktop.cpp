/*
 * Writes fake xdg-mime and xdg-open shell scripts into a temporary folder and makes that folder
 * the whole PATH while the object lives; the destructor restores PATH and UrlOpener's recording
 * flag. setSchemeHandler and setOpener each rewrite one script. The opener script writes its first
 * argument to a mark file, which openerRan and openerArgument read back.
 */
#include "FakeDesktop.h"

#include "platform/UrlOpener.h"

#include <QFile>

namespace {

// A shell word holding `text` as it is.
QByteArray quoted(const QString &text)
{
    QByteArray out = text.toUtf8();
    // Each single quote becomes '\'' (close, escaped quote, reopen), so O'Brien becomes the word
    // 'O'\''Brien'.
    out.replace('\'', "'\\''");
    return '\'' + out + '\'';
}

} // namespace

FakeDesktop::FakeDesktop()
    : m_savedPath(qgetenv("PATH"))
    , m_wasRecording(platform::UrlOpener::isRecording())
{
    Q_ASSERT(m_dir.isValid());
    qputenv("PATH", QFile::encodeName(m_dir.path()));
    platform::UrlOpener::setRecording(false);
    // Defaults are written at once: an xdg-mime that prints nothing and exits 0, and an xdg-open
    // that exits 0 with no delay.
    setSchemeHandler(QString());
    setOpener(0);
}

FakeDesktop::~FakeDesktop()
{
    qputenv("PATH", m_savedPath);
    platform::UrlOpener::setRecording(m_wasRecording);
}

void FakeDesktop::setSchemeHandler(const QString &handler, int exitCode)
{
    QByteArray body;
    if (!handler.isEmpty())
        body += "printf '%s\\n' " + quoted(handler) + "\n";
    body += "exit " + QByteArray::number(exitCode) + "\n";
    writeScript(QStringLiteral("xdg-mime"), body);
}

void FakeDesktop::removeMimeQuery()
{
    QFile::remove(m_dir.filePath(QStringLiteral("xdg-mime")));
}

void FakeDesktop::setOpener(int exitCode, int delayMs)
{
    QByteArray body = "printf '%s' \"$1\" > " + quoted(markPath()) + "\n";
    if (delayMs > 0)
        body += "/bin/sleep " + QByteArray::number(delayMs / 1000.0, 'f', 3) + "\n";
    body += "exit " + QByteArray::number(exitCode) + "\n";
    writeScript(QStringLiteral("xdg-open"), body);
}

bool FakeDesktop::openerRan() const
{
    return QFile::exists(markPath());
}

QString FakeDesktop::openerArgument() const
{
    QFile mark(markPath());
    if (!mark.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(mark.readAll());
}

void FakeDesktop::writeScript(const QString &name, const QByteArray &body)
{
    QFile script(m_dir.filePath(name));
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(script.fileName()));
    script.write("#!/bin/sh\n" + body);
    script.close();
    // Without the owner execute bit, the script found on PATH could not be run.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString FakeDesktop::markPath() const
{
    return m_dir.filePath(QStringLiteral("opened"));
}
