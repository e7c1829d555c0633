#pragma once

#include "platform/MapCoordinate.h"

#include <QString>

namespace platform {

// A place marked on a map: a coordinate and a title.
class PointAnnotation
{
public:
    PointAnnotation() = default;
    PointAnnotation(const Coordinate2D &coordinate, const QString &title);

    Coordinate2D coordinate() const { return m_coordinate; }
    void setCoordinate(const Coordinate2D &coordinate) { m_coordinate = coordinate; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

private:
    Coordinate2D m_coordinate;
    QString m_title;
};

} // namespace platform
