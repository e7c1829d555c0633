#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

// One remote picture of a project page: from the shared image cache's disk
// store when it holds the address (shown at once, before show() returns,
// unchanged), otherwise downloaded and stored on disk under the address,
// either as it came or redrawn 640 points wide. `shown` gets the picture
// only on success, never after `context` is gone; a failed load calls
// nothing.
class DetailPicture
{
public:
    enum class Store { AsLoaded, ScaledTo640 };

    static void show(const QString &address, QObject *context, Store store,
                     std::function<void(const QImage &picture)> shown);
    // Height of `picture` drawn `width` wide (a zero width counts as 1).
    static qreal heightAtWidth(const QImage &picture, qreal width);
};
