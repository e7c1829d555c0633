/*
 * Builds the information page from the organisation record held by MobileData, drawn through an
 * OrganizationInfoBoard inside a scroll view, with a password row and a sign-out button below it.
 * Each appearance redraws the board only if the record differs from the one last shown. Signing
 * out passes through an alert tagged kLogOutAlertTag and then a progress HUD. The AccountChange
 * callback hides the HUD and leaves the page when it reports so. A hidden HUD is deleted and
 * forgotten, so each sign-out creates a new one.
 */
#include "organization/OrganizationMyInfoViewController.h"

#include "account/PasswordEditViewController.h"

#include "organization/OrganizationInfoBoard.h"
#include "organization/OrganizationScreen.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/HttpResponse.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/JsonReader.h"
#include "shell/MaxCommonHelper.h"
#include "shell/AccountChange.h"
#include "shell/MobileData.h"

#include <QJsonValue>
#include <QWidget>

OrganizationMyInfoViewController::OrganizationMyInfoViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

OrganizationMyInfoViewController::~OrganizationMyInfoViewController() = default;

void OrganizationMyInfoViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    const int width = view()->width();
    m_scrollView = new platform::ScrollView(QRect(0, 0, width, view()->height()), view());
    m_scrollView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_scrollView->setBackgroundColor(QColor(236, 236, 236));
    QWidget *content = m_scrollView->contentView();

    // An empty placeholder is passed here, where the store page passes "--", so fields missing
    // from the record stay blank.
    m_board = std::make_unique<OrganizationInfoBoard>(content, width, QString());
    platform::View *box1 = m_board->box1();
    // Filled once before the first appearance; m_recordShown is still false here, so even an empty
    // record is drawn.
    showRecord();

    const QRect name = m_board->nameLabel()->geometry();
    // QRect::bottom() is y + height - 1, so bottom() + 1 is the first free row, plus a 10-point
    // gap: a name at y 20 and 20 high gives bottom 39 and the label at y 50.
    auto *passwordLabel = new platform::Label(QRect(name.x(), name.bottom() + 1 + 10, 150, 15), box1);
    passwordLabel->setText(QStringLiteral("修改密码"));
    passwordLabel->setTextColor(QColor(102, 102, 102));
    passwordLabel->setFont(platform::Label::boldSystemFont(14));
    // An 8×16 arrow 10 points from the right edge, centred vertically: a box 80 high puts it at y
    // 32.
    auto *arrow = new platform::ImageView(QRect(box1->width() - 10 - 8, (box1->height() - 16) / 2, 8, 16), box1);
    arrow->setImageNamed(QStringLiteral("ico_readmore.png"));
    box1->setObjectName(QStringLiteral("viewSection0"));
    // The whole first box is the tap target, not only the caption.
    platform::TapGestureRecognizer::attach(box1, this, [this] { viewSection0Event(); });

    auto *logOut = new platform::Button(QRect(10, m_board->bottom() + 20, width - 20, 40), content);
    logOut->setObjectName(QStringLiteral("logOutButton"));
    logOut->setTitle(QStringLiteral("退出登录"));
    logOut->setTitleColor(Qt::white);
    logOut->setCornerRadius(20);
    logOut->setBorderWidth(2);
    logOut->setBorderColor(QColor(255, 161, 120));
    logOut->setBackgroundColor(QColor(234, 49, 30));
    connect(logOut, &platform::Button::clicked, this, &OrganizationMyInfoViewController::logOutPress);
    // The content ends 20 points under the button; bottom() + 1 converts QRect's inclusive bottom
    // into a height.
    m_scrollView->setContentSize(QSizeF(width, logOut->geometry().bottom() + 1 + 20));

    setViewBackgroundColor(QColor(236, 236, 236));
    setTitle(QStringLiteral("查看信息"));
    OrganizationScreen::addBackButton(this);

}

void OrganizationMyInfoViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    showRecord();
}

void OrganizationMyInfoViewController::showRecord()
{
    const QVariantMap &record = MobileData::sharedInstance().organizationInfo();
    // Comparing the whole map keeps every appearance from asking for the logo again when nothing
    // changed.
    if (m_recordShown && record == m_shownRecord)
        return;
    m_recordShown = true;
    m_shownRecord = record;
    MobileData::sharedInstance().imageCacheWithURL(JsonReader::text(record, QStringLiteral("companyLogo")),
                                                   m_board->imageHead(), QStringLiteral("userimg_default.png"));
    // The board asks for each field by key, and each key is read as text from the same record.
    m_board->fill([&record](const QString &key) { return JsonReader::text(record, key); });
}

// --- Actions ---

void OrganizationMyInfoViewController::backPress()
{
    OrganizationScreen::leave(this);
}

void OrganizationMyInfoViewController::viewSection0Event()
{
    // Without a navigation controller a tap does nothing.
    if (platform::NavigationController *navigation = navigationController())
        navigation->pushViewController(new PasswordEditViewController, true);
}

void OrganizationMyInfoViewController::logOutPress()
{
    // "确认" first, "取消" second, as on the broker's settings page; closing
    // the alert any other way (Escape) signs nothing out.
    auto *alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("是否退出当前账号"), this, QString(),
                                          {QStringLiteral("确认"), QStringLiteral("取消")});
    // The tag is what alertViewClickedButtonAtIndex uses to recognise this alert.
    alert->setTag(kLogOutAlertTag);
    alert->show();
}

// --- Sign-out ---

void OrganizationMyInfoViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    // The button is matched by its title rather than its index, so the order of the two titles can
    // change without breaking this check.
    if (alertView->tag() != kLogOutAlertTag || alertView->buttonTitleAtIndex(buttonIndex) != QStringLiteral("确认"))
        return;
    // A second confirmation while the HUD is still showing starts no second sign-out.
    if (m_HUD && m_HUD->isShowing())
        return; // a sign-out is running
    // The HUD is created only when there is none; hudWasHidden clears m_HUD, so a later sign-out
    // builds a fresh one.
    if (!m_HUD) {
        m_HUD = new platform::ProgressHUD(view());
        m_HUD->setDelegate(this);
        m_HUD->setLabelText(QStringLiteral("正在退出登录,等稍后..."));
    }
    m_HUD->show(true);
    // The sign-out runs to its end (the guest's tab set included) whatever
    // becomes of this page; the page only shows it.
    AccountChange::shared().signOut(AccountChange::SignOutKind::Organization, this, [this](bool leave) {
        // The HUD is hidden whatever the outcome; only a true result also leaves the page.
        hideHUD();
        if (leave)
            backPress();
    });
}

void OrganizationMyInfoViewController::hideHUD()
{
    if (m_HUD)
        m_HUD->hide(true);
}

void OrganizationMyInfoViewController::hudWasHidden(platform::ProgressHUD *hud)
{
    // m_HUD is cleared only when it is the HUD being hidden; the HUD passed in is deleted either
    // way, later, outside this call.
    if (hud == m_HUD)
        m_HUD = nullptr;
    if (hud)
        hud->deleteLater();
}
