#pragma once

#include <QString>

// The device identifier the application makes itself when there is no push
// token: a vendor identifier kept in the keychain (service = the bundle
// identifier, account "ZOVO_UUID"), so the first value is reused on every
// later call and launch.
class Trevalo
{
public:
    static constexpr const char *kKeychainAccount = "ZOVO_UUID";

    // The identifier for the running system's version.
    static QString UDID();
    // By system version: 7 or later the keychain-kept identifier, 2 to
    // below 7 the hardware address, below 2 absent (null QString).
    static QString UDID(double systemVersion);
    // The keychain-kept vendor identifier (36 characters, upper case).
    static QString UDID_iOS7();
    // The hardware address of "en0".
    static QString UDID_iOS6();
    // Always absent.
    static QString UDID_iOS5();
    // "0A:1B:2C:3D:4E:5F" of the interface "en0", or an error text
    // ("if_nametoindex failure" when there is no such interface).
    static QString getMacAddress();
    static QString getMacAddress(const QString &interfaceName);
};
