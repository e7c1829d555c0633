#pragma once

#include "platform/Animator.h"
#include "platform/Transition.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QWidget;

namespace platform {
class ProgressHUD;
}

// Text, user-defaults, notice, picture and keychain helpers.
class MaxCommonHelper
{
public:
    // --- Text ---
    // Absent or JSON null → the empty text; anything else unchanged.
    static QVariant convertNullString(const QVariant &value);
    // "yyyy-MM-dd HH:mm:ss" → "yyyy-MM-dd"; other texts unchanged.
    static QString convertDateTimeToDate(const QString &dateTime);

    // --- User defaults (written through to disk at once) ---
    // The sign-in password "kLoginPwd" is never written to the user
    // defaults: it goes to the secret store (service = bundle identifier,
    // account "kLoginPwd") and is read back from there.
    static void userDefaults_setObjectWithObject(const QVariant &value, const QString &key);
    static void userDefaults_setObjectWithInterger(qint64 value, const QString &key);
    // The stored value, or an invalid QVariant when absent.
    static QVariant userDefaults_getObjectForKey(const QString &key);
    // The stored value as text ("" when absent).
    static QString userDefaults_getStringForKey(const QString &key);
    static void userDefaults_deleteObjectForKey(const QString &key);
    // Keys kept in the secret store instead of the user defaults.
    static bool isSecretKey(const QString &key);

    // --- Notice ---
    // The short text-only notice on the key window (hidden after 3 s).
    static platform::ProgressHUD *showTextOnlyHUDWithMessage(const QString &message);

    // --- Pictures and views ---
    // Redrawn to exactly `size` (aspect ratio not kept).
    static QImage imageWithImageSimple(const QImage &image, const QSize &size);
    // Corner radius 8, border width 1, border colour (240, 240, 240).
    static void setViewBorderAndcornerRadius(QWidget *view);

    // --- Transition factory ---
    // Transition kinds by type: 2 push, 3 reveal, 4 move-in, 5 "cube",
    // 6 "suckEffect", 7 "oglFlip", 8 "rippleEffect", 9 "pageCurl",
    // 10 "pageUnCurl", 11 "cameraIrisHollowOpen", 12 "cameraIrisHollowClose",
    // other values fade; side by subtype: 1 bottom, 2 right, 3 top, other
    // left. 0.8 s, ease-in-ease-out. The platform draws push, reveal,
    // move-in and fade; the other kinds are drawn as a fade.
    struct Animation
    {
        QString kind;                        // "push", "reveal", "moveIn", "fade", "cube", …
        platform::Transition::Type type = platform::Transition::Type::Fade;
        platform::Transition::Subtype subtype = platform::Transition::Subtype::FromLeft;
        int durationMs = 800;
        platform::AnimationCurve curve = platform::AnimationCurve::EaseInOut;

        // Runs the transition over `host` around `changes`.
        platform::Transition *perform(QWidget *host, const std::function<void()> &changes) const;
    };
    static Animation getAnimation(int type, int subtype);

    // --- Addresses ---
    // {"host", "port", "path", "query": {name: value}}; port 0 and empty
    // path when absent; a query item without "=" gets the empty value.
    static QVariantMap parseURLWithUrl(const QString &address);

    // --- Keychain (generic-password items by service and account) ---
    static bool storingKeyChainItemWithKey(const QString &key, const QString &service,
                                           const QString &accessGroup, const QString &value);
    // The item's text, or a null QString when there is none.
    static QString findKeyChainItemWithKey(const QString &key, const QString &service);
    static bool deleteKeyChainItemWithKey(const QString &key, const QString &service);
    // The application's bundle identifier.
    static QString findService();
    // The configured keychain access group.
    static QString findAccessGrounp();
};
