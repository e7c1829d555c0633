// QR pictures read back with the barcode reader, the centre picture over a
// code, and the square crop of the photo picker.
#include "platform/BarcodeDecoder.h"
#include "platform/ImageCropViewController.h"
#include "platform/ImagePicker.h"
#include "platform/QrCode.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

// Each slot builds its own images, in memory or in a temporary directory, and the class has no
// fields, so no test depends on another having run first.
class BarcodeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodedTextsReadBack_data()
    {
        // Rows cover plain ASCII, multi-byte CJK text and an address with query punctuation and a
        // space; each is encoded at Level::High in a 400-pixel image and must decode to exactly
        // the same string.
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << "hello";
        QTest::newRow("chinese") << "漂亮的中文二维码";
        QTest::newRow("address") << "http://127.0.0.1:8092/broker/sharePage/sharePage.html?id=7&x=a b";
    }
    void encodedTextsReadBack()
    {
        QFETCH(QString, text);
        bool found = false;
        // decode reports through the optional bool whether a code was found; found starts false,
        // so the later check passes only if decode sets it true.
        QCOMPARE(platform::BarcodeDecoder::decode(platform::QrCode::image(text, 400, platform::QrCode::Level::High), &found),
                 text);
        QVERIFY(found);
    }

    void aCentrePictureAtLevelHKeepsTheCodeReadable()
    {
        const QImage code = platform::QrCode::image(QStringLiteral("hello"), 800, platform::QrCode::Level::High);
        // The requested size is the exact output size, square.
        QCOMPARE(code.size(), QSize(800, 800));
        QImage centre(200, 200, QImage::Format_RGB32);
        centre.fill(QColor(200, 30, 30));
        const QImage composed = platform::QrCode::withCentrePicture(code, centre);
        QCOMPARE(composed.size(), QSize(800, 800));
        // The centre picture covers exactly the central 200 × 200 pixels.
        QCOMPARE(composed.pixelColor(300, 300), QColor(200, 30, 30));
        // The picture is offset by (800 − 200) / 2 = 300 on each axis, so it spans pixels 300 to
        // 499 inclusive, and 299 is the last pixel still showing the code.
        QCOMPARE(composed.pixelColor(499, 499), QColor(200, 30, 30));
        QCOMPARE(composed.pixelColor(299, 299), code.pixelColor(299, 299));
        // The code must still read with its centre covered, which is why it is made at
        // Level::High.
        QCOMPARE(platform::BarcodeDecoder::decode(composed), QStringLiteral("hello"));
        // Odd differences are rounded down.
        QImage odd(201, 199, QImage::Format_RGB32);
        odd.fill(Qt::red);
        const QImage placed = platform::QrCode::withCentrePicture(code, odd);
        // With 201 × 199, the x offset is (800 − 201) / 2 = 299.5, rounded down to 299, so column
        // 299 is red and column 298 still shows the code.
        QCOMPARE(placed.pixelColor(299, 300), QColor(Qt::red));
        QCOMPARE(placed.pixelColor(298, 300), code.pixelColor(298, 300));
    }

    void nothingFoundInAPlainPictureOrAMissingFile()
    {
        QImage blank(200, 200, QImage::Format_RGB32);
        blank.fill(Qt::white);
        // found is preset to true so the check proves decode clears it, rather than leaving it
        // untouched.
        bool found = true;
        QVERIFY(platform::BarcodeDecoder::decode(blank, &found).isEmpty());
        QVERIFY(!found);
        found = true;
        // A file that cannot be opened gives the same result as a picture with no code: an empty
        // string, and found cleared.
        QVERIFY(platform::BarcodeDecoder::decodeFile(QStringLiteral("/nonexistent/code.png"), &found).isEmpty());
        QVERIFY(!found);
        // A null image also yields an empty string; the found flag is left out here, so decode
        // must accept its absence.
        QVERIFY(platform::BarcodeDecoder::decode(QImage()).isEmpty());
    }

    void aPictureFileIsReadInPlaceOfTheCamera()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("code.png"));
        // A transparent background reads as white.
        QImage transparent(420, 420, QImage::Format_ARGB32);
        transparent.fill(Qt::transparent);
        // The code sits 10 pixels in from each edge of the canvas, with a transparent border
        // around it; the temporary QPainter ends painting at the end of the statement, before the
        // image is saved.
        QPainter(&transparent).drawImage(10, 10, platform::QrCode::image(QStringLiteral("扫一扫"), 400));
        QVERIFY(transparent.save(path));
        bool found = false;
        QCOMPARE(platform::BarcodeDecoder::decodeFile(path, &found), QStringLiteral("扫一扫"));
        QVERIFY(found);
    }

    void cropStartsCentredAndStaysInsideThePicture()
    {
        QImage wide(400, 300, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        // centredSquare keeps the shorter side: 400 × 300 gives 300 × 300.
        QCOMPARE(platform::ImagePicker::centredSquare(wide).size(), QSize(300, 300));
        platform::ImageCropViewController crop(wide);
        // The crop starts centred across the width, (400 − 300) / 2 = 50, and fills the full
        // height.
        QCOMPARE(crop.cropRect(), QRect(50, 0, 300, 300));
        crop.moveCropRect(QPoint(-500, 40));
        // Whatever move is asked for, the rect stays inside the picture: x within 0 to 100 (400 −
        // 300) and y at 0, since the 300-high rect already fills the height.
        QCOMPARE(crop.cropRect(), QRect(0, 0, 300, 300));
        crop.moveCropRect(QPoint(30, 0));
        // The cropped image is always the crop rect's size, wherever the rect lies.
        QCOMPARE(crop.croppedImage().size(), QSize(300, 300));
        QCOMPARE(crop.cropRect().topLeft(), QPoint(30, 0));
        crop.moveCropRect(QPoint(500, 0));
        // A move far to the right stops at x = 400 − 300 = 100.
        QCOMPARE(crop.cropRect().topLeft(), QPoint(100, 0));
    }

    void theCameraIsReportedUnavailable()
    {
        // Only the photo library is offered as a picture source; the camera is reported
        // unavailable.
        QVERIFY(!platform::ImagePicker::isSourceTypeAvailable(platform::ImagePicker::SourceType::Camera));
        QVERIFY(platform::ImagePicker::isSourceTypeAvailable(platform::ImagePicker::SourceType::PhotoLibrary));
    }
};

QTEST_MAIN(BarcodeTest)
#include "tst_barcode.moc"
