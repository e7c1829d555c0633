/*
 * Sends the server requests listed in the request catalogue and hands each answer to a delegate.
 * Every named operation packs its arguments into a record through send(), which picks the upload
 * road (requestServerPost) or the GET road (requestServer) by code. Both roads build the address
 * from the code's template and the configured base address, count the request for the busy
 * indicator, and capture a Pending snapshot before the network call. The answer callback works
 * only from that snapshot, so later sends, a changed delegate or a destroyed object do not
 * redirect it. One progress indicator, shown over the view of the latest send, stays up until
 * every view-bound request has answered.
 */
#include "shell/MaxServerDataRequest.h"

#include "platform/Config.h"
#include "platform/HeapTrim.h"
#include "platform/HttpClient.h"
#include "platform/HttpResponse.h"
#include "platform/NotificationCenter.h"
#include "platform/UrlBuilder.h"
#include "shell/MaxRequestCatalogue.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <QCoreApplication>
#include <QWidget>

// Text of the indicator created in beginIndicator(), surrounding spaces included.
const QString MaxServerDataRequest::kLoadingLabel = QStringLiteral("  加载中  ");

// What an answer needs of the request it belongs to, taken when it starts.
struct MaxServerDataRequest::Pending
{
    // The request code that getURLWithParam() recorded for this request, not the value
    // m_responseType holds when the answer arrives.
    int code = -1;
    // The delegate at send time; a later setDelegate() does not move this answer elsewhere.
    platform::DelegatePointer<MaxServerDataRequestDelegate> delegate;
    // Whether this request counted toward the view-bound indicator count, so endIndicator() undoes
    // exactly what beginIndicator() did.
    bool withView = false;
    // The identity-card picture tag from the record's "left" value; 0 when the record has none.
    int left = 0;
    // Becomes null once this object is destroyed, so the callback skips endIndicator() and passes
    // null to the heap trim.
    QPointer<MaxServerDataRequest> client;
};

namespace {

// No value at all; a null text is a value (the empty text).
bool isAbsent(const QVariant &value)
{
    // Only an invalid QVariant counts as absent: QVariant(QString()) is valid and is kept in the
    // record.
    return !value.isValid();
}

} // namespace

MaxServerDataRequest::MaxServerDataRequest(QObject *parent)
    : QObject(parent)
{
}

MaxServerDataRequest::~MaxServerDataRequest()
{
    // Answers still to come find no client and leave the indicator alone:
    // take it down now.
    if (m_HUD) {
        // m_HUD is cleared and the indicator's delegate removed before hiding, so hudWasHidden()
        // cannot call back into an object being destroyed. deleteLater() frees the indicator once
        // control returns to the event loop.
        platform::ProgressHUD *hud = m_HUD;
        m_HUD = nullptr;
        hud->setDelegate(nullptr);
        hud->hide(false);
        hud->deleteLater();
    }
}

MaxServerDataRequest *MaxServerDataRequest::shareInstance()
{
    // A QPointer, so if the shared object is ever deleted, the next call makes a new one parented
    // to the application object.
    static QPointer<MaxServerDataRequest> shared;
    if (!shared)
        shared = new MaxServerDataRequest(QCoreApplication::instance());
    return shared;
}

void MaxServerDataRequest::setDelegate(MaxServerDataRequestDelegate *delegate)
{
    m_delegate = delegate;
}

MaxServerDataRequestDelegate *MaxServerDataRequest::delegate() const
{
    return m_delegate.get();
}

QString MaxServerDataRequest::getURLWithParam(const QVariantMap &record)
{
    // The code is stored in m_responseType as a side effect, even for unknown codes; capture() and
    // the requestDid… methods read it afterwards.
    const int code = record.value(QStringLiteral("type")).toInt();
    m_responseType = code;
    const MaxRequestCatalogue::Entry *entry = MaxRequestCatalogue::entry(code);
    // An unknown code yields the empty text, which requestAddress() turns into an empty QUrl.
    if (!entry)
        return QStringLiteral("");
    QList<QVariant> values;
    values.reserve(entry->keys.size());
    for (const QString &key : entry->keys)
        values.append(record.value(key)); // missing → invalid → "(null)"
    // The base address fills the template's first "%@" and the values fill the rest in key order.
    // Example, code 16 with phone P: base + "/rest/sms/getSmsCode/" + P.
    return platform::UrlBuilder::fill(QString::fromUtf8(entry->templ), platform::Config::instance().baseUrl(),
                                      values);
}

