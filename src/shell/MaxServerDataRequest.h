#pragma once

#include "platform/DelegatePointer.h"
#include "platform/ProgressHUD.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>
#include <utility>

class QWidget;

namespace platform {
struct HttpResponse;
}

// The server request client: one operation per server call, each tagged
// with its request code (MaxRequestType). An operation builds the address
// from the catalogue's template (every value percent-encoded as the query
// value or path segment it fills; an absent value — an invalid QVariant —
// is sent as "(null)", a null QString as the empty text), appends the account parameters
// (every GET except code 54), shows the "  加载中  " indicator over the
// given view (none when the view is null), and sends the request.
//
// GET answers run the invalid-account check first; a refused account is
// not reported. Every other answer, and every failure, reaches the
// delegate of the request it belongs to, with that request's code: the
// delegate, the code and the view are taken when the request starts, so
// several requests may run on one client at once. A delegate that is a
// destroyed QObject is never called. The indicator stays up while any of
// the client's requests with a view runs and goes when the last answers.
//
// Uploads (codes 2, 4, 29, 30, 31) are multipart POSTs with one file part
// ("attachFile", "myHeadPic.jpg", "image/png"), carry no account
// parameters and get no account check; code 4 stores "objValue"."uname"
// as the ID-card front (tag 901) or back (902) picture name; an accepted
// code-2 upload posts "changeMyViewText" {"ChangeHeadPic": head picture}.
//
// Time-outs: GETs the configured request time-out (10 s), uploads the
// global `serverTimeOut` (30 s).
class MaxServerDataRequest : public QObject, public platform::ProgressHUDDelegate
{
    Q_OBJECT
public:
    static const QString kLoadingLabel; // "  加载中  "

    explicit MaxServerDataRequest(QObject *parent = nullptr);
    ~MaxServerDataRequest() override;

    // The process-wide client (the broker "mine" tab and the points-rule
    // pages use it); created on first use, parented to the application.
    static MaxServerDataRequest *shareInstance();

    void setDelegate(MaxServerDataRequestDelegate *delegate);
    MaxServerDataRequestDelegate *delegate() const;

    // Code of the latest request whose address this client built.
    int responseType() const { return m_responseType; }
    // The view of the latest operation (null for a silent request).
    QWidget *hudShowinView() const { return m_hudShowinView; }
    // The indicator shown at present, or null.
    platform::ProgressHUD *HUD() const { return m_HUD; }
    // Requests of this client still waiting for their answer.
    int pendingRequests() const { return m_pending; }

    // Fills the record's template (record key "type" = the code); sets
    // responseType. An unknown code gives the empty text.
    QString getURLWithParam(const QVariantMap &record);
    // The GET road and the upload road for a filled record.
    void requestServer(const QVariantMap &record);
    void requestServerPost(const QVariantMap &record);

    // Hand an answer straight to the delegate with responseType(), without
    // indicator handling or account check.
    void requestDidFinishDone(const platform::HttpResponse &response);
    void requestDidFailed(const platform::HttpResponse &response);

    void hudWasHidden(platform::ProgressHUD *hud) override;

    using V = QVariant;

