#pragma once

#include "platform/AlertView.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QPointer>

class MaxServerDataRequest;
class MaxTextFieldView;

// Password recovery, step 2: a new password for the phone verified in step
// 1 (`strPhone`, copied when this screen was made). Success is confirmed by
// an alert whose button posts "dismissForgetPwdFirstView_notification".
class ForgetPwdSecondViewController : public platform::ViewController,
                                      public MaxServerDataRequestDelegate,
                                      public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kSuccessAlertTag = 1001;

    explicit ForgetPwdSecondViewController(QObject *parent = nullptr);
    ~ForgetPwdSecondViewController() override;

    QString strPhone() const { return m_strPhone; }
    void setStrPhone(const QString &phone) { m_strPhone = phone; }

    void backPress();
    void completeButtonClicked();
    void hideKeyboard();

    void completeRequest(const platform::HttpResponse &response, int type) override;
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;

private:
    QString m_strPhone;
    QPointer<MaxTextFieldView> m_pwdTextField;
    QPointer<MaxTextFieldView> m_pwdAgainTextField;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
};
