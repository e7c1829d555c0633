// Every screen of the catalogue opened while the server answers every
// request in one malformed way: the client does not crash (the sanitizers
// watch), no screen stays under its loading indicator, text the user typed
// into a screen is still there afterwards, no screen stacks the same alert
// or shows an alert or a notice that says nothing,
// and answers of 100,000 records build no view per record: the widgets a
// screen holds and the process's memory stay bounded.
#include "ScreenCatalogue.h"
#include "shell/ShellFixture.h"
#include "support/NoticeRecorder.h"
#include "support/TestShards.h"

#include "platform/AlertView.h"
#include "platform/HttpClient.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <QFile>
#include <QPointer>
#include <QTest>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// A JSON array of `count` small records that every list reads something
// from (a name, an id, a picture address shared by all, a status).
QByteArray manyRecords(int count)
{
    QByteArray out;
    out.reserve(count * 64 + 2);
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        out += "{\"id\":\"" + QByteArray::number(i) + "\",\"name\":\"n" + QByteArray::number(i)
            + "\",\"picsrc\":\"http://127.0.0.1:1/p.png\",\"clientStatus\":\"10\",\"type\":\"1\"}";
    }
    out += ']';
    return out;
}

// Resident memory of the process, in megabytes, once the allocator has
// handed back what it keeps of freed memory.
qint64 residentMegabytes()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return 0;
}

// No two alerts on screen say the same thing.
bool alertsStacked()
{
    const QList<platform::AlertView *> alerts = platform::AlertView::visibleAlerts();
    for (int i = 0; i < alerts.size(); ++i)
        for (int j = i + 1; j < alerts.size(); ++j)
            if (alerts.at(i)->isSameAlertAs(*alerts.at(j)))
                return true;
    return false;
}

// Records per list answer in the rows below: far more than any screen can
// show or page through.
constexpr int kManyRecords = 100000;
// Widgets a screen may hold with such an answer (a screen at rest holds a
// few hundred; one view per record would be hundreds of thousands).
constexpr int kMaxWidgets = 8000;
// Growth of the process over all the screens of one row. The answers of
// 100,000 records (about 9 MB of JSON) are read whole, and the lists the
// global state keeps (news, activities, messages) hold their rows: about
// 1 GB in all, flat from screen to screen. With the sanitizers' redzones and
// quarantine the same reading holds more.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kMaxGrowthMegabytes = 2500;
#else
constexpr qint64 kMaxGrowthMegabytes = 1500;
#endif

} // namespace

class TestMalformedAnswers : public QObject
{
    Q_OBJECT
    ShellFixture f;

    // The table's columns; `longLists` marks answers of 100,000 records.
    static void addColumns()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("longLists");
        // The screens of the catalogue opened: those whose place modulo
        // `parts` is `part`.
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("parts");
    }
    static void row(const char *name, const QByteArray &body, int status = 200, int delayMs = 0, bool drop = false)
    {
        QTest::newRow(name) << body << status << delayMs << drop << false << 0 << 1;
    }
    static void longRow(const char *name, const QByteArray &body, int part = 0, int parts = 1)
    {
        QTest::newRow(name) << body << 200 << 0 << false << true << part << parts;
    }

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

    // One function per kind of answer, so that they can run side by side.
    void bodiesOfTheWrongShape_data()
    {
        addColumns();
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
    }
    void bodiesOfTheWrongShape() { everyScreen(); }

    void hugeAnswersAndBrokenTransfers_data()
    {
        addColumns();
        const QByteArray huge = QByteArray(1 << 20, 'x');
        row("huge texts", QByteArray("{\"result\":0,\"value\":\"") + huge + "\",\"objValue\":[{\"name\":\"" + huge + "\"}]}");
        row("deep nesting", QByteArray("{\"result\":1,\"objValue\":") + nested(20000) + "}");
        row("dropped connection", "", 200, 0, true);
        row("time-out", R"({"result":1,"objValue":[]})", 200, 2500);
    }
    void hugeAnswersAndBrokenTransfers() { everyScreen(); }

    // 100,000 records in every list the client reads: as the paged
    // lists' "resultList", the customer detail's relations, the
    // building detail's entries and the news detail's blocks; as the
    // organisation lists' "objValue" itself; as a bare array (banners).
    // The longest answer: its screens in two halves, side by side.
    static void addListsInAnObject(int part)
    {
        addColumns();
        const QByteArray many = manyRecords(kManyRecords);
        longRow(part == 0 ? "100,000 records in every list of an object, first half of the screens"
                          : "100,000 records in every list of an object, second half of the screens",
            "{\"result\":1,\"pageNo\":1,\"totalSize\":100000,\"objValue\":{\"pageNo\":1,\"totalSize\":100000,"
            "\"client\":{\"id\":\"1\",\"name\":\"n\"},\"resultList\":" + many + ",\"clientBuildingRelations\":" + many
                + ",\"items\":" + many + ",\"picText\":" + many + "}}",
            part, 2);
    }
    void longListsInAnObject_data() { addListsInAnObject(0); }
    void longListsInAnObject() { everyScreen(); }
    void longListsInAnObjectLaterScreens_data() { addListsInAnObject(1); }
    void longListsInAnObjectLaterScreens() { everyScreen(); }
    void longListsAsObjValue_data()
    {
        addColumns();
        longRow("100,000 records as objValue", "{\"result\":1,\"objValue\":" + manyRecords(kManyRecords) + "}");
    }
    void longListsAsObjValue() { everyScreen(); }
    void longListsAsABareArray_data()
    {
        addColumns();
        longRow("100,000 records as a bare array", manyRecords(kManyRecords));
    }
    void longListsAsABareArray() { everyScreen(); }

