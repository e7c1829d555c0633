/*
 * Step one of password recovery: the user enters a phone, asks for an SMS code and submits the
 * code for checking. Both requests go through one MaxServerDataRequest, and every answer comes
 * back to completeRequest, told apart by request type. The answer to a send goes to
 * SmsCodeCountdown, which drives the code button. A verified code pushes step two with the phone.
 * The screen also listens for a notification that closes the slid-in flow.
 */
#include "account/ForgetPwdFirstViewController.h"

#include "account/AccountForm.h"
#include "account/ForgetPwdSecondViewController.h"
#include "account/SmsCodeCountdown.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/SlideIn.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "shell/JsonReader.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/ServerAnswer.h"
#include "widgets/MaxTextFieldView.h"

ForgetPwdFirstViewController::ForgetPwdFirstViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("忘记密码"));
}

ForgetPwdFirstViewController::~ForgetPwdFirstViewController() = default;

void ForgetPwdFirstViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget *root = view();
    setViewBackgroundColor(AccountForm::formBackground());
    QPointer<ForgetPwdFirstViewController> self(this);
    AccountForm::setBackButton(this, 25, [self] {
        if (self)
            self->backPress();
    });

    const int w = platform::Device::screenWidth() - 20;
    m_phoneTextField = AccountForm::addInputRow(root, QRect(10, 10, w, 40), QStringLiteral("login_ico_phone.png"),
                                                QStringLiteral("请输入手机号码"));
    m_phoneTextField->textField()->setKeyboardType(platform::TextField::KeyboardType::PhonePad);
    // The code button sits inside the phone row and shortens that row's field.
    m_codeButton = AccountForm::addCodeButton(m_phoneTextField);
    m_codeButton->setObjectName(QStringLiteral("codeButton"));
    connect(m_codeButton, &platform::Button::clicked, this, &ForgetPwdFirstViewController::codeButtonPress);
    m_pwdTextField = AccountForm::addInputRow(root, QRect(10, 60, w, 40), QStringLiteral("login_ico_password.png"),
                                              QStringLiteral("请输入验证码"));
    m_pwdTextField->textField()->setKeyboardType(platform::TextField::KeyboardType::NumberPad);
    auto *next = AccountForm::addActionButton(root, QRect(10, 120, w, 40), QStringLiteral("下一步"));
    connect(next, &platform::Button::clicked, this, &ForgetPwdFirstViewController::nextButtonClicked);

    // The request is a child of this screen, and its delegate receives every answer.
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    // A touch on the background ends editing.
    platform::TapGestureRecognizer::attach(root, this, [this] { hideKeyboard(); });
    // The countdown drives the code button; count60 reads its value.
    m_countdown = new SmsCodeCountdown(m_codeButton, this);

    // Step two posts this name after a successful reset, so the whole flow closes through
    // backPress.
    platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("dismissForgetPwdFirstView_notification"), this,
        &ForgetPwdFirstViewController::dismissForgetPwdFirstView_notification);
}

int ForgetPwdFirstViewController::count60() const
{
    // Returns 0 before viewDidLoad has created the countdown.
    return m_countdown ? m_countdown->count60() : 0;
}

void ForgetPwdFirstViewController::backPress()
{
    platform::NavigationController *navigation = navigationController();
    // Only a flow still on screen closes (a closing one is already leaving).
    if (navigation && platform::SlideIn::isSlidIn(navigation))
        platform::SlideIn::close(navigation);
}

void ForgetPwdFirstViewController::dismissForgetPwdFirstView_notification()
{
    backPress();
}

void ForgetPwdFirstViewController::hideKeyboard()
{
    AccountForm::endEditing({m_phoneTextField, m_pwdTextField});
}

void ForgetPwdFirstViewController::codeButtonPress()
{
    const QString phone = AccountForm::text(m_phoneTextField);
    // A phone that fails checkPhone sends no request.
    if (!SmsCodeCountdown::checkPhone(phone))
        return;
    m_serverDataRequest->getSmsCodeWithPhone(phone, view());
}

void ForgetPwdFirstViewController::nextButtonClicked()
{
    const QString phone = AccountForm::text(m_phoneTextField);
    const QString code = AccountForm::text(m_pwdTextField);
    // For example, a 10-digit phone with a code gives "请正确填写手机号码", and a valid phone with no code
    // gives "验证码不能为空".
    if (!AccountForm::passes({{phone.isEmpty(), QStringLiteral("手机号码不能为空")},
                              {phone.size() != 11, QStringLiteral("请正确填写手机号码")},
                              {code.isEmpty(), QStringLiteral("验证码不能为空")}}))
        return;
    hideKeyboard();
    m_serverDataRequest->checkSmsCodeWithPhone(phone, code, view());
}

void ForgetPwdFirstViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // Network failures show nothing here.
    if (response.hasError())
        return;
    const ServerAnswer answer(response);
    if (type == MaxRequestTypeGetSmsCode) {
        // The whole answer goes to the countdown; nothing else on this screen reacts to a send.
        m_countdown->codeAnswered(answer);
    } else if (type == MaxRequestTypeCheckSmsCode) {
        // A verified code is "objValue" 1; a refusal ("result" not 1) stays a
        // refusal whatever its "objValue".
        if (!answer.isAccepted() || JsonReader::integer(answer.objValue()) != 1) {
            AccountForm::showAlert(answer.refusalText());
            return;
        }
        auto *second = new ForgetPwdSecondViewController;
        // The phone is read from the row again when the answer arrives, so an edit made while the
        // check was in flight is what step two receives.
        second->setStrPhone(AccountForm::text(m_phoneTextField));
        // Without a navigation controller the new screen has no owner, so it is deleted at once.
        if (platform::NavigationController *navigation = navigationController())
            navigation->pushViewController(second, true);
        else
            delete second;
    }
}
