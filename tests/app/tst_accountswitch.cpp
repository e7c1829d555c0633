// Account changes while answers are on their way: every road that rebuilds
// the tab set (sign-in from each gate that presents the sign-in screen,
// sign-out from both sign-out pages, the invalid-account road), against the
// development server holding every answer for a moment, so that the old
// tabs' requests are still in flight when their screens go. Nothing may
// reach a screen that is gone; the new tab set shows its own data. And every
// account change runs to its end whatever its screen does: left at moments
// around the server's answer, the server and the application still agree.
#include "StartupFixture.h"
#include "support/TestShards.h"

#include "DevServerStart.h"
#include "account/BindingPhoneNumViewController.h"
#include "account/LoginViewController.h"
#include "account/PersonalSetMainViewController.h"
#include "account/RegisterViewController.h"
#include "buildings/InfoHomeViewController.h"
#include "organization/OrganizationMyInfoViewController.h"
#include "support/FakeQQAuth.h"
#include "platform/Button.h"
#include "platform/ProgressHUD.h"
#include "platform/SegmentedControl.h"
#include "platform/TextField.h"

#include <QTest>

#include <array>
#include <functional>

namespace {

constexpr int kHoldMs = 120;
// The hold of the account-change table, as the fault was seen.
constexpr int kChangeHoldMs = 300;
// A screen left after the answer rather than at a moment after the tap.
constexpr int kAfterTheAnswer = -1;

const QString kBrokerName = QStringLiteral("张伟");
const QString kOrganisationName = QStringLiteral("苏州安居房产经纪有限公司");
const QString kStoreName = QStringLiteral("安居房产园区店");

} // namespace

class TestAccountSwitch : public QObject
{
    Q_OBJECT
    StartupFixture f;
    std::unique_ptr<DevServer> dev;

    platform::TextField *field(const QString &placeholder) const
    {
        for (platform::TextField *t : f.driver->findAll<platform::TextField>())
            if (t->placeholderText() == placeholder)
                return t;
        return nullptr;
    }

    // Taps every tab of the set, so that each has its requests under way.
    void visitEveryTab(bool withMine)
    {
        for (int i = withMine ? 3 : 2; i >= 0; --i) {
            if (MaxTabBarView *item = f.tab(i))
                f.driver->click(item->button());
            ScreenDriver::processEvents(10);
        }
    }

    // Opens the gate `gate` as a guest; the sign-in screen is then shown.
    void openGate(const QString &gate)
    {
        if (gate == QLatin1String("mine tab")) {
            f.driver->click(f.tab(3)->button());
        } else if (gate == QLatin1String("news messages")) {
            f.driver->click(f.tab(1)->button());
            QWidget *column = nullptr;
            QVERIFY(ScreenDriver::waitUntil([&] { return (column = f.driver->findByName(QStringLiteral("newsTab3"))); }));
            f.driver->click(column);
        } else if (gate == QLatin1String("project follow") || gate == QLatin1String("recommend tab")) {
            // A project of the home strip, then its follow button, or its
            // "马上推荐" and the recommend tab's form sent as a guest.
            f.driver->click(f.tab(0)->button());
            QWidget *strip = nullptr;
            QVERIFY(ScreenDriver::waitUntil([&] { return (strip = f.driver->findByName(QStringLiteral("recommendStrip"))); }));
            platform::Button *card = nullptr;
            QVERIFY(ScreenDriver::waitUntil([&] { return (card = strip->findChild<platform::Button *>()); }));
            f.driver->click(card);
            const QString action = gate == QLatin1String("project follow") ? QStringLiteral("favBtn")
                                                                          : QStringLiteral("recommendNowButton");
            QWidget *button = nullptr;
            QVERIFY(ScreenDriver::waitUntil([&] { return (button = f.driver->findByName(action)); }));
            // The detail (and the follow state) is known once its answers
            // are in: the button takes taps from then on.
            ScreenDriver::processEvents(3 * kHoldMs);
            QVERIFY(ScreenDriver::waitUntil([&] { return button->isEnabled(); }));
            f.driver->click(button);
            if (gate == QLatin1String("recommend tab")) {
                platform::TextField *name = nullptr;
                QVERIFY(ScreenDriver::waitUntil([&] { return (name = f.driver->find<platform::TextField>(QStringLiteral("recommendNameText"))); }));
                name->setText(QStringLiteral("张三"));
                f.driver->find<platform::TextField>(QStringLiteral("recommendContactNumText"))->setText(QStringLiteral("13900000000"));
                // The tab's lists of the city come in under its indicator
                // first, which takes the taps meanwhile.
                ScreenDriver::processEvents(3 * kHoldMs);
                QVERIFY(noIndicatorShown());
                f.driver->click(f.driver->findByName(QStringLiteral("recommendButton")));
            }
        } else {
            f.driver->click(f.tab(0)->button());
            const QString name = gate == QLatin1String("home messages") ? QStringLiteral("homeMessageButton")
                                                                        : QStringLiteral("scoreButton");
            QWidget *button = nullptr;
            QVERIFY(ScreenDriver::waitUntil([&] { return (button = f.driver->findByName(name)); }));
            f.driver->click(button);
        }
        QVERIFY(ScreenDriver::waitUntil([&] { return field(QStringLiteral("请输入账号")) != nullptr; }));
    }

