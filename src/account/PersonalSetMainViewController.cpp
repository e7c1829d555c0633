/*
 * Builds the broker settings page from the shared MobileData broker record and handles its row
 * taps, head-picture change and sign-out. viewDidLoad lays out the head box, the nickname row, an
 * account box (the password row, plus the real-name row for a Broker) and a sign-out button, then
 * creates the server request with this page as delegate and listens for the close notification.
 * viewWillAppear refreshes the nickname text every time the page appears. A picked head picture is
 * shown and stored in MobileData at once, then uploaded; a connection error or refusal puts back
 * what m_headBefore saved. Sign-out shows a progress HUD and leaves the work to AccountChange,
 * dismissing the page only when its callback says so.
 */
#include "account/PersonalSetMainViewController.h"

#include "account/AccountForm.h"
#include "account/NickNameEditViewController.h"
#include "account/PasswordEditViewController.h"
#include "account/RealNameAuthViewController.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ImageScaling.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/SlideIn.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/AccountChange.h"
#include "shell/ServerAnswer.h"
#include "shell/UIHelper.h"

#include <QBuffer>

namespace {

const QString kDefaultHeadPicture = QStringLiteral("userimg_default.png");
const QString kHeadTakePhoto = QStringLiteral("拍照");
const QString kHeadChoosePhoto = QStringLiteral("选择本地照片");

// The picture as PNG, or as JPEG at full quality when PNG gives nothing.
QByteArray encodePicture(const QImage &picture)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG") || data.isEmpty()) {
        data.clear();
        buffer.seek(0);
        picture.save(&buffer, "JPEG", 100);
    }
    return data;
}

} // namespace

PersonalSetMainViewController::PersonalSetMainViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("个人设置"));
}

PersonalSetMainViewController::~PersonalSetMainViewController() = default;

QString PersonalSetMainViewController::displayName()
{
    // While the approval state reads 1 (the state shown as "待审核") the phone is shown instead of
    // the name; otherwise the name, falling back to the phone when the name is empty.
    const BrokerInfoModel &model = MobileData::sharedInstance().brokerInfoModel();
    if (JsonReader::leadingInteger(model._approveState) == 1)
        return model._mphone;
    return model._name.isEmpty() ? model._mphone : model._name;
}

QString PersonalSetMainViewController::realNameStateText()
{
    // Only states 1, -1 and 2 have text; any other value leaves the real-name row's detail empty.
    switch (JsonReader::leadingInteger(MobileData::sharedInstance().brokerInfoModel()._approveState)) {
    case 1: return QStringLiteral("待审核");
    case -1: return QStringLiteral("审核未通过");
    case 2: return QStringLiteral("已认证");
    default: return QString();
    }
}

// --- View ---

void PersonalSetMainViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget *root = view();
    setViewBackgroundColor(AccountForm::formBackground());
    QPointer<PersonalSetMainViewController> self(this);
    AccountForm::setBackButton(this, 25, [self] {
        if (self)
            self->backPress();
    });

    // Every box is inset by 10 on each side, so its width is the screen width less 20. The broker
    // flag decides whether the real-name row exists at all.
    const int width = platform::Device::screenWidth() - 20;
    const bool broker = MobileData::sharedInstance().brokerType() == MaxAccountType::Broker;

    // 1. Head box.
    auto *headBox = new platform::View(QRect(10, 10, width, 100), root);
    headBox->setObjectName(QStringLiteral("headBox"));
    UIHelper::setCustomerBoardTextFieldStyle(headBox);
    m_imageHead = new platform::ImageView(QRect(15, 15, 70, 70), headBox);
    m_imageHead->setObjectName(QStringLiteral("imageHead"));
    m_imageHead->setCornerRadius(20);
    m_imageHead->setClipsToBounds(true);
    m_nameLabel = new platform::Label(QRect(100, 25, width - 130, 24), headBox);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setFont(platform::Label::boldSystemFont(16));
    auto *change = new platform::Label(QRect(100, 55, width - 130, 20), headBox);
    change->setFont(platform::Label::boldSystemFont(14));
    change->setTextColor(QColor(150, 150, 150));
    change->setText(QStringLiteral("修改头像"));
    auto *arrow = new platform::ImageView(QRect(width - 20, 42, 8, 16), headBox);
    arrow->setImageNamed(QStringLiteral("ico_readmore.png"));
    // A tap anywhere in the head box opens the photo sheet through viewSection0Event.
    platform::TapGestureRecognizer::attach(headBox, this, [this] { viewSection0Event(); });

    // 2. Nickname box.
    m_viewNickName = MaxTextFieldView::withIconAndDetail(QRect(10, 120, width, 44),
                                                         QStringLiteral("login_ico_nickname.png"),
                                                         QStringLiteral("昵称"),
                                                         MobileData::sharedInstance().brokerInfoModel()._screenName, root);
    m_viewNickName->setObjectName(QStringLiteral("view_nickName"));
    // pressMaxTextFieldWithViewTag tells the rows apart by their tags; it reaches this page
    // because this page is each row's delegate.
    m_viewNickName->setTag(kNickNameRowTag);
    m_viewNickName->setDelegate(this);
    UIHelper::setCustomerBoardTextFieldStyle(m_viewNickName);

    // 3. Account box: password, and for a broker of type "0" the real-name row.
    const int accountHeight = broker ? 88 : 44;
    auto *accountBox = new platform::View(QRect(10, 174, width, accountHeight), root);
    UIHelper::setCustomerBoardTextFieldStyle(accountBox);
    m_viewPassword = MaxTextFieldView::withIconAndDetail(QRect(0, 0, width, 44), QStringLiteral("my_ico_password.png"),
                                                         QStringLiteral("修改密码"), QString(), accountBox);
    m_viewPassword->setObjectName(QStringLiteral("view_password"));
    m_viewPassword->setTag(kPasswordRowTag);
    m_viewPassword->setDelegate(this);
    if (broker) {
        auto *separator = new platform::View(QRect(10, 44, width - 20, 1), accountBox);
        separator->setBackgroundColor(QColor(232, 232, 232));
        m_viewRealName = MaxTextFieldView::withIconAndDetail(QRect(0, 44, width, 44), QStringLiteral("my_ico_sm.png"),
                                                             QStringLiteral("实名认证"), realNameStateText(), accountBox);
        m_viewRealName->setObjectName(QStringLiteral("view_realName"));
        m_viewRealName->setTag(kRealNameRowTag);
        m_viewRealName->setDelegate(this);
        // detailLabel can be null, so it is checked before the state text is coloured red.
        if (platform::Label *detail = m_viewRealName->detailLabel())
            detail->setTextColor(Qt::red);
    }

    auto *logout = new platform::Button(QRect(10, 174 + accountHeight + 20, width, 40), root);
    logout->setObjectName(QStringLiteral("logoutButton"));
    logout->setTitle(QStringLiteral("退出登录"));
    logout->setTitleColor(Qt::white);
    logout->setBackgroundColor(AccountForm::actionColor());
    logout->setBorderColor(QColor(255, 161, 120));
    logout->setBorderWidth(2);
    logout->setCornerRadius(20);
    // Sign-out does not start at once: logoutPress first asks for confirmation through an alert.
    connect(logout, &platform::Button::clicked, this, &PersonalSetMainViewController::logoutPress);

    // The name label and head picture are filled once here; only the nickname is refreshed on
    // later appearances.
    showHeadPicture();
    m_nameLabel->setText(displayName());

    // Created on each view load. Each answer reaches completeRequest, which acts only on the
    // head-upload type.
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    // Other code can post this notification to close the page; the handler dismisses it the same
    // way as the back button.
    platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("closePersonalSetMainView_notification"), this,
        &PersonalSetMainViewController::closePersonalSetMainView_notification);
}

