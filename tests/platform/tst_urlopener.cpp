/*
 * Checks UrlOpener against a FakeDesktop whose tools are really run. The desktop's scheme query
 * decides whether a link reaches the opener: a named program, a failing query or a missing query
 * lets the opener decide, while an empty answer means "not opened" without running it. Web links
 * reach the opener when $BROWSER is set. Each row sets the query's answer and the opener's exit
 * code and delay, then compares the reported result, whether the opener ran and the argument it
 * got. The callback comes later than the call, exactly once, and never after its context object is
 * deleted.
 */
#include "support/FakeDesktop.h"

#include "platform/UrlOpener.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

using platform::UrlOpener;

namespace {

// What UrlOpener::open(url, context, done) told, or nothing yet.
struct Told
{
    // Set on the first callback; a second callback fails the check inside the lambda.
    bool told = false;
    bool opened = false;
};

} // namespace

class TestUrlOpener : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The desktop's tools are asked for real (not recorded).
        QStandardPaths::setTestModeEnabled(false);
        // With test mode off the tools run for real, and isRecording must then report false.
        QVERIFY(!UrlOpener::isRecording());
    }

    // The desktop is asked whether a program handles the link's scheme
    // before the opener runs: with none the answer is "not opened" without
    // the opener (which here would only fail seconds later).
    void aLinkGoesToTheOpenerOnlyWhenAProgramIsNamed_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("handler");  // what xdg-mime names; "-": no xdg-mime
        QTest::addColumn<int>("queryExit");
        QTest::addColumn<int>("openerExit");
        QTest::addColumn<int>("openerDelayMs");
        QTest::addColumn<QByteArray>("browser"); // $BROWSER
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("openerRuns");

        // The opener would fail after 2.5 s with exit 3, but the empty handler answer means it
        // never runs and the result is false without waiting for it.
        QTest::newRow("no program for sms links, an opener failing late")
            << "sms:10086?body=hi" << "" << 0 << 3 << 2500 << QByteArray() << false << false;
        // The query exits with 5, so the opener runs and its exit 0 gives true.
        QTest::newRow("the query fails: the opener decides")
            << "sms:10086" << "" << 5 << 0 << 0 << QByteArray() << true << true;
        QTest::newRow("a program named, the opener takes the link")
            << "sms:10086?body=hi" << "messages.desktop" << 0 << 0 << 0 << QByteArray() << true << true;
        QTest::newRow("a program named, the opener fails")
            << "sms:10086" << "messages.desktop" << 0 << 4 << 0 << QByteArray() << false << true;
        QTest::newRow("nothing to ask: the opener decides")
            << "tel:4008001234" << "-" << 0 << 0 << 0 << QByteArray() << true << true;
        QTest::newRow("nothing to ask, the opener fails")
            << "tel:4008001234" << "-" << 0 << 2 << 0 << QByteArray() << false << true;
        QTest::newRow("a web link with $BROWSER set")
            << "http://127.0.0.1/dapp/index2.jsp" << "" << 0 << 0 << 0 << QByteArray("fake-browser") << true << true;
        // Without $BROWSER an https link is not opened, and the opener is not run.
        QTest::newRow("a web link without a browser")
            << "https://127.0.0.1/" << "" << 0 << 0 << 0 << QByteArray() << false << false;
    }
    void aLinkGoesToTheOpenerOnlyWhenAProgramIsNamed()
    {
        QFETCH(QString, url);
        QFETCH(QString, handler);
        QFETCH(int, queryExit);
        QFETCH(int, openerExit);
        QFETCH(int, openerDelayMs);
        QFETCH(QByteArray, browser);
        QFETCH(bool, opened);
        QFETCH(bool, openerRuns);

        // BROWSER is set for this row and put back by the scope guard however the function ends,
        // so no later row sees it.
        const QByteArray savedBrowser = qgetenv("BROWSER");
        const auto browserBack = qScopeGuard([&] { qputenv("BROWSER", savedBrowser); });
        qputenv("BROWSER", browser);
        FakeDesktop desktop;
        // "-" removes the mime query, leaving nothing to ask.
        if (handler == QLatin1String("-"))
            desktop.removeMimeQuery();
        else
            desktop.setSchemeHandler(handler, queryExit);
        desktop.setOpener(openerExit, openerDelayMs);

        QObject context;
        Told told;
        UrlOpener::open(QUrl(url), &context, [&](bool result) {
            QVERIFY(!told.told);
            told = {true, result};
        });
        // Never at once.
        QVERIFY(!told.told);
        // Up to 20 s, well above the slowest row's 2.5 s opener delay.
        QTRY_VERIFY_WITH_TIMEOUT(told.told, 20000);
        QCOMPARE(told.opened, opened);
        QCOMPARE(desktop.openerRan(), openerRuns);
        if (openerRuns)
            QCOMPARE(desktop.openerArgument(), QUrl(url).toString(QUrl::FullyEncoded));
        // Told once only.
        QTest::qWait(50);
        QVERIFY(told.told);
    }

    // The one asking is gone before the desktop answers: nothing is called.
    void nothingIsToldOnceTheContextIsGone()
    {
        FakeDesktop desktop;
        desktop.setSchemeHandler(QStringLiteral("messages.desktop"));
        bool called = false;
        auto *context = new QObject;
        // Both open and hasProgramFor are tied to the same context. Deleting it before the event
        // loop runs must drop both callbacks.
        UrlOpener::open(QUrl(QStringLiteral("sms:10086")), context, [&](bool) { called = true; });
        UrlOpener::hasProgramFor(QStringLiteral("sms"), context, [&](UrlOpener::Handler) { called = true; });
        delete context;
        // 500 ms lets the desktop tools answer, so any callback would have run by now.
        QTest::qWait(500);
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(TestUrlOpener)
#include "tst_urlopener.moc"
