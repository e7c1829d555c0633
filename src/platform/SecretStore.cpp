/*
 * Stores secrets keyed by service and account, either in the desktop secret service through
 * QtKeychain jobs or in a JSON file readable by the owner only. Each public call first asks
 * keychainUsable(), and each keychain job is run synchronously by runJob, which waits in a local
 * event loop with a timeout. In Automatic mode a keychain that fails or does not answer sets
 * m_keychainFailed, so that call and every later call on the same store use the file, while
 * KeychainOnly never falls back. The file is read whole and rewritten whole on each change.
 * standard() builds one shared store on first use, and resetStandard() drops it.
 */
#include "platform/SecretStore.h"

#include "platform/SessionBus.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace platform {

namespace {

// Upper bound for one keychain job; past it the job counts as Unavailable.
constexpr int kKeychainTimeoutMs = 3000;

// A function-local static, so the shared store is made on first use and can be emptied again.
std::unique_ptr<SecretStore> &standardStoreSlot()
{
    static std::unique_ptr<SecretStore> slot;
    return slot;
}

// ---- File backend: {"<service>": {"<account>": "<secret>"}} ----

QJsonObject readFile(const QString &path)
{
    // A missing or unreadable file, or one whose top level is not a JSON object, yields an empty
    // object, which callers treat as holding no secrets.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    return doc.isObject() ? doc.object() : QJsonObject();
}

bool writeFile(const QString &path, const QJsonObject &root)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    // The folder is limited to the owner (0700) before the secret file is written into it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // QSaveFile writes a temporary file and renames it over the target on commit, so a failed
    // write leaves the previous file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Restrict the temporary file before any secret is written into it.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    if (!file.commit())
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// ---- Keychain backend (QtKeychain jobs run to completion locally) ----

enum class KeychainResult { Ok, NotFound, Unavailable };

KeychainResult runJob(QKeychain::Job *job)
{
    QEventLoop loop;
    // done covers a job that finishes inside start(); then the loop is never entered.
    bool done = false;
    QKeychain::Error error = QKeychain::OtherError;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *j) {
        done = true;
        error = j->error();
        loop.quit();
    });
    // If finished has not arrived by the deadline, the timer quits the loop, done stays false and
    // the result is Unavailable.
    QTimer::singleShot(kKeychainTimeoutMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done)
        return KeychainResult::Unavailable;
    if (error == QKeychain::NoError)
        return KeychainResult::Ok;
    // NotFound means the service answered, so callers can tell a missing item from a keychain that
    // is not working.
    if (error == QKeychain::EntryNotFound)
        return KeychainResult::NotFound;
    return KeychainResult::Unavailable;
}

} // namespace

SecretStore::SecretStore(const QString &filePath, Backend backend)
    : m_filePath(filePath)
    , m_backend(backend)
{
}

SecretStore &SecretStore::standard()
{
    auto &slot = standardStoreSlot();
    if (!slot) {
        // Test mode, or the environment variable set to "file", forces the file backend; otherwise
        // the keychain is tried first.
        Backend backend = Backend::Automatic;
        if (QStandardPaths::isTestModeEnabled()
            || qEnvironmentVariable("BROKER_SECRET_STORE") == QLatin1String("file"))
            backend = Backend::FileOnly;
        slot = std::make_unique<SecretStore>(standardFilePath(), backend);
    }
    return *slot;
}

void SecretStore::resetStandard()
{
    // References returned by an earlier standard() call point to the destroyed store; the next
    // standard() builds a new one.
    standardStoreSlot().reset();
}

QString SecretStore::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/secrets.json");
}

bool SecretStore::keychainUsable() const
{
    // Once the keychain has failed, the cached flag sends every later call straight to the file;
    // the flag is mutable so const find() can set it.
    if (m_backend == Backend::FileOnly || m_keychainFailed)
        return false;
    // KeychainOnly skips the session-bus check and always tries the keychain.
    if (m_backend == Backend::KeychainOnly)
        return true;
    // Without a session bus there is no secret service to ask.
    if (!SessionBus::addressGiven()) {
        m_keychainFailed = true;
        return false;
    }
    return true;
}

bool SecretStore::store(const QString &service, const QString &account, const QString &secret,
                        const QString &accessGroup)
{
    Q_UNUSED(accessGroup)
    if (keychainUsable()) {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setKey(account);
        job->setTextData(secret);
        if (runJob(job) == KeychainResult::Ok) {
            // A copy kept earlier in the file would shadow nothing, but
            // must not outlive the keychain item.
            QJsonObject root = readFile(m_filePath);
            QJsonObject items = root.value(service).toObject();
            if (items.contains(account)) {
                items.remove(account);
                root.insert(service, items);
                writeFile(m_filePath, root);
            }
            return true;
        }
        if (m_backend == Backend::KeychainOnly)
            return false;
        // In Automatic mode a failed write marks the keychain failed and falls through to store
        // the secret in the file.
        m_keychainFailed = true;
    }
    QJsonObject root = readFile(m_filePath);
    QJsonObject items = root.value(service).toObject();
    // insert replaces any secret already held for this account.
    items.insert(account, secret);
    root.insert(service, items);
    return writeFile(m_filePath, root);
}

std::optional<QString> SecretStore::find(const QString &service, const QString &account) const
{
    if (keychainUsable()) {
        auto *job = new QKeychain::ReadPasswordJob(service);
        job->setKey(account);
        QString text;
        // Connected before runJob connects its own handler, so the text is captured before the
        // loop quits.
        QObject::connect(job, &QKeychain::Job::finished, job, [&text](QKeychain::Job *j) {
            text = static_cast<QKeychain::ReadPasswordJob *>(j)->textData();
        });
        const KeychainResult result = runJob(job);
        if (result == KeychainResult::Ok)
            return text;
        if (m_backend == Backend::KeychainOnly)
            return std::nullopt;
        // Only Unavailable marks the keychain failed; NotFound still looks in the file below.
        if (result == KeychainResult::Unavailable)
            m_keychainFailed = true;
    }
    const QJsonObject items = readFile(m_filePath).value(service).toObject();
    const auto it = items.constFind(account);
    // A value that is not a string counts as absent.
    if (it == items.constEnd() || !it.value().isString())
        return std::nullopt;
    return it.value().toString();
}

bool SecretStore::remove(const QString &service, const QString &account)
{
    bool removed = false;
    if (keychainUsable()) {
        auto *job = new QKeychain::DeletePasswordJob(service);
        job->setKey(account);
        const KeychainResult result = runJob(job);
        removed = result == KeychainResult::Ok;
        if (result == KeychainResult::Unavailable && m_backend != Backend::KeychainOnly)
            m_keychainFailed = true;
    }
    // KeychainOnly never reads or writes the file.
    if (m_backend == Backend::KeychainOnly)
        return removed;
    QJsonObject root = readFile(m_filePath);
    QJsonObject items = root.value(service).toObject();
    if (items.contains(account)) {
        items.remove(account);
        // The service entry is dropped with its last account, so the file keeps no empty groups.
        if (items.isEmpty())
            root.remove(service);
        else
            root.insert(service, items);
        // writeFile is called first, so it always runs; the result is true when either the file
        // write or the keychain delete succeeded.
        removed = writeFile(m_filePath, root) || removed;
    }
    return removed;
}

} // namespace platform
