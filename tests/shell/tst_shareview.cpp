/*
 * Exercises ShareView, the bottom share panel, through a ScreenDriver that supplies a window and
 * simulates clicks. Each slot opens a panel with open(), presses one of the buttons btn1 to btn5,
 * and checks what reaches the Owner delegate, the clipboard, the ShareEditor sheet, a
 * FakeSocialShareService or the alerts. init() resets Config, puts UrlOpener into recording mode
 * and clears the clipboard before every slot, and cleanup() drops the driver and owner, so slots
 * share only these reset singletons. The later slots drive MessageComposer's "sms:" send path,
 * SocialShareService registration and MaxAnimation's recorded transitions directly, without a
 * panel.
 */
#include "support/FakeDesktop.h"
#include "support/FakeSocialShareService.h"
#include "support/NoticeRecorder.h"
#include "support/ScreenDriver.h"

#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Config.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MessageComposer.h"
#include "platform/NavigationItem.h"
#include "platform/QrCode.h"
#include "platform/ShareEditor.h"
#include "platform/SocialShareService.h"
#include "platform/UrlOpener.h"
#include "platform/Window.h"
#include "shell/AGViewDelegate.h"
#include "shell/ShareView.h"
#include "widgets/MaxAnimation.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>

using platform::ShareState;
using platform::ShareType;

namespace {

// Link expected when no URL is given. With Config freshly reset, the default link has this host.
// defaultLinkFollowsServerHost shows that a configured base URL replaces only the host, so the
// link keeps port 8089 and the /dapp/index2.jsp path.
const QString kDefaultLink = QStringLiteral("http://127.0.0.1:8089/dapp/index2.jsp");

// The screen that opens the panel.
class Owner : public QObject, public ShareViewDelegate
{
public:
    // Counts calls to shareView_presentModalViewController. Only the SMS button is expected to
    // raise it.
    int presentRequests = 0;
    int successes = 0;
    // Starts true, so it means something only once presentRequests is above zero.
    // smsAsksOwnerAndCloses checks the count first.
    bool presentArgumentWasNull = true;
    void shareView_presentModalViewController(platform::ViewController *controller) override
    {
        ++presentRequests;
        // Keeps only the last call's argument. The SMS test expects ShareView to pass null here.
        presentArgumentWasNull = controller == nullptr;
    }
    // Tests expect one increment per Success finished by the share service or per 分享 press in an
    // editor, and none on cancel or failure.
    void shareView_successShare() override { ++successes; }
};

// Keeps every MessageComposeResult in arrival order, so composer tests can prove that exactly one
// result arrives despite repeated presses.
class ComposeRecorder : public QObject, public platform::MessageComposeDelegate
{
public:
    QList<platform::MessageComposeResult> results;
    void messageComposeViewController(platform::MessageComposer *,
                                      platform::MessageComposeResult result) override
    {
        results.append(result);
    }
};

// Solid red RGB32 image. At 300x200 it makes the friend share's 120x120 resize visible against the
// unchanged size other targets receive.
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

class TestShareView : public QObject
{
    Q_OBJECT

private:
    // Recreated in init for every slot. Its window is the parent of panels and composers.
    std::unique_ptr<ScreenDriver> driver;
    // Delegate given to every ShareView. noCallbackOnceOwnerOrPanelIsGone resets and recreates it
    // in the middle of the slot.
    std::unique_ptr<Owner> owner;

    // Creates a panel with owner as delegate and 1 as its second argument, then shows it with the
    // given share fields. It flushes events so layout and the first animation steps run before the
    // caller looks. The QPointer lets tests watch the panel delete itself after a dismissing tap.
    QPointer<ShareView> open(const QString &title = QStringLiteral("楼盘"),
                             const QString &content = QStringLiteral("好房"),
                             const QString &url = QString(), const QImage &image = QImage())
    {
        // Touches the window first so it exists before the panel attaches to it.
        driver->window();
        auto *panel = new ShareView(owner.get(), 1);
        panel->showWithShareTitle(title, content, url, image);
        ScreenDriver::processEvents();
        return panel;
    }

    // Looks up buttons by object name. The tests use 1 as WeChat friend, 2 as moments, 3 as Sina
    // Weibo, 4 as Tencent Weibo and 5 as SMS.
    platform::Button *target(ShareView *panel, int number)
    {
        return panel->findChild<platform::Button *>(QStringLiteral("btn%1").arg(number));
    }

