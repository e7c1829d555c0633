/*
 * Declares the add-member and member-details page, which acts as the delegate of its own server
 * request, its alerts and its text fields.
 */
#pragma once

#include "platform/AlertView.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QPointer>
#include <QVariantMap>

class KeyboardShift;
class MaxServerDataRequest;
class MaxTextFieldView;

namespace platform {
class Button;
class ScrollView;
}

// "添加成员" adds a broker to the signed-in store (phone, name, password
// twice, optional WeChat, QQ and e-mail); with a member's record set before
// it is shown it is "详细信息", the member's details, read-only.
class AddSubOrganizationViewController : public platform::ViewController,
                                         public MaxServerDataRequestDelegate,
                                         public platform::AlertViewDelegate,
                                         public platform::TextFieldDelegate
{
    Q_OBJECT
public:
    // Tag of the "添加成员成功" alert, checked in alertViewClickedButtonAtIndex.
    static constexpr int kAddedAlertTag = 1001;
    static constexpr int kCheckAlertTag = 1002;

    explicit AddSubOrganizationViewController(QObject *parent = nullptr);
    ~AddSubOrganizationViewController() override;

    QVariantMap personData() const { return m_personData; }
    void setPersonData(const QVariantMap &record) { m_personData = record; }
    bool isLook() const { return m_isLook; }

    void registerButtonClicked();
    void backPress();

    void completeRequest(const platform::HttpResponse &response, int type) override;
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;
    void textFieldDidBeginEditing(platform::TextField *textField) override;
    void textFieldDidEndEditing(platform::TextField *textField) override;

protected:
    void viewDidLoad() override;

private:
    QList<MaxTextFieldView *> rows() const;

    // An empty record means add mode, and a filled one means view mode.
    QVariantMap m_personData;
    // Set in viewDidLoad from m_personData, so it is meaningful only after the view loads.
    bool m_isLook = false;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
    KeyboardShift *m_keyboardShift = nullptr;
    QPointer<platform::ScrollView> m_contentScrollView;
    MaxTextFieldView *m_telNumText = nullptr;
    MaxTextFieldView *m_realNameText = nullptr;
    // Both password rows stay null in view mode.
    MaxTextFieldView *m_pswText = nullptr;
    MaxTextFieldView *m_repeatPswText = nullptr;
    // Optional rows, sent as typed in add mode and shown with " -- " when empty in view mode.
    MaxTextFieldView *m_weixinText = nullptr;
    MaxTextFieldView *m_QQText = nullptr;
    MaxTextFieldView *m_emailText = nullptr;
};
