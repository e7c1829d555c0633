#pragma once

#include <QString>

// Qt's own texts (a text field's context menu, the file dialog, the
// standard buttons) in Simplified Chinese, as every other text of the
// application is, whatever the desktop's language. The translation is
// Qt's own catalogue (Debian's qt6-translations-l10n, installed by
// scripts/install-deps.sh); without it those texts stay in English.
class QtTranslation
{
public:
    // The catalogue loaded: Qt's base module in Simplified Chinese.
    static QString fileName();
    // Where Qt keeps its catalogues.
    static QString directory();

    // Loads the catalogue and installs it on the running application (the
    // translator is the application's child). Made before the first
    // widget, nothing is told of the change. False when the catalogue is
    // missing or unreadable.
    static bool install();
};
