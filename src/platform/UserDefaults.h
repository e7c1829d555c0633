#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace platform {

// The user-defaults store: an INI file in the user's configuration folder
// (QStandardPaths::AppConfigLocation, file "userdefaults.ini"). Values set
// here are visible to every reader at once; synchronize() writes them to
// disk. Keys are plain texts without '/'.
class UserDefaults
{
public:
    explicit UserDefaults(const QString &filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    static UserDefaults &standard();
    // Forgets the standard store so that the next standard() opens the file
    // under the configuration folder again (tests change the folders).
    static void resetStandard();
    static QString standardFilePath();

    // The stored value, or an invalid QVariant when the key is absent.
    // Values read back from disk come as texts ("true", "5").
    QVariant objectForKey(const QString &key) const;
    QString stringForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    qint64 integerForKey(const QString &key) const;
    bool contains(const QString &key) const;

    void setObject(const QVariant &value, const QString &key);
    void setBool(bool value, const QString &key);
    void setInteger(qint64 value, const QString &key);
    void removeObject(const QString &key);

    // Writes pending changes to disk; true when the file was written.
    bool synchronize();

    QString filePath() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace platform
