/*
 * Builds a screen-wide dimmed view holding a white panel with five share tiles, slides the panel
 * in from below the screen and closes it again when the dimmed view is tapped. The constructor
 * builds the panel, and showWithShareTitle puts it on the key window and stores the share that the
 * tile handlers read later. The social tiles hand a per-target record to the sharing service,
 * which reports success back to the owner. SMS asks the owner to present the composer. The shared
 * m_dismissing flag stops a second close and cancels the delayed tile springs once closing has
 * begun. After its closing slide the view deletes itself.
 */
#include "shell/ShareView.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Config.h"
#include "platform/Device.h"
#include "shell/MaxCommonHelper.h"
#include "platform/Label.h"
#include "platform/SocialShareService.h"
#include "platform/SpringEasing.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/Transition.h"
#include "platform/Window.h"
#include "shell/AGViewDelegate.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

using platform::Animator;
using platform::Button;
using platform::Device;

namespace {
constexpr int kShowMs = 300;
constexpr int kCloseMs = 300;
// The panel waits this long before sliding out, so every tile's reverse spring (delays 100 to 500
// ms) has already started.
constexpr int kCloseDelayMs = 600;
constexpr int kSpringMs = 1000;
const QColor kDimColour(0, 0, 0, 77); // black at alpha 0.3
const QString kShareDescription = QStringLiteral("澜岳经纪人");

platform::SpringEasing buttonSpring()
{
    // Damping ratio 10 settles without overshoot.
    return platform::SpringEasing(10.0, 15.0, kSpringMs / 1000.0);
}

// Looks the text up in the application's translations, as the phone's
// localised strings do; untranslated text comes back unchanged.
QString localized(const QString &text)
{
    // An empty text is handed back as it is, without a lookup.
    if (text.isEmpty())
        return text;
    // translate takes a C string, so the UTF-8 bytes are kept in a local that lives for the whole
    // call.
    const QByteArray utf8 = text.toUtf8();
    return QCoreApplication::translate("Localizable", utf8.constData());
}
} // namespace

ShareView::ShareView(ShareViewDelegate *delegate, int shareType, QWidget *parent)
    : platform::View(parent)
    , delegate(delegate)
    , myShareType(shareType)
{
    // May come back null; appearanceDelegate() looks it up again when a share starts.
    _appDelegateViewDelegate = AGViewDelegate::applicationViewDelegate();
    build();
}

ShareView::ShareView(const QRect &frame, QWidget *parent)
    : platform::View(frame, parent)
{
    // Builds no panel or tiles: view_content stays null and m_tiles empty.
    setBackgroundColor(kDimColour);
}

ShareView::~ShareView() = default;

void ShareView::build()
{
    const int w = Device::screenWidth();
    const int h = Device::screenHeight();
    setGeometry(0, 0, w, h);
    setBackgroundColor(kDimColour);
    setUserInteractionEnabled(true);
    // The view spans the screen, so a tap on it closes the panel through singleTap and dismiss.
    platform::TapGestureRecognizer::attach(this, this, [this] { singleTap(); });

    // The panel starts just below the bottom edge (y = h), out of sight until it is shown.
    view_content = new platform::View(QRect(0, h, w, kPanelHeight), this);
    view_content->setObjectName(QStringLiteral("view_content"));
    view_content->setBackgroundColor(Qt::white);
    oldY = kPanelHeight;

    // With springs, the tiles start in rows 260 and 370. These lie below the 245-point panel, so
    // the panel clips them out of sight until the spring lifts them. Without springs, they are
    // placed straight on the rest rows 25 and 135.
    const bool springs = Device::systemVersion() >= 7.0;
    // Centres three 60-point buttons with two 35-point gaps (250 in all): a 320-wide panel gives
    // left 35 and columns at 35, 130 and 225.
    const int left = int((view_content->width() - 180 - 70) * 0.5);
    struct Target
    {
        const char *picture;
        const char *title;
        void (ShareView::*action)(Button *);
        Button **field;
    };
    // Order matters: the entries fill btn1 to btn5, and the first three form the top row.
    const Target targets[] = {
        {"btn_weixin_hy.png", "微信好友", &ShareView::weixin_hyPress, &btn1},
        {"btn_weixin_pyq.png", "朋友圈", &ShareView::weixin_pyqPress, &btn2},
        {"btn_sina.png", "新浪微博", &ShareView::sinaPress, &btn3},
        {"btn_qq.png", "腾讯微博", &ShareView::qqWeiboPress, &btn4},
        {"btn_sms.png", "短信", &ShareView::smsPress, &btn5},
    };
    for (int i = 0; i < 5; ++i) {
        const Target &target = targets[i];
        const bool firstRow = i < 3;
        // i % 3 puts the fourth and fifth tiles under the first and second columns, so the lower
        // row has two tiles on the left.
        const int x = left + (i % 3) * (kButtonSize + 35);
        const int top = springs ? (firstRow ? yyLine1 : yyLine2)
                                : (firstRow ? btnLine1xOld : btnLine2xOld);
        // The title hangs below its button; both move together in one tile.
        auto *tile = new QWidget(view_content);
        // Height 85 covers the 60-point button and the 20-point title placed at 65.
        tile->setGeometry(x, top, kButtonSize, 65 + 20);
        auto *button = new Button(QRect(0, 0, kButtonSize, kButtonSize), tile);
        button->setObjectName(QStringLiteral("btn%1").arg(i + 1));
        button->setImageNamed(QString::fromLatin1(target.picture));
        auto *title = new platform::Label(QRect(0, 65, kButtonSize, 20), tile);
        title->setBackgroundColor(Qt::transparent);
        title->setFont(platform::Label::boldSystemFont(15));
        title->setTextAlignment(Qt::AlignHCenter);
        title->setText(QString::fromUtf8(target.title));
        // The member pointer is copied out because `target` refers into an array that ends with
        // build().
        const auto action = target.action;
        connect(button, &Button::clicked, this, [this, button, action] { (this->*action)(button); });
        *target.field = button;
        // m_tiles keeps table order; show and dismiss use the index for the row (i < 3) and the
        // stagger.
        m_tiles.append(tile);
    }
}

