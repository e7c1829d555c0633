// The QQ sign-in client on QtNetworkAuth against the development server's
// provider, with the test playing the browser.
#include "DevServer.h"
#include "DevServerClient.h"
#include "QqOAuthProvider.h"
#include "ServerLog.h"
#include "platform/Config.h"
#include "platform/QQAuthNetworkClient.h"
#include "platform/UrlOpener.h"
#include "support/FakeServer.h"
#include "support/ScreenDriver.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

// Each test starts a fresh development server with the QQ provider installed on a free local port,
// points the client's configuration at it, and records opened URLs instead of launching a browser.
// The test itself plays the browser through its own network manager.
class QQAuthTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScreenDriver> driver;
    std::unique_ptr<DevServer> server;
    // Plays the user's browser: it fetches provider pages and follows redirects back to the
    // client's local listener.
    QNetworkAccessManager browser;
    QString origin;

    using Page = DevServerClient::Reply;
    // Blocks until the GET finishes and returns its status and body.
    Page open(const QUrl &url) { return DevServerClient::wait(browser.get(QNetworkRequest(url))); }
    // The page's "continue" link (where the refresh sends the browser).
    static QUrl continueLink(const QByteArray &page)
    {
        // Captures the href of the element with id continue; if nothing matches, an empty string
        // is captured and the result is an empty URL.
        static const QRegularExpression link(QStringLiteral("id=\"continue\" href=\"([^\"]+)\""));
        const QString href = link.match(QString::fromUtf8(page)).captured(1);
        // The href comes from HTML, so &amp; is turned back into &; for example
        // cb?code=x&amp;state=s becomes cb?code=x&state=s.
        return QUrl(QString(href).replace(QStringLiteral("&amp;"), QStringLiteral("&")), QUrl::StrictMode);
    }
    // Copies client_id, redirect_uri and state from the authorize URL in their encoded form, so
    // that the redirect address is passed on without being decoded and re-encoded.
    QUrl providerUrl(const QString &path, const QUrl &authorize, const QString &qq = QString())
    {
        const QUrlQuery query(authorize);
        QUrlQuery out;
        for (const char *key : {"client_id", "redirect_uri", "state"})
            out.addQueryItem(QLatin1String(key), query.queryItemValue(QLatin1String(key), QUrl::FullyEncoded));
        if (!qq.isEmpty())
            out.addQueryItem(QStringLiteral("qq"), qq);
        QUrl url(origin + path);
        url.setQuery(out);
        return url;
    }

    // `client` signed in through the provider as QQ 12345.
    void authoriseAt(platform::QQAuthNetworkClient &client)
    {
        // The spy is created before authorize so that an early success is not missed.
        QSignalSpy succeeded(&client, &platform::QQAuthClient::loginSucceeded);
        QVERIFY(client.authorize({QStringLiteral("get_user_info")}, false));
        QVERIFY(ScreenDriver::waitUntil([] { return !platform::UrlOpener::openedUrls().isEmpty(); }));
        const QUrl authorize = platform::UrlOpener::openedUrls().constFirst();
        // Approves as QQ 12345, then follows the page's continue link, which delivers the code to
        // the client's redirect listener.
        open(continueLink(open(providerUrl("/qq/authorize/approve", authorize, "12345")).body));
        QVERIFY(ScreenDriver::waitUntil([&] { return succeeded.count() == 1; }));
    }