    // Returns the ShareEditor whose view is loaded and shown. A hidden or dismissed editor gives
    // null, so tests can wait for dismissal with waitUntil on !editor().
    platform::ShareEditor *editor()
    {
        const auto editors = driver->window()->findChildren<platform::ShareEditor *>();
        for (platform::ShareEditor *e : editors)
            if (e->isViewLoaded() && ScreenDriver::isShown(e->view()))
                return e;
        return nullptr;
    }

    // A composer for `body` on the window, reporting to `recorder`.
    platform::MessageComposer *showComposer(ComposeRecorder &recorder, const QString &body)
    {
        // Composers are built on the window directly, so composer behaviour is tested apart from
        // any panel.
        auto *composer = new platform::MessageComposer(driver->window());
        composer->setMessageComposeDelegate(&recorder);
        composer->setBody(body);
        // Reparents the view and sizes it to the window by hand, so that its 取消 and 发送 buttons can
        // be found and clicked by text.
        composer->view()->setParent(driver->window());
        composer->view()->setGeometry(driver->window()->rect());
        composer->view()->show();
        ScreenDriver::processEvents();
        return composer;
    }

private Q_SLOTS:
    // Resets every process-wide setting the slots touch, so each slot starts from the shipped
    // Config values.
    void init()
    {
        platform::Config::reset();
        // Recording lets openedUrls() report exactly what the slot opened, counted from the clear
        // that follows.
        platform::UrlOpener::setRecording(true);
        platform::UrlOpener::clearOpenedUrls();
        driver = std::make_unique<ScreenDriver>();
        owner = std::make_unique<Owner>();
        // Slots that expect an empty clipboard rely on this clear, not on earlier slots leaving
        // nothing behind.
        QGuiApplication::clipboard()->clear();
    }

    void cleanup()
    {
        // The driver is reset before the owner, and Config is reset again so a slot's settings do
        // not leak into the next slot.
        driver.reset();
        owner.reset();
        platform::Config::reset();
    }

    void layoutAfterShowing()
    {
        QPointer<ShareView> panel = open();
        QVERIFY(panel);
        QCOMPARE(panel->parentWidget(), driver->window());
        // The panel covers the whole 320x568 window with a dim background of alpha 77. Its content
        // view is the bottom 245 pixels, starting at y = 568 - 245 = 323.
        QCOMPARE(panel->geometry(), QRect(0, 0, 320, 568));
        QCOMPARE(panel->backgroundColor().alpha(), 77);
        QCOMPARE(panel->contentView()->geometry(), QRect(0, 568 - 245, 320, 245));
        // Buttons spring from below the panel to their resting rows.
        const QList<QPoint> expected = {{35, 25}, {130, 25}, {225, 25}, {35, 135}, {130, 135}};
        const QStringList titles = {QStringLiteral("微信好友"), QStringLiteral("朋友圈"),
                                    QStringLiteral("新浪微博"), QStringLiteral("腾讯微博"),
                                    QStringLiteral("短信")};
        // Three buttons per row sit at x = 35, 130 and 225, which are 95 apart, and the second row
        // is 110 lower. Each title sits 65 below its button's top-left corner, which is 5 below
        // the 60-pixel button.
        for (int i = 0; i < 5; ++i) {
            platform::Button *button = target(panel, i + 1);
            QVERIFY(button);
            // Waits rather than compares, because the buttons animate into place after showing.
            QVERIFY(ScreenDriver::waitUntil([&] {
                return button->mapTo(panel->contentView(), QPoint(0, 0)) == expected.at(i);
            }));
            QCOMPARE(button->size(), QSize(60, 60));
            auto *title = qobject_cast<platform::Label *>(driver->findByText(titles.at(i), panel));
            QVERIFY2(title, qPrintable(titles.at(i)));
            QCOMPARE(title->mapTo(panel->contentView(), QPoint(0, 0))
                         - button->mapTo(panel->contentView(), QPoint(0, 0)),
                     QPoint(0, 65));
            QCOMPARE(title->font().pixelSize(), 15);
            QVERIFY(title->font().bold());
        }
    }