QUrl MaxServerDataRequest::requestAddress(const QVariantMap &record, bool withAccount)
{
    const QString address = getURLWithParam(record);
    if (address.isEmpty())
        return QUrl();
    // MobileData adds the account parameters only when asked; uploads and code 54 pass false.
    // fromEncoded takes the text as already encoded.
    const QString full = withAccount ? MobileData::sharedInstance().convertToNewURL(address) : address;
    return platform::UrlBuilder::fromEncoded(full);
}

void MaxServerDataRequest::beginIndicator(bool withView)
{
    // Every request is counted; only requests sent with a view also count toward the indicator.
    ++m_pending;
    if (!withView)
        return;
    ++m_pendingWithView;
    // One indicator serves all view-bound requests. A second request while one is up reuses it,
    // and none is made without a view.
    if (m_HUD || !m_hudShowinView)
        return;
    auto *hud = new platform::ProgressHUD(m_hudShowinView);
    // With this object as its delegate, the indicator calls hudWasHidden() once gone, which clears
    // m_HUD so the next request makes a fresh one.
    hud->setDelegate(this);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setLabelText(kLoadingLabel);
    m_HUD = hud;
    hud->show(true);
}

void MaxServerDataRequest::endIndicator(bool withView)
{
    // Neither count goes below zero; an extra call leaves it at zero.
    if (m_pending > 0)
        --m_pending;
    if (!withView)
        return;
    if (m_pendingWithView > 0)
        --m_pendingWithView;
    // The indicator goes only when the last view-bound request answers. With two under way, the
    // first answer takes the count from 2 to 1 and the indicator stays; the second takes it to 0
    // and hides it.
    if (m_pendingWithView == 0 && m_HUD && m_HUD->isShowing())
        m_HUD->hide(true);
}

void MaxServerDataRequest::requestDidFinishDone(const platform::HttpResponse &response)
{
    // Reports with the current delegate and the code of the most recently built address, which may
    // belong to a later request than this answer.
    if (MaxServerDataRequestDelegate *target = delegate())
        target->completeRequest(response, m_responseType);
}

void MaxServerDataRequest::requestDidFailed(const platform::HttpResponse &response)
{
    // A failure is reported the same way as a success, through completeRequest() with the
    // response.
    if (MaxServerDataRequestDelegate *target = delegate())
        target->completeRequest(response, m_responseType);
}

void MaxServerDataRequest::hudWasHidden(platform::ProgressHUD *hud)
{
    // Only the current indicator is forgotten; an older one hidden late leaves a newer m_HUD in
    // place.
    if (hud == m_HUD.data())
        m_HUD = nullptr;
}

MaxServerDataRequest::Pending MaxServerDataRequest::capture(const QVariantMap &record)
{
    Pending p;
    // Must run after requestAddress(): the code is taken from m_responseType, which
    // getURLWithParam() sets.
    p.code = m_responseType;
    p.delegate = m_delegate;
    // Decided from the view at send time, matching the beginIndicator() call made for this
    // request.
    p.withView = !m_hudShowinView.isNull();
    p.left = record.value(QStringLiteral("left")).toInt();
    p.client = this;
    return p;
}

void MaxServerDataRequest::deliver(const Pending &pending, const platform::HttpResponse &response)
{
    // No report is made when the captured delegate is gone.
    if (MaxServerDataRequestDelegate *target = pending.delegate.get())
        target->completeRequest(response, pending.code);
    // What its screen made of an oversized answer goes back once the screen
    // (which owns this request object) is gone.
    platform::HeapTrim::afterAnswer(response.body.size(), pending.client.data());
}

