/*
 * Hands out sign-in clients through one process-wide factory: create() uses the installed factory
 * when it is non-empty and otherwise builds a QQAuthNetworkClient.
 */
#include "platform/QQAuthClient.h"

#include "platform/QQAuthNetworkClient.h"

namespace platform {

namespace {

QQAuthClient::Factory &factoryHolder()
{
    // A function-local static, built on first use, so it exists before any caller reaches it.
    static QQAuthClient::Factory factory;
    return factory;
}

} // namespace

QQAuthClient::QQAuthClient(const QString &appId, QObject *parent)
    : QObject(parent)
    , m_appId(appId)
{
}

QQAuthClient::~QQAuthClient() = default;

QQAuthClient *QQAuthClient::create(const QString &appId, QObject *parent)
{
    if (const Factory &factory = factoryHolder())
        return factory(appId, parent);
    return new QQAuthNetworkClient(appId, parent);
}

void QQAuthClient::setFactory(Factory factory)
{
    factoryHolder() = std::move(factory);
}

} // namespace platform
