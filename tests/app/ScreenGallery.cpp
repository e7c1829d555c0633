// Opens every screen of the application in turn against an in-process
// development server, offscreen at 320 × 568, and saves one PNG per screen
// into a folder (first argument, "screens" by default), named after the
// screen's class, so all screens can be looked at side by side.
//
// A new screen is one more line in ScreenCatalogue.h.
#include "DevServerClient.h"
#include "support/ScreenDriver.h"

#include "ScreenCatalogue.h"
#include "platform/AlertView.h"
#include "platform/Config.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "shell/MobileData.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <functional>

namespace {

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }

    ScreenDriver driver;
    DevServerClient dev;
    platform::Config::instance().setBaseUrl(dev.base());
    // A guest, registered as the application registers at its first start.
    MobileData &data = MobileData::sharedInstance();
    data.setDeviceToken(QStringLiteral("gallery"));
    data.setBrokerType(QStringLiteral("0"));
    data.setUserToken(dev.get(QStringLiteral("rest/broker/addGuest?iosDevice=gallery")).obj().toString());

    platform::Window *window = driver.window();
    window->resize(320, 568);
    int failures = 0;
    for (const ScreenCatalogue::Screen &entry : ScreenCatalogue::screens()) {
        platform::ViewController *controller = entry.make();
        const QString name = QString::fromLatin1(controller->metaObject()->className());
        window->setRootViewController(entry.inNavigation ? new platform::NavigationController(controller)
                                                         : controller);
        // Its requests answered and its pictures in.
        ScreenDriver::processEvents(300);
        ScreenDriver::waitUntil([&] { return !ScreenCatalogue::loadingShown(window); }, 5000);
        ScreenDriver::processEvents(500);
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!window->grab().save(path)) {
            std::fprintf(stderr, "could not save %s\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
        // Alerts belong to the screen that raised them.
        for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex() >= 0 ? alert->cancelButtonIndex() : 0, false);
        window->setRootViewController(nullptr);
        ScreenDriver::processEvents(50);
    }
    return failures == 0 ? 0 : 1;
}