private Q_SLOTS:
    void init()
    {
        driver = std::make_unique<ScreenDriver>();
        // Configuration is reset before the server starts, so values left by a previous test
        // cannot apply.
        platform::Config::reset();
        ServerLog::setEnabled(false);
        server = std::make_unique<DevServer>();
        QqOAuthProvider::install(*server);
        // Port 0 lets the system choose a free port; a returned 0 means listening failed.
        const quint16 port = server->listen(QHostAddress::LocalHost, 0);
        QVERIFY(port != 0);
        origin = QStringLiteral("http://127.0.0.1:%1").arg(port);
        platform::Config &config = platform::Config::instance();
        config.setValue(platform::QQAuthConfigKey::AuthorizeUrl, QString(origin + "/qq/authorize"));
        config.setValue(platform::QQAuthConfigKey::TokenUrl, QString(origin + "/qq/token"));
        config.setValue(platform::QQAuthConfigKey::UserInfoUrl, QString(origin + "/qq/userinfo"));
        // With recording on, authorize's attempt to open a browser is captured in openedUrls,
        // which the tests read back.
        platform::UrlOpener::setRecording(true);
        platform::UrlOpener::clearOpenedUrls();
    }
    void cleanup()
    {
        // The server goes first and the driver last, the reverse of the order init created them.
        server.reset();
        platform::Config::reset();
        platform::UrlOpener::clearOpenedUrls();
        driver.reset();
    }

    // Unset, the provider lives on the server's host, wherever --server
    // points; a setting that names an address wins.
    void providerAddressesFollowTheServer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("namedAuthorize");
        QTest::addColumn<QString>("authorize");
        QTest::addColumn<QString>("token");
        QTest::newRow("default server") << QString() << QString() << "http://127.0.0.1:8092/qq/authorize"
                                        << "http://127.0.0.1:8092/qq/token";
        QTest::newRow("other host and port") << "http://10.1.2.3:9000/broker" << QString()
                                             << "http://10.1.2.3:9000/qq/authorize" << "http://10.1.2.3:9000/qq/token";
        QTest::newRow("https") << "https://example.org/api/broker" << QString()
                               << "https://example.org/qq/authorize" << "https://example.org/qq/token";
        QTest::newRow("named address wins") << "http://10.1.2.3:9000/broker" << "https://qq.example/oauth"
                                            << "https://qq.example/oauth" << "http://10.1.2.3:9000/qq/token";
    }
    void providerAddressesFollowTheServer()
    {
        QFETCH(QString, server);
        QFETCH(QString, namedAuthorize);
        QFETCH(QString, authorize);
        QFETCH(QString, token);
        // Clears the explicit provider URLs init set, so these come only from the row.
        platform::Config::reset();
        if (!server.isEmpty())
            platform::Config::instance().setBaseUrl(server);
        if (!namedAuthorize.isEmpty())
            platform::Config::instance().setValue(platform::QQAuthConfigKey::AuthorizeUrl, namedAuthorize);
        QCOMPARE(platform::QQAuthNetworkClient::authorizeUrl(), QUrl(authorize));
        QCOMPARE(platform::QQAuthNetworkClient::tokenUrl(), QUrl(token));
    }

    // Without a browser the address is shown (and copied) instead of
    // nothing happening; the authorisation still completes from elsewhere.
    void withoutBrowserTheAddressIsShown()
    {
        platform::UrlOpener::setWebBrowserAvailable(false);
        platform::QQAuthNetworkClient client(QStringLiteral("2483750396"));
        QSignalSpy succeeded(&client, &platform::QQAuthClient::loginSucceeded);
        QVERIFY(client.authorize({QStringLiteral("get_user_info")}, false));
        // With no browser available the client shows an alert instead of opening a URL.
        QVERIFY(ScreenDriver::waitUntil([&] { return !driver->alerts().isEmpty(); }));
        platform::UrlOpener::forgetWebBrowser();
        QVERIFY(platform::UrlOpener::openedUrls().isEmpty());
        const ScreenDriver::AlertInfo alert = driver->topAlert();
        QVERIFY(alert.message.contains(QStringLiteral("浏览器")));
        const QString address = alert.message.section(QLatin1Char('\n'), -1);
        QVERIFY(address.startsWith(origin + "/qq/authorize?"));
        // The same address is placed on the clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), address);
        QVERIFY(driver->pressAlertButton(QStringLiteral("确认")));
        // The user opens it in a browser elsewhere and approves.
        const QUrl approved(address);
        open(continueLink(open(providerUrl("/qq/authorize/approve", approved, "12345")).body));
        QVERIFY(ScreenDriver::waitUntil([&] { return succeeded.count() == 1; }));
    }

    void authorisedAccountGetsItsTokenAndInformation()
    {
        platform::QQAuthNetworkClient client(QStringLiteral("2483750396"));
        QSignalSpy succeeded(&client, &platform::QQAuthClient::loginSucceeded);
        QSignalSpy failed(&client, &platform::QQAuthClient::loginFailed);
        // Without a token the user-information request is not even started.
        QVERIFY(!client.getUserInfo()); // no token yet
        QVERIFY(client.authorize({QStringLiteral("get_user_info"), QStringLiteral("add_share")}, false));
        QVERIFY(ScreenDriver::waitUntil([] { return !platform::UrlOpener::openedUrls().isEmpty(); }));
        const QUrl authorize = platform::UrlOpener::openedUrls().constFirst();
        const QUrlQuery query(authorize);
        QCOMPARE(query.queryItemValue("client_id"), QStringLiteral("2483750396"));
        QCOMPARE(query.queryItemValue("response_type"), QStringLiteral("code"));
        QVERIFY(query.queryItemValue("scope", QUrl::FullyDecoded).contains("get_user_info"));
        const QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
        QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
        // The redirect goes to the client's own local listener, so its port must match the
        // client's redirectUri.
        QCOMPARE(client.redirectUri().port(), redirect.port());

        const Page page = open(authorize);
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("授权并登录"));

        const Page approved = open(providerUrl("/qq/authorize/approve", authorize, "12345"));
        QCOMPARE(approved.status, 200);
        const QUrl back = continueLink(approved.body);
        QCOMPARE(back.port(), redirect.port());
        open(back);
        // wait only sees emissions that happen after it is called, so a success already caught by
        // the spy is accepted through the count.
        QVERIFY(succeeded.wait(5000) || succeeded.count() == 1);
        QCOMPARE(failed.count(), 0);
        // The token must be the one the provider issues for QQ 12345.
        QCOMPARE(client.accessToken(), QqOAuthProvider::tokenForQq("12345"));
        QVERIFY(!client.isAuthorizing()); // the listener was one-shot

        QSignalSpy info(&client, &platform::QQAuthClient::userInfoReceived);
        QVERIFY(client.getUserInfo());
        QVERIFY(info.wait(5000));
        // Signal arguments are the result code, the message and the information map; code 0 means
        // success.
        QCOMPARE(info.at(0).at(0).toInt(), 0);
        QCOMPARE(info.at(0).at(2).toMap().value("nickname").toString(), QStringLiteral("QQ用户2345"));
    }

    // An answer trickling in a byte at a time ends at the request's
    // deadline, not when the provider stops sending.
    void trickledUserInformationEndsAtTheDeadline()
    {
        // Shortens the request deadline; the answer below takes about 30 s to trickle in, so a
        // result within 10 s shows that the deadline, not silence, ended the request.
        platform::Config::instance().setValue(platform::ConfigKey::ServerTimeOut, 1);
        platform::QQAuthNetworkClient client(QStringLiteral("2483750396"));
        authoriseAt(client);
        // A failed QVERIFY inside authoriseAt returns only from the helper, so the test stops here
        // itself.
        if (QTest::currentTestFailed())
            return;

        FakeServer slow;
        FakeServer::Answer trickle;
        // 325 bytes at 100 ms each, about 32 s, never quiet for long enough to look idle.
        trickle.body = QByteArray(300, ' ') + R"({"ret":0,"nickname":"n"})";
        trickle.trickleMs = 100; // about 30 s in all, never silent for long
        slow.setAnswer(QStringLiteral("/qq/userinfo"), trickle);
        // The user-information URL is changed after authorisation, which only works if the client
        // reads it at request time.
        platform::Config::instance().setValue(platform::QQAuthConfigKey::UserInfoUrl, QString(slow.baseUrl() + "/qq/userinfo"));
        QSignalSpy info(&client, &platform::QQAuthClient::userInfoReceived);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(client.getUserInfo());
        QVERIFY(ScreenDriver::waitUntil([&] { return info.count() == 1; }));
        QVERIFY(clock.elapsed() < 10000);
        // A request cut off at the deadline reports code -1 and the network-failure wording.
        QCOMPARE(info.at(0).at(0).toInt(), -1);
        QCOMPARE(info.at(0).at(1).toString(), QStringLiteral("网络连接失败，请稍后重试"));
    }

    // The provider's refusal is passed on with its words; one without any
    // (or an answer that is not JSON) still says what failed.
    void userInformationRefusalsSayWhatFailed_data()
    {
        // A ret given as the string "3" still yields code 3; blank words count as none; a body
        // that is not JSON gives -1 with the generic wording.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("refusal with words") << QByteArray(R"({"ret":100014,"msg":"token过期"})") << 100014
                                            << QStringLiteral("token过期");
        QTest::newRow("refusal without words") << QByteArray(R"({"ret":100016})") << 100016
                                               << QStringLiteral("获取用户信息失败");
        QTest::newRow("refusal with blank words") << QByteArray(R"({"ret":"3","msg":" "})") << 3
                                                  << QStringLiteral("获取用户信息失败");
        QTest::newRow("not JSON") << QByteArray("<html></html>") << -1 << QStringLiteral("获取用户信息失败");
    }
    void userInformationRefusalsSayWhatFailed()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, code);
        QFETCH(QString, message);
        platform::QQAuthNetworkClient client(QStringLiteral("2483750396"));
        authoriseAt(client);
        if (QTest::currentTestFailed())
            return;
        // A separate fake server answers user-information requests with the row's body, while the
        // development server still issued the token.
        FakeServer provider;
        provider.setAnswer(QStringLiteral("/qq/userinfo"), body);
        platform::Config::instance().setValue(platform::QQAuthConfigKey::UserInfoUrl,
                                              QString(provider.baseUrl() + "/qq/userinfo"));
        QSignalSpy info(&client, &platform::QQAuthClient::userInfoReceived);
        QVERIFY(client.getUserInfo());
        QVERIFY(ScreenDriver::waitUntil([&] { return info.count() == 1; }));
        QCOMPARE(info.at(0).at(0).toInt(), code);
        QCOMPARE(info.at(0).at(1).toString(), message);
    }

    void deniedAuthorisationIsACancel()
    {
        platform::QQAuthNetworkClient client(QStringLiteral("2483750396"));
        QSignalSpy succeeded(&client, &platform::QQAuthClient::loginSucceeded);
        QSignalSpy failed(&client, &platform::QQAuthClient::loginFailed);
        QVERIFY(client.authorize({QStringLiteral("get_user_info")}, false));
        QVERIFY(ScreenDriver::waitUntil([] { return !platform::UrlOpener::openedUrls().isEmpty(); }));
        const QUrl authorize = platform::UrlOpener::openedUrls().constFirst();
        // Denying at the provider still redirects back to the client through the continue link,
        // and that is how the client learns of the refusal.
        open(continueLink(open(providerUrl("/qq/authorize/deny", authorize)).body));
        QVERIFY(ScreenDriver::waitUntil([&] { return failed.count() == 1; }));
        // The first argument of loginFailed is true for this denial, which the test treats as a
        // cancel rather than an error.
        QVERIFY(failed.at(0).at(0).toBool());
        QCOMPARE(succeeded.count(), 0);
        QVERIFY(client.accessToken().isEmpty());
    }

    void providerRefusesForeignRedirectsAndUnknownTokens()
    {
        QUrl url(origin + "/qq/authorize");
        url.setQuery(QStringLiteral("response_type=code&client_id=1&state=s&redirect_uri=")
                     + QString::fromLatin1(QUrl::toPercentEncoding("http://example.com/cb")));
        // A redirect address that is not local is rejected with 400 before any page is served.
        QCOMPARE(open(url).status, 400);

        QNetworkRequest request(QUrl(origin + "/qq/userinfo"));
        request.setRawHeader("Authorization", "Bearer not-a-token");
        const Page info = DevServerClient::wait(browser.get(request));
        // An unknown bearer token still gets a successful HTTP response; the refusal is carried in
        // the body as ret 100016.
        QVERIFY(info.ok);
        QVERIFY(info.body.contains("\"ret\":100016"));
    }
};

// QTEST_MAIN creates the application, needed for the clipboard and the network manager; the moc
// include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(QQAuthTest)
#include "tst_qqauth.moc"
