#pragma once

#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QPointer>

class MaxServerDataRequest;

namespace platform {
class View;
}

// The terms of service ("服务条款"), fetched from the server and shown in a
// white read-only area.
class TermsOfUseViewController : public platform::ViewController, public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    explicit TermsOfUseViewController(QObject *parent = nullptr);
    ~TermsOfUseViewController() override;

    void backClicked();
    void completeRequest(const platform::HttpResponse &response, int type) override;

protected:
    void viewDidLoad() override;

private:
    QPointer<platform::View> m_contentView;
    MaxServerDataRequest *m_serverDataRequest = nullptr;
};