void MaxServerDataRequest::requestServer(const QVariantMap &record)
{
    // Read here only to decide on the account parameters; requestAddress() reads the code again.
    const int code = record.value(QStringLiteral("type")).toInt();
    const bool withView = !m_hudShowinView.isNull();
    // Counted before the address is built; endIndicator() in the callback balances it.
    beginIndicator(withView);
    const QUrl url = requestAddress(record, MaxRequestCatalogue::carriesAccount(code));
    const Pending pending = capture(record);
    // Config gives seconds; for example, 30 becomes 30000 ms.
    const int timeoutMs = platform::Config::instance().requestTimeOut() * 1000;
    // The callback captures only the Pending copy, never this, so it can still run after this
    // object is gone.
    platform::HttpClient::shared().get(url, timeoutMs, nullptr, [pending](const platform::HttpResponse &response) {
        // Skipped when this object is gone, since its destructor already took the indicator down.
        if (pending.client)
            pending.client->endIndicator(pending.withView);
        // A transport error always reaches the delegate. An answer without an error is dropped,
        // with no delegate call and no heap trim, when MobileData's check on its body returns
        // true.
        if (!response.hasError()
            && MobileData::sharedInstance().checkHttpResponseCheckResultisFalseWithResponseData(response.body))
            return;
        deliver(pending, response);
    });
}

void MaxServerDataRequest::requestServerPost(const QVariantMap &record)
{
    const bool withView = !m_hudShowinView.isNull();
    beginIndicator(withView);
    // The picture bytes travel as the request body, not in the address; a record without
    // "postdata" gives an empty body.
    const QByteArray data = record.value(QStringLiteral("postdata")).toByteArray();
    // Uploads never get the account parameters.
    const QUrl url = requestAddress(record, false);
    const Pending pending = capture(record);
    // The timeout comes from MobileData rather than Config, unlike on the GET road.
    const int timeoutMs = MobileData::sharedInstance().serverTimeOutSeconds() * 1000;
    platform::HttpClient::shared().postFile(url, data, timeoutMs, nullptr, [pending](const platform::HttpResponse &response) {
        if (pending.client)
            pending.client->endIndicator(pending.withView);
        // Only an answer without a transport error is read here; an error still reaches the
        // delegate below.
        if (!response.hasError()) {
            const ServerAnswer answer(response.body);
            MobileData &data = MobileData::sharedInstance();
            // The name the server gives back under "uname" in the answer's object.
            const QString uname = JsonReader::textOrAbsent(answer.objValueObject().value(QStringLiteral("uname")));
            // The tag passed to updateBrokerWithImage() chooses whether the front or the back
            // identity-card address is kept.
            if (pending.left == MaxIdCardImageTagFront)
                data.setLeftImageURL(uname);
            else if (pending.left == MaxIdCardImageTagBack)
                data.setRightImageURL(uname);
            // Only a picture the server took is a new head picture.
            if (pending.code == MaxRequestTypeUpdateBrokerPic && answer.isAccepted()) {
                // Screens listening for "changeMyViewText" receive MobileData's head picture under
                // "ChangeHeadPic".
                platform::NotificationCenter::defaultCenter().postNotification(
                    QStringLiteral("changeMyViewText"),
                    QVariantMap{{QStringLiteral("ChangeHeadPic"), QVariant::fromValue(data.headImage())}});
            }
        }
        // Every answer is delivered here, error or not; the GET road's drop check does not apply.
        deliver(pending, response);
    });
}

void MaxServerDataRequest::send(int code, std::initializer_list<std::pair<const char *, V>> values,
                                QWidget *view, const QByteArray *postdata, int left)
{
    // Arguments left as invalid QVariants are not put in the record, so their template places get
    // the missing-value filling.
    QVariantMap record;
    for (const auto &[key, value] : values) {
        if (!isAbsent(value))
            record.insert(QString::fromLatin1(key), value);
    }
    // Inserted after the caller's values. The catalogue uses "_type" for the server's type
    // parameter so that it never collides with this key.
    record.insert(QStringLiteral("type"), code);
    // postdata is added only for callers that pass bytes.
    if (postdata)
        record.insert(QStringLiteral("postdata"), *postdata);
    // "left" is recorded only for the generic upload, code 4; every other request captures 0.
    if (code == MaxRequestTypeUpload)
        record.insert(QStringLiteral("left"), left);
    // The view stays set until the next send; a null view means no indicator for this request.
    m_hudShowinView = view;
    // The catalogue, not the caller, decides the road: codes 2, 4, 29, 30 and 31 go as uploads.
    if (MaxRequestCatalogue::isPost(code))
        requestServerPost(record);
    else
        requestServer(record);
}

