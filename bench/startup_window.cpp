// The yardstick of the start-up benchmark: a bare Qt Widgets program with a
// window of the application's size (320 × 568) that draws a label and a
// list. With BROKER_STARTUP_PROBE set it prints the same line as the
// application's probe once its first frame is drawn, and quits:
//
//   startup-probe: frame main=<ns> app=<ns> launched=<ns> done=<ns>
//                  appcpu=<ns> launchedcpu=<ns>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace {

std::int64_t now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t threadCpu()
{
    timespec cpu {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return std::int64_t(cpu.tv_sec) * 1000000000 + cpu.tv_nsec;
}

const QEvent::Type kAfterPaintEvent = static_cast<QEvent::Type>(QEvent::User + 1);

// Reports once, after the event loop has finished painting and flushing the
// frame whose first paint event it saw.
class FirstFrame : public QObject
{
public:
    FirstFrame(std::int64_t mainEntered, std::int64_t appMade)
        : m_mainEntered(mainEntered)
        , m_appMade(appMade)
        , m_appMadeCpu(threadCpu())
    {
    }
    std::int64_t launched = 0;
    std::int64_t launchedCpu = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !m_seen) {
            m_seen = true;
            // Posted at high priority, as the application's probe does.
            QCoreApplication::postEvent(this, new QEvent(kAfterPaintEvent), Qt::HighEventPriority);
        }
        return false;
    }

    bool event(QEvent *event) override
    {
        if (event->type() != kAfterPaintEvent)
            return QObject::event(event);
        report();
        return true;
    }

private:
    void report()
    {
        std::printf("startup-probe: frame main=%lld app=%lld launched=%lld done=%lld appcpu=%lld launchedcpu=%lld\n",
                    static_cast<long long>(m_mainEntered), static_cast<long long>(m_appMade),
                    static_cast<long long>(launched), static_cast<long long>(now()),
                    static_cast<long long>(m_appMadeCpu), static_cast<long long>(launchedCpu));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    std::int64_t m_mainEntered;
    std::int64_t m_appMade;
    std::int64_t m_appMadeCpu;
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    const std::int64_t mainEntered = now();
    QApplication app(argc, argv);
    FirstFrame probe(mainEntered, now());
    const bool probing = !qEnvironmentVariableIsEmpty("BROKER_STARTUP_PROBE");
    if (probing)
        app.installEventFilter(&probe);

    QWidget window;
    window.setWindowTitle(QStringLiteral("startup_window"));
    window.resize(320, 568);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("楼盘推荐")));
    auto *list = new QListWidget;
    for (int i = 1; i <= 20; ++i)
        list->addItem(QStringLiteral("楼盘 %1 · 工业园区").arg(i));
    layout->addWidget(list);
    window.show();
    probe.launched = now();
    probe.launchedCpu = threadCpu();
    return app.exec();
}