QWidget *ShareView::keyWindow()
{
    if (QWidget *window = platform::Window::keyWindow())
        return window;
    // May still be null; show() then does nothing.
    return platform::AlertView::hostWindow();
}

ShareViewDelegate *ShareView::liveDelegate() const
{
    return delegate.get();
}

platform::ShareAppearanceDelegate *ShareView::appearanceDelegate()
{
    // While the application's delegate is missing, it is looked up again. Only as a last resort is
    // a new one made, with this view passed to it. The QPointer turns null if the delegate is
    // destroyed.
    if (!_appDelegateViewDelegate)
        _appDelegateViewDelegate = AGViewDelegate::applicationViewDelegate();
    if (!_appDelegateViewDelegate)
        _appDelegateViewDelegate = new AGViewDelegate(this);
    return _appDelegateViewDelegate;
}

void ShareView::show()
{
    QWidget *window = keyWindow();
    if (!window)
        return;
    // The qualified call reaches the base show, not this method again; raise() then puts the panel
    // above the window's other children.
    setParent(window);
    platform::View::show();
    raise();
}

void ShareView::showWithShareTitle(const QString &shareTitle, const QString &shareContent,
                                   const QString &shareURL, const QImage &shareImage)
{
    show();
    // Reached when show() found no window and the view was built without a parent.
    if (!parentWidget()) {
        // No window to show on: nobody keeps the panel.
        deleteLater();
        return;
    }
    const int w = Device::screenWidth();
    const int h = Device::screenHeight();
    // The panel is set at its resting place on the bottom, and the transition draws it sliding in
    // over kShowMs.
    view_content->setGeometry(0, h - kPanelHeight, w, kPanelHeight);
    platform::Transition::add(view_content, platform::Transition::Type::MoveIn,
                              platform::Transition::Subtype::FromTop, kShowMs,
                              platform::AnimationCurve::EaseInOut);
    // Runs after the slide-in. It is skipped when closing has already begun, or without springs
    // because the tiles already rest.
    Animator::after(kShowMs, this, [this] {
        if (Device::systemVersion() < 7.0 || m_dismissing)
            return;
        for (int i = 0; i < m_tiles.size(); ++i) {
            QWidget *tile = m_tiles.at(i);
            // Each tile rises to its row's rest position, the first after 100 ms and the fifth
            // after 500 ms.
            const int rest = i < 3 ? btnLine1xOld : btnLine2xOld;
            (new Animator(kSpringMs))
                ->setSpring(buttonSpring())
                .setDelay(100 * (i + 1))
                .moveTo(tile, QPoint(tile->x(), rest))
                .start();
        }
    });

    // Stored after the animations are set up; shareTo reads these fields only when a tile is
    // pressed.
    strShareTitle = shareTitle;
    strShareContent = QStringLiteral("%1 %2").arg(shareContent, QString());
    // Also a link that was not given at all shares the download page.
    strShareURL = shareURL.isEmpty() ? platform::Config::instance().shareDownloadPage() : shareURL;
    strShareImage = shareImage;
}

void ShareView::dismiss()
{
    // Further taps during closing start no second slide and no second removal.
    if (m_dismissing)
        return;
    m_dismissing = true;
    const int w = Device::screenWidth();
    const int h = Device::screenHeight();
    (new Animator(kCloseMs))
        ->setDelay(kCloseDelayMs)
        .setGeometry(view_content, QRect(0, h, w, kPanelHeight))
        .onFinished(this,
                    [this](bool finished) {
                        // Only a slide that ran to its end hides and deletes the view.
                        if (finished)
                            removeFromSuperview();
                    })
        .start();
    if (Device::systemVersion() < 7.0)
        return;
    for (int i = 0; i < m_tiles.size(); ++i) {
        QWidget *tile = m_tiles.at(i);
        // Reverse stagger: the fifth tile sinks after 100 ms, the first after 500 ms.
        const int hidden = i < 3 ? yyLine1 : yyLine2;
        (new Animator(kSpringMs))
            ->setSpring(buttonSpring())
            .setDelay(100 * (m_tiles.size() - i))
            .moveTo(tile, QPoint(tile->x(), hidden))
            .start();
    }
}

