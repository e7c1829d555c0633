/*
 * Runs the real-name verification screen: a scrolling form of personal, contact, bank and ID-card
 * rows, with a submit bar laid over the bottom of the navigation view. viewDidLoad builds the
 * form, then the bar, then locks rows for an approved broker, and requests the profession list.
 * ID-card photos are picked through an action sheet, scaled and uploaded as soon as they are
 * chosen. The stored photo URLs in MobileData are cleared on load, and submit needs both of them
 * set again. Server replies arrive in completeRequest, keyed by request type. A success reply
 * opens an overlay whose OK button closes the screen.
 */
#include "account/RealNameAuthViewController.h"

#include "account/AccountForm.h"
#include "buildings/UserHelperDetailViewController.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ImageScaling.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
#include "platform/SlideIn.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/Window.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"
#include "shell/UIHelper.h"

#include <QBuffer>
#include <QJsonArray>

namespace {

// Every form row is 40 points high and rows are 10 apart, so each step down the form adds 50
// points.
constexpr int kFormRowHeight = 40;
constexpr int kRowGap = 10;
// Height of the floating submit bar. The same height is added below the form so the last rows can
// scroll out from under it.
constexpr int kBarHeight = 60;
// The keyboard the form keeps its edited row clear of.
constexpr int kKeyboardHeight = 216;
// Titles for the action sheet. actionSheetClickedButtonAtIndex compares against these same strings
// to choose camera or library.
const QString kCardTakePhoto = QStringLiteral("拍照");
const QString kCardChoosePhoto = QStringLiteral("选择本地照片");

// Rows span the screen less 10 points on each side, e.g. 300 on a 320-point screen.
int rowWidth()
{
    return platform::Device::screenWidth() - 20;
}

// Encodes the picture as PNG into memory for upload. A failed save returns an empty array.
QByteArray pngData(const QImage &picture)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return data;
}

// Returns an empty string when the row or its field is missing, so submit reads such a row as
// empty.
QString fieldText(const MaxTextFieldView *row)
{
    return row && row->textField() ? row->textField()->text() : QString();
}

// The detail label holds the value of picker rows such as birthday and profession.
QString detailText(const MaxTextFieldView *row)
{
    return row && row->detailLabel() ? row->detailLabel()->text() : QString();
}

} // namespace

RealNameAuthViewController::RealNameAuthViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("实名认证"));
}

// The bar and the success overlay are parented outside this controller's view, on the navigation
// view or the window, so they are deleted here.
RealNameAuthViewController::~RealNameAuthViewController()
{
    delete m_saveViewBg;
    delete m_viewShow;
}

// --- View ---

void RealNameAuthViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget *root = view();
    setViewBackgroundColor(AccountForm::formBackground());

    // The returned y plus the bar height sets the scroll extent. A form returning 900 scrolls to
    // 960.
    const int formBottom = buildForm();
    m_myScrollView->setContentSize(QSizeF(platform::Device::screenWidth(), formBottom + kBarHeight));
    // The bar is built after the form so it is created on top of it.
    buildBottomBar();
    // An approve state whose leading integer is 2 disables the identity rows. This has to follow
    // buildForm because lockForm works on the rows it creates.
    if (JsonReader::leadingInteger(MobileData::sharedInstance().brokerInfoModel()._approveState) == 2)
        lockForm();

    // The back action holds a guarded pointer, so a tap after this controller is gone does
    // nothing.
    QPointer<RealNameAuthViewController> self(this);
    AccountForm::setBackButton(this, 30, [self] {
        if (self)
            self->backPress();
    });
    // Every request reports back through completeRequest, which switches on the request type.
    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    MobileData &data = MobileData::sharedInstance();
    // With both stored URLs cleared, submit refuses until both photos are set again on this visit.
    data.setLeftImageURL(QString());
    data.setRightImageURL(QString());
    platform::TapGestureRecognizer::attach(root, this, [this] { hideKeyboard(); });
    // Until the reply fills this list, the profession picker shows no rows.
    m_professionArray.clear();
    m_serverDataRequest->getProfessioninView(view());
}

