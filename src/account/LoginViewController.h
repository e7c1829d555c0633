#pragma once

#include "account/RealNameAuthViewControllerDelegate.h"
#include "account/TermsOfServiceViewDelegate.h"
#include "platform/AlertView.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "shell/AccountChange.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class KeyboardShift;
class MaxTextFieldView;
class ServerAnswer;
class QTimer;

namespace platform {
class Button;
class ProgressHUD;
class QQAuthClient;
class SegmentedControl;
class TapGestureRecognizer;
struct HttpResponse;
}

// Sign-in kind: the index of the segmented control.
enum MaxLoginKind : int {
    MaxLoginKindOrganization = 0, // "机构": rest/org/login
    MaxLoginKindBroker = 1,       // "个人": rest/broker/login1
};

// Real-name state of a broker's sign-in record ("approveState").
enum MaxApproveState : int {
    MaxApproveStateRejected = -1,
    MaxApproveStateNone = 0,
    MaxApproveStatePending = 1,
    MaxApproveStateApproved = 2,
};

// The sign-in screen, presented modally as the root of a new navigation
// controller (which it relies on: registration is pushed onto it, password
// recovery and real-name authentication slide in over it).
//
// It signs in an organisation or an individual broker by name and password,
// remembers the typed form ("kLoginUserName", "kLoginRememberPwd",
// "kLoginBorkerType" in the user defaults; the password "kLoginPwd" in the
// secret store), offers QQ sign-in, registration and password recovery, and
// after an accepted sign-in runs the agreement gate, stores the sign-in,
// reminds an unapproved broker of real-name authentication and resumes the
// action named by `fromWhere` (MaxLoginOrigin) by a notification.
class LoginViewController : public platform::ViewController,
                            public platform::AlertViewDelegate,
                            public platform::TextFieldDelegate,
                            public RealNameAuthViewControllerDelegate,
                            public TermsOfServiceViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kReminderAlertTag = 3001;
    static const QString kQQAppId; // "2483750396" unless configured

    explicit LoginViewController(QObject *parent = nullptr);
    ~LoginViewController() override;

    QString fromWhere() const { return m_fromWhere; }
    void setFromWhere(const QString &fromWhere) { m_fromWhere = fromWhere; }

    // The QQ permission names asked for, in order.
    static QStringList qqPermissions();
    QStringList permissions() const { return m_permissions; }
    // The sign-in record of the last accepted answer.
    QJsonObject loginResultDic() const { return m_loginResultDic; }

    // Actions.
    void backPress();
    void dismissVC();
    void termsOfUsePress();
    void segmentAction(int index);
    void loginButtonPressed();
    void QQLogin();
    void forgetPasswordPress();
    void registerButtonClicked();
    void hideKeyboard();
    // A tap on the screen's background ends editing.
    void uesrSingleClicked(platform::TapGestureRecognizer *recognizer);
    void longPressedOncell();

    // After an accepted sign-in.
    void task_afterLogin();
    void doingAfterLogin();

    // Callbacks.
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;
    void textFieldDidBeginEditing(platform::TextField *textField) override;
    void textFieldDidEndEditing(platform::TextField *textField) override;
    void willDismissRealNameAuthViewController() override;
    void termsOfServiceViewCancelPress() override;
    void termsOfServiceViewAgreePress() override;
    void bingQQSuccess_notification();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildView();
    // The links and the account row of the chosen kind.
    void showKind();
    MaxLoginKind loginKind() const;
    // What follows the sign-in once this screen has gone (by `fromWhere`).
    AccountChange::FollowUp followUp() const;
    // This screen's part of a sign-in of `kind`.
    AccountChange::SignInPage signInPage(MaxLoginKind kind);
    void showReminder();
    void qqLoginSucceeded();
    void qqUserInfoReceived(int returnCode, const QString &message);
    void openRealNameAuth();

    QString m_fromWhere;
    QStringList m_permissions;
    QJsonObject m_loginResultDic;
    // The kind of the sign-in being handled (fixed when it was sent).
    MaxLoginKind m_signInKind = MaxLoginKindBroker;
    bool m_routed = false;

    QPointer<MaxTextFieldView> m_accountText;
    QPointer<MaxTextFieldView> m_passwordText;
    QPointer<platform::Button> m_btnTermsOfUse;
    QPointer<platform::SegmentedControl> m_loginSegment;
    QPointer<platform::Button> m_forgetPassword;
    QPointer<platform::Button> m_Regist;
    QPointer<platform::Button> m_backButton;
    QPointer<platform::ProgressHUD> m_HUD;
    platform::QQAuthClient *m_qqClient = nullptr;
    KeyboardShift *m_keyboardShift = nullptr;
    QTimer *m_longPressTimer = nullptr;
    bool m_longPressRecognized = false;
};
