// Every screen of the catalogue opened while the server answers every
// request in one malformed way: the client does not crash (the sanitizers
// watch), no screen stays under its loading indicator, and text the user
// typed into a screen is still there afterwards.
#include "ScreenCatalogue.h"
#include "shell/ShellFixture.h"

#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <QPointer>
#include <QTest>

namespace {

QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

} // namespace

class TestMalformedAnswers : public QObject
{
    Q_OBJECT
    ShellFixture f;

private Q_SLOTS:
    void init()
    {
        f.setUp();
        MobileData &data = MobileData::sharedInstance();
        data.setUserToken(QStringLiteral("g1"));
        data.setDeviceToken(QStringLiteral("dev1"));
        data.setBrokerType(QStringLiteral("0"));
        data.setServerTimeOut(QStringLiteral("1"));
    }
    void cleanup() { f.tearDown(); }

    void everyScreen_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("drop");
        const QByteArray huge = QByteArray(1 << 20, 'x');
        auto row = [](const char *name, const QByteArray &body, int status = 200, int delayMs = 0, bool drop = false) {
            QTest::newRow(name) << body << status << delayMs << drop;
        };
        row("not JSON", "this is not JSON");
        row("HTTP 500 with HTML", "<html><body><h1>500 Internal Server Error</h1></body></html>", 500);
        row("empty body", "");
        row("top-level array", "[1,2,3]");
        row("result as text", R"({"result":"yes","value":"ok","objValue":{}})");
        row("result null", R"({"result":null,"value":null,"objValue":null})");
        row("value as object", R"({"result":0,"value":{"a":1},"objValue":[]})");
        row("objValue a number", R"({"result":1,"objValue":42})");
        row("objValue a text", R"({"result":1,"objValue":"text"})");
        row("objValue array of numbers", R"({"result":1,"objValue":[1,2,3]})");
        row("objValue array of arrays", R"({"result":1,"objValue":[[1],[2]]})");
        row("objValue object of objects", R"({"result":1,"objValue":{"rows":{"a":{}},"list":{"b":1},"id":{}}})");
        row("fields of the wrong types", R"({"result":1,"objValue":[{"id":{},"name":[],"pic":7,"price":null,"list":"x"}]})");
        row("huge texts", QByteArray("{\"result\":0,\"value\":\"") + huge + "\",\"objValue\":[{\"name\":\"" + huge + "\"}]}");
        row("deep nesting", QByteArray("{\"result\":1,\"objValue\":") + nested(20000) + "}");
        row("dropped connection", "", 200, 0, true);
        row("time-out", R"({"result":1,"objValue":[]})", 200, 2500);
    }
    void everyScreen()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, delayMs);
        QFETCH(bool, drop);
        FakeServer::Answer answer;
        answer.body = body;
        answer.status = status;
        answer.delayMs = delayMs;
        answer.dropConnection = drop;
        f.server->setDefaultAnswer(answer);

        platform::Window *window = f.driver->window();
        for (const ScreenCatalogue::Screen &entry : ScreenCatalogue::screens()) {
            platform::ViewController *controller = entry.make();
            const QString name = QString::fromLatin1(controller->metaObject()->className());
            window->setRootViewController(entry.inNavigation ? new platform::NavigationController(controller)
                                                             : controller);
            ScreenDriver::processEvents();
            // The user starts typing while the answers come in.
            auto fields = window->findChildren<platform::TextField *>();
            QPointer<platform::TextField> typed;
            for (platform::TextField *field : fields) {
                if (ScreenDriver::isShown(field) && field->isEnabled() && !field->isReadOnly()) {
                    typed = field;
                    break;
                }
            }
            if (typed)
                f.driver->type(typed, QStringLiteral("13800001234"));
            const QString kept = typed ? typed->text() : QString();

            // The request time-out is one second: every screen is out of
            // its loading state well within three.
            QVERIFY2(ScreenDriver::waitUntil([&] { return !ScreenCatalogue::loadingShown(window); }, 3500),
                     qPrintable(name + QStringLiteral(" stays loading")));
            ScreenDriver::processEvents(50);
            if (!kept.isNull())
                QVERIFY2(typed && typed->text() == kept, qPrintable(name + QStringLiteral(" lost what was typed")));
            for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
                alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex() >= 0 ? alert->cancelButtonIndex() : 0, false);
            window->setRootViewController(nullptr);
            ScreenDriver::processEvents(20);
        }
    }
};

QTEST_MAIN(TestMalformedAnswers)
#include "tst_malformedanswers.moc"
