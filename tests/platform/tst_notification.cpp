/*
 * Tests a notification center that keeps observers per name, each tied to a receiver QObject and a
 * handler that takes the payload map, the full Notification, or nothing. Posting calls that name's
 * handlers in registration order, synchronously, and marks whether a payload map was passed at
 * all. An observer goes away when its receiver is destroyed or removed by receiver, optionally
 * limited to one name. Changes made to the observer list while a posting is being delivered take
 * effect within or after that delivery as the tests pin down, and a shared default center is
 * reachable process-wide.
 */
#include "platform/NotificationCenter.h"

#include <QtTest>

using platform::Notification;
using platform::NotificationCenter;

// Gives one handler that takes the payload map and one that takes nothing, so both member-function
// shapes of addObserver are exercised.
class Receiver : public QObject
{
    Q_OBJECT
public:
    QList<QVariantMap> received;
    int plainCalls = 0;
    void changeMyViewText(const QVariantMap &object) { received.append(object); }
    void clickTrend() { ++plainCalls; }
};

class TestNotification : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deliversInRegistrationOrder()
    {
        NotificationCenter center;
        QObject a, b, c;
        QStringList order;
        center.addObserver(QStringLiteral("n"), &b, [&](const QVariantMap &) { order << "b"; });
        center.addObserver(QStringLiteral("n"), &a, [&](const QVariantMap &) { order << "a"; });
        center.addObserver(QStringLiteral("other"), &c, [&](const QVariantMap &) { order << "other"; });
        // Observer c is registered under two names; posting "n" reaches only its "n" handler,
        // after b and a, so order follows registration and not the receiver.
        center.addObserver(QStringLiteral("n"), &c, [&](const QVariantMap &) { order << "c"; });
        center.postNotification(QStringLiteral("n"));
        QCOMPARE(order, QStringList({"b", "a", "c"}));
    }

    void objectAndAbsentObject()
    {
        NotificationCenter center;
        QObject r;
        QList<Notification> seen;
        center.addObserver(QStringLiteral("changeMyViewText"), &r,
                           [&](const Notification &n) { seen.append(n); });
        // Three postings: no map at all, an empty map, and a filled map; only the first must leave
        // hasObject false, so an empty map is not treated as no payload.
        center.postNotification(QStringLiteral("changeMyViewText"));
        center.postNotification(QStringLiteral("changeMyViewText"), QVariantMap());
        center.postNotification(QStringLiteral("changeMyViewText"),
                                QVariantMap{{"changeNameKey", QStringLiteral("张三")}});
        QCOMPARE(seen.size(), 3);
        QVERIFY(!seen[0].hasObject);
        QVERIFY(seen[1].hasObject);
        QVERIFY(seen[1].object.isEmpty());
        QCOMPARE(seen[2].name, QStringLiteral("changeMyViewText"));
        QCOMPARE(seen[2].object.value("changeNameKey").toString(), QStringLiteral("张三"));
    }

    void memberHandlers()
    {
        NotificationCenter center;
        Receiver r;
        // Member-function pointers are bound to r; the payload handler receives the posted map as
        // it was given.
        center.addObserver(QStringLiteral("changeMyViewText"), &r, &Receiver::changeMyViewText);
        center.addObserver(QStringLiteral("clickTrend"), &r, &Receiver::clickTrend);
        center.postNotification(QStringLiteral("changeMyViewText"), {{"k", 1}});
        center.postNotification(QStringLiteral("clickTrend"));
        QCOMPARE(r.received.size(), 1);
        QCOMPARE(r.received.first().value("k").toInt(), 1);
        QCOMPARE(r.plainCalls, 1);
    }

    // Both the lambda and the member handler on r must be dropped by deleting r alone, with no
    // removeObserver call.
    void observerDroppedWhenReceiverDestroyed()
    {
        NotificationCenter center;
        int calls = 0;
        auto *r = new Receiver;
        center.addObserver(QStringLiteral("n"), r, [&] { ++calls; });
        center.addObserver(QStringLiteral("n"), r, &Receiver::clickTrend);
        center.postNotification(QStringLiteral("n"));
        QCOMPARE(calls, 1);
        delete r;
        QCOMPARE(center.observerCount(QStringLiteral("n")), 0);
        center.postNotification(QStringLiteral("n")); // would touch freed memory under ASan
        QCOMPARE(calls, 1);
    }

    // The first handler deletes the second receiver mid-delivery; the second's handler must then
    // be skipped in that same pass rather than called on a destroyed receiver.
    void receiverDestroyedDuringDelivery()
    {
        NotificationCenter center;
        QObject first;
        auto *second = new Receiver;
        int secondCalls = 0;
        center.addObserver(QStringLiteral("n"), &first, [&] { delete second; });
        center.addObserver(QStringLiteral("n"), second, [&] { ++secondCalls; });
        center.postNotification(QStringLiteral("n"));
        QCOMPARE(secondCalls, 0);
    }

    // Each row names which observer index acts and whether it removes itself or always objects[1]
    // (observer "b"); every row removes exactly one observer.
    void removalDuringDelivery_data()
    {
        QTest::addColumn<int>("remover");
        QTest::addColumn<bool>("removeSelf");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("self removes itself") << 0 << true << QStringList{"a", "b", "c"};
        // Observer "a" removes "b" before b's turn, so b is skipped already in the current pass;
        // removing oneself still lets every later observer run.
        QTest::newRow("first removes a later one") << 0 << false << QStringList{"a", "c"};
        QTest::newRow("middle removes itself") << 1 << true << QStringList{"a", "b", "c"};
    }
    void removalDuringDelivery()
    {
        QFETCH(int, remover);
        QFETCH(bool, removeSelf);
        QFETCH(QStringList, expected);
        NotificationCenter center;
        QObject objects[3];
        const QStringList names{"a", "b", "c"};
        QStringList order;
        for (int i = 0; i < 3; ++i) {
            // The index is captured by value so each lambda keeps its own 0, 1 or 2; everything
            // else is captured by reference.
            center.addObserver(QStringLiteral("n"), &objects[i], [&, i] {
                order << names[i];
                if (i == remover)
                    center.removeObserver(removeSelf ? &objects[i] : &objects[1]);
            });
        }
        center.postNotification(QStringLiteral("n"));
        QCOMPARE(order, expected);
        order.clear();
        center.postNotification(QStringLiteral("n"));
        // In every row exactly one of the three observers was removed, so the next posting reaches
        // two.
        QCOMPARE(order.size(), 2);
    }

    void postAndAddDuringDelivery()
    {
        NotificationCenter center;
        QObject a, b;
        QStringList log;
        center.addObserver(QStringLiteral("outer"), &a, [&] {
            log << "outer";
            center.addObserver(QStringLiteral("outer"), &b, [&] { log << "late"; });
            // The nested posting is delivered synchronously, so "inner" is logged before the outer
            // delivery returns.
            center.postNotification(QStringLiteral("inner"));
        });
        center.addObserver(QStringLiteral("inner"), &b, [&] { log << "inner"; });
        center.postNotification(QStringLiteral("outer"));
        // The observer added during delivery waits for the next posting.
        QCOMPARE(log, QStringList({"outer", "inner"}));
    }

    void removeByName()
    {
        NotificationCenter center;
        QObject r;
        int x = 0, y = 0;
        center.addObserver(QStringLiteral("x"), &r, [&] { ++x; });
        center.addObserver(QStringLiteral("y"), &r, [&] { ++y; });
        // Removal by receiver and name leaves r's observer for "y" in place; the one-argument form
        // below removes all of r's observers.
        center.removeObserver(&r, QStringLiteral("x"));
        center.postNotification(QStringLiteral("x"));
        center.postNotification(QStringLiteral("y"));
        QCOMPARE(x, 0);
        QCOMPARE(y, 1);
        QVERIFY(center.hasObserver(&r, QStringLiteral("y")));
        center.removeObserver(&r);
        QVERIFY(!center.hasObserver(&r, QStringLiteral("y")));
    }

    void defaultCenterIsShared()
    {
        // defaultCenter returns the same instance on every call, unlike the local centers the
        // other tests build.
        QCOMPARE(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
        QObject r;
        bool called = false;
        NotificationCenter::defaultCenter().addObserver(QStringLiteral("gotoTabMine_notification"), &r,
                                                        [&] { called = true; });
        NotificationCenter::defaultCenter().postNotification(QStringLiteral("gotoTabMine_notification"));
        QVERIFY(called);
    }
};

// The notification center needs no widgets, so the test runs under a non-GUI application object.
QTEST_GUILESS_MAIN(TestNotification)
#include "tst_notification.moc"
