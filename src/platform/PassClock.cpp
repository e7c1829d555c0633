#include "platform/PassClock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

#include <glib.h>

#include <utility>

namespace platform {

namespace {

bool s_installed = false;
// Installed on Qt's GLib dispatcher: the clock stamps each pass.
bool s_running = false;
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

// A source ready at once, dispatched once, for runInOwnPass.
struct OwnPassSource
{
    GSource source;
    struct Call
    {
        QPointer<QObject> context;
        std::function<void()> call;
    } *pending;
};

gboolean ownPassPrepare(GSource *, gint *timeout)
{
    *timeout = 0;
    return TRUE;
}

gboolean ownPassCheck(GSource *)
{
    return TRUE;
}

gboolean ownPassDispatch(GSource *source, GSourceFunc, gpointer)
{
    auto *own = reinterpret_cast<OwnPassSource *>(source);
    // Taken first: the call may ask for another pass of its own.
    OwnPassSource::Call *call = std::exchange(own->pending, nullptr);
    if (call && call->context)
        call->call();
    delete call;
    return G_SOURCE_REMOVE;
}

void ownPassFinalize(GSource *source)
{
    delete std::exchange(reinterpret_cast<OwnPassSource *>(source)->pending, nullptr);
}

GSourceFuncs s_ownPassFuncs = {ownPassPrepare, ownPassCheck, ownPassDispatch, ownPassFinalize, nullptr, nullptr};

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
    s_running = true;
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

void PassClock::runInOwnPass(QObject *context, std::function<void()> call)
{
    if (!context || !call)
        return;
    if (!s_running || context->thread() != QThread::currentThread()
        || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        // Without the clock's loop: a plain later call, dropped with its
        // context as well.
        QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
        return;
    }
    GSource *source = g_source_new(&s_ownPassFuncs, sizeof(OwnPassSource));
    reinterpret_cast<OwnPassSource *>(source)->pending = new OwnPassSource::Call{context, std::move(call)};
    g_source_set_name(source, "platform::PassClock own pass");
    // Above the loop's own sources, and in the order asked among these.
    g_source_set_priority(source, G_PRIORITY_HIGH);
    g_source_attach(source, g_main_context_default());
    g_source_unref(source);
}

qint64 PassClock::elapsedMs()
{
    return s_sinceWake.isValid() ? s_sinceWake.elapsed() : -1;
}

} // namespace platform
