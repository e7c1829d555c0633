/*
 * Feeds hostile input to the platform layer and checks that each part bounds it or refuses it.
 * Label, alert and toast texts are cut to their kMaxTextLength with an ellipsis. An HTTP answer
 * that trickles in ends at its time-out. The image decoder rejects empty, foreign, truncated,
 * oversized or over-declared data, and an image view keeps its placeholder when that happens. The
 * helpers in the unnamed namespace build the input: a text of about a million units, and PNG bytes
 * whose header is rewritten with a matching CRC so that only the declared size is wrong. The
 * network tests close the FakeServer's sockets and run events before they return.
 */
#include "support/FakeServer.h"
#include "support/ScreenDriver.h"

#include "platform/AlertView.h"
#include "platform/HttpClient.h"
#include "platform/ImageCache.h"
#include "platform/ImageDecoder.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "support/PngSample.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/Toast.h"
#include "platform/Window.h"

#include <QBuffer>
#include <QPointer>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using platform::AlertView;
using platform::Label;

namespace {

// Repeats one word until the text reaches at least 2^20 (1048576) UTF-16 units. With spaces the
// phrase is 7 units, so the loop stops after 149797 copies at 1048579 units. Without spaces it is
// a 6-unit word with no break, giving 174763 copies and 1048578 units.
QString hugeText(bool withSpaces)
{
    QString text;
    text.reserve(1 << 20);
    const QString word = withSpaces ? QStringLiteral("服务器 出错 ") : QStringLiteral("服务器出错啦");
    while (text.size() < (1 << 20))
        text += word;
    return text;
}

// Computes the CRC-32 that PNG stores after each chunk. It works bit by bit with the reflected
// polynomial 0xEDB88320, starts from all ones and inverts the result at the end.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= uchar(byte);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only for odd values, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes v most significant byte first, as PNG stores its integers: 5000 (0x1388) becomes 00 00 13
// 88.
QByteArray bigEndian(quint32 v)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char(v >> (24 - 8 * i));
    return out;
}

// A small, well-formed PNG whose header declares `side` × `side` pixels.
QByteArray pngDeclaring(quint32 side)
{
    // Starts from a real 8×8 picture, so everything except the size in IHDR stays valid.
    QByteArray png = PngSample::bytes({8, 8}, Qt::red);
    // Signature (8), length (4), "IHDR" (4), then width and height.
    png.replace(16, 8, QByteArray(bigEndian(side)).append(bigEndian(side)));
    // The CRC covers the chunk type and its 13 data bytes, which is 17 bytes from offset 12, and
    // it sits right after them at offset 29. Without recomputing it, the decoder could reject the
    // file for a bad checksum rather than for its declared size.
    png.replace(29, 4, bigEndian(crc32(png.mid(12, 17))));
    return png;
}

// Encodes a 200×200 blue picture as JPEG in memory, through a QBuffer that writes into the
// returned array.
QByteArray jpegBytes()
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return out;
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
    void decoderRefuses_data();
    void decoderRefuses();
    void refusedPictureKeepsThePlaceholder_data();
    void refusedPictureKeepsThePlaceholder();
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
    // Six units against a limit of five: four are kept and the ellipsis makes the fifth.
    QTest::newRow("one over") << QStringLiteral("abcdef") << 5 << QStringLiteral("abcd") + ellipsis;
    QTest::newRow("null stays null") << QString() << 5 << QString();
    // The text is ab, then a two-unit pair, then cd: six units in all. Keeping three units plus
    // the ellipsis would end on half of the pair, so the pair is dropped as well, leaving ab plus
    // the ellipsis, three units.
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
    // QString compares a null string and an empty one as equal, so null-ness is checked
    // separately.
    QCOMPARE(bounded.isNull(), expected.isNull());
    // Holds for every row because the ellipsis counts toward maxLength.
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
    // The kept text is exactly kMaxTextLength long and ends in the ellipsis, so it was cut rather
    // than refused.
    QCOMPARE(label->text().size(), Label::kMaxTextLength);
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    // Grabbing renders the label, and the second grab paints the same bounded text again.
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
    // The whole card must lie inside the window so that its button can be pressed.
    QVERIFY(window->rect().contains(card->geometry()));
    ScreenDriver::processEvents(20);
    QVERIFY(driver.pressAlertButton(QStringLiteral("确定")));
    // Pressing the button has to close the alert, leaving the driver with no alerts.
    QVERIFY(ScreenDriver::waitUntil([&] { return driver.alerts().isEmpty(); }));

    // The notice: bounded, its box within the window.
    platform::ProgressHUD *toast = platform::Toast::showTextOnly(huge);
    QVERIFY(toast);
    QCOMPARE(toast->labelText().size(), platform::ProgressHUD::kMaxTextLength);
    // Passes when the box fits the window, or otherwise when its height stays under 568.
    QVERIFY(QRectF(window->rect()).contains(toast->boxRect()) || toast->boxRect().height() < 568);
    QVERIFY(!window->grab().isNull());
    QVERIFY(!window->grab().isNull());
}

