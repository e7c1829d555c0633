#pragma once

#include <QHostAddress>
#include <QObject>

class QSocketNotifier;
class QTcpServer;
class QTimer;

// A listening TCP socket whose accepting this server does itself, so that
// running out of file descriptors cannot make it spin: at the limit it
// stops accepting, logs that once, and tries again when one of its
// connections closes (resumeSoon()) or after a short pause. Its listen
// queue is long (kListenBacklog), so a burst of connects waits there
// instead of having its SYNs dropped and retried a second later.
//
//   HttpListener listener;
//   connect(&listener, &HttpListener::accepted, this, [](qintptr fd) { … });
//   listener.listen(QHostAddress::LocalHost, 8092);
class HttpListener : public QObject
{
    Q_OBJECT
public:
    explicit HttpListener(QObject *parent = nullptr);
    ~HttpListener() override;

    // The bound port, 0 when listening failed.
    quint16 listen(const QHostAddress &address, quint16 port);
    QHostAddress address() const;
    quint16 port() const;

    bool isPaused() const { return m_paused; }
    // While held (the server has all the connections it takes), new
    // connections wait in the listen queue.
    void setHeld(bool held);
    bool isHeld() const { return m_held; }
    // accept() calls that failed for want of descriptors since the start.
    qint64 failedAccepts() const { return m_failedAccepts; }
    // A descriptor may be free again: accept now if paused.
    void resumeSoon();

Q_SIGNALS:
    // A new connected socket (non-blocking); the receiver owns it.
    void accepted(qintptr descriptor);
    void pausedChanged(bool paused);

private:
    void acceptPending();
    void pause(const QString &reason);
    void resume();
    void updateNotifier();

    QTcpServer *m_server = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_retry = nullptr;
    bool m_paused = false;
    bool m_held = false;
    qint64 m_failedAccepts = 0;
};