void ShareView::removeFromSuperview()
{
    hide();
    // deleteLater destroys the view only after the current event, so the animator callback that
    // called this returns first.
    deleteLater();
}

void ShareView::singleTap()
{
    dismiss();
}

void ShareView::weixin_hyPress(Button *sender)
{
    shareTo(platform::ShareType::WeChatSession, sender);
}

void ShareView::weixin_pyqPress(Button *sender)
{
    shareTo(platform::ShareType::WeChatTimeline, sender);
}

void ShareView::sinaPress(Button *sender)
{
    shareTo(platform::ShareType::SinaWeibo, sender);
}

void ShareView::qqWeiboPress(Button *sender)
{
    shareTo(platform::ShareType::TencentWeibo, sender);
}

void ShareView::shareTo(platform::ShareType type, Button *sender)
{
    using namespace platform;
    QString content;
    QString defaultContent;
    QString title;
    QImage picture = strShareImage;
    ShareMediaType media = ShareMediaType::Text;
    switch (type) {
    case ShareType::WeChatSession:
        content = strShareContent;
        defaultContent = strShareContent;
        title = strShareTitle;
        // The friend target gets a 120×120 thumbnail when there is a picture; the other targets
        // get the picture unscaled.
        if (!picture.isNull())
            picture = MaxCommonHelper::imageWithImageSimple(picture, QSize(120, 120));
        media = ShareMediaType::App;
        break;
    case ShareType::WeChatTimeline:
        // Only the timeline target sends its title and text through the translations.
        content = localized(strShareContent);
        defaultContent = content;
        title = localized(strShareTitle);
        media = ShareMediaType::App;
        break;
    default: // the two Weibo targets
        // The two microblog targets post the title and link as one text: title "A" and link "u"
        // give "A --分享来自u".
        content = QStringLiteral("%1 --分享来自%2").arg(strShareTitle, strShareURL);
        defaultContent = strShareTitle;
        title = strShareTitle;
        media = ShareMediaType::Text;
        break;
    }
    ShareContent record(content, defaultContent, ShareAttachment::png(picture), title, strShareURL,
                        kShareDescription, media);
    // Only the timeline target gets the extra unit.
    if (type == ShareType::WeChatTimeline) {
        // Kind, text, title, link and picture taken over from the main content.
        record.addWeChatTimelineUnit(ShareMomentsUnit());
    }

    ShareContainer container = SocialShareService::container();
    // Anchors the service's container to the pressed button.
    container.setIPadContainerWithView(sender, 1);
    ShareAppearanceDelegate *appearance = appearanceDelegate();
    const ShareAuthOptions authOptions =
        SocialShareService::authOptions(true, true, 2, nullptr, appearance);
    const ShareOptions shareOptions = SocialShareService::shareOptions(
        QString(), SocialShareService::defaultOneKeyShareList(), false, false, false, false,
        appearance, appearance);

    SocialShareService::instance()->showShareView(
        type, container, record, true, authOptions, shareOptions, this,
        [this](ShareType, ShareState state, const ShareStatusInfo &, const ShareError &, bool) {
            // Only a successful share reaches the owner, and only while liveDelegate() still finds
            // it.
            if (state != ShareState::Success)
                return;
            if (ShareViewDelegate *owner = liveDelegate())
                owner->shareView_successShare();
        });
}

void ShareView::smsPress(Button *sender)
{
    Q_UNUSED(sender)
    if (platform::MessageComposer::canSendText()) {
        displaySMSComposerSheet();
        return;
    }
    auto *alert = new platform::AlertView(QString(), QStringLiteral("设备不支持短信功能"), this,
                                          QStringLiteral("确定"));
    alert->show();
}

void ShareView::displaySMSComposerSheet()
{
    // The owner's handler may destroy the panel, so dismiss() runs only while the QPointer still
    // holds it.
    const QPointer<ShareView> self(this);
    if (ShareViewDelegate *owner = liveDelegate())
        owner->shareView_presentModalViewController(nullptr);
    if (self)
        dismiss();
}

void ShareView::messageComposeViewController(platform::MessageComposer *controller,
                                             platform::MessageComposeResult result)
{
    Q_UNUSED(result)
    if (controller)
        controller->dismissViewController(true);
}

void ShareView::sendLinkContent()
{
    // No WeChat client runs on the desktop: the link message (title, text
    // and link) goes to the clipboard for pasting into the desktop client.
    QStringList parts;
    // Blank parts are left out, but kept parts are not trimmed: with no title the clipboard gets
    // the content (with its trailing space), a newline and the link.
    for (const QString &part : {strShareTitle, strShareContent, strShareURL})
        if (!part.trimmed().isEmpty())
            parts.append(part);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(parts.join(QLatin1Char('\n')));
}