// ---------------------------------------------------------------------------
// The catalogue's operations.

void MaxServerDataRequest::updateBrokerWithId(const V &id, const V &name, QWidget *view)
{
    // The order of the pairs here does not matter: the record is a map, and the catalogue's key
    // order places the values.
    send(MaxRequestTypeUpdateBroker, {{"id", id}, {"name", name}}, view);
}

void MaxServerDataRequest::updatePasswordWithPhoneNum(const V &username, const V &oldpassword,
                                                      const V &newpassword, QWidget *view)
{
    send(MaxRequestTypeUpdatePassword,
         {{"username", username}, {"oldpassword", oldpassword}, {"newpassword", newpassword}}, view);
}

void MaxServerDataRequest::updateBrokerHeadWithID(const V &id, const QByteArray &image, QWidget *view)
{
    // Code 2 is an upload: the picture goes as the body and id goes in the address. A
    // server-accepted answer posts the head-picture notice.
    send(MaxRequestTypeUpdateBrokerPic, {{"id", id}}, view, &image);
}

void MaxServerDataRequest::brokerRealInfoWithBrokerId(const V &brokerId, const V &name, const V &bankNo,
                                                      const V &bankName, const V &idcardImg,
                                                      const V &idcardNegImg, const V &idCardNum,
                                                      const V &gender, const V &agentQQ,
                                                      const V &agentWeiXin, const V &agentProfession,
                                                      const V &agentEmail, QWidget *view)
{
    send(MaxRequestTypeBrokerRealInfo,
         {{"brokerId", brokerId}, {"name", name}, {"bankNo", bankNo}, {"bankName", bankName},
          {"idcardImg", idcardImg}, {"idcardNegImg", idcardNegImg}, {"idCardNum", idCardNum},
          {"gender", gender}, {"agentQQ", agentQQ}, {"agentWeiXin", agentWeiXin},
          {"agentProfession", agentProfession}, {"agentEmail", agentEmail}},
         view);
}

void MaxServerDataRequest::updateBrokerWithImage(const QByteArray &image, QWidget *view, int tag)
{
    // No address values. tag is recorded as "left" and picks the front or back identity-card
    // address on a good answer.
    send(MaxRequestTypeUpload, {}, view, &image, tag);
}

void MaxServerDataRequest::brokerClientListWithBrokerId(const V &brokerId, const V &isVip, const V &isVisited,
                                                        const V &isSignup, const V &state, const V &page,
                                                        const V &pageSize, QWidget *view)
{
    // page fills the path segment after brokerClientList1, and brokerId goes out as the id query
    // value.
    send(MaxRequestTypeBrokerClientList,
         {{"page", page}, {"id", brokerId}, {"isVip", isVip}, {"isVisited", isVisited}, {"isSignup", isSignup},
          {"state", state}, {"pageSize", pageSize}},
         view);
}

void MaxServerDataRequest::getBrokerClientinfoWithBrokerId(const V &brokerId, const V &clientId,
                                                           const V &status, QWidget *view)
{
    send(MaxRequestTypeGetBrokerClientInfo, {{"brokerId", brokerId}, {"clientId", clientId}, {"status", status}},
         view);
}

void MaxServerDataRequest::brokerageListWithBrokerId(const V &brokerId, const V &status, const V &page,
                                                     QWidget *view)
{
    send(MaxRequestTypeBrokerageList, {{"page", page}, {"brokerId", brokerId}, {"status", status}}, view);
}