    // The stored content always gains a trailing space, so "文字" becomes "文字 " and null content
    // becomes a single space. An empty or null url becomes kDefaultLink, and any other url is kept
    // as given.
    void storedShare_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("storedContent");
        QTest::addColumn<QString>("storedUrl");
        QTest::newRow("empty link gives download page")
            << QStringLiteral("文字") << QStringLiteral("") << QStringLiteral("文字 ") << kDefaultLink;
        QTest::newRow("missing link gives download page")
            << QStringLiteral("文字") << QString() << QStringLiteral("文字 ") << kDefaultLink;
        QTest::newRow("own link kept")
            << QStringLiteral("a b") << QStringLiteral("http://h/news/1.html")
            << QStringLiteral("a b ") << QStringLiteral("http://h/news/1.html");
        QTest::newRow("empty text is one space")
            << QString() << QStringLiteral("http://x/") << QStringLiteral(" ") << QStringLiteral("http://x/");
    }

    void storedShare()
    {
        QFETCH(QString, content);
        QFETCH(QString, url);
        QFETCH(QString, storedContent);
        QFETCH(QString, storedUrl);
        QPointer<ShareView> panel = open(QStringLiteral("标题"), content, url);
        QCOMPARE(panel->shareContent(), storedContent);
        QCOMPARE(panel->shareURL(), storedUrl);
        QCOMPARE(panel->shareTitle(), QStringLiteral("标题"));
    }

    void defaultLinkFollowsServerHost()
    {
        platform::Config::instance().setBaseUrl(QStringLiteral("http://10.1.2.3:8092/broker"));
        QPointer<ShareView> panel = open();
        QCOMPARE(panel->shareURL(), QStringLiteral("http://10.1.2.3:8089/dapp/index2.jsp"));
    }

