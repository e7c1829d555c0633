// Build step: draws every SVG picture once at its own size (device pixel
// ratio 1) into a PNG, and writes a resource file that lists the PNGs under
// "/raster/<name>.png". The application loads these instead of parsing and
// drawing the SVG (and shaping its text) on the UI thread; at other device
// pixel ratios it still draws the SVG.
//
//   rasterize_pictures OUTDIR QRC picture.svg...
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Text in pictures needs the font database, which needs an application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: rasterize_pictures OUTDIR QRC picture.svg...\n");
        return 2;
    }
    const QString outDir = arguments.at(1);
    QString qrc = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/raster\">\n");
    for (const QString &svg : arguments.mid(3)) {
        QSvgRenderer renderer(svg);
        const QSize size = renderer.defaultSize();
        if (!renderer.isValid() || size.isEmpty()) {
            std::fprintf(stderr, "rasterize_pictures: %s is not a picture\n", qPrintable(svg));
            return 1;
        }
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QString name = QFileInfo(svg).completeBaseName() + QStringLiteral(".png");
        const QString target = outDir + QLatin1Char('/') + name;
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
            std::fprintf(stderr, "rasterize_pictures: cannot write %s\n", qPrintable(target));
            return 1;
        }
        qrc += QStringLiteral("    <file alias=\"%1\">%2</file>\n").arg(name, target);
    }
    qrc += QStringLiteral("</qresource>\n</RCC>\n");
    QSaveFile file(arguments.at(2));
    if (!file.open(QIODevice::WriteOnly) || file.write(qrc.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "rasterize_pictures: cannot write %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
