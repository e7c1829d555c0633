/*
 * Changes the signed-in account's password using three secure input rows (current, new, repeat)
 * and a save button. savePress validates the fields, remembers the new password and sends one of
 * two requests chosen by account type. completeRequest stores that password locally when the
 * server accepts it and shows the reply, and dismissing an accepted reply pops the screen. A tap
 * on the background ends editing in all three fields.
 */
#include "account/PasswordEditViewController.h"

#include "account/AccountForm.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/NavigationController.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"
#include "widgets/MaxTextFieldView.h"

PasswordEditViewController::PasswordEditViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("修改密码"));
}

PasswordEditViewController::~PasswordEditViewController() = default;

void PasswordEditViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget *root = view();
    setViewBackgroundColor(AccountForm::formBackground());
    // The back callback holds a QPointer, so a late press does not touch a destroyed controller.
    QPointer<PasswordEditViewController> self(this);
    AccountForm::setBackButton(this, 25, [self] {
        if (self)
            self->backPress();
    });

    const int width = platform::Device::screenWidth() - 20;
    m_viewPwd = AccountForm::addInputRow(root, QRect(10, 10, width, 40), QStringLiteral("login_ico_password.png"),
                                         QStringLiteral("请输入当前密码"), true);
    m_viewPwdNew = AccountForm::addInputRow(root, QRect(10, 60, width, 40), QStringLiteral("login_ico_password.png"),
                                            QStringLiteral("请输入新密码"), true);
    m_txtPwdNewAgain = AccountForm::addInputRow(root, QRect(10, 110, width, 40),
                                                QStringLiteral("login_ico_passwordagain.png"),
                                                QStringLiteral("请重复输入新密码"), true);
    m_viewPwd->textField()->setFocus();
    auto *save = AccountForm::addActionButton(root, QRect(10, 180, width, 40), QStringLiteral("保存"));
    connect(save, &platform::Button::clicked, this, &PasswordEditViewController::savePress);

    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    platform::TapGestureRecognizer::attach(root, this, [this] { uesrSingleClicked(); });
}

void PasswordEditViewController::uesrSingleClicked()
{
    AccountForm::endEditing({m_viewPwd, m_viewPwdNew, m_txtPwdNewAgain});
}

void PasswordEditViewController::savePress()
{
    const QString current = AccountForm::text(m_viewPwd);
    const QString password = AccountForm::text(m_viewPwdNew);
    const QString repeat = AccountForm::text(m_txtPwdNewAgain);
    // Each pair is a failing condition and its message; the three empty checks are listed before
    // the mismatch check.
    if (!AccountForm::passes({{current.isEmpty(), QStringLiteral("当前密码不能为空")},
                              {password.isEmpty(), QStringLiteral("新密码不能为空")},
                              {repeat.isEmpty(), QStringLiteral("确认新密码不能为空")},
                              {password != repeat, QStringLiteral("两次密码不一致")}}))
        return;
    // Editing ends only after validation passes.
    uesrSingleClicked();
    MobileData &data = MobileData::sharedInstance();
    // Kept from the moment of sending, so the value saved on acceptance is the one the server
    // received, even if the field changes while waiting.
    m_sentPassword = password;
    const QString type = data.brokerType();
    // Organization and SubOrganization accounts send their user token with the
    // organization-password request; all other types are identified by the phone number in the
    // broker record.
    if (type == MaxAccountType::Organization || type == MaxAccountType::SubOrganization)
        m_serverDataRequest->updateOrgPwdWithorgId(data.userToken(), current, password, view());
    else
        m_serverDataRequest->updatePasswordWithPhoneNum(data.brokerInfoModel()._mphone, current, password, view());
}

void PasswordEditViewController::backPress()
{
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void PasswordEditViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // Network errors and unrelated request types end silently, with no alert.
    if ((type != MaxRequestTypeUpdatePassword && type != MaxRequestTypeUpdateOrgPwd) || response.hasError())
        return;
    const ServerAnswer answer(response);
    // The new password is written under kLoginPwd only when accepted; a refused reply keeps the
    // previously stored value.
    if (answer.isAccepted())
        MaxCommonHelper::userDefaults_setObjectWithObject(m_sentPassword, QStringLiteral("kLoginPwd"));
    AccountForm::showAlert(answer.replyText(), this, answer.isAccepted() ? kSavedAlertTag : 0);
}

void PasswordEditViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    // Only the accepted alert closes the screen; after a refused one the form stays for another
    // try.
    Q_UNUSED(buttonIndex)
    if (alertView->tag() == kSavedAlertTag)
        backPress();
}
