// The notice and rule page: the request of each view type and account, the
// page drawn from an answer, its failures and the back button's delegate.
#include "MineFixture.h"

#include "buildings/UserHelperDetailViewController.h"
#include "platform/TextView.h"

#include <QtTest>

using namespace mine;

namespace {
// Test delegate that counts back-button callbacks and records whether the page was still on the
// stack when the callback ran.
struct BackRecorder : QObject, UserHelperDetailViewControllerDelegate
{
    int calls = 0;
    bool pageStillShown = false;
    QPointer<platform::NavigationController> navigation;
    void userHelperDetailViewControllerBackButtonWillPress() override
    {
        ++calls;
        // The stack holds the root and the page, so a size of 2 means the callback ran before the
        // pop.
        pageStillShown = navigation && navigation->viewControllers().size() == 2;
    }
};
} // namespace

class HelperDetailTest : public QObject
{
    Q_OBJECT

private:
    MineFixture f;
    // A QPointer, so it reads null once the host dismisses and deletes the navigation.
    QPointer<platform::NavigationController> navigation;

    // View type and notice id are set before the push, because the page sends its request when
    // shown. A plain root controller keeps the page second, so back can pop it.
    UserHelperDetailViewController *open(int viewType, const QString &noticeID = QString())
    {
        auto *page = new UserHelperDetailViewController;
        page->setViewType(viewType);
        page->setNoticeID(noticeID);
        navigation = new platform::NavigationController(new platform::ViewController);
        f.host->presentViewController(navigation, false);
        navigation->pushViewController(page, false);
        ScreenDriver::processEvents();
        return page;
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // The brokerType sent follows the account: type "0" with a phone gives 1 and without one gives
    // 0, "3" gives 2, "2" gives 3 and "1" gives 4. The terms and points rows send 1 in every case.
    // ruleType is 3 for a guest or for types 1 to 3, 4 for a "0" broker with a phone, 2 for terms
    // and 6 for points.
    void requestByViewTypeAndAccount_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("viewType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ruleType");
        QTest::addColumn<QString>("brokerType");
        QTest::newRow("notice, broker") << "0" << "138" << 0 << kNoticeDetail << "" << "1";
        QTest::newRow("commission, guest") << "0" << "" << 1 << kRuleDetail << "3" << "0";
        QTest::newRow("commission, broker") << "0" << "138" << 1 << kRuleDetail << "4" << "1";
        QTest::newRow("commission, second kind") << "3" << "138" << 1 << kRuleDetail << "3" << "2";
        QTest::newRow("commission, store") << "2" << "" << 1 << kRuleDetail << "3" << "3";
        QTest::newRow("commission, organisation") << "1" << "" << 1 << kRuleDetail << "3" << "4";
        QTest::newRow("terms, organisation") << "1" << "" << 2 << kRuleDetail << "2" << "1";
        QTest::newRow("points, guest") << "0" << "" << 3 << kRuleDetail << "6" << "1";
    }
    void requestByViewTypeAndAccount()
    {
        QFETCH(QString, type);
        QFETCH(QString, phone);
        QFETCH(int, viewType);
        QFETCH(QString, path);
        QFETCH(QString, ruleType);
        QFETCH(QString, brokerType);
        MobileData::sharedInstance().setBrokerType(type);
        MobileData::sharedInstance().setTelNum(phone);
        open(viewType, QStringLiteral("n9"));
        QVERIFY(f.waitFor(path));
        const FakeServer::Request request = f.server->requests(path).first();
        QCOMPARE(request.query.value("brokerType"), brokerType);
        // A notice request carries the notice id; the rule requests carry ruleType instead.
        if (viewType == 0)
            QCOMPARE(request.query.value("id"), QStringLiteral("n9"));
        else
            QCOMPARE(request.query.value("ruleType"), ruleType);
    }

    // View type 5 matches no request, so nothing is sent and no title is drawn.
    void anotherViewTypeSendsNothing()
    {
        f.server->clearRequests();
        open(5);
        ScreenDriver::processEvents(100);
        QCOMPARE(f.server->requestCount(), 0);
        QVERIFY(!f.shown("helperTitle"));
    }

    void answerIsDrawn()
    {
        // A 200-character title forces wrapping, which the layout checks below depend on.
        const QString longTitle = QString(200, QChar(0x6807));
        f.server->setAnswer(kRuleDetail, MineFixture::answer({{"title", longTitle}, {"content", "第一条"}}));
        open(MaxUserHelperDetailViewTypeTerms);
        QVERIFY(f.waitFor(kRuleDetail));
        auto *title = qobject_cast<platform::Label *>(f.driver->findByName("helperTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), longTitle);
        auto *body = f.driver->find<platform::TextView>("helperBody");
        QCOMPARE(body->text(), QStringLiteral("第一条"));
        QVERIFY(!body->isEditable());
        // The body lies under the wrapped title (at most ten lines).
        QVERIFY(title->height() > 20);
        QVERIFY(title->height() <= QFontMetrics(title->font()).lineSpacing() * 10);
        // The body sits 31 px below the bottom of the title: with a title 120 px tall, for
        // example, the body starts at y = 151.
        QCOMPARE(body->y(), title->height() + 31);
    }

    // The notice column says whether a connection toast is expected: a notice refused or failed
    // gives one, a rule refused or with a null payload gives none, and a failed view type 3 gives
    // one.
    void refusalsAndFailures_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("notice");
        QTest::newRow("notice refused") << 0 << kNoticeDetail << QByteArray(R"({"result":0})") << false << true;
        QTest::newRow("notice failed") << 0 << kNoticeDetail << QByteArray() << true << true;
        QTest::newRow("rule refused") << 1 << kRuleDetail << QByteArray(R"({"result":0,"objValue":{"title":"x"}})") << false << false;
        QTest::newRow("rule without payload") << 1 << kRuleDetail << QByteArray(R"({"result":1,"objValue":null})") << false << false;
        QTest::newRow("rule failed") << 3 << kRuleDetail << QByteArray() << true << true;
    }
    void refusalsAndFailures()
    {
        QFETCH(int, viewType);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(bool, notice);
        if (drop)
            f.server->setDropConnection(path);
        else
            f.server->setAnswer(path, body);
        open(viewType);
        QVERIFY(f.waitFor(path));
        if (notice)
            QVERIFY(ScreenDriver::waitUntil([this] { return f.toasts.contains("服务器连接出错啦"); }));
        else
            QVERIFY(f.toasts.isEmpty());
        QVERIFY(!f.shown("helperTitle"));
    }

    // The delegate must be told exactly once, while the page is still shown, and the pop then
    // leaves only the root.
    void backTellsTheDelegateBeforePopping()
    {
        BackRecorder recorder;
        UserHelperDetailViewController *page = open(MaxUserHelperDetailViewTypeTerms);
        recorder.navigation = navigation;
        page->setDelegate(&recorder);
        QWidget *back = f.driver->findByName("btn_back");
        QVERIFY(back);
        f.driver->click(back);
        QVERIFY(ScreenDriver::waitUntil([this] { return navigation->viewControllers().size() == 1; }));
        QCOMPARE(recorder.calls, 1);
        QVERIFY(recorder.pageStillShown);
    }
};

QTEST_MAIN(HelperDetailTest)
#include "tst_helperdetail.moc"
