/*
 * Carries out each change of account against the server and applies the outcome to the shared
 * MobileData, the stored user defaults and posted notifications. A server call goes either through
 * ScreenRequest::get with a URL template or through an AccountChangeRelay. The relay is a QObject
 * child of the AccountChange that owns a MaxServerDataRequest, hands its single answer to a lambda
 * and then deletes itself. Page callbacks are called only while pageLives confirms that the screen
 * exists and is live. Every write of a new identity first advances the process-wide generation
 * counter. The single owner is created lazily by shared() and destroyed by resetShared(), which is
 * also registered as a Qt post routine.
 */
#include "shell/AccountChange.h"

#include "platform/AlertView.h"
#include "platform/CallbackGuard.h"
#include "platform/HttpResponse.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "shell/AccountSignIn.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MaxServerDataRequestDelegate.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"
#include "shell/ServerAnswer.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace {

// kChangeServerError is shown when a sign-in or a registration fails. The retry text is shown when
// a rule, QQ-check or refuse request fails, and kChangeLinkError when a sign-out fails.
const QString kChangeServerError = QStringLiteral("服务器连接出错啦");
const QString kChangeServerRetryError = QStringLiteral("服务器连接出错，请稍后重试。");
const QString kChangeLinkError = QStringLiteral("链接服务器出错啦");
// Shared by both guest registrations, after a sign-out and for a registration; the only argument
// passed with it is the device token.
const QString kGuestTemplate = QStringLiteral("%@/rest/broker/addGuest?iosDevice=%@");

// A unique_ptr, so resetShared() destroys the owner and, with it, every relay parented to it.
std::unique_ptr<AccountChange> &accountChangeSlot()
{
    static std::unique_ptr<AccountChange> slot;
    return slot;
}

// Process-wide, so that a generation handed out before a resetShared() is
// never handed out again.
quint64 &accountGenerationCounter()
{
    // Starts at 0 and only ever goes up through advanceGeneration(); resetShared() empties the
    // owner's slot, not this counter.
    static quint64 generation = 0;
    return generation;
}

using Answered = std::function<void(const platform::HttpResponse &response)>;

// One catalogue request whose answer comes to the account change, whatever
// became of the screen that started it; it goes once answered.
class AccountChangeRelay : public QObject, public MaxServerDataRequestDelegate
{
public:
    // Parented to the owner, so the relay is deleted with it even if no answer ever comes. The
    // client is the relay's own child and goes with it.
    AccountChangeRelay(QObject *owner, Answered answered)
        : QObject(owner)
        , m_answered(std::move(answered))
        , m_client(new MaxServerDataRequest(this))
    {
        m_client->setDelegate(this);
    }

    MaxServerDataRequest &client() { return *m_client; }

    void completeRequest(const platform::HttpResponse &response, int) override
    {
        // The callback is moved out first, so a second completion finds it empty and calls
        // nothing. deleteLater only defers the deletion to the event loop, so the relay still
        // exists while the callback runs.
        Answered answered = std::move(m_answered);
        deleteLater();
        if (answered)
            answered(response);
    }

private:
    Answered m_answered;
    MaxServerDataRequest *m_client;
};

// The screen that started a change still lives and has its view.
bool pageLives(const QPointer<QObject> &page)
{
    // Both must hold: the QPointer is not null, meaning the object was not destroyed, and
    // CallbackGuard reports it live.
    return page && platform::CallbackGuard::isLive(page.data());
}

void post(const QString &name)
{
    platform::NotificationCenter::defaultCenter().postNotification(name);
}

void alert(const QString &message)
{
    auto *view = new platform::AlertView(QStringLiteral("提示"), message, nullptr, QStringLiteral("确认"));
    view->show();
}

