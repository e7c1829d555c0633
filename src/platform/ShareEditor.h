#pragma once

#include "platform/ShareContent.h"
#include "platform/ViewController.h"

#include <QImage>
#include <QPointer>

namespace platform {

class Button;
class ImageView;
class Label;
class NavigationController;
class ShareAppearanceDelegate;
class TextView;

// The sharing service's share editor for one platform: the title, an
// editable text, the picture and the link, with "取消" on the left and
// "分享" on the right of its navigation bar. "分享" copies the text and the
// link to the clipboard; for the two WeChat targets it then shows the link
// as a QR code (with "完成" to close), for the others it closes. Each step
// is reported through stateChanged().
class ShareEditor : public ViewController
{
    Q_OBJECT
public:
    ShareEditor(ShareType type, const ShareContent &content, QObject *parent = nullptr);
    ~ShareEditor() override;

    // Wraps the editor in a navigation controller, tells `appearance`
    // (may be nullptr; not called once it is gone when it is a QObject) and
    // slides it up over the key window. The navigation controller belongs
    // to the window and goes away when the editor closes.
    void presentOnKeyWindow(ShareAppearanceDelegate *appearance);

    ShareType type() const { return m_type; }
    QString text() const;
    QString link() const { return m_resolved.url; }
    // The text that "分享" puts on the clipboard.
    QString clipboardText() const;
    bool isShowingQrCode() const { return m_showingQr; }
    QImage qrCode() const { return m_qr; }

    // What the bar buttons do.
    void share();
    void cancel();
    // Slides the editor out and removes it.
    void close();

    static bool isWeChat(ShareType type)
    {
        return type == ShareType::WeChatSession || type == ShareType::WeChatTimeline;
    }

Q_SIGNALS:
    void stateChanged(platform::ShareState state);

protected:
    void loadView() override;

private:
    Button *makeBarButton(const QString &title, void (ShareEditor::*action)());
    void showQrPage();

    ShareType m_type;
    ShareContent::Resolved m_resolved;
    TextView *m_textView = nullptr;
    QWidget *m_qrPage = nullptr;
    QImage m_qr;
    QPointer<NavigationController> m_navigation;
    bool m_showingQr = false;
    bool m_done = false;
    bool m_closing = false;
};

} // namespace platform