void MaxServerDataRequest::givemebrokerageWithID(const V &id, QWidget *view)
{
    send(MaxRequestTypeGiveMeBrokerage, {{"id", id}}, view);
}

void MaxServerDataRequest::queryBuildingWithCity(const V &city, const V &area, const V &name,
                                                 const V &isRecommand, const V &isHot, const V &page,
                                                 QWidget *view)
{
    send(MaxRequestTypeQueryBuilding,
         {{"page", page}, {"city", city}, {"area", area}, {"name", name}, {"isRecommand", isRecommand},
          {"isHot", isHot}},
         view);
}

void MaxServerDataRequest::getBrokerInfoWithID(const V &id, QWidget *view)
{
    send(MaxRequestTypeGetBrokerInfo, {{"id", id}}, view);
}

void MaxServerDataRequest::getIntegralWithID(const V &id, QWidget *view)
{
    send(MaxRequestTypeGetIntegral, {{"id", id}}, view);
}

void MaxServerDataRequest::addCollectWithBrokerId(const V &brokerId, const V &relationId, const V &sourceType,
                                                  const V &isLike, QWidget *view)
{
    // sourceType is passed before isLike, yet the template places isLike first; placement follows
    // the catalogue's keys.
    send(MaxRequestTypeAddCollect,
         {{"brokerId", brokerId}, {"relationId", relationId}, {"sourceType", sourceType}, {"isLike", isLike}},
         view);
}

void MaxServerDataRequest::queryBuildingCollectWithBrokerId(const V &brokerId, QWidget *view)
{
    send(MaxRequestTypeQueryBuildingCollect, {{"brokerId", brokerId}}, view);
}

void MaxServerDataRequest::isCollectWithBrokerId(const V &brokerId, const V &relationId, QWidget *view)
{
    send(MaxRequestTypeIsCollect, {{"brokerId", brokerId}, {"relationId", relationId}}, view);
}

void MaxServerDataRequest::addBrokerWithId(const V &id, const V &clientName, const V &clientPhone, const V &mqq,
                                           const V &mweixin, const V &iosDevice, const V &androidDevice,
                                           const V &brokerType, const V &password, const V &recommendid,
                                           QWidget *view)
{
    send(MaxRequestTypeAddBroker,
         {{"id", id}, {"clientName", clientName}, {"clientPhone", clientPhone}, {"mqq", mqq},
          {"mweixin", mweixin}, {"iosDevice", iosDevice}, {"androidDevice", androidDevice},
          {"brokerType", brokerType}, {"password", password}, {"recommendid", recommendid}},
         view);
}

void MaxServerDataRequest::getSmsCodeWithPhone(const V &phone, QWidget *view)
{
    send(MaxRequestTypeGetSmsCode, {{"phone", phone}}, view);
}

void MaxServerDataRequest::checkSmsCodeWithPhone(const V &phone, const V &code, QWidget *view)
{
    send(MaxRequestTypeCheckSmsCode, {{"phone", phone}, {"code", code}}, view);
}

void MaxServerDataRequest::forgetPasswordWithUsername(const V &username, const V &newpassword, QWidget *view)
{
    send(MaxRequestTypeForgetPassword, {{"username", username}, {"newpassword", newpassword}}, view);
}

void MaxServerDataRequest::getMyUnreadMsgNumWithID(const V &id, QWidget *view)
{
    send(MaxRequestTypeGetMyUnreadMsgNum, {{"id", id}}, view);
}

void MaxServerDataRequest::searchClientWithBrokerId(const V &brokerId, const V &name, const V &page,
                                                    QWidget *view)
{
    // The page goes under "pageNum", the key that code 20 reads for its path segment.
    send(MaxRequestTypeSearchClient, {{"pageNum", page}, {"brokerId", brokerId}, {"name", name}}, view);
}

void MaxServerDataRequest::updateBrokerageStateWithBrokerId(const V &brokerId, const V &id, QWidget *view)
{
    send(MaxRequestTypeUpdateBrokerageState, {{"brokerId", brokerId}, {"id", id}}, view);
}

