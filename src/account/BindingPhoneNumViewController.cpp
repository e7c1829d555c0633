/*
 * A form that binds a QQ account to a phone and password. viewDidLoad builds three input rows and
 * a submit button. A tap on the background ends editing, and the back button closes the slid-in
 * navigation. submitButtonClicked checks the input in order, then hands the phone, the password
 * and the stored QQ token to the shared AccountChange, together with this screen and its view.
 */
#include "account/BindingPhoneNumViewController.h"

#include "account/AccountForm.h"
#include "shell/AccountChange.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/SlideIn.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "widgets/MaxTextFieldView.h"

#include <QWidget>

BindingPhoneNumViewController::BindingPhoneNumViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("绑定手机号码"));
}

BindingPhoneNumViewController::~BindingPhoneNumViewController() = default;

void BindingPhoneNumViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget *root = view();
    setViewBackgroundColor(AccountForm::formBackground());
    QPointer<BindingPhoneNumViewController> self(this);
    // The back action holds a QPointer, so a press after this screen is destroyed does nothing.
    AccountForm::setBackButton(this, 30, [self] {
        if (self)
            self->backClicked();
    });

    const int w = platform::Device::screenWidth() - 20;
    m_telNumText = AccountForm::addInputRow(root, QRect(10, 10, w, 40), QStringLiteral("login_ico_phone.png"),
                                            QStringLiteral("手机号码"));
    // The phone pad only limits the keys offered; the length check on submit still decides.
    m_telNumText->textField()->setKeyboardType(platform::TextField::KeyboardType::PhonePad);
    // The secure flag hides the typed password; the repeat row below uses it too.
    m_pswText = AccountForm::addInputRow(root, QRect(10, 60, w, 40), QStringLiteral("login_ico_password.png"),
                                         QStringLiteral("请输入密码"), true);
    m_repeatPswText = AccountForm::addInputRow(root, QRect(10, 110, w, 40), QStringLiteral("login_ico_passwordagain.png"),
                                               QStringLiteral("请重复输入密码"), true);
    auto *submit = AccountForm::addActionButton(root, QRect(10, 170, w, 40), QStringLiteral("提交"));
    connect(submit, &platform::Button::clicked, this, &BindingPhoneNumViewController::submitButtonClicked);

    platform::TapGestureRecognizer::attach(root, this, &BindingPhoneNumViewController::uesrSingleClicked);
}

void BindingPhoneNumViewController::hideKeyboard()
{
    AccountForm::endEditing({m_telNumText, m_pswText, m_repeatPswText});
}

void BindingPhoneNumViewController::uesrSingleClicked(platform::TapGestureRecognizer *recognizer)
{
    Q_UNUSED(recognizer)
    hideKeyboard();
}

void BindingPhoneNumViewController::submitButtonClicked()
{
    const QString phone = AccountForm::text(m_telNumText);
    const QString password = AccountForm::text(m_pswText);
    const QString repeat = AccountForm::text(m_repeatPswText);
    // The order matters: the phone must be present, then exactly 11 characters, then both
    // passwords present and equal. For example, "1380013800" (10 digits) gives "请输入11位手机号码".
    if (!AccountForm::passes({{phone.isEmpty(), QStringLiteral("请输入手机号码")},
                              {phone.size() != 11, QStringLiteral("请输入11位手机号码")},
                              {password.isEmpty(), QStringLiteral("请输入密码")},
                              {repeat.isEmpty(), QStringLiteral("请重复输入密码")},
                              {repeat != password, QStringLiteral("2次密码输入不一致")}}))
        return;
    // Editing ends only after the checks pass, so the keyboard stays up while the user corrects
    // refused input.
    hideKeyboard();
    // Once asked, the binding signs the broker in whatever becomes of this form.
    AccountChange::shared().bindQQ(m_qqToken, phone, password, this, view());
}

void BindingPhoneNumViewController::backClicked()
{
    // Closes the whole slid-in navigation rather than popping one screen.
    if (platform::NavigationController *navigation = navigationController())
        platform::SlideIn::close(navigation);
}