    // 0..57, in code order.
    void updateBrokerWithId(const V &id, const V &name, QWidget *view);
    void updatePasswordWithPhoneNum(const V &username, const V &oldpassword, const V &newpassword,
                                    QWidget *view);
    void updateBrokerHeadWithID(const V &id, const QByteArray &image, QWidget *view);
    void brokerRealInfoWithBrokerId(const V &brokerId, const V &name, const V &bankNo,
                                    const V &bankName, const V &idcardImg, const V &idcardNegImg,
                                    const V &idCardNum, const V &gender, const V &agentQQ,
                                    const V &agentWeiXin, const V &agentProfession,
                                    const V &agentEmail, QWidget *view);
    void updateBrokerWithImage(const QByteArray &image, QWidget *view, int tag);
    void brokerClientListWithBrokerId(const V &brokerId, const V &isVip, const V &isVisited,
                                      const V &isSignup, const V &state, const V &page,
                                      const V &pageSize, QWidget *view);
    void getBrokerClientinfoWithBrokerId(const V &brokerId, const V &clientId, const V &status,
                                         QWidget *view);
    void brokerageListWithBrokerId(const V &brokerId, const V &status, const V &page, QWidget *view);
    void givemebrokerageWithID(const V &id, QWidget *view);
    void queryBuildingWithCity(const V &city, const V &area, const V &name, const V &isRecommand,
                               const V &isHot, const V &page, QWidget *view);
    void getBrokerInfoWithID(const V &id, QWidget *view);
    void getIntegralWithID(const V &id, QWidget *view);
    void addCollectWithBrokerId(const V &brokerId, const V &relationId, const V &sourceType,
                                const V &isLike, QWidget *view);
    void queryBuildingCollectWithBrokerId(const V &brokerId, QWidget *view);
    void isCollectWithBrokerId(const V &brokerId, const V &relationId, QWidget *view);
    void addBrokerWithId(const V &id, const V &clientName, const V &clientPhone, const V &mqq,
                         const V &mweixin, const V &iosDevice, const V &androidDevice,
                         const V &brokerType, const V &password, const V &recommendid,
                         QWidget *view);
    void getSmsCodeWithPhone(const V &phone, QWidget *view);
    void checkSmsCodeWithPhone(const V &phone, const V &code, QWidget *view);
    void forgetPasswordWithUsername(const V &username, const V &newpassword, QWidget *view);
    void getMyUnreadMsgNumWithID(const V &id, QWidget *view);
    void searchClientWithBrokerId(const V &brokerId, const V &name, const V &page, QWidget *view);
    void updateBrokerageStateWithBrokerId(const V &brokerId, const V &id, QWidget *view);
    void getRulePicWithType(const V &type, QWidget *view);
    void getStatement(const V &type, QWidget *view);
    void qqbindWithQQToken(const V &mqq, const V &clientPhone, const V &password, const V &id,
                           QWidget *view);
    void checkIsBindWithQQToken(const V &mqq, QWidget *view);
    void addChildOrgWithPhone(const V &phone, const V &superiorId, const V &screenName,
                              const V &password, const V &brokerType, const V &name, QWidget *view);
    void getOrgBrokerInfoWithID(const V &id, QWidget *view);
    void myTeamWithID(const V &id, QWidget *view);
    void isDisabledSubOrgainzationWithID(const V &id, const V &isDisabled, QWidget *view);
    void addShareIntegralWithBrokerID(const V &brokerId, const V &sourceId, QWidget *view);
    void entranceWidthID(const V &id, const V &type, QWidget *view);
    void getProfessioninView(QWidget *view);
    void deleteDeviceNumWithdeviceNum(const V &deviceNum, const V &deviceType, const V &isOrg,
                                      QWidget *view);
    void getOrgNumDetailWithID(const V &id, QWidget *view);
    void getOrgRankListWithPageNo(const V &pageNo, const V &pageSize, const V &queryType,
                                  QWidget *view);
    void getSubOrgRankListWithPageNo(const V &pageNo, const V &pageSize, const V &queryType,
                                     const V &orgId, QWidget *view);
    void getSubOrgBrokerageListWithPageNo(const V &pageNo, const V &pageSize, const V &status,
                                          const V &orgId, QWidget *view);
    void org_applyBrokerageWithID(const V &id, const V &orgId, QWidget *view);
    void org_sureBrokerageWithID(const V &id, const V &orgId, QWidget *view);
    void getSubOrgDetailsWithsubOrgId(const V &subOrgId, QWidget *view);
    void getSubOrgTeamMemberListWithorgId(const V &orgId, const V &pageNo, const V &pageSize,
                                          const V &queryType, QWidget *view);
    void addTeamMemberWithsuperOrgId(const V &superOrgId, const V &subOrgId, const V &mphone,
                                     const V &name, const V &password, const V &wx, const V &qq,
                                     const V &email, const V &isAndroid, const V &deviceNum,
                                     QWidget *view);
    void subOrg_deleteteamMemberWithbrokerId(const V &brokerId, QWidget *view);
    void updateOrgPwdWithorgId(const V &orgId, const V &oldPwd, const V &pwd, QWidget *view);
    void getOrgDetailsWithID(const V &id, QWidget *view);
    void getOrgBrokerageListWithpageNo(const V &pageNo, const V &pageSize, const V &status,
                                       const V &spOrgId, QWidget *view);
    void getSubOrgFilingClientListWithpageNo(const V &pageNo, const V &pageSize, const V &Id,
                                             const V &date1, const V &date2, const V &selectType,
                                             const V &searchStr, const V &rankType, QWidget *view);
    void getSubOrgRecommendClientListWithpageNo(const V &pageNo, const V &pageSize, const V &Id,
                                                const V &date1, const V &date2,
                                                const V &selectType, const V &searchStr,
                                                const V &rankType, QWidget *view);
    void getSubOrgSaleClientListWithpageNo(const V &pageNo, const V &pageSize, const V &Id,
                                           const V &date1, const V &date2, const V &selectType,
                                           const V &searchStr, const V &rankType, QWidget *view);
    void getSubOrgVisitedClientListWithpageNo(const V &pageNo, const V &pageSize, const V &Id,
                                              const V &date1, const V &date2, const V &selectType,
                                              const V &searchStr, const V &rankType, QWidget *view);
    void getSubOrgRankBySaleNumWithpageNo(const V &pageNo, const V &pageSize, const V &orgId,
                                          QWidget *view);
    void applyBrokerageWithbrokerageId(const V &brokerageId, const V &brokerId, QWidget *view);
    void getClientListOfBrokerWithbrokerId(const V &brokerId, const V &date1, const V &date2,
                                           const V &selectOption, const V &searchStr,
                                           const V &listType, const V &pageNo, const V &pageSize,
                                           QWidget *view);
    void agreedRuleWithid(const V &id, const V &type, QWidget *view);
    void getNoticeListWithbrokerType(const V &brokerType, QWidget *view);
    void getNoticeDetailWithID(const V &id, const V &brokerType, QWidget *view);
    void getRuleDetailWithruleType(const V &ruleType, const V &brokerType, QWidget *view);

private:
    struct Pending;
    // Fills the record (absent values left out) and sends it.
    void send(int code, std::initializer_list<std::pair<const char *, V>> values, QWidget *view,
              const QByteArray *postdata = nullptr, int left = 0);
    void beginIndicator(bool withView);
    void endIndicator(bool withView);
    QUrl requestAddress(const QVariantMap &record, bool withAccount);
    Pending capture(const QVariantMap &record);
    static void deliver(const Pending &pending, const platform::HttpResponse &response);

    int m_responseType = -1;
    platform::DelegatePointer<MaxServerDataRequestDelegate> m_delegate;
    QPointer<QWidget> m_hudShowinView;
    QPointer<platform::ProgressHUD> m_HUD;
    int m_pending = 0;
    int m_pendingWithView = 0;
};