// Lays the rows out top to bottom in the scroll content, adding 50 points per row. It returns the
// top of the agreement row, not its bottom; the 60 points added in viewDidLoad cover that 44-point
// row.
int RealNameAuthViewController::buildForm()
{
    QWidget *root = view();
    const int width = rowWidth();
    // The 64 points less leave the bottom of the view (once the navigation
    // has taken its bar off) to the submit bar laid over it.
    m_myScrollView = new platform::ScrollView(
        QRect(0, 0, platform::Device::screenWidth(), platform::Device::screenHeight() - 64), root);
    m_myScrollView->setObjectName(QStringLiteral("myScrollView"));
    m_myScrollView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    QWidget *content = m_myScrollView->contentView();

    int top = kRowGap;
    // Notice.
    auto *tipIcon = new platform::ImageView(QRect(10, top + 12, 16, 16), content);
    tipIcon->setImageNamed(QStringLiteral("ico_tips_red.png"));
    auto *tip = new platform::Label(QRect(30, top, width - 20, kFormRowHeight), content);
    tip->setFont(platform::Label::systemFont(12));
    tip->setTextColor(QColor(242, 90, 37));
    tip->setText(QStringLiteral("友情提示：只有通过实名认证才能提取佣金"));
    top += kFormRowHeight + kRowGap;

    addHeading(top, QStringLiteral("个人信息"));
    top += kFormRowHeight + kRowGap;
    m_viewRealName = addInput(top, QStringLiteral("sm_ico_name.png"), QStringLiteral("请输入真实姓名"),
                              QStringLiteral("view_realName"));
    top += kFormRowHeight + kRowGap;
    m_viewBirthday = addChoice(top, QStringLiteral("sm_ico_birth.png"), QStringLiteral("生日"), QString(),
                               kBirthdayRowTag, QStringLiteral("view_Birthday"));
    top += kFormRowHeight + kRowGap;
    m_viewGender = addInput(top, QStringLiteral("sm_ico_gender.png"), QStringLiteral("性别"),
                            QStringLiteral("view_Gender"));
    // The gender text cannot be typed into or focused; only genderChange writes it.
    m_viewGender->textField()->setReadOnly(true);
    m_viewGender->textField()->setFocusPolicy(Qt::NoFocus);
    m_genderSegment = new platform::SegmentedControl({QStringLiteral("男"), QStringLiteral("女")}, m_viewGender);
    m_genderSegment->setObjectName(QStringLiteral("genderSegment"));
    m_genderSegment->setGeometry(width - 85, 5, 80, 30);
    m_genderSegment->setTintColor(QColor(41, 184, 40));
    // No segment is selected at first, so gender stays empty and submit asks for it until one is
    // picked.
    m_genderSegment->setSelectedSegmentIndex(-1);
    connect(m_genderSegment, &platform::SegmentedControl::valueChanged, this, &RealNameAuthViewController::genderChange);
    top += kFormRowHeight + kRowGap;
    // The detail starts as "请选择"; submit sends a profession only when the detail matches a loaded
    // name.
    m_viewJob = addChoice(top, QStringLiteral("my_ico_job"), QStringLiteral("职业"), QStringLiteral("请选择"),
                          kProfessionRowTag, QStringLiteral("view_job"));
    top += kFormRowHeight + kRowGap;

    addHeading(top, QStringLiteral("联系方式"));
    top += kFormRowHeight + kRowGap;
    m_viewWeixinhao = addContact(top, QStringLiteral("my_ico_weixin"), QStringLiteral("微信号"), kWeixinRowTag,
                                 QStringLiteral("view_weixinhao"));
    top += kFormRowHeight + kRowGap;
    m_viewQQhao = addContact(top, QStringLiteral("my_ico_qq"), QStringLiteral("QQ号"), kQQRowTag,
                             QStringLiteral("view_QQhao"));
    top += kFormRowHeight + kRowGap;
    m_viewEmail = addContact(top, QStringLiteral("my_ico_email"), QStringLiteral("邮箱"), kEmailRowTag,
                             QStringLiteral("view_email"));
    top += kFormRowHeight + kRowGap;

    addHeading(top, QStringLiteral("银行账号信息"));
    top += kFormRowHeight + kRowGap;
    m_viewBankName = addInput(top, QStringLiteral("sm_ico_bankname.png"), QStringLiteral("请输入开户银行"),
                              QStringLiteral("view_BankName"));
    top += kFormRowHeight + kRowGap;
    m_viewBankNO = addInput(top, QStringLiteral("sm_ico_cardno.png"), QStringLiteral("请输入开户行账号"),
                            QStringLiteral("view_BankNO"));
    m_viewBankNO->textField()->setKeyboardType(platform::TextField::KeyboardType::NumberPad);
    top += kFormRowHeight + kRowGap;

    addHeading(top, QStringLiteral("身份证信息"));
    top += kFormRowHeight + kRowGap;
    m_viewIDNO = addInput(top, QStringLiteral("sm_ico_idno.png"), QStringLiteral("请输入身份证号码"),
                          QStringLiteral("view_IDNO"));
    m_viewIDNO->textField()->setKeyboardType(platform::TextField::KeyboardType::NumbersAndPunctuation);
    top += kFormRowHeight + kRowGap;
    // Each photo row is 80 points high plus the gap, so the pair adds 180 points.
    top = addPhotoRow(top, MaxIdCardImageTagFront);
    top = addPhotoRow(top, MaxIdCardImageTagBack);

    // Agreement.
    m_btnTermsOfUse = new platform::Button(QRect(4, top, 44, 44), content);
    m_btnTermsOfUse->setObjectName(QStringLiteral("btnTermsOfUse"));
    m_btnTermsOfUse->setImageNamed(QStringLiteral("inp_default.png"));
    m_btnTermsOfUse->setImageNamed(QStringLiteral("inp_select.png"), platform::Button::Selected);
    // The agreement starts accepted. Each tap toggles it, and submit refuses while it is cleared.
    m_btnTermsOfUse->setSelected(true);
    connect(m_btnTermsOfUse, &platform::Button::clicked, this, &RealNameAuthViewController::termsOfUsePress);
    // "我同意 “认证经纪人协议”" with the agreement's name in orange.
    int x = 48;
    const QList<QPair<QString, QColor>> parts = {{QStringLiteral("我同意 “"), QColor(136, 136, 136)},
                                                 {QStringLiteral("认证经纪人协议"), QColor(235, 92, 33)},
                                                 {QStringLiteral("”"), QColor(136, 136, 136)}};
    // Each piece is sized to its own text and placed right after the previous one, so x ends at
    // the sentence's right edge.
    for (const auto &part : parts) {
        auto *piece = new platform::Label(QRect(x, top, 10, 44), content);
        piece->setFont(platform::Label::systemFont(14));
        piece->setTextColor(part.second);
        piece->setText(part.first);
        piece->resize(piece->sizeThatFits(QSize(width, 44)).width(), 44);
        x += piece->width();
    }
    // A button over the three labels, from x 48 to the end of the last piece, makes the whole
    // sentence open the agreement.
    const QRect termsFrame(48, top, x - 48, 44);
    auto *termsButton = new platform::Button(termsFrame, content);
    termsButton->setObjectName(QStringLiteral("termsButton"));
    connect(termsButton, &platform::Button::clicked, this, &RealNameAuthViewController::termsOfUseLabelPress);
    return top;
}

