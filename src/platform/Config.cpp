/*
 * Keeps the application's settings in two maps and answers lookups from them. load() fills the
 * value map from the embedded defaults and then the user's INI file, with later keys replacing
 * earlier ones. Run-time overrides, from setValue() or applyCommandLine(), sit in a separate map
 * that lookups check first and that reloading leaves alone. instance() creates one shared Config
 * on first use, and reset() drops it. The typed getters and the server accessors all go through
 * value().
 */
#include "platform/Config.h"

#include "platform/Images.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace platform {

namespace {
// The function-local static lets instance() build the object lazily and lets reset() destroy it,
// so the next instance() reads the files again.
std::unique_ptr<Config> &instanceSlot()
{
    static std::unique_ptr<Config> slot;
    return slot;
}

// A missing file changes nothing. Otherwise every key is inserted, replacing a key read earlier;
// that is how the user's file overrides the defaults.
void readInto(QHash<QString, QVariant> &values, const QString &path)
{
    if (!QFile::exists(path))
        return;
    QSettings settings(path, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        values.insert(key, settings.value(key));
}
} // namespace

Config &Config::instance()
{
    auto &slot = instanceSlot();
    if (!slot)
        slot = std::make_unique<Config>(standardUserFilePath());
    return *slot;
}

void Config::reset()
{
    // References obtained from instance() before this call refer to the destroyed object.
    instanceSlot().reset();
}

QString Config::standardUserFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/settings.ini");
}

Config::Config(const QString &userFilePath)
    : m_userFilePath(userFilePath)
{
    load();
}

void Config::load()
{
    ensureResources();
    // Only file values are dropped; m_overrides keeps every setValue() made so far.
    m_values.clear();
    readInto(m_values, QStringLiteral(":/settings/defaults.ini"));
    // With an empty path, as in Config(QString()), only the defaults are read.
    if (!m_userFilePath.isEmpty())
        readInto(m_values, m_userFilePath);
}

QVariant Config::value(const QString &key, const QVariant &fallback) const
{
    // An override wins over a file value; the fallback is returned only when neither map has the
    // key.
    const auto o = m_overrides.constFind(key);
    if (o != m_overrides.constEnd())
        return o.value();
    return m_values.value(key, fallback);
}

QString Config::text(const QString &key, const QString &fallback) const
{
    const QVariant v = value(key);
    // A key that is present but holds an empty string gives an empty string, not the fallback.
    return v.isValid() ? v.toString() : fallback;
}

int Config::integer(const QString &key, int fallback) const
{
    bool ok = false;
    // Parsing goes through the text form, so an INI value " 45 " gives 45, while "abc" or a
    // missing key gives the fallback.
    const int n = value(key).toString().trimmed().toInt(&ok);
    return ok ? n : fallback;
}

bool Config::contains(const QString &key) const
{
    return m_overrides.contains(key) || m_values.contains(key);
}

void Config::setValue(const QString &key, const QVariant &value)
{
    m_overrides.insert(key, value);
}

bool Config::applyCommandLine(const QStringList &arguments)
{
    // The value of "--name VALUE" or "--name=VALUE" (the last one given).
    const auto option = [&arguments](const QString &name, QString *value) {
        // Every argument is scanned, so the last occurrence wins. For example, ["--server", "a",
        // "--server=b"] gives "b". A bare "--server" as the final argument is ignored.
        bool found = false;
        const QString joined = name + QLatin1Char('=');
        for (int i = 0; i < arguments.size(); ++i) {
            const QString &arg = arguments.at(i);
            if (arg == name && i + 1 < arguments.size()) {
                *value = arguments.at(++i);
                found = true;
            } else if (arg.startsWith(joined)) {
                *value = arg.mid(joined.size());
                found = true;
            }
        }
        return found;
    };
    QString server;
    const bool hasServer = option(QStringLiteral("--server"), &server);
    if (hasServer) {
        const QUrl url(server, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty()
            || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            return false;
    }
    QString sharePort;
    const bool hasSharePort = option(QStringLiteral("--share-page-port"), &sharePort);
    bool portOk = false;
    const int port = sharePort.toInt(&portOk);
    // Examples: "0" and "70000" are out of range, and "abc" fails toInt; each makes the call fail.
    if (hasSharePort && (!portOk || port < 1 || port > 65535))
        return false;
    // Both options are validated before either is stored, so a bad port also leaves the server
    // untouched.
    if (hasServer)
        setBaseUrl(server);
    if (hasSharePort)
        setValue(QString::fromLatin1(ConfigKey::SharePagePort), port);
    return true;
}

QString Config::baseUrl() const
{
    QString base = text(QString::fromLatin1(ConfigKey::BaseUrl),
                        QStringLiteral("http://127.0.0.1:8092/broker"));
    // Removes every trailing slash, so "x//" becomes "x".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

void Config::setBaseUrl(const QString &url)
{
    setValue(QString::fromLatin1(ConfigKey::BaseUrl), url);
}

int Config::serverTimeOut() const
{
    return integer(QString::fromLatin1(ConfigKey::ServerTimeOut), 30);
}

int Config::requestTimeOut() const
{
    return integer(QString::fromLatin1(ConfigKey::RequestTimeOut), 10);
}

QString Config::shareDownloadPage() const
{
    const QUrl base(baseUrl());
    const int port = integer(QString::fromLatin1(ConfigKey::SharePagePort), 8089);
    // The path is appended straight after the port, so it needs its own leading '/'.
    const QString path = text(QString::fromLatin1(ConfigKey::SharePagePath),
                              QStringLiteral("/dapp/index2.jsp"));
    // When the base address has no host, the loopback host is used.
    QString host = base.host().isEmpty() ? QStringLiteral("127.0.0.1") : base.host(QUrl::FullyEncoded);
    // An IPv6 host contains ':' and is bracketed so the port separator stays unambiguous; "::1"
    // becomes "[::1]:port".
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return QStringLiteral("http://%1:%2%3").arg(host).arg(port).arg(path);
}

} // namespace platform
