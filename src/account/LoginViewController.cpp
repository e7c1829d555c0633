/*
 * Runs the sign-in screen: viewDidLoad builds fixed-position widgets, viewWillAppear refills the
 * form from the stored keys and viewWillDisappear writes it back. The login button checks both
 * fields and hands the sign-in to the shared AccountChange, with a FollowUp picked from
 * m_fromWhere and a SignInPage of callbacks into this screen. The accepted callback keeps the
 * record and kind that task_afterLogin replays after the agreement gate. QQ sign-in runs
 * authorize, then getUserInfo, then checkQQBinding. doingAfterLogin checks and sets m_routed, and
 * the leave callback sets it too, so after either one doingAfterLogin does nothing.
 */
#include "account/LoginViewController.h"

#include "account/AccountForm.h"
#include "shell/AccountSignIn.h"
#include "account/BindingPhoneNumViewController.h"
#include "account/ForgetPwdFirstViewController.h"
#include "account/KeyboardShift.h"
#include "account/MaxLoginOrigin.h"
#include "account/RealNameAuthViewController.h"
#include "account/RegisterViewController.h"
#include "platform/Button.h"
#include "platform/Config.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/QQAuthClient.h"
#include "platform/SegmentedControl.h"
#include "platform/SlideIn.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "shell/AccountChange.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/MaxRequestType.h"
#include "shell/MaxServerDataRequest.h"
#include "shell/MobileData.h"
#include "shell/ScreenRequest.h"
#include "shell/ServerAnswer.h"
#include "widgets/KitColors.h"
#include "widgets/MaxTextFieldView.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QTimer>

namespace {

const QString kUserNameKey = QStringLiteral("kLoginUserName");
// Written and removed through MaxCommonHelper's helpers, while the account, kind and remember flag
// are written through UserDefaults directly in viewWillDisappear.
const QString kPasswordKey = QStringLiteral("kLoginPwd");
const QString kRememberKey = QStringLiteral("kLoginRememberPwd");
// Holds "0" for an organisation and "1" for a broker; viewWillAppear ignores any other value and
// leaves the segment as it was.
const QString kKindKey = QStringLiteral("kLoginBorkerType");
// How long the back button must stay pressed before the long press fires: 5000 ms, five seconds.
constexpr int kLongPressMs = 5000;

void notice(const QString &message)
{
    MaxCommonHelper::showTextOnlyHUDWithMessage(message);
}

} // namespace

const QString LoginViewController::kQQAppId = QStringLiteral("2483750396");

// The list m_permissions is set from in viewDidLoad and that QQLogin passes to authorize.
QStringList LoginViewController::qqPermissions()
{
    return {
        QStringLiteral("get_user_info"),       QStringLiteral("get_simple_userinfo"),
        QStringLiteral("add_album"),           QStringLiteral("add_idol"),
        QStringLiteral("add_one_blog"),        QStringLiteral("add_pic_t"),
        QStringLiteral("add_share"),           QStringLiteral("add_topic"),
        QStringLiteral("check_page_fans"),     QStringLiteral("del_idol"),
        QStringLiteral("del_t"),               QStringLiteral("get_fanslist"),
        QStringLiteral("get_idollist"),        QStringLiteral("get_info"),
        QStringLiteral("get_other_info"),      QStringLiteral("get_repost_list"),
        QStringLiteral("list_album"),          QStringLiteral("upload_pic"),
        QStringLiteral("get_vip_info"),        QStringLiteral("get_vip_rich_info"),
        QStringLiteral("get_intimate_friends_weibo"), QStringLiteral("match_nick_tips_weibo"),
    };
}

// Only the title is set here; the widgets and the QQ client come from viewDidLoad, so those
// members stay null until the view loads.
LoginViewController::LoginViewController(QObject *parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("登录"));
}

LoginViewController::~LoginViewController() = default;

// --- View ---

void LoginViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    buildView();

    // Moves the whole view when a field's row would sit under the keyboard; the text field
    // delegate methods below drive it.
    m_keyboardShift = new KeyboardShift(view(), this);
    // A tap anywhere on the root view ends editing in both rows.
    platform::TapGestureRecognizer::attach(view(), this, &LoginViewController::uesrSingleClicked);

    m_permissions = qqPermissions();
    // kQQAppId is only the fallback handed to the configuration lookup.
    const QString appId = platform::Config::instance().text(QLatin1String(platform::ConfigKey::QQLoginAppId), kQQAppId);
    m_qqClient = platform::QQAuthClient::create(appId, this);
    connect(m_qqClient, &platform::QQAuthClient::loginSucceeded, this, &LoginViewController::qqLoginSucceeded);
    // The user-info map is dropped; only the return code and message reach qqUserInfoReceived.
    connect(m_qqClient, &platform::QQAuthClient::userInfoReceived, this,
            [this](int code, const QString &message, const QVariantMap &) { qqUserInfoReceived(code, message); });
    // A failed or cancelled authorisation leaves the screen as it is.

    platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("bingQQSuccess_notification"), this, &LoginViewController::bingQQSuccess_notification);
}

// Lays out every widget at absolute positions from the screen size; y is a running cursor: 215 for
// the account row, 265 for the password row, 310 for the remember row and segment, 364 for the
// login button and 424 for the QQ caption.
void LoginViewController::buildView()
{
    QWidget *root = view();
    const int w = platform::Device::screenWidth();
    const int h = platform::Device::screenHeight();
    const QColor rowBorder(244, 244, 244);

    auto *background = new platform::ImageView(QRect(0, 0, w, 200), root);
    background->setImageNamed(QStringLiteral("login_bg.jpg"));
    // Centred horizontally: on a 375-point-wide screen the 90-point box starts at x = 142.
    auto *box = new platform::ImageView(QRect((w - 90) / 2, 50, 90, 100), root);
    box->setImageNamed(QStringLiteral("userimg_box.png"));
    auto *head = new platform::ImageView(QRect(8, 8, 75, 75), box);
    head->setImageNamed(QStringLiteral("userimg_default.png"));
    head->setCornerRadius(20);
    head->setClipsToBounds(true);

    m_backButton = new platform::Button(QRect(10, 30, 30, 30), root);
    m_backButton->setObjectName(QStringLiteral("backButton"));
    m_backButton->setImageNamed(QStringLiteral("btn_back"));
    connect(m_backButton, &platform::Button::clicked, this, &LoginViewController::backPress);
    // The filter sees the button's presses and releases before the button does, which eventFilter
    // uses for the long press.
    m_backButton->installEventFilter(this);
    m_longPressTimer = new QTimer(this);
    m_longPressTimer->setSingleShot(true);
    m_longPressTimer->setInterval(kLongPressMs);
    // Fires while the finger is still down, showing the notice at once; the flag tells the release
    // that the press was long.
    connect(m_longPressTimer, &QTimer::timeout, this, [this] {
        m_longPressRecognized = true;
        longPressedOncell();
    });

    int y = 215;
    m_accountText = AccountForm::addInputRow(root, QRect(10, y, w - 20, 40), QStringLiteral("login_ico_username.png"),
                                             QStringLiteral("请输入账号"), false, this);
    y += 50;
    m_passwordText = AccountForm::addInputRow(root, QRect(10, y, w - 20, 40), QStringLiteral("login_ico_password.png"),
                                              QStringLiteral("请输入登录密码"), true, this);
    for (MaxTextFieldView *row : {m_accountText.data(), m_passwordText.data()}) {
        row->setCornerRadius(20);
        row->setBorderColor(rowBorder);
        row->setBorderWidth(2);
    }
    y += 45;

    // Its selected state is the remember flag that viewWillDisappear stores under kRememberKey; a
    // click only toggles it.
    m_btnTermsOfUse = new platform::Button(QRect(10, y, 44, 44), root);
    m_btnTermsOfUse->setObjectName(QStringLiteral("btnTermsOfUse"));
    m_btnTermsOfUse->setImageNamed(QStringLiteral("inp_default.png"));
    m_btnTermsOfUse->setImageNamed(QStringLiteral("inp_select.png"), platform::Button::Selected);
    connect(m_btnTermsOfUse, &platform::Button::clicked, this, &LoginViewController::termsOfUsePress);
    auto *remember = new platform::Label(QRect(54, y, 90, 44), root);
    remember->setText(QStringLiteral("记住密码"));
    remember->setTextColor(KitColors::secondaryText());
    remember->setFont(platform::Label::systemFont(14));

    // Segment indexes equal MaxLoginKind values, so index 0 is the organisation and 1 the broker;
    // the broker is selected at start.
    m_loginSegment = new platform::SegmentedControl({QStringLiteral("机构"), QStringLiteral("个人")}, root);
    m_loginSegment->setObjectName(QStringLiteral("loginSegment"));
    // Right-aligned with a 10-point margin; y + 7 centres the 30-point control in the 44-point
    // row.
    m_loginSegment->setGeometry(w - 10 - 100, y + 7, 100, 30);
    m_loginSegment->setTintColor(KitColors::green());
    m_loginSegment->setSelectedSegmentIndex(MaxLoginKindBroker);
    connect(m_loginSegment, &platform::SegmentedControl::valueChanged, this, &LoginViewController::segmentAction);
    y += 54;

    auto *login = AccountForm::addActionButton(root, QRect(10, y, w - 20, 40), QStringLiteral("登录"));
    login->setObjectName(QStringLiteral("loginButton"));
    connect(login, &platform::Button::clicked, this, &LoginViewController::loginButtonPressed);
    y += 60;

    // The caption "QQ账号登录" with its QQ icon and the grey arrow after it,
    // centred as a whole; the whole caption is one tap target.
    const QString qqTitle = QStringLiteral("QQ账号登录");
    const QFont qqFont = platform::Label::systemFont(15);
    const int qqTextWidth = QFontMetrics(qqFont).horizontalAdvance(qqTitle) + 2;
    constexpr int kArrowSpace = 6 + 8;
    // The icon's 16 points, the text and 14 points for the arrow and its gap: a 75-point text
    // gives 16 + 77 + 14 = 107, so on a 375-point screen the button starts at x = 134.
    const int qqWidth = 16 + qqTextWidth + kArrowSpace;
    auto *qq = new platform::Button(QRect((w - qqWidth) / 2, y, qqWidth, 30), root);
    qq->setObjectName(QStringLiteral("qqLoginButton"));
    qq->setImageNamed(QStringLiteral("login_ico_qq_1.png"));
    qq->setTitle(qqTitle);
    qq->setTitleColor(KitColors::secondaryText());
    qq->titleLabel()->setFont(qqFont);
    // Keeps the icon and title clear of the right 14 points, where the arrow sits.
    qq->setContentEdgeInsets(QMargins(0, 0, kArrowSpace, 0));
    // Pinned to the button's right edge and centred vertically: (30 − 16) / 2 = 7.
    auto *arrow = new platform::ImageView(QRect(qqWidth - 8, 7, 8, 16), qq);
    arrow->setImageNamed(QStringLiteral("ico_grayarrow_1.png"));
    // So a tap on the arrow still reaches the button underneath.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(qq, &platform::Button::clicked, this, &LoginViewController::QQLogin);

    // The links sit 80 points above the bottom of the screen.
    const int linkY = h - 80;
    // Two links with 10 points of margin on each side and between them: w = 375 gives 172-point
    // links at x = 10 and x = 192.
    const int linkWidth = (w - 30) / 2;
    auto makeLink = [&](const QRect &frame, const QString &title, const QString &icon) {
        auto *link = new platform::Button(frame, root);
        link->setTitle(title);
        link->setTitleColor(KitColors::secondaryText());
        link->titleLabel()->setFont(platform::Label::boldSystemFont(15));
        // The register link passes an empty icon and so shows text only.
        if (!icon.isEmpty())
            link->setImageNamed(icon);
        link->setCornerRadius(20);
        link->setBorderColor(rowBorder);
        link->setBorderWidth(2);
        return link;
    };
    m_forgetPassword = makeLink(QRect(10, linkY, linkWidth, 40), QStringLiteral("忘记密码"),
                                QStringLiteral("login_ico_forget.png"));
    m_forgetPassword->setObjectName(QStringLiteral("forgetPassword"));
    connect(m_forgetPassword, &platform::Button::clicked, this, &LoginViewController::forgetPasswordPress);
    m_Regist = makeLink(QRect(20 + linkWidth, linkY, linkWidth, 40), QStringLiteral("立即注册"), QString());
    m_Regist->setObjectName(QStringLiteral("Regist"));
    connect(m_Regist, &platform::Button::clicked, this, &LoginViewController::registerButtonClicked);
}

void LoginViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // The sign-in screen hides the bar; viewWillDisappear shows it again.
    if (platform::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);

    // The remembered form.
    if (MaxCommonHelper::userDefaults_getStringForKey(kRememberKey) == QLatin1String("1")) {
        m_accountText->textField()->setText(MaxCommonHelper::userDefaults_getStringForKey(kUserNameKey));
        m_passwordText->textField()->setText(MaxCommonHelper::userDefaults_getStringForKey(kPasswordKey));
        m_btnTermsOfUse->setSelected(true);
        const QString kind = MaxCommonHelper::userDefaults_getStringForKey(kKindKey);
        if (kind == QLatin1String("0"))
            m_loginSegment->setSelectedSegmentIndex(MaxLoginKindOrganization);
        else if (kind == QLatin1String("1"))
            m_loginSegment->setSelectedSegmentIndex(MaxLoginKindBroker);
    } else {
        // Any stored value other than "1", or none, clears both rows and the check box.
        m_accountText->textField()->setText(QString());
        m_passwordText->textField()->setText(QString());
        m_btnTermsOfUse->setSelected(false);
    }
    // Run after the restore so the links and the account keyboard follow the kind just restored.
    showKind();
}

void LoginViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    if (platform::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);

    // The typed form is stored every time; the check box only decides
    // whether it is filled in again. While an account is signed in, its
    // name, password and kind are what the next start signs in with: they
    // are stored by the sign-in that succeeded, never by a form that did
    // not sign in (cleared, changed, or left).
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    if (!MobileData::sharedInstance().isLogin()) {
        // An empty password leaves no secret.
        const QString password = AccountForm::text(m_passwordText);
        if (password.isEmpty())
            MaxCommonHelper::userDefaults_deleteObjectForKey(kPasswordKey);
        else
            MaxCommonHelper::userDefaults_setObjectWithObject(password, kPasswordKey);
        // An empty account is stored as an empty string, unlike the password, which is removed.
        defaults.setObject(AccountForm::text(m_accountText), kUserNameKey);
        defaults.setObject(loginKind() == MaxLoginKindOrganization ? QStringLiteral("0") : QStringLiteral("1"),
                           kKindKey);
    }
    // The plain values in one write of the settings file: every write
    // replaces the whole file, which costs the leaving screen a frame or more.
    defaults.setObject(m_btnTermsOfUse->isSelected() ? QStringLiteral("1") : QStringLiteral("0"), kRememberKey);
    defaults.synchronize();
}