platform::Label *RealNameAuthViewController::addHeading(int top, const QString &text)
{
    auto *heading = new platform::Label(QRect(10, top, rowWidth(), kFormRowHeight), m_myScrollView->contentView());
    heading->setFont(platform::Label::boldSystemFont(14));
    heading->setTextColor(QColor(130, 130, 130));
    heading->setText(text);
    return heading;
}

MaxTextFieldView *RealNameAuthViewController::addInput(int top, const QString &icon, const QString &placeholder,
                                                      const QString &name)
{
    MaxTextFieldView *row = AccountForm::addInputRow(m_myScrollView->contentView(), QRect(10, top, rowWidth(), kFormRowHeight),
                                                     icon, placeholder, false, this);
    row->setObjectName(name);
    return row;
}

MaxTextFieldView *RealNameAuthViewController::addChoice(int top, const QString &icon, const QString &label,
                                                       const QString &detail, int tag, const QString &name)
{
    MaxTextFieldView *row = MaxTextFieldView::withIconAndDetail(QRect(10, top, rowWidth(), kFormRowHeight), icon, label,
                                                                detail, m_myScrollView->contentView());
    row->setObjectName(name);
    row->setTag(tag);
    row->setDelegate(this);
    UIHelper::setCustomerBoardTextFieldStyle(row);
    return row;
}