// The signed-in account is gone: a guest with `guestId` (or none), no
// phone, account type "0", nothing stored to sign in with at the next start.
void becomeGuest(AccountChange::SignOutKind kind, const QString &guestId)
{
    // The generation goes up before any part of the identity is rewritten.
    AccountChange::advanceGeneration();
    MobileData &data = MobileData::sharedInstance();
    // A null guestId is stored as an empty token. For example, the organisation branch passes
    // QString() for a refused answer, and the token becomes "".
    data.setUserToken(guestId.isNull() ? QStringLiteral("") : guestId);
    data.setTelNum(QStringLiteral(""));
    data.setBrokerType(MaxAccountType::Broker);
    MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral(""), QStringLiteral("uuid"));
    MaxCommonHelper::userDefaults_setObjectWithObject(MaxAccountType::Broker, QStringLiteral("brokerType"));
    // A broker sign-out also empties the stored "mPhone". An organisation sign-out instead clears
    // the organisation info held in memory.
    if (kind == AccountChange::SignOutKind::Broker) {
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral(""), QStringLiteral("mPhone"));
    } else {
        data.setOrganizationInfo({});
        data.setOrganizationMineInfo({});
    }
}

// What the account signed in with, for the silent sign-in of the next start.
void storeSignInForm(bool organization, const QString &account, const QString &password)
{
    // An empty password removes "kLoginPwd" rather than storing an empty value.
    if (password.isEmpty())
        MaxCommonHelper::userDefaults_deleteObjectForKey(QStringLiteral("kLoginPwd"));
    else
        MaxCommonHelper::userDefaults_setObjectWithObject(password, QStringLiteral("kLoginPwd"));
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    defaults.setObject(account, QStringLiteral("kLoginUserName"));
    // The kind is stored the other way round from organizationFlag: an organisation is "0" under
    // "kLoginBorkerType" and a broker is "1".
    defaults.setObject(organization ? QStringLiteral("0") : QStringLiteral("1"), QStringLiteral("kLoginBorkerType"));
    defaults.synchronize();
}