void PersonalSetMainViewController::showHeadPicture()
{
    // Order of choice: a server photo URL is loaded through the image cache with the default
    // picture as fallback; failing that, a locally changed head image; failing that, the bundled
    // default.
    MobileData &data = MobileData::sharedInstance();
    const QString photo = data.brokerInfoModel()._photosrc;
    if (!photo.isEmpty())
        data.imageCacheWithURL(photo, m_imageHead, kDefaultHeadPicture);
    else if (!data.headImage().isNull() && data.changedHeadPic())
        m_imageHead->setImage(data.headImage());
    else
        m_imageHead->setImageNamed(kDefaultHeadPicture);
}

void PersonalSetMainViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // Runs on every appearance, so the nickname row picks up any change to the stored screen name
    // made while another page was on top.
    reloadData();
}

void PersonalSetMainViewController::reloadData()
{
    if (m_viewNickName && m_viewNickName->detailLabel())
        m_viewNickName->detailLabel()->setText(MobileData::sharedInstance().brokerInfoModel()._screenName);
}

void PersonalSetMainViewController::backPress()
{
    dismissViewController(true);
}

void PersonalSetMainViewController::closePersonalSetMainView_notification()
{
    dismissViewController(true);
}

// --- Rows ---

void PersonalSetMainViewController::pressMaxTextFieldWithViewTag(int tag)
{
    // Rows open their pages only inside a navigation controller; without one a tap does nothing.
    platform::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    switch (tag) {
    case kNickNameRowTag:
        navigation->pushViewController(new NickNameEditViewController, true);
        break;
    case kPasswordRowTag:
        navigation->pushViewController(new PasswordEditViewController, true);
        break;
    case kRealNameRowTag: {
        // The real-name row is disabled while its page slides in and is enabled again by the
        // slide-in's callback, so a second tap is not taken meanwhile. The guarded copy covers the
        // row being gone by the time the callback runs.
        QPointer<MaxTextFieldView> row = m_viewRealName;
        if (row)
            row->setUserInteractionEnabled(false);
        platform::SlideIn::showInNavigation(new RealNameAuthViewController, navigation, [row] {
            if (row)
                row->setUserInteractionEnabled(true);
        });
        break;
    }
    default:
        break;
    }
}

// --- Head picture ---

void PersonalSetMainViewController::viewSection0Event()
{
    // Only one sheet at a time, and no new pick while an upload is out. m_sheet becomes null by
    // itself once the sheet object is destroyed.
    if (m_sheet || m_uploading)
        return;
    auto *sheet = new platform::ActionSheet(QString(), this, QStringLiteral("取消"), QString(), {kHeadTakePhoto, kHeadChoosePhoto});
    m_sheet = sheet;
    // Shown over the navigation controller's view when there is one, so the sheet covers the whole
    // stack.
    sheet->showInView(navigationController() ? navigationController()->view() : view());
}

void PersonalSetMainViewController::actionSheetClickedButtonAtIndex(platform::ActionSheet *actionSheet, int buttonIndex)
{
    const QString title = actionSheet->buttonTitleAtIndex(buttonIndex);
    // Buttons are matched by title, so cancel and any other button are ignored; the take-photo
    // title selects the camera.
    if (title != kHeadTakePhoto && title != kHeadChoosePhoto)
        return;
    platform::ImagePicker::presentForScreen(this, this, title == kHeadTakePhoto, true);
}

void PersonalSetMainViewController::imagePickerDidFinishPicking(platform::ImagePicker *picker, const QImage &original,
                                                                const QImage &edited)
{
    Q_UNUSED(picker)
    Q_UNUSED(original)
    if (edited.isNull() || edited.width() <= 0)
        return;
    MobileData &data = MobileData::sharedInstance();
    // The snapshot is taken before anything changes, so restoreHeadPicture can put back exactly
    // what was shown and stored.
    m_headBefore = {m_imageHead->image(), data.headImage(), data.changedHeadPic()};
    // The view and the upload use the copy scaled to 200 wide, while MobileData keeps the full
    // edited picture.
    m_uploadImage = platform::ImageScaling::scaledToWidth(edited, 200);
    m_imageHead->setImage(m_uploadImage);
    data.setHeadImage(edited);
    data.setChangedHeadPic(true);
    uploadHeadPicture();
}