    // Fills the shown sign-in screen and sends it.
    void signIn(const QString &account, bool organisation)
    {
        if (organisation) {
            auto *segment = f.driver->find<platform::SegmentedControl>(QStringLiteral("loginSegment"));
            QVERIFY(segment);
            f.driver->click(segment, QPoint(segment->width() / 4, segment->height() / 2));
        }
        field(QStringLiteral("请输入账号"))->setText(account);
        field(QStringLiteral("请输入登录密码"))->setText(QStringLiteral("123456"));
        QWidget *button = f.driver->findByName(QStringLiteral("loginButton"));
        QVERIFY(button);
        f.driver->click(button);
    }

    // The new tab set of `tab2` built, the sign-in screen gone, and the
    // "mine" tab showing `name`, while the old answers come in.
    void expectTabSet(const QString &tab2, const QString &name)
    {
        QVERIFY(ScreenDriver::waitUntil([&] { return f.tabTitles().value(2) == tab2; }));
        // The broker's approval reminder, if any, is left for later.
        QVERIFY(ScreenDriver::waitUntil([&] { return field(QStringLiteral("请输入账号")) == nullptr; }));
        // (A broker sent on to another screen leaves the tab bar hidden.)
        f.main()->tabWithIndex(3);
        QVERIFY2(ScreenDriver::waitUntil([&] { return f.driver->findContainingText(name) != nullptr; }),
                 qPrintable(name));
        // Every tab of the new set, with the answers held again.
        visitEveryTab(true);
        ScreenDriver::processEvents(3 * kHoldMs);
        f.driver->dismissAlerts();
    }

