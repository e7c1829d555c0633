// Texts never set go out as empty texts: every screen opened with an empty
// state (no identity, no city, no hand-over values) sends no "(null)" in
// any request.
#include "ScreenCatalogue.h"
#include "shell/ShellFixture.h"

#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"

#include <QTest>

namespace {

// Requests whose address carries the text "(null)" in any spelling.
QStringList nullTexts(const FakeServer &server)
{
    // The address is percent-decoded before the search, so an encoded form such as %28null%29 is
    // caught as well as the plain text.
    QStringList out;
    for (const FakeServer::Request &r : server.requests()) {
        const QString decoded = QUrl::fromPercentEncoding(r.rawTarget);
        if (decoded.contains(QStringLiteral("(null)")))
            out.append(decoded);
    }
    return out;
}

} // namespace

// Each row opens one screen of the catalogue against a server that answers every request
// successfully but with nothing in it. The row then checks every request address the screen sent.
class TestRequestTexts : public QObject
{
    Q_OBJECT
    ShellFixture f;

private Q_SLOTS:
    void init()
    {
        f.setUp();
        FakeServer::Answer empty;
        // A successful answer with an empty value and an empty list lets each screen go on to the
        // follow-up requests it makes after a success. Those requests are checked too.
        empty.body = R"({"result":1,"value":"","objValue":[]})";
        f.server->setDefaultAnswer(empty);
    }
    void cleanup() { f.tearDown(); }

    void everyScreenWithEmptyState_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("guest");
        const auto screens = ScreenCatalogue::screens();
        for (int i = 0; i < screens.size(); ++i) {
            // There are two rows per screen index. The first keeps the state the fixture leaves.
            // The second sets the token and phone to empty texts and the broker type to "0".
            QTest::addRow("screen %d, nothing set", i) << i << false;
            QTest::addRow("screen %d, empty guest", i) << i << true;
        }
    }
    void everyScreenWithEmptyState()
    {
        QFETCH(int, index);
        QFETCH(bool, guest);
        if (guest) {
            MobileData &data = MobileData::sharedInstance();
            data.setUserToken(QStringLiteral(""));
            data.setTelNum(QStringLiteral(""));
            data.setBrokerType(QStringLiteral("0"));
        }
        platform::Window *window = f.driver->window();
        const ScreenCatalogue::Screen entry = ScreenCatalogue::screens().at(index);
        platform::ViewController *controller = entry.make();
        const QString name = QString::fromLatin1(controller->metaObject()->className());
        window->setRootViewController(entry.inNavigation ? new platform::NavigationController(controller) : controller);
        // 150 ms of events gives the screen time to send its first requests and read their
        // answers.
        ScreenDriver::processEvents(150);
        // Alerts are closed with their cancel button, or with button 0 when the cancel index is
        // negative, so no alert stays over the next row.
        for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex() >= 0 ? alert->cancelButtonIndex() : 0, false);
        // The screen is removed before the requests are read, so requests sent while it goes away
        // are counted too.
        window->setRootViewController(nullptr);
        ScreenDriver::processEvents(20);
        const QStringList found = nullTexts(*f.server);
        // The failure message names the screen's class and lists every offending decoded address.
        QVERIFY2(found.isEmpty(), qPrintable(name + QStringLiteral(": ") + found.join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(TestRequestTexts)
#include "tst_requesttexts.moc"
