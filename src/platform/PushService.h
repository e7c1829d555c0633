#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {

// Remote notifications as the application sees them: a registration that
// ends in a device token or a failure, whether delivery is switched on, and
// the payloads that arrive. The desktop has no push service; see
// PushServiceLocal for the stand-in and PushServiceDouble for tests.
class PushService : public QObject
{
    Q_OBJECT
public:
    explicit PushService(QObject *parent = nullptr);
    ~PushService() override;

    // Whether any kind of delivery (badge, sound, alert) is switched on.
    virtual bool remoteNotificationsEnabled() const = 0;
    // Asks for a device token; the answer comes as didRegister or
    // didFailToRegister (possibly later).
    virtual void registerForRemoteNotifications() = 0;

    // Reads a payload as given on the command line: a JSON object. Anything
    // else gives no value and, when `error` is given, a reason.
    static std::optional<QVariantMap> parsePayload(const QByteArray &json, QString *error = nullptr);

    // Payloads larger than this are refused.
    static constexpr qsizetype kMaxPayloadBytes = 64 * 1024;

Q_SIGNALS:
    void didRegisterForRemoteNotifications(const QByteArray &deviceToken);
    void didFailToRegisterForRemoteNotifications(const QString &error);
    // A payload that arrived while the application runs.
    void didReceiveRemoteNotification(const QVariantMap &userInfo);
};

} // namespace platform