private:
    void everyScreen()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, delayMs);
        QFETCH(bool, drop);
        QFETCH(bool, longLists);
        QFETCH(int, part);
        QFETCH(int, parts);
        FakeServer::Answer answer;
        answer.body = body;
        answer.status = status;
        answer.delayMs = delayMs;
        answer.dropConnection = drop;
        f.server->setDefaultAnswer(answer);

        platform::Window *window = f.driver->window();
        NoticeRecorder notices;
        const qint64 memoryAtStart = residentMegabytes();
        const QList<ScreenCatalogue::Screen> screens = ScreenCatalogue::screens();
        for (int index = part; index < screens.size(); index += parts) {
            const ScreenCatalogue::Screen &entry = screens.at(index);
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
            // its loading state well within three. Long lists take the
            // time their transfer and reading take (under the sanitizers).
            QVERIFY2(ScreenDriver::waitUntil([&] { return !ScreenCatalogue::loadingShown(window); }, longLists ? 20000 : 3500),
                     qPrintable(name + QStringLiteral(" stays loading")));
            if (longLists) {
                // Every answer handled, also those without an indicator.
                QVERIFY2(ScreenDriver::waitUntil([&] { return ScreenCatalogue::requestsRunning() == 0; }, 20000),
                         qPrintable(name + QStringLiteral(" stays waiting for answers")));
            }
            ScreenDriver::processEvents(50);
            if (!kept.isNull())
                QVERIFY2(typed && typed->text() == kept, qPrintable(name + QStringLiteral(" lost what was typed")));
            // However long the lists, a screen builds no more views than it
            // can show or page through, and memory stays bounded.
            const int widgets = int(window->findChildren<QWidget *>().size());
            QVERIFY2(widgets < kMaxWidgets, qPrintable(name + QStringLiteral(" holds %1 widgets").arg(widgets)));
            const qint64 grown = residentMegabytes() - memoryAtStart;
            QVERIFY2(grown < kMaxGrowthMegabytes, qPrintable(name + QStringLiteral(" grew the process by %1 MB").arg(grown)));
            QVERIFY2(!alertsStacked(), qPrintable(name + QStringLiteral(" stacked the same alert")));
            // Whatever failed, what the user is shown says something.
            for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
                QVERIFY2(!alert->message().trimmed().isEmpty(),
                         qPrintable(name + QStringLiteral(" showed an alert without a message")));
            for (const QString &notice : std::as_const(notices.messages))
                QVERIFY2(!notice.trimmed().isEmpty(), qPrintable(name + QStringLiteral(" showed an empty notice")));
            notices.messages.clear();
            for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
                alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex() >= 0 ? alert->cancelButtonIndex() : 0, false);
            window->setRootViewController(nullptr);
            ScreenDriver::processEvents(20);
        }
    }
};

BROKER_TEST_MAIN(TestMalformedAnswers)
#include "tst_malformedanswers.moc"