bool LoginViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The diagnostic long press on the back button.
    if (watched == m_backButton) {
        // Each press clears the flag, so an earlier long press cannot mark this one.
        if (event->type() == QEvent::MouseButtonPress) {
            m_longPressRecognized = false;
            m_longPressTimer->start();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // A release before five seconds stops the timer with the flag still false and is
            // passed on to the base filter, so the button can give its normal back tap.
            m_longPressTimer->stop();
            if (m_longPressRecognized) {
                // The press was the long press: shown again as it ends, and
                // no back tap.
                m_longPressRecognized = false;
                longPressedOncell();
                m_backButton->setHighlighted(false);
                return true;
            }
        }
    }
    return platform::ViewController::eventFilter(watched, event);
}

void LoginViewController::showKind()
{
    const bool individual = loginKind() != MaxLoginKindOrganization;
    m_forgetPassword->setVisible(individual);
    m_Regist->setVisible(individual);
    // An individual signs in with the phone: digits only. Organisations
    // sign in with names ("org2001"). Text already typed stays as it is.
    m_accountText->textField()->setKeyboardType(individual ? platform::TextField::KeyboardType::PhonePad
                                                           : platform::TextField::KeyboardType::Default);
}

MaxLoginKind LoginViewController::loginKind() const
{
    // A missing segment or any index other than 0 gives the broker, so the result is always one of
    // the two kinds.
    return m_loginSegment && m_loginSegment->selectedSegmentIndex() == MaxLoginKindOrganization
               ? MaxLoginKindOrganization : MaxLoginKindBroker;
}

// --- Actions ---

void LoginViewController::backPress()
{
    dismissVC();
}

void LoginViewController::dismissVC()
{
    dismissViewController(true);
}

void LoginViewController::termsOfUsePress()
{
    m_btnTermsOfUse->setSelected(!m_btnTermsOfUse->isSelected());
}

void LoginViewController::segmentAction(int index)
{
    // The index is not needed: showKind reads the segment itself through loginKind.
    Q_UNUSED(index)
    showKind();
}

void LoginViewController::hideKeyboard()
{
    AccountForm::endEditing({m_accountText, m_passwordText});
}

