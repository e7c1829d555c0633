#pragma once

#include "shell/BrokerInfoModel.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

class ServerAnswer;

namespace platform {
class HttpRequest;
class ImageView;
}

// Account types (MobileData::brokerType).
namespace MaxAccountType {
inline const QString Broker = QStringLiteral("0");            // broker or guest
inline const QString Organization = QStringLiteral("1");
inline const QString SubOrganization = QStringLiteral("2");   // store
inline const QString SecondBroker = QStringLiteral("3");
} // namespace MaxAccountType

// The one process-wide state object: the signed-in identity, the values
// screens hand to each other, the project being viewed, the versions and
// the request time-out; plus the account rules every screen uses.
//
// Texts are QStrings; a null QString is a text never set (sent as the
// empty text by the request client, like ""), the empty text is "". Lists and dictionaries
// described as filled in place are changed through their reference getter.
// Main thread only. It persists nothing itself.
class MobileData
{
public:
    // The one instance, created on first use.
    static MobileData &sharedInstance();
    // Drops the instance; the next sharedInstance() starts afresh (tests).
    static void resetShared();

    MobileData();
    MobileData(const MobileData &) = delete;
    MobileData &operator=(const MobileData &) = delete;

    // --- Signed-in state ---
    // The identity is sent back with every request, so only values that
    // isSendableValue accepts are kept: any other value is stored as "" (no
    // identity), whether it comes from an answer or from the settings file.
    QString userToken() const { return m_userToken; }
    void setUserToken(const QString &v) { m_userToken = sendable(v); }
    QString telNum() const { return m_telNum; }
    void setTelNum(const QString &v) { m_telNum = sendable(v); }
    QString brokerType() const { return m_brokerType; }
    void setBrokerType(const QString &v) { m_brokerType = sendable(v); }
    // Integer reading of brokerType (absent or non-numeric reads as 0).
    int brokerTypeValue() const;
    QString deviceToken() const { return m_deviceToken; }
    void setDeviceToken(const QString &v) { m_deviceToken = v; }
    // "30": seconds of every screen-built request, sign-in and upload.
    QString serverTimeOut() const { return m_serverTimeOut; }
    void setServerTimeOut(const QString &v) { m_serverTimeOut = v; }
    // Integer reading of serverTimeOut, in seconds.
    int serverTimeOutSeconds() const;
    bool LoginToGetInfo() const { return m_LoginToGetInfo; }
    void setLoginToGetInfo(bool v) { m_LoginToGetInfo = v; }
    BrokerInfoModel &brokerInfoModel() { return m_brokerInfoModel; }
    QVariantMap &organizationInfo() { return m_organizationInfo; }
    void setOrganizationInfo(const QVariantMap &v) { m_organizationInfo = v; }
    QVariantMap &organizationMineInfo() { return m_organizationMineInfo; }
    void setOrganizationMineInfo(const QVariantMap &v) { m_organizationMineInfo = v; }
    QImage headImage() const { return m_headImage; }
    void setHeadImage(const QImage &v) { m_headImage = v; }
    bool changedHeadPic() const { return m_changedHeadPic; }
    void setChangedHeadPic(bool v) { m_changedHeadPic = v; }
    QString leftImageURL() const { return m_leftImageURL; }
    void setLeftImageURL(const QString &v) { m_leftImageURL = v; }
    QString rightImageURL() const { return m_rightImageURL; }
    void setRightImageURL(const QString &v) { m_rightImageURL = v; }

    // --- Hand-over between screens ---
    QString homeSelectedCity() const { return m_homeSelectedCity; }
    void setHomeSelectedCity(const QString &v) { m_homeSelectedCity = v; }
    QString selectedCityString() const { return m_selectedCityString; }
    void setSelectedCityString(const QString &v) { m_selectedCityString = v; }
    QString locationLabelText() const { return m_locationLabelText; }
    void setLocationLabelText(const QString &v) { m_locationLabelText = v; }
    QVariantList &allDistrictsArray() { return m_allDistrictsArray; }
    QString selectedDistrictName() const { return m_selectedDistrictName; }
    void setSelectedDistrictName(const QString &v) { m_selectedDistrictName = v; }
    QString selectedDistrictId() const { return m_selectedDistrictId; }
    void setSelectedDistrictId(const QString &v) { m_selectedDistrictId = v; }
    QVariantMap selectedBuilding() const { return m_selectedBuilding; }
    void setSelectedBuilding(const QVariantMap &v) { m_selectedBuilding = v; }
    QString selectedTime() const { return m_selectedTime; }
    void setSelectedTime(const QString &v) { m_selectedTime = v; }
    bool isBuildingActivityNew() const { return m_isBuildingActivityNew; }
    void setIsBuildingActivityNew(bool v) { m_isBuildingActivityNew = v; }
    QVariantList &zoTrendArray() { return m_zoTrendArray; }
    QVariantList &hotNewsArray() { return m_hotNewsArray; }
    QVariantList &myMessageArr() { return m_myMessageArr; }

    // --- Project being viewed ---
    QVariantMap buildingDetailDict() const { return m_buildingDetailDict; }
    void setBuildingDetailDict(const QVariantMap &v) { m_buildingDetailDict = v; }
    QString longtitude() const { return m_longtitude; }
    void setLongtitude(const QString &v) { m_longtitude = v; }
    QString latitude() const { return m_latitude; }
    void setLatitude(const QString &v) { m_latitude = v; }
    QString buildingDetailBackImage() const { return m_buildingDetailBackImage; }
    void setBuildingDetailBackImage(const QString &v) { m_buildingDetailBackImage = v; }
    QVariantList &houseTypeArr() { return m_houseTypeArr; }
    QVariantList &effectiveTypeArr() { return m_effectiveTypeArr; }
    QVariantList &trafficTypeArr() { return m_trafficTypeArr; }
    QVariantList &realScenArr() { return m_realScenArr; }
    QVariantList &sampleTypeArr() { return m_sampleTypeArr; }
    QString buildingIntroImage() const { return m_buildingIntroImage; }
    void setBuildingIntroImage(const QString &v) { m_buildingIntroImage = v; }
    QString buildingTrafficImage() const { return m_buildingTrafficImage; }
    void setBuildingTrafficImage(const QString &v) { m_buildingTrafficImage = v; }
    QVariantList &curBuildingActivity() { return m_curBuildingActivity; }