MaxTextFieldView *RealNameAuthViewController::addContact(int top, const QString &icon, const QString &label, int tag,
                                                        const QString &name)
{
    MaxTextFieldView *row = MaxTextFieldView::withIconAndValue(QRect(10, top, rowWidth(), kFormRowHeight), icon, label,
                                                               QStringLiteral("未设置"), m_myScrollView->contentView());
    row->setObjectName(name);
    row->setTag(tag);
    row->setDelegate(this);
    UIHelper::setCustomerBoardTextFieldStyle(row);
    return row;
}

// Builds one side of the ID-card pair: a tappable upload box on the left and the sample picture on
// the right, which later shows the chosen photo. half is rowWidth / 2 - 5, so with a 300 row the
// parts are 145 + 10 + 145 = 300.
int RealNameAuthViewController::addPhotoRow(int top, int tag)
{
    const bool front = tag == MaxIdCardImageTagFront;
    const int half = rowWidth() / 2 - 5;
    auto *box = new platform::View(QRect(10, top, half, 80), m_myScrollView->contentView());
    UIHelper::setCustomerBoardTextFieldStyle(box);
    auto *button = new platform::Button(QRect(0, 0, half, 80), box);
    button->setObjectName(front ? QStringLiteral("idCardFrontButton") : QStringLiteral("idCardBackButton"));
    button->setTitle(front ? QStringLiteral("点击上传(正面)") : QStringLiteral("点击上传(反面)"));
    button->setTitleColor(QColor(90, 90, 90));
    // The tag is captured so the press knows which side of the card it is for.
    connect(button, &platform::Button::clicked, this, [this, tag] { idCardImagePress(tag); });
    auto *example = new platform::ImageView(QRect(10 + half + 10, top, half, 80), m_myScrollView->contentView());
    example->setObjectName(front ? QStringLiteral("idCardFrontImg_example") : QStringLiteral("idCardBackImg_example"));
    example->setImageNamed(front ? QStringLiteral("sm_idcard_a.jpg") : QStringLiteral("sm_idcard_b.jpg"));
    example->setContentMode(platform::ContentMode::ScaleAspectFit);
    UIHelper::setCustomerBoardTextFieldStyle(example);
    if (front) {
        m_idCardFrontImg = box;
        m_idCardFrontButton = button;
        m_idCardFrontImgExample = example;
    } else {
        m_idCardBackImg = box;
        m_idCardBackButton = button;
        m_idCardBackImgExample = example;
    }
    return top + 80 + kRowGap;
}

// The bar goes on the navigation view when there is one, so it does not scroll with the form. It
// is hidden while another screen is pushed and shown again by the back hooks.
void RealNameAuthViewController::buildBottomBar()
{
    platform::NavigationController *navigation = navigationController();
    QWidget *host = navigation ? navigation->view() : view();
    m_saveViewBg = new platform::View(QRect(0, host->height() - kBarHeight, platform::Device::screenWidth(), kBarHeight),
                                      host);
    m_saveViewBg->setObjectName(QStringLiteral("saveViewBg"));
    m_saveViewBg->setBackgroundColor(QColor(0, 0, 0, 77));
    auto *submit = AccountForm::addActionButton(m_saveViewBg, QRect(10, 10, rowWidth(), 40), QStringLiteral("提交"));
    submit->setObjectName(QStringLiteral("submitButton"));
    connect(submit, &platform::Button::clicked, this, &RealNameAuthViewController::submitPress);
    m_saveViewBg->show();
    m_saveViewBg->raise();
}