void LoginViewController::uesrSingleClicked(platform::TapGestureRecognizer *recognizer)
{
    Q_UNUSED(recognizer)
    hideKeyboard();
}

void LoginViewController::longPressedOncell()
{
    // Shows the application version and the configured base URL, separated by a space.
    notice(QStringLiteral("%1 %2").arg(platform::Device::applicationVersion(), platform::Config::instance().baseUrl()));
}

void LoginViewController::textFieldDidBeginEditing(platform::TextField *textField)
{
    // KeyboardShift takes the field's parent widget as the row it keeps visible.
    m_keyboardShift->beginEditing(textField);
}

void LoginViewController::textFieldDidEndEditing(platform::TextField *textField)
{
    // The shift back is computed from the row stored when editing began, not from this field.
    Q_UNUSED(textField)
    m_keyboardShift->endEditing();
}

void LoginViewController::loginButtonPressed()
{
    // Ends editing first, so the keyboard shift is undone before the request starts.
    hideKeyboard();
    const QString account = AccountForm::text(m_accountText);
    const QString password = AccountForm::text(m_passwordText);
    // Each pair is a condition that fails the form and its message; an empty account or password
    // stops the sign-in here.
    if (!AccountForm::passes({{account.isEmpty(), QStringLiteral("账号不能为空")},
                              {password.isEmpty(), QStringLiteral("密码不能为空")}}))
        return;
    // From here the sign-in belongs to the application: it runs to its end
    // even if this screen goes meanwhile.
    const MaxLoginKind kind = loginKind();
    // The kind read now is bound into signInPage, so switching the segment while the request runs
    // does not change the kind the answer is stored under.
    AccountChange::shared().signIn(kind == MaxLoginKindOrganization, account, password, followUp(),
                                   signInPage(kind));
}

AccountChange::FollowUp LoginViewController::followUp() const
{
    // Matched in order against m_fromWhere; the first match gives its notification name and false,
    // and BuildHomeUserHelperPress gives an empty name. Anything else, an empty origin included,
    // gives gotoTabMine_notification with true.
    static const QList<QPair<QString, QString>> routes = {
        {MaxLoginOrigin::MyMessage, QStringLiteral("gotoMyMessage_notification")},
        {MaxLoginOrigin::EarnScore, QStringLiteral("gotoEarnScoreView")},
        {MaxLoginOrigin::LikeBuilding, QStringLiteral("requestLikeBuilding")},
        {MaxLoginOrigin::Recommend, QStringLiteral("requestRecommend")},
        {MaxLoginOrigin::Order, QStringLiteral("requestOrder")},
        {MaxLoginOrigin::BuildHomeUserHelperPress, QString()},
    };
    for (const auto &route : routes)
        if (m_fromWhere == route.first)
            return {route.second, false};
    return {QStringLiteral("gotoTabMine_notification"), true};
}

AccountChange::SignInPage LoginViewController::signInPage(MaxLoginKind kind)
{
    AccountChange::SignInPage page;
    page.page = this;
    page.hudView = view();
    // Keeps the record and its kind for task_afterLogin, which resumes the sign-in after the
    // agreement gate.
    page.accepted = [this, kind](const QJsonObject &record) {
        m_signInKind = kind;
        m_loginResultDic = record;
    };
    page.remind = [this] { showReminder(); };
    // Marks the screen as routed, so a later doingAfterLogin neither dismisses again nor posts the
    // follow-up.
    page.leave = [this] {
        m_routed = true;
        dismissViewController(true);
    };
    page.bind = [this] {
        // Gets the QQ client's current access token and slides in over this screen.
        auto *binding = new BindingPhoneNumViewController;
        binding->setQqToken(m_qqClient->accessToken());
        platform::SlideIn::showInNavigation(binding, this);
    };
    return page;
}

// --- Agreement gate and routing ---

void LoginViewController::task_afterLogin()
{
    // Replays the kept record and kind, with the account and password read from the rows as they
    // are now.
    AccountChange::shared().continueSignIn(m_signInKind == MaxLoginKindOrganization, m_loginResultDic, followUp(),
                                           signInPage(m_signInKind),
                                           {AccountForm::text(m_accountText), AccountForm::text(m_passwordText)});
}

