// Every test program fails on a QPainter warning ("QPainter::begin: A paint
// device can only be painted by one painter at a time" and the lines that
// follow such a paint): a paint that nests or draws on a device it may not
// is a fault, and in the middle of a test log it goes unseen.
//
// Linked into every test (an object library, see tests/CMakeLists.txt); it
// installs its message handler when the application object is made. QTest
// installs its own when a run starts, so an application event filter puts
// this handler back on top at the next event and hands every message on
// to the one it replaced. A QPainter warning during a test function fails
// that function; anywhere else (another thread, before or after the test
// functions, a program that is not a QTest run) it ends the program.

#include <QCoreApplication>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<QtMessageHandler> nextHandler{nullptr};
// Set while a message is with the next handler: QTest's hands messages it
// does not log to the handler it replaced, which is this one again.
thread_local bool forwarding = false;

void printMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void failOnPainterWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (forwarding) {
        printMessage(type, context, message);
        return;
    }
    // QTest's handler logs only while a run is on: after it, QTest puts
    // back the handler it found (this one) and its own may no longer be
    // called.
    const QtMessageHandler next = QTest::currentTestFunction() ? nextHandler.load() : nullptr;
    if (next) {
        forwarding = true;
        next(type, context, message);
        forwarding = false;
    } else {
        printMessage(type, context, message);
    }
    if (type != QtWarningMsg || !message.startsWith(QLatin1String("QPainter::")))
        return;
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread() && QTest::currentTestFunction()) {
        QTest::qFail(qPrintable(QStringLiteral("QPainter warning: ") + message),
                     context.file ? context.file : __FILE__, context.line);
        return;
    }
    std::fprintf(stderr, "QPainter warning outside a test function: %s\n", qPrintable(message));
    std::abort();
}

void keepOnTop()
{
    const QtMessageHandler previous = qInstallMessageHandler(failOnPainterWarnings);
    if (previous != failOnPainterWarnings)
        nextHandler.store(previous);
}

class HandlerKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        keepOnTop();
        return false;
    }
};

void installPainterWarningHandler()
{
    keepOnTop();
    QCoreApplication::instance()->installEventFilter(new HandlerKeeper(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installPainterWarningHandler)
