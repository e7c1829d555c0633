#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT (Ctrl-C) and SIGHUP into a normal end of the event
// loop, so the server's destructors run and the state file is closed
// whole (its write-ahead log folded back in) instead of the process
// dying mid-way. One per process.
//
//   ShutdownSignals signals;   // before app.exec()
class ShutdownSignals : public QObject
{
    Q_OBJECT
public:
    explicit ShutdownSignals(QObject *parent = nullptr);
    ~ShutdownSignals() override;

Q_SIGNALS:
    // Emitted (once per signal) just before the application quits.
    void received(int signal);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
