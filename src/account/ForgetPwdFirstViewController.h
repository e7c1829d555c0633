#pragma once

#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QPointer>

class MaxServerDataRequest;
class MaxTextFieldView;
class SmsCodeCountdown;

namespace platform {
class Button;
}

// Password recovery, step 1: the broker proves the phone with an SMS code.
// Slid in over the sign-in screen; pushes step 2 with the verified phone.
// Closes (with step 2) on its back button or on
// "dismissForgetPwdFirstView_notification".
class ForgetPwdFirstViewController : public platform::ViewController, public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    explicit ForgetPwdFirstViewController(QObject *parent = nullptr);
    ~ForgetPwdFirstViewController() override;

    void backPress();
    void codeButtonPress();
    void nextButtonClicked();
    void hideKeyboard();
    void dismissForgetPwdFirstView_notification();

    int count60() const;

    void completeRequest(const platform::HttpResponse &response, int type) override;

protected:
    void viewDidLoad() override;

private:
    QPointer<MaxTextFieldView> m_phoneTextField;
    QPointer<MaxTextFieldView> m_pwdTextField;
    QPointer<platform::Button> m_codeButton;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
    SmsCodeCountdown *m_countdown = nullptr;
};
