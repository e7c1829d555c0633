/*
 * Chooses a device identifier by system version: either a UUID kept in the keychain, made and
 * stored on first use, or the upper-case hardware address of an interface.
 */
#include "shell/Trevalo.h"

#include "platform/Device.h"
#include "shell/MaxCommonHelper.h"

#include <QNetworkInterface>
#include <QUuid>

QString Trevalo::UDID()
{
    return UDID(platform::Device::systemVersion());
}

QString Trevalo::UDID(double systemVersion)
{
    // Example: 6.1 falls to the hardware address, and 1.0 gives a null QString.
    if (systemVersion >= 7.0)
        return UDID_iOS7();
    if (systemVersion >= 2.0)
        return UDID_iOS6();
    return QString();
}

QString Trevalo::UDID_iOS7()
{
    const QString service = MaxCommonHelper::findService();
    const QString account = QString::fromLatin1(kKeychainAccount);
    const QString stored = MaxCommonHelper::findKeyChainItemWithKey(account, service);
    // The isNull test means that an empty stored item still counts as found and is returned.
    if (!stored.isNull())
        return stored;
    // A new UUID has 36 characters with its hyphens and is upper-cased before it is stored.
    const QString identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // The answer does not depend on whether the item could be stored; the
    // next call then makes and stores a new one.
    MaxCommonHelper::storingKeyChainItemWithKey(account, service, MaxCommonHelper::findAccessGrounp(), identifier);
    return identifier;
}

QString Trevalo::UDID_iOS6()
{
    return getMacAddress();
}

QString Trevalo::UDID_iOS5()
{
    return QString();
}

QString Trevalo::getMacAddress()
{
    return getMacAddress(QStringLiteral("en0"));
}

QString Trevalo::getMacAddress(const QString &interfaceName)
{
    const QNetworkInterface iface = QNetworkInterface::interfaceFromName(interfaceName);
    // Each failure returns a fixed, non-empty error text instead of an address, so callers cannot
    // tell a failure by emptiness.
    if (!iface.isValid())
        return QStringLiteral("if_nametoindex failure");
    const QStringList parts = iface.hardwareAddress().split(QLatin1Char(':'));
    if (parts.size() != 6)
        return QStringLiteral("sysctl mgmtInfoBase failure");
    QStringList bytes;
    for (const QString &part : parts) {
        bool ok = false;
        const uint b = part.toUInt(&ok, 16);
        // Rejects parts that are not hex or do not fit in one byte.
        if (!ok || b > 0xff)
            return QStringLiteral("sysctl msgBuffer failure");
        // Each byte is padded to two upper-case digits: "a" becomes "0A".
        bytes.append(QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper());
    }
    return bytes.join(QLatin1Char(':'));
}
