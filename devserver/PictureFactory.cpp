/*
 * Draws placeholder pictures for a path of the form "kind/name.ext" and caches the PNG bytes.
 * `png` checks the path, then calls `draw`, which picks a size with `pictureSizeOf` and a scene by
 * kind. The scenes use the helpers in the anonymous namespace, with colours from `colourOf`. All
 * colours and shapes come from the name's hash, so the same path always draws the same picture.
 * `m_cache` is shared by all calls to `png` and is keyed by the full path.
 */
#include "PictureFactory.h"

#include <QBuffer>
#include <QColor>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace {

QColor colourOf(const QString &name, int shift = 0)
{
    // The hash picks the hue (0–359), saturation (90–169) and value (170–229). A different `shift`
    // gives a second, related colour for the same name.
    const uint h = qHash(name) + uint(shift) * 97u;
    return QColor::fromHsv(int(h % 360), 90 + int(h / 360 % 80), 170 + int(h / 7 % 60));
}

QSize pictureSizeOf(const QString &kind, const QString &name)
{
    if (kind == QLatin1String("head") || kind == QLatin1String("client") || kind == QLatin1String("org")
        || kind == QLatin1String("logo") || kind == QLatin1String("upload"))
        return {200, 200};
    if (kind == QLatin1String("banner"))
        return {640, 300};
    if (kind == QLatin1String("rule"))
        return {640, 960};
    if (kind == QLatin1String("house") || kind == QLatin1String("map"))
        return {480, 360};
    // Only building names ending in "_thumb" get the smaller 240×180 size; "news" and other
    // buildings use 480×300.
    if (kind == QLatin1String("building") && name.endsWith(QLatin1String("_thumb")))
        return {240, 180};
    return {480, 300};
}

void drawSkyline(QPainter &p, const QRect &area, const QString &name)
{
    const uint h = qHash(name);
    // The hash picks 4 to 7 equal-width blocks. Each block's height is a third of the area plus a
    // hash-chosen part of up to half of it.
    const int count = 4 + int(h % 4);
    const int w = area.width() / count;
    for (int i = 0; i < count; ++i) {
        const int height = area.height() / 3 + int((h >> (i * 3)) % uint(area.height() / 2));
        QRect block(area.left() + i * w + 4, area.bottom() - height, w - 8, height);
        p.fillRect(block, colourOf(name, i + 1).darker(130));
        p.setPen(QColor(255, 255, 220, 200));
        // Windows are 4×6 rectangles on a 10 px by 14 px grid, kept 8 px from the block's top and
        // bottom edges.
        for (int y = block.top() + 8; y < block.bottom() - 8; y += 14) {
            for (int x = block.left() + 5; x < block.right() - 6; x += 10)
                p.drawRect(x, y, 4, 6);
        }
    }
}

void drawPlan(QPainter &p, const QRect &area)
{
    p.setPen(QPen(QColor(60, 60, 60), 4));
    p.drawRect(area.adjusted(20, 20, -20, -40));
    p.setPen(QPen(QColor(90, 90, 90), 2));
    // The same inset rectangle as the outer wall, so the inner walls start and end on it.
    const QRect r = area.adjusted(20, 20, -20, -40);
    p.drawLine(r.left() + r.width() / 2, r.top(), r.left() + r.width() / 2, r.bottom() - 40);
    p.drawLine(r.left(), r.top() + r.height() / 2, r.right() - 60, r.top() + r.height() / 2);
    p.drawLine(r.left() + r.width() / 4, r.top() + r.height() / 2, r.left() + r.width() / 4, r.bottom());
}

void drawPerson(QPainter &p, const QRect &area, const QString &name)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colourOf(name, 3).lighter(140));
    // The head is a circle of diameter `d` (a third of the width) at two fifths of the height. The
    // body is a circle of diameter 2d resting on the bottom edge.
    const int d = area.width() / 3;
    p.drawEllipse(QPoint(area.center().x(), area.top() + area.height() * 2 / 5), d / 2, d / 2);
    p.drawEllipse(QRect(area.center().x() - d, area.bottom() - d, d * 2, d * 2));
}

} // namespace