    // The three signed-in kinds (broker, organisation, store), under the
    // given row names.
    static void accountRows(const std::array<const char *, 3> &names)
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("organisation");
        QTest::addColumn<QString>("tab2");
        QTest::addColumn<QString>("name");
        QTest::newRow(names[0]) << QStringLiteral("13800000000") << false << QStringLiteral("推荐") << kBrokerName;
        QTest::newRow(names[1]) << QStringLiteral("org2001") << true << QStringLiteral("门店") << kOrganisationName;
        QTest::newRow(names[2]) << QStringLiteral("store2101") << true << QStringLiteral("团队") << kStoreName;
    }

    // Starts as a guest and signs in through "我的" with the account of the
    // current row (accountRows()); true for an organisation or a store.
    bool signInTheRowsAccount()
    {
        QFETCH(QString, account);
        QFETCH(bool, organisation);
        QFETCH(QString, tab2);
        QFETCH(QString, name);
        launchAsGuest();
        signInThroughMine(account, organisation, tab2, name);
        return organisation;
    }

    // Waits until no loading indicator takes the taps.
    bool noIndicatorShown() const
    {
        return ScreenDriver::waitUntil([&] {
            for (platform::ProgressHUD *hud : f.driver->findAll<platform::ProgressHUD>())
                if (ScreenDriver::isShown(hud))
                    return false;
            return true;
        }, 8000);
    }

    // Opens the sign-out page of the signed-in account from "我的" and
    // confirms its "退出登录".
    void confirmSignOut(bool organisation)
    {
        f.driver->click(f.tab(3)->button());
        // The page's loading indicator takes the taps until its answer is in.
        ScreenDriver::processEvents(3 * kHoldMs);
        QWidget *entry = nullptr;
        const QString entryName = organisation ? QStringLiteral("headImageView") : QStringLiteral("headPicBox");
        QVERIFY2(ScreenDriver::waitUntil([&] { return (entry = f.driver->findByName(entryName)); }),
                 qPrintable(entryName));
        QVERIFY(noIndicatorShown());
        f.driver->click(entry);
        QWidget *signOut = nullptr;
        const QString buttonName = organisation ? QStringLiteral("logOutButton") : QStringLiteral("logoutButton");
        QVERIFY2(ScreenDriver::waitUntil([&] { return (signOut = f.driver->findByName(buttonName)); }),
                 qPrintable(buttonName));
        f.driver->click(signOut);
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->alerts().isEmpty(); }));
        QVERIFY(f.driver->pressAlertButton(QStringLiteral("确认")));
    }

    // The screen of type T on view (presented or pushed), if any.
    template<typename T>
    T *shownScreen() const
    {
        if (!f.main())
            return nullptr;
        const auto screens = f.main()->findChildren<T *>();
        for (T *screen : screens)
            if (screen->isAppeared())
                return screen;
        return nullptr;
    }

    // Leaves whatever screen the road of `road` shows, as the user would
    // with its back button.
    void leaveRoadScreen(const QString &road)
    {
        if (road.startsWith(QLatin1String("sign-out"))) {
            if (auto *settings = shownScreen<PersonalSetMainViewController>())
                settings->backPress();
            if (auto *info = shownScreen<OrganizationMyInfoViewController>())
                info->backPress();
            return;
        }
        if (auto *registration = shownScreen<RegisterViewController>())
            registration->backClicked();
        if (auto *binding = shownScreen<BindingPhoneNumViewController>())
            binding->backClicked();
        if (auto *login = shownScreen<LoginViewController>())
            login->backPress();
    }

    // The title of tab 2 for a stored account type.
    static QString tab2For(const QString &brokerType)
    {
        if (brokerType == QLatin1String("1"))
            return QStringLiteral("门店");
        if (brokerType == QLatin1String("2"))
            return QStringLiteral("团队");
        return QStringLiteral("推荐");
    }

    // The server and the application agree on the account `id`: signed in
    // on both (the device registered to it, its identity stored) or on
    // neither; and the tab set is the stored account type's.
    void expectServerAndApplicationAgree(const QString &id, bool signedIn)
    {
        const QString device = MobileData::sharedInstance().deviceToken();
        auto serverSignedIn = [&] { return dev->store().devicesOf(id).contains(device); };
        auto appSignedIn = [&] {
            const MobileData &data = MobileData::sharedInstance();
            return data.isLogin() && data.userToken() == id
                && platform::UserDefaults::standard().stringForKey(QStringLiteral("uuid")) == id;
        };
        QVERIFY2(ScreenDriver::waitUntil([&] { return serverSignedIn() == signedIn && appSignedIn() == signedIn; }),
                 qPrintable(QStringLiteral("server %1, application %2, expected %3")
                                .arg(serverSignedIn()).arg(appSignedIn()).arg(signedIn)));
        const QString stored = platform::UserDefaults::standard().stringForKey(QStringLiteral("brokerType"));
        QVERIFY2(ScreenDriver::waitUntil([&] { return f.tabTitles().value(2) == tab2For(stored); }),
                 qPrintable(stored + QLatin1Char(' ') + f.tabTitles().join(QLatin1Char(','))));
        QCOMPARE(MobileData::sharedInstance().brokerType(), stored);
        if (!signedIn) {
            // A guest of the server's.
            QVERIFY(ScreenDriver::waitUntil([] { return !MobileData::sharedInstance().userToken().isEmpty(); }));
            QVERIFY(dev->store().isGuest(MobileData::sharedInstance().userToken()));
        }
    }

    // Waits `moment` ms after the tap that asked the server (or until the
    // change is answered, for kAfterTheAnswer) and leaves the screen.
    void leaveAt(const QString &road, int moment, const std::function<bool()> &answered)
    {
        if (moment == kAfterTheAnswer)
            QVERIFY(ScreenDriver::waitUntil(answered, 8000));
        else
            ScreenDriver::processEvents(moment);
        f.driver->dismissAlerts();
        leaveRoadScreen(road);
    }

    void launchAsGuest()
    {
        StartupFixture::markLaunchedBefore();
        f.launch();
        QVERIFY(f.waitForBuilds(1));
        QVERIFY(ScreenDriver::waitUntil([] { return !MobileData::sharedInstance().userToken().isEmpty(); }));
        ScreenDriver::processEvents(2 * kHoldMs);
    }

    void signInThroughMine(const QString &account, bool organisation, const QString &tab2, const QString &name)
    {
        openGate(QStringLiteral("mine tab"));
        signIn(account, organisation);
        expectTabSet(tab2, name);
    }

    struct Road
    {
        const char *name;
        const char *account;
        const char *id;
    };
    static void addRoads(std::initializer_list<Road> roads)
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("moment");
        for (const Road &road : roads) {
            for (int moment : {0, 100, 400, kAfterTheAnswer}) {
                const QString at = moment == kAfterTheAnswer ? QStringLiteral("after the answer")
                                                             : QStringLiteral("%1 ms").arg(moment);
                QTest::addRow("%s, %s", road.name, qPrintable(at))
                    << QString::fromLatin1(road.name) << QString::fromLatin1(road.account)
                    << QString::fromLatin1(road.id) << moment;
            }
        }
    }

    void accountChangesRunToTheirEnd()
    {
        QFETCH(QString, road);
        QFETCH(QString, account);
        QFETCH(QString, id);
        QFETCH(int, moment);
        const bool organisation = !account.startsWith(QLatin1Char('1'));
        launchAsGuest();
        if (road.startsWith(QLatin1String("sign-out"))) {
            openGate(QStringLiteral("mine tab"));
            signIn(account, organisation);
            expectServerAndApplicationAgree(id, true);
            ScreenDriver::processEvents(3 * kHoldMs);
            f.driver->dismissAlerts();
            dev->setAnswerHold(kChangeHoldMs);
            confirmSignOut(organisation);
            leaveAt(road, moment, [] { return !MobileData::sharedInstance().isLogin(); });
            expectServerAndApplicationAgree(id, false);
        } else if (road == QLatin1String("registration")) {
            openGate(QStringLiteral("mine tab"));
            f.driver->click(f.driver->findByName(QStringLiteral("Regist")));
            QVERIFY(ScreenDriver::waitUntil([&] { return field(QStringLiteral("推荐人ID")) != nullptr; }));
            field(QStringLiteral("手机号码"))->setText(account);
            f.driver->click(f.driver->findByName(QStringLiteral("codeButton")));
            QVERIFY(ScreenDriver::waitUntil([&] { return !dev->store().pendingSmsCode(account).isEmpty(); }));
            ScreenDriver::processEvents(3 * kHoldMs);
            f.driver->dismissAlerts();
            field(QStringLiteral("验证码"))->setText(dev->store().pendingSmsCode(account));
            field(QStringLiteral("昵称"))->setText(QStringLiteral("新人"));
            field(QStringLiteral("请输入密码"))->setText(QStringLiteral("123456"));
            field(QStringLiteral("请重复输入密码"))->setText(QStringLiteral("123456"));
            f.driver->click(f.driver->findByName(QStringLiteral("btnTermsOfUse"),
                                                 f.driver->findByName(QStringLiteral("registerScrollView"))));
            dev->setAnswerHold(kChangeHoldMs);
            f.driver->click(f.driver->findByName(QStringLiteral("registerButton")));
            leaveAt(road, moment, [&] { return dev->store().brokerByPhone(account) != nullptr; });
            // Added on the server (once its code was checked) exactly when
            // the application keeps the new identity.
            ScreenDriver::processEvents(4 * kChangeHoldMs);
            const QJsonObject *added = dev->store().brokerByPhone(account);
            const QString stored = platform::UserDefaults::standard().stringForKey(QStringLiteral("uuid"));
            if (added) {
                const QString addedId = added->value(QStringLiteral("id")).toVariant().toString();
                QVERIFY(ScreenDriver::waitUntil([&] { return platform::UserDefaults::standard().stringForKey(QStringLiteral("uuid")) == addedId; }));
                QCOMPARE(MobileData::sharedInstance().userToken(), addedId);
            } else {
                QVERIFY2(stored.isEmpty(), qPrintable(stored));
            }
            // Registration does not sign in: the guest's tabs stay.
            QCOMPARE(f.tabTitles().value(2), QStringLiteral("推荐"));
        } else if (road.startsWith(QLatin1String("QQ"))) {
            const QString token = QStringLiteral("qq-token-%1").arg(moment + 2);
            const bool boundBefore = road == QLatin1String("QQ sign-in");
            if (boundBefore)
                dev->store().broker(id)->insert(QStringLiteral("mqq"), token);
            FakeQQAuth::install();
            openGate(QStringLiteral("mine tab"));
            if (boundBefore)
                dev->setAnswerHold(kChangeHoldMs);
            f.driver->click(f.driver->findByName(QStringLiteral("qqLoginButton")));
            FakeQQAuth *qq = FakeQQAuth::last();
            QVERIFY(qq);
            qq->succeed(token);
            // The binding is asked once the QQ user information is in.
            qq->answerUserInfo(0);
            if (!boundBefore) {
                QVERIFY(ScreenDriver::waitUntil([&] { return field(QStringLiteral("请重复输入密码")) != nullptr; }));
                field(QStringLiteral("手机号码"))->setText(account);
                field(QStringLiteral("请输入密码"))->setText(QStringLiteral("123456"));
                field(QStringLiteral("请重复输入密码"))->setText(QStringLiteral("123456"));
                dev->setAnswerHold(kChangeHoldMs);
                QVERIFY(f.driver->clickText(QStringLiteral("提交")));
            }
            leaveAt(road, moment, [] { return MobileData::sharedInstance().isLogin(); });
            // Bound on the server exactly when the application signed in
            // (the binding answers with the account; no device is added).
            const auto bound = [&] {
                const QJsonObject *broker = dev->store().broker(id);
                return broker && broker->value(QStringLiteral("mqq")).toString() == token;
            };
            QVERIFY(ScreenDriver::waitUntil([&] { return bound() && MobileData::sharedInstance().isLogin(); }));
            QCOMPARE(MobileData::sharedInstance().userToken(), id);
            QCOMPARE(platform::UserDefaults::standard().stringForKey(QStringLiteral("uuid")), id);
            const QString stored = platform::UserDefaults::standard().stringForKey(QStringLiteral("brokerType"));
            QVERIFY2(ScreenDriver::waitUntil([&] { return f.tabTitles().value(2) == tab2For(stored); }),
                     qPrintable(stored + QLatin1Char(' ') + f.tabTitles().join(QLatin1Char(','))));
            QCOMPARE(MobileData::sharedInstance().brokerType(), stored);
        } else {
            openGate(QStringLiteral("mine tab"));
            dev->setAnswerHold(kChangeHoldMs);
            signIn(account, organisation);
            leaveAt(road, moment, [] { return MobileData::sharedInstance().isLogin(); });
            expectServerAndApplicationAgree(id, true);
            // What the next start signs in with is the account that signed in.
            QCOMPARE(platform::UserDefaults::standard().stringForKey(QStringLiteral("kLoginUserName")), account);
        }
        ScreenDriver::processEvents(3 * kChangeHoldMs);
        f.driver->dismissAlerts();
    }

