/*
 * Shows a share editor sheet for one platform and carries out its share flow. The constructor
 * resolves the content for the platform and sets up the bar buttons, and loadView() lays out the
 * title, the editable text, the optional picture, the link and a hint. presentOnKeyWindow() slides
 * the sheet up over the host window. share() copies the text and link to the clipboard and reports
 * Begin then Success; for WeChat it then covers the editor with a QR page, and otherwise it
 * closes. m_done keeps Success, Cancel and Fail to one report between them, and m_closing makes
 * close() slide out only once.
 */
#include "platform/ShareEditor.h"

#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/QrCode.h"
#include "platform/SocialShareService.h"
#include "platform/TextView.h"
#include "platform/View.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

namespace {
constexpr int kSheetSlideMs = 300;
const QColor kGrey(120, 120, 120);
} // namespace

ShareEditor::ShareEditor(ShareType type, const ShareContent &content, QObject *parent)
    : ViewController(parent)
    , m_type(type)
    , m_resolved(content.resolvedFor(type))
{
    setTitle(QStringLiteral("分享到") + SocialShareService::platformName(type));
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setLeftBarButtonItem(
        BarButtonItem::withCustomView(makeBarButton(QStringLiteral("取消"), &ShareEditor::cancel)));
    navigationItem()->setRightBarButtonItem(
        BarButtonItem::withCustomView(makeBarButton(QStringLiteral("分享"), &ShareEditor::share)));
}

ShareEditor::~ShareEditor() = default;

Button *ShareEditor::makeBarButton(const QString &title, void (ShareEditor::*action)())
{
    auto *button = new Button(QRect(0, 0, 50, 30), nullptr);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(Label::systemFont(15));
    // Connected with this editor as context: a click calls cancel(), share() or close() on it, and
    // the connection ends when the editor is destroyed.
    connect(button, &Button::clicked, this, action);
    return button;
}

void ShareEditor::loadView()
{
    auto *root = new View;
    root->setBackgroundColor(Qt::white);
    root->resize(320, 504);

    auto *title = new Label(QRect(10, 10, 300, 22), root);
    title->setFont(Label::boldSystemFont(16));
    title->setText(m_resolved.title);

    // With a picture, the text box narrows from 300 to 210 so the 80-wide picture at x = 230 fits
    // beside it: 10 + 210 = 220, leaving a 10-pixel gap.
    const QRect textFrame(10, 40, m_resolved.image.isNull() ? 300 : 210, 120);
    auto *textBorder = new View(textFrame, root);
    textBorder->setBorderWidth(1);
    textBorder->setBorderColor(QColor(232, 232, 232));
    textBorder->setCornerRadius(4);
    // The text view sits 3 pixels inside the bordered frame on each side. For the 210-wide frame
    // that is 204 × 114 at (13, 43).
    m_textView = new TextView(textFrame.adjusted(3, 3, -3, -3), root);
    m_textView->setObjectName(QStringLiteral("shareEditorText"));
    m_textView->setEditable(true);
    m_textView->setText(m_resolved.content);

    if (!m_resolved.image.isNull()) {
        auto *picture = new ImageView(QRect(230, 40, 80, 80), root);
        picture->setObjectName(QStringLiteral("shareEditorImage"));
        picture->setContentMode(ContentMode::ScaleAspectFit);
        picture->setImage(m_resolved.image.image());
    }

    auto *link = new Label(QRect(10, 170, 300, 20), root);
    link->setObjectName(QStringLiteral("shareEditorLink"));
    link->setFont(Label::systemFont(12));
    link->setTextColor(kGrey);
    link->setLineBreakMode(LineBreakMode::TruncateMiddle);
    link->setText(m_resolved.url);

    auto *hint = new Label(QRect(10, 195, 300, 40), root);
    hint->setFont(Label::systemFont(12));
    hint->setTextColor(kGrey);
    hint->setNumberOfLines(0);
    // WeChat targets get the QR-code instruction; the others are told to paste into the named
    // platform.
    hint->setText(isWeChat(m_type)
                      ? QStringLiteral("点击“分享”复制文字和链接，并显示链接的二维码，用手机微信扫一扫即可分享。")
                      : QStringLiteral("点击“分享”复制文字和链接，粘贴到%1即可分享。")
                            .arg(SocialShareService::platformName(m_type)));

    setView(root);
}

QString ShareEditor::text() const
{
    // Before loadView() has created the text view, the resolved text is used, so clipboardText()
    // works on an editor that was never shown.
    return m_textView ? m_textView->text() : m_resolved.content;
}

QString ShareEditor::clipboardText() const
{
    const QString body = text();
    const QString url = m_resolved.url;
    // Example with link "u": the body "look" gives "look\nu". A body that already contains "u" is
    // returned unchanged, and an empty link adds nothing.
    if (url.isEmpty() || body.contains(url))
        return body;
    if (body.isEmpty())
        return url;
    return body + QLatin1Char('\n') + url;
}

