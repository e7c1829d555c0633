// News detail: the blocks of a news item, the second drawing with measured
// HTML heights, and the share roads with their points.
#include "NewsFixture.h"

#include "buildings/HtmlBlockView.h"
#include "buildings/InfoDetailViewController.h"
#include "platform/Button.h"
#include "platform/Config.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MessageComposer.h"
#include "platform/ScrollView.h"
#include "platform/TextView.h"
#include "platform/UrlOpener.h"
#include "shell/ShareView.h"
#include "support/FakeSocialShareService.h"
#include "support/ExtremeNumbers.h"
#include "support/NoticeRecorder.h"
#include "support/PngSample.h"

#include <QUrlQuery>

namespace {

// Checks the news detail screen against a fake server. It covers the detail request, the vertical
// stacking of picture, HTML and text blocks, the redraw once HTML heights are measured, empty and
// failed answers, and the share panel with its point award. Helpers build the answer envelopes and
// read the drawn blocks back by their picText position from the scroll view's content. A scroll
// view exists only once a detail answer has been drawn, and each drawing makes a new one.
// Comparing QPointers to it therefore tells whether the page drew again. URL opening is recorded
// for each test and switched off in cleanup.
const QString kDetail = QStringLiteral("/broker/rest/share/detail");
const QString kEntrance = QStringLiteral("/broker/rest/share/entrance");
const QString kPoints = QStringLiteral("/broker/rest/broker/addShareIntegral");
const QString kPicture = QStringLiteral("/pic/block.png");

// Height is left out entirely when Undefined, so tests can tell a missing height from a JSON null,
// a number or a string.
QJsonObject block(int type, const QString &value, const QJsonValue &height = QJsonValue::Undefined)
{
    QJsonObject b{{QStringLiteral("type"), type}, {QStringLiteral("value"), value}};
    if (!height.isUndefined())
        b.insert(QStringLiteral("height"), height);
    return b;
}

// An empty list omits picText, so an answer without blocks lacks the key rather than carrying an
// empty array. The id defaults to the one open() uses.
QByteArray detail(const QJsonArray &blocks, const QString &id = QStringLiteral("88"))
{
    QJsonObject record{{QStringLiteral("id"), id},
                       {QStringLiteral("title"), QStringLiteral("春季看房团")},
                       {QStringLiteral("createTime"), QStringLiteral("2015-04-01")}};
    if (!blocks.isEmpty())
        record.insert(QStringLiteral("picText"), blocks);
    return NewsFixture::envelope(record);
}

} // namespace

class NewsDetailTest : public QObject
{
    Q_OBJECT

private:
    NewsFixture f;
    QPointer<InfoDetailViewController> screen;

    // The id is set before the fixture shows the screen, so the detail request made on showing
    // already carries it.
    InfoDetailViewController *open(const QString &newsId = QStringLiteral("88"))
    {
        auto *detail = new InfoDetailViewController;
        detail->setSelectedNewsIndex(newsId);
        screen = f.show(detail);
        return screen;
    }
    // The drawn blocks by their position in "picText".
    QMap<int, QWidget *> drawnBlocks() const
    {
        // Only direct children tagged newsBlock count, and the title and date labels carry no such
        // tag. The key is the block's index in picText, so a block that draws nothing leaves a gap
        // in the keys.
        QMap<int, QWidget *> out;
        if (!screen || !screen->scrollView())
            return out;
        const auto widgets = screen->scrollView()->contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *w : widgets)
            if (w->property("newsBlock").isValid())
                out.insert(w->property("newsBlock").toInt(), w);
        return out;
    }
    bool waitDrawn()
    {
        // Waits for the first drawing only. Later redraws need their own checks on the block
        // heights or on the scroll view pointer.
        return ScreenDriver::waitUntil([&] { return screen && screen->scrollView(); });
    }

