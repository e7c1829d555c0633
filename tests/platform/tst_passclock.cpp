#include "platform/PassClock.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QtTest>

#include <QElapsedTimer>

#include <memory>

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
        // A second answer that becomes ready while the paint waits.
        quint64 nextAnswerInPass = 0;
        QTimer nextAnswer;
        nextAnswer.setSingleShot(true);
        nextAnswer.setInterval(0);
        connect(&nextAnswer, &QTimer::timeout, this, [&] { nextAnswerInPass = platform::PassClock::passes(); });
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
                    nextAnswer.start();
                },
                Qt::QueuedConnection);
        });
        trigger.start();
        QTRY_VERIFY(canvas->paints > paintsBefore);
        QVERIFY(answeredInPass > 0);
        QTRY_VERIFY(nextAnswerInPass > 0);
        if (clockAtPaintRequest >= platform::Window::kPaintInNextPassAfterMs) {
            QVERIFY2(canvas->paintedInPass > answeredInPass, "painted in the pass that was long already");
            QVERIFY2(canvas->paintedInPass != nextAnswerInPass, "the put-off paint shared its pass with other work");
        } else
            QCOMPARE(canvas->paintedInPass, answeredInPass);
        if (workMs > platform::Window::kPaintInNextPassAfterMs)
            QVERIFY(clockAtPaintRequest >= workMs);
        QCOMPARE(window.grab().toImage().pixelColor(50, 50), QColor(Qt::darkCyan));
    }

    // Calls asked for a pass of their own come in the order asked, each in
    // a pass without the loop's other work, and none once its context is
    // gone.
    void ownPassCalls()
    {
        platform::PassClock::install();
        QList<int> order;
        QList<quint64> passes;
        quint64 timerPass = 0;
        auto gone = std::make_unique<QObject>();
        QObject context;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [&] { timerPass = platform::PassClock::passes(); });
        QTimer::singleShot(0, this, [&] {
            timer.start(0);
            platform::PassClock::runInOwnPass(&context, [&] {
                order << 1;
                passes << platform::PassClock::passes();
            });
            platform::PassClock::runInOwnPass(gone.get(), [&] { order << 99; });
            platform::PassClock::runInOwnPass(&context, [&] {
                order << 2;
                passes << platform::PassClock::passes();
            });
            gone.reset();
        });
        QTRY_COMPARE(order.size(), 2);
        QTRY_VERIFY(timerPass > 0);
        QCOMPARE(order, QList<int>({1, 2}));
        QVERIFY(!passes.contains(timerPass));
        QTest::qWait(20);
        QCOMPARE(order, QList<int>({1, 2}));
    }
};

QTEST_MAIN(TestPassClock)
#include "tst_passclock.moc"
