#pragma once

#include "DevServer.h"
#include "ServerLog.h"
#include "platform/Config.h"

#include <QHostAddress>

#include <memory>

// The development server in process with its built-in sample data, on a
// free loopback port (or on `port`), as the application's server (nothing
// logged). nullptr when it cannot start.
inline std::unique_ptr<DevServer> startDevServer(quint16 port = 0)
{
    ServerLog::setEnabled(false);
    auto dev = std::make_unique<DevServer>();
    QString error;
    if (!dev->loadData({}, &error)) {
        qWarning("development server data: %s", qPrintable(error));
        return nullptr;
    }
    const quint16 bound = dev->listen(QHostAddress::LocalHost, port);
    if (bound == 0)
        return nullptr;
    platform::Config::instance().setBaseUrl(QStringLiteral("http://127.0.0.1:%1/broker").arg(bound));
    return dev;
}
