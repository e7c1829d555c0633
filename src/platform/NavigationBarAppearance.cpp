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

AppearanceState &state()
{
    static AppearanceState s;
    return s;
}
} // namespace

QPixmap NavigationBarAppearance::backgroundImage() { return state().background; }
void NavigationBarAppearance::setBackgroundImage(const QPixmap &picture) { state().background = picture; }
void NavigationBarAppearance::setBackgroundImageNamed(const QString &pictureName)
{
    state().background = Images::named(pictureName);
}
QColor NavigationBarAppearance::tintColor() { return state().tint; }
void NavigationBarAppearance::setTintColor(const QColor &colour) { state().tint = colour; }
QColor NavigationBarAppearance::titleTextColor() { return state().title; }
void NavigationBarAppearance::setTitleTextColor(const QColor &colour) { state().title = colour; }
QColor NavigationBarAppearance::barTintColor() { return state().barTint; }
void NavigationBarAppearance::setBarTintColor(const QColor &colour) { state().barTint = colour; }
void NavigationBarAppearance::reset() { state() = AppearanceState(); }

} // namespace platform
