/*
 * Starts the broker client. It notes the time main was entered, applies heap and bus settings, and
 * starts reading fonts and launch pictures before the QApplication exists. It then reads the
 * command line: a bad --server or --share-page-port exits with 2, and a bad --push exits with 1,
 * each after a message on stderr. A valid --push payload is either handed to a running instance,
 * ending this process, or becomes the remote-notification launch option. Finally it installs the
 * Qt translation, starts the local push listener, runs the delegate's launch, stamps the probe and
 * enters the event loop.
 */
#include "platform/Config.h"
#include "platform/Device.h"
#include "platform/FontWarmup.h"
#include "platform/HeapSettings.h"
#include "platform/Images.h"
#include "platform/ImagesAhead.h"
#include "platform/PushService.h"
#include "platform/PushServiceLocal.h"
#include "platform/SessionBus.h"
#include "app/AppDelegate.h"
#include "app/QtTranslation.h"
#include "app/StartupProbe.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

namespace {

void printError(const QString &message)
{
    std::fprintf(stderr, "broker: %s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    // Read first so that the probe's main= value covers all the preparation below.
    const std::int64_t mainEntered = StartupProbe::now();
    platform::SessionBus::settleAddress();
    platform::HeapSettings::useSingleArena();
    platform::HeapSettings::returnFreedMemory();
    platform::FontWarmup::readConfigurationAhead();
    // Started before the QApplication is built; its companion prepareReaders is called only once
    // the application exists.
    platform::ImagesAhead::start(AppDelegate::launchPictures());
    QApplication app(argc, argv);
    platform::ImagesAhead::prepareReaders();
    // Start-up timing, only when BROKER_STARTUP_PROBE asks for it.
    StartupProbe *probe = StartupProbe::install(mainEntered);
    QApplication::setApplicationName(QStringLiteral("broker"));
    QApplication::setApplicationVersion(platform::Device::bundleVersion());
    platform::ensureResources();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Broker client"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption serverOption(QStringLiteral("server"),
                                          QStringLiteral("Base address of the server."), QStringLiteral("URL"));
    const QCommandLineOption pushOption(
        QStringLiteral("push"),
        QStringLiteral("A push payload (JSON object): handed to the running instance, or the launch payload."),
        QStringLiteral("JSON"));
    const QCommandLineOption sharePortOption(
        QStringLiteral("share-page-port"),
        QStringLiteral("Port of the download page that shared texts link to (on the server's host)."),
        QStringLiteral("PORT"));
    parser.addOption(serverOption);
    parser.addOption(pushOption);
    parser.addOption(sharePortOption);
    // process() handles --help and --version itself and exits, so neither reaches the checks
    // below.
    parser.process(app);

    // applyCommandLine receives the option as a name and value pair; a false return means the
    // value was refused, and the process ends with 2 before any window or listener is made.
    if (parser.isSet(serverOption)
        && !platform::Config::instance().applyCommandLine({QStringLiteral("--server"), parser.value(serverOption)})) {
        printError(QStringLiteral("--server needs an http or https address"));
        return 2;
    }
    if (parser.isSet(sharePortOption)
        && !platform::Config::instance().applyCommandLine(
            {QStringLiteral("--share-page-port"), parser.value(sharePortOption)})) {
        printError(QStringLiteral("--share-page-port needs a port number from 1 to 65535"));
        return 2;
    }

    QVariantMap launchOptions;
    if (parser.isSet(pushOption)) {
        QString error;
        // On failure parsePayload leaves an empty optional and fills error, which is printed after
        // the "--push refused" prefix.
        const std::optional<QVariantMap> payload =
            platform::PushService::parsePayload(parser.value(pushOption).toUtf8(), &error);
        if (!payload) {
            printError(QStringLiteral("--push refused: ") + error);
            return 1;
        }
        // A running instance takes the payload as a notification received
        // while it runs; otherwise this instance starts with it.
        if (platform::PushServiceLocal::isInstanceRunning()) {
            // This process exits with 0 only when the running instance took the payload, and it
            // never builds a window of its own in that case.
            if (!platform::PushServiceLocal::sendToRunningInstance(*payload, platform::PushServiceLocal::defaultServerName(),
                                                                   &error)) {
                printError(QStringLiteral("the push payload was not delivered: ") + error);
                return 1;
            }
            return 0;
        }
        launchOptions.insert(AppDelegate::kLaunchOptionsRemoteNotificationKey, *payload);
    }

    // Qt's own texts in Chinese, before the first widget is made (under
    // a millisecond: docs/startup.md). After the options are read, so that
    // --help stays in one language and a hand-over to a running instance
    // does not load it.
    QtTranslation::install();

    // push is declared before the delegate that receives its address, so it is destroyed after the
    // delegate when main returns.
    platform::PushServiceLocal push;
    push.listen();

    AppDelegate delegate(&push);
    delegate.didFinishLaunchingWithOptions(launchOptions);
    // probe is null unless the environment asked for one; launched= is stamped after the
    // delegate's launch returns and before the event loop draws anything.
    if (probe)
        probe->markLaunched();
    return app.exec();
}
