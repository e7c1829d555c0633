#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <cstdint>

class QWidget;

namespace platform {
class ImageView;
}

// Start-up timing for the start-up benchmark; off unless the environment
// variable BROKER_STARTUP_PROBE names a milestone:
//
//   frame  the first frame of the top-level window has been drawn
//   tabs   the first frame of the tab screen with its tabs built (not only
//          the launch picture) has been drawn
//   home   the home tab shows its project cards and every card on screen
//          has drawn its own picture (not the placeholder)
//
// When the milestone is reached the probe prints one line on standard output
//
//   startup-probe: <milestone> main=<ns> app=<ns> launched=<ns> done=<ns>
//                  appcpu=<ns> launchedcpu=<ns>
//
// (times of the steady clock, CLOCK_MONOTONIC, in nanoseconds: entry of
// main, QApplication made, launch finished, milestone reached; then the
// main thread's processor time, CLOCK_THREAD_CPUTIME_ID, when the
// QApplication was made and when the launch finished) and quits the
// application. The parent process compares them with its own clock
// reading taken just before it started the process.
//
// Without the variable `install` returns null and nothing is watched.
class StartupProbe : public QObject
{
    Q_OBJECT
public:
    enum class Milestone { FirstFrame, Tabs, Home };

    // The steady clock now, in nanoseconds.
    static std::int64_t now();
    // The calling thread's processor time, in nanoseconds.
    static std::int64_t threadCpu();

    // Installs a probe on the running application when BROKER_STARTUP_PROBE
    // asks for one; `mainEntered` is the clock at the start of main.
    static StartupProbe *install(std::int64_t mainEntered);

    StartupProbe(Milestone milestone, std::int64_t mainEntered, QObject *parent = nullptr);

    // The launch has finished (the delegate returned).
    void markLaunched()
    {
        m_launched = now();
        m_launchedCpu = threadCpu();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void afterPaint();
    bool homeDrawn() const;
    void report();

    Milestone m_milestone;
    std::int64_t m_mainEntered;
    std::int64_t m_appMade;
    std::int64_t m_launched = 0;
    std::int64_t m_appMadeCpu;
    std::int64_t m_launchedCpu = 0;
    bool m_checkQueued = false;
    bool m_reported = false;
    // A drawn tab bar item has been painted (the tabs are built).
    bool m_tabsPainted = false;
    // The picture each watched image view last painted (its cache key).
    QHash<const QWidget *, qint64> m_paintedPicture;
};
