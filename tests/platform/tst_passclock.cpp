#include "platform/PassClock.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QtTest>

#include <QElapsedTimer>

// A window's paint asked for late in a long pass of the event loop (an
// answer handled, then its paint) is left to the next pass, and painted
// there; one asked for early in a pass is painted in that pass.
class TestPassClock : public QObject
{
    Q_OBJECT

    // A view that notes the pass of each of its paints.
    class Canvas : public platform::View
    {
    public:
        using platform::View::View;
        int paints = 0;
        quint64 paintedInPass = 0;

    protected:
        void paintEvent(QPaintEvent *event) override
        {
            ++paints;
            paintedInPass = platform::PassClock::passes();
            platform::View::paintEvent(event);
        }
    };

private Q_SLOTS:
    void paintAfterALongPassComesInTheNext_data()
    {
        QTest::addColumn<int>("workMs");
        QTest::newRow("short pass") << 0;
        QTest::newRow("long pass") << platform::Window::kPaintInNextPassAfterMs + 6;
    }

    void paintAfterALongPassComesInTheNext()
    {
        QFETCH(int, workMs);
        platform::Window window;
        auto *canvas = new Canvas(QRect(0, 0, 100, 100), &window);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(canvas->paints > 0);
        QTest::qWait(50);
        QVERIFY(platform::PassClock::elapsedMs() >= 0);

        // A change whose paint is asked for, then an answer handled in the
        // same pass before the paint (a posted call comes before the
        // window's update request, which Qt posts at low priority). Both
        // are posted from a timer, outside the delivery of posted events.
        const int paintsBefore = canvas->paints;
        quint64 answeredInPass = 0;
        qint64 clockAtPaintRequest = -1;
        QTimer trigger;
        trigger.setSingleShot(true);
        trigger.setInterval(0);
        connect(&trigger, &QTimer::timeout, this, [&] {
            canvas->setBackgroundColor(Qt::darkCyan);
            QMetaObject::invokeMethod(
                this,
                [&] {
                    QElapsedTimer work;
                    work.start();
                    while (work.elapsed() < workMs) {
                    }
                    clockAtPaintRequest = platform::PassClock::elapsedMs();
                    answeredInPass = platform::PassClock::passes();
                },
                Qt::QueuedConnection);
        });
        trigger.start();
        QTRY_VERIFY(canvas->paints > paintsBefore);
        QVERIFY(answeredInPass > 0);
        if (clockAtPaintRequest >= platform::Window::kPaintInNextPassAfterMs)
            QVERIFY2(canvas->paintedInPass > answeredInPass, "painted in the pass that was long already");
        else
            QCOMPARE(canvas->paintedInPass, answeredInPass);
        if (workMs > platform::Window::kPaintInNextPassAfterMs)
            QVERIFY(clockAtPaintRequest >= workMs);
        QCOMPARE(window.grab().toImage().pixelColor(50, 50), QColor(Qt::darkCyan));
    }
};

QTEST_MAIN(TestPassClock)
#include "tst_passclock.moc"
