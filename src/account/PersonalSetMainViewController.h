#pragma once

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/ImagePicker.h"
#include "platform/ProgressHUD.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"
#include "widgets/MaxTextFieldView.h"

#include <QImage>
#include <QPointer>

class MaxServerDataRequest;
class ServerAnswer;

namespace platform {
class Button;
class ImageView;
class Label;
}

// The broker's settings page, presented modally by the "mine" tab as the
// root of a new navigation controller: head picture (picked, cropped
// square, scaled to 200 wide and uploaded), nickname and password editors,
// real-name authentication (account type "0"), and sign-out.
//
// Sign-out unregisters the device (request 33), then registers a new guest
// and returns to the first tab. Once the device is unregistered the local
// identity is a guest's whatever the guest registration answers: account
// type "0", no phone, the new guest identifier (empty when the
// registration gave none).
class PersonalSetMainViewController : public platform::ViewController,
                                      public MaxServerDataRequestDelegate,
                                      public MaxTextFieldViewDelegate,
                                      public platform::AlertViewDelegate,
                                      public platform::ActionSheetDelegate,
                                      public platform::ImagePickerDelegate,
                                      public platform::ProgressHUDDelegate
{
    Q_OBJECT
public:
    static constexpr int kSignOutAlertTag = 1001;
    static constexpr int kNickNameRowTag = 1;
    static constexpr int kPasswordRowTag = 3;
    static constexpr int kRealNameRowTag = 4;

    explicit PersonalSetMainViewController(QObject *parent = nullptr);
    ~PersonalSetMainViewController() override;

    void reloadData();
    void backPress();
    void viewSection0Event();
    void logoutPress();
    void closePersonalSetMainView_notification();

    void pressMaxTextFieldWithViewTag(int tag) override;
    void completeRequest(const platform::HttpResponse &response, int type) override;
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet *actionSheet, int buttonIndex) override;
    void imagePickerDidFinishPicking(platform::ImagePicker *picker, const QImage &original,
                                     const QImage &edited) override;
    void imagePickerDidCancel(platform::ImagePicker *picker) override;
    void hudWasHidden(platform::ProgressHUD *hud) override;

    // The name shown beside the head picture.
    static QString displayName();
    // Detail text of the real-name row.
    static QString realNameStateText();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void showHeadPicture();
    void uploadHeadPicture();
    void headUploadAnswered(const platform::HttpResponse &response);
    void restoreHeadPicture();
    void hideHUD();

    MaxServerDataRequest *m_serverDataRequest = nullptr;
    QPointer<platform::ImageView> m_imageHead;
    QPointer<platform::Label> m_nameLabel;
    QPointer<MaxTextFieldView> m_viewNickName;
    QPointer<MaxTextFieldView> m_viewPassword;
    QPointer<MaxTextFieldView> m_viewRealName;
    QPointer<platform::ActionSheet> m_sheet;
    QPointer<platform::ProgressHUD> m_HUD;

    // What the head picture showed before an upload, restored when the
    // upload fails or is refused.
    struct HeadBefore
    {
        QPixmap shown;
        QImage stored;
        bool changed = false;
    };
    HeadBefore m_headBefore;
    QImage m_uploadImage;
    bool m_uploading = false;
};
