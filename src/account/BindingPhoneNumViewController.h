#pragma once

#include "platform/ViewController.h"

#include <QPointer>

class MaxTextFieldView;

namespace platform {
class TapGestureRecognizer;
}

// Binds an unbound QQ account to a broker's phone and password. Slid in
// over the sign-in screen; a successful binding stores the sign-in and
// posts "bingQQSuccess_notification" (the sign-in screen then routes and
// goes away, taking this screen with it).
class BindingPhoneNumViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit BindingPhoneNumViewController(QObject *parent = nullptr);
    ~BindingPhoneNumViewController() override;

    QString qqToken() const { return m_qqToken; }
    void setQqToken(const QString &token) { m_qqToken = token; }

    void submitButtonClicked();
    void backClicked();
    void hideKeyboard();
    // A tap on the screen's background ends editing.
    void uesrSingleClicked(platform::TapGestureRecognizer *recognizer);

protected:
    void viewDidLoad() override;

private:
    QString m_qqToken;
    QPointer<MaxTextFieldView> m_telNumText;
    QPointer<MaxTextFieldView> m_pswText;
    QPointer<MaxTextFieldView> m_repeatPswText;
};
