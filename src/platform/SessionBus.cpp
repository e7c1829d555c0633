#include "platform/SessionBus.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

namespace platform {

namespace {

const char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";

// No transport of this name exists: the library refuses the address
// without trying anything.
const char kDisabled[] = "disabled:";

} // namespace

const char *SessionBus::disabledAddress()
{
    return kDisabled;
}

void SessionBus::settleAddress()
{
    if (!qEnvironmentVariableIsEmpty(kAddressVariable))
        return;
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QFileInfo::exists(QString::fromLocal8Bit(runtimeDir) + QStringLiteral("/bus")))
        return;
    // Without an X display the library does not try to launch one. It
    // looks for the launcher in its own folder first, then on PATH.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")
        && (QFileInfo(QStringLiteral("/usr/bin/dbus-launch")).isExecutable()
            || !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty()))
        return;
    qputenv(kAddressVariable, kDisabled);
}

bool SessionBus::addressGiven()
{
    const QByteArray address = qgetenv(kAddressVariable);
    return !address.isEmpty() && address != kDisabled;
}

} // namespace platform
