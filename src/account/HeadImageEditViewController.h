/*
 * Declares a picture-editing screen that is at once the delegate of a server data request, an
 * alert view, an action sheet and an image picker, so each of those callbacks lands in this one
 * object. The picked picture is kept in m_picture beside guarded pointers to the image view and
 * the sheet, which Qt resets to null when those objects are destroyed.
 */
#pragma once

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/ImagePicker.h"
#include "platform/ViewController.h"
#include "shell/MaxServerDataRequestDelegate.h"

#include <QImage>
#include <QPointer>

class MaxServerDataRequest;

namespace platform {
class ImageView;
}

// A head-picture page: offers the photo source at once, shows the picked
// picture over the whole view and uploads it unscaled (request 2).
class HeadImageEditViewController : public platform::ViewController,
                                    public MaxServerDataRequestDelegate,
                                    public platform::AlertViewDelegate,
                                    public platform::ActionSheetDelegate,
                                    public platform::ImagePickerDelegate
{
    Q_OBJECT
public:
    static constexpr int kSavedAlertTag = 1001;

    explicit HeadImageEditViewController(QObject *parent = nullptr);
    ~HeadImageEditViewController() override;

    void showAlert();
    void updateBrokerHead();

    void actionSheetClickedButtonAtIndex(platform::ActionSheet *actionSheet, int buttonIndex) override;
    void imagePickerDidFinishPicking(platform::ImagePicker *picker, const QImage &original,
                                     const QImage &edited) override;
    void imagePickerDidCancel(platform::ImagePicker *picker) override;
    void completeRequest(const platform::HttpResponse &response, int type) override;
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;

private:
    void pop();

    QPointer<platform::ImageView> m_imageViewHead;
    QPointer<platform::ActionSheet> m_sheet;
    // A plain pointer: unlike the QPointer members, it is not reset if the request object is
    // destroyed elsewhere.
    MaxServerDataRequest *m_serverDataRequest = nullptr;
    QImage m_picture;
};
