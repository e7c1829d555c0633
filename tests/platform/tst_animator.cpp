// View animations, springs and snapshot transitions.
#include "platform/AnimationSpeed.h"
#include "platform/Animator.h"
#include "platform/SpringEasing.h"
#include "platform/Transition.h"

#include <QPointer>
#include <QtTest>

using namespace platform;

class AnimatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every test starts at factor 0, the instant setting; tests that need real timing set 1.0
    // themselves.
    void init() { AnimationSpeed::setFactor(0.0); }

    // At factor 0, start() applies the final values and calls onFinished(true) synchronously,
    // ignoring both the 300 ms duration and the 600 ms delay; the later wait confirms there is no
    // second call.
    void instantSpeedCompletesAtOnce()
    {
        QWidget host;
        host.resize(320, 568);
        auto *w = new QWidget(&host);
        w->setGeometry(0, 0, 100, 50);
        int calls = 0;
        bool wasFinished = false;
        (new Animator(300))
            ->moveTo(w, {10, 20})
            .fadeTo(w, 0.0)
            .setDelay(600)
            .onFinished([&](bool finished) {
                ++calls;
                wasFinished = finished;
            })
            .start();
        QCOMPARE(calls, 1);
        QVERIFY(wasFinished);
        QCOMPARE(w->pos(), QPoint(10, 20));
        QCOMPARE(Animator::opacity(w), 0.0);
        QVERIFY(w->testAttribute(Qt::WA_TransparentForMouseEvents)); // alpha 0 takes no clicks
        QTest::qWait(10);
        QCOMPARE(calls, 1);
    }

    // At factor 1 nothing completes during the call. The completion arrives later with true, after
    // the geometry reaches its end value, and comes only once.
    void realDurationRunsToTheEnd()
    {
        AnimationSpeed::setFactor(1.0);
        QWidget host;
        host.resize(320, 568);
        auto *w = new QWidget(&host);
        w->setGeometry(0, 0, 100, 100);
        int calls = 0;
        Animator::animateGeometry(w, QRect(200, 300, 50, 20), 80, AnimationCurve::EaseOut, nullptr,
                                  [&](bool finished) {
                                      QVERIFY(finished);
                                      ++calls;
                                  });
        QCOMPARE(calls, 0);
        QTRY_COMPARE(calls, 1);
        QCOMPARE(w->geometry(), QRect(200, 300, 50, 20));
        QTest::qWait(20);
        QCOMPARE(calls, 1);
    }

    // The 150 ms delay keeps the view still at 60 ms; the 20 ms move then runs to its end.
    void delayHoldsTheStart()
    {
        AnimationSpeed::setFactor(1.0);
        QWidget w;
        w.setGeometry(0, 0, 10, 10);
        int calls = 0;
        Animator::animatePos(&w, {100, 0}, 20, AnimationCurve::Linear, nullptr, [&](bool) { ++calls; }, 150);
        QTest::qWait(60);
        QCOMPARE(w.pos(), QPoint(0, 0));
        QTRY_COMPARE(calls, 1);
        QCOMPARE(w.pos(), QPoint(100, 0));
    }

    void curves_data()
    {
        QTest::addColumn<int>("curve");
        QTest::addColumn<int>("comparedToHalf"); // sign of value(0.5) - 0.5
        QTest::newRow("linear") << int(AnimationCurve::Linear) << 0;
        QTest::newRow("ease-in") << int(AnimationCurve::EaseIn) << -1;
        QTest::newRow("ease-out") << int(AnimationCurve::EaseOut) << 1;
        QTest::newRow("ease-in-out") << int(AnimationCurve::EaseInOut) << 0;
    }

    // Every curve starts at 0 and ends at 1 within 1e-6. At the midpoint, linear and ease-in-out
    // stay within 0.01 of 0.5, ease-in is at least 0.05 below it and ease-out at least 0.05 above.
    void curves()
    {
        QFETCH(int, curve);
        QFETCH(int, comparedToHalf);
        const QEasingCurve c = Animator::easingCurve(AnimationCurve(curve));
        QCOMPARE(c.valueForProgress(0.0), 0.0);
        QVERIFY(qAbs(c.valueForProgress(1.0) - 1.0) < 1e-6);
        const double mid = c.valueForProgress(0.5) - 0.5;
        if (comparedToHalf == 0)
            QVERIFY(qAbs(mid) < 0.01);
        else
            QVERIFY(mid * comparedToHalf > 0.05);
    }

    void newerAnimationTakesOver()
    {
        // Fade out, then at once fade back in: the view ends visible and
        // the first completion learns that it did not finish.
        AnimationSpeed::setFactor(1.0);
        QWidget w;
        bool firstFinished = true;
        int first = 0, second = 0;
        // The view is hidden only if this fade finished, so the false flag delivered on takeover
        // is what keeps w visible.
        Animator::animateOpacity(&w, 0.0, 200, AnimationCurve::EaseInOut, nullptr, [&](bool finished) {
            ++first;
            firstFinished = finished;
            if (finished)
                w.hide();
        });
        QTest::qWait(20);
        w.show();
        Animator::animateOpacity(&w, 1.0, 50, AnimationCurve::EaseInOut, nullptr, [&](bool) { ++second; });
        QTRY_COMPARE(second, 1);
        QCOMPARE(first, 1);
        QVERIFY(!firstFinished);
        QCOMPARE(Animator::opacity(&w), 1.0);
        QVERIFY(w.isVisible());
    }

    // Deleting the target mid-animation still calls the completion, once, with false.
    void destroyedTargetsAndContexts()
    {
        AnimationSpeed::setFactor(1.0);
        auto *w = new QWidget;
        int calls = 0;
        bool ok = true;
        Animator::animatePos(w, {50, 50}, 100, AnimationCurve::Linear, nullptr, [&](bool finished) {
            ++calls;
            ok = finished;
        });
        QTest::qWait(20);
        delete w;
        QTRY_COMPARE(calls, 1);
        QVERIFY(!ok);

        // A gone context gets no call.
        QWidget target;
        auto *context = new QObject;
        int contextCalls = 0;
        // Here the context is deleted instead of the target. The 100 ms wait covers the 50 ms run,
        // so zero calls shows that a gone context suppresses the completion.
        Animator::animatePos(&target, {5, 5}, 50, AnimationCurve::Linear, context, [&](bool) { ++contextCalls; });
        delete context;
        QTest::qWait(100);
        QCOMPARE(contextCalls, 0);

        auto *delayedContext = new QObject;
        int delayed = 0;
        // after() follows the same context rule for a plain delayed call.
        Animator::after(20, delayedContext, [&] { ++delayed; });
        delete delayedContext;
        QTest::qWait(60);
        QCOMPARE(delayed, 0);
    }

    void springOvershootsAndSettles_data()
    {
        QTest::addColumn<double>("damping");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<bool>("overshoots");
        // Damping 0.3 overshoots past 1; damping 1.0, and 10 with a starting velocity of 15, rise
        // without ever falling back.
        QTest::newRow("bouncy") << 0.3 << 0.0 << true;
        QTest::newRow("critical") << 1.0 << 0.0 << false;
        QTest::newRow("ratio 10, velocity 15") << 10.0 << 15.0 << false;
    }

    void springOvershootsAndSettles()
    {
        QFETCH(double, damping);
        QFETCH(double, velocity);
        QFETCH(bool, overshoots);
        const SpringEasing spring(damping, velocity, 1.0);
        double peak = 0.0;
        double previous = 0.0;
        bool monotonic = true;
        // Samples 1001 points across progress 0 to 1, tracking the peak and any drop larger than
        // 1e-9.
        for (int i = 0; i <= 1000; ++i) {
            const double v = spring.valueForProgress(i / 1000.0);
            peak = std::max(peak, v);
            if (v < previous - 1e-9)
                monotonic = false;
            previous = v;
        }
        QCOMPARE(spring.valueForProgress(0.0), 0.0);
        QCOMPARE(spring.valueForProgress(1.0), 1.0);
        QVERIFY(qAbs(spring.valueForProgress(0.99) - 1.0) < 0.01); // settled by the end
        // A peak above 1.001 counts as an overshoot.
        QCOMPARE(peak > 1.001, overshoots);
        if (!overshoots)
            QVERIFY(monotonic);
    }

    // fromBounciness(10, 20) gives a spring with a natural duration above 100 ms. At factor 0.5 a
    // 2 ms timer samples the width while the spring runs. The width must pass 285, overshooting
    // 280, then end exact, with the centre within 2 px of where it started, so the card resizes
    // around its centre.
    void bouncySizeSpringOvershoots()
    {
        const SpringEasing spring = SpringEasing::fromBounciness(10, 20);
        QVERIFY(spring.naturalDurationMs() > 100);
        AnimationSpeed::setFactor(0.5);
        QWidget host;
        host.resize(320, 568);
        auto *card = new QWidget(&host);
        card->setGeometry(150, 274, 20, 20);
        const QPoint centre = card->geometry().center();
        int maxWidth = 0;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, [&] { maxWidth = std::max(maxWidth, card->width()); });
        sampler.start(2);
        int calls = 0;
        Animator::springSize(card, QSize(280, 200), 10, 20, nullptr, [&](bool) { ++calls; });
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 3000);
        QVERIFY2(maxWidth > 285, qPrintable(QString::number(maxWidth)));
        QCOMPARE(card->size(), QSize(280, 200));
        QVERIFY((card->geometry().center() - centre).manhattanLength() <= 2);
    }

    void transitions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subtype");
        QTest::newRow("push from left") << int(Transition::Type::Push) << int(Transition::Subtype::FromLeft);
        QTest::newRow("push from right") << int(Transition::Type::Push) << int(Transition::Subtype::FromRight);
        QTest::newRow("move in from top") << int(Transition::Type::MoveIn) << int(Transition::Subtype::FromTop);
        QTest::newRow("reveal from bottom") << int(Transition::Type::Reveal) << int(Transition::Subtype::FromBottom);
        QTest::newRow("fade") << int(Transition::Type::Fade) << int(Transition::Subtype::FromRight);
    }

    // add() captures the host into an overlay at once, and the label is moved afterwards. For 60
    // ms the overlay is visible. When the run ends, the completion fires, no child named
    // transitionOverlay remains, the move is kept, and the Transition object is deleted.
    void transitions()
    {
        QFETCH(int, type);
        QFETCH(int, subtype);
        AnimationSpeed::setFactor(1.0);
        QWidget host;
        host.resize(320, 568);
        host.show();
        auto *label = new QWidget(&host);
        label->setGeometry(10, 10, 50, 50);
        int calls = 0;
        QPointer<Transition> t = Transition::add(&host, Transition::Type(type), Transition::Subtype(subtype), 60,
                                                 AnimationCurve::EaseInOut, nullptr, [&] { ++calls; });
        label->move(100, 100); // the change the transition shows
        QVERIFY(t->overlay() != nullptr);
        QVERIFY(t->overlay()->isVisible());
        QTRY_COMPARE(calls, 1);
        QVERIFY(host.findChild<QWidget *>("transitionOverlay") == nullptr);
        QCOMPARE(label->pos(), QPoint(100, 100));
        QTRY_VERIFY(t.isNull());
    }

    void transitionEdges()
    {
        // Instant speed: the completion still comes, once.
        QWidget host;
        host.resize(100, 100);
        int calls = 0;
        // Even at factor 0 the completion of add() is not synchronous: the count is zero when
        // add() returns and one later.
        Transition::add(&host, Transition::Type::Push, Transition::Subtype::FromRight, 300,
                        AnimationCurve::EaseInOut, nullptr, [&] { ++calls; });
        QCOMPARE(calls, 0);
        QTRY_COMPARE(calls, 1);
        bool changed = false;
        // perform() runs the change function before returning and, at factor 0, its completion as
        // well, which brings calls to 2.
        Transition::perform(&host, Transition::Type::Fade, Transition::Subtype::FromRight, 300,
                            AnimationCurve::Linear, [&] { changed = true; }, nullptr, [&] { ++calls; });
        QVERIFY(changed);
        QCOMPARE(calls, 2);

        // The host goes away in the middle.
        AnimationSpeed::setFactor(1.0);
        auto *doomed = new QWidget;
        doomed->resize(100, 100);
        int doomedCalls = 0;
        Transition::add(doomed, Transition::Type::Push, Transition::Subtype::FromLeft, 200,
                        AnimationCurve::EaseInOut, nullptr, [&] { ++doomedCalls; });
        QTest::qWait(30);
        // Deleting the host mid-transition still delivers the completion, and the further wait
        // shows it comes only once.
        delete doomed;
        QTRY_COMPARE(doomedCalls, 1);
        QTest::qWait(20);
        QCOMPARE(doomedCalls, 1);
    }
};

QTEST_MAIN(AnimatorTest)
#include "tst_animator.moc"
