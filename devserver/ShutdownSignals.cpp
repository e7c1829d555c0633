/*
 * Moves SIGTERM, SIGINT and SIGHUP from the signal handler onto the event loop through a connected
 * socket pair. The handler writes the signal number as one byte on one end. A socket notifier on
 * the other end wakes readSignal(), which emits received() and then quits the application.
 * Handlers are installed only after the pair and the notifier exist, and the destructor restores
 * default handling before it closes the sockets.
 */
#include "ShutdownSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] written by the handler, [1] read on the event loop.
int g_signalPipe[2] = {-1, -1};

void onSignal(int signal)
{
    // Only async-signal-safe calls here.
    const unsigned char byte = static_cast<unsigned char>(signal);
    // The result is discarded because a handler has no way to report it.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

ShutdownSignals::ShutdownSignals(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ShutdownSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls the signal interrupts instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

ShutdownSignals::~ShutdownSignals()
{
    // A null notifier means socketpair() failed, so no handler was installed and there is nothing
    // to undo.
    if (!m_notifier)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int s : kSignals)
        ::sigaction(s, &action, nullptr);
    delete m_notifier;
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
}

void ShutdownSignals::readSignal()
{
    unsigned char byte = 0;
    if (::read(g_signalPipe[1], &byte, 1) != 1)
        return;
    Q_EMIT received(byte);
    QCoreApplication::quit();
}
