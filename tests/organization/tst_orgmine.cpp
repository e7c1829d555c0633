// The organisation's "mine" tab and its information page with the sign-out.
#include "OrganizationFixture.h"

#include "account/LoginViewController.h"
#include "account/PasswordEditViewController.h"
#include "organization/OrgCommisionViewController.h"
#include "organization/OrganizationMineViewController.h"
#include "organization/OrganizationMyInfoViewController.h"
#include "organization/OrganizationMyRankViewController.h"
#include "organization/OrganizationSoldUnitsViewController.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "shell/MaxCommonHelper.h"
#include "widgets/MaxTextFieldView.h"

namespace {

// Request paths the fake server answers and counts; each test looks up the requests sent to one of
// these paths to read the query the screens built.
const QString kSummary = QStringLiteral("/broker/rest/org/getOrgNumDetail");
const QString kDeleteDevice = QStringLiteral("/broker/rest/broker/deleteDeviceNum");
const QString kAddGuest = QStringLiteral("/broker/rest/broker/addGuest");

// Wraps a JSON text as the objValue of a successful answer with result 1 and an empty value. For
// example, summary("{}") gives {"result":1,"value":"","objValue":{}}. The argument is inserted as
// it stands, so it must itself be valid JSON.
QByteArray summary(const QString &objValue)
{
    return QStringLiteral(R"({"result":1,"value":"","objValue":%1})").arg(objValue).toUtf8();
}

} // namespace

class OrganizationMineTest : public QObject
{
    Q_OBJECT

private:
    // Reset around every test function and data row by init and cleanup, so server answers,
    // recorded notifications and toasts never carry over from one test to the next.
    OrganizationFixture f;
    // A QPointer, so a tab deleted by the navigation or by tearDown reads as null instead of
    // dangling.
    QPointer<OrganizationMineViewController> mine;

