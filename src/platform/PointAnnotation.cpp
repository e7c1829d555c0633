/*
 * Builds a map annotation holding the given coordinate and title.
 */
#include "platform/PointAnnotation.h"

namespace platform {

PointAnnotation::PointAnnotation(const Coordinate2D &coordinate, const QString &title)
    : m_coordinate(coordinate)
    , m_title(title)
{
}

} // namespace platform
