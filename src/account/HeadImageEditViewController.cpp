/*
 * Lets the broker change the head picture. On load the view is filled with an image view and an
 * action sheet offers the camera or the photo library. A picked picture is shown, encoded and
 * uploaded with the user token. The reply appears in an alert, and when an accepted reply's alert
 * is answered the screen pops. Choosing any other sheet button pops at once, and cancelling the
 * picker brings the sheet back.
 */
#include "account/HeadImageEditViewController.h"

#include "account/AccountForm.h"
#include "platform/Animator.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"

#include <QBuffer>

namespace {
// These titles also serve as identifiers, because actionSheetClickedButtonAtIndex compares titles;
// changing a label here changes both the text and the match.
const QString kTakePhoto = QStringLiteral("拍照");
const QString kChoosePhoto = QStringLiteral("选择本地照片");
} // namespace

HeadImageEditViewController::HeadImageEditViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("个人设置"));
}

HeadImageEditViewController::~HeadImageEditViewController()
{
    // The sheet lives on the window, not in this screen's view: when the
    // screen goes while it is up (popped or dismissed with its flow), it
    // goes too, without answering.
    if (m_sheet) {
        // The delegate is cleared first, so the dismissal does not call back into a screen that is
        // being destroyed.
        m_sheet->setDelegate(nullptr);
        m_sheet->dismissWithClickedButtonIndex(m_sheet->cancelButtonIndex(), false);
    }
}

void HeadImageEditViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    m_imageViewHead = new platform::ImageView(view()->rect(), view());
    m_imageViewHead->setObjectName(QStringLiteral("imageView_Head"));
    m_imageViewHead->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_imageViewHead->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    showAlert();
}

void HeadImageEditViewController::showAlert()
{
    // While m_sheet is set, no second sheet is made.
    if (m_sheet)
        return;
    m_sheet = new platform::ActionSheet(QString(), this, QStringLiteral("取消"), QString(), {kTakePhoto, kChoosePhoto});
    // When there is a navigation controller the sheet is shown on its view, so it also covers the
    // bar; otherwise it is shown on this screen's view.
    m_sheet->showInView(navigationController() ? navigationController()->view() : view());
}

void HeadImageEditViewController::actionSheetClickedButtonAtIndex(platform::ActionSheet *actionSheet, int buttonIndex)
{
    const QString title = actionSheet->buttonTitleAtIndex(buttonIndex);
    // Cancel, or any title other than the two choices, leaves the screen.
    if (title != kTakePhoto && title != kChoosePhoto) {
        pop();
        return;
    }
    // The third argument is true only for "拍照".
    platform::ImagePicker::presentForScreen(this, this, title == kTakePhoto, false);
}

void HeadImageEditViewController::imagePickerDidFinishPicking(platform::ImagePicker *picker, const QImage &original,
                                                              const QImage &edited)
{
    Q_UNUSED(picker)
    Q_UNUSED(edited)
    if (original.isNull())
        return;
    m_picture = original;
    m_imageViewHead->setImage(original);
    updateBrokerHead();
}

void HeadImageEditViewController::imagePickerDidCancel(platform::ImagePicker *picker)
{
    Q_UNUSED(picker)
    platform::Animator::after(100, this, [this] { showAlert(); });
}

void HeadImageEditViewController::updateBrokerHead()
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // PNG is tried first. If saving fails or writes no bytes, the bytes are cleared and the buffer
    // is rewound so JPEG at quality 100 is written from the start. If both fail, the upload
    // carries empty data.
    if (!m_picture.save(&buffer, "PNG") || data.isEmpty()) {
        data.clear();
        buffer.seek(0);
        m_picture.save(&buffer, "JPEG", 100);
    }
    m_serverDataRequest->updateBrokerHeadWithID(MobileData::sharedInstance().userToken(), data, view());
}

void HeadImageEditViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // Only answers to the head upload are handled, and network errors show nothing.
    if (type != MaxRequestTypeUpdateBrokerPic || response.hasError())
        return;
    const ServerAnswer answer(response);
    // Only an accepted reply gets kSavedAlertTag, so only that alert pops the screen when
    // answered.
    AccountForm::showAlert(answer.replyText(), this, answer.isAccepted() ? kSavedAlertTag : 0);
}

void HeadImageEditViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    Q_UNUSED(buttonIndex)
    if (alertView->tag() == kSavedAlertTag)
        pop();
}

void HeadImageEditViewController::pop()
{
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
