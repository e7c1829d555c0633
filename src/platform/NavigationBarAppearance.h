#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace platform {

// The look every navigation bar starts with, set once at launch.
class NavigationBarAppearance
{
public:
    static QPixmap backgroundImage();
    static void setBackgroundImage(const QPixmap &picture);
    // Picture by name from the resources.
    static void setBackgroundImageNamed(const QString &pictureName);
    // Colour of bar button texts and the back button.
    static QColor tintColor();
    static void setTintColor(const QColor &colour);
    static QColor titleTextColor();
    static void setTitleTextColor(const QColor &colour);
    // Background colour where no picture is set.
    static QColor barTintColor();
    static void setBarTintColor(const QColor &colour);
    // Back to the defaults (tests).
    static void reset();
};

} // namespace platform