bool PictureFactory::isKnownKind(const QString &kind)
{
    // Ten kinds are accepted. A kind that `pictureSizeOf` sizes but that is not listed here is
    // never drawn through `png`.
    static const QStringList kinds = {QStringLiteral("building"), QStringLiteral("house"), QStringLiteral("banner"),
                                      QStringLiteral("news"),     QStringLiteral("head"),  QStringLiteral("client"),
                                      QStringLiteral("org"),      QStringLiteral("rule"),  QStringLiteral("logo"),
                                      QStringLiteral("map")};
    return kinds.contains(kind);
}

QImage PictureFactory::draw(const QString &kind, const QString &name)
{
    const QSize size = pictureSizeOf(kind, name);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, colourOf(name).lighter(150));
    sky.setColorAt(1, colourOf(name));
    p.fillRect(image.rect(), sky);

    const QRect area = image.rect();
    // House names ending in "_3d" skip the floor plan and fall through to the skyline.
    if (kind == QLatin1String("house") && !name.endsWith(QLatin1String("_3d"))) {
        p.fillRect(area, QColor(250, 250, 245));
        drawPlan(p, area);
    } else if (kind == QLatin1String("head") || kind == QLatin1String("client")) {
        drawPerson(p, area, name);
    } else if (kind == QLatin1String("org") || kind == QLatin1String("logo")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRoundedRect(area.adjusted(30, 30, -30, -30), 24, 24);
        p.setBrush(colourOf(name, 5).darker(120));
        QPainterPath roof;
        roof.moveTo(area.center().x(), 55);
        roof.lineTo(area.right() - 55, 105);
        roof.lineTo(area.left() + 55, 105);
        roof.closeSubpath();
        p.drawPath(roof);
        p.drawRect(QRect(area.left() + 70, 105, area.width() - 140, 45));
    } else if (kind == QLatin1String("rule")) {
        p.fillRect(area, QColor(255, 250, 240));
        p.setPen(QPen(QColor(200, 180, 150), 3));
        for (int y = 120; y < area.height() - 60; y += 48)
            p.drawLine(60, y, area.width() - 60 - (y % 5) * 20, y);
    } else if (kind == QLatin1String("map")) {
        p.fillRect(area, QColor(235, 240, 230));
        p.setPen(QPen(QColor(255, 255, 255), 14));
        p.drawLine(0, area.height() / 3, area.width(), area.height() / 2);
        p.drawLine(area.width() / 3, 0, area.width() / 2, area.height());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 60, 50));
        p.drawEllipse(area.center(), 12, 12);
    } else {
        // The skyline fills only the lower three quarters of the picture, leaving the gradient sky
        // above it.
        drawSkyline(p, area.adjusted(0, area.height() / 4, 0, 0), name);
    }

    // A caption with the picture's name (ASCII, no font family needed).
    p.setPen(QColor(255, 255, 255));
    QFont font = p.font();
    // The caption scales with the height: 16 px for a 200 px picture, 80 px for a 960 px one, and
    // never below 12 px.
    font.setPixelSize(qMax(12, size.height() / 12));
    font.setBold(true);
    p.setFont(font);
    p.drawText(area.adjusted(8, 6, -8, -6), Qt::AlignLeft | Qt::AlignBottom, name);
    p.end();
    return image;
}

QByteArray PictureFactory::png(const QString &path)
{
    const auto cached = m_cache.constFind(path);
    if (cached != m_cache.constEnd())
        return cached.value();
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The path must have exactly two segments, a known kind and a file name. Anything else yields
    // empty bytes, which are not cached.
    if (parts.size() != 2 || !isKnownKind(parts.first()))
        return {};
    const QFileInfo file(parts.at(1));
    const QString suffix = file.suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg"))
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The base name keeps inner dots ("a.b.jpg" draws "a.b"). The bytes are always PNG, even for a
    // jpg or jpeg suffix.
    draw(parts.first(), file.completeBaseName()).save(&buffer, "PNG");
    // Once the cache holds more than 500 entries it is emptied whole, so its size stays bounded
    // without tracking which entries were used.
    if (m_cache.size() > 500)
        m_cache.clear();
    m_cache.insert(path, bytes);
    return bytes;
}