void MaxServerDataRequest::getRulePicWithType(const V &type, QWidget *view)
{
    // Stored as "_type" because the record's "type" holds the request code.
    send(MaxRequestTypeGetRulePic, {{"_type", type}}, view);
}

void MaxServerDataRequest::getStatement(const V &type, QWidget *view)
{
    send(MaxRequestTypeGetStatement, {{"_type", type}}, view);
}

void MaxServerDataRequest::qqbindWithQQToken(const V &mqq, const V &clientPhone, const V &password, const V &id,
                                             QWidget *view)
{
    send(MaxRequestTypeQQBind, {{"mqq", mqq}, {"clientPhone", clientPhone}, {"password", password}, {"id", id}},
         view);
}

void MaxServerDataRequest::checkIsBindWithQQToken(const V &mqq, QWidget *view)
{
    send(MaxRequestTypeCheckIsBind, {{"mqq", mqq}}, view);
}

void MaxServerDataRequest::addChildOrgWithPhone(const V &phone, const V &superiorId, const V &screenName,
                                                const V &password, const V &brokerType, const V &name,
                                                QWidget *view)
{
    send(MaxRequestTypeAddChildOrg,
         {{"phone", phone}, {"superiorId", superiorId}, {"screenName", screenName}, {"password", password},
          {"brokerType", brokerType}, {"name", name}},
         view);
}

void MaxServerDataRequest::getOrgBrokerInfoWithID(const V &id, QWidget *view)
{
    send(MaxRequestTypeGetOrgBrokerInfo, {{"id", id}}, view);
}

void MaxServerDataRequest::myTeamWithID(const V &id, QWidget *view)
{
    send(MaxRequestTypeMyTeam, {{"id", id}}, view);
}

void MaxServerDataRequest::isDisabledSubOrgainzationWithID(const V &id, const V &isDisabled, QWidget *view)
{
    // Code 29 takes the upload road with no postdata. It goes as a POST with an empty body and no
    // account parameters.
    send(MaxRequestTypeIsDisabled, {{"id", id}, {"isDisabled", isDisabled}}, view);
}

void MaxServerDataRequest::addShareIntegralWithBrokerID(const V &brokerId, const V &sourceId, QWidget *view)
{
    // Like code 29, code 30 is posted with an empty body.
    send(MaxRequestTypeAddShareIntegral, {{"brokerId", brokerId}, {"sourceId", sourceId}}, view);
}

void MaxServerDataRequest::entranceWidthID(const V &id, const V &type, QWidget *view)
{
    // Code 31 is also an upload; type is stored as "_type".
    send(MaxRequestTypeShareEntrance, {{"id", id}, {"_type", type}}, view);
}

void MaxServerDataRequest::getProfessioninView(QWidget *view)
{
    // Code 32 has no parameters: the address is the base address plus the fixed path.
    send(MaxRequestTypeGetProfession, {}, view);
}

void MaxServerDataRequest::deleteDeviceNumWithdeviceNum(const V &deviceNum, const V &deviceType, const V &isOrg,
                                                        QWidget *view)
{
    // The deviceNum value fills the template's userId place.
    send(MaxRequestTypeDeleteDeviceNum, {{"deviceNum", deviceNum}, {"deviceType", deviceType}, {"isOrg", isOrg}},
         view);
}

void MaxServerDataRequest::getOrgNumDetailWithID(const V &id, QWidget *view)
{
    send(MaxRequestTypeGetOrgNumDetail, {{"id", id}}, view);
}

void MaxServerDataRequest::getOrgRankListWithPageNo(const V &pageNo, const V &pageSize, const V &queryType,
                                                    QWidget *view)
{
    send(MaxRequestTypeGetOrgRankList, {{"pageNo", pageNo}, {"pageSize", pageSize}, {"queryType", queryType}},
         view);
}

void MaxServerDataRequest::getSubOrgRankListWithPageNo(const V &pageNo, const V &pageSize, const V &queryType,
                                                       const V &orgId, QWidget *view)
{
    send(MaxRequestTypeGetSubOrgRankList,
         {{"pageNo", pageNo}, {"pageSize", pageSize}, {"queryType", queryType}, {"orgId", orgId}}, view);
}

