/*
 * Builds the individual-broker registration form inside a scroll view and drives it through
 * MaxServerDataRequest, whose answers all come back to completeRequest, keyed by request type. The
 * code button sends the phone for an SMS code, and an accepted answer starts the SmsCodeCountdown.
 * The register button checks the fields locally and then asks the server to verify the code. A
 * verified code hands the form's fields to AccountChange, which adds the broker and reports back
 * to show the success alert, whose button returns to the previous screen. The code check needs a
 * user token and a device token in the shared MobileData, so viewDidLoad prepares both.
 */
#include "account/RegisterViewController.h"

#include "account/AccountForm.h"
#include "shell/AccountChange.h"
#include "account/KeyboardShift.h"
#include "account/SmsCodeCountdown.h"
#include "account/TermsOfUseViewController.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"
#include "shell/Trevalo.h"
#include "widgets/KitColors.h"
#include "widgets/MaxTextFieldView.h"

#include <QLabel>
#include <QVBoxLayout>

RegisterViewController::RegisterViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("注册"));
}

RegisterViewController::~RegisterViewController() = default;

void RegisterViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget *root = view();
    setViewBackgroundColor(AccountForm::formBackground());
    // The back action captures a QPointer, so a press that arrives after the controller is gone
    // does nothing.
    QPointer<RegisterViewController> self(this);
    AccountForm::setBackButton(this, 30, [self] {
        if (self)
            self->backClicked();
    });

    // The form scrolls: a scroll view over the whole view holds it.
    m_scrollView = new platform::ScrollView(root);
    m_scrollView->setObjectName(QStringLiteral("registerScrollView"));
    m_scrollView->setBackgroundColor(AccountForm::formBackground());
    // A zero-margin layout makes the scroll view fill the whole root view.
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollView);
    QWidget *content = m_scrollView->contentView();

    // Rows and buttons are inset 10 points on each side.
    const int w = platform::Device::screenWidth() - 20;
    int y = 10;
    // Each row goes at the current y and moves y down 50 (a 40-point row plus a 10-point gap). The
    // six rows therefore sit at y 10, 60, 110, 160, 210 and 260, and y ends at 310.
    auto addRow = [&](const QString &icon, const QString &placeholder, bool secure) {
        MaxTextFieldView *row = AccountForm::addInputRow(content, QRect(10, y, w, 40), icon, placeholder, secure, this);
        y += 50;
        return row;
    };
    m_telNumText = addRow(QStringLiteral("login_ico_phone.png"), QStringLiteral("手机号码"), false);
    m_telNumText->textField()->setKeyboardType(platform::TextField::KeyboardType::PhonePad);
    m_codeText = addRow(QStringLiteral("login_ico_yzm.png"), QStringLiteral("验证码"), false);
    m_codeText->textField()->setKeyboardType(platform::TextField::KeyboardType::NumberPad);
    // The code button is built on the code row. The countdown created below takes over its enabled
    // state and title.
    m_codeButton = AccountForm::addCodeButton(m_codeText);
    m_codeButton->setObjectName(QStringLiteral("codeButton"));
    connect(m_codeButton, &platform::Button::clicked, this, &RegisterViewController::codeButtonPress);
    // The referrer row is the only input that registerButtonClicked does not check, so it may stay
    // empty.
    m_referenceIDText = addRow(QStringLiteral("login_ico_id"), QStringLiteral("推荐人ID"), false);
    m_nickNameText = addRow(QStringLiteral("login_ico_nickname.png"), QStringLiteral("昵称"), false);
    m_pswText = addRow(QStringLiteral("login_ico_password.png"), QStringLiteral("请输入密码"), true);
    m_repeatPswText = addRow(QStringLiteral("login_ico_passwordagain.png"), QStringLiteral("请重复输入密码"), true);
    // After the extra 20 points, y is 330, so the register button sits at 330 and the check box at
    // 380.
    y += 20;

    auto *submit = AccountForm::addActionButton(content, QRect(10, y, w, 40), QStringLiteral("注册"));
    submit->setObjectName(QStringLiteral("registerButton"));
    connect(submit, &platform::Button::clicked, this, &RegisterViewController::registerButtonClicked);
    y += 50;

    // The check box shows inp_select.png when selected. Registration is refused until a press of
    // it has set that state.
    m_btnTermsOfUse = new platform::Button(QRect(10, y, 44, 44), content);
    m_btnTermsOfUse->setObjectName(QStringLiteral("btnTermsOfUse"));
    m_btnTermsOfUse->setImageNamed(QStringLiteral("inp_default.png"));
    m_btnTermsOfUse->setImageNamed(QStringLiteral("inp_select.png"), platform::Button::Selected);
    m_btnTermsOfUse->show();
    connect(m_btnTermsOfUse, &platform::Button::clicked, this, &RegisterViewController::termsOfUsePress);

    auto *terms = new QLabel(content);
    terms->setGeometry(54, y, 200, 44);
    terms->setFont(platform::Label::systemFont(14));
    // Rich text lets one label show the grey wording and the orange "服务条款" together.
    terms->setTextFormat(Qt::RichText);
    terms->setText(QStringLiteral("<span style=\"color:#666666\">我同意 “</span>"
                                  "<span style=\"color:rgb(235,92,33)\">服务条款</span>"
                                  "<span style=\"color:#666666\">”</span>"));
    terms->show();
    // A button laid over the label's exact geometry makes a tap on the wording open the terms
    // page.
    auto *look = new platform::Button(terms->geometry(), content);
    look->setObjectName(QStringLiteral("lookTermsButton"));
    look->show();
    connect(look, &platform::Button::clicked, this, &RegisterViewController::lookTermsOfUsePress);
    // The content ends 10 points below the check box.
    m_scrollView->setContentSize(QSizeF(platform::Device::screenWidth(), y + 44 + 10));

    // The request client reports every answer back to completeRequest.
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    m_countdown = new SmsCodeCountdown(m_codeButton, this);
    // KeyboardShift is driven by the begin and end editing callbacks below.
    m_keyboardShift = new KeyboardShift(root, this);
    platform::TapGestureRecognizer::attach(root, this, &RegisterViewController::uesrSingleClicked);

    MobileData &data = MobileData::sharedInstance();
    // checkSmsCodeAnswered refuses to go on without a user token. A guest registration is
    // therefore started here whenever none is held yet.
    if (data.userToken().isEmpty())
        getAppInfo();
    if (data.deviceToken().isEmpty())
        data.setDeviceToken(Trevalo::UDID());
}

