// The account roads end to end against the development server (in process):
// register with an SMS code and sign in; QQ sign-in through the provider
// with phone binding.
#include "AccountFixture.h"

#include "DevServer.h"
#include "DevServerClient.h"
#include "QqOAuthProvider.h"
#include "ServerLog.h"
#include "account/RegisterViewController.h"
#include "platform/QQAuthNetworkClient.h"
#include "platform/UrlOpener.h"
#include "shell/JsonReader.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

class AccountFlowsTest : public QObject
{
    Q_OBJECT

private:
    AccountFixture f;
    std::unique_ptr<DevServer> dev;
    QString origin;
    QNetworkAccessManager browser;

    // Returns only the body of the finished reply. DevServerClient::wait blocks until the reply is
    // done, and any other part of its result is dropped here.
    QByteArray open(const QUrl &url) { return DevServerClient::wait(browser.get(QNetworkRequest(url))).body; }
    // Routing counts as done once the login screen is no longer shown. This waits up to 8000 ms,
    // because each step makes real socket round trips to the dev server.
    bool waitRouted()
    {
        return ScreenDriver::waitUntil([this] { return !f.loginShown(); }, 8000);
    }

private Q_SLOTS:
    // Order matters here. The fixture comes first, then the fake QQ client is removed so the real
    // one is used. The server is built, loaded and given the provider, and it listens only after
    // that. The config URLs come last, because they need the port that listen returns.
    void init()
    {
        f.setUp();
        FakeQQAuth::uninstall(); // the real client, against the provider
        ServerLog::setEnabled(false);
        dev = std::make_unique<DevServer>();
        QString error;
        // loadData gets an empty argument here; if it fails, the error text it fills in becomes
        // the failure message.
        QVERIFY2(dev->loadData({}, &error), qPrintable(error));
        QqOAuthProvider::install(*dev);
        // Port 0 lets the system choose a free loopback port; a returned 0 is treated as a failure
        // to listen.
        const quint16 port = dev->listen(QHostAddress::LocalHost, 0);
        QVERIFY(port != 0);
        origin = QStringLiteral("http://127.0.0.1:%1").arg(port);
        platform::Config &config = platform::Config::instance();
        // The app's REST paths are resolved under origin + "/broker". The three QQ endpoints are
        // pointed at the provider routes on the same server.
        config.setBaseUrl(origin + QStringLiteral("/broker"));
        config.setValue(platform::QQAuthConfigKey::AuthorizeUrl, QString(origin + "/qq/authorize"));
        config.setValue(platform::QQAuthConfigKey::TokenUrl, QString(origin + "/qq/token"));
        config.setValue(platform::QQAuthConfigKey::UserInfoUrl, QString(origin + "/qq/userinfo"));
        // With recording on, opened URLs are kept for openedUrls(), which the QQ test reads to
        // find the authorize URL. Clearing them drops anything left over from a previous test.
        platform::UrlOpener::setRecording(true);
        platform::UrlOpener::clearOpenedUrls();
        // A fresh device: no identity yet.
        MobileData::sharedInstance().setUserToken(QStringLiteral(""));
    }
    // The fixture is torn down before the dev server is destroyed, and the recorded URLs are
    // cleared so the next test starts empty.
    void cleanup()
    {
        f.tearDown();
        dev.reset();
        platform::UrlOpener::clearOpenedUrls();
    }

    // Full road from a fresh device: open registration, request an SMS code, register, return to
    // the login screen and sign in with the new account.
    void registerThenSignIn()
    {
        const QString phone = QStringLiteral("13611112222");
        f.presentLogin();
        QVERIFY(f.click(QStringLiteral("立即注册")));
        // The registration screen counts as open once it sits second on the navigation stack,
        // above the login screen.
        QVERIFY(ScreenDriver::waitUntil([this] { return f.navigation->viewControllers().size() == 2; }));
        auto *screen = qobject_cast<RegisterViewController *>(f.navigation->topViewController());
        QVERIFY(screen);
        // The guest identity comes first.
        QVERIFY(ScreenDriver::waitUntil([] { return !MobileData::sharedInstance().userToken().isEmpty(); }));

        f.typeInto(QStringLiteral("手机号码"), phone);
        // The code button is found by object name inside the registration view and clicked
        // directly, not found by its text.
        f.driver->click(screen->view()->findChild<platform::Button *>(QStringLiteral("codeButton")));
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("成功发送验证码"));
        f.clearAlerts();
        // The app never shows the SMS code, so the test reads it from the server's store; an empty
        // string means no code was issued for this phone.
        const QString code = dev->store().pendingSmsCode(phone);
        QVERIFY(!code.isEmpty());

        f.typeInto(QStringLiteral("验证码"), code);
        f.typeInto(QStringLiteral("昵称"), QStringLiteral("新人"));
        // The password holds '&', so a query encoding that splits on it would break both
        // registration and the later sign-in.
        f.typeInto(QStringLiteral("请输入密码"), QStringLiteral("pass&word"));
        f.typeInto(QStringLiteral("请重复输入密码"), QStringLiteral("pass&word"));
        f.driver->click(screen->view()->findChild<platform::Button *>(QStringLiteral("btnTermsOfUse")));
        f.driver->click(screen->view()->findChild<platform::Button *>(QStringLiteral("registerButton")));
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        QCOMPARE(f.topAlertMessage(), QStringLiteral("添加经纪人成功"));
        // Confirming the success alert returns to the login screen, checked as a navigation stack
        // of one.
        QVERIFY(f.driver->pressAlertButton("确认"));
        QVERIFY(ScreenDriver::waitUntil([this] { return f.navigation->viewControllers().size() == 1; }));