void MaxServerDataRequest::getSubOrgBrokerageListWithPageNo(const V &pageNo, const V &pageSize, const V &status,
                                                            const V &orgId, QWidget *view)
{
    send(MaxRequestTypeGetSubOrgBrokerageList,
         {{"pageNo", pageNo}, {"pageSize", pageSize}, {"status", status}, {"orgId", orgId}}, view);
}

void MaxServerDataRequest::org_applyBrokerageWithID(const V &id, const V &orgId, QWidget *view)
{
    send(MaxRequestTypeOrgApplyBrokerage, {{"id", id}, {"orgId", orgId}}, view);
}

void MaxServerDataRequest::org_sureBrokerageWithID(const V &id, const V &orgId, QWidget *view)
{
    send(MaxRequestTypeOrgSureBrokerage, {{"id", id}, {"orgId", orgId}}, view);
}

void MaxServerDataRequest::getSubOrgDetailsWithsubOrgId(const V &subOrgId, QWidget *view)
{
    send(MaxRequestTypeGetSubOrgDetails, {{"subOrgId", subOrgId}}, view);
}

void MaxServerDataRequest::getSubOrgTeamMemberListWithorgId(const V &orgId, const V &pageNo, const V &pageSize,
                                                            const V &queryType, QWidget *view)
{
    send(MaxRequestTypeGetSubOrgTeamMemberList,
         {{"orgId", orgId}, {"pageNo", pageNo}, {"pageSize", pageSize}, {"queryType", queryType}}, view);
}

void MaxServerDataRequest::addTeamMemberWithsuperOrgId(const V &superOrgId, const V &subOrgId, const V &mphone,
                                                       const V &name, const V &password, const V &wx,
                                                       const V &qq, const V &email, const V &isAndroid,
                                                       const V &deviceNum, QWidget *view)
{
    send(MaxRequestTypeAddTeamMember,
         {{"superOrgId", superOrgId}, {"subOrgId", subOrgId}, {"mphone", mphone}, {"name", name},
          {"password", password}, {"wx", wx}, {"qq", qq}, {"email", email}, {"isAndroid", isAndroid},
          {"deviceNum", deviceNum}},
         view);
}

void MaxServerDataRequest::subOrg_deleteteamMemberWithbrokerId(const V &brokerId, QWidget *view)
{
    send(MaxRequestTypeDeleteTeamMember, {{"brokerId", brokerId}}, view);
}

void MaxServerDataRequest::updateOrgPwdWithorgId(const V &orgId, const V &oldPwd, const V &pwd, QWidget *view)
{
    send(MaxRequestTypeUpdateOrgPwd, {{"orgId", orgId}, {"oldPwd", oldPwd}, {"pwd", pwd}}, view);
}

void MaxServerDataRequest::getOrgDetailsWithID(const V &id, QWidget *view)
{
    send(MaxRequestTypeGetOrgDetails, {{"id", id}}, view);
}

void MaxServerDataRequest::getOrgBrokerageListWithpageNo(const V &pageNo, const V &pageSize, const V &status,
                                                         const V &spOrgId, QWidget *view)
{
    send(MaxRequestTypeGetOrgBrokerageList,
         {{"pageNo", pageNo}, {"pageSize", pageSize}, {"status", status}, {"spOrgId", spOrgId}}, view);
}

void MaxServerDataRequest::getSubOrgFilingClientListWithpageNo(const V &pageNo, const V &pageSize, const V &Id,
                                                               const V &date1, const V &date2,
                                                               const V &selectType, const V &searchStr,
                                                               const V &rankType, QWidget *view)
{
    send(MaxRequestTypeGetSubOrgFilingClientList,
         {{"pageNo", pageNo}, {"pageSize", pageSize}, {"Id", Id}, {"date1", date1}, {"date2", date2},
          {"selectType", selectType}, {"searchStr", searchStr}, {"rankType", rankType}},
         view);
}