void ShareEditor::presentOnKeyWindow(ShareAppearanceDelegate *appearance)
{
    QWidget *host = AlertView::hostWindow();
    // With no host window the editor reports Fail and deletes itself later. m_done stops any later
    // cancel() from reporting a second state.
    if (!host) {
        // Nowhere to show the editor: the share cannot be made.
        m_done = true;
        Q_EMIT stateChanged(ShareState::Fail);
        deleteLater();
        return;
    }
    auto *navigation = new NavigationController(this, host);
    m_navigation = navigation;
    QWidget *sheet = navigation->view();
    // The delegate is told before the sheet is reparented and shown, so it can adjust the view
    // first.
    if (appearance)
        appearance->viewOnWillDisplay(this, m_type);
    sheet->setParent(host);
    // The sheet starts one host height down, just below the visible area, and slides to (0, 0).
    sheet->setGeometry(0, host->height(), host->width(), host->height());
    sheet->show();
    sheet->raise();
    navigation->beginAppearanceTransition(true, true);
    // The completion only ends the appearance transition if the navigation controller still exists
    // when the slide finishes.
    const QPointer<NavigationController> guard(navigation);
    Animator::animatePos(sheet, QPoint(0, 0), kSheetSlideMs, AnimationCurve::EaseInOut, navigation,
                         [guard](bool) {
                             if (guard)
                                 guard->endAppearanceTransition();
                         });
}

void ShareEditor::share()
{
    // Repeated clicks, or a click after a cancel, do nothing.
    if (m_done)
        return;
    m_done = true;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(clipboardText());
    // A stateChanged receiver may delete the editor. The guard is checked before any member is
    // touched again.
    const QPointer<ShareEditor> self(this);
    Q_EMIT stateChanged(ShareState::Begin);
    if (!self)
        return;
    // The WeChat path keeps the sheet open on the QR page. The other path closes only if the
    // Success receivers left the editor alive.
    if (isWeChat(m_type)) {
        showQrPage();
        Q_EMIT stateChanged(ShareState::Success);
    } else {
        Q_EMIT stateChanged(ShareState::Success);
        if (self)
            close();
    }
}

void ShareEditor::cancel()
{
    // After share() has already reported, cancel() only closes and reports no second state.
    if (!m_done) {
        m_done = true;
        const QPointer<ShareEditor> self(this);
        Q_EMIT stateChanged(ShareState::Cancel);
        if (!self)
            return;
    }
    close();
}

void ShareEditor::showQrPage()
{
    QWidget *root = view();
    m_qr = QrCode::image(m_resolved.url, 200);
    m_showingQr = true;

    // The page covers the whole root view, hiding the editor fields beneath it.
    auto *page = new View(QRect(0, 0, root->width(), root->height()), root);
    page->setBackgroundColor(Qt::white);
    m_qrPage = page;

    auto *hint = new Label(QRect(20, 15, 280, 40), page);
    hint->setFont(Label::systemFont(14));
    hint->setNumberOfLines(0);
    hint->setTextAlignment(Qt::AlignHCenter);
    // The hint follows whether a code image came back, not whether the link text was empty.
    hint->setText(m_qr.isNull() ? QStringLiteral("文字已复制，本次分享没有链接。")
                                : QStringLiteral("文字和链接已复制。用手机微信扫一扫，打开链接后分享。"));

    auto *code = new ImageView(QRect(60, 65, 200, 200), page);
    code->setObjectName(QStringLiteral("shareQrCode"));
    code->setContentMode(ContentMode::ScaleAspectFit);
    code->setImage(m_qr);

    auto *link = new Label(QRect(10, 275, 300, 20), page);
    link->setFont(Label::systemFont(12));
    link->setTextColor(kGrey);
    link->setTextAlignment(Qt::AlignHCenter);
    link->setLineBreakMode(LineBreakMode::TruncateMiddle);
    link->setText(m_resolved.url);

    page->show();
    page->raise();

    // The bar buttons change on the next turn: the pressed "分享" button is
    // still delivering its click and goes away with its item.
    QMetaObject::invokeMethod(
        this,
        [this] {
            NavigationItem *item = navigationItem();
            // Removing the left item takes away cancel. The only way out is "完成", which calls
            // close() directly.
            item->setLeftBarButtonItem(nullptr);
            item->setRightBarButtonItem(BarButtonItem::withCustomView(
                makeBarButton(QStringLiteral("完成"), &ShareEditor::close)));
        },
        Qt::QueuedConnection);
}

void ShareEditor::close()
{
    // A second call while the sheet is sliding out is ignored.
    if (m_closing)
        return;
    m_closing = true;
    const QPointer<NavigationController> navigation = m_navigation;
    // An editor that was never presented has no navigation controller, so it is only deleted.
    if (!navigation) {
        deleteLater();
        return;
    }
    QWidget *sheet = navigation->view();
    // The target is the parent's height, so the sheet ends fully below the window, mirroring where
    // presentOnKeyWindow() started it.
    const int bottom = sheet->parentWidget() ? sheet->parentWidget()->height() : sheet->height();
    navigation->beginAppearanceTransition(false, true);
    Animator::animatePos(sheet, QPoint(0, bottom), kSheetSlideMs, AnimationCurve::EaseInOut, navigation,
                         [navigation](bool) {
                             // The navigation controller may already be gone when the slide ends.
                             // Otherwise it is hidden and deleted after its transition ends.
                             if (!navigation)
                                 return;
                             navigation->endAppearanceTransition();
                             if (QWidget *v = navigation->viewIfLoaded())
                                 v->hide();
                             navigation->deleteLater();
                         });
}

} // namespace platform
