#pragma once

#include "platform/SocialShareService.h"

#include <QObject>

// Dresses the sharing service's own screens (share editor, authorisation
// and friend lists) in the application's style: white bar-button titles, a
// white bold title and the application's navigation-bar picture.
//
// The application delegate creates one for the life of the process; while
// it lives it is the application's (applicationViewDelegate()).
class AGViewDelegate : public QObject, public platform::ShareAppearanceDelegate
{
    Q_OBJECT
public:
    explicit AGViewDelegate(QObject *parent = nullptr);
    ~AGViewDelegate() override;

    // The first appearance delegate created and still alive, or nullptr.
    static AGViewDelegate *applicationViewDelegate();

    void viewOnWillDisplay(platform::ViewController *viewController,
                           platform::ShareType type) override;
    void viewOnWillRotate(platform::ViewController *viewController,
                          Qt::ScreenOrientation orientation, platform::ShareType type) override;

    // The navigation-bar picture for an orientation on this device.
    static QString navigationBarPictureName(Qt::ScreenOrientation orientation);

private:
    static void setNavigationBarPicture(platform::ViewController *viewController,
                                        Qt::ScreenOrientation orientation);
};
