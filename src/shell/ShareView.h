#pragma once

#include "platform/AlertView.h"
#include "platform/DelegatePointer.h"
#include "platform/MessageComposer.h"
#include "platform/ShareContent.h"
#include "platform/View.h"

#include <QImage>
#include <QPointer>

class AGViewDelegate;

namespace platform {
class ShareAppearanceDelegate;
}

namespace platform {
class Button;
class ViewController;
}

// The owner of a share panel.
class ShareViewDelegate
{
public:
    virtual ~ShareViewDelegate() = default;
    // The user chose SMS and the device can send texts. `controller` is
    // always nullptr: the owner builds and presents the message composer.
    virtual void shareView_presentModalViewController(platform::ViewController *controller) = 0;
    // The sharing service reported a successful share (state 1).
    virtual void shareView_successShare() = 0;
};

// The share panel: dims the whole screen and slides a white panel in at the
// bottom with five targets (WeChat friend, WeChat Moments, Sina Weibo,
// Tencent Weibo, SMS). The social targets go through the sharing service;
// SMS asks the owner to present the message composer.
//
// Lifetime: created by the owner for one share and shown once; once shown
// it belongs to the key window and deletes itself when closed. The owner is
// never called after it is gone (when it is a QObject).
class ShareView : public platform::View,
                  public platform::AlertViewDelegate,
                  public platform::MessageComposeDelegate
{
    Q_OBJECT
public:
    static constexpr int kPanelHeight = 245;
    static constexpr int kButtonSize = 60;

    ShareView(ShareViewDelegate *delegate, int shareType, QWidget *parent = nullptr);
    // A plain dimmed view; not used by the application.
    explicit ShareView(const QRect &frame, QWidget *parent = nullptr);
    ~ShareView() override;

    // Puts the panel on the key window, slides it in and keeps the share:
    // the text gains one trailing space; an empty link becomes the download
    // page on the server's host.
    void showWithShareTitle(const QString &shareTitle, const QString &shareContent,
                            const QString &shareURL, const QImage &shareImage);
    // Only adds the panel to the key window.
    void show();
    void dismiss();
    void singleTap();

    void weixin_hyPress(platform::Button *sender);
    void weixin_pyqPress(platform::Button *sender);
    void sinaPress(platform::Button *sender);
    void qqWeiboPress(platform::Button *sender);
    void smsPress(platform::Button *sender);
    void displaySMSComposerSheet();
    void sendLinkContent();

    void messageComposeViewController(platform::MessageComposer *controller,
                                      platform::MessageComposeResult result) override;

    int shareType() const { return myShareType; }
    QString shareTitle() const { return strShareTitle; }
    QString shareContent() const { return strShareContent; }
    QString shareURL() const { return strShareURL; }
    QImage shareImage() const { return strShareImage; }
    QWidget *contentView() const { return view_content; }

private:
    void build();
    void shareTo(platform::ShareType type, platform::Button *sender);
    void removeFromSuperview();
    ShareViewDelegate *liveDelegate() const;
    platform::ShareAppearanceDelegate *appearanceDelegate();
    static QWidget *keyWindow();

    platform::DelegatePointer<ShareViewDelegate> delegate;
    QPointer<AGViewDelegate> _appDelegateViewDelegate;
    int myShareType = 0;
    QString strShareTitle;
    QString strShareContent;
    QString strShareURL;
    QImage strShareImage;
    platform::View *view_content = nullptr;
    int oldY = kPanelHeight;
    platform::Button *btn1 = nullptr;
    platform::Button *btn2 = nullptr;
    platform::Button *btn3 = nullptr;
    platform::Button *btn4 = nullptr;
    platform::Button *btn5 = nullptr;
    // The moving tiles: each button with its title below it.
    QList<QWidget *> m_tiles;
    int yyLine1 = 260;
    int yyLine2 = 370;
    int btnLine1xOld = 25;
    int btnLine2xOld = 135;
    bool m_dismissing = false;
};