QString organizationFlag(bool organization)
{
    // The flag sent with requests: "1" for an organisation, "0" for a broker.
    return organization ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

AccountChange &AccountChange::shared()
{
    std::unique_ptr<AccountChange> &slot = accountChangeSlot();
    // Created on first use. After resetShared(), the next call creates a fresh owner.
    if (!slot) {
        slot.reset(new AccountChange);
        // The changes under way go with the application, not after it.
        static const bool routineAdded = [] {
            qAddPostRoutine(&AccountChange::resetShared);
            return true;
        }();
        Q_UNUSED(routineAdded)
    }
    return *slot;
}

void AccountChange::resetShared()
{
    // The relays parented to the owner are destroyed with it, so their callbacks no longer run.
    accountChangeSlot().reset();
}

quint64 AccountChange::generation()
{
    return accountGenerationCounter();
}

void AccountChange::advanceGeneration()
{
    ++accountGenerationCounter();
}

void AccountChange::forgetAccount()
{
    // The same as a broker sign-out with an empty guest: "mPhone" is emptied and the organisation
    // info in memory is kept.
    becomeGuest(SignOutKind::Broker, QStringLiteral(""));
}

void AccountChange::takeGuestIdentifier(const QString &id)
{
    advanceGeneration();
    // Writes memory only; "uuid" is left as it is, unlike a registration's guest.
    MobileData::sharedInstance().setUserToken(id.isNull() ? QStringLiteral("") : id);
}

void AccountChange::postFollowUp(const FollowUp &followUp)
{
    // The reload flag is set before the notification is posted.
    if (followUp.reloadMine)
        MobileData::sharedInstance().setLoginToGetInfo(true);
    if (!followUp.notification.isEmpty())
        post(followUp.notification);
}

// --- Sign-out ---

void AccountChange::signOut(SignOutKind kind, QObject *page, std::function<void(bool)> ended)
{
    QPointer<QObject> screen(page);
    // The lambda captures this; the relay is a child of this, so it cannot run after the owner is
    // gone.
    auto *relay = new AccountChangeRelay(this, [this, kind, screen, ended](const platform::HttpResponse &response) {
        // end reports to the page only when a callback was given and the screen still lives. The
        // account changes below happen either way.
        auto end = [&](bool leave) {
            if (ended && pageLives(screen))
                ended(leave);
        };
        // A transport error leaves the account signed in. Only the organisation path shows the
        // link-error HUD; the broker page just hears ended(false).
        if (response.hasError()) {
            end(false);
            if (kind == SignOutKind::Organization)
                MaxCommonHelper::showTextOnlyHUDWithMessage(kChangeLinkError);
            return;
        }
        const ServerAnswer answer(response);
        // A refusal also leaves the account signed in. The server's refusal text is alerted even
        // when the page has gone.
        if (!answer.isAccepted()) {
            end(false);
            alert(answer.refusalText());
            return;
        }
        // The device is unregistered: from here on the account is signed out.
        registerGuestAfterSignOut(kind, screen, ended);
    });
    // The current token is sent as the device number to delete. No HUD view is given, so no
    // indicator is tied to this request.
    relay->client().deleteDeviceNumWithdeviceNum(MobileData::sharedInstance().userToken(), QStringLiteral("ios"),
                                                  organizationFlag(kind == SignOutKind::Organization), nullptr);
}

void AccountChange::registerGuestAfterSignOut(SignOutKind kind, QObject *page, std::function<void(bool)> ended)
{
    QPointer<QObject> screen(page);
    ScreenRequest::Options options;
    // The broker's request still carries the account parameters; the
    // organisation's carries none. Either answer is checked here, once the
    // page's indicator is gone.
    options.withAccount = kind == SignOutKind::Broker;
    options.checkAccount = false;
    ScreenRequest::get(
        kGuestTemplate, {MobileData::sharedInstance().deviceToken()}, this,
        [kind, screen, ended](const platform::HttpResponse &response, const ServerAnswer &answer) {
            auto end = [&](bool leave) {
                if (ended && pageLives(screen))
                    ended(leave);
            };
            const bool organization = kind == SignOutKind::Organization;
            // A failure still signs the account out, as a guest without an identifier. An
            // organisation also rebuilds the tab set and closes its page (end(true)); a broker's
            // page stays (end(false)).
            auto failed = [&] {
                becomeGuest(kind, QStringLiteral(""));
                MaxCommonHelper::showTextOnlyHUDWithMessage(kChangeLinkError);
                if (organization)
                    post(QStringLiteral("changeSystemTabbar_notification"));
                end(organization);
            };
            if (response.hasError()) {
                failed();
                return;
            }
            // The account was refused: no guest is recorded, MobileData handles the refusal from
            // the raw body, and the page stays.
            if (answer.isAccountRefused()) {
                end(false);
                MobileData::sharedInstance().checkHttpResponseCheckResultisFalseWithResponseData(response.body);
                return;
            }
            // A guest identifier the client could not send back: signed out as on a failure.
            if (answer.isAccepted() && answer.hasObjValue() && !MobileData::isSendableValue(answer.objValueText())) {
                failed();
                return;
            }
            // An organisation becomes a guest with the returned identifier only when the answer is
            // accepted; otherwise it passes QString(), which is stored as "". In both cases the
            // tabs are rebuilt and the page closes.
            if (organization) {
                becomeGuest(kind, answer.isAccepted() ? answer.objValueText() : QString());
                post(QStringLiteral("changeSystemTabbar_notification"));
                end(true);
                return;
            }
            // Reached by a broker whether the answer was accepted or not.
            if (!answer.hasObjValue()) {
                // Unregistered, but no guest came back: signed out, without identifier.
                becomeGuest(kind, QStringLiteral(""));
                end(false);
                return;
            }
            // Reached whenever an objValue exists. An accepted one has already passed the sendable
            // check above.
            becomeGuest(kind, answer.objValueText());
            post(QStringLiteral("gotoMyMessage_notification"));
            post(QStringLiteral("gotoTabFirst_notification"));
            end(true);
        },
        options);
}

// --- Sign-in ---

void AccountChange::signIn(bool organization, const QString &account, const QString &password,
                           const FollowUp &followUp, const SignInPage &page)
{
    ScreenRequest::Options options;
    options.hudView = page.hudView;
    // The arguments follow the template's placeholders in order: account, password, device token.
    ScreenRequest::get(organization
                           ? QStringLiteral("%@/rest/org/login?userName=%@&password=%@&isAndroid=0&device=%@")
                           : QStringLiteral("%@/rest/broker/login1?userName=%@&password=%@&isAndroid=0&device=%@"),
                       {account, password, MobileData::sharedInstance().deviceToken()}, this,
                       [this, organization, account, password, followUp,
                        page](const platform::HttpResponse &response, const ServerAnswer &answer) {
                           // A transport error or a refusal shows only a HUD; the account and the
                           // page callbacks are untouched.
                           if (response.hasError()) {
                               MaxCommonHelper::showTextOnlyHUDWithMessage(kChangeServerError);
                               return;
                           }
                           if (!answer.isAccepted()) {
                               MaxCommonHelper::showTextOnlyHUDWithMessage(answer.refusalText());
                               return;
                           }
                           // An accepted answer without a record cannot be read: nothing changes.
                           if (!answer.objValue().isObject())
                               return;
                           // An identifier the client cannot send back would
                           // leave it signed in as nobody: the sign-in failed.
                           const QJsonObject record = answer.objValueObject();
                           if (!AccountSignIn::hasUsableIdentifier(record)) {
                               MaxCommonHelper::showTextOnlyHUDWithMessage(kChangeServerError);
                               return;
                           }
                           // The form travels on, so continueSignIn stores what this sign-in was
                           // sent with.
                           signInAnswered(organization, record, followUp, page, {account, password});
                       },
                       options);
}

void AccountChange::signInAnswered(bool organization, const QJsonObject &record, const FollowUp &followUp,
                                   const SignInPage &page, const SignInForm &form)
{
    advanceGeneration();
    // The token is taken from the record's "id" right after the generation rises.
    MobileData::sharedInstance().setUserToken(JsonReader::text(record, QStringLiteral("id")));
    if (organization)
        AccountSignIn::applyOrganizationKind(record);
    else
        AccountSignIn::applyBrokerKind(record);
    const QPointer<QObject> screen(page.page);
    // The page hears of the record before the rule gate, so it is told even if the rules later
    // cannot be read.
    if (page.accepted && pageLives(screen))
        page.accepted(record);

    // The rule agreement gate.
    if (JsonReader::integer(record, QStringLiteral("isAgreed")) == 1
        || JsonReader::text(record, QStringLiteral("brokerType")) == QLatin1String("0")) {
        continueSignIn(organization, record, followUp, page, form);
        return;
    }
    // The indicator view is kept as its own QPointer and used only while the page lives.
    const QPointer<QWidget> hudView(page.hudView);
    auto *relay = new AccountChangeRelay(this, [this, organization, record, followUp, page, hudView, form](
                                                   const platform::HttpResponse &response) {
        if (response.hasError()) {
            // The rules could not be read: the account is let go again.
            refuseRules(organization, pageLives(page.page) ? hudView.data() : nullptr);
            MaxCommonHelper::showTextOnlyHUDWithMessage(kChangeServerRetryError);
            return;
        }
        // The rule text is not shown; any answer continues the sign-in.
        continueSignIn(organization, record, followUp, page, form);
    });
    // Rule type "1". The indicator is put on the page's view only while the page lives.
    relay->client().getRuleDetailWithruleType(QStringLiteral("1"),
                                              MobileData::sharedInstance().getBrokerTypeForRuleDetail(),
                                              pageLives(page.page) ? page.hudView.data() : nullptr);
}

void AccountChange::continueSignIn(bool organization, const QJsonObject &record, const FollowUp &followUp,
                                   const SignInPage &page, const SignInForm &form)
{
    // What it signed in with is what the next start signs in with.
    if (!form.account.isEmpty())
        storeSignInForm(organization, form.account, form.password);
    if (organization) {
        // The organisation path ignores followUp: it stores the record, closes the page, rebuilds
        // the tab set and always follows up with the "mine" tab plus a reload.
        AccountSignIn::storeOrganization(record);
        if (page.leave && pageLives(page.page))
            page.leave();
        post(QStringLiteral("changeSystemTabbar_notification"));
        // Organisations land on "我的", whatever started the sign-in.
        postFollowUp({QStringLiteral("gotoTabMine_notification"), true});
        return;
    }
    AccountSignIn::storeBroker(record);
    const qint64 state = JsonReader::integer(record, QStringLiteral("approveState"));
    // Approval states -1, 1 and 2 go straight to routing. Any other state, for example 0, hands
    // over to a live page with a remind callback, and nothing is posted here.
    const bool approvedOrAsked = state == -1 || state == 1 || state == 2;
    if (!approvedOrAsked && page.remind && pageLives(page.page)) {
        page.remind();
        return;
    }
    routeSignIn(followUp, page);
}

void AccountChange::routeSignIn(const FollowUp &followUp, const SignInPage &page)
{
    // The page is closed before the follow-up is posted.
    if (page.leave && pageLives(page.page))
        page.leave();
    postFollowUp(followUp);
}

void AccountChange::checkQQBinding(const QString &token, const FollowUp &followUp, const SignInPage &page)
{
    auto *relay = new AccountChangeRelay(this, [this, followUp, page](const platform::HttpResponse &response) {
        if (response.hasError()) {
            MaxCommonHelper::showTextOnlyHUDWithMessage(kChangeServerRetryError);
            return;
        }
        const ServerAnswer answer(response);
        const qint64 result = answer.result();
        // Bound: result 1 with an object record that carries a usable identifier stores the broker
        // and routes as a password sign-in does.
        if (answer.isObject() && result == 1 && answer.objValue().isObject()
            && AccountSignIn::hasUsableIdentifier(answer.objValueObject())) {
            AccountSignIn::storeBroker(answer.objValueObject());
            routeSignIn(followUp, page);
            return;
        }
        // The key check means an answer that lacks "result" is never taken as unbound, whatever
        // result() returns for it.
        if (answer.isObject() && result == 0 && answer.object().contains(QStringLiteral("result"))) {
            if (page.bind && pageLives(page.page))
                page.bind();
            return;
        }
        // Anything else, such as result 1 without a usable record, or result 2, ends in an alert,
        // shown only while the page lives.
        if (pageLives(page.page))
            alert(QStringLiteral("检查QQ是否绑定出错"));
    });
    relay->client().checkIsBindWithQQToken(token, page.hudView);
}

void AccountChange::bindQQ(const QString &token, const QString &phone, const QString &password, QObject *page,
                           QWidget *hudView)
{
    const QPointer<QObject> screen(page);
    auto *relay = new AccountChangeRelay(this, [screen](const platform::HttpResponse &response) {
        const ServerAnswer answer(response);
        // A bound answer must carry the broker's record to sign in with.
        if (response.hasError() || !answer.isAccepted() || !answer.objValue().isObject()
            || !AccountSignIn::hasUsableIdentifier(answer.objValueObject())) {
            if (pageLives(screen))
                alert(QStringLiteral("绑定手机号码出错"));
            return;
        }
        // Success does not call back to the page; the notification is the only signal.
        AccountSignIn::storeBroker(answer.objValueObject());
        post(QStringLiteral("bingQQSuccess_notification"));
    });
    relay->client().qqbindWithQQToken(token, phone, password, MobileData::sharedInstance().userToken(), hudView);
}

void AccountChange::refuseRules(bool organization, QWidget *hudView)
{
    auto *relay = new AccountChangeRelay(this, [](const platform::HttpResponse &response) {
        if (response.hasError()) {
            MaxCommonHelper::showTextOnlyHUDWithMessage(kChangeServerRetryError);
            return;
        }
        // Accepted: the notification asks for a new guest registration. The token in MobileData is
        // not cleared here.
        if (ServerAnswer(response).isAccepted())
            post(QStringLiteral("requestAddGuest_notification"));
        else
            MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("退出登录错误，请稍后重试"));
    });
    relay->client().deleteDeviceNumWithdeviceNum(MobileData::sharedInstance().userToken(), QStringLiteral("ios"),
                                                  organizationFlag(organization), hudView);
}

