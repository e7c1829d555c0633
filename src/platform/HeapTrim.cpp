#include "platform/HeapTrim.h"

#include "platform/OffThread.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

std::atomic<int> HeapTrim::s_trims {0};

HeapTrim::HeapTrim(QObject *parent)
    : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &HeapTrim::trim);
}

HeapTrim *HeapTrim::instance()
{
    static QPointer<HeapTrim> trimmer;
    if (!trimmer && QCoreApplication::instance())
        trimmer = new HeapTrim(QCoreApplication::instance());
    return trimmer;
}

void HeapTrim::afterAnswer(qint64 bytes, QObject *receiver)
{
    if (bytes < kLargeAnswerBytes)
        return;
    HeapTrim *trimmer = instance();
    if (!trimmer)
        return;
    // What handling it freed, then what was made from it once its screen
    // (or whatever received it) is gone.
    trimmer->schedule();
    if (receiver)
        connect(receiver, &QObject::destroyed, trimmer, &HeapTrim::schedule, Qt::UniqueConnection);
}

int HeapTrim::trimCount()
{
    return s_trims.load();
}

void HeapTrim::schedule()
{
    // Receivers deleted as the application object goes: no event loop is
    // left to run a timer, and the process hands its memory back anyway.
    if (QCoreApplication::closingDown())
        return;
    // Restarted by each call: one trim once things are quiet.
    m_quiet.start();
}

void HeapTrim::trim()
{
    // malloc_trim walks the whole heap and hands pages back one range at a
    // time: off the UI thread.
    OffThread::workers()->start([] {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        ++s_trims;
    });
}

} // namespace platform
