// The points-exchange rule pages: the picture's address from the server,
// the application's own picture, and only web addresses fetched.
#include "EarningsFixture.h"

#include "brokerage/IntegralExchangeRuleViewController.h"
#include "brokerage/RulePictureView.h"
#include "brokerage/ScoreRuleViewController.h"
#include "platform/ImageView.h"
#include "support/PngSample.h"

namespace {
// kRulePic is the request for the picture's address; kPicture is where servePicture puts the
// image, and the address the server returns is its base URL followed by kPicture.
const QString kRulePic = QStringLiteral("/broker/sys/getRulePic");
const QString kPicture = QStringLiteral("/static/rule/exchange.png");
}

class RulePictureTest : public QObject
{
    Q_OBJECT

private:
    EarningsFixture f;
    // Set by pushPage; thePushedPagePopsBack reads its top controller and its count.
    QPointer<platform::NavigationController> stack;

    // Builds a navigation controller over a plain screen, makes it the window's root and pushes
    // the rule page without animation, so the stack holds two controllers; the page's web view is
    // returned.
    RulePictureView *pushPage()
    {
        stack = new platform::NavigationController(new platform::ViewController);
        f.driver->window()->setRootViewController(stack);
        auto *page = new IntegralExchangeRuleViewController;
        stack->pushViewController(page, false);
        ScreenDriver::processEvents(10);
        return page->mywebView();
    }
    void servePicture()
    {
        // A 64×128 picture is twice as tall as it is wide, which lets theAddressGivenIsShown check
        // the fitted height: a view 300 wide gives a picture 300 by 600.
        FakeServer::Answer png;
        png.body = PngSample::bytes(QSize(64, 128), Qt::darkGreen);
        png.contentType = "image/png";
        f.server->setAnswer(kPicture, png);
    }

private Q_SLOTS:
    // QtTest calls init and cleanup around every test function and every data row, so each one
    // gets a fresh fixture and a fresh sign-in.
    void init()
    {
        f.setUp();
        EarningsFixture::signInAs("0");
    }
    void cleanup() { f.tearDown(); }

    // The rows differ only in result and run the same checks, so an address must be shown even
    // when result is 0.
    void theAddressGivenIsShown_data()
    {
        QTest::addColumn<QString>("result");
        QTest::newRow("accepted") << "1";
        QTest::newRow("refused, address all the same") << "0";
    }
    void theAddressGivenIsShown()
    {
        QFETCH(QString, result);
        servePicture();
        f.server->setAnswer(kRulePic, QStringLiteral(R"({"result":%1,"objValue":"%2"})")
                                          .arg(result, f.server->baseUrl() + kPicture)
                                          .toUtf8());
        RulePictureView *web = pushPage();
        QVERIFY(f.waitFor(kRulePic));
        // The first request for the address must carry type 4 and checkAccount u1 in its query.
        const FakeServer::Request request = f.server->requests(kRulePic).value(0);
        QCOMPARE(request.query.value("type"), QStringLiteral("4"));
        QCOMPARE(request.query.value("checkAccount"), QStringLiteral("u1"));
        // The picture must be fetched and decoded, and the loading flag cleared, before its size
        // is compared.
        QVERIFY(f.waitFor(kPicture));
        QVERIFY(ScreenDriver::waitUntil([&] { return !web->picture()->image().isNull(); }));
        QVERIFY(ScreenDriver::waitUntil([&] { return !web->isLoading(); }));
        // Fitted to the width, keeping its proportions.
        QCOMPARE(web->picture()->width(), web->width());
        QCOMPARE(web->picture()->height(), web->width() * 2);
        QVERIFY(f.driver->findByText(QStringLiteral("积分兑换规则")));
    }

