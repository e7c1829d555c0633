/*
 * Paints a picture onto white, copies it into a tightly packed 8-bit grey buffer and scans it with
 * zbar with every symbol kind enabled; decode() and decodeFile() take the first text that
 * decodeAll() returns.
 */
#include "platform/BarcodeDecoder.h"

#include <QImageReader>
#include <QPainter>

#include <zbar.h>

namespace platform {

using namespace zbar;

QStringList BarcodeDecoder::decodeAll(const QImage &image)
{
    if (image.isNull())
        return {};
    // zbar reads 8-bit grey ("Y800"); a white background under transparency.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    const QImage grey = flat.convertToFormat(QImage::Format_Grayscale8);
    const int width = grey.width();
    const int height = grey.height();
    QByteArray pixels(qsizetype(width) * height, '\0');
    // Rows are copied one by one because QImage pads each scan line to 4 bytes, while zbar expects
    // exactly width × height bytes. For example, a 3-pixel-wide row takes 4 bytes in the image but
    // 3 bytes here.
    for (int y = 0; y < height; ++y)
        memcpy(pixels.data() + qsizetype(y) * width, grey.constScanLine(y), size_t(width));

    zbar_image_scanner_t *scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t *frame = zbar_image_create();
    zbar_image_set_format(frame, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(frame, unsigned(width), unsigned(height));
    // No cleanup handler is given: pixels owns the bytes and outlives the frame, which is
    // destroyed before returning.
    zbar_image_set_data(frame, pixels.constData(), size_t(pixels.size()), nullptr);

    QStringList texts;
    // A result of zero (no symbols) or below (an error) leaves the list empty.
    if (zbar_scan_image(scanner, frame) > 0) {
        for (const zbar_symbol_t *symbol = zbar_image_first_symbol(frame); symbol;
             symbol = zbar_symbol_next(symbol)) {
            const char *data = zbar_symbol_get_data(symbol);
            const unsigned length = zbar_symbol_get_data_length(symbol);
            texts.append(QString::fromUtf8(data, qsizetype(length)));
        }
    }
    zbar_image_destroy(frame);
    zbar_image_scanner_destroy(scanner);
    return texts;
}

QString BarcodeDecoder::decode(const QImage &image, bool *found)
{
    const QStringList texts = decodeAll(image);
    if (found)
        *found = !texts.isEmpty();
    return texts.isEmpty() ? QString() : texts.first();
}

QString BarcodeDecoder::decodeFile(const QString &path, bool *found)
{
    QImageReader reader(path);
    // The file's orientation tag is applied so the code is read upright; a failed read gives a
    // null image, which finds nothing.
    reader.setAutoTransform(true);
    return decode(reader.read(), found);
}

} // namespace platform
