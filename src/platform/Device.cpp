#include "platform/Device.h"

#include <QCoreApplication>

namespace platform {

QString Device::applicationVersion()
{
    const QString v = QCoreApplication::applicationVersion();
    return v.isEmpty() ? QStringLiteral("1.0.0") : v;
}

QString Device::bundleIdentifier()
{
    return QStringLiteral("com.broker.client");
}

} // namespace platform
