#include "support/ScreenDriver.h"

#include "platform/AlertView.h"
#include "platform/HttpClient.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/Toast.h"
#include "platform/Window.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using platform::AlertView;
using platform::Label;

namespace {

// Answers every request with headers promising a large body, then sends it
// one byte every 100 ms: the connection is never silent for long.
class TricklingServer : public QTcpServer
{
public:
    TricklingServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (socket->property("answered").toBool())
                        return;
                    socket->readAll();
                    socket->setProperty("answered", true);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{");
                    auto *drip = new QTimer(socket);
                    QObject::connect(drip, &QTimer::timeout, socket, [socket] { socket->write(" "); });
                    drip->start(100);
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/slow").arg(serverPort())); }
};

QString hugeText(bool withSpaces)
{
    QString text;
    text.reserve(1 << 20);
    const QString word = withSpaces ? QStringLiteral("服务器 出错 ") : QStringLiteral("服务器出错啦");
    while (text.size() < (1 << 20))
        text += word;
    return text;
}

} // namespace

class TestUntrusted : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundedText_data();
    void boundedText();
    void hugeServerTextsAreCutShort_data();
    void hugeServerTextsAreCutShort();
    void tricklingAnswerEndsAtTheDeadline();
};

void TestUntrusted::boundedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");
    const QString ellipsis(QChar(0x2026));
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    QTest::newRow("short") << QStringLiteral("登录出错啦") << 10 << QStringLiteral("登录出错啦");
    QTest::newRow("exactly at the limit") << QStringLiteral("abcde") << 5 << QStringLiteral("abcde");
    QTest::newRow("one over") << QStringLiteral("abcdef") << 5 << QStringLiteral("abcd") + ellipsis;
    QTest::newRow("null stays null") << QString() << 5 << QString();
    QTest::newRow("pair not split") << QStringLiteral("ab") + face + QStringLiteral("cd") << 4
                                    << QStringLiteral("ab") + ellipsis;
}

void TestUntrusted::boundedText()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);
    const QString bounded = Label::boundedText(text, maxLength);
    QCOMPARE(bounded, expected);
    QCOMPARE(bounded.isNull(), expected.isNull());
    QVERIFY(bounded.size() <= maxLength);
}

void TestUntrusted::hugeServerTextsAreCutShort_data()
{
    QTest::addColumn<bool>("withSpaces");
    QTest::newRow("one long word") << false;
    QTest::newRow("many words") << true;
}

void TestUntrusted::hugeServerTextsAreCutShort()
{
    QFETCH(bool, withSpaces);
    ScreenDriver driver;
    platform::Window *window = driver.window();
    const QString huge = hugeText(withSpaces);

    // A label of a screen: the text kept is bounded and it draws.
    auto *label = new Label(QRect(10, 10, 300, 200), window);
    label->setNumberOfLines(0);
    label->setText(huge);
    QCOMPARE(label->text().size(), Label::kMaxTextLength);
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(!label->grab().isNull());
    QVERIFY(!label->grab().isNull());

    // The alert: bounded, and its card fits the window with its button
    // reachable.
    auto *alert = new AlertView(huge, huge, nullptr, QStringLiteral("确定"));
    alert->show();
    QVERIFY(alert->isVisibleAlert());
    QCOMPARE(alert->message().size(), AlertView::kMaxTextLength);
    QCOMPARE(alert->title().size(), AlertView::kMaxTextLength);
    auto *card = driver.findByName(QStringLiteral("alertCard"));
    QVERIFY(card);
    QVERIFY(window->rect().contains(card->geometry()));
    ScreenDriver::processEvents(20);
    QVERIFY(driver.pressAlertButton(QStringLiteral("确定")));
    QVERIFY(ScreenDriver::waitUntil([&] { return driver.alerts().isEmpty(); }));

    // The notice: bounded, its box within the window.
    platform::ProgressHUD *toast = platform::Toast::showTextOnly(huge);
    QVERIFY(toast);
    QCOMPARE(toast->labelText().size(), platform::ProgressHUD::kMaxTextLength);
    QVERIFY(QRectF(window->rect()).contains(toast->boxRect()) || toast->boxRect().height() < 568);
    QVERIFY(!window->grab().isNull());
    QVERIFY(!window->grab().isNull());
}

void TestUntrusted::tricklingAnswerEndsAtTheDeadline()
{
    TricklingServer server;
    platform::HttpClient client;
    bool called = false;
    platform::HttpResponse answer;
    QPointer<platform::HttpRequest> request
        = client.get(server.url(), 600, nullptr, [&](const platform::HttpResponse &response) {
              called = true;
              answer = response;
          });
    // The body would take ten thousand seconds at this pace; the request
    // ends at its time-out instead.
    QVERIFY(ScreenDriver::waitUntil([&] { return called; }, 8000));
    QVERIFY(answer.error);
    QVERIFY(answer.timedOut);
    QVERIFY(answer.body.isEmpty());
    QVERIFY(ScreenDriver::waitUntil([&] { return request.isNull(); }));
}

QTEST_MAIN(TestUntrusted)
#include "tst_untrusted.moc"