    // Three ways of giving no address: an empty string, a JSON null, and no objValue at all with
    // result 0.
    void anEmptyAddressShowsTheOwnPicture_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("empty") << QByteArray(R"({"result":1,"objValue":""})");
        QTest::newRow("null") << QByteArray(R"({"result":1,"objValue":null})");
        QTest::newRow("missing") << QByteArray(R"({"result":0})");
    }
    void anEmptyAddressShowsTheOwnPicture()
    {
        QFETCH(QByteArray, answer);
        f.server->setAnswer(kRulePic, answer);
        RulePictureView *web = pushPage();
        QVERIFY(f.waitFor(kRulePic));
        QVERIFY(!web->picture()->image().isNull());
        // The fallback is the bundled rule.png, and the single request counted is the one for the
        // address, so no picture was fetched.
        QCOMPARE(web->picture()->image().toImage(),
                 platform::ImageView::imageNamed(QStringLiteral("rule.png")).toImage());
        QCOMPARE(f.server->requestCount(), 1);
    }

    // None of these is an http address with a host: a file, a script, an ftp address, http with an
    // empty host, and a relative path.
    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("ftp") << "ftp://127.0.0.1/rule.png";
        QTest::newRow("no host") << "http:///rule.png";
        QTest::newRow("relative") << "static/rule/exchange.png";
    }
    void onlyWebAddressesAreFetched()
    {
        QFETCH(QString, address);
        servePicture();
        f.server->setAnswer(kRulePic, QStringLiteral(R"({"result":1,"objValue":"%1"})").arg(address).toUtf8());
        RulePictureView *web = pushPage();
        QVERIFY(f.waitFor(kRulePic));
        // Events are handled a while, so a fetch, if one were started, would be counted before the
        // checks.
        ScreenDriver::processEvents(100);
        QVERIFY(web->picture()->image().isNull());
        QVERIFY(!web->isLoading());
        QCOMPARE(f.server->requestCount(), 1);
        // loadAddress must also refuse the same address when it is called directly.
        QVERIFY(!web->loadAddress(address));
    }

    void anAnswerWithoutResultShowsItsMessage()
    {
        // An answer with a value but no result must raise an alert whose message is that value,
        // and no picture is loaded.
        f.server->setAnswer(kRulePic, R"({"value":"图片类型不正确"})");
        RulePictureView *web = pushPage();
        QVERIFY(f.waitFor(kRulePic));
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("提示"));
        QCOMPARE(f.driver->topAlert().message, QStringLiteral("图片类型不正确"));
        QVERIFY(web->picture()->image().isNull());
    }

    void theChildPageHasItsOwnBarAndSlidesOut()
    {
        f.server->setAnswer(kRulePic, R"({"result":1,"objValue":""})");
        // ScoreRuleViewController::open shows the page as a child of host; the QPointer reads null
        // once the back button has removed and deleted it, and host is then left with no child
        // controllers.
        QPointer<ScoreRuleViewController> page = ScoreRuleViewController::open(f.host);
        QVERIFY(f.waitFor(kRulePic));
        QVERIFY(f.driver->findByText(QStringLiteral("积分兑换规则")));
        QVERIFY(!page->mywebView()->picture()->image().isNull());
        f.driver->click(f.driver->findByName(QStringLiteral("backButton")));
        QVERIFY(ScreenDriver::waitUntil([&] { return page.isNull(); }));
        QVERIFY(f.host->childViewControllers().isEmpty());
    }

    void thePushedPagePopsBack()
    {
        f.server->setAnswer(kRulePic, R"({"result":1,"objValue":""})");
        pushPage();
        QVERIFY(f.waitFor(kRulePic));
        auto *page = qobject_cast<IntegralExchangeRuleViewController *>(stack->topViewController());
        QVERIFY(page);
        // backPress must pop the page, leaving only the plain root on the stack.
        page->backPress();
        QVERIFY(ScreenDriver::waitUntil([&] { return stack->viewControllers().size() == 1; }));
    }
};

QTEST_MAIN(RulePictureTest)
#include "tst_rulepicture.moc"
