/*
 * Writes each line to standard output unless one atomic flag, on from the start, has been switched
 * off by setEnabled().
 */
#include "ServerLog.h"

#include <QTextStream>

#include <atomic>

namespace {
std::atomic_bool g_enabled{true};
}

void ServerLog::write(const QString &line)
{
    if (!g_enabled)
        return;
    QTextStream out(stdout);
    out << line << Qt::endl;
}

void ServerLog::setEnabled(bool enabled)
{
    g_enabled = enabled;
}

bool ServerLog::isEnabled()
{
    return g_enabled;
}