// Disables the name, birthday, gender, ID, photo, bank and WeChat rows. QQ, email and profession
// are left as they are, and null entries are skipped.
void RealNameAuthViewController::lockForm()
{
    m_locked = true;
    for (QWidget *w : {static_cast<QWidget *>(m_viewRealName), static_cast<QWidget *>(m_viewBirthday),
                       static_cast<QWidget *>(m_genderSegment), static_cast<QWidget *>(m_viewIDNO),
                       static_cast<QWidget *>(m_idCardFrontButton), static_cast<QWidget *>(m_idCardBackButton),
                       static_cast<QWidget *>(m_viewBankName), static_cast<QWidget *>(m_viewBankNO),
                       static_cast<QWidget *>(m_viewWeixinhao)})
        if (w)
            w->setEnabled(false);
}

// --- Form actions ---

void RealNameAuthViewController::hideKeyboard()
{
    // Only these four free-text rows are told to end editing. The contact and picker rows are
    // changed through dialogs.
    AccountForm::endEditing({m_viewRealName, m_viewBankName, m_viewBankNO, m_viewIDNO});
}

// Segment 0 writes 男 and segment 1 writes 女. Any other index, such as -1, leaves the text
// unchanged.
void RealNameAuthViewController::genderChange(int index)
{
    if (index == 0)
        m_viewGender->textField()->setText(QStringLiteral("男"));
    else if (index == 1)
        m_viewGender->textField()->setText(QStringLiteral("女"));
}

// Handles a tap on a picker or contact row by the tag set in addChoice or addContact. The keyboard
// is closed first.
void RealNameAuthViewController::pressMaxTextFieldWithViewTag(int tag)
{
    hideKeyboard();
    switch (tag) {
    case kBirthdayRowTag: {
        auto *picker = new MaxDatePickView(QRect(QPoint(0, 0), platform::Device::screenSize()), this);
        picker->show();
        break;
    }
    case kProfessionRowTag: {
        // Each profession becomes a row with an empty key and the name as its value; selectedIndex
        // uses only the value.
        QList<QVariantMap> rows;
        for (const QString &name : std::as_const(m_professionArray))
            rows.append({{QStringLiteral("key"), QString("")}, {QStringLiteral("value"), name}});
        auto *selection = new SelectionViewController;
        selection->setTitle(QStringLiteral("选择职业"));
        selection->setSelectionArray(rows);
        selection->setDelegate(this);
        // The bar stays hidden while the list is pushed, until SelectionViewControllerBackPress
        // shows it again.
        if (m_saveViewBg)
            m_saveViewBg->hide();
        if (navigationController())
            navigationController()->pushViewController(selection, true);
        else
            delete selection;
        break;
    }
    case kWeixinRowTag:
    case kQQRowTag:
    case kEmailRowTag: {
        // One dialog title per contact row. The dialog opens with the row's current text and
        // carries the tag, so the OK callback writes back to the same row.
        static const QMap<int, QString> titles = {
            {kWeixinRowTag, QStringLiteral("微信号")}, {kQQRowTag, QStringLiteral("QQ号")}, {kEmailRowTag, QStringLiteral("邮箱")}};
        auto *dialog = new zovoSingleTextFieldAlertView(QRect(QPoint(0, 0), platform::Device::screenSize()),
                                                        titles.value(tag), this, fieldText(contactRow(tag)));
        dialog->setTag(tag);
        dialog->show();
        break;
    }
    default:
        break;
    }
}

// Any tag other than the three contact tags gives null, which callers treat as no row.
MaxTextFieldView *RealNameAuthViewController::contactRow(int tag) const
{
    switch (tag) {
    case kWeixinRowTag: return m_viewWeixinhao;
    case kQQRowTag: return m_viewQQhao;
    case kEmailRowTag: return m_viewEmail;
    default: return nullptr;
    }
}

void RealNameAuthViewController::dateSelected(const QString &date)
{
    if (m_viewBirthday && m_viewBirthday->detailLabel())
        m_viewBirthday->detailLabel()->setText(date);
}