    QString label(const QString &name) const
    {
        auto *l = f.driver->find<platform::Label>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // Reads the three counters by index 0 to 2; the data rows expect them in the order brokerage,
    // sales, sub-organisations.
    QStringList counters() const
    {
        QStringList out;
        for (int i = 0; i < 3; ++i)
            out.append(label(QStringLiteral("counterNumLabel%1").arg(i)));
        return out;
    }
    // Shows the tab and waits for its first summary request, so each test built on it starts after
    // the tab has asked once.
    void showMine()
    {
        mine = f.show(new OrganizationMineViewController);
        QVERIFY(f.waitFor(kSummary));
    }
    // Leaves the tab for a pushed screen and comes back.
    void reappear()
    {
        // Pushing and popping a blank screen without animation makes the tab disappear and appear
        // again. processEvents lets the appearance handler run and send its request before the
        // caller checks anything.
        f.navigation->pushViewController(new platform::ViewController, false);
        f.navigation->popViewController(false);
        ScreenDriver::processEvents();
    }
    // Unlike showMine, this waits on no request; the information page is filled from the stored
    // sign-in record.
    OrganizationMyInfoViewController *showInfo()
    {
        auto *info = f.show(new OrganizationMyInfoViewController);
        return info;
    }
    // Clicks sign-out, checks the question's title, message and two buttons in that order, then
    // presses the confirming button. Every sign-out test goes through the same alert.
    void confirmSignOut()
    {
        f.driver->click(f.driver->findByName(QStringLiteral("logOutButton")));
        const ScreenDriver::AlertInfo alert = f.driver->topAlert();
        QCOMPARE(alert.title, QStringLiteral("提示"));
        QCOMPARE(alert.message, QStringLiteral("是否退出当前账号"));
        QCOMPARE(alert.buttons, (QStringList{"确认", "取消"}));
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
    }

private Q_SLOTS:
    // Run by QtTest before and after each test function, and again for each data row.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // --- The "mine" tab ---

    void showsTheSummaryFields_data()
    {
        // The rows show that numeric strings render like numbers. Null, empty or missing counters
        // all render as "0", and a null rank leaves the rank text with nothing between its prefix
        // and suffix.
        QTest::addColumn<QString>("objValue");
        QTest::addColumn<QStringList>("counters");
        QTest::addColumn<QString>("rank");
        QTest::newRow("numbers and texts") << R"({"brokerageNum":1200.5,"saleNum":12,"subOrgNum":"3","orgRank":2})"
                                           << QStringList{"1200.5", "12", "3"} << "第2名";
        QTest::newRow("zeros") << R"({"brokerageNum":0,"saleNum":"0","subOrgNum":0,"orgRank":"10"})"
                               << QStringList{"0", "0", "0"} << "第10名";
        QTest::newRow("null, empty, missing") << R"({"brokerageNum":null,"saleNum":"","orgRank":null})"
                                              << QStringList{"0", "0", "0"} << "第名";
    }
    void showsTheSummaryFields()
    {
        QFETCH(QString, objValue);
        QFETCH(QStringList, counters);
        QFETCH(QString, rank);
        // Seeds the stored record with keys the summary answer lacks, so the test can tell a
        // replaced record from a merged one.
        MobileData::sharedInstance().setOrganizationMineInfo({{"spOrgID", "s1"}, {"visitSuccess", 4}});
        f.server->setAnswer(kSummary, summary(objValue));
        showMine();

        // Waits on the rank label because it is filled only from the answer; the counters are then
        // compared once, after the same update.
        QVERIFY(f.until([&] { return label("rankNumLabel") == rank; }));
        QCOMPARE(this->counters(), counters);
        // The name comes from the fixture's sign-in record, since no summary answer carries one.
        QCOMPARE(label("organizationNameLabel"), QStringLiteral("好房地产"));
        // value(0) gives a default Request when none was sent, so the query checks below fail
        // instead of crashing.
        const FakeServer::Request request = f.server->requests(kSummary).value(0);
        // The request carries the fixture's organisation id and account type 4.
        QCOMPARE(request.query.value("id"), QStringLiteral("org1"));
        QCOMPARE(request.query.value("checkAccountType"), QStringLiteral("4"));
        // The whole record is replaced: what only a store's summary fills is gone.
        QVERIFY(!MobileData::sharedInstance().organizationMineInfo().contains("spOrgID"));
        QVERIFY(f.navigation->isNavigationBarHidden());
    }

    // One tab instance goes through four appearances; each sends one more summary request, and
    // none of the bad answers changes the counter shown as "7".
    void eachAppearanceReloadsAndBadAnswersKeepTheRecord()
    {
        // saleNum 7 is the value each later step checks at counter index 1.
        f.server->setAnswer(kSummary, summary(R"({"saleNum":7,"orgRank":1})"));
        showMine();
        QVERIFY(f.until([&] { return counters().value(1) == "7"; }));

        // Refused: the server's text; the record and counters stay.
        f.server->setAnswer(kSummary, R"({"result":0,"value":"机构不存在"})");
        // The second argument is the total number of summary requests waited for: 2 here, 3 after
        // the next appearance.
        reappear();
        QVERIFY(f.waitFor(kSummary, 2));
        QVERIFY(f.until([&] { return f.toasts->messages.contains("机构不存在"); }));
        QCOMPARE(counters().value(1), QStringLiteral("7"));

        // An empty record keeps the previous one.
        f.server->setAnswer(kSummary, summary(R"({})"));
        reappear();
        QVERIFY(f.waitFor(kSummary, 3));
        // The stored record still holds saleNum 7, so an empty objValue neither clears nor
        // replaces it.
        QCOMPARE(MobileData::sharedInstance().organizationMineInfo().value("saleNum").toInt(), 7);
        QCOMPARE(counters().value(1), QStringLiteral("7"));

        // Network failure.
        f.server->setDropConnection(kSummary);
        // A dropped connection shows the network error toast instead of a server text.
        reappear();
        QVERIFY(f.until([&] { return f.toasts->messages.contains("连接服务器出错啦"); }));
        QCOMPARE(counters().value(1), QStringLiteral("7"));
    }

    // The first appearance's answer is held back 400 ms while the second appearance's answer
    // (saleNum 2) comes first. After a further 600 ms, when the slow answer must have arrived, the
    // counter and the stored record both still show 2. Only the latest appearance's answer is
    // applied.
    void aLateAnswerOfAnEarlierAppearanceIsDropped()
    {
        FakeServer::Answer slow;
        slow.body = summary(R"({"saleNum":1})");
        slow.delayMs = 400;
        f.server->setAnswer(kSummary, slow);
        mine = f.show(new OrganizationMineViewController);
        // Waiting for the first request before changing the answer ensures that request was served
        // the delayed body, not the fast one.
        QVERIFY(f.server->waitForRequests(1));
        f.server->setAnswer(kSummary, summary(R"({"saleNum":2})"));
        reappear();
        QVERIFY(f.until([&] { return counters().value(1) == "2"; }));
        ScreenDriver::processEvents(600);
        QCOMPARE(counters().value(1), QStringLiteral("2"));
        QCOMPARE(MobileData::sharedInstance().organizationMineInfo().value("saleNum").toInt(), 2);
    }

    void storesButtonSwitchesTheTabWithoutPushing()
    {
        showMine();
        // Cleared after showing, so the recorder holds only what the click posts.
        f.recorder->posted.clear();
        f.driver->click(f.driver->findByName("mendianButton"));
        // The stores button posts exactly one notification and pushes nothing: the tab stays on
        // top.
        QCOMPARE(f.recorder->posted, QStringList{"changeTabSelected_notification"});
        // The target tab index travels in the notification's object as the string "2".
        QCOMPARE(f.recorder->objects.value(0).value("tabToIndex").toString(), QStringLiteral("2"));
        QCOMPARE(f.top(), mine.data());
    }

    void entriesPushTheirScreens_data()
    {
        // Each row pairs a control's object name with the class name of the screen its click
        // pushes.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("screen");
        QTest::newRow("rank") << "myRankButton" << "OrganizationMyRankViewController";
        QTest::newRow("sold units") << "soldUnitsButton" << "OrganizationSoldUnitsViewController";
        QTest::newRow("commission") << "commissionButton" << "OrgCommisionViewController";
        QTest::newRow("logo") << "headImageView" << "OrganizationMyInfoViewController";
    }
    void entriesPushTheirScreens()
    {
        QFETCH(QString, control);
        QFETCH(QString, screen);
        showMine();
        f.recorder->posted.clear();
        f.driver->click(f.driver->findByName(control));
        // Waits until a controller other than the tab is on top.
        QVERIFY(f.until([&] { return f.top() && f.top() != mine.data(); }));
        // Compares the meta-object's class name, so one check covers every row without a cast per
        // screen type.
        QCOMPARE(QString::fromLatin1(f.top()->metaObject()->className()), screen);
        // The first notification posted after the click hides the system tab bar.
        QCOMPARE(f.recorder->posted.value(0), QStringLiteral("hiddenSystemTabbar_notification"));
    }

    // --- Information page and sign-out ---

    void informationRowsShowTheSignInRecord()
    {
        // Every value shown comes from the fixture's sign-in record. The last two rows have no
        // value there and show empty text.
        showInfo();
        QCOMPARE(f.top()->title(), QStringLiteral("查看信息"));
        QCOMPARE(ScreenDriver::textOf(f.driver->findByName("lblName")), QStringLiteral("好房地产"));
        // Pairs of row object name and expected detail text.
        const QList<QPair<QString, QString>> rows = {
            {"view_zuzhijigoudaima", "OC-1"}, {"view_yinyezhizhaobianhao", "BL-2"}, {"view_kaihuhang", "招商银行"},
            {"view_yinhangzhanghao", "6225"}, {"view_farenxingming", ""},          {"view_dailirenxingming", ""},
        };
        for (const auto &row : rows) {
            auto *view = f.driver->find<MaxTextFieldView>(row.first);
            // QVERIFY2 names the row that was not found.
            QVERIFY2(view, qPrintable(row.first));
            QCOMPARE(view->detailLabel()->text(), row.second);
        }
    }

    // The first box opens the password editor.
    void passwordRowOpensTheEditor()
    {
        showInfo();
        // viewSection0 is the first box on the page.
        f.driver->click(f.driver->findByName(QStringLiteral("viewSection0")));
        QVERIFY(ScreenDriver::waitUntil([&] { return qobject_cast<PasswordEditViewController *>(f.top()); }));
    }

    void signOutBecomesAGuest()
    {
        // Seeds both kinds of stored defaults: the remembered sign-in (name and password), and the
        // account's uuid and broker type. Sign-out must clear the second kind and keep the first.
        MaxCommonHelper::userDefaults_setObjectWithObject("1", "kLoginRememberPwd");
        MaxCommonHelper::userDefaults_setObjectWithObject("1", "kLoginBorkerType");
        MaxCommonHelper::userDefaults_setObjectWithObject("org-a", "kLoginUserName");
        MaxCommonHelper::userDefaults_setObjectWithObject("secret", "kLoginPwd");
        MaxCommonHelper::userDefaults_setObjectWithObject("org1", "uuid");
        MaxCommonHelper::userDefaults_setObjectWithObject("1", "brokerType");
        MobileData::sharedInstance().setOrganizationMineInfo({{"saleNum", 3}});
        // The guest identifier g9 in this answer becomes the user token.
        f.server->setAnswer(kAddGuest, R"({"result":1,"value":"","objValue":"g9"})");
        showInfo();
        confirmSignOut();
        // The tab-bar change notification marks the end of sign-out, so the checks below see the
        // final state.
        QVERIFY(f.until([&] { return f.recorder->posted.contains("changeSystemTabbar_notification"); }));

        // The device unregistration sends the stored uuid as userId, device type ios and isOrg 1.
        const FakeServer::Request unregister = f.server->requests(kDeleteDevice).value(0);
        QCOMPARE(unregister.query.value("userId"), QStringLiteral("org1"));
        QCOMPARE(unregister.query.value("deviceType"), QStringLiteral("ios"));
        QCOMPARE(unregister.query.value("isOrg"), QStringLiteral("1"));
        const FakeServer::Request guest = f.server->requests(kAddGuest).value(0);
        // The guest registration sends the fixture's device identifier and no account fields.
        QCOMPARE(guest.query.value("iosDevice"), QStringLiteral("dev1"));
        QVERIFY(!guest.query.contains("checkAccount"));
        QVERIFY(!guest.query.contains("checkAccountType"));

        MobileData &data = MobileData::sharedInstance();
        QCOMPARE(data.userToken(), QStringLiteral("g9"));
        QCOMPARE(data.telNum(), QStringLiteral(""));
        // The broker type becomes "0" both in memory and in stored defaults.
        QCOMPARE(data.brokerType(), QStringLiteral("0"));
        QVERIFY(data.organizationMineInfo().isEmpty());
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("uuid"), QStringLiteral(""));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("brokerType"), QStringLiteral("0"));
        // Exactly these two notifications are posted, in this order.
        QCOMPARE(f.recorder->posted, (QStringList{"changeSystemTabbar_notification", "showSystemTabbar_notification"}));

