#include "shell/MobileData.h"

#include "platform/AlertView.h"
#include "platform/Config.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/NotificationCenter.h"
#include "platform/UrlBuilder.h"
#include "shell/ServerAnswer.h"

#include <QMutex>
#include <QPointer>
#include <QUuid>

#include <memory>
#include <utility>

namespace {

QMutex &instanceMutex()
{
    static QMutex mutex;
    return mutex;
}

std::unique_ptr<MobileData> &instanceSlot()
{
    static std::unique_ptr<MobileData> instance;
    return instance;
}

} // namespace

MobileData &MobileData::sharedInstance()
{
    QMutexLocker lock(&instanceMutex());
    auto &slot = instanceSlot();
    if (!slot)
        slot = std::make_unique<MobileData>();
    return *slot;
}

void MobileData::resetShared()
{
    QMutexLocker lock(&instanceMutex());
    instanceSlot().reset();
}

MobileData::MobileData()
    : m_serverTimeOut(QString::number(platform::Config::instance().serverTimeOut()))
    , m_clientVersion(platform::Device::bundleVersion())
{
}

int MobileData::brokerTypeValue() const
{
    return static_cast<int>(JsonReader::leadingInteger(m_brokerType));
}

int MobileData::serverTimeOutSeconds() const
{
    return static_cast<int>(JsonReader::leadingInteger(m_serverTimeOut));
}

bool MobileData::isLogin() const
{
    const int type = brokerTypeValue();
    if (type == 1 || type == 2)
        return !m_userToken.isEmpty();
    return !m_telNum.isEmpty() && !m_userToken.isEmpty();
}

QString MobileData::checkAccountType() const
{
    if (!isLogin())
        return QStringLiteral("0");
    switch (brokerTypeValue()) {
    case 0: return QStringLiteral("1");
    case 1: return QStringLiteral("4");
    case 2: return QStringLiteral("3");
    case 3: return QStringLiteral("2");
    default: return QStringLiteral("");
    }
}

QString MobileData::getBrokerTypeForRuleDetail() const
{
    switch (brokerTypeValue()) {
    case 0: return isLogin() ? QStringLiteral("1") : QStringLiteral("0");
    case 1: return QStringLiteral("4");
    case 2: return QStringLiteral("3");
    case 3: return QStringLiteral("2");
    default: return QStringLiteral("");
    }
}

QString MobileData::convertToNewURL(const QString &encodedAddress) const
{
    QString address = platform::UrlBuilder::appendQuery(encodedAddress, QStringLiteral("checkAccount"),
                                                        m_userToken.isNull() ? QStringLiteral("") : m_userToken);
    return platform::UrlBuilder::appendQuery(address, QStringLiteral("checkAccountType"), checkAccountType());
}

QUrl MobileData::convertToNewURL(const QUrl &url) const
{
    if (!url.isValid())
        return QUrl();
    QString text = url.toString(QUrl::FullyEncoded);
    // An address whose query part is present but empty ("…?") takes the
    // parameters after its '?' directly.
    if (text.endsWith(QLatin1Char('?')))
        text.chop(1);
    return platform::UrlBuilder::fromEncoded(convertToNewURL(text));
}

bool MobileData::checkHttpResponseCheckResultisFalseWithResponseData(const QByteArray &body) const
{
    return checkHttpResponseCheckResultisFalseWithAnswer(ServerAnswer(body));
}

bool MobileData::checkHttpResponseCheckResultisFalseWithAnswer(const ServerAnswer &answer) const
{
    if (!answer.isObject() || !answer.isAccountRefused())
        return false;
    platform::NotificationCenter::defaultCenter().postNotification(
        QStringLiteral("httpResponseCheckResultFalse_notification"));
    // Refusals that arrive while it is up add nothing: the alert shows
    // once at a time.
    (new platform::AlertView(QString(), QStringLiteral("身份验证失败,请重新登录"), nullptr, QStringLiteral("确认")))->show();
    return true;
}

QUrl MobileData::getCheckVersionURL() const
{
    const QString address = platform::UrlBuilder::fill(
        QStringLiteral("%@/%@/%@?%@=%@"), platform::Config::instance().baseUrl(),
        {QStringLiteral("sys"), QStringLiteral("getVersion"), QStringLiteral("type"), QStringLiteral("0")});
    return platform::UrlBuilder::fromEncoded(address);
}

void MobileData::imageCacheWithURL(const QString &url, platform::ImageView *imageView,
                                   const QString &placeHoldImage)
{
    // The placeholder meanwhile (a reused view must not go on showing its
    // former picture); a name that names no picture (the empty text
    // included) leaves the view empty.
    if (imageView)
        imageView->setImageNamed(placeHoldImage);
    // The view shows the picture it was given last: an answer for an
    // earlier address, or one that arrives after a picture was set by hand,
    // is not shown.
    const quint64 serial = imageView ? imageView->pictureSerial() : 0;
    QPointer<platform::ImageView> view(imageView);
    // The stored picture as it is, else one download redrawn 640 wide off
    // the UI thread and stored under the address text. Views asking for an
    // address already on its way share that load; the load goes on when the
    // view is gone, so that the picture is stored for the next one.
    platform::ImageLoader::shared().loadScaledToWidth(
        url, kCachedPictureWidth, imageView, [view, serial, url](const QImage &image, const QString &error) {
            if (!error.isEmpty() || image.isNull())
                return;
            // The cache holds it under the address: the view need not keep
            // a full-size copy of its own.
            if (view && view->pictureSerial() == serial)
                view->setImage(image, url);
        });
}

bool MobileData::isSendableValue(const QString &value)
{
    if (value.size() > kMaxSendableLength)
        return false;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        const bool safe = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || u == '-' || u == '.' || u == '_' || u == '~';
        if (!safe)
            return false;
    }
    return true;
}

QString MobileData::GUIDString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

void MobileData::addOperation(platform::HttpRequest *request)
{
    if (!request)
        return;
    m_requestQueue.removeAll(nullptr);
    m_requestQueue.append(request);
}

void MobileData::stopOperation()
{
    const QList<QPointer<platform::HttpRequest>> running = std::exchange(m_requestQueue, {});
    for (const QPointer<platform::HttpRequest> &request : running) {
        if (request)
            request->cancel();
    }
}

int MobileData::runningOperations() const
{
    int count = 0;
    for (const QPointer<platform::HttpRequest> &request : m_requestQueue) {
        if (request && request->isRunning())
            ++count;
    }
    return count;
}
