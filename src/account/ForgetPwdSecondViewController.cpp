/*
 * Step two of password recovery: two secure rows collect a new password, which is sent together
 * with the phone from step one. The server's reply is shown in an alert whose delegate is this
 * screen. Only an accepted reply gets kSuccessAlertTag, and pressing that alert's button posts the
 * notification step one listens for, which closes the whole flow. A refused reply's alert carries
 * tag 0 and leaves the user on the form.
 */
#include "account/ForgetPwdSecondViewController.h"

#include "account/AccountForm.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/ServerAnswer.h"
#include "widgets/MaxTextFieldView.h"

ForgetPwdSecondViewController::ForgetPwdSecondViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("忘记密码"));
}

ForgetPwdSecondViewController::~ForgetPwdSecondViewController() = default;

void ForgetPwdSecondViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget *root = view();
    setViewBackgroundColor(AccountForm::formBackground());
    QPointer<ForgetPwdSecondViewController> self(this);
    // The QPointer makes a back press after this screen is destroyed do nothing.
    AccountForm::setBackButton(this, 25, [self] {
        if (self)
            self->backPress();
    });

    const int w = platform::Device::screenWidth() - 20;
    m_pwdTextField = AccountForm::addInputRow(root, QRect(10, 10, w, 40), QStringLiteral("login_ico_password.png"),
                                              QStringLiteral("请输入新密码"), true);
    m_pwdAgainTextField = AccountForm::addInputRow(root, QRect(10, 60, w, 40),
                                                   QStringLiteral("login_ico_passwordagain.png"),
                                                   QStringLiteral("请重复输入新密码"), true);
    auto *done = AccountForm::addActionButton(root, QRect(10, 120, w, 40), QStringLiteral("完成"));
    connect(done, &platform::Button::clicked, this, &ForgetPwdSecondViewController::completeButtonClicked);

    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    // A touch on the background ends editing.
    platform::TapGestureRecognizer::attach(root, this, [this] { hideKeyboard(); });
}

// Back pops only to step one, whereas step one's own back closes the slide-in.
void ForgetPwdSecondViewController::backPress()
{
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void ForgetPwdSecondViewController::hideKeyboard()
{
    AccountForm::endEditing({m_pwdTextField, m_pwdAgainTextField});
}

void ForgetPwdSecondViewController::completeButtonClicked()
{
    const QString password = AccountForm::text(m_pwdTextField);
    const QString repeat = AccountForm::text(m_pwdAgainTextField);
    // For example, "abc" and "abd" pass the two empty checks and fail only the last one,
    // "2次密码输入不一致".
    if (!AccountForm::passes({{password.isEmpty(), QStringLiteral("新密码不能为空")},
                              {repeat.isEmpty(), QStringLiteral("重复密码不能为空")},
                              {password != repeat, QStringLiteral("2次密码输入不一致")}}))
        return;
    hideKeyboard();
    // The phone comes from setStrPhone, set by step one before the push. If it was never set, the
    // request still goes out with an empty phone.
    m_serverDataRequest->forgetPasswordWithUsername(m_strPhone, password, view());
}

void ForgetPwdSecondViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // Other request types and network errors are ignored without any message.
    if (type != MaxRequestTypeForgetPassword || response.hasError())
        return;
    const ServerAnswer answer(response);
    // The reply text is shown whether or not it was accepted; only the tag differs.
    AccountForm::showAlert(answer.replyText(), this, answer.isAccepted() ? kSuccessAlertTag : 0);
}

void ForgetPwdSecondViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    // Any button of the success alert closes the flow; answering other alerts does nothing.
    Q_UNUSED(buttonIndex)
    if (alertView->tag() == kSuccessAlertTag)
        platform::NotificationCenter::defaultCenter().postNotification(
            QStringLiteral("dismissForgetPwdFirstView_notification"));
}