void PersonalSetMainViewController::imagePickerDidCancel(platform::ImagePicker *picker)
{
    // A cancelled pick leaves the picture and the stored state as they were.
    Q_UNUSED(picker)
}

void PersonalSetMainViewController::uploadHeadPicture()
{
    // m_uploading stays true until headUploadAnswered runs, and the sheet stays blocked until
    // then.
    m_uploading = true;
    m_serverDataRequest->updateBrokerHeadWithID(MobileData::sharedInstance().userToken(), encodePicture(m_uploadImage),
                                                view());
}

void PersonalSetMainViewController::headUploadAnswered(const platform::HttpResponse &response)
{
    // A transport error and a refusal both restore the old picture; only the message differs (a
    // fixed connection text, or the server's refusal text in an alert). An accepted answer keeps
    // the new picture.
    m_uploading = false;
    if (response.hasError()) {
        restoreHeadPicture();
        MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("服务器连接出错啦"));
        return;
    }
    const ServerAnswer answer(response);
    if (answer.isAccepted())
        return;
    restoreHeadPicture();
    AccountForm::showAlert(answer.refusalText());
}

void PersonalSetMainViewController::restoreHeadPicture()
{
    // MobileData is restored even when the image view is gone; the view is updated only if it
    // still exists.
    MobileData &data = MobileData::sharedInstance();
    data.setHeadImage(m_headBefore.stored);
    data.setChangedHeadPic(m_headBefore.changed);
    if (m_imageHead)
        m_imageHead->setImage(m_headBefore.shown);
}

// --- Answers ---

void PersonalSetMainViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    // Only the head-picture upload answer is handled here; answers of any other type are ignored.
    if (type == MaxRequestTypeUpdateBrokerPic)
        headUploadAnswered(response);
}

// --- Sign-out ---

void PersonalSetMainViewController::logoutPress()
{
    // alertViewClickedButtonAtIndex checks the button titles by text, so the wording here and
    // there must stay the same.
    auto *alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("是否退出当前账号"), this, QString(),
                                          {QStringLiteral("确认"), QStringLiteral("取消")});
    alert->setTag(kSignOutAlertTag);
    alert->show();
}

void PersonalSetMainViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    // Answers from any other alert, and any button but the confirm one, are ignored.
    if (alertView->tag() != kSignOutAlertTag || alertView->buttonTitleAtIndex(buttonIndex) != QStringLiteral("确认"))
        return;
    if (m_HUD)
        return; // a sign-out is running
    // The HUD doubles as the in-progress flag: hideHUD clears it when AccountChange reports back.
    m_HUD = new platform::ProgressHUD(view());
    m_HUD->setDelegate(this);
    m_HUD->setLabelText(QStringLiteral("正在退出登录,等稍后..."));
    m_HUD->show();
    // The sign-out runs to its end whatever becomes of this page; the page
    // only shows it.
    AccountChange::shared().signOut(AccountChange::SignOutKind::Broker, this, [this](bool leave) {
        // The callback always hides the HUD; leave decides whether the page also goes away.
        hideHUD();
        if (leave)
            dismissViewController(true);
    });
}

void PersonalSetMainViewController::hideHUD()
{
    // The HUD is asked to hide and is deleted later in hudWasHidden. The pointer is cleared now so
    // that the next confirmation can start a sign-out.
    if (m_HUD)
        m_HUD->hide(true);
    m_HUD = nullptr;
}

void PersonalSetMainViewController::hudWasHidden(platform::ProgressHUD *hud)
{
    // deleteLater waits until control is back in the event loop, since this call comes from the
    // HUD itself.
    hud->deleteLater();
}
