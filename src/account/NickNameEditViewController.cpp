/*
 * Edits the broker's display name. viewDidLoad builds one input row pre-filled with the current
 * screen name, plus a save button. savePress sends the update, completeRequest shows the server's
 * reply, and closing an accepted reply stores the name, notifies the mine tab and pops the editor.
 */
#include "account/NickNameEditViewController.h"

#include "account/AccountForm.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"
#include "widgets/MaxTextFieldView.h"

NickNameEditViewController::NickNameEditViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("修改昵称"));
}

NickNameEditViewController::~NickNameEditViewController() = default;

void NickNameEditViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget *root = view();
    setViewBackgroundColor(AccountForm::formBackground());
    // The back-button callback holds a QPointer, so a press after this controller is destroyed
    // does nothing.
    QPointer<NickNameEditViewController> self(this);
    AccountForm::setBackButton(this, 25, [self] {
        if (self)
            self->backPress();
    });

    const int width = platform::Device::screenWidth() - 20;
    m_viewNickname = AccountForm::addInputRow(root, QRect(10, 10, width, 40), QStringLiteral("login_ico_nickname.png"),
                                              QString());
    m_viewNickname->setObjectName(QStringLiteral("view_nickname"));
    m_viewNickname->textField()->setText(MobileData::sharedInstance().brokerInfoModel()._screenName);
    m_viewNickname->textField()->setFocus();
    auto *save = AccountForm::addActionButton(root, QRect(10, 70, width, 40), QStringLiteral("保存"));
    connect(save, &platform::Button::clicked, this, &NickNameEditViewController::savePress);

    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
}

void NickNameEditViewController::savePress()
{
    AccountForm::endEditing({m_viewNickname});
    const QString name = AccountForm::text(m_viewNickname);
    // The only check is that the name is not empty.
    if (!AccountForm::passes({{name.isEmpty(), QStringLiteral("请输入名字")}}))
        return;
    m_serverDataRequest->updateBrokerWithId(MobileData::sharedInstance().userToken(), name, view());
}

void NickNameEditViewController::backPress()
{
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void NickNameEditViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // Network errors and other request types end silently, with no message.
    if (type != MaxRequestTypeUpdateBroker || response.hasError())
        return;
    const ServerAnswer answer(response);
    // Only an accepted reply gets kSavedAlertTag. A refused reply's alert has tag 0, so dismissing
    // it leaves the editor open for another try.
    AccountForm::showAlert(answer.replyText(), this, answer.isAccepted() ? kSavedAlertTag : 0);
}

void NickNameEditViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    Q_UNUSED(buttonIndex)
    if (alertView->tag() != kSavedAlertTag)
        return;
    // The name is read from the field again when the alert closes; it is not kept from the
    // request.
    const QString name = AccountForm::text(m_viewNickname);
    // The record is updated before posting, because the mine tab's changeLabelText reads the name
    // from this record, not from the notification.
    MobileData::sharedInstance().brokerInfoModel()._screenName = name;
    platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeMyViewText"),
                                                                   {{QStringLiteral("changeNameKey"), name}});
    backPress();
}
