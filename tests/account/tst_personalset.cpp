// The settings page (entries by account type, head picture, sign-out) and
// the nickname and password editors.
#include "MineFixture.h"

#include "account/NickNameEditViewController.h"
#include "account/PasswordEditViewController.h"
#include "account/PersonalSetMainViewController.h"
#include "platform/ActionSheet.h"
#include "shell/MaxCommonHelper.h"

#include <QtTest>

using namespace mine;

// Qt Test runs init before and cleanup after every test slot, so each test gets a freshly set-up
// fixture; a slot with a matching _data slot runs once per row added there.
class PersonalSetTest : public QObject
{
    Q_OBJECT

private:
    // Shared by the helpers and the tests; setUp and tearDown rebuild it around each test,
    // including its host, navigation, fake server, screen driver and collected toasts.
    MineFixture f;
    // A QPointer becomes null once the controller is destroyed, so it never dangles after the
    // fixture tears the navigation down.
    QPointer<PersonalSetMainViewController> page;

    // The page is wrapped in a navigation controller so that its rows can push editors; the
    // nickname test then sees a stack depth of 2.
    void openPage()
    {
        page = new PersonalSetMainViewController;
        f.navigation = new platform::NavigationController(page);
        // Presented without animation, and events are then processed, so the page is laid out
        // before anything is looked up.
        f.host->presentViewController(f.navigation, false);
        ScreenDriver::processEvents();
    }
    // Sign-out success is judged by this turning false, because the settings page is dismissed
    // from the host; the host check avoids dereferencing a null host.
    bool pageShown() const { return f.host && f.host->presentedViewController() != nullptr; }
    // Inside this helper a failed QVERIFY or QCOMPARE returns only from the helper, and the
    // calling test then goes on.
    void pickHeadPicture(const QImage &picture)
    {
        f.driver->click(f.driver->findByName("headBox"));
        QVERIFY(ScreenDriver::waitUntil([] { return !platform::ActionSheet::visibleSheets().isEmpty(); }));
        // The sheet must offer exactly these three buttons in this order (take photo, choose local
        // photo, cancel), because index 0 is picked next.
        QCOMPARE(platform::ActionSheet::visibleSheets().last()->buttonTitles(), (QStringList{"拍照", "选择本地照片", "取消"}));
        platform::ActionSheet::visibleSheets().last()->dismissWithClickedButtonIndex(0, false);
        QVERIFY(FakeImagePicker::last());
        // The picker must allow editing, which is how the user gets to crop before the picture is
        // uploaded.
        QVERIFY(FakeImagePicker::last()->allowsEditing());
        FakeImagePicker::last()->pick(picture);
    }
    // Checks the confirmation wording and its two buttons, then accepts; the cancel path is
    // covered separately in signOutCancelledChangesNothing.
    void confirmSignOut()
    {
        QVERIFY(f.click("logoutButton"));
        const ScreenDriver::AlertInfo alert = f.driver->topAlert();
        QCOMPARE(alert.message, QStringLiteral("是否退出当前账号"));
        QCOMPARE(alert.buttons, (QStringList{"确认", "取消"}));
        QVERIFY(f.driver->pressAlertButton("确认"));
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // Account type "0" shows the real-name entry and "3" does not; the password entry is expected
    // for both.
    void entriesByAccountType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("realName");
        QTest::newRow("broker") << "0" << true;
        QTest::newRow("second kind") << "3" << false;
    }
    void entriesByAccountType()
    {
        QFETCH(QString, type);
        QFETCH(bool, realName);
        // MobileData is a process-wide singleton, so the model is reset to defaults first and no
        // field set by an earlier row can leak into this one.
        MobileData &data = MobileData::sharedInstance();
        data.setBrokerType(type);
        data.brokerInfoModel() = {};
        data.brokerInfoModel()._mphone = QStringLiteral("13800000001");
        data.brokerInfoModel()._name = QStringLiteral("张三");
        // With this approval state the page shows 待审核 and the name label shows the phone number
        // rather than the name 张三.
        data.brokerInfoModel()._approveState = QStringLiteral("1");
        data.brokerInfoModel()._screenName = QStringLiteral("小张");
        openPage();
        QVERIFY(f.driver->findByText("修改密码"));
        QCOMPARE(f.driver->findByText("实名认证") != nullptr, realName);
        QCOMPARE(f.textOf("nameLabel"), QStringLiteral("13800000001")); // pending shows the phone
        QVERIFY(f.driver->findByText("小张"));
        if (realName)
            QVERIFY(f.driver->findByText("待审核"));
        // The nickname row opens its editor; a saved name shows on return.
        f.driver->click(f.driver->findByName("view_nickName"));
        QVERIFY(ScreenDriver::waitUntil([this] { return f.navigation->viewControllers().size() == 2; }));
        QVERIFY(qobject_cast<NickNameEditViewController *>(f.navigation->topViewController()));
        // The model changes while the editor is on top, so seeing 新名 after the pop proves the page
        // re-reads the nickname when it reappears instead of keeping the value it first showed.
        data.brokerInfoModel()._screenName = QStringLiteral("新名");
        f.navigation->popViewController(false);
        ScreenDriver::processEvents();
        QVERIFY(f.driver->findByText("新名"));
    }