// Returns 0 when the countdown object no longer exists.
int RegisterViewController::count60() const
{
    return m_countdown ? m_countdown->count60() : 0;
}

// --- Actions ---

void RegisterViewController::backClicked()
{
    // Does nothing when the controller is not in a navigation stack.
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void RegisterViewController::hideKeyboard()
{
    // Editing is ended on all six rows, whichever one holds the keyboard.
    AccountForm::endEditing({m_telNumText, m_codeText, m_referenceIDText, m_nickNameText, m_pswText, m_repeatPswText});
}

void RegisterViewController::uesrSingleClicked(platform::TapGestureRecognizer *recognizer)
{
    Q_UNUSED(recognizer)
    hideKeyboard();
}

void RegisterViewController::termsOfUsePress()
{
    m_btnTermsOfUse->setSelected(!m_btnTermsOfUse->isSelected());
}

void RegisterViewController::lookTermsOfUsePress()
{
    if (platform::NavigationController *navigation = navigationController())
        navigation->pushViewController(new TermsOfUseViewController, true);
}

void RegisterViewController::textFieldDidBeginEditing(platform::TextField *textField)
{
    m_keyboardShift->beginEditing(textField);
}

void RegisterViewController::textFieldDidEndEditing(platform::TextField *textField)
{
    Q_UNUSED(textField)
    m_keyboardShift->endEditing();
}

// checkPhone shows its own alert when the phone is not 11 characters long, so no request goes out
// in that case.
void RegisterViewController::codeButtonPress()
{
    const QString phone = AccountForm::text(m_telNumText);
    if (!SmsCodeCountdown::checkPhone(phone))
        return;
    m_serverDataRequest->getSmsCodeWithPhone(phone, view());
}

void RegisterViewController::registerButtonClicked()
{
    const QString phone = AccountForm::text(m_telNumText);
    const QString code = AccountForm::text(m_codeText);
    const QString nickname = AccountForm::text(m_nickNameText);
    const QString password = AccountForm::text(m_pswText);
    const QString repeat = AccountForm::text(m_repeatPswText);
    // Each pair couples a failing condition with its alert text. An empty phone also has size 0,
    // so it meets both of the first two conditions, and the list puts "手机号码不能为空" first. The code's
    // length is not checked here.
    if (!AccountForm::passes({{phone.isEmpty(), QStringLiteral("手机号码不能为空")},
                              {phone.size() != 11, QStringLiteral("请正确填写手机号码")},
                              {code.isEmpty(), QStringLiteral("验证码不能为空")},
                              {nickname.isEmpty(), QStringLiteral("昵称不能为空")},
                              {password.isEmpty(), QStringLiteral("密码不能为空")},
                              {repeat.isEmpty(), QStringLiteral("重复密码不能为空")},
                              {repeat != password, QStringLiteral("重复密码输入不正确")},
                              {!m_btnTermsOfUse->isSelected(), QStringLiteral("请先同意\"服务条款\"")}}))
        return;
    hideKeyboard();
    // Verifying the code is only the first server step; the broker is added in
    // checkSmsCodeAnswered.
    m_serverDataRequest->checkSmsCodeWithPhone(phone, code, view());
}

// --- Answers ---

void RegisterViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // Answers to any other request type are ignored.
    if (type != MaxRequestTypeGetSmsCode && type != MaxRequestTypeCheckSmsCode)
        return;
    // On a transport error the countdown is not started and the form is left as it was.
    if (response.hasError()) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("服务器连接出错啦"));
        return;
    }
    const ServerAnswer answer(response);
    if (type == MaxRequestTypeGetSmsCode)
        m_countdown->codeAnswered(answer);
    else if (type == MaxRequestTypeCheckSmsCode)
        checkSmsCodeAnswered(answer);

}