        f.typeInto(QStringLiteral("请输入账号"), phone);
        f.typeInto(QStringLiteral("请输入登录密码"), QStringLiteral("pass&word"));
        QVERIFY(f.click(QStringLiteral("loginButton")));
        // A new broker is not approved yet: the reminder, then the routing.
        QVERIFY(ScreenDriver::waitUntil([this] { return !f.driver->alerts().isEmpty(); }));
        // The reminder is recognised by its alert tag, not by its text; its first button dismisses
        // it and lets routing go on.
        QCOMPARE(f.driver->topAlert().tag, LoginViewController::kReminderAlertTag);
        QVERIFY(f.driver->pressAlertButton("下次再说"));
        QVERIFY(waitRouted());
        QCOMPARE(MobileData::sharedInstance().telNum(), phone);
        QVERIFY(MobileData::sharedInstance().isLogin());
        // The login was presented without an origin, so routing posts only the mine-tab
        // notification.
        QCOMPARE(f.recorder->posted, QStringList{"gotoTabMine_notification"});
    }

    // The same QQ identity is authorised twice. The first time, the phone form binds it to an
    // existing broker. The second time, the sign-in completes with no form.
    void qqSignInBindsAPhoneThenSignsInDirectly()
    {
        // A sample broker to bind to.
        QJsonObject broker;
        // The loop picks the first broker in the store with an 11-character phone and a non-empty
        // password, since the bind form needs both. If none is found, the QVERIFY below fails.
        for (const QJsonObject &b : dev->store().brokers)
            if (JsonReader::text(b, "mphone").size() == 11 && !JsonReader::text(b, "password").isEmpty()) {
                broker = b;
                break;
            }
        QVERIFY(!broker.isEmpty());

        // Plays the user in the browser. It takes the last authorize URL the app opened and copies
        // client_id, redirect_uri and state still fully encoded, so their values pass unchanged.
        // It adds the QQ id, loads the approve page, pulls the href of its continue link and
        // follows it.
        auto authoriseInBrowser = [this](const QString &qq) {
            QVERIFY(ScreenDriver::waitUntil([] { return !platform::UrlOpener::openedUrls().isEmpty(); }));
            const QUrl authorize = platform::UrlOpener::openedUrls().constLast();
            // Clearing the recorded URLs makes the next call wait for a new authorize URL instead
            // of reusing this one.
            platform::UrlOpener::clearOpenedUrls();
            const QUrlQuery query(authorize);
            QUrlQuery approve;
            for (const char *key : {"client_id", "redirect_uri", "state"})
                approve.addQueryItem(QLatin1String(key), query.queryItemValue(QLatin1String(key), QUrl::FullyEncoded));
            approve.addQueryItem(QStringLiteral("qq"), qq);
            QUrl url(origin + QStringLiteral("/qq/authorize/approve"));
            url.setQuery(approve);
            // The regex is static, so it is compiled once for both calls; captured(1) is the href
            // value, or empty if the page has no such link.
            static const QRegularExpression link(QStringLiteral("id=\"continue\" href=\"([^\"]+)\""));
            const QString href = link.match(QString::fromUtf8(open(url))).captured(1);
            // The href comes out of HTML, where '&' is written "&amp;", so it is turned back
            // before the URL is built.
            open(QUrl(QString(href).replace(QStringLiteral("&amp;"), QStringLiteral("&"))));
        };

        // First time: not bound, so the phone is bound.
        MobileData::sharedInstance().setUserToken(dev->store().addGuest(QStringLiteral("dev1")));
        // The guest token added just above comes from the dev store, so the QQ sign-in starts from
        // an identity the server knows.
        f.presentLogin();
        QVERIFY(f.click(QStringLiteral("qqLoginButton")));
        authoriseInBrowser(QStringLiteral("777888"));
        // The bind form counts as shown once the repeat-password field exists.
        QVERIFY(ScreenDriver::waitUntil([this] { return f.field(QStringLiteral("请重复输入密码")) != nullptr; }));
        f.typeInto(QStringLiteral("手机号码"), JsonReader::text(broker, "mphone"));
        f.typeInto(QStringLiteral("请输入密码"), JsonReader::text(broker, "password"));
        f.typeInto(QStringLiteral("请重复输入密码"), JsonReader::text(broker, "password"));
        QVERIFY(f.click(QStringLiteral("提交")));
        QVERIFY(waitRouted());
        // After binding, the device holds the broker's id as its user token, so the QQ identity
        // now signs in as that broker.
        QCOMPARE(MobileData::sharedInstance().userToken(), JsonReader::text(broker, "id"));
        QCOMPARE(MobileData::sharedInstance().telNum(), JsonReader::text(broker, "mphone"));

        // Second time: bound, signed in at once.
        f.recorder->posted.clear();
        // The phone is cleared first, so the check below proves that the second sign-in set it
        // again.
        MobileData::sharedInstance().setTelNum(QString());
        // The origin is the order one, so routing posts requestOrder instead of the mine-tab
        // notification.
        f.presentLogin(QStringLiteral("loginFromOrder"));
        QVERIFY(f.click(QStringLiteral("qqLoginButton")));
        authoriseInBrowser(QStringLiteral("777888"));
        // Routing is awaited right after the browser step, with no bind form filled in between.
        QVERIFY(waitRouted());
        QCOMPARE(MobileData::sharedInstance().telNum(), JsonReader::text(broker, "mphone"));
        QCOMPARE(f.recorder->posted, QStringList{"requestOrder"});
    }
};

QTEST_MAIN(AccountFlowsTest)
#include "tst_accountflows.moc"
