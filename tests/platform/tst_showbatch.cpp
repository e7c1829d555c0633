#include "platform/ShowBatch.h"
#include "platform/TextField.h"
#include "platform/View.h"

#include <QtTest>

#include <memory>

using platform::ShowBatch;

// Views built in a shown container under a batch are shown with one show of
// the container: while the batch lives the container is hidden (so showing
// each child is a flag, not a show inside a visible window), and afterwards
// everything is on screen as it would be without the batch. A container
// holding the focus, or one under a pressed button, is left shown.
class TestShowBatch : public QObject
{
    Q_OBJECT

    struct Window
    {
        Window()
        {
            top.resize(320, 568);
            container = new platform::View(QRect(0, 0, 320, 300), &top);
            existing = new platform::View(QRect(0, 0, 10, 10), container);
            hiddenChild = new platform::View(QRect(0, 20, 10, 10), container);
            hiddenChild->hide();
            top.show();
            QVERIFY(QTest::qWaitForWindowExposed(&top));
        }
        QWidget top;
        platform::View *container;
        platform::View *existing;
        platform::View *hiddenChild;
    };

private Q_SLOTS:
    void childrenShownWithTheirContainer_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("plain") << "plain";
        QTest::newRow("focus inside") << "focus";
        QTest::newRow("button down") << "pressed";
        QTest::newRow("container hidden") << "hidden";
    }
    void childrenShownWithTheirContainer()
    {
        QFETCH(QString, state);
        Window w;
        platform::TextField *field = nullptr;
        if (state == QLatin1String("focus")) {
            field = new platform::TextField(QRect(0, 40, 100, 30), w.container);
            field->show();
            w.top.activateWindow();
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
        } else if (state == QLatin1String("pressed")) {
            QTest::mousePress(w.existing, Qt::LeftButton);
        } else if (state == QLatin1String("hidden")) {
            w.container->hide();
        }
        const bool batched = state == QLatin1String("plain");
        QList<QWidget *> built;
        {
            const ShowBatch batch(w.container);
            QCOMPARE(w.container->isVisible(), !batched && state != QLatin1String("hidden"));
            for (int i = 0; i < 5; ++i) {
                auto *view = new platform::View(QRect(20 * i, 50, 10, 10), w.container);
                view->show();
                built.append(view);
            }
        }
        if (state == QLatin1String("pressed"))
            QTest::mouseRelease(w.existing, Qt::LeftButton);
        const bool shown = state != QLatin1String("hidden");
        QCOMPARE(w.container->isVisible(), shown);
        for (QWidget *view : std::as_const(built))
            QCOMPARE(view->isVisible(), shown);
        QCOMPARE(w.existing->isVisible(), shown);
        // A child hidden before stays hidden.
        QVERIFY(w.hiddenChild->isHidden());
        if (field)
            QVERIFY(field->hasFocus());
    }

    // A container deleted while the batch lives is left alone.
    void containerGoneMeanwhile()
    {
        Window w;
        {
            const ShowBatch batch(w.container);
            delete w.container;
        }
        QVERIFY(w.top.isVisible());
    }
};

QTEST_MAIN(TestShowBatch)
#include "tst_showbatch.moc"
