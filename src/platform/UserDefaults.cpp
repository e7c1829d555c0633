/*
 * Keeps every key and value in a hash in memory, read once from an INI file when the store is
 * made, and writes snapshots of that hash on a one-thread pool. Setters change only the hash and
 * mark it changed. synchronize() copies the hash and tags the copy with a rising generation
 * number. write() runs on the pool thread, skips any copy older than the newest, rewrites the
 * whole file and flags a failure so that the next synchronize() writes again. A process-wide list
 * of live stores lets a new store on the same path wait for the others' queued writes before it
 * reads.
 */
#include "platform/UserDefaults.h"

#include "platform/OffThread.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSettings>
#include <QStandardPaths>
#include <QThreadPool>

namespace platform {

namespace {
std::unique_ptr<UserDefaults> &standardDefaultsSlot()
{
    static std::unique_ptr<UserDefaults> slot;
    return slot;
}

// Every store alive (main thread only), so that a store opened on a file
// reads it after the writes of the others. Never destroyed: the standard
// store goes away at exit, after function-local statics made later than it.
QList<UserDefaults *> &liveDefaultsStores()
{
    static auto *stores = new QList<UserDefaults *>;
    return *stores;
}
} // namespace

UserDefaults::UserDefaults(const QString &filePath)
    : m_filePath(QFileInfo(filePath).absoluteFilePath())
    , m_writer(std::make_unique<QThreadPool>())
{
    // One thread keeps writes one after another; with more, an older copy that had already passed
    // its generation check could be saved at the same time as a newer one.
    m_writer->setMaxThreadCount(1);
    // Paths are compared after absoluteFilePath(), so "a.ini" and the same file named by its full
    // path count as one file; waiting here puts their queued copies on disk before this store
    // reads it.
    for (UserDefaults *other : liveDefaultsStores()) {
        if (other->m_filePath == m_filePath)
            other->finishWrites();
    }
    liveDefaultsStores().append(this);

    // A missing file reads as no keys; the folder is made now so that later writes can create the
    // file.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    const QSettings file(m_filePath, QSettings::IniFormat);
    for (const QString &key : file.allKeys())
        m_values.insert(key, file.value(key));
}

UserDefaults::~UserDefaults()
{
    // Queued tasks capture `this`, so the store hands over its last changes and then waits for
    // every task before its members go away.
    synchronize();
    finishWrites();
    liveDefaultsStores().removeOne(this);
}

QString UserDefaults::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/userdefaults.ini");
}

UserDefaults &UserDefaults::standard()
{
    auto &slot = standardDefaultsSlot();
    if (!slot)
        slot = std::make_unique<UserDefaults>(standardFilePath());
    return *slot;
}

void UserDefaults::resetStandard()
{
    standardDefaultsSlot().reset();
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    return m_values.value(key);
}

QString UserDefaults::stringForKey(const QString &key) const
{
    return m_values.value(key).toString();
}

bool UserDefaults::boolForKey(const QString &key) const
{
    const QVariant v = m_values.value(key);
    if (!v.isValid())
        return false;
    // Texts, which is how reloaded values come back, are parsed: "true" and "yes" in any case, or
    // any nonzero integer such as "5", give true; "false", "no", "0" and "abc" give false.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("yes") || s.toLongLong() != 0;
    }
    return v.toBool();
}

qint64 UserDefaults::integerForKey(const QString &key) const
{
    return m_values.value(key).toLongLong();
}

bool UserDefaults::contains(const QString &key) const
{
    return m_values.contains(key);
}

void UserDefaults::setObject(const QVariant &value, const QString &key)
{
    // Storing an invalid or null value removes the key, so no empty entry ever reaches the file.
    if (!value.isValid() || value.isNull()) {
        removeObject(key);
        return;
    }
    m_values.insert(key, value);
    m_changed = true;
}

void UserDefaults::setBool(bool value, const QString &key)
{
    setObject(value, key);
}

void UserDefaults::setInteger(qint64 value, const QString &key)
{
    setObject(value, key);
}

void UserDefaults::removeObject(const QString &key)
{
    // Removing an absent key marks nothing changed, so it causes no write.
    if (m_values.remove(key) > 0)
        m_changed = true;
}

bool UserDefaults::synchronize()
{
    // Example: a write fails; the next call with no changes still hands over a copy and returns
    // false; if that copy is saved, the call after it returns true without writing.
    const bool failedBefore = m_writeFailed.exchange(false);
    if (!m_changed && !failedBefore)
        return true;
    m_changed = false;
    const int generation = ++m_generation;
    // The hash is captured by value, so changes made after this call do not touch the copy being
    // written.
    m_writer->start([this, values = m_values, generation] {
        OffThread::runInBackground();
        write(values, generation);
    });
    return !failedBefore;
}

void UserDefaults::finishWrites()
{
    m_writer->waitForDone();
}

void UserDefaults::write(const QVariantHash &values, int generation)
{
    // A newer copy is waiting behind this one: it alone is written.
    if (generation != m_generation.load())
        return;
    QSettings file(m_filePath, QSettings::IniFormat);
    // The file is cleared first so that keys removed from the store also leave the file.
    file.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        file.setValue(it.key(), it.value());
    file.sync();
    if (file.status() != QSettings::NoError) {
        m_writeFailed = true;
        qWarning("The user defaults could not be written to %s", qPrintable(m_filePath));
    }
}

} // namespace platform