private Q_SLOTS:
    void init()
    {
        f.setUp();
        dev = startDevServer();
        QVERIFY(dev);
        dev->setAnswerHold(kHoldMs);
    }
    void cleanup()
    {
        FakeQQAuth::uninstall();
        platform::AnimationSpeed::setFactor(0.0);
        f.driver->dismissAlerts();
        f.tearDown();
        dev.reset();
    }

    // The crash as reported: the news tab's unread count (and the other
    // tabs' answers) come back after the tabs' views went with the old tab
    // set, while the screens themselves are still there.
    void answersAfterTheTabViewsWentReachNoScreen()
    {
        launchAsGuest();
        signInThroughMine(QStringLiteral("store2101"), true, QStringLiteral("团队"), kStoreName);
        visitEveryTab(true);
        f.driver->click(f.tab(1)->button());
        QPointer<InfoHomeViewController> news = f.main()->infoHomeVC();
        QVERIFY(news && news->isAppeared());
        QPointer<platform::TabBarController> tabs = f.main()->tabbar();
        delete tabs->view();
        QVERIFY(news);
        ScreenDriver::processEvents(3 * kHoldMs);
        QVERIFY(news && tabs);
        QVERIFY(!news->badgeLabel_myMessages());
        f.driver->dismissAlerts();
    }

    void signInFromEveryGate_data()
    {
        QTest::addColumn<QString>("gate");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("organisation");
        QTest::addColumn<QString>("tab2");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("animated");
        // As in the application: the sign-in screen slides away while the tabs are rebuilt.
        QTest::newRow("news messages, store, animated") << QStringLiteral("news messages") << QStringLiteral("store2101")
                                                        << true << QStringLiteral("团队") << kStoreName << true;
        QTest::newRow("mine tab, organisation, animated") << QStringLiteral("mine tab") << QStringLiteral("org2001")
                                                          << true << QStringLiteral("门店") << kOrganisationName << true;
        for (const char *gate : {"news messages", "mine tab", "home messages", "home score", "project follow", "recommend tab"}) {
            QTest::addRow("%s, store", gate) << QString::fromLatin1(gate) << QStringLiteral("store2101") << true
                                              << QStringLiteral("团队") << kStoreName << false;
            QTest::addRow("%s, organisation", gate) << QString::fromLatin1(gate) << QStringLiteral("org2001") << true
                                                     << QStringLiteral("门店") << kOrganisationName << false;
            QTest::addRow("%s, broker", gate) << QString::fromLatin1(gate) << QStringLiteral("13800000000") << false
                                               << QStringLiteral("推荐") << kBrokerName << false;
        }
    }
    void signInFromEveryGate()
    {
        QFETCH(QString, gate);
        QFETCH(QString, account);
        QFETCH(bool, organisation);
        QFETCH(QString, tab2);
        QFETCH(QString, name);
        QFETCH(bool, animated);
        launchAsGuest();
        visitEveryTab(false);
        openGate(gate);
        if (animated)
            platform::AnimationSpeed::setFactor(1.0);
        signIn(account, organisation);
        // An organisation or a store lands on "我的" whatever the gate, also
        // when "我的" was never tapped in this run.
        if (organisation) {
            QVERIFY(ScreenDriver::waitUntil([&] { return f.tabTitles().value(2) == tab2; }));
            QVERIFY(ScreenDriver::waitUntil([&] { return f.selectedItem() == 3; }));
            QCOMPARE(f.main()->tabbar()->selectedIndex(), 3);
        }
        expectTabSet(tab2, name);
    }

    void signOutFromBothPages_data() { accountRows({"broker settings", "organisation information", "store information"}); }
    void signOutFromBothPages()
    {
        const bool organisation = signInTheRowsAccount();
        const int builds = f.main()->buildCount();

        confirmSignOut(organisation);
        // The other tabs ask again while the sign-out runs (the organisation
        // pages lie in the tab; the broker's settings cover the tabs).
        if (organisation)
            visitEveryTab(false);
        QVERIFY(ScreenDriver::waitUntil([&] { return !MobileData::sharedInstance().isLogin(); }));
        // An organisation's tabs give way to the guest's; a broker keeps the set.
        if (organisation)
            QVERIFY(ScreenDriver::waitUntil([&] { return f.main()->buildCount() > builds; }));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.tabTitles().value(2) == QStringLiteral("推荐"); }));
        // The guest's tabs work: the home tab lists projects, "我的" asks for a sign-in.
        visitEveryTab(false);
        ScreenDriver::processEvents(3 * kHoldMs);
        QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->findByName(QStringLiteral("recommendStrip")) != nullptr; }));
    }

    // Every road of an account change × leaving its screen at 0, 100 and
    // 400 ms after the tap that asked the server, or after the answer.
    // Each road at moments around the server's answer; one function per
    // kind of road, so that they can run side by side.
    void signInsRunToTheirEnd_data()
    {
        addRoads({
            {"sign-in broker", "13800000000", "10086"},
            {"sign-in broker asked to agree", "13800000001", "10087"},
            {"sign-in organisation", "org2001", "2001"},
            {"sign-in organisation asked to agree", "org2005", "2005"},
            {"sign-in store", "store2101", "2101"},
        });
    }
    void signInsRunToTheirEnd() { accountChangesRunToTheirEnd(); }
    void signOutsRunToTheirEnd_data()
    {
        addRoads({
            {"sign-out broker", "13800000000", "10086"},
            {"sign-out organisation", "org2001", "2001"},
            {"sign-out store", "store2101", "2101"},
        });
    }
    void signOutsRunToTheirEnd() { accountChangesRunToTheirEnd(); }
    void registrationAndQQRunToTheirEnd_data()
    {
        addRoads({
            {"registration", "13900000077", ""},
            // Through the scripted QQ client: a QQ account bound before,
            // and one bound to the broker's phone on the binding screen.
            {"QQ sign-in", "13800000000", "10086"},
            {"QQ binding", "13800000000", "10086"},
        });
    }
    void registrationAndQQRunToTheirEnd() { accountChangesRunToTheirEnd(); }



    void invalidAccountRoad_data() { accountRows({"broker", "organisation", "store"}); }
    void invalidAccountRoad()
    {
        signInTheRowsAccount();
        const int builds = f.main()->buildCount();
        // The server forgets the account: the next answers refuse it.
        const QString id = MobileData::sharedInstance().userToken();
        auto forget = [&id](QList<QJsonObject> &rows) {
            rows.removeIf([&id](const QJsonObject &row) { return row.value(QStringLiteral("id")).toVariant().toString() == id; });
        };
        forget(dev->store().orgs);
        forget(dev->store().brokers);
        visitEveryTab(true);
        QVERIFY(ScreenDriver::waitUntil([&] { return f.main()->buildCount() > builds; }));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.tabTitles().value(2) == QStringLiteral("推荐"); }));
        QVERIFY(ScreenDriver::waitUntil([&] { return !MobileData::sharedInstance().userToken().isEmpty(); }));
        f.driver->dismissAlerts();
        visitEveryTab(false);
        ScreenDriver::processEvents(3 * kHoldMs);
        f.driver->dismissAlerts();
    }
};

BROKER_TEST_MAIN(TestAccountSwitch)
#include "tst_accountswitch.moc"