void MaxServerDataRequest::getSubOrgRecommendClientListWithpageNo(const V &pageNo, const V &pageSize,
                                                                  const V &Id, const V &date1, const V &date2,
                                                                  const V &selectType, const V &searchStr,
                                                                  const V &rankType, QWidget *view)
{
    // Id, date1 and date2 are stored as orgId, startTime and endTime, the keys that code 48 reads.
    send(MaxRequestTypeGetSubOrgRecommendClientList,
         {{"pageNo", pageNo}, {"pageSize", pageSize}, {"orgId", Id}, {"startTime", date1}, {"endTime", date2},
          {"selectType", selectType}, {"searchStr", searchStr}, {"rankType", rankType}},
         view);
}

void MaxServerDataRequest::getSubOrgSaleClientListWithpageNo(const V &pageNo, const V &pageSize, const V &Id,
                                                             const V &date1, const V &date2,
                                                             const V &selectType, const V &searchStr,
                                                             const V &rankType, QWidget *view)
{
    // selectType is stored as selectOption, the key that code 49 reads.
    send(MaxRequestTypeGetSubOrgSaleClientList,
         {{"pageNo", pageNo}, {"pageSize", pageSize}, {"id", Id}, {"date1", date1}, {"date2", date2},
          {"selectOption", selectType}, {"searchStr", searchStr}, {"rankType", rankType}},
         view);
}

void MaxServerDataRequest::getSubOrgVisitedClientListWithpageNo(const V &pageNo, const V &pageSize, const V &Id,
                                                                const V &date1, const V &date2,
                                                                const V &selectType, const V &searchStr,
                                                                const V &rankType, QWidget *view)
{
    send(MaxRequestTypeGetSubOrgVisitedClientList,
         {{"pageNo", pageNo}, {"pageSize", pageSize}, {"id", Id}, {"date1", date1}, {"date2", date2},
          {"selectType", selectType}, {"searchStr", searchStr}, {"rankType", rankType}},
         view);
}

void MaxServerDataRequest::getSubOrgRankBySaleNumWithpageNo(const V &pageNo, const V &pageSize, const V &orgId,
                                                            QWidget *view)
{
    send(MaxRequestTypeGetSubOrgRankBySaleNum, {{"pageNo", pageNo}, {"pageSize", pageSize}, {"orgId", orgId}},
         view);
}

void MaxServerDataRequest::applyBrokerageWithbrokerageId(const V &brokerageId, const V &brokerId, QWidget *view)
{
    send(MaxRequestTypeApplyBrokerage, {{"brokerageId", brokerageId}, {"brokerId", brokerId}}, view);
}

void MaxServerDataRequest::getClientListOfBrokerWithbrokerId(const V &brokerId, const V &date1, const V &date2,
                                                             const V &selectOption, const V &searchStr,
                                                             const V &listType, const V &pageNo,
                                                             const V &pageSize, QWidget *view)
{
    send(MaxRequestTypeGetClientListOfBroker,
         {{"brokerId", brokerId}, {"date1", date1}, {"date2", date2}, {"selectOption", selectOption},
          {"searchStr", searchStr}, {"listType", listType}, {"pageNo", pageNo}, {"pageSize", pageSize}},
         view);
}

void MaxServerDataRequest::agreedRuleWithid(const V &id, const V &type, QWidget *view)
{
    // Code 54 goes out without the account parameters; id and type are stored as "_id" and
    // "_type".
    send(MaxRequestTypeAgreedRule, {{"_id", id}, {"_type", type}}, view);
}

void MaxServerDataRequest::getNoticeListWithbrokerType(const V &brokerType, QWidget *view)
{
    send(MaxRequestTypeGetNoticeList, {{"brokerType", brokerType}}, view);
}

void MaxServerDataRequest::getNoticeDetailWithID(const V &id, const V &brokerType, QWidget *view)
{
    send(MaxRequestTypeGetNoticeDetail, {{"id", id}, {"brokerType", brokerType}}, view);
}

void MaxServerDataRequest::getRuleDetailWithruleType(const V &ruleType, const V &brokerType, QWidget *view)
{
    send(MaxRequestTypeGetRuleDetail, {{"ruleType", ruleType}, {"brokerType", brokerType}}, view);
}
