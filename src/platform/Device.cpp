#include "platform/Device.h"

#include <QCoreApplication>

#ifndef BROKER_VERSION
#define BROKER_VERSION "1.0.0"
#endif

namespace platform {

QString Device::applicationVersion()
{
    // The build's version (the project version given to CMake); an
    // application version set at run time takes precedence.
    const QString v = QCoreApplication::applicationVersion();
    return v.isEmpty() ? QStringLiteral(BROKER_VERSION) : v;
}

QString Device::bundleVersion()
{
    return QStringLiteral(BROKER_VERSION);
}

QString Device::bundleIdentifier()
{
    return QStringLiteral("com.broker.client");
}

} // namespace platform