void LoginViewController::showReminder()
{
    // Button 0 is "下次再说" and 1 is "现在就去", which alertViewClickedButtonAtIndex maps to routing and
    // to real-name authentication.
    auto *alert = new platform::AlertView(
        QStringLiteral(""),
        QStringLiteral("友情提示:只有通过实名认证才能提取佣金。您可以在“我的”中点击头像进行实名认证申请。"), this,
        QStringLiteral("下次再说"), {QStringLiteral("现在就去")});
    alert->setTag(kReminderAlertTag);
    alert->show();
}

void LoginViewController::doingAfterLogin()
{
    // Once routed, further calls, such as a second notification or a late alert button, do
    // nothing.
    if (m_routed)
        return;
    m_routed = true;
    dismissViewController(true);
    // The follow-up is computed from m_fromWhere after the dismissal has been asked for.
    AccountChange::postFollowUp(followUp());
}

void LoginViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    // Only the reminder alert is handled here; any other alert reporting to this screen is
    // ignored.
    if (alertView->tag() != kReminderAlertTag)
        return;
    if (buttonIndex == 0)
        doingAfterLogin();
    else if (buttonIndex == 1)
        openRealNameAuth();
}

void LoginViewController::openRealNameAuth()
{
    platform::NavigationController *host = navigationController();
    // Without a navigation controller there is nowhere to slide the screen in, so routing goes
    // ahead at once.
    if (!host) {
        doingAfterLogin();
        return;
    }
    auto *screen = new RealNameAuthViewController;
    // The delegate hook willDismissRealNameAuthViewController routes through doingAfterLogin.
    screen->setDelegate(this);
    platform::SlideIn::showInNavigation(screen, host);
}

void LoginViewController::willDismissRealNameAuthViewController()
{
    doingAfterLogin();
}

void LoginViewController::termsOfServiceViewCancelPress()
{
    // The refusal is given the kind fixed when the sign-in was sent.
    AccountChange::shared().refuseRules(m_signInKind == MaxLoginKindOrganization, view());
}

void LoginViewController::termsOfServiceViewAgreePress()
{
    AccountChange::shared().agreeRules(m_signInKind == MaxLoginKindOrganization);
    // After agreeing, the kept sign-in resumes at once.
    task_afterLogin();
}

// --- QQ sign-in ---

void LoginViewController::QQLogin()
{
    if (m_qqClient)
        m_qqClient->authorize(m_permissions, false);
}

void LoginViewController::qqLoginSucceeded()
{
    // An empty token stops here with no message.
    if (m_qqClient->accessToken().isEmpty())
        return;
    // A false return shows an alert and no HUD; a true one waits for qqUserInfoReceived under a
    // HUD.
    if (!m_qqClient->getUserInfo()) {
        auto *alert = new platform::AlertView(QStringLiteral("api调用失败"), QStringLiteral("可能授权已过期，请重新获取"),
                                              nullptr, QStringLiteral("OK"));
        alert->show();
        return;
    }
    // A HUD still showing is hidden without animation before the new one takes its place; the new
    // one removes itself from the view when hidden.
    if (m_HUD)
        m_HUD->hide(false);
    m_HUD = new platform::ProgressHUD(view());
    m_HUD->setRemoveFromSuperViewOnHide(true);
    m_HUD->setLabelText(QStringLiteral("获取QQ个人信息"));
    m_HUD->show();
}

void LoginViewController::qqUserInfoReceived(int returnCode, const QString &message)
{
    if (m_HUD)
        m_HUD->hide();
    // Any nonzero code shows the message and stops; only 0 goes on to the binding check, always as
    // a broker sign-in.
    if (returnCode != 0) {
        auto *alert = new platform::AlertView(QStringLiteral("操作失败"), message, nullptr, QStringLiteral("我知道啦"));
        alert->show();
        return;
    }
    AccountChange::shared().checkQQBinding(m_qqClient->accessToken(), followUp(), signInPage(MaxLoginKindBroker));
}

void LoginViewController::bingQQSuccess_notification()
{
    doingAfterLogin();
}

// --- Sub-flows ---

void LoginViewController::forgetPasswordPress()
{
    // Without a navigation controller this link does nothing.
    if (platform::NavigationController *host = navigationController())
        platform::SlideIn::showInNavigation(new ForgetPwdFirstViewController, host);
}

void LoginViewController::registerButtonClicked()
{
    if (platform::NavigationController *navigation = navigationController())
        navigation->pushViewController(new RegisterViewController, true);
}
