#pragma once

#include <QColor>

namespace platform {

// The phone platform's own colours, used by its standard controls.
namespace SystemColors {

// The default tint: button titles, checkmarks, selected segments.
inline QColor blue() { return QColor(0, 122, 255); }

} // namespace SystemColors

} // namespace platform
