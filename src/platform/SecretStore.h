#pragma once

#include <QString>

#include <optional>

namespace platform {

// Generic-password items keyed by (service, account). Uses the desktop's
// secret service through QtKeychain when one answers on the session bus;
// otherwise, and always in test mode, a JSON file readable by the owner only
// (0600) in the user's data folder (AppDataLocation/secrets.json). Secrets
// never go to the settings files and are never logged.
// The calls are synchronous; a keychain call that does not answer within a
// few seconds falls back to the file.
class SecretStore
{
public:
    enum class Backend { Automatic, FileOnly, KeychainOnly };

    static SecretStore &standard();
    static void resetStandard();

    explicit SecretStore(const QString &filePath, Backend backend = Backend::Automatic);

    // Replaces any item of (service, account); true when stored.
    // The access group is accepted for the phone platform's signature only.
    bool store(const QString &service, const QString &account, const QString &secret,
               const QString &accessGroup = {});
    std::optional<QString> find(const QString &service, const QString &account) const;
    // True when an item existed and was deleted.
    bool remove(const QString &service, const QString &account);

    QString filePath() const { return m_filePath; }
    Backend backend() const { return m_backend; }
    static QString standardFilePath();

private:
    bool keychainUsable() const;

    QString m_filePath;
    Backend m_backend;
    mutable bool m_keychainFailed = false;
};

} // namespace platform
