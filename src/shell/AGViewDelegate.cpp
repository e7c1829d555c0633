/*
 * Applies the application's look to the sharing service's screens through the appearance-delegate
 * callbacks. viewOnWillDisplay whitens the bar-button titles, puts a label in place of the title
 * and sets the portrait navigation-bar picture. viewOnWillRotate only swaps the picture for the
 * new orientation. navigationBarPictureName picks the picture by device kind, orientation and, for
 * a landscape phone, screen height. A file-local slot remembers the first delegate constructed,
 * for applicationViewDelegate().
 */
#include "shell/AGViewDelegate.h"

#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ViewController.h"

#include <QAbstractButton>
#include <QPointer>

namespace {
QPointer<AGViewDelegate> &applicationSlot()
{
    // A QPointer, so the slot reads as null once the registered delegate is destroyed, and the
    // next delegate constructed can take it.
    static QPointer<AGViewDelegate> slot;
    return slot;
}

bool isLandscape(Qt::ScreenOrientation orientation)
{
    return orientation == Qt::LandscapeOrientation
        || orientation == Qt::InvertedLandscapeOrientation;
}

// Only the custom view is recoloured. A platform Button gets a white title for its normal state,
// and any other QAbstractButton gets a white ButtonText in its palette. Any other custom view, or
// a missing one, is left as it is.
void whitenBarButton(platform::BarButtonItem *item)
{
    if (!item)
        return;
    QWidget *custom = item->customView();
    if (auto *button = qobject_cast<platform::Button *>(custom)) {
        button->setTitleColor(Qt::white, platform::Button::Normal);
    } else if (auto *button = qobject_cast<QAbstractButton *>(custom)) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, Qt::white);
        button->setPalette(palette);
    }
}
} // namespace

AGViewDelegate::AGViewDelegate(QObject *parent)
    : QObject(parent)
{
    // Only the first delegate registers; one constructed while it still lives stays unregistered.
    if (!applicationSlot())
        applicationSlot() = this;
}

AGViewDelegate::~AGViewDelegate() = default;

AGViewDelegate *AGViewDelegate::applicationViewDelegate()
{
    return applicationSlot();
}

QString AGViewDelegate::navigationBarPictureName(Qt::ScreenOrientation orientation)
{
    // For example, a pad in landscape gets iPadLandscapeNavigationBarBG.png. A landscape phone
    // with screen height 568 gets the "-568h" landscape picture. Every portrait phone gets
    // iPhoneNavigationBarBG.png, whatever its height.
    if (platform::Device::isPad())
        return isLandscape(orientation) ? QStringLiteral("iPadLandscapeNavigationBarBG.png")
                                        : QStringLiteral("iPadNavigationBarBG.png");
    if (isLandscape(orientation))
        return platform::Device::screenHeight() == 568
            ? QStringLiteral("iPhoneLandscapeNavigationBarBG-568h.png")
            : QStringLiteral("iPhoneLandscapeNavigationBarBG.png");
    return QStringLiteral("iPhoneNavigationBarBG.png");
}

void AGViewDelegate::setNavigationBarPicture(platform::ViewController *viewController,
                                             Qt::ScreenOrientation orientation)
{
    platform::NavigationController *navigation = viewController->navigationController();
    // A screen that is not inside a navigation controller has no bar to dress, so nothing happens.
    if (!navigation)
        return;
    navigation->navigationBar()->setBackgroundImageNamed(navigationBarPictureName(orientation));
}

void AGViewDelegate::viewOnWillDisplay(platform::ViewController *viewController,
                                       platform::ShareType type)
{
    Q_UNUSED(type)
    if (!viewController)
        return;
    platform::NavigationItem *item = viewController->navigationItem();
    // From system version 7.0 up, the bar buttons turn white and the title becomes a transparent
    // white bold 18-point label sized to fit the controller's title.
    if (platform::Device::systemVersion() >= 7.0) {
        whitenBarButton(item->leftBarButtonItem());
        whitenBarButton(item->rightBarButtonItem());
        auto *title = new platform::Label;
        title->setBackgroundColor(Qt::transparent);
        title->setTextColor(Qt::white);
        title->setFont(platform::Label::boldSystemFont(18));
        title->setText(viewController->title());
        title->sizeToFit();
        item->setTitleView(title);
    }
    // On a pad, a second label is set as the title view after the one above: regular 22-point
    // white text with a gray shadow.
    if (platform::Device::isPad()) {
        auto *title = new platform::Label;
        title->setBackgroundColor(Qt::transparent);
        title->setTextColor(Qt::white);
        title->setShadowColor(Qt::gray);
        title->setFont(platform::Label::systemFont(22));
        title->setText(viewController->title());
        title->sizeToFit();
        item->setTitleView(title);
    }
    // The emulated phone is always upright.
    setNavigationBarPicture(viewController, Qt::PortraitOrientation);
}

void AGViewDelegate::viewOnWillRotate(platform::ViewController *viewController,
                                      Qt::ScreenOrientation orientation, platform::ShareType type)
{
    Q_UNUSED(type)
    if (viewController)
        setNavigationBarPicture(viewController, orientation);
}
