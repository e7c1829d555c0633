#include "platform/Config.h"

#include "platform/Images.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace platform {

namespace {
std::unique_ptr<Config> &instanceSlot()
{
    static std::unique_ptr<Config> slot;
    return slot;
}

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
    m_values.clear();
    readInto(m_values, QStringLiteral(":/settings/defaults.ini"));
    if (!m_userFilePath.isEmpty())
        readInto(m_values, m_userFilePath);
}

QVariant Config::value(const QString &key, const QVariant &fallback) const
{
    const auto o = m_overrides.constFind(key);
    if (o != m_overrides.constEnd())
        return o.value();
    return m_values.value(key, fallback);
}

QString Config::text(const QString &key, const QString &fallback) const
{
    const QVariant v = value(key);
    return v.isValid() ? v.toString() : fallback;
}

int Config::integer(const QString &key, int fallback) const
{
    bool ok = false;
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
    QString server;
    bool found = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("--server") && i + 1 < arguments.size()) {
            server = arguments.at(i + 1);
            found = true;
            ++i;
        } else if (arg.startsWith(QLatin1String("--server="))) {
            server = arg.mid(9);
            found = true;
        }
    }
    if (!found)
        return true;
    const QUrl url(server, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    setBaseUrl(server);
    return true;
}

QString Config::baseUrl() const
{
    QString base = text(QString::fromLatin1(ConfigKey::BaseUrl),
                        QStringLiteral("http://127.0.0.1:8092/broker"));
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
    const QString path = text(QString::fromLatin1(ConfigKey::SharePagePath),
                              QStringLiteral("/dapp/index2.jsp"));
    QString host = base.host().isEmpty() ? QStringLiteral("127.0.0.1") : base.host(QUrl::FullyEncoded);
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return QStringLiteral("http://%1:%2%3").arg(host).arg(port).arg(path);
}

} // namespace platform