void AccountChange::agreeRules(bool organization)
{
    auto *relay = new AccountChangeRelay(this, [](const platform::HttpResponse &response) {
        // A successful answer is ignored; only a transport error shows a HUD.
        if (response.hasError())
            MaxCommonHelper::showTextOnlyHUDWithMessage(kChangeServerRetryError);
    });
    relay->client().agreedRuleWithid(MobileData::sharedInstance().userToken(), organizationFlag(organization),
                                     nullptr);
}

// --- Registration ---

void AccountChange::addBroker(const Registration &form, QObject *page, QWidget *hudView, std::function<void()> added)
{
    const MobileData &data = MobileData::sharedInstance();
    // Null tokens are sent as empty strings.
    const QString id = data.userToken().isNull() ? QStringLiteral("") : data.userToken();
    const QString device = data.deviceToken().isNull() ? QStringLiteral("") : data.deviceToken();
    const QPointer<QObject> screen(page);
    auto *relay = new AccountChangeRelay(this, [this, screen, added](const platform::HttpResponse &response) {
        if (response.hasError()) {
            MaxCommonHelper::showTextOnlyHUDWithMessage(kChangeServerError);
            return;
        }
        const ServerAnswer answer(response);
        if (!answer.isAccepted()) {
            if (pageLives(screen))
                alert(answer.refusalText());
            return;
        }
        const QString newId = answer.objValueText();
        // A non-empty identifier that cannot be sent back is an error, and nothing changes.
        if (!newId.isEmpty() && !AccountSignIn::isUsableIdentifier(newId)) {
            MaxCommonHelper::showTextOnlyHUDWithMessage(kChangeServerError);
            return;
        }
        // An accepted answer without an identifier registers a guest instead, and added is called
        // from there.
        if (newId.isEmpty()) {
            registerGuestForRegistration(screen, added);
            return;
        }
        // The new identifier is written both to memory and to the stored "uuid".
        advanceGeneration();
        MobileData::sharedInstance().setUserToken(newId);
        MaxCommonHelper::userDefaults_setObjectWithObject(newId, QStringLiteral("uuid"));
        if (added && pageLives(screen))
            added();
    });
    relay->client().addBrokerWithId(id, form.nickname, form.phone, QStringLiteral(""), QStringLiteral(""), device,
                                    QStringLiteral(""), QStringLiteral("0"), form.password, form.referrer, hudView);
}

