#include "platform/PassClock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <glib.h>

namespace platform {

namespace {

bool s_installed = false;
QElapsedTimer s_sinceWake;
quint64 s_passes = 0;

// A source that is never ready: GLib asks its check once per pass, after
// the poll, which is the moment the loop woke.
gboolean prepare(GSource *, gint *timeout)
{
    *timeout = -1;
    return FALSE;
}

gboolean check(GSource *)
{
    s_sinceWake.start();
    ++s_passes;
    return FALSE;
}

gboolean dispatch(GSource *, GSourceFunc, gpointer)
{
    return G_SOURCE_CONTINUE;
}

GSourceFuncs s_funcs = {prepare, check, dispatch, nullptr, nullptr, nullptr};

} // namespace

void PassClock::install()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (s_installed || !app || QThread::currentThread() != app->thread())
        return;
    s_installed = true;
    // Qt's GLib dispatcher runs the default context on the main thread.
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || !dispatcher->inherits("QEventDispatcherGlib"))
        return;
    GSource *source = g_source_new(&s_funcs, sizeof(GSource));
    g_source_set_name(source, "platform::PassClock");
    // Checked first: GLib checks no source of a lower priority than one
    // found ready.
    g_source_set_priority(source, G_PRIORITY_HIGH);
    g_source_attach(source, g_main_context_default());
    g_source_unref(source);
}

quint64 PassClock::passes()
{
    return s_passes;
}

qint64 PassClock::elapsedMs()
{
    return s_sinceWake.isValid() ? s_sinceWake.elapsed() : -1;
}

} // namespace platform