// Only the chosen value is shown; submit later checks it against the loaded list.
void RealNameAuthViewController::selectedIndex(int index, const QString &key, const QString &value)
{
    Q_UNUSED(index)
    Q_UNUSED(key)
    if (m_viewJob && m_viewJob->detailLabel())
        m_viewJob->detailLabel()->setText(value);
}

void RealNameAuthViewController::SelectionViewControllerBackPress()
{
    if (m_saveViewBg)
        m_saveViewBg->show();
}

// An alert whose tag is not a contact tag changes nothing.
void RealNameAuthViewController::clickOKButtonWithTextFieldText(const QString &text,
                                                                zovoSingleTextFieldAlertView *alertView)
{
    if (MaxTextFieldView *row = contactRow(alertView->tag()))
        row->textField()->setText(text);
}

void RealNameAuthViewController::termsOfUsePress()
{
    m_btnTermsOfUse->setSelected(!m_btnTermsOfUse->isSelected());
}

// Opens the agreement text and hides the bar while it is up;
// userHelperDetailViewControllerBackButtonWillPress shows the bar again. Without navigation the
// tap does nothing.
void RealNameAuthViewController::termsOfUseLabelPress()
{
    platform::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    if (m_saveViewBg)
        m_saveViewBg->hide();
    auto *terms = new UserHelperDetailViewController;
    terms->setViewType(MaxUserHelperDetailViewTypeTerms);
    terms->setDelegate(this);
    navigation->pushViewController(terms, true);
}

void RealNameAuthViewController::userHelperDetailViewControllerBackButtonWillPress()
{
    if (m_saveViewBg)
        m_saveViewBg->show();
}

// --- ID-card photos ---

void RealNameAuthViewController::idCardImagePress(int tag)
{
    // Remembers which side is being picked; the picker callback uses it to place the image and to
    // tag the upload.
    m_isLeftImage = tag;
    auto *sheet = new platform::ActionSheet(QString(), this, QStringLiteral("取消"), QString(), {kCardTakePhoto, kCardChoosePhoto});
    sheet->showInView(navigationController() ? navigationController()->view() : view());
}

void RealNameAuthViewController::actionSheetClickedButtonAtIndex(platform::ActionSheet *actionSheet, int buttonIndex)
{
    const QString title = actionSheet->buttonTitleAtIndex(buttonIndex);
    // Cancel, or any other title, does nothing. Otherwise the camera is used only for the
    // take-photo title.
    if (title != kCardTakePhoto && title != kCardChoosePhoto)
        return;
    platform::ImagePicker::presentForScreen(this, this, title == kCardTakePhoto, true);
}

void RealNameAuthViewController::imagePickerDidFinishPicking(platform::ImagePicker *picker, const QImage &original,
                                                             const QImage &edited)
{
    Q_UNUSED(picker)
    Q_UNUSED(original)
    if (edited.isNull())
        return;
    // The picture is scaled to a width of 200 before it is shown and uploaded.
    const QImage scaled = platform::ImageScaling::scaledToWidth(edited, 200);
    // Only the back tag fills the right image. Any other value is treated as the front.
    if (m_isLeftImage == MaxIdCardImageTagBack) {
        m_imgRight = scaled;
        m_idCardBackImgExample->setImage(scaled);
    } else {
        m_imgLeft = scaled;
        m_idCardFrontImgExample->setImage(scaled);
    }
    // Each picked photo is uploaded at once, tagged with its side. If the upload is refused,
    // completeRequest shows the message.
    m_serverDataRequest->updateBrokerWithImage(pngData(scaled), view(), m_isLeftImage);
}

void RealNameAuthViewController::imagePickerDidCancel(platform::ImagePicker *picker)
{
    Q_UNUSED(picker)
}

// --- Submission ---