void AccountChange::registerGuestForForm()
{
    // No page and no callback: only the stored identity changes.
    registerGuestForRegistration(nullptr, {});
}

void AccountChange::registerGuestForRegistration(QObject *page, std::function<void()> added)
{
    const QPointer<QObject> screen(page);
    ScreenRequest::get(kGuestTemplate, {MobileData::sharedInstance().deviceToken()}, this,
                       [screen, added](const platform::HttpResponse &response, const ServerAnswer &answer) {
                           // A transport error clears the token in memory to "". "uuid" is
                           // untouched and added is not called.
                           if (response.hasError()) {
                               advanceGeneration();
                               MobileData::sharedInstance().setUserToken(QStringLiteral(""));
                               return;
                           }
                           // Only an accepted answer's identifier becomes the
                           // guest identity, and only one the client can send back.
                           if (answer.isAccepted() && answer.hasObjValue()
                               && (answer.objValueText().isEmpty()
                                   || AccountSignIn::isUsableIdentifier(answer.objValueText()))) {
                               // An accepted empty identifier also passes, and is stored as ""
                               // both in "uuid" and in memory.
                               const QString id = answer.objValueText();
                               advanceGeneration();
                               MaxCommonHelper::userDefaults_setObjectWithObject(id, QStringLiteral("uuid"));
                               MobileData::sharedInstance().setUserToken(id);
                           }
                           // Any answer that arrived calls added, even a refused one that stored
                           // nothing.
                           if (added && pageLives(screen))
                               added();
                       });
}
