#include "platform/Images.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

using platform::Images;

class TestImages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void byName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("plain name") << "btn_back" << QSize(25, 25);
        QTest::newRow("with .png") << "btn_back.png" << QSize(25, 25);
        QTest::newRow("bar background") << "toptit_bg.png" << QSize(320, 64);
        QTest::newRow("head") << "default_head" << QSize(60, 60);
        QTest::newRow("launch picture by its @2x name") << "Default-568h@2x.png" << QSize(320, 568);
        QTest::newRow("small launch picture") << "Default@2x.png" << QSize(320, 568);
    }
    void byName()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QPixmap pixmap = Images::named(name);
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
        QVERIFY(Images::exists(name));
    }

    void barColour()
    {
        const QImage image = Images::imageNamed(QStringLiteral("toptit_bg.png"));
        QCOMPARE(image.pixelColor(10, 10), QColor(27, 186, 21));
    }

    // The build-time drawing is the SVG drawn at ratio 1, text included.
    void drawnAtBuildTimeAsAtRunTime_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("launch picture with text") << "Default-568h@2x.png";
        QTest::newRow("button with text") << "btn_qq";
        QTest::newRow("tall page") << "rule";
    }
    void drawnAtBuildTimeAsAtRunTime()
    {
        QFETCH(QString, name);
        const QString path = Images::resourcePath(name);
        QVERIFY(path.endsWith(QLatin1String(".svg")));
        QVERIFY(QFile::exists(QStringLiteral(":/raster/") + QFileInfo(path).completeBaseName() + QStringLiteral(".png")));
        QSvgRenderer renderer(path);
        QImage drawn(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        renderer.render(&painter);
        painter.end();

        const QImage loaded = Images::imageNamed(name);
        QCOMPARE(loaded.size(), drawn.size());
        QCOMPARE(loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
    }

    void unknownNamesGiveNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown") << "menu_99.png";
        QTest::newRow("empty") << "";
        QTest::newRow("path escape") << "../settings/defaults";
        QTest::newRow("absolute") << "/etc/passwd";
    }
    void unknownNamesGiveNothing()
    {
        QFETCH(QString, name);
        QVERIFY(Images::named(name).isNull());
        QVERIFY(Images::imageNamed(name).isNull());
        QVERIFY(!Images::exists(name));
    }
};

QTEST_MAIN(TestImages)
#include "tst_images.moc"
