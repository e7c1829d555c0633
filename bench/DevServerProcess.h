#pragma once

// The development server as a child process on a loopback port, for the
// benchmark programs (BROKER_DEVSERVER_PATH names its executable). It is
// stopped when this object goes. The application's server is another
// machine: when the benchmark is held to some of the processors (taskset)
// and others are online, the server runs on those others, so that its work
// does not take the processors the application is measured on.
#include <sched.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

class DevServerProcess
{
public:
    // Starts it on `port` (0: a free one) with an in-memory store and waits
    // until it accepts connections.
    bool start(quint16 port = 0)
    {
        if (port == 0) {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return false;
            port = probe.serverPort();
        }
        m_port = port;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(BROKER_DEVSERVER_PATH),
                        {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                         QStringLiteral("--memory"), QStringLiteral("--quiet")});
        if (!m_process.waitForStarted(5000))
            return false;
        keepOffOurProcessors(pid_t(m_process.processId()));
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (socket.waitForConnected(200))
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    ~DevServerProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000))
                m_process.kill();
            m_process.waitForFinished(1000);
        }
    }
    quint16 port() const { return m_port; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/broker").arg(m_port); }

private:
    static void keepOffOurProcessors(pid_t server)
    {
        cpu_set_t ours;
        CPU_ZERO(&ours);
        if (sched_getaffinity(0, sizeof ours, &ours) != 0)
            return;
        cpu_set_t others;
        CPU_ZERO(&others);
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        for (int cpu = 0; cpu < online && cpu < CPU_SETSIZE; ++cpu)
            if (!CPU_ISSET(cpu, &ours))
                CPU_SET(cpu, &others);
        if (CPU_COUNT(&others) > 0)
            sched_setaffinity(server, sizeof others, &others);
    }

    QProcess m_process;
    quint16 m_port = 0;
};
