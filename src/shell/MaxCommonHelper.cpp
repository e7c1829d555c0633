/*
 * Collects shell helpers: user-defaults access that diverts one password key into the platform
 * secret store, date trimming, URL splitting, view styling, transition selection, and thin
 * wrappers over the platform toast, image scaling and secret store. The defaults functions share
 * isSecretKey, so reads, writes and deletions of that key go through the SecretStore. They use the
 * service from findService and the access group from findAccessGrounp. Each change to the plain
 * store is followed by synchronize.
 */
#include "shell/MaxCommonHelper.h"

#include "platform/Config.h"
#include "platform/Device.h"
#include "platform/ImageScaling.h"
#include "platform/SecretStore.h"
#include "platform/Toast.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "shell/StringHelper.h"

#include <QDate>
#include <QTime>
#include <QUrl>
#include <QWidget>

namespace {

const QString kLoginPwd = QStringLiteral("kLoginPwd");

} // namespace

QVariant MaxCommonHelper::convertNullString(const QVariant &value)
{
    return StringHelper::convertNullStringToEmpty(value);
}

QString MaxCommonHelper::convertDateTimeToDate(const QString &dateTime)
{
    // Only the exact 19-character "yyyy-MM-dd HH:mm:ss" shape is trimmed to its date part. Any
    // other text comes back unchanged.
    if (dateTime.size() != 19 || dateTime.at(10) != QLatin1Char(' '))
        return dateTime;
    const QDate date = QDate::fromString(dateTime.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(dateTime.mid(11), QStringLiteral("HH:mm:ss"));
    // Both parts are validated, so text of the right length with bad fields is returned untouched.
    if (!date.isValid() || !time.isValid())
        return dateTime;
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

bool MaxCommonHelper::isSecretKey(const QString &key)
{
    return key == kLoginPwd;
}

void MaxCommonHelper::userDefaults_setObjectWithObject(const QVariant &value, const QString &key)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    if (isSecretKey(key)) {
        // An invalid or null value deletes the secret instead of storing an empty text.
        if (!value.isValid() || value.isNull())
            platform::SecretStore::standard().remove(findService(), key);
        else
            platform::SecretStore::standard().store(findService(), key, value.toString(), findAccessGrounp());
        // Never leave a copy in the plain store.
        if (defaults.contains(key)) {
            defaults.removeObject(key);
            defaults.synchronize();
        }
        return;
    }
    defaults.setObject(value, key);
    defaults.synchronize();
}

void MaxCommonHelper::userDefaults_setObjectWithInterger(qint64 value, const QString &key)
{
    if (isSecretKey(key)) {
        // The secret store holds text, so the integer is kept as its decimal text and is read back
        // as a string.
        userDefaults_setObjectWithObject(QString::number(value), key);
        return;
    }
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    defaults.setInteger(value, key);
    defaults.synchronize();
}

QVariant MaxCommonHelper::userDefaults_getObjectForKey(const QString &key)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    if (isSecretKey(key)) {
        // The secret store is asked first, and the plain store is only consulted when it has
        // nothing.
        const std::optional<QString> secret = platform::SecretStore::standard().find(findService(), key);
        if (secret)
            return *secret;
        // A password left in the plain store by an older build moves to the
        // secret store on first read.
        if (defaults.contains(key)) {
            const QVariant old = defaults.objectForKey(key);
            platform::SecretStore::standard().store(findService(), key, old.toString(), findAccessGrounp());
            defaults.removeObject(key);
            defaults.synchronize();
            return old.toString();
        }
        // When neither store has the key, the result is an invalid QVariant, which
        // userDefaults_getStringForKey turns into the empty text.
        return QVariant();
    }
    return defaults.objectForKey(key);
}

QString MaxCommonHelper::userDefaults_getStringForKey(const QString &key)
{
    const QVariant value = userDefaults_getObjectForKey(key);
    // Missing keys and null values both read as a non-null empty text.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("");
    return value.toString();
}

void MaxCommonHelper::userDefaults_deleteObjectForKey(const QString &key)
{
    // The secret key is removed from both stores, which also covers a plain copy that was never
    // moved.
    if (isSecretKey(key))
        platform::SecretStore::standard().remove(findService(), key);
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    defaults.removeObject(key);
    defaults.synchronize();
}

platform::ProgressHUD *MaxCommonHelper::showTextOnlyHUDWithMessage(const QString &message)
{
    return platform::Toast::showTextOnly(message);
}

QImage MaxCommonHelper::imageWithImageSimple(const QImage &image, const QSize &size)
{
    return platform::ImageScaling::scaledToSize(image, size);
}

