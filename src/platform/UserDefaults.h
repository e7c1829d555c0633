#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>

class QThreadPool;

namespace platform {

// The user-defaults store: an INI file in the user's configuration folder
// (QStandardPaths::AppConfigLocation, file "userdefaults.ini"). Values set
// here are visible to every reader at once; synchronize() writes them to
// disk. Keys are plain texts without '/'.
//
// The file is read once, when the store is made; the values live in memory
// on the main thread. synchronize() hands a copy of them to the store's
// writer thread, which replaces the file safely (a temporary file, synced to
// disk and renamed into place): saving costs the UI thread nothing, however
// slow the disk. Writes happen in order and only the newest waiting copy is
// written. A store opened on a file waits for the writes of the other stores
// of that file, and a store waits for its own writes when it goes away.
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

    // Hands the changes to the writer thread. False when an earlier write of
    // this store failed (the message went to the log); the changes are then
    // written again with the next copy.
    bool synchronize();
    // Waits until every copy handed over so far is on disk.
    void finishWrites();

    QString filePath() const { return m_filePath; }

private:
    void write(const QVariantHash &values, int generation);

    QString m_filePath;
    QVariantHash m_values;
    bool m_changed = false;
    std::unique_ptr<QThreadPool> m_writer;
    // The newest copy handed over; older copies still waiting are skipped.
    std::atomic<int> m_generation {0};
    std::atomic<bool> m_writeFailed {false};
};

} // namespace platform
