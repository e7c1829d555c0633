/*
 * Keeps one process-wide navigation bar look in a function-local static. It starts with a system
 * blue tint, a black title, a light grey bar tint and no background picture. Each static getter or
 * setter reads or overwrites one field of it. reset assigns a freshly built default struct, so
 * later reads see the starting values again.
 */
#include "platform/SystemColors.h"
#include "platform/NavigationBarAppearance.h"

#include "platform/Images.h"

namespace platform {

namespace {
struct AppearanceState {
    QPixmap background;
    QColor tint = SystemColors::blue();
    QColor title = Qt::black;
    QColor barTint = QColor(247, 247, 247);
};

AppearanceState &appearanceState()
{
    // Built on the first call, so the default tint comes from SystemColors at that moment.
    static AppearanceState s;
    return s;
}
} // namespace

QPixmap NavigationBarAppearance::backgroundImage() { return appearanceState().background; }
void NavigationBarAppearance::setBackgroundImage(const QPixmap &picture) { appearanceState().background = picture; }
void NavigationBarAppearance::setBackgroundImageNamed(const QString &pictureName)
{
    appearanceState().background = Images::named(pictureName);
}
QColor NavigationBarAppearance::tintColor() { return appearanceState().tint; }
void NavigationBarAppearance::setTintColor(const QColor &colour) { appearanceState().tint = colour; }
QColor NavigationBarAppearance::titleTextColor() { return appearanceState().title; }
void NavigationBarAppearance::setTitleTextColor(const QColor &colour) { appearanceState().title = colour; }
QColor NavigationBarAppearance::barTintColor() { return appearanceState().barTint; }
void NavigationBarAppearance::setBarTintColor(const QColor &colour) { appearanceState().barTint = colour; }
void NavigationBarAppearance::reset() { appearanceState() = AppearanceState(); }

} // namespace platform