void RealNameAuthViewController::submitPress()
{
    hideKeyboard();
    MobileData &data = MobileData::sharedInstance();
    const QString name = fieldText(m_viewRealName);
    const QString birthday = detailText(m_viewBirthday);
    const QString gender = fieldText(m_viewGender);
    const QString bankName = fieldText(m_viewBankName);
    const QString bankNo = fieldText(m_viewBankNO);
    const QString idNo = fieldText(m_viewIDNO);
    if (!AccountForm::passes({{name.isEmpty(), QStringLiteral("请输入姓名")},
                              {birthday.isEmpty(), QStringLiteral("请输入生日")},
                              {gender.isEmpty(), QStringLiteral("请选择性别")},
                              {bankName.isEmpty(), QStringLiteral("请输入开户银行")},
                              {bankNo.isEmpty(), QStringLiteral("请输入开户银行账号")},
                              {idNo.isEmpty(), QStringLiteral("请输入身份证信息")},
                              {data.leftImageURL().isEmpty() || data.rightImageURL().isEmpty(),
                               QStringLiteral("请完整上传身份证照片或者重新上传身份证照片")},
                              {!m_btnTermsOfUse->isSelected(), QStringLiteral("请先同意\"认证经纪人协议\"")}}))
        return;
    // No profession picked: the row still shows "请选择", which is not a profession.
    QString profession = detailText(m_viewJob);
    if (!m_professionArray.contains(profession))
        profession = QString("");
    // QQ, WeChat and email are not checked; each is sent as its row's text.
    m_serverDataRequest->brokerRealInfoWithBrokerId(data.userToken(), name, bankNo, bankName, data.leftImageURL(),
                                                    data.rightImageURL(), idNo, gender, fieldText(m_viewQQhao),
                                                    fieldText(m_viewWeixinhao), profession, fieldText(m_viewEmail),
                                                    view());
}

// Replies with a transport error are dropped with no message. Other replies are handled by request
// type.
void RealNameAuthViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    if (response.hasError())
        return;
    const ServerAnswer answer(response);
    switch (type) {
    // The list is replaced only when the reply is accepted, so a refusal keeps the previous list,
    // which is empty after viewDidLoad.
    case MaxRequestTypeGetProfession:
        if (answer.isAccepted()) {
            m_professionArray.clear();
            const QJsonArray names = answer.objValueArray();
            for (const QJsonValue &name : names)
                m_professionArray.append(JsonReader::text(name));
        } else {
            MaxCommonHelper::showTextOnlyHUDWithMessage(answer.refusalText());
        }
        break;
    case MaxRequestTypeUpload:
        if (!answer.isAccepted())
            AccountForm::showAlert(answer.refusalText());
        break;
    // On acceptance, other screens are told to reload their info before the success panel opens.
    case MaxRequestTypeBrokerRealInfo:
        if (answer.isAccepted()) {
            platform::NotificationCenter::defaultCenter().postNotification(
                QStringLiteral("reloadMyInfoHomeData_notification"));
            showSuccess();
        } else {
            AccountForm::showAlert(answer.refusalText());
        }
        break;
    default:
        break;
    }
}

// Covers the key window, or failing that this view's window, with a dim overlay. It holds a
// 200-point panel centred vertically: y = (800 - 200) / 2 = 300 on an 800-high window. Any earlier
// overlay is deleted first, so only one exists.
void RealNameAuthViewController::showSuccess()
{
    QWidget *window = platform::Window::keyWindow();
    if (!window)
        window = view()->window();
    delete m_viewShow;
    auto *overlay = new platform::View(QRect(QPoint(0, 0), window->size()), window);
    overlay->setObjectName(QStringLiteral("viewShow"));
    overlay->setBackgroundColor(QColor(0, 0, 0, 77));
    m_viewShow = overlay;
    const int panelWidth = window->width() - 20;
    auto *panel = new platform::View(QRect(10, (window->height() - 200) / 2, panelWidth, 200), overlay);
    panel->setBackgroundColor(Qt::white);
    panel->setCornerRadius(5);
    auto *title = new platform::Label(QRect(0, 20, panelWidth, 24), panel);
    title->setFont(platform::Label::boldSystemFont(20));
    title->setTextAlignment(Qt::AlignCenter);
    title->setText(QStringLiteral("提示"));
    auto *icon = new platform::ImageView(QRect(15, 66, 32, 32), panel);
    icon->setImageNamed(QStringLiteral("pop_ico_ok.png"));
    auto *message = new platform::Label(QRect(55, 56, panelWidth - 65, 52), panel);
    message->setFont(platform::Label::systemFont(15));
    message->setNumberOfLines(2);
    message->setText(QStringLiteral("恭喜您提交成功，\n我们将在1～3个工作日进行审核。"));
    auto *line = new platform::View(QRect(0, 118, panelWidth, 1), panel);
    line->setBackgroundColor(QColor(178, 178, 178));
    auto *ok = new platform::Button(QRect(20, 132, panelWidth - 40, 50), panel);
    ok->setObjectName(QStringLiteral("successOKButton"));
    ok->setTitle(QStringLiteral("确定"));
    ok->setTitleColor(Qt::white);
    ok->setBackgroundColor(QColor(27, 186, 21));
    ok->setCornerRadius(5);
    connect(ok, &platform::Button::clicked, this, &RealNameAuthViewController::successOKPress);
    overlay->show();
    overlay->raise();
}

