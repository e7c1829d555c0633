#include "app/StartupProbe.h"

#include "buildings/CustomBuildingView.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/ScrollView.h"
#include "widgets/MaxTabBarView.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {
// The placeholder a home card shows until its picture is there.
const QString kCardPlaceholder = QStringLiteral("default_houseimg.png");
// Posted to the probe after a paint.
const QEvent::Type kAfterPaintEvent = static_cast<QEvent::Type>(QEvent::User + 1);
} // namespace

std::int64_t StartupProbe::now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t StartupProbe::threadCpu()
{
    timespec cpu {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return std::int64_t(cpu.tv_sec) * 1000000000 + cpu.tv_nsec;
}

StartupProbe *StartupProbe::install(std::int64_t mainEntered)
{
    const QString wanted = qEnvironmentVariable("BROKER_STARTUP_PROBE");
    if (wanted.isEmpty())
        return nullptr;
    Milestone milestone = Milestone::FirstFrame;
    if (wanted == QLatin1String("home"))
        milestone = Milestone::Home;
    else if (wanted == QLatin1String("tabs"))
        milestone = Milestone::Tabs;
    else if (wanted != QLatin1String("frame")) {
        std::fprintf(stderr, "broker: BROKER_STARTUP_PROBE must be \"frame\", \"tabs\" or \"home\"\n");
        return nullptr;
    }
    return new StartupProbe(milestone, mainEntered, qApp);
}

StartupProbe::StartupProbe(Milestone milestone, std::int64_t mainEntered, QObject *parent)
    : QObject(parent)
    , m_milestone(milestone)
    , m_mainEntered(mainEntered)
    , m_appMade(now())
    , m_appMadeCpu(threadCpu())
{
    qApp->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || m_reported || !watched->isWidgetType())
        return false;
    if (m_milestone == Milestone::Home) {
        // Note what each card picture paints now: a picture set after the
        // last paint of its view is not on screen yet.
        auto *view = qobject_cast<platform::ImageView *>(watched);
        if (view && qobject_cast<CustomBuildingView *>(view->parentWidget())) {
            if (!m_paintedPicture.contains(view))
                connect(view, &QObject::destroyed, this, [this, view] { m_paintedPicture.remove(view); });
            m_paintedPicture.insert(view, view->pictureKey());
        }
    }
    // The tab bar items exist only once the tabs are built.
    if (qobject_cast<MaxTabBarView *>(watched))
        m_tabsPainted = true;
    // Painting and flushing the window finish within the event being
    // handled; the check runs after both. It is posted at high priority so
    // that it comes before events already waiting (network answers, timers):
    // what they do happens after the frame is on screen.
    if (!m_checkQueued) {
        m_checkQueued = true;
        QCoreApplication::postEvent(this, new QEvent(kAfterPaintEvent), Qt::HighEventPriority);
    }
    return false;
}

bool StartupProbe::event(QEvent *event)
{
    if (event->type() != kAfterPaintEvent)
        return QObject::event(event);
    afterPaint();
    return true;
}

void StartupProbe::afterPaint()
{
    m_checkQueued = false;
    if (m_reported)
        return;
    if (m_milestone == Milestone::FirstFrame || (m_milestone == Milestone::Tabs && m_tabsPainted)
        || (m_milestone == Milestone::Home && homeDrawn()))
        report();
}

bool StartupProbe::homeDrawn() const
{
    const qint64 placeholder = platform::Images::named(kCardPlaceholder).cacheKey();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const auto *strip = window->findChild<platform::ScrollView *>(QStringLiteral("recommendStrip"));
        if (!strip || !strip->isVisible())
            continue;
        int shown = 0;
        for (CustomBuildingView *card : strip->findChildren<CustomBuildingView *>()) {
            if (!card->isVisible() || card->visibleRegion().isEmpty())
                continue;
            ++shown;
            const platform::ImageView *picture = card->buildingPic;
            if (!picture || picture->pictureKey() == 0)
                return false;
            const qint64 key = picture->pictureKey();
            if (key == placeholder || m_paintedPicture.value(picture, 0) != key)
                return false;
        }
        if (shown > 0)
            return true;
    }
    return false;
}

void StartupProbe::report()
{
    m_reported = true;
    qApp->removeEventFilter(this);
    std::printf("startup-probe: %s main=%lld app=%lld launched=%lld done=%lld appcpu=%lld launchedcpu=%lld\n",
                m_milestone == Milestone::Home ? "home" : m_milestone == Milestone::Tabs ? "tabs" : "frame", static_cast<long long>(m_mainEntered),
                static_cast<long long>(m_appMade), static_cast<long long>(m_launched),
                static_cast<long long>(now()), static_cast<long long>(m_appMadeCpu),
                static_cast<long long>(m_launchedCpu));
    std::fflush(stdout);
    QCoreApplication::exit(0);
}
