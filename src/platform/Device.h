#pragma once

#include <QSize>
#include <QString>

namespace platform {

// Facts about the phone the application emulates: one 320 x 568 point
// portrait screen, system version 8.0, phone idiom.
class Device
{
public:
    static QSize screenSize() { return {320, 568}; }
    static int screenWidth() { return 320; }
    static int screenHeight() { return 568; }
    static double systemVersion() { return 8.0; }
    static QString systemVersionText() { return QStringLiteral("8.0"); }
    static bool isPad() { return false; }
    // Extra top offset of screens built in code (status bar under the view).
    static int topHeight() { return systemVersion() >= 7.0 ? 20 : 0; }
    // The running application's version text.
    static QString applicationVersion();
    // The build's version text (the phone's "CFBundleVersion"), from the
    // project version; compared as text by the version check.
    static QString bundleVersion();
    static QString bundleIdentifier();
};

} // namespace platform
