// The broker "mine" tab: the profile answer on screen and in the global
// broker record, its refusal and failure, the account types and its entries.
#include "MineFixture.h"

#include "account/BQXViewController.h"
#include "account/MyInfoHomeViewController.h"
#include "account/PersonalSetMainViewController.h"
#include "account/QRCodeCardViewController.h"
#include "account/RealNameAuthViewController.h"
#include "platform/BarcodeDecoder.h"
#include "platform/OffThread.h"
#include "platform/SlideIn.h"
#include "platform/TextField.h"
#include "support/ExtremeNumbers.h"
#include "support/SlideInFrames.h"

#include <QJsonArray>
#include <QtTest>

using namespace mine;

// Qt Test case class: each private slot is one test, init and cleanup run around every test, and
// each slot ending in _data supplies the rows for the slot of the same name without that suffix.
class MineTest : public QObject
{
    Q_OBJECT

private:
    // Shared by every test; setUp in init and tearDown in cleanup give each test fresh server
    // answers, host, screen driver and toast list.
    MineFixture f;
    // Guarded pointers become null once the controllers are destroyed, so a test never reaches a
    // controller left over from an earlier one.
    QPointer<platform::TabBarController> tabs;
    QPointer<MyInfoHomeViewController> tab;

    // The answer must be installed before the tab exists, because the tab asks for the profile as
    // it appears. The helper then puts the tab in a tab bar, presents it without animation and
    // waits for the broker-info request. A failing QVERIFY here only returns from the helper, so
    // the calling test keeps running.
    void showTab(const QByteArray &profile)
    {
        f.server->setAnswer(kBrokerInfo, profile);
        tab = new MyInfoHomeViewController;
        tabs = new platform::TabBarController;
        tabs->setViewControllers({tab});
        f.host->presentViewController(tabs, false);
        QVERIFY(f.waitFor(kBrokerInfo));
    }
    // Baseline broker record. The screen name differs from the real name so tests can tell which
    // one a label shows. approveState is the string "0", the second commission is fractional, and
    // userNum holds 1 to 5 in the order of the five counter labels.
    static QJsonObject profile()
    {
        return {{"id", "b1"}, {"name", "张三"}, {"mphone", "13800000001"}, {"integral", 120},
                {"screenName", "小张"}, {"approveState", "0"}, {"photosrc", QJsonValue::Null},
                {"ranking", 3}, {"level", "2"}, {"brokerageNum", QJsonArray{100, 50.7, 25}},
                {"userNum", QJsonArray{1, 2, 3, 4, 5}}};
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // The name label shows screenName while the global record keeps name. The commissions 100,
    // 50.7 and 25 show as 100, 50 and 25 and total 175. The fraction is dropped before summing,
    // since 100 + 50.7 + 25 would give 175.7.
    void profileAnswerFillsTheTabAndTheBrokerRecord()
    {
        showTab(MineFixture::answer(profile()));
        QCOMPARE(f.textOf("nameLabel"), QStringLiteral("小张"));
        QCOMPARE(f.textOf("rankNumLabel"), QStringLiteral("3"));
        QCOMPARE(f.textOf("diamondLabel"), QStringLiteral("2"));
        // Fractions count by their integer part.
        QCOMPARE(f.textOf("willGetMoneyNum"), QStringLiteral("100"));
        QCOMPARE(f.textOf("gettingMoneyNum"), QStringLiteral("50"));
        QCOMPARE(f.textOf("haveGetMoneyNum"), QStringLiteral("25"));
        QCOMPARE(f.textOf("brokerageNum"), QStringLiteral("175"));
        const QStringList counters = {"recommendConfirmNum", "recommendSuccessNum", "importantCustomNum",
                                      "haveVisitBuildNum", "sellSuccessNum"};
        // userNum is [1,2,3,4,5], so the label at index i shows i + 1.
        for (int i = 0; i < counters.size(); ++i)
            QCOMPARE(f.textOf(counters.at(i)), QString::number(i + 1));
        QCOMPARE(f.textOf("myScoreSubLabel"), QStringLiteral("120 积分"));
        // The tab copies the answer into the shared MobileData record: the integer 120 is stored
        // as the text "120", and a null photosrc becomes an empty string.
        const BrokerInfoModel &model = MobileData::sharedInstance().brokerInfoModel();
        QCOMPARE(model._name, QStringLiteral("张三"));
        QCOMPARE(model._mphone, QStringLiteral("13800000001"));
        QCOMPARE(model._integral, QStringLiteral("120"));
        QCOMPARE(model._photosrc, QString(""));
        // The request asks for the current identifier.
        QCOMPARE(f.server->requests(kBrokerInfo).last().query.value("id"), QStringLiteral("b1"));
    }

    // approveState arrives either as a number or as a string: 1 is pending, "2" is approved and -1
    // is rejected. The values 0, null, "" and the unknown 7 all get the not-verified badge. Only
    // approved switches the name label to the real name. Only rejected and not-verified make the
    // badge tappable.
    void realNameStates_data()
    {
        QTest::addColumn<QJsonValue>("state");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("tappable");
        QTest::newRow("pending") << QJsonValue(1) << "待审核" << "小张" << false;
        QTest::newRow("approved") << QJsonValue("2") << "已认证" << "张三" << false;
        QTest::newRow("rejected") << QJsonValue(-1) << "审核未通过" << "小张" << true;
        QTest::newRow("none") << QJsonValue(0) << "未认证" << "小张" << true;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "未认证" << "小张" << true;
        QTest::newRow("empty") << QJsonValue("") << "未认证" << "小张" << true;
        QTest::newRow("unknown") << QJsonValue(7) << "未认证" << "小张" << true;
    }
    void realNameStates()
    {
        QFETCH(QJsonValue, state);
        QFETCH(QString, badge);
        QFETCH(QString, name);
        QFETCH(bool, tappable);
        QJsonObject record = profile();
        record["approveState"] = state;
        showTab(MineFixture::answer(record));
        QCOMPARE(f.textOf("authenticateLabel"), badge);
        QCOMPARE(f.textOf("nameLabel"), name);
        // Tapping the badge either pushes the real-name page, which must arrive slid in over the
        // tab, or does nothing. processEvents(10) gives the push time to happen.
        f.driver->click(f.driver->findByName("authenticateLabel"));
        ScreenDriver::processEvents(10);
        auto *realName = tabs->findChild<RealNameAuthViewController *>();
        QCOMPARE(realName != nullptr, tappable);
        if (realName)
            QVERIFY(platform::SlideIn::isSlidIn(realName->navigationController()));
    }

    // A null ranking and a level of 0 show placeholder texts, and the rank is not bold. The reload
    // then sends ranking as the string "12", which shows in bold, while a null level keeps the
    // level placeholder.
    void rankingAndLevelWithoutValues()
    {
        QJsonObject record = profile();
        record["ranking"] = QJsonValue::Null;
        record["level"] = 0;
        showTab(MineFixture::answer(record));
        auto *rank = qobject_cast<platform::Label *>(f.driver->findByName("rankNumLabel"));
        QCOMPARE(rank->text(), QStringLiteral("暂无排名"));
        QVERIFY(!rank->font().bold());
        QCOMPARE(f.textOf("diamondLabel"), QStringLiteral("暂无等级"));
        record["level"] = QJsonValue::Null;
        record["ranking"] = "12";
        f.server->setAnswer(kBrokerInfo, MineFixture::answer(record));
        // The notification makes the tab request the profile again. The answer comes back
        // asynchronously, hence waitUntil.
        platform::NotificationCenter::defaultCenter().postNotification("reloadMyInfoHomeData_notification");
        QVERIFY(ScreenDriver::waitUntil([rank] { return rank->text() == QStringLiteral("12"); }));
        QVERIFY(rank->font().bold());
        QCOMPARE(f.textOf("diamondLabel"), QStringLiteral("暂无等级"));
    }

    // Starting from the full profile, an empty commission list and a null user list leave the
    // earlier 175 and 5 on screen. A one-element list [7] sets the first commission, zeroes the
    // missing ones and totals 7.
    void emptyOrShortListsLeaveOrZeroTheCounts()
    {
        showTab(MineFixture::answer(profile()));
        QJsonObject record = profile();
        record["brokerageNum"] = QJsonArray();
        record["userNum"] = QJsonValue::Null;
        record["integral"] = 5; // tells when the answer is shown
        f.server->setAnswer(kBrokerInfo, MineFixture::answer(record));
        platform::NotificationCenter::defaultCenter().postNotification("reloadMyInfoHomeData_notification");
        // The changed points text is the only sign that the second answer has been applied, so the
        // later checks are not made against the first answer.
        QVERIFY(ScreenDriver::waitUntil([this] { return f.textOf("myScoreSubLabel") == QStringLiteral("5 积分"); }));
        QCOMPARE(f.textOf("brokerageNum"), QStringLiteral("175"));
        QCOMPARE(f.textOf("sellSuccessNum"), QStringLiteral("5"));
        record["brokerageNum"] = QJsonArray{7};
        f.server->setAnswer(kBrokerInfo, MineFixture::answer(record));
        platform::NotificationCenter::defaultCenter().postNotification("reloadMyInfoHomeData_notification");
        QVERIFY(ScreenDriver::waitUntil([this] { return f.textOf("willGetMoneyNum") == QStringLiteral("7"); }));
        QCOMPARE(f.textOf("gettingMoneyNum"), QStringLiteral("0"));
        QCOMPARE(f.textOf("brokerageNum"), QStringLiteral("7"));
    }

    // Commission sum, counters and points with numbers past every range:
    // each shows the reader's value, the sum stops at its end.
    void extremeNumbersStayInRange_data()
    {
        ExtremeNumbers::addTable();
    }
    // Each row gives raw JSON number text and the integer the tab is expected to show. The value
    // goes into the first commission, the first counter and the points. The other two commissions
    // add 1 + 2720 = 2721, and ExtremeNumbers::boundedSum gives the expected total.
    void extremeNumbersStayInRange()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, integer);
        const QJsonValue value = ExtremeNumbers::value(json);
        QJsonObject record = profile();
        record["brokerageNum"] = QJsonArray{value, 1, 2720};
        record["userNum"] = QJsonArray{value, 2, 3, 4, 5};
        record["integral"] = value;
        showTab(MineFixture::answer(record));
        QCOMPARE(f.textOf("willGetMoneyNum"), QString::number(integer));
        QCOMPARE(f.textOf("brokerageNum"), QString::number(ExtremeNumbers::boundedSum(integer, qint64(2721))));
        QCOMPARE(f.textOf("recommendConfirmNum"), QString::number(integer));
        QCOMPARE(f.textOf("myScoreSubLabel"), QStringLiteral("%1 积分").arg(integer));
    }

    // The fixture builds an answer with extra arguments that the tab treats as refused. The
    // pre-set old name shows that a refused answer is not copied into the shared record. The
    // alert's single button opens the sign-in page with an empty fromWhere.
    void refusedAnswerAsksForANewSignIn()
    {
        MobileData::sharedInstance().brokerInfoModel()._name = QStringLiteral("旧");
        showTab(MineFixture::answer(profile(), 0, "no"));
        const ScreenDriver::AlertInfo alert = f.driver->topAlert();
        QCOMPARE(alert.tag, MyInfoHomeViewController::kRefusedAlertTag);
        QCOMPARE(alert.title, QStringLiteral("提示"));
        QCOMPARE(alert.message, QStringLiteral("获取数据异常，请重新登陆"));
        QCOMPARE(alert.buttons, QStringList{"重新登陆"});
        QCOMPARE(MobileData::sharedInstance().brokerInfoModel()._name, QStringLiteral("旧"));
        QVERIFY(f.driver->pressAlertButton("重新登陆"));
        QVERIFY(ScreenDriver::waitUntil([this] { return tabs->findChild<LoginViewController *>() != nullptr; }));
        QVERIFY(tabs->findChild<LoginViewController *>()->fromWhere().isEmpty());
    }

    // The tab is presented directly rather than through showTab, because showTab would install an
    // answer for the same request. A dropped connection must produce only the busy toast and no
    // alert.
    void networkFailureShowsTheBusyNotice()
    {
        f.server->setDropConnection(kBrokerInfo);
        tab = new MyInfoHomeViewController;
        tabs = new platform::TabBarController;
        tabs->setViewControllers({tab});
        f.host->presentViewController(tabs, false);
        QVERIFY(ScreenDriver::waitUntil([this] { return f.toasts.contains("服务器正忙，请稍后重试。"); }));
        QVERIFY(f.driver->alerts().isEmpty());
    }

    // The sign-in's mark and the appearance ask for the same profile: one
    // request goes out, and the mark is cleared.
    void afterASignInTheTabAsksOnce()
    {
        // The sign-in flag is set before the tab appears. Both the flag and the tab's appearance
        // would trigger a request, yet one request is sent and the flag is cleared. The 200 ms
        // pause lets a late duplicate request show up in the count.
        MobileData::sharedInstance().setLoginToGetInfo(true);
        showTab(MineFixture::answer(profile()));
        QVERIFY(f.waitFor(kBrokerInfo, 1));
        QVERIFY(!MobileData::sharedInstance().LoginToGetInfo());
        ScreenDriver::processEvents(200);
        QCOMPARE(f.server->requestCount(kBrokerInfo), 1);
    }

    // Broker type "3" hides the badge, level, rank and points entry while keeping the others. The
    // following button sits 8 px below the customer buttons' container. QRect::bottom() is top +
    // height - 1, so +1 gives the first row beneath it.
    void secondBrokerKindHidesPointsAndRanking()
    {
        MobileData::sharedInstance().setBrokerType(QStringLiteral("3"));
        showTab(MineFixture::answer(profile()));
        for (const char *name : {"authenticateLabel", "diamondLabel", "rankNumLabel", "scoreButton"})
            QVERIFY2(!f.shown(name), name);
        QVERIFY(f.shown("followingButton"));
        QVERIFY(f.shown("willgetMoneyButton"));
        QVERIFY(f.shown("customerButton0"));
        QCOMPARE(f.driver->findByName("followingButton")->y(),
                 f.driver->findByName("customerButton0")->parentWidget()->geometry().bottom() + 1 + 8);
    }

    // Editing screens report changes through the changeMyViewText notification. The shared record
    // and the notification carry the same new name, so the label is correct whichever one it
    // reads. For the head picture, the image is set on MobileData and the centre pixel of the
    // 40×40 red picture is checked.
    void nameAndHeadPictureFollowTheEditors()
    {
        showTab(MineFixture::answer(profile()));
        MobileData::sharedInstance().brokerInfoModel()._screenName = QStringLiteral("新名");
        platform::NotificationCenter::defaultCenter().postNotification("changeMyViewText", {{"changeNameKey", "新名"}});
        QCOMPARE(f.textOf("nameLabel"), QStringLiteral("新名"));
        MobileData::sharedInstance().setHeadImage(MineFixture::picture(40, 40, Qt::red));
        platform::NotificationCenter::defaultCenter().postNotification("changeMyViewText", {{"ChangeHeadPic", true}});
        auto *head = qobject_cast<platform::ImageView *>(f.driver->findByName("headPic"));
        QCOMPARE(head->image().toImage().pixelColor(20, 20), QColor(Qt::red));
    }

    // Tapping the head-picture box opens the settings page, identified by its sign-out button
    // text.
    void headPictureBoxOpensTheSettingsPage()
    {
        showTab(MineFixture::answer(profile()));
        f.driver->click(f.driver->findByName("headPicBox"));
        QVERIFY(ScreenDriver::waitUntil([this] { return tabs->findChild<PersonalSetMainViewController *>() != nullptr; }));
        QVERIFY(f.driver->findByText("退出登录"));
    }

    // Row names are the entries' visible titles, and the column holds each entry's widget name.
    void entriesSlideInOverAStillPage_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("我的积分") << "scoreButton";
        QTest::newRow("待提佣") << "willgetMoneyButton";
        QTest::newRow("已提佣") << "havegetMoneyButton";
        QTest::newRow("我的关注") << "followingButton";
        QTest::newRow("实名认证") << "authenticateLabel";
    }
    void entriesSlideInOverAStillPage()
    {
        // Frames taken while the screen comes in: only the new view moves,
        // the tab beneath stays where it is.
        QFETCH(QString, entry);
        showTab(MineFixture::answer(profile()));
        // Returns the view of the first child controller that is marked as slid in, or null while
        // none is.
        const auto slidIn = [this]() -> QWidget * {
            const auto children = tabs->childViewControllers();
            for (platform::ViewController *child : children)
                if (platform::SlideIn::isSlidIn(child))
                    return child->view();
            return nullptr;
        };
        QVERIFY(!slidIn());
        // watch samples the tab's view while the click runs. It reports an empty fault only when
        // the tab does not move, and at least two partly covered frames show that the new view
        // moved in rather than jumping into place.
        const SlideInFrames::Result frames = SlideInFrames::watch(
            tabs->view(), [&] { f.driver->click(f.driver->findByName(entry)); }, slidIn);
        QVERIFY2(frames.fault.isEmpty(), qPrintable(frames.fault));
        QVERIFY(frames.arrived);
        QVERIFY2(frames.partlyCovered >= 2, qPrintable(QString::number(frames.partlyCovered)));
    }

    // The static card image at scale 1.0 is 800×800 and decodes to hello. The screen builds the
    // same image on a worker thread, so the test polls until it is set and then compares it in
    // premultiplied ARGB32.
    void qrCardEncodesHello()
    {
        const QImage card = QRCodeCardViewController::cardImage(1.0);
        QCOMPARE(card.size(), QSize(800, 800));
        QCOMPARE(platform::BarcodeDecoder::decode(card), QStringLiteral("hello"));
        auto *screen = new QRCodeCardViewController;
        f.host->presentViewController(new platform::NavigationController(screen), false);
        ScreenDriver::processEvents();
        QVERIFY(f.driver->findByText("扫一扫上面的二维图案，加我名片"));
        // Built on a worker thread: shown a moment after the screen.
        auto *view = qobject_cast<platform::ImageView *>(f.driver->findByName("qrCodeView"));
        QTRY_VERIFY(!view->image().isNull());
        QCOMPARE(view->image().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), card);
        QCOMPARE(platform::BarcodeDecoder::decode(view->image().toImage()), QStringLiteral("hello"));
    }

    // The screen starts with a sample image. Pressing "make" encodes the field's default text on a
    // worker, and the test polls until the image changes.
    void scanScreenMakesItsCodeOffTheUiThread()
    {
        auto *screen = new BQXViewController;
        f.host->presentViewController(new platform::NavigationController(screen), false);
        ScreenDriver::processEvents();
        auto *field = qobject_cast<platform::TextField *>(f.driver->findByName("txt"));
        const QImage sample = screen->image();
        QWidget *make = f.driver->findByText("生成");
        QWidget *see = f.driver->findByText("换图");

        // The code of the typed text, a moment after the press.
        f.driver->click(make);
        QTRY_VERIFY(screen->image() != sample);
        QCOMPARE(platform::BarcodeDecoder::decode(screen->image()), QStringLiteral("漂亮的中文二维码"));
        QCOMPARE(screen->image().size(), QSize(800, 800));

        // Another picture asked for meanwhile is the one that stays.
        field->setText(QStringLiteral("后来"));
        // "make" followed at once by "change picture": the picture chosen by the second press must
        // survive the worker result that finishes afterwards. waitForDone drains the worker, and
        // processEvents delivers its queued result before the check.
        f.driver->click(make);
        f.driver->click(see);
        const QImage seen = screen->image();
        platform::OffThread::waitForDone();
        ScreenDriver::processEvents();
        QCOMPARE(screen->image(), seen);

        // Nothing to encode: the field says so, unless typed in since.
        field->setText(QString());
        f.driver->click(make);
        QTRY_COMPARE(field->text(), QStringLiteral("无法生成二维码"));
        field->setText(QString());
        f.driver->click(make);
        field->setText(QStringLiteral("新"));
        platform::OffThread::waitForDone();
        ScreenDriver::processEvents();
        QCOMPARE(field->text(), QStringLiteral("新"));
    }

    // view() loads the screen, which starts the picture on a worker. The screen is then deleted
    // before the result is delivered. Draining the worker and the event queue must not touch the
    // deleted screen, and the guarded pointer must read null.
    void qrCardClosedBeforeItsPictureIsReady()
    {
        // The picture arrives for a screen that is gone: dropped.
        QPointer<QRCodeCardViewController> screen = new QRCodeCardViewController;
        screen->view();
        delete screen;
        platform::OffThread::waitForDone();
        ScreenDriver::processEvents();
        QVERIFY(screen.isNull());
    }
};

// QTEST_MAIN creates the application and runs every test slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(MineTest)
#include "tst_mine.moc"