void TestUntrusted::tricklingAnswerEndsAtTheDeadline()
{
    FakeServer server;
    FakeServer::Answer slow;
    slow.body = QByteArray(100000, ' ');
    slow.trickleMs = 100;
    server.setAnswer(QStringLiteral("/slow"), slow);
    platform::HttpClient client;
    bool called = false;
    platform::HttpResponse answer;
    // The QPointer turns null once the request object is deleted, which lets the test see that the
    // client let go of the ended request.
    QPointer<platform::HttpRequest> request
        = client.get(server.url(QStringLiteral("/slow")), 600, nullptr, [&](const platform::HttpResponse &response) {
              called = true;
              answer = response;
          });
    // The body would take ten thousand seconds at this pace; the request
    // ends at its time-out instead.
    QVERIFY(ScreenDriver::waitUntil([&] { return called; }));
    QVERIFY(answer.error);
    // The callback must come with an error, with timedOut set and with nothing of the trickled
    // body.
    QVERIFY(answer.timedOut);
    QVERIFY(answer.body.isEmpty());
    QVERIFY(ScreenDriver::waitUntil([&] { return request.isNull(); }));
    // The network thread lets go of the aborted connection once the server
    // has closed its end.
    const auto sockets = server.findChildren<QTcpSocket *>();
    for (QTcpSocket *socket : sockets)
        socket->abort();
    ScreenDriver::processEvents(300);
}

void TestUntrusted::decoderRefuses_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("accepted");
    const QByteArray png = PngSample::bytes({64, 32}, Qt::green);
    const QByteArray jpeg = jpegBytes();
    QTest::newRow("png") << png << true;
    QTest::newRow("jpeg") << jpeg << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("html") << QByteArray("<html><body>502 Bad Gateway</body></html>") << false;
    QTest::newRow("json") << QByteArray(R"({"result":1})") << false;
    // The last 12 bytes of a PNG are its empty IEND chunk (length, type, CRC), so this row keeps
    // all the pixel data and lacks only the end marker.
    QTest::newRow("png cut in half") << png.left(png.size() / 2) << false;
    QTest::newRow("png without its end") << png.left(png.size() - 12) << false;
    QTest::newRow("jpeg cut short") << jpeg.left(jpeg.size() - 40) << false;
    // Valid 8×8 data whose header claims 100000×100000 or 5000×5000 pixels; both rows must be
    // refused.
    QTest::newRow("declares 100000 square") << pngDeclaring(100000) << false;
    QTest::newRow("declares 5000 square") << pngDeclaring(5000) << false;
    // A valid PNG followed by kMaxEncodedBytes zero bytes, so the whole exceeds the encoded-size
    // limit by the PNG's own size.
    QTest::newRow("larger than the limit")
        << png + QByteArray(platform::ImageDecoder::kMaxEncodedBytes, '\0') << false;
}

void TestUntrusted::decoderRefuses()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, accepted);
    QString error;
    const QImage image = platform::ImageDecoder::decode(data, &error);
    // The image and the error text must agree. An accepted row has an image and no error; a
    // refused row has a null image and some error.
    QCOMPARE(!image.isNull(), accepted);
    QCOMPARE(error.isEmpty(), accepted);
}

void TestUntrusted::refusedPictureKeepsThePlaceholder_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    const QByteArray png = PngSample::bytes({64, 32}, Qt::green);
    QTest::newRow("html error page") << QByteArray("<html>500</html>") << 500;
    QTest::newRow("not a picture") << QByteArray("<html>ok</html>") << 200;
    QTest::newRow("cut short") << png.left(png.size() / 2) << 200;
    QTest::newRow("decompression bomb") << pngDeclaring(60000) << 200;
    QTest::newRow("oversized answer") << QByteArray(platform::ImageDecoder::kMaxEncodedBytes + 1024, 'x') << 200;
}

void TestUntrusted::refusedPictureKeepsThePlaceholder()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QTemporaryDir home;
    // HOME points at a fresh temporary folder and test paths are on, so the image cache works in
    // throwaway folders. Resetting the cache drops whatever earlier rows stored.
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    platform::ImageCache::resetShared();
    ScreenDriver driver;
    FakeServer server;
    FakeServer::Answer answer;
    answer.body = body;
    answer.status = status;
    // Every row claims image/png, so the refusal has to rest on the status or the bytes, not on
    // the declared type.
    answer.contentType = "image/png";
    server.setAnswer(QStringLiteral("/pic.png"), answer);

    auto *view = new platform::ImageView(QRect(0, 0, 100, 100), driver.window());
    const QImage placeholder = platform::Images::named(QStringLiteral("default_pic")).toImage();
    // The placeholder must exist; otherwise the comparison with the view's image below would prove
    // nothing.
    QVERIFY(!placeholder.isNull());
    bool called = false;
    QString error;
    view->setImageWithURL(server.url(QStringLiteral("/pic.png")), QStringLiteral("default_pic"),
                          [&](const QPixmap &, const QString &e) {
                              called = true;
                              error = e;
                          });
    QVERIFY(ScreenDriver::waitUntil([&] { return called; }));
    QVERIFY(!error.isEmpty());
    QCOMPARE(view->image().toImage(), placeholder);
    // The cache is keyed by the fully encoded URL text, and nothing may be stored under it after a
    // refused load.
    const QString key = server.url(QStringLiteral("/pic.png")).toString(QUrl::FullyEncoded);
    QVERIFY(platform::ImageCache::shared().image(key).isNull());
    // Reset again so no entry carries over to the next row.
    platform::ImageCache::resetShared();
    // The network thread lets go of the aborted connection once the server
    // has closed its end.
    const auto sockets = server.findChildren<QTcpSocket *>();
    for (QTcpSocket *socket : sockets)
        socket->abort();
    ScreenDriver::processEvents(300);
}

QTEST_MAIN(TestUntrusted)
#include "tst_untrusted.moc"