    void weChatCopiesAndShowsQrCode_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("friend") << 1;
        QTest::newRow("moments") << 2;
    }

    void weChatCopiesAndShowsQrCode()
    {
        QFETCH(int, button);
        // Lives for the whole slot, as in editorIsDressedByAppearanceDelegate, so the editor is
        // built while an appearance delegate exists.
        AGViewDelegate appearance;
        QPointer<ShareView> panel = open(QStringLiteral("楼盘"), QStringLiteral("好房"), QString(),
                                         picture(300, 200));
        driver->click(target(panel, button));
        ScreenDriver::processEvents();
        platform::ShareEditor *sheet = editor();
        QVERIFY(sheet);
        QVERIFY(sheet->view()->isVisible());
        QVERIFY(driver->findByText(QStringLiteral("取消")));
        QVERIFY(driver->clickText(QStringLiteral("分享")));
        ScreenDriver::processEvents();

        // The clipboard holds the stored content with its trailing space, then a newline, then the
        // link: "好房 " + "\n" + kDefaultLink.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("好房 \n") + kDefaultLink);
        auto *code = driver->find<platform::ImageView>(QStringLiteral("shareQrCode"));
        QVERIFY(code);
        QVERIFY(!code->image().isNull());
        // The QR code encodes the link alone at size 200. Both images are converted to RGB32 so
        // that only pixels are compared.
        QCOMPARE(code->image().toImage().convertToFormat(QImage::Format_RGB32),
                 platform::QrCode::image(kDefaultLink, 200).convertToFormat(QImage::Format_RGB32));
        // Success is reported when 分享 is pressed. Closing the editor with 完成 must not report a
        // second one.
        QCOMPARE(owner->successes, 1);
        // The panel stays open under the editor until the user closes both.
        QVERIFY(panel);
        QVERIFY(driver->clickText(QStringLiteral("完成")));
        QVERIFY(ScreenDriver::waitUntil([&] { return !editor(); }));
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(owner->successes, 1);
    }

    void weiboCopiesTextWithoutQrCode()
    {
        QPointer<ShareView> panel = open(QStringLiteral("楼盘"), QStringLiteral("好房"),
                                         QStringLiteral("http://h/b/7"));
        driver->click(target(panel, 3));
        ScreenDriver::processEvents();
        QVERIFY(editor());
        QVERIFY(driver->clickText(QStringLiteral("分享")));
        // Unlike the WeChat targets, pressing 分享 here closes the editor by itself.
        QVERIFY(ScreenDriver::waitUntil([&] { return !editor(); }));
        // The Weibo text already carries the link.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("楼盘 --分享来自http://h/b/7"));
        QVERIFY(!driver->find<platform::ImageView>(QStringLiteral("shareQrCode")));
        QCOMPARE(owner->successes, 1);
    }

    void cancelInEditorReportsNothing()
    {
        QPointer<ShareView> panel = open();
        // Button 4 opens the Tencent Weibo editor. Cancelling it reports no success, leaves the
        // clipboard empty as init left it, and keeps the panel alive.
        driver->click(target(panel, 4));
        ScreenDriver::processEvents();
        QVERIFY(editor());
        QVERIFY(driver->clickText(QStringLiteral("取消")));
        QVERIFY(ScreenDriver::waitUntil([&] { return !editor(); }));
        QCOMPARE(owner->successes, 0);
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QVERIFY(panel);
    }

    void editorIsDressedByAppearanceDelegate()
    {
        AGViewDelegate appearance;
        QPointer<ShareView> panel = open();
        driver->click(target(panel, 3));
        ScreenDriver::processEvents();
        platform::ShareEditor *sheet = editor();
        QVERIFY(sheet);
        auto *title = qobject_cast<platform::Label *>(sheet->navigationItem()->titleView());
        QVERIFY(title);
        // The title names the chosen target, and the appearance delegate gives it white 18-pixel
        // bold text.
        QCOMPARE(title->text(), QStringLiteral("分享到新浪微博"));
        QCOMPARE(title->textColor(), QColor(Qt::white));
        QCOMPARE(title->font().pixelSize(), 18);
        QVERIFY(title->font().bold());
        auto *share = qobject_cast<platform::Button *>(driver->findByText(QStringLiteral("分享")));
        QVERIFY(share);
        QCOMPARE(share->titleColor(platform::Button::Normal), QColor(Qt::white));
        // navigationBarPictureName is static and gives landscape a picture name distinct from
        // portrait.
        QCOMPARE(AGViewDelegate::navigationBarPictureName(Qt::PortraitOrientation),
                 QStringLiteral("iPhoneNavigationBarBG.png"));
        QCOMPARE(AGViewDelegate::navigationBarPictureName(Qt::LandscapeOrientation),
                 QStringLiteral("iPhoneLandscapeNavigationBarBG-568h.png"));
    }

    void socialTargetsHandOverTheirContent()
    {
        // While this fake is in scope, each press of buttons 1 to 4 records one request. All four
        // can be pressed in a row because a social press leaves the panel open.
        FakeSocialShareService service;
        const QImage image = picture(300, 200);
        QPointer<ShareView> panel = open(QStringLiteral("楼盘A"), QStringLiteral("好房"),
                                         QStringLiteral("http://h/b/7"), image);
        for (int i = 1; i <= 4; ++i)
            driver->click(target(panel, i));
        QCOMPARE(service.requests.size(), 4);

        // Friend share: the content with its trailing space as both content and default content,
        // the image scaled to 120x120, App media type and no timeline unit.
        const auto &friendShare = service.requests.at(0);
        QCOMPARE(friendShare.type, ShareType::WeChatSession);
        QCOMPARE(friendShare.content.content(), QStringLiteral("好房 "));
        QCOMPARE(friendShare.content.defaultContent(), QStringLiteral("好房 "));
        QCOMPARE(friendShare.content.title(), QStringLiteral("楼盘A"));
        QCOMPARE(friendShare.content.image().image().size(), QSize(120, 120));
        QCOMPARE(friendShare.content.mediaType(), platform::ShareMediaType::App);
        QVERIFY(!friendShare.content.hasWeChatTimelineUnit());

        const auto &moments = service.requests.at(1);
        QCOMPARE(moments.type, ShareType::WeChatTimeline);
        QCOMPARE(moments.content.content(), QStringLiteral("好房 "));
        QCOMPARE(moments.content.image().image().size(), image.size());
        QVERIFY(moments.content.hasWeChatTimelineUnit());
        // resolvedFor gives the timeline unit the share's url and title.
        const auto resolved = moments.content.resolvedFor(ShareType::WeChatTimeline);
        QCOMPARE(resolved.url, QStringLiteral("http://h/b/7"));
        QCOMPARE(resolved.title, QStringLiteral("楼盘A"));

        const QList<ShareType> weibo = {ShareType::SinaWeibo, ShareType::TencentWeibo};
        // Both Weibo targets get title + " --分享来自" + url as content but the bare title as default
        // content, Text media type and the image at full size.
        for (int i = 2; i < 4; ++i) {
            const auto &share = service.requests.at(i);
            QCOMPARE(share.type, weibo.at(i - 2));
            QCOMPARE(share.content.content(), QStringLiteral("楼盘A --分享来自http://h/b/7"));
            QCOMPARE(share.content.defaultContent(), QStringLiteral("楼盘A"));
            QCOMPARE(share.content.mediaType(), platform::ShareMediaType::Text);
            QCOMPARE(share.content.image().image().size(), image.size());
        }
        // Options common to every request: the given url, a fixed description, status bar tips,
        // auth view style 2 with auto auth, no automatic keyboard, a share view delegate, and an
        // anchored container with arrow direction 1.
        for (const auto &share : std::as_const(service.requests)) {
            QCOMPARE(share.content.url(), QStringLiteral("http://h/b/7"));
            QCOMPARE(share.content.description(), QStringLiteral("澜岳经纪人"));
            QVERIFY(share.statusBarTips);
            QCOMPARE(share.authOptions.viewStyle, 2);
            QVERIFY(share.authOptions.autoAuth);
            QVERIFY(!share.shareOptions.autoShowKeyboard);
            QVERIFY(share.shareOptions.shareViewDelegate);
            QVERIFY(share.container.anchorView);
            QCOMPARE(share.container.arrowDirection, 1);
        }
        // A social press leaves the panel open.
        QVERIFY(panel && panel->isVisible());
    }

    void successOnlyOnStateOne()
    {
        FakeSocialShareService service;
        QPointer<ShareView> panel = open();
        driver->click(target(panel, 3));
        QCOMPARE(service.requests.size(), 1);
        // Begin, Fail and Cancel report nothing. Each Success calls the owner again, so two
        // finishes give two successes with no deduplication.
        for (ShareState state : {ShareState::Begin, ShareState::Fail, ShareState::Cancel})
            service.finish(state);
        QCOMPARE(owner->successes, 0);
        service.finish(ShareState::Success);
        QCOMPARE(owner->successes, 1);
        service.finish(ShareState::Success);
        QCOMPARE(owner->successes, 2);
    }

    // The first finish comes after the owner is deleted. The second comes after the second panel
    // is deleted under a new owner. Neither may reach an owner, so successes stays 0.
    void noCallbackOnceOwnerOrPanelIsGone()
    {
        FakeSocialShareService service;
        QPointer<ShareView> panel = open();
        driver->click(target(panel, 1));
        owner.reset();
        service.finish(ShareState::Success); // must not reach the deleted owner
        owner = std::make_unique<Owner>();
        QPointer<ShareView> second = open();
        driver->click(target(second, 2));
        delete second.data();
        service.finish(ShareState::Success);
        QCOMPARE(owner->successes, 0);
    }

    void smsAsksOwnerAndCloses()
    {
        // The shipped default: this device can send texts.
        QVERIFY(platform::Config::instance().contains(
            QString::fromLatin1(platform::MessageComposer::kCanSendTextKey)));
        // canSendText reads the Config key checked just above.
        QVERIFY(platform::MessageComposer::canSendText());
        QPointer<ShareView> panel = open();
        // Button 5 with text sending available: the owner is asked to present with a null
        // controller, no alert appears, and the panel then closes itself.
        driver->click(target(panel, 5));
        QCOMPARE(owner->presentRequests, 1);
        QVERIFY(owner->presentArgumentWasNull);
        QVERIFY(driver->alerts().isEmpty());
        QVERIFY(ScreenDriver::waitUntil([&] { return panel.isNull(); }));
        QCOMPARE(owner->successes, 0);
    }

    void smsWhenDeviceCannotSendText()
    {
        // With the key set to false, canSendText fails. The panel shows a titleless alert with the
        // single 确定 button instead of asking the owner, and it stays open once the alert is
        // dismissed.
        platform::Config::instance().setValue(
            QString::fromLatin1(platform::MessageComposer::kCanSendTextKey), false);
        QPointer<ShareView> panel = open();
        driver->click(target(panel, 5));
        QCOMPARE(owner->presentRequests, 0);
        const auto alert = driver->topAlert();
        QCOMPARE(alert.title, QString());
        QCOMPARE(alert.message, QStringLiteral("设备不支持短信功能"));
        QCOMPARE(alert.buttons, QStringList{QStringLiteral("确定")});
        QVERIFY(driver->pressAlertButton(QStringLiteral("确定")));
        ScreenDriver::processEvents();
        QVERIFY(panel && panel->isVisible());
    }

    // Any tap that misses a button dismisses the panel. At (160,100) in the content view, the tap
    // lies below the middle first-row button, whose area spans x 130 to 190 and y 25 to 85, so it
    // falls on its title.
    void tapOutsideButtonsCloses_data()
    {
        QTest::addColumn<bool>("onWhitePanel");
        QTest::addColumn<QPoint>("where");
        QTest::newRow("dimmed area") << false << QPoint(160, 100);
        QTest::newRow("white panel corner") << true << QPoint(5, 5);
        QTest::newRow("white panel below buttons") << true << QPoint(160, 235);
        QTest::newRow("on a button title") << true << QPoint(160, 100);
    }

    void tapOutsideButtonsCloses()
    {
        QFETCH(bool, onWhitePanel);
        QFETCH(QPoint, where);
        QPointer<ShareView> panel = open();
        // The dimmed row gives its point in panel coordinates, and the other rows give theirs in
        // content view coordinates.
        driver->click(onWhitePanel ? panel->contentView() : static_cast<QWidget *>(panel), where);
        QVERIFY(ScreenDriver::waitUntil([&] { return panel.isNull(); }));
        // No present request shows that the tap did not count as an SMS press.
        QCOMPARE(owner->presentRequests, 0);
    }

    // "发送" hands the text over through an "sms:" link; no program for the
    // link is the composer's failure (with its notice), not a message sent.
    void composerSendsThroughSmsLink_data()
    {
        QTest::addColumn<bool>("programFound");
        QTest::newRow("a program takes the link") << true;
        QTest::newRow("no program for sms links") << false;
    }
    void composerSendsThroughSmsLink()
    {
        QFETCH(bool, programFound);
        // UrlOpener reports no program for "sms" only when programFound is false. The setting is
        // cleared again at the end because init does not reset it.
        platform::UrlOpener::setNoProgramFor(QStringLiteral("sms"), !programFound);
        NoticeRecorder notices;
        ComposeRecorder recorder;
        platform::MessageComposer *composer =
            showComposer(recorder, QStringLiteral("楼盘 --") + kDefaultLink + QStringLiteral(" & more"));
        QVERIFY(driver->findByText(QStringLiteral("取消")));
        QVERIFY(driver->clickText(QStringLiteral("发送")));
        // A second press and a cancel while the desktop answers change nothing.
        QVERIFY(driver->clickText(QStringLiteral("发送")));
        QVERIFY(driver->clickText(QStringLiteral("取消")));
        QVERIFY(ScreenDriver::waitUntil([&] { return !recorder.results.isEmpty(); }));
        // Extra event processing gives any late second result time to arrive, so the
        // single-element comparison is meaningful.
        ScreenDriver::processEvents(20);
        QCOMPARE(recorder.results, QList<platform::MessageComposeResult>{
                                       programFound ? platform::MessageComposeResult::Sent
                                                    : platform::MessageComposeResult::Failed});
        QCOMPARE(notices.messages, programFound ? QStringList() : QStringList{platform::MessageComposer::kNotSentText});
        const auto urls = platform::UrlOpener::openedUrls();
        // Only one URL is opened despite two presses of 发送.
        QCOMPARE(urls.size(), 1);
        QCOMPARE(urls.first().scheme(), QStringLiteral("sms"));
        // The decoded body keeps " & more", so the ampersand is carried inside the body value
        // rather than starting a new query item.
        QCOMPARE(QUrlQuery(urls.first()).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral("楼盘 --") + kDefaultLink + QStringLiteral(" & more"));
        delete composer;
        platform::UrlOpener::setNoProgramFor(QStringLiteral("sms"), false);
    }

    // With the desktop's own tools: a desktop that names no program for
    // "sms:" links fails the message at once, without running its opener
    // (which would take seconds to fail), so no share points follow.
    void composerAsksTheDesktopFirst()
    {
        FakeDesktop desktop;
        desktop.setOpener(3, 2500);
        NoticeRecorder notices;
        ComposeRecorder recorder;
        platform::MessageComposer *composer = showComposer(recorder, QStringLiteral("楼盘"));
        QVERIFY(driver->clickText(QStringLiteral("发送")));
        QVERIFY(ScreenDriver::waitUntil([&] { return !recorder.results.isEmpty(); }));
        QCOMPARE(recorder.results, QList<platform::MessageComposeResult>{platform::MessageComposeResult::Failed});
        QCOMPARE(notices.messages, QStringList{platform::MessageComposer::kNotSentText});
        // The opener is never run, so the failure comes from asking the desktop first.
        QVERIFY(!desktop.openerRan());
        delete composer;
    }

    // The composer gone before the desktop answers: nothing is called.
    void composerGoneBeforeTheAnswer()
    {
        driver->window();
        ComposeRecorder recorder;
        auto *composer = new platform::MessageComposer(driver->window());
        composer->setMessageComposeDelegate(&recorder);
        // Sends without ever showing the view. Deleting at once and then processing events gives
        // any pending answer the chance to call the recorder.
        composer->send();
        delete composer;
        ScreenDriver::processEvents(50);
        QVERIFY(recorder.results.isEmpty());
    }

    void composerCancelOpensNothing()
    {
        ComposeRecorder recorder;
        platform::MessageComposer *composer = showComposer(recorder, QStringLiteral("x"));
        QVERIFY(driver->clickText(QStringLiteral("取消")));
        // Cancel reports Cancelled at once, checked without waiting, and opens no URL.
        QCOMPARE(recorder.results, QList<platform::MessageComposeResult>{platform::MessageComposeResult::Cancelled});
        QVERIFY(platform::UrlOpener::openedUrls().isEmpty());
        delete composer;
    }

    void serviceRegistrationAndUrlHandOff()
    {
        platform::SocialShareService service;
        // Reads the app key and platform list from the reset Config. The platforms connect in the
        // listed order, and the WeChat client is imported once.
        service.registerFromConfig(platform::Config::instance());
        QCOMPARE(service.appKey(), QStringLiteral("9f3ad61eb0c7"));
        const QList<ShareType> order = {ShareType::SinaWeibo, ShareType::TencentWeibo, ShareType::Sms,
                                        ShareType::WeChatSession, ShareType::WeChatTimeline,
                                        ShareType::QZone};
        QCOMPARE(service.connectedPlatforms(), order);
        QCOMPARE(service.weChatClientImports(), 1);
        // handleOpenUrl accepts callback URLs whose scheme belongs to a registered platform and
        // rejects others. A service that was never registered rejects even a known scheme.
        QVERIFY(service.handleOpenUrl(QUrl(QStringLiteral("wxb1f7c03e92d5a84c://oauth?code=1"))));
        QVERIFY(service.handleOpenUrl(QUrl(QStringLiteral("wb7490316042://response"))));
        QVERIFY(service.handleOpenUrl(QUrl(QStringLiteral("tencent1059873620://qzapp"))));
        QVERIFY(!service.handleOpenUrl(QUrl(QStringLiteral("http://example.com/"))));
        QVERIFY(!platform::SocialShareService().handleOpenUrl(
            QUrl(QStringLiteral("wxb1f7c03e92d5a84c://oauth"))));
    }

    void animationCatalogueValues()
    {
        QWidget view(driver->window());
        view.resize(100, 100);
        view.show();
        // MaxAnimation keeps its last transition for inspection. animationMoveDown ignores the 2.0
        // passed and uses 0.4 with type reveal and no forward fill, while animationMoveUp keeps
        // the given duration with subtype fromTop.
        MaxAnimation::animationMoveDown(&view, 2.0);
        QCOMPARE(MaxAnimation::lastTransition().duration, 0.4);
        QCOMPARE(MaxAnimation::lastTransition().type, QStringLiteral("reveal"));
        QVERIFY(!MaxAnimation::lastTransition().fillModeForwards);
        MaxAnimation::animationMoveUp(&view, 2.0);
        QCOMPARE(MaxAnimation::lastTransition().duration, 2.0);
        QCOMPARE(MaxAnimation::lastTransition().subtype, QStringLiteral("fromTop"));
        MaxAnimation::showAnimationType(QStringLiteral("moveIn"), QString(), 0.3,
                                        QStringLiteral("easeInEaseOut"), &view);
        // An empty subtype passes through showAnimationType unchanged.
        QCOMPARE(MaxAnimation::lastTransition().subtype, QString());
        // The rotate and scale animation is only checked to leave the view visible.
        MaxAnimation::animationRotateAndScaleDownUp(&view);
        ScreenDriver::processEvents(50);
        QVERIFY(view.isVisible());
    }
};

// Creates the application object that the clipboard and widgets need, then runs every private slot
// with init and cleanup around each.
QTEST_MAIN(TestShareView)
#include "tst_shareview.moc"