private Q_SLOTS:
    void init()
    {
        f.setUp();
        // Recording is global state, so it is cleared here and switched off in cleanup to keep
        // other tests apart.
        platform::UrlOpener::setRecording(true);
        platform::UrlOpener::clearOpenedUrls();
    }
    void cleanup()
    {
        f.tearDown();
        platform::UrlOpener::setRecording(false);
    }

    void blocksStackInOrderAndHtmlIsMeasured()
    {
        f.server->setAnswer(kPicture, PngSample::bytes(QSize(600, 300), Qt::blue));
        const QString pictureUrl = f.server->baseUrl() + kPicture;
        // Five blocks: a picture (type 1), two HTML blocks (type 2) with heights 0 and the string
        // "30", a type 4 that is not drawn, and a text (type 3).
        f.server->setAnswer(kDetail, detail({block(1, pictureUrl), block(2, "<p>第一段</p><p>第二段</p><p>第三段</p>", 0),
                                             block(4, "skipped"), block(3, "一段文字"), block(2, "<b>x</b>", "30")}));
        open();
        QVERIFY(f.waitFor(kDetail));
        const FakeServer::Request request = f.server->requests(kDetail).value(0);
        QCOMPARE(request.query.value("id"), QStringLiteral("88"));
        QCOMPARE(request.query.value("type"), QStringLiteral("1"));
        QCOMPARE(request.query.value("checkAccount"), QStringLiteral("g1"));
        QVERIFY(waitDrawn());
        QVERIFY(f.driver->findByText(QStringLiteral("春季看房团")));
        QVERIFY(f.driver->findByText(QStringLiteral("2015-04-01")));

        // The second drawing comes once both HTML blocks have heights: the
        // first block drawn at 10 points, then at its measured height.
        QVERIFY(ScreenDriver::waitUntil([&] { return drawnBlocks().value(1) && drawnBlocks().value(1)->height() > 10; }));
        ScreenDriver::processEvents(50);
        const QMap<int, QWidget *> blocks = drawnBlocks();
        // Key 2 is missing: the type 4 block draws nothing and takes no place in the stack.
        QCOMPARE(blocks.keys(), (QList<int>{0, 1, 3, 4}));
        // 600 × 300 pixels give 300 × 150 points, centred at x 10 on a 320-point width.
        QCOMPARE(blocks[0]->geometry(), QRect(10, blocks[0]->y(), 300, 150));
        // bottom() is the last row inside the widget, so bottom() + 1 is the first free y; a
        // 5-point gap follows before the next block.
        QCOMPARE(blocks[1]->y(), blocks[0]->geometry().bottom() + 1 + 5);
        QCOMPARE(blocks[3]->y(), blocks[1]->geometry().bottom() + 1 + 5);
        QCOMPARE(blocks[4]->y(), blocks[3]->geometry().bottom() + 1 + 5);
        auto *html = qobject_cast<HtmlBlockView *>(blocks[1]);
        QVERIFY(html);
        QVERIFY(html->height() > 40);
        QCOMPARE(html->height(), html->fittedHeight());
        QCOMPARE(blocks[4]->height(), qobject_cast<HtmlBlockView *>(blocks[4])->fittedHeight());
        // The given string height "30" gives way to the measured height.
        QVERIFY(blocks[4]->height() != 30);
        // The content size ends 5 points below the last block, matching the gap between blocks.
        QCOMPARE(screen->scrollView()->contentSize().height(), qreal(blocks[4]->geometry().bottom() + 1 + 5));
        // Nothing draws a third time.
        QPointer<platform::ScrollView> second = screen->scrollView();
        ScreenDriver::processEvents(100);
        QCOMPARE(screen->scrollView(), second.data());
    }

    void htmlStartsAtTenPoints()
    {
        // The first block has height 0, and the second is empty HTML with a null height; both
        // start at the 10-point minimum.
        f.server->setAnswer(kDetail, detail({block(2, "<p>正文</p>", 0), block(2, "", QJsonValue::Null)}));
        open();
        QVERIFY(waitDrawn());
        const QMap<int, QWidget *> blocks = drawnBlocks();
        QCOMPARE(blocks[0]->height(), 10);
        QCOMPARE(blocks[1]->height(), 10);
        // One block fits to 0: the page is drawn only once.
        QPointer<platform::ScrollView> first = screen->scrollView();
        // 150 ms gives a second drawing time to happen if one were coming.
        ScreenDriver::processEvents(150);
        QCOMPARE(screen->scrollView(), first.data());
    }

    // An HTML block's height past every range: drawn no taller than a
    // widget can be, then at its measured height.
    void extremeHtmlHeightsStayInRange_data()
    {
        // Supplies the json column of extreme numeric JSON values that the test fetches.
        ExtremeNumbers::addTable();
    }
    void extremeHtmlHeightsStayInRange()
    {
        QFETCH(QByteArray, json);
        // ExtremeNumbers::value turns the row's raw JSON text into the height value of the block.
        f.server->setAnswer(kDetail, detail({block(2, "<p>正文</p>", ExtremeNumbers::value(json))}));
        open();
        QVERIFY(waitDrawn());
        // The first drawing is kept at or below QWIDGETSIZE_MAX, the largest size a QWidget
        // accepts.
        QVERIFY(drawnBlocks().value(0)->height() <= QWIDGETSIZE_MAX);
        QVERIFY(ScreenDriver::waitUntil([&] {
            auto *html = qobject_cast<HtmlBlockView *>(drawnBlocks().value(0));
            return html && html->height() == html->fittedHeight();
        }));
    }

    void withoutBlocksOnlyTitleAndDate()
    {
        // No picText key at all, as detail() omits it for an empty list.
        f.server->setAnswer(kDetail, detail({}));
        open();
        QVERIFY(waitDrawn());
        QVERIFY(drawnBlocks().isEmpty());
        QVERIFY(f.driver->findByText(QStringLiteral("春季看房团")));
    }

    void unloadablePictureTakesNoHeight()
    {
        // A body that will not decode as an image: the picture block is still made, but it is
        // drawn 0 high.
        f.server->setAnswer(kPicture, QByteArray("not a picture"));
        f.server->setAnswer(kDetail, detail({block(1, f.server->baseUrl() + kPicture), block(3, "文字")}));
        open();
        QVERIFY(waitDrawn());
        const QMap<int, QWidget *> blocks = drawnBlocks();
        QCOMPARE(blocks[0]->height(), 0);
        // Key 1 is the text block, so only the 5-point gap separates it from the empty picture.
        QCOMPARE(blocks[3 - 2]->y(), blocks[0]->y() + 5);
    }

    void failedDetailLeavesThePageEmpty()
    {
        // The connection is cut, so no scroll view is made. The share button belongs to the screen
        // itself and is there regardless.
        f.server->setDropConnection(kDetail);
        open();
        QVERIFY(f.waitFor(kDetail));
        ScreenDriver::processEvents(100);
        QVERIFY(!screen->scrollView());
        QVERIFY(f.driver->find<platform::Button>(QStringLiteral("shareButton")));
    }

    void htmlLoadsNothingByItself()
    {
        // A remote image and a stylesheet inside the HTML. The fake server's counters show that
        // neither is fetched.
        f.server->setAnswer(kDetail, detail({block(2, QStringLiteral("<img src=\"%1/pic/remote.png\"><p>文</p>"
                                                                     "<link rel=stylesheet href=\"%1/pic/s.css\">")
                                                          .arg(f.server->baseUrl()), 0)}));
        open();
        QVERIFY(waitDrawn());
        ScreenDriver::processEvents(200);
        QCOMPARE(f.server->requestCount(QStringLiteral("/pic/remote.png")), 0);
        QCOMPARE(f.server->requestCount(QStringLiteral("/pic/s.css")), 0);
    }

    void shareRoads_data()
    {
        // points says whether an award request is expected; smsProgram says whether a program
        // exists for sms: links.
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("points");
        QTest::addColumn<bool>("smsProgram");
        QTest::newRow("signed in, WeChat") << true << "btn1" << true << true;
        QTest::newRow("guest, WeChat") << false << "btn1" << false << true;
        QTest::newRow("signed in, SMS") << true << "btn5" << true << true;
        QTest::newRow("guest, SMS") << false << "btn5" << false << true;
        // No program for "sms:" links: the composer fails, says so and
        // closes; no points for a message not sent.
        QTest::newRow("signed in, SMS not sent") << true << "btn5" << false << false;
    }
    void shareRoads()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, road);
        QFETCH(bool, points);
        QFETCH(bool, smsProgram);
        // Set for each row; the scope guard restores it even when a QVERIFY returns early.
        platform::UrlOpener::setNoProgramFor(QStringLiteral("sms"), !smsProgram);
        const auto programBack = qScopeGuard([] { platform::UrlOpener::setNoProgramFor(QStringLiteral("sms"), false); });
        // Records the notices posted during this row, read below for the not-sent message.
        NoticeRecorder notices;
        if (signedIn)
            ShellFixture::signInBroker(QStringLiteral("u1"));
        FakeSocialShareService service;
        // The detail answer carries id 901 while the screen opens with 88. The entrance request
        // and the share URL use the answer's id, and the award uses the opened one.
        f.server->setAnswer(kDetail, detail({}, QStringLiteral("901")));
        f.server->setAnswer(kEntrance, NewsFixture::envelope(QJsonObject{
                                           {QStringLiteral("title"), QStringLiteral("好消息")},
                                           {QStringLiteral("content"), QJsonValue::Null},
                                           {QStringLiteral("picUrl"), QString()}}));
        open(QStringLiteral("88"));
        QVERIFY(waitDrawn());
        f.driver->click(f.driver->find<platform::Button>(QStringLiteral("shareButton")));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->find<ShareView>() != nullptr; }));
        const FakeServer::Request entrance = f.server->requests(kEntrance).value(0);
        QCOMPARE(entrance.method, QStringLiteral("POST"));
        QCOMPARE(entrance.query.value("id"), QStringLiteral("901"));
        QCOMPARE(entrance.query.value("type"), QStringLiteral("1"));
        ShareView *panel = f.driver->find<ShareView>();
        QCOMPARE(panel->shareTitle(), QStringLiteral("好消息"));
        QCOMPARE(panel->shareURL(), f.server->baseUrl() + QStringLiteral("/broker/sharePage/sharePage.html?id=901"));

        f.driver->click(f.driver->find<platform::Button>(road, panel));
        ScreenDriver::processEvents(30);
        if (road == QLatin1String("btn5")) {
            auto *composer = qobject_cast<platform::MessageComposer *>(f.navigation->presentedViewController());
            QVERIFY(composer);
            // The body is the share title, then " --", then the configured download page.
            QCOMPARE(composer->body(), QStringLiteral("好消息 --") + platform::Config::instance().shareDownloadPage());
            QVERIFY(f.driver->clickText(QStringLiteral("发送")));
            QVERIFY(ScreenDriver::waitUntil([&] { return !f.navigation->presentedViewController(); }));
            // The not-sent notice appears only when no sms program exists.
            QCOMPARE(notices.messages.contains(platform::MessageComposer::kNotSentText), !smsProgram);
        } else {
            QCOMPARE(service.requests.size(), 1);
            // The fake service reports a successful share, which is what leads to the award
            // request.
            service.finish(platform::ShareState::Success);
        }
        ScreenDriver::processEvents(50);
        // When no award is expected, the extra 100 ms gives a stray request time to arrive before
        // counting.
        if (points)
            QVERIFY(f.waitFor(kPoints));
        else
            ScreenDriver::processEvents(100);
        QCOMPARE(f.server->requestCount(kPoints), points ? 1 : 0);
        if (points) {
            const FakeServer::Request request = f.server->requests(kPoints).value(0);
            QCOMPARE(request.query.value("brokerId"), QStringLiteral("u1"));
            // The id the screen was opened with.
            QCOMPARE(request.query.value("sourceId"), QStringLiteral("88"));
        }
    }

    // Cancelling the composer sends nothing, so no points request may follow.
    void cancelledSmsEarnsNothing()
    {
        ShellFixture::signInBroker(QStringLiteral("u1"));
        f.server->setAnswer(kDetail, detail({}));
        f.server->setAnswer(kEntrance, NewsFixture::envelope(QJsonObject{{QStringLiteral("title"), QStringLiteral("t")}}));
        open();
        QVERIFY(waitDrawn());
        f.driver->click(f.driver->find<platform::Button>(QStringLiteral("shareButton")));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->find<ShareView>() != nullptr; }));
        f.driver->click(f.driver->find<platform::Button>(QStringLiteral("btn5"), f.driver->find<ShareView>()));
        ScreenDriver::processEvents(30);
        QVERIFY(f.driver->clickText(QStringLiteral("取消")));
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.navigation->presentedViewController(); }));
        ScreenDriver::processEvents(100);
        QCOMPARE(f.server->requestCount(kPoints), 0);
    }

    void refusedOrFailedShareContent_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QString>("notice");
        // The refused row expects an alert with the server's message and no notice. The dropped
        // row expects the connection notice and no alert.
        QTest::newRow("refused") << false << "分享已关闭" << "";
        QTest::newRow("no connection") << true << "" << "服务器连接出错啦";
    }
    void refusedOrFailedShareContent()
    {
        QFETCH(bool, drop);
        QFETCH(QString, alert);
        QFETCH(QString, notice);
        f.server->setAnswer(kDetail, detail({}));
        if (drop)
            f.server->setDropConnection(kEntrance);
        else
            f.server->setAnswer(kEntrance, NewsFixture::envelope(QJsonValue::Null, 0, QStringLiteral("分享已关闭")));
        open();
        QVERIFY(waitDrawn());
        f.driver->click(f.driver->find<platform::Button>(QStringLiteral("shareButton")));
        QVERIFY(f.waitFor(kEntrance));
        // Either outcome ends the wait; the two compares then tell which one happened.
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->alerts().isEmpty() || !f.notices->messages.isEmpty(); }));
        QCOMPARE(f.driver->topAlert().message, alert);
        QCOMPARE(f.notices->messages.value(0), notice);
        QVERIFY(!f.driver->find<ShareView>());
    }

    void backPopsTheDetail()
    {
        f.server->setAnswer(kDetail, detail({}));
        auto *root = new platform::ViewController;
        f.show(root);
        auto *detailScreen = new InfoDetailViewController;
        detailScreen->setSelectedNewsIndex(QStringLiteral("5"));
        // The bar is hidden before the push, to show that the detail screen brings it back.
        f.navigation->setNavigationBarHidden(true);
        f.navigation->pushViewController(detailScreen, false);
        ScreenDriver::processEvents(20);
        QVERIFY(!f.navigation->isNavigationBarHidden());
        QCOMPARE(detailScreen->title(), QStringLiteral("详情"));
        // Called directly; it must pop the detail and leave the root on top.
        detailScreen->backClicked();
        ScreenDriver::processEvents(20);
        QCOMPARE(f.top(), root);
    }
};

QTEST_MAIN(NewsDetailTest)
#include "tst_newsdetail.moc"
