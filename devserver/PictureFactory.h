#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

// Draws the sample pictures the server hands out: project photos, banners,
// house-type plans, news pictures, head pictures, logos, rule pages. Each
// address gets its own stable picture (colours from the name), drawn once
// and kept.
class PictureFactory
{
public:
    // PNG bytes for the picture at `path` below "static/" (for example
    // "building/301_thumb.png"); empty when the path names no picture kind.
    QByteArray png(const QString &path);

    static bool isKnownKind(const QString &kind);
    static QImage draw(const QString &kind, const QString &name);

private:
    QHash<QString, QByteArray> m_cache;
};