    // drop makes the fake server close the connection instead of answering, kept says whether the
    // picture is adopted, and told is the message the user must see.
    void headPictureUploadAndItsFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("told");
        QTest::newRow("accepted") << QByteArray(R"({"result":1,"value":"ok","objValue":"/p.png"})") << false << true << "";
        QTest::newRow("refused") << QByteArray(R"({"result":0,"value":"图片太大"})") << false << false << "图片太大";
        QTest::newRow("failed") << QByteArray() << true << false << "服务器连接出错啦";
    }
    void headPictureUploadAndItsFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(bool, kept);
        QFETCH(QString, told);
        // A dropped connection and a JSON answer are mutually exclusive set-ups for the same
        // upload path.
        if (drop)
            f.server->setDropConnection(kHeadUpload);
        else
            f.server->setAnswer(kHeadUpload, body);
        openPage();
        // A uniform red picture lets any single pixel show whether the head view took it.
        pickHeadPicture(MineFixture::picture(400, 300, Qt::red));
        QVERIFY(f.waitFor(kHeadUpload));
        const FakeServer::Request request = f.server->requests(kHeadUpload).first();
        // b1 is the account the sign-out tests also expect as userId and as the token while signed
        // in.
        QCOMPARE(request.query.value("id"), QStringLiteral("b1"));
        const QImage sent = QImage::fromData(request.multipartField("attachFile").data);
        // The 400×300 input arrives as 200×200, so the upload is square whatever shape was picked.
        QCOMPARE(sent.size(), QSize(200, 200)); // the centred square, 200 wide
        auto *head = qobject_cast<platform::ImageView *>(f.driver->findByName("imageHead"));
        if (kept) {
            QVERIFY(ScreenDriver::waitUntil([] { return MobileData::sharedInstance().changedHeadPic(); }));
            QCOMPARE(head->image().toImage().pixelColor(50, 50), QColor(Qt::red));
            QVERIFY(f.driver->alerts().isEmpty());
            return;
        }
        // The failure may be reported as a toast or as an alert, so both are accepted, with a 15 s
        // limit for the dropped connection to surface.
        QVERIFY(ScreenDriver::waitUntil([&] {
            return f.toasts.contains(told) || f.driver->topAlert().message == told;
        }, 15000));
        // On failure nothing is kept: no changed flag, no stored head image, and the head view
        // does not show the red picture.
        QVERIFY(!MobileData::sharedInstance().changedHeadPic());
        QVERIFY(MobileData::sharedInstance().headImage().isNull());
        QVERIFY(head->image().toImage().pixelColor(50, 50) != QColor(Qt::red));
    }

    // With account type "3" and device token dev1, the guest answer g9 must become the new user
    // token once sign-out completes.
    void signOutAccepted()
    {
        MobileData::sharedInstance().setBrokerType(QStringLiteral("3"));
        MobileData::sharedInstance().setDeviceToken(QStringLiteral("dev1"));
        f.server->setAnswer(kAddGuest, QByteArray(R"({"result":1,"objValue":"g9"})"));
        QStringList posted;
        // The observers record notification names in the order they arrive, which the test later
        // checks against the expected order.
        for (const char *name : {"gotoMyMessage_notification", "gotoTabFirst_notification"})
            platform::NotificationCenter::defaultCenter().addObserver(
                name, f.host, platform::NotificationCenter::PlainCallback([&posted, name] { posted << name; }));
        openPage();
        confirmSignOut();
        QVERIFY(ScreenDriver::waitUntil([this] { return !pageShown(); }));
        // Sign-out first unregisters the device for b1 and then asks for a guest account bound to
        // the device token; isOrg is "0" for this account type.
        const FakeServer::Request unregister = f.server->requests(kDeleteDevice).first();
        QCOMPARE(unregister.query.value("userId"), QStringLiteral("b1"));
        QCOMPARE(unregister.query.value("deviceType"), QStringLiteral("ios"));
        QCOMPARE(unregister.query.value("isOrg"), QStringLiteral("0"));
        const FakeServer::Request guest = f.server->requests(kAddGuest).first();
        QCOMPARE(guest.query.value("iosDevice"), QStringLiteral("dev1"));
        QCOMPARE(guest.query.value("checkAccount"), QStringLiteral("b1"));
        // The message screen notification must come before the switch to the first tab.
        QCOMPARE(posted, (QStringList{"gotoMyMessage_notification", "gotoTabFirst_notification"}));
        MobileData &data = MobileData::sharedInstance();
        QCOMPARE(data.userToken(), QStringLiteral("g9"));
        QCOMPARE(data.telNum(), QString(""));
        // Signing out drops the account type back to "0" both in memory and in the stored
        // defaults, and clears the stored uuid.
        QCOMPARE(data.brokerType(), QStringLiteral("0"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("uuid"), QString(""));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("brokerType"), QStringLiteral("0"));
        QVERIFY(!data.isLogin());
    }

    // path picks which of the two sign-out requests misbehaves; signedIn says whether the account
    // survives. A failed unregistration keeps the user signed in, while a failed guest step
    // happens after the account was already dropped.
    void signOutRefusedOrFailed_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("told");
        QTest::newRow("unregistration refused") << kDeleteDevice << QByteArray(R"({"result":0,"value":"稍后再试"})") << false << true << "稍后再试";
        // No message is expected here, so the test does not wait for one.
        QTest::newRow("unregistration failed") << kDeleteDevice << QByteArray() << true << true << "";
        QTest::newRow("guest without identifier") << kAddGuest << QByteArray(R"({"result":1,"objValue":null})") << false << false << "";
        QTest::newRow("guest failed") << kAddGuest << QByteArray() << true << false << "链接服务器出错啦";
        // An identifier containing a space, a slash and angle brackets is treated as a failure and
        // reported like a connection error.
        QTest::newRow("guest identifier not sendable") << kAddGuest
                                                       << QByteArray(R"({"result":1,"objValue":"g 9/<x>"})") << false
                                                       << false << "链接服务器出错啦";
    }
    void signOutRefusedOrFailed()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(bool, signedIn);
        QFETCH(QString, told);
        if (drop)
            f.server->setDropConnection(path);
        else
            f.server->setAnswer(path, body);
        openPage();
        confirmSignOut();
        QVERIFY(f.waitFor(path));
        // The progress HUD has to be gone before the outcome is checked, so that the result is
        // final.
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->find<platform::ProgressHUD>(); }));
        if (!told.isEmpty())
            QVERIFY(ScreenDriver::waitUntil([&] { return f.toasts.contains(told) || f.driver->topAlert().message == told; }));
        // In every row the settings page stays up; only a full success dismisses it.
        QVERIFY(pageShown());
        MobileData &data = MobileData::sharedInstance();
        QCOMPARE(data.isLogin(), signedIn);
        // A signed-in account still holds its own token b1; a signed-out one has an empty token
        // rather than a guest one.
        QCOMPARE(data.userToken(), signedIn ? QStringLiteral("b1") : QString(""));
    }

    void signOutCancelledChangesNothing()
    {
        openPage();
        QVERIFY(f.click("logoutButton"));
        QVERIFY(f.driver->pressAlertButton("取消"));
        // 50 ms of event processing gives any wrongly sent request time to arrive before the count
        // is checked.
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(kDeleteDevice), 0);
        QVERIFY(MobileData::sharedInstance().isLogin());
    }

    // The editor is pushed onto a plain root, so a successful save is seen as the stack returning
    // to depth 1.
    void nickNameEditor()
    {
        MobileData::sharedInstance().brokerInfoModel()._screenName = QStringLiteral("旧名");
        QStringList names;
        platform::NotificationCenter::defaultCenter().addObserver(
            "changeMyViewText", f.host,
            platform::NotificationCenter::ObjectCallback([&names](const QVariantMap &o) { names << o.value("changeNameKey").toString(); }));
        f.navigation = new platform::NavigationController(new platform::ViewController);
        f.host->presentViewController(f.navigation, false);
        f.navigation->pushViewController(new NickNameEditViewController, false);
        ScreenDriver::processEvents();
        platform::TextField *field = f.driver->find<MaxTextFieldView>("view_nickname")->textField();
        QCOMPARE(field->text(), QStringLiteral("旧名"));
        field->clear();
        QVERIFY(f.click("保存"));
        // An empty field is stopped locally with an alert and sends no request; the request count
        // of 2 further down depends on this.
        QCOMPARE(f.topAlertMessage(), QStringLiteral("请输入名字"));
        f.clearAlerts();
        // Refused: nothing changes.
        f.server->setAnswer("/broker/rest/broker/updateBroker", QByteArray(R"({"result":0,"value":"重名"})"));
        // Whitespace alone passes the empty check and is sent untrimmed.
        field->setText(QStringLiteral("  "));
        QVERIFY(f.click("保存"));
        QVERIFY(f.waitFor("/broker/rest/broker/updateBroker"));
        QCOMPARE(f.server->lastRequest().query.value("name"), QStringLiteral("  ")); // sent as typed
        QCOMPARE(f.topAlertMessage(), QStringLiteral("重名"));
        f.clearAlerts();
        QCOMPARE(MobileData::sharedInstance().brokerInfoModel()._screenName, QStringLiteral("旧名"));
        QVERIFY(names.isEmpty());
        // Accepted.
        f.server->setAnswer("/broker/rest/broker/updateBroker", QByteArray(R"({"result":1,"value":"修改成功"})"));
        field->setText(QStringLiteral("新名"));
        QVERIFY(f.click("保存"));
        // Waits for the second update request: the blank name was the first, which confirms the
        // empty save sent nothing.
        QVERIFY(f.waitFor("/broker/rest/broker/updateBroker", 2));
        // The success alert has to be confirmed before the editor pops itself.
        QVERIFY(f.driver->pressAlertButton("确认"));
        QVERIFY(ScreenDriver::waitUntil([this] { return f.navigation->viewControllers().size() == 1; }));
        QCOMPARE(MobileData::sharedInstance().brokerInfoModel()._screenName, QStringLiteral("新名"));
        QCOMPARE(names, QStringList{"新名"});
    }

    // The checks run in this order and only the first failure is reported; "b" against "b " counts
    // as a mismatch because the input is not trimmed.
    void passwordChecksInOrder_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::newRow("all empty") << "" << "" << "" << "当前密码不能为空";
        QTest::newRow("new empty") << "a" << "" << "" << "新密码不能为空";
        QTest::newRow("repeat empty") << "a" << "b" << "" << "确认新密码不能为空";
        QTest::newRow("trailing blank") << "a" << "b" << "b " << "两次密码不一致";
    }
    void passwordChecksInOrder()
    {
        QFETCH(QString, current);
        QFETCH(QString, fresh);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        f.navigation = new platform::NavigationController(new PasswordEditViewController);
        f.host->presentViewController(f.navigation, false);
        ScreenDriver::processEvents();
        f.typeInto("请输入当前密码", current);
        f.typeInto("请输入新密码", fresh);
        f.typeInto("请重复输入新密码", repeat);
        QVERIFY(f.click("保存"));
        QCOMPARE(f.topAlertMessage(), message);
        ScreenDriver::processEvents(30);
        // A request count of 0 shows that no check that fails sends anything to the server.
        QCOMPARE(f.server->requestCount(), 0);
    }

    // Account type "0" uses the broker endpoint keyed by username; types "1" and "2" share the
    // organisation endpoint keyed by orgId.
    void passwordChangeByAccountType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("who");
        QTest::newRow("broker") << "0" << "/broker/rest/broker/updatePassword" << "username";
        QTest::newRow("organisation") << "1" << "/broker/rest/org/updateOrgPwd" << "orgId";
        QTest::newRow("store") << "2" << "/broker/rest/org/updateOrgPwd" << "orgId";
    }
    void passwordChangeByAccountType()
    {
        QFETCH(QString, type);
        QFETCH(QString, path);
        QFETCH(QString, who);
        MobileData::sharedInstance().setBrokerType(type);
        MobileData::sharedInstance().brokerInfoModel()._mphone = QStringLiteral("13800000001");
        // This is the remembered login password that a successful change must replace.
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("old"), "kLoginPwd");
        f.server->setAnswer(path, QByteArray(R"({"result":1,"value":"修改成功"})"));
        f.navigation = new platform::NavigationController(new platform::ViewController);
        f.host->presentViewController(f.navigation, false);
        f.navigation->pushViewController(new PasswordEditViewController, false);
        ScreenDriver::processEvents();
        f.typeInto("请输入当前密码", "old");
        f.typeInto("请输入新密码", "new1");
        f.typeInto("请重复输入新密码", "new1");
        QVERIFY(f.click("保存"));
        QVERIFY(f.waitFor(path));
        const FakeServer::Request request = f.server->requests(path).first();
        // A broker is identified by its phone number, an organisation or store by b1.
        QCOMPARE(request.query.value(who), type == "0" ? QStringLiteral("13800000001") : QStringLiteral("b1"));
        // The two endpoints use different parameter names for the old and new passwords.
        QCOMPARE(request.query.value(type == "0" ? "oldpassword" : "oldPwd"), QStringLiteral("old"));
        QCOMPARE(request.query.value(type == "0" ? "newpassword" : "pwd"), QStringLiteral("new1"));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("修改成功"));
        // The next start signs in with the new password.
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("kLoginPwd"), QStringLiteral("new1"));
        QVERIFY(f.driver->pressAlertButton("确认"));
        // Confirming the success alert pops the editor back to the plain root.
        QVERIFY(ScreenDriver::waitUntil([this] { return f.navigation->viewControllers().size() == 1; }));
    }

    // Uses the broker endpoint, which relies on the account type the fixture sets up; a refused
    // change must leave "old" stored.
    void refusedPasswordChangeKeepsTheRememberedOne()
    {
        MaxCommonHelper::userDefaults_setObjectWithObject(QStringLiteral("old"), "kLoginPwd");
        f.server->setAnswer("/broker/rest/broker/updatePassword", QByteArray(R"({"result":0,"value":"原密码错误"})"));
        f.navigation = new platform::NavigationController(new PasswordEditViewController);
        f.host->presentViewController(f.navigation, false);
        ScreenDriver::processEvents();
        f.typeInto("请输入当前密码", "bad");
        f.typeInto("请输入新密码", "n");
        f.typeInto("请重复输入新密码", "n");
        QVERIFY(f.click("保存"));
        QVERIFY(f.waitFor("/broker/rest/broker/updatePassword"));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("原密码错误"));
        QCOMPARE(MaxCommonHelper::userDefaults_getStringForKey("kLoginPwd"), QStringLiteral("old"));
    }
};

// QTEST_MAIN builds the application object and runs the slots; the moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(PersonalSetTest)
#include "tst_personalset.moc"