    // --- Versions ---
    QString clientVersion() const { return m_clientVersion; }
    void setClientVersion(const QString &v) { m_clientVersion = v; }
    QString serverVersion() const { return m_serverVersion; }
    void setServerVersion(const QString &v) { m_serverVersion = v; }

    // --- Account rules ---

    // Organisations (types 1, 2) are signed in with a non-empty identifier;
    // every other type needs a non-empty phone and identifier (a guest has
    // no phone and is not signed in).
    bool isLogin() const;
    // The "checkAccountType" code: "0" when not signed in, else by type
    // 0 → "1", 3 → "2", 2 → "3", 1 → "4", other → "".
    QString checkAccountType() const;
    // The address with "checkAccount" (the identifier, "" when absent) and
    // "checkAccountType" appended ('?' or '&' as the address needs), each
    // value percent-encoded. An invalid address gives an invalid QUrl.
    QUrl convertToNewURL(const QUrl &url) const;
    QString convertToNewURL(const QString &encodedAddress) const;
    // The invalid-account check: when the body is a JSON object whose
    // "checkResult" reads as 0, posts "httpResponseCheckResultFalse_notification"
    // (no object), then shows the alert "身份验证失败,请重新登录" ("确认"),
    // and answers true: the caller must stop handling the answer.
    bool checkHttpResponseCheckResultisFalseWithResponseData(const QByteArray &body) const;
    // The same check on an answer already read, so that a caller that goes
    // on with the answer reads the body once.
    bool checkHttpResponseCheckResultisFalseWithAnswer(const ServerAnswer &answer) const;
    // Account code of the rule and notice requests (codes 55–57): type 0
    // gives "1" when signed in, else "0"; 3 → "2"; 2 → "3"; 1 → "4";
    // other → "" (types 1–3 without the login test).
    QString getBrokerTypeForRuleDetail() const;
    // base/sys/getVersion?type=0 (no account parameters).
    QUrl getCheckVersionURL() const;

    // Width a downloaded picture is redrawn at before it is stored.
    static constexpr int kCachedPictureWidth = 640;
    // Shows a remote picture in `imageView`: the placeholder at once, then
    // the picture from the shared image cache (memory, else its disk store
    // read and decoded off the UI thread) unchanged, otherwise the download
    // redrawn at 640 wide (height kept in proportion) and stored on disk
    // under the address text. Views asking for one address at once share
    // one load (one download, one redraw, one write); each is given the
    // picture unless it is gone or was given another picture meanwhile.
    // A failed download leaves the placeholder.
    void imageCacheWithURL(const QString &url, platform::ImageView *imageView,
                           const QString &placeHoldImage);

    // Longest identifier or other value the client keeps and sends back.
    static constexpr int kMaxSendableLength = 128;
    // Whether a value the server handed out (an identifier, a phone number,
    // a type code) may be kept and sent back: a short text of letters,
    // digits and "-._~" only. Null and "" are accepted (no value). An answer
    // carrying anything else is a failed answer.
    static bool isSendableValue(const QString &value);

    // A new UUID in its 36-character form.
    static QString GUIDString();

    // --- Request queue ---
    // Keeps a running request so that stopOperation() can cancel it; a
    // request that has ended drops out by itself. Nothing sends through it
    // at present.
    void addOperation(platform::HttpRequest *request);
    // Cancels every request still running in the queue (their callbacks are
    // not called).
    void stopOperation();
    // Requests of the queue still running.
    int runningOperations() const;

private:
    static QString sendable(const QString &value) { return isSendableValue(value) ? value : QString(""); }

    QString m_userToken;
    QString m_telNum;
    QString m_brokerType;
    QString m_deviceToken;
    QString m_serverTimeOut;
    bool m_LoginToGetInfo = false;
    BrokerInfoModel m_brokerInfoModel;
    QVariantMap m_organizationInfo;
    QVariantMap m_organizationMineInfo;
    QImage m_headImage;
    bool m_changedHeadPic = false;
    QString m_leftImageURL;
    QString m_rightImageURL;

    QString m_homeSelectedCity;
    QString m_selectedCityString;
    QString m_locationLabelText;
    QVariantList m_allDistrictsArray;
    QString m_selectedDistrictName;
    QString m_selectedDistrictId;
    QVariantMap m_selectedBuilding;
    QString m_selectedTime;
    bool m_isBuildingActivityNew = false;
    QVariantList m_zoTrendArray;
    QVariantList m_hotNewsArray;
    QVariantList m_myMessageArr;

    QVariantMap m_buildingDetailDict;
    QString m_longtitude;
    QString m_latitude;
    QString m_buildingDetailBackImage;
    QVariantList m_houseTypeArr;
    QVariantList m_effectiveTypeArr;
    QVariantList m_trafficTypeArr;
    QVariantList m_realScenArr;
    QVariantList m_sampleTypeArr;
    QString m_buildingIntroImage;
    QString m_buildingTrafficImage;
    QVariantList m_curBuildingActivity;

    QString m_clientVersion;
    QString m_serverVersion;

    QList<QPointer<platform::HttpRequest>> m_requestQueue;
};
