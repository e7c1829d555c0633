/*
 * Builds a form for adding a member, or a read-only view of one member. viewDidLoad picks the mode
 * from whether a member record was set, then lays out the input rows in a scroll view. In view
 * mode it fills the rows and disables them; in add mode it may first fetch and store the
 * organization's details. registerButtonClicked checks the input and sends the add request.
 * completeRequest then shows an alert, whose buttons either leave the page or clear the form for
 * the next member. The text field delegate calls drive KeyboardShift.
 */
#include "organization/AddSubOrganizationViewController.h"

#include "account/AccountForm.h"
#include "account/KeyboardShift.h"
#include "organization/OrganizationScreen.h"
#include "organization/OrganizationSummaryRecord.h"
#include "platform/Button.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ServerAnswer.h"
#include "widgets/MaxTextFieldView.h"

#include <QJsonValue>
#include <QWidget>

AddSubOrganizationViewController::AddSubOrganizationViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

AddSubOrganizationViewController::~AddSubOrganizationViewController() = default;

void AddSubOrganizationViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    // The mode is fixed here, so setPersonData must be called before the view loads.
    m_isLook = !m_personData.isEmpty();
    setTitle(m_isLook ? QStringLiteral("详细信息") : QStringLiteral("添加成员"));
    setViewBackgroundColor(QColor(236, 236, 236));
    OrganizationScreen::addBackButton(this, QStringLiteral("btn_back.png"));

    const int width = view()->width();
    m_contentScrollView = new platform::ScrollView(QRect(0, 0, width, view()->height()), view());
    m_contentScrollView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    QWidget *content = m_contentScrollView->contentView();

    auto *house = new platform::ImageView(QRect(20, 20, 16, 16), content);
    house->setImageNamed(QStringLiteral("ico_house"));
    // Ends where the rows below end; a long name shrinks a little, then
    // gives way with "…".
    auto *orgName = new platform::Label(QRect(41, 9, width - 41 - 10, 40), content);
    orgName->setObjectName(QStringLiteral("orgFullNameLabel"));
    orgName->setFont(platform::Label::boldSystemFont(17));
    orgName->setTextColor(QColor(27, 186, 21));
    orgName->setAdjustsFontSizeToFitWidth(true);
    orgName->setMinimumScaleFactor(0.7);
    // The name comes from the organizationInfo "orgFullName" field in MobileData.
    orgName->setText(JsonReader::text(MobileData::sharedInstance().organizationInfo(), QStringLiteral("orgFullName")));

    // y is the top of the next row. Each row is 40 high with a gap of 10, so each step is 50.
    int y = 50;
    // y is captured by reference, so each call moves the next row down.
    auto addRow = [&](const QString &icon, const QString &placeholder, bool secure) {
        MaxTextFieldView *row = AccountForm::addInputRow(content, QRect(10, y, width - 20, 40), icon, placeholder,
                                                         secure, this);
        y += 50;
        return row;
    };
    m_telNumText = addRow(QStringLiteral("login_ico_phone.png"), QStringLiteral("手机号码"), false);
    m_telNumText->textField()->setKeyboardType(platform::TextField::KeyboardType::PhonePad);
    m_telNumText->textField()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_realNameText = addRow(QStringLiteral("login_ico_username.png"), QStringLiteral("姓名"), false);
    // The password rows exist only in add mode. In view mode their pointers stay null, and rows()
    // skips them.
    if (!m_isLook) {
        m_pswText = addRow(QStringLiteral("login_ico_password.png"), QStringLiteral("密码"), true);
        m_repeatPswText = addRow(QStringLiteral("login_ico_passwordagain.png"), QStringLiteral("请重复输入密码"), true);
    }
    m_weixinText = addRow(QStringLiteral("my_ico_weixin"), QStringLiteral("微信"), false);
    m_QQText = addRow(QStringLiteral("my_ico_qq"), QStringLiteral("QQ"), false);
    m_emailText = addRow(QStringLiteral("my_ico_email"), QStringLiteral("邮箱"), false);

    // y - 50 is the last row's top, +40 its bottom, and +30 a gap. In add mode, 7 rows leave y at
    // 400, so the button sits at 420. In view mode, 5 rows leave y at 300, so it sits at 320.
    platform::Button *confirm = AccountForm::addActionButton(content, QRect(10, y - 50 + 40 + 30, width - 20, 40),
                                                             QStringLiteral("确定"));
    confirm->setObjectName(QStringLiteral("registerButton"));
    connect(confirm, &platform::Button::clicked, this, &AddSubOrganizationViewController::registerButtonClicked);
    // QRect::bottom() is top + height - 1, so +1 reaches the edge, then 20 more is added. In add
    // mode that is 420 + 40 + 20 = 480.
    m_contentScrollView->setContentSize(QSizeF(width, confirm->geometry().bottom() + 1 + 20));

    if (m_isLook) {
        // In view mode the button is built for layout but hidden.
        confirm->hide();
        const auto shown = [this](const QString &key) {
            const QString value = JsonReader::text(m_personData, key);
            // Empty optional fields show " -- ", while phone and name are shown as stored.
            return value.isEmpty() ? QStringLiteral(" -- ") : value;
        };
        m_telNumText->textField()->setText(JsonReader::text(m_personData, QStringLiteral("mPhone")));
        m_realNameText->textField()->setText(JsonReader::text(m_personData, QStringLiteral("name")));
        m_weixinText->textField()->setText(shown(QStringLiteral("wx")));
        m_QQText->textField()->setText(shown(QStringLiteral("qq")));
        m_emailText->textField()->setText(shown(QStringLiteral("email")));
        // Every existing row is disabled, which makes the form read-only.
        for (MaxTextFieldView *row : rows())
            platform::View::setWidgetUserInteractionEnabled(row->textField(), false);
    }
    // A tap anywhere on the view ends editing in all rows.
    platform::TapGestureRecognizer::attach(view(), this, [this] { AccountForm::endEditing(rows()); });
    m_keyboardShift = new KeyboardShift(m_contentScrollView, this);

    m_serverDataRequest = new MaxServerDataRequest(this);
    m_serverDataRequest->setDelegate(this);
    // The details are fetched only in add mode and only when no spOrgID is stored yet.
    // completeRequest stores the answer.
    if (!m_isLook && OrganizationSummaryRecord::text(QStringLiteral("spOrgID")).isEmpty())
        m_serverDataRequest->getSubOrgDetailsWithsubOrgId(MobileData::sharedInstance().userToken(), view());
}

