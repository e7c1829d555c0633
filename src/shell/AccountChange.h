#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// The owner of every change of account: password sign-in with its rule
// agreement, QQ sign-in and phone binding, registration, sign-out from the
// broker's settings and from the organisation pages, and the guest
// registrations that go with them. It lives as long as the application.
//
// A screen only starts a change and hears of its progress (`page` is the
// screen: it hears nothing once it is destroyed or has lost its view). Once
// the server has been asked, the rest runs here whatever became of the
// screen: the answer, a guest registration, the stored keys and the
// notifications that rebuild the tab set or select a tab. A change the
// user may still cancel is cancelled by the screen before it starts one.
class AccountChange : public QObject
{
    Q_OBJECT
public:
    static AccountChange &shared();
    // Drops the owner and the changes under way (tests start each case anew).
    static void resetShared();

    // --- The account's generation ---

    // A number that every change of the account advances: a sign-in stored
    // (password, QQ, binding), a sign-out, a registration's identifier, a
    // guest identifier taken, an account forgotten. It never goes back, not
    // even across resetShared(). A request sent for the account as it is
    // (the tab screen's silent sign-in) keeps the number it was sent under;
    // its answer still speaks of the account in use only while the number is
    // the same, whatever account the answer names.
    static quint64 generation();
    // Called by each change of account as it writes the new identity.
    static void advanceGeneration();

    // --- The tab screen's account road ---

    // The account is forgotten: a guest without identifier (type "0", no
    // phone, "uuid" and "mPhone" emptied); the remembered sign-in form stays.
    static void forgetAccount();
    // A guest identifier the tab screen registered (memory only; "" for none).
    static void takeGuestIdentifier(const QString &id);

    // --- Sign-out ---

    enum class SignOutKind {
        Broker,       // the broker's settings: "isOrg" "0"
        Organization, // the organisation and store information page: "isOrg" "1"
    };
    // Unregisters the device (request 33), registers it as a guest and
    // leaves the application a guest's. `ended(leave)` tells the page that
    // its part is over (its indicator goes): `leave` when the account is
    // signed out and the page should close, false when it stays.
    void signOut(SignOutKind kind, QObject *page, std::function<void(bool leave)> ended);

    // --- Sign-in ---

    // What follows an accepted sign-in once the sign-in screen has gone: a
    // notification to post (none when empty), and whether the broker "mine"
    // tab must reload its profile first.
    struct FollowUp
    {
        QString notification;
        bool reloadMine = false;
    };
    // Posts what `followUp` names.
    static void postFollowUp(const FollowUp &followUp);

    // The sign-in screen's part of a sign-in. Each is called only while
    // `page` lives.
    struct SignInPage
    {
        QPointer<QObject> page;
        QPointer<QWidget> hudView;
        // The accepted sign-in record.
        std::function<void(const QJsonObject &record)> accepted;
        // A broker without real-name approval: the page reminds and routes
        // itself. Without a page the sign-in routes at once.
        std::function<void()> remind;
        // The sign-in is done: the page goes (the follow-up is posted next).
        std::function<void()> leave;
        // A QQ token bound to no broker: the page opens the binding form.
        std::function<void()> bind;
    };

    // Password sign-in of an organisation ("org/login") or a broker
    // ("broker/login1"): the answer, the rule agreement gate, storing the
    // sign-in (and the name, password and kind it signed in with, for the
    // next start), the tab set of an organisation and the follow-up.
    void signIn(bool organization, const QString &account, const QString &password, const FollowUp &followUp,
                const SignInPage &page);
    // The name and password a password sign-in was sent with.
    struct SignInForm
    {
        QString account;
        QString password;
    };
    // The rest of an accepted sign-in once the rules are agreed: storing it
    // (with `form`, what the next start signs in with, when given), the
    // reminder or the follow-up.
    void continueSignIn(bool organization, const QJsonObject &record, const FollowUp &followUp,
                        const SignInPage &page, const SignInForm &form = {});
    // QQ sign-in: whether the token is bound (request 25); a bound token
    // signs the broker in and follows up, an unbound one asks the page to
    // bind it.
    void checkQQBinding(const QString &token, const FollowUp &followUp, const SignInPage &page);
    // Binds a phone and password to a QQ token (request 24); a bound answer
    // signs the broker in and posts "bingQQSuccess_notification".
    void bindQQ(const QString &token, const QString &phone, const QString &password, QObject *page,
                QWidget *hudView);
    // The signed-in account refused the rules: the device is unregistered
    // (request 33) and the tab screen registers a new guest.
    void refuseRules(bool organization, QWidget *hudView);
    // The signed-in account agreed to the rules (request 54, no indicator).
    void agreeRules(bool organization);

    // --- Registration ---

    struct Registration
    {
        QString nickname;
        QString phone;
        QString password;
        QString referrer;
    };
    // Adds the broker (request 15) with the current identifier and device;
    // an answer without an identifier registers a guest first. `added` is
    // told once the broker is added (the page shows its success alert).
    void addBroker(const Registration &form, QObject *page, QWidget *hudView, std::function<void()> added);
    // Registers the device as a guest (the registration form opened
    // without an identity); the identifier is stored under "uuid".
    void registerGuestForForm();

private:
    AccountChange() = default;

    void signInAnswered(bool organization, const QJsonObject &record, const FollowUp &followUp,
                        const SignInPage &page, const SignInForm &form);
    void routeSignIn(const FollowUp &followUp, const SignInPage &page);
    void registerGuestAfterSignOut(SignOutKind kind, QObject *page, std::function<void(bool)> ended);
    void registerGuestForRegistration(QObject *page, std::function<void()> added);
};
