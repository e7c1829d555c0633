#pragma once

#include "platform/AlertView.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QPointer>

class MaxServerDataRequest;
class MaxTextFieldView;

// Changes the password: an organisation's (account type "1" or "2",
// request 44) or a broker's (request 1, by the phone of the broker
// record). Pushed by the settings page and by the organisation information
// page. An accepted change also replaces the remembered sign-in password,
// so the next start signs in with the new one.
class PasswordEditViewController : public platform::ViewController,
                                   public MaxServerDataRequestDelegate,
                                   public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kSavedAlertTag = 1001;

    explicit PasswordEditViewController(QObject *parent = nullptr);
    ~PasswordEditViewController() override;

    void savePress();
    void backPress();
    // A tap anywhere on the view: the inputs give up the keyboard.
    void uesrSingleClicked();

    void completeRequest(const platform::HttpResponse &response, int type) override;
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;

private:
    QPointer<MaxTextFieldView> m_viewPwd;
    QPointer<MaxTextFieldView> m_viewPwdNew;
    QPointer<MaxTextFieldView> m_txtPwdNewAgain;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
    // The new password of the change waiting for its answer.
    QString m_sentPassword;
};
