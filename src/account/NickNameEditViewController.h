#pragma once

#include "platform/AlertView.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QPointer>

class MaxServerDataRequest;
class MaxTextFieldView;

// Changes the broker's display name (request 0); pushed by the settings
// page. The name is sent as typed; once the server accepts it and the
// broker closes the confirmation, the global broker record takes the name,
// "changeMyViewText" {"changeNameKey": name} is posted and the editor pops.
class NickNameEditViewController : public platform::ViewController,
                                   public MaxServerDataRequestDelegate,
                                   public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kSavedAlertTag = 1001;

    explicit NickNameEditViewController(QObject *parent = nullptr);
    ~NickNameEditViewController() override;

    void savePress();
    void backPress();

    void completeRequest(const platform::HttpResponse &response, int type) override;
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;

private:
    QPointer<MaxTextFieldView> m_viewNickname;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
};