// The overlay is deleted later because the OK button inside it is still emitting this click. Then
// the close notification is posted and the screen closes.
void RealNameAuthViewController::successOKPress()
{
    if (m_viewShow)
        m_viewShow->deleteLater();
    m_viewShow = nullptr;
    platform::NotificationCenter::defaultCenter().postNotification(
        QStringLiteral("closePersonalSetMainView_notification"));
    close();
}

// --- Keyboard avoidance ---

bool RealNameAuthViewController::textFieldShouldReturn(platform::TextField *textField)
{
    textField->resignFirstResponder();
    return true;
}

// Keeps the edited row clear of a 216-point keyboard. The field's parent is taken as the row, and
// its geometry is compared with the current scroll offset.
void RealNameAuthViewController::textFieldDidBeginEditing(platform::TextField *textField)
{
    m_currentTextfield = textField;
    m_currentTextfieldParent = textField->parentWidget();
    QWidget *row = m_currentTextfieldParent;
    if (!row || !m_myScrollView)
        return;
    const int k = kKeyboardHeight;
    const int viewHeight = view()->height();
    const double offset = m_myScrollView->contentOffset().y();
    // If the row's bottom, less the offset, is above the keyboard top, nothing changes. Example:
    // view 568, offset 0, row bottom 300 < 352, so it returns here.
    if (row->geometry().bottom() + 1 - offset < viewHeight - k)
        return;
    // Otherwise an inset as tall as the keyboard lets the content scroll past its end.
    m_myScrollView->setContentInset(QMarginsF(0, 0, 0, k));
    // Scrolls only when the row's top is outside the area above the keyboard, and then puts the
    // top 216 points below the view top. A row at y 400 with offset 0 and view 568 lies outside
    // 352, so the offset becomes 184.
    if (!QRect(0, 0, view()->width(), viewHeight - k).contains(row->pos() - QPoint(0, int(offset))))
        m_myScrollView->setContentOffset(QPointF(0, row->y() - k), true);
}

// Ending an edit forgets the field and removes the keyboard inset.
void RealNameAuthViewController::textFieldDidEndEditing(platform::TextField *textField)
{
    Q_UNUSED(textField)
    m_currentTextfield = nullptr;
    m_currentTextfieldParent = nullptr;
    if (m_myScrollView)
        m_myScrollView->setContentInset(QMarginsF());
}

// --- Closing ---

void RealNameAuthViewController::backPress()
{
    close();
}

// Closes at most once. The delegate is told first, and it may destroy this controller; the guarded
// pointer catches that before any member is touched. Then the bar is removed, and a slid-in
// navigation slides out to the right.
void RealNameAuthViewController::close()
{
    if (m_closing)
        return;
    m_closing = true;
    QPointer<RealNameAuthViewController> self(this);
    if (RealNameAuthViewControllerDelegate *d = m_delegate.get())
        d->willDismissRealNameAuthViewController();
    if (!self)
        return;
    // The bar lives on the navigation view, not this controller's view, so it is removed here.
    delete m_saveViewBg;
    platform::NavigationController *navigation = navigationController();
    if (navigation && platform::SlideIn::isSlidIn(navigation))
        platform::SlideIn::close(navigation, platform::SlideIn::Exit::ToRight);
}
