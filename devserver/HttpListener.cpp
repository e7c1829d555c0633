#include "HttpListener.h"

#include "ServerLog.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kAcceptRetryMs = 500;
// Accepted in one go before the event loop gets its turn again.
constexpr int kAcceptBatch = 64;
// Connections the kernel completes and queues before they are accepted
// (it caps this at net.core.somaxconn).
constexpr int kListenBacklog = 4096;

} // namespace

HttpListener::HttpListener(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
    , m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    m_retry->setInterval(kAcceptRetryMs);
    connect(m_retry, &QTimer::timeout, this, &HttpListener::resumeSoon);
}

HttpListener::~HttpListener() = default;

quint16 HttpListener::listen(const QHostAddress &address, quint16 port)
{
    // QTcpServer binds and listens; its own accepting stays off (it would
    // retry a failing accept() at once, again and again).
    m_server->setListenBacklogSize(kListenBacklog);
    if (!m_server->listen(address, port))
        return 0;
    m_server->pauseAccepting();
    m_notifier = new QSocketNotifier(m_server->socketDescriptor(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &HttpListener::acceptPending);
    return m_server->serverPort();
}

QHostAddress HttpListener::address() const
{
    return m_server->serverAddress();
}

quint16 HttpListener::port() const
{
    return m_server->serverPort();
}

void HttpListener::resumeSoon()
{
    if (!m_paused || !m_notifier || m_held)
        return;
    m_notifier->setEnabled(true);
    acceptPending();
}

void HttpListener::setHeld(bool held)
{
    if (m_held == held || !m_notifier)
        return;
    m_held = held;
    updateNotifier();
    if (m_held)
        return;
    if (m_paused)
        resumeSoon(); // tries the descriptors again
    else
        acceptPending();
}

void HttpListener::updateNotifier()
{
    m_notifier->setEnabled(!m_paused && !m_held);
}

void HttpListener::pause(const QString &reason)
{
    ++m_failedAccepts;
    m_notifier->setEnabled(false);
    m_retry->start();
    if (m_paused)
        return;
    m_paused = true;
    ServerLog::write(QStringLiteral("cannot accept connections (%1); paused until a connection closes").arg(reason));
    Q_EMIT pausedChanged(true);
}

void HttpListener::acceptPending()
{
    const int listening = int(m_server->socketDescriptor());
    for (int i = 0; i < kAcceptBatch; ++i) {
        const int fd = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM) {
                pause(QString::fromLocal8Bit(std::strerror(error)));
                return;
            }
            // ECONNABORTED and the like: that one is gone, try the next.
            if (error == EINTR || error == ECONNABORTED || error == EPROTO)
                continue;
            // EAGAIN: nothing is waiting. The kernel takes the descriptor
            // before it looks at the queue, so a descriptor was free: the
            // connections that were waiting have gone while paused.
            if (error == EAGAIN)
                resume();
            return;
        }
        resume();
        Q_EMIT accepted(fd);
        if (m_held)
            return;
    }
}

void HttpListener::resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    m_retry->stop();
    updateNotifier();
    ServerLog::write(QStringLiteral("accepting connections again"));
    Q_EMIT pausedChanged(false);
}
