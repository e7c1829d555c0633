#pragma once

#include <QColor>

// The key colours of the widget kit.
namespace KitColors {

// Titles, confirm buttons, section headings.
inline QColor green() { return QColor(27, 186, 21); }
// Confirm buttons of the pickers, search text.
inline QColor pickerGreen() { return QColor(41, 184, 40); }
// Cancel buttons of the pickers.
inline QColor orange() { return QColor(235, 92, 33); }
// Cancel buttons of the dialogs.
inline QColor redOrange() { return QColor(251, 69, 30); }
// Rules and borders (grey 0.91).
inline QColor rule() { return QColor(232, 232, 232); }
// Secondary texts (grey 0.4).
inline QColor secondaryText() { return QColor(102, 102, 102); }
// The dark blur behind popups, as a translucent overlay.
inline QColor darkOverlay() { return QColor(17, 17, 17, 184); }

} // namespace KitColors