void RegisterViewController::checkSmsCodeAnswered(const ServerAnswer &answer)
{
    // A verified code is "objValue" 1; a refusal ("result" not 1) stays a
    // refusal whatever its "objValue".
    if (!answer.isAccepted() || JsonReader::integer(answer.objValue()) != 1) {
        // The alert shows whatever refusal text the answer carries.
        AccountForm::showAlert(answer.refusalText());
        return;
    }
    const MobileData &data = MobileData::sharedInstance();
    // A null token becomes an empty string, so a null token and an empty one both fail the check
    // below.
    const QString id = data.userToken().isNull() ? QStringLiteral("") : data.userToken();
    const QString device = data.deviceToken().isNull() ? QStringLiteral("") : data.deviceToken();
    if (id.isEmpty() || device.isEmpty()) {
        AccountForm::showAlert(QStringLiteral("传入参数错误"));
        return;
    }
    // Once asked, the broker is added (and its identity kept) whatever
    // becomes of this form; the form only shows the outcome.
    const AccountChange::Registration form {AccountForm::text(m_nickNameText), AccountForm::text(m_telNumText),
                                            AccountForm::text(m_pswText), AccountForm::text(m_referenceIDText)};
    // The fields are read again when the answer arrives, rather than taken from the values checked
    // in registerButtonClicked.
    AccountChange::shared().addBroker(form, this, view(), [this] { showSuccessAlert(); });
}

void RegisterViewController::showSuccessAlert()
{
    // The tag lets alertViewClickedButtonAtIndex tell this alert from any other alert the
    // controller is delegate of.
    AccountForm::showAlert(QStringLiteral("添加经纪人成功"), this, kSuccessAlertTag);
}

// Any button of the success alert goes back, and alerts with other tags are ignored.
void RegisterViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    Q_UNUSED(buttonIndex)
    if (alertView->tag() == kSuccessAlertTag)
        backClicked();
}

// --- Guest registration ---

void RegisterViewController::getAppInfo()
{
    AccountChange::shared().registerGuestForForm();
}
