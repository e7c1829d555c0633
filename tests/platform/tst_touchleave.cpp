#include "platform/Window.h"

#include <QPushButton>
#include <QtTest>

// A touch leaves nothing under the pointer: once a press and a release have
// been handled the window is told the pointer left it, so that views shown
// or hidden afterwards make Qt ask no one where the pointer is (on X a
// round trip each). Taps still tap, and a mouse that moves again is under
// its widget as before.
class TestTouchLeave : public QObject
{
    Q_OBJECT

    // Records the enter and leave events a widget gets.
    class Crossings : public QObject
    {
    public:
        QStringList seen;

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Enter)
                seen.append(QStringLiteral("enter"));
            else if (event->type() == QEvent::Leave)
                seen.append(QStringLiteral("leave"));
            return false;
        }
    };

    struct Screen
    {
        Screen()
        {
            button = new QPushButton(QStringLiteral("好"), &window);
            button->setGeometry(60, 100, 200, 60);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        QPoint tapPoint() const { return button->geometry().center(); }
        void tap() const
        {
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, tapPoint());
            QCoreApplication::processEvents();
        }
        platform::Window window;
        QPushButton *button;
    };

private Q_SLOTS:
    void tapsStillTap()
    {
        Screen s;
        QSignalSpy clicked(s.button, &QPushButton::clicked);
        s.tap();
        s.tap();
        QCOMPARE(clicked.count(), 2);
    }

    // Views that appear where the finger was once it is up, or under a
    // finger that is down again, get no enter event: Qt looked for no
    // pointer.
    void nothingUnderTheFinger()
    {
        Screen s;
        // Where Qt would find the pointer if it asked (the move this makes
        // is handled before the tap).
        QCursor::setPos(s.window.mapToGlobal(s.tapPoint()));
        QCoreApplication::processEvents();
        s.tap();
        QVERIFY(!s.button->underMouse());

        Crossings crossings;
        const auto appear = [&] {
            auto *view = new QWidget(&s.window);
            view->setGeometry(s.button->geometry());
            view->installEventFilter(&crossings);
            view->show();
            return view;
        };
        delete appear();
        QCoreApplication::processEvents();
        QCOMPARE(crossings.seen, QStringList());

        // A finger down elsewhere on the button (Qt moves the pointer there
        // first), held, then lifted: what it shows meanwhile, and what the
        // tap's handler shows, get no enter event.
        QWidget *fromTheTap = nullptr;
        QStringList seenByTheTap;
        connect(s.button, &QPushButton::clicked, s.button, [&] {
            fromTheTap = appear();
            seenByTheTap = crossings.seen;
        });
        const QPoint elsewhere = s.tapPoint() + QPoint(30, 10);
        QTest::mousePress(s.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, elsewhere);
        QCoreApplication::processEvents();
        crossings.seen.clear();
        QWidget *underThePress = appear();
        QCOMPARE(crossings.seen, QStringList());
        QTest::mouseRelease(s.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, elsewhere);
        QVERIFY(fromTheTap);
        QCOMPARE(seenByTheTap, QStringList());
        QCoreApplication::processEvents();
        QVERIFY(!underThePress->underMouse());
        QVERIFY(!fromTheTap->underMouse());
    }

    // A mouse that moves over a widget after a tap is over it again.
    void aMovingMouseComesBack()
    {
        Screen s;
        s.tap();
        QVERIFY(!s.button->underMouse());
        QTest::mouseMove(s.window.windowHandle(), s.tapPoint() + QPoint(5, 0));
        QCoreApplication::processEvents();
        QVERIFY(s.button->underMouse());
        // And a tap after it still taps.
        QSignalSpy clicked(s.button, &QPushButton::clicked);
        s.tap();
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(TestTouchLeave)
#include "tst_touchleave.moc"