QList<MaxTextFieldView *> AddSubOrganizationViewController::rows() const
{
    // Rows are returned in form order, with absent ones skipped.
    QList<MaxTextFieldView *> out;
    for (MaxTextFieldView *row : {m_telNumText, m_realNameText, m_pswText, m_repeatPswText, m_weixinText, m_QQText,
                                  m_emailText})
        if (row)
            out.append(row);
    return out;
}

// --- Actions ---

void AddSubOrganizationViewController::registerButtonClicked()
{
    const QString phone = AccountForm::text(m_telNumText);
    const QString name = AccountForm::text(m_realNameText);
    const QString password = AccountForm::text(m_pswText);
    const QString repeated = AccountForm::text(m_repeatPswText);
    // Each pair is a blocking condition and its message, and the request is not sent when passes
    // returns false. The phone must be exactly 11 characters long.
    if (!AccountForm::passes({
            {phone.isEmpty(), QStringLiteral("手机号码不能为空")},
            {phone.size() != 11, QStringLiteral("请正确填写手机号码")},
            {name.isEmpty(), QStringLiteral("姓名不能为空")},
            {password.isEmpty(), QStringLiteral("密码不能为空")},
            {repeated.isEmpty(), QStringLiteral("重复密码不能为空")},
            {password != repeated, QStringLiteral("重复密码输入不正确")},
        }))
        return;
    const MobileData &data = MobileData::sharedInstance();
    // The optional fields are sent as typed, possibly empty, under the stored spOrgID.
    m_serverDataRequest->addTeamMemberWithsuperOrgId(
        OrganizationSummaryRecord::text(QStringLiteral("spOrgID")), data.userToken(), phone, name, password,
        AccountForm::text(m_weixinText), AccountForm::text(m_QQText), AccountForm::text(m_emailText),
        QStringLiteral("1"), data.deviceToken(), view());
}

void AddSubOrganizationViewController::backPress()
{
    OrganizationScreen::leave(this);
}

// --- Answers ---

void AddSubOrganizationViewController::completeRequest(const platform::HttpResponse &response, int type)
{
    if (response.hasError()) {
        MaxCommonHelper::showTextOnlyHUDWithMessage(QStringLiteral("服务器连接出错啦"));
        return;
    }
    // The add request's refusal shows the server's text. A refused details request is ignored.
    const ServerAnswer answer(response);
    if (type == MaxRequestTypeAddTeamMember) {
        if (!answer.isAccepted()) {
            MaxCommonHelper::showTextOnlyHUDWithMessage(answer.refusalText());
            return;
        }
        // The alert uses this controller as its delegate, with "返回" at index 0 and "继续添加" after
        // it. Its tag lets the delegate recognize it.
        auto *alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("添加成员成功"), this,
                                              QStringLiteral("返回"), {QStringLiteral("继续添加")});
        alert->setTag(kAddedAlertTag);
        alert->show();
    } else if (type == MaxRequestTypeGetSubOrgDetails && answer.isAccepted()) {
        OrganizationSummaryRecord::storeStoreAnswer(answer);
    }
}

void AddSubOrganizationViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    // Only the success alert is handled here.
    if (alertView->tag() != kAddedAlertTag)
        return;
    // Index 0, "返回", leaves the page.
    if (buttonIndex == 0) {
        backPress();
        return;
    }
    // Any other button clears every present field so another member can be added.
    for (MaxTextFieldView *row : rows())
        row->textField()->setText(QString());
}

void AddSubOrganizationViewController::textFieldDidBeginEditing(platform::TextField *textField)
{
    // Editing start and end are forwarded so KeyboardShift can move the scroll view.
    m_keyboardShift->beginEditing(textField);
}

void AddSubOrganizationViewController::textFieldDidEndEditing(platform::TextField *)
{
    m_keyboardShift->endEditing();
}
