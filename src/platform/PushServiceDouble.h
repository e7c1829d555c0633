#pragma once

#include "platform/PushService.h"

namespace platform {

// A push service for tests: delivery on or off as set, counts the
// registrations, and hands out tokens, failures and payloads on request.
class PushServiceDouble : public PushService
{
    Q_OBJECT
public:
    explicit PushServiceDouble(bool enabled = false, QObject *parent = nullptr);

    bool remoteNotificationsEnabled() const override { return m_enabled; }
    void setRemoteNotificationsEnabled(bool enabled) { m_enabled = enabled; }
    void registerForRemoteNotifications() override { ++m_registrations; }
    int registrationCount() const { return m_registrations; }

    void deliverToken(const QByteArray &token) { Q_EMIT didRegisterForRemoteNotifications(token); }
    void failRegistration(const QString &error = QStringLiteral("no push service")) { Q_EMIT didFailToRegisterForRemoteNotifications(error); }
    void deliver(const QVariantMap &payload) { Q_EMIT didReceiveRemoteNotification(payload); }

private:
    bool m_enabled;
    int m_registrations = 0;
};

} // namespace platform