void MaxCommonHelper::setViewBorderAndcornerRadius(QWidget *view)
{
    if (!view)
        return;
    // A platform::View gets native corner, border and colour properties. Any other widget gets the
    // same look appended to its style sheet, so its existing rules are kept.
    if (auto *v = qobject_cast<platform::View *>(view)) {
        v->setCornerRadius(8);
        v->setBorderWidth(1);
        v->setBorderColor(QColor(240, 240, 240));
        return;
    }
    view->setStyleSheet(view->styleSheet()
                        + QStringLiteral("border: 1px solid rgb(240, 240, 240); border-radius: 8px;"));
}

platform::Transition *MaxCommonHelper::Animation::perform(QWidget *host, const std::function<void()> &changes) const
{
    // A null host gives nullptr and nothing is animated.
    if (!host)
        return nullptr;
    return platform::Transition::perform(host, type, subtype, durationMs, curve, changes);
}

MaxCommonHelper::Animation MaxCommonHelper::getAnimation(int type, int subtype)
{
    using T = platform::Transition::Type;
    using S = platform::Transition::Subtype;
    Animation a;
    switch (type) {
    // Only types 2–4 set a platform transition type. Types 5–12 set only kind and leave type at
    // the value Animation starts with.
    case 2: a.kind = QStringLiteral("push"); a.type = T::Push; break;
    case 3: a.kind = QStringLiteral("reveal"); a.type = T::Reveal; break;
    case 4: a.kind = QStringLiteral("moveIn"); a.type = T::MoveIn; break;
    case 5: a.kind = QStringLiteral("cube"); break;
    case 6: a.kind = QStringLiteral("suckEffect"); break;
    case 7: a.kind = QStringLiteral("oglFlip"); break;
    case 8: a.kind = QStringLiteral("rippleEffect"); break;
    case 9: a.kind = QStringLiteral("pageCurl"); break;
    case 10: a.kind = QStringLiteral("pageUnCurl"); break;
    case 11: a.kind = QStringLiteral("cameraIrisHollowOpen"); break;
    case 12: a.kind = QStringLiteral("cameraIrisHollowClose"); break;
    // Type 1, 0 and any unlisted value fall back to fade.
    default: a.kind = QStringLiteral("fade"); break;
    }
    switch (subtype) {
    case 1: a.subtype = S::FromBottom; break;
    case 2: a.subtype = S::FromRight; break;
    case 3: a.subtype = S::FromTop; break;
    // Subtypes 1–3 choose bottom, right and top. Any other value means from the left.
    default: a.subtype = S::FromLeft; break;
    }
    return a;
}

QVariantMap MaxCommonHelper::parseURLWithUrl(const QString &address)
{
    const QUrl url(address);
    QVariantMap query;
    // The query is taken fully encoded and split by hand, so keys and values keep their
    // percent-encoding. An item with several '=' keeps only the text between the first and second
    // one, and a repeated key keeps its last value.
    const QString queryText = url.query(QUrl::FullyEncoded);
    if (!queryText.isEmpty()) {
        const QStringList items = queryText.split(QLatin1Char('&'));
        for (const QString &item : items) {
            const QStringList parts = item.split(QLatin1Char('='));
            query.insert(parts.value(0), parts.size() > 1 ? parts.at(1) : QStringLiteral(""));
        }
    }
    // A URL without an explicit port reports 0 instead of QUrl's -1.
    return QVariantMap{
        {QStringLiteral("host"), url.host()},
        {QStringLiteral("port"), url.port() < 0 ? 0 : url.port()},
        {QStringLiteral("path"), url.path()},
        {QStringLiteral("query"), query},
    };
}

bool MaxCommonHelper::storingKeyChainItemWithKey(const QString &key, const QString &service,
                                                 const QString &accessGroup, const QString &value)
{
    platform::SecretStore &store = platform::SecretStore::standard();
    // Any existing item is removed first so that store writes a fresh one. Only the store's result
    // is returned.
    store.remove(service, key);
    return store.store(service, key, value, accessGroup);
}

QString MaxCommonHelper::findKeyChainItemWithKey(const QString &key, const QString &service)
{
    const std::optional<QString> found = platform::SecretStore::standard().find(service, key);
    // A missing item gives a null QString.
    return found ? *found : QString();
}

bool MaxCommonHelper::deleteKeyChainItemWithKey(const QString &key, const QString &service)
{
    return platform::SecretStore::standard().remove(service, key);
}

QString MaxCommonHelper::findService()
{
    return platform::Device::bundleIdentifier();
}

QString MaxCommonHelper::findAccessGrounp()
{
    // The access group comes from the platform configuration, not from the device.
    return platform::Config::instance().text(QString::fromLatin1(platform::ConfigKey::KeychainAccessGroup));
}
