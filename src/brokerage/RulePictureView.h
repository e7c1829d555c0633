#pragma once

#include "platform/ImageView.h"
#include "platform/ProgressHUD.h"
#include "platform/ScrollView.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QPointer>

// The points-exchange rule as a picture, fitted to the view's width and
// scrolling when it is taller. It asks the server for the picture's address
// (rule picture type "4", through the shared request client) and shows the
// picture found there; an empty address shows the application's own rule
// picture. Only http and https addresses are fetched, as pictures: nothing
// else is loaded and no page content runs.
class RulePictureView : public platform::ScrollView, public MaxServerDataRequestDelegate
{
    Q_OBJECT
public:
    explicit RulePictureView(const QRect &frame, QWidget *parent = nullptr);
    ~RulePictureView() override;

    // Asks for the address, with the request indicator over `hudView`.
    void requestRulePicture(QWidget *hudView);
    void completeRequest(const platform::HttpResponse &response, int type) override;

    // Shows the picture at `address`; false (and nothing shown) for an
    // address that is not http or https.
    bool loadAddress(const QString &address);
    void showOwnPicture();

    platform::ImageView *picture() const { return m_picture; }
    bool isLoading() const { return !m_loadingHud.isNull(); }

private:
    void webViewDidStartLoad();
    void webViewDidFinishLoad();
    void fit();

    QPointer<platform::ImageView> m_picture;
    QPointer<platform::ProgressHUD> m_loadingHud;
};