        // The remembered sign-in stays: the sign-in form opens whole again.
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("kLoginUserName"), QStringLiteral("org-a"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("kLoginPwd"), QStringLiteral("secret"));
        // A new sign-in screen reads the remembered values. Its first two text fields are expected
        // to hold the name and the password.
        auto *login = new LoginViewController;
        f.navigation->pushViewController(login, false);
        ScreenDriver::processEvents();
        const QList<platform::TextField *> fields = login->view()->findChildren<platform::TextField *>();
        QCOMPARE(fields.value(0) ? fields.value(0)->text() : QString(), QStringLiteral("org-a"));
        QCOMPARE(fields.value(1) ? fields.value(1)->text() : QString(), QStringLiteral("secret"));
    }

    void guestRegistrationWithoutAnIdentifierStillEndsAsAGuest_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("notice");
        // Each row ends as a guest with an empty token. A refusal ignores its objValue, and only
        // the dropped connection shows a notice.
        QTest::newRow("refused") << QByteArray(R"({"result":0,"value":"失败","objValue":"g5"})") << false << "";
        QTest::newRow("null identifier") << QByteArray(R"({"result":1,"objValue":null})") << false << "";
        QTest::newRow("network failure") << QByteArray() << true << "链接服务器出错啦";
    }
    void guestRegistrationWithoutAnIdentifierStillEndsAsAGuest()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, drop);
        QFETCH(QString, notice);
        // drop selects a dropped connection instead of an answer.
        if (drop)
            f.server->setDropConnection(kAddGuest);
        else
            f.server->setAnswer(kAddGuest, answer);
        showInfo();
        confirmSignOut();
        QVERIFY(f.until([&] { return f.recorder->posted.contains("changeSystemTabbar_notification"); }));
        MobileData &data = MobileData::sharedInstance();
        QCOMPARE(data.userToken(), QStringLiteral(""));
        QCOMPARE(data.brokerType(), QStringLiteral("0"));
        // The sign-in record is emptied even though no guest identifier arrived.
        QVERIFY(data.organizationInfo().isEmpty());
        // The registration's indicator goes once its answer (or, for a
        // dropped connection, the network layer's one retry) is in.
        QVERIFY(f.until([&] { return !f.driver->indicatorShowing(); }));
        // An empty notice skips the toast check.
        if (!notice.isEmpty())
            QVERIFY(f.toasts->messages.contains(notice));
    }

    void refusedUnregistrationKeepsTheAccount()
    {
        // A refused unregistration shows the server's text in a one-button alert. Once that alert
        // is dismissed, no guest registration follows, and the token and broker type stay the
        // fixture's.
        f.server->setAnswer(kDeleteDevice, R"({"result":0,"value":"注销失败"})");
        showInfo();
        confirmSignOut();
        QVERIFY(f.until([&] { return f.driver->topAlert().message == "注销失败"; }));
        QCOMPARE(f.driver->topAlert().buttons, QStringList{"确认"});
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
        // A short wait, so any request that would follow the dismissal has time to be sent before
        // the counts are read.
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(kDeleteDevice), 1);
        QCOMPARE(f.server->requestCount(kAddGuest), 0);
        QCOMPARE(MobileData::sharedInstance().userToken(), QStringLiteral("org1"));
        QCOMPARE(MobileData::sharedInstance().brokerType(), QStringLiteral("1"));
    }

    void cancellingTheConfirmationSendsNothing_data()
    {
        // Two ways to back out: the cancel button alone, or Escape followed by the cancel button.
        QTest::addColumn<bool>("escape");
        QTest::newRow("取消") << false;
        QTest::newRow("Escape") << true;
    }
    void cancellingTheConfirmationSendsNothing()
    {
        QFETCH(bool, escape);
        showInfo();
        f.driver->click(f.driver->findByName(QStringLiteral("logOutButton")));
        const ScreenDriver::AlertInfo alert = f.driver->topAlert();
        // The alert pointer must be live; the Escape row sends its key straight to that dialog.
        QVERIFY(alert.alert);
        // Escape signs nothing out (the question has no cancel slot and stays).
        if (escape) {
            QTest::keyClick(alert.alert.data(), Qt::Key_Escape);
            ScreenDriver::processEvents(100);
            QCOMPARE(f.server->requestCount(kDeleteDevice), 0);
        }
        // Both rows end by pressing the cancel button. Afterwards no alert remains, and no
        // unregistration was sent.
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("取消")));
        ScreenDriver::processEvents(100);
        QVERIFY(f.driver->alerts().isEmpty());
        QCOMPARE(f.server->requestCount(kDeleteDevice), 0);
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// this .cpp declares a Q_OBJECT class.
QTEST_MAIN(OrganizationMineTest)
#include "tst_orgmine.moc"
