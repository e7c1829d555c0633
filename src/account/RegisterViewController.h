#pragma once

#include "platform/AlertView.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QPointer>

class KeyboardShift;
class MaxServerDataRequest;
class MaxTextFieldView;
class ServerAnswer;
class SmsCodeCountdown;

namespace platform {
class Button;
class ScrollView;
class TapGestureRecognizer;
}

// Registration of an individual broker: phone proven by an SMS code,
// nickname, password twice, an optional referrer and the terms check box.
// Pushed by the sign-in screen; a successful registration alerts
// "添加经纪人成功" and returns to the sign-in screen (it does not sign in).
class RegisterViewController : public platform::ViewController,
                               public MaxServerDataRequestDelegate,
                               public platform::AlertViewDelegate,
                               public platform::TextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kSuccessAlertTag = 1001;

    explicit RegisterViewController(QObject *parent = nullptr);
    ~RegisterViewController() override;

    // Actions.
    void backClicked();
    void codeButtonPress();
    void registerButtonClicked();
    void termsOfUsePress();
    void lookTermsOfUsePress();
    void hideKeyboard();
    // A tap on the screen's background ends editing.
    void uesrSingleClicked(platform::TapGestureRecognizer *recognizer);

    // The guest registration that gives the device an identity first.
    void getAppInfo();

    int count60() const;

    void completeRequest(const platform::HttpResponse &response, int type) override;
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;
    void textFieldDidBeginEditing(platform::TextField *textField) override;
    void textFieldDidEndEditing(platform::TextField *textField) override;

protected:
    void viewDidLoad() override;

private:
    void checkSmsCodeAnswered(const ServerAnswer &answer);
    void showSuccessAlert();

    QPointer<platform::ScrollView> m_scrollView;
    QPointer<MaxTextFieldView> m_telNumText;
    QPointer<MaxTextFieldView> m_codeText;
    QPointer<platform::Button> m_codeButton;
    QPointer<MaxTextFieldView> m_referenceIDText;
    QPointer<MaxTextFieldView> m_nickNameText;
    QPointer<MaxTextFieldView> m_pswText;
    QPointer<MaxTextFieldView> m_repeatPswText;
    QPointer<platform::Button> m_btnTermsOfUse;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
    SmsCodeCountdown *m_countdown = nullptr;
    KeyboardShift *m_keyboardShift = nullptr;
};
