// A start while the server is down: the stored account is kept, and once
// the server is back its sign-in is confirmed without the user signing in
// again, whether they go on using the application (a tab selected) or touch
// nothing at all. Each kind of account then shows its identity on its
// "mine" tab and on its information page. The tries that fail on the way
// show nothing new.
#include "StartupFixture.h"

#include "DevServerStart.h"
#include "support/NoticeRecorder.h"
#include "platform/ProgressHUD.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

namespace {

const QString kFailed = QStringLiteral("登录出错啦");
const QString kDone = QStringLiteral("登录成功");
const QString kSigningIn = QStringLiteral("登陆中,请稍后...");

// Counts the sign-in indicators that appear.
class IndicatorRecorder : public QObject
{
public:
    IndicatorRecorder() { qApp->installEventFilter(this); }
    ~IndicatorRecorder() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *hud = qobject_cast<platform::ProgressHUD *>(watched); hud && hud->labelText() == kSigningIn)
                ++shown;
        return false;
    }
};

} // namespace

class TestLateSignIn : public QObject
{
    Q_OBJECT
    StartupFixture f;
    std::unique_ptr<DevServer> dev;
    // Holds the server's port while the server is "down": bound, not
    // listening, so connections are refused and no other test takes it.
    std::unique_ptr<QTcpSocket> portHolder;
    quint16 port = 0;

private Q_SLOTS:
    void init()
    {
        f.setUp();
        portHolder = std::make_unique<QTcpSocket>();
        QVERIFY(portHolder->bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
        port = portHolder->localPort();
        platform::Config::instance().setBaseUrl(QStringLiteral("http://127.0.0.1:%1/broker").arg(port));
    }
    void cleanup()
    {
        f.driver->dismissAlerts();
        f.tearDown();
        dev.reset();
        portHolder.reset();
    }

    void signedInOnceTheServerIsBack_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("brokerType");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("touched");
        struct Account
        {
            const char *label, *userName, *uuid, *brokerType, *kind, *name;
        };
        const Account accounts[] = {
            {"broker", "13800000000", "10086", "0", "1", "张伟"},
            {"organisation", "org2001", "2001", "1", "0", "苏州安居房产经纪有限公司"},
            {"store", "store2101", "2101", "2", "0", "安居房产园区店"},
        };
        for (const Account &a : accounts)
            for (bool touched : {true, false})
                QTest::addRow("%s, %s", a.label, touched ? "a tab selected" : "nothing touched")
                    << QString::fromUtf8(a.userName) << QString::fromLatin1(a.uuid)
                    << QString::fromLatin1(a.brokerType) << QString::fromLatin1(a.kind) << QString::fromUtf8(a.name)
                    << touched;
    }
    void signedInOnceTheServerIsBack()
    {
        QFETCH(QString, userName);
        QFETCH(QString, uuid);
        QFETCH(QString, brokerType);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(bool, touched);
        const bool organisation = kind == QLatin1String("0");
        StartupFixture::storeAccount(uuid, organisation ? QString("") : userName, brokerType, kind, userName,
                                     QStringLiteral("123456"));
        NoticeRecorder notices;
        IndicatorRecorder indicators;
        f.launch();
        QVERIFY(f.waitForBuilds(1));
        QVERIFY(ScreenDriver::waitUntil([&] { return notices.messages.contains(kFailed); }));
        QCOMPARE(indicators.shown, 1);
        // The home's own failure is acknowledged.
        ScreenDriver::processEvents(100);
        f.driver->dismissAlerts();

        // Tried again while the server is still down: by a tab selected, or
        // after the first pause. Nothing new shows, the account stays.
        if (touched)
            f.driver->click(f.main()->aryTabBars().at(1)->button());
        ScreenDriver::processEvents(2600);
        f.driver->dismissAlerts();
        QCOMPARE(notices.messages.count(kFailed), 1);
        QCOMPARE(indicators.shown, 1);
        QVERIFY(!notices.messages.contains(kDone));
        QVERIFY(MobileData::sharedInstance().isLogin());
        QCOMPARE(MobileData::sharedInstance().userToken(), uuid);

        // The server is back.
        portHolder.reset();
        dev = startDevServer(port);
        QVERIFY(dev);
        MaxTabBarView *mine = f.main()->aryTabBars().at(3);
        if (touched) {
            f.driver->click(mine->button());
            QVERIFY(ScreenDriver::waitUntil([&] { return notices.messages.contains(kDone); }));
        } else {
            // The next pause (4 s) ends on its own.
            QVERIFY(ScreenDriver::waitUntil([&] { return notices.messages.contains(kDone); }));
            f.driver->click(mine->button());
        }
        QCOMPARE(notices.messages.count(kFailed), 1);
        QCOMPARE(MobileData::sharedInstance().userToken(), uuid);
        QCOMPARE(MobileData::sharedInstance().brokerType(), brokerType);

        // Its identity on "我的".
        const QString nameLabel = organisation ? QStringLiteral("organizationNameLabel") : QStringLiteral("nameLabel");
        QVERIFY2(ScreenDriver::waitUntil([&] { return ScreenDriver::textOf(f.driver->findByName(nameLabel)) == name; }),
                 qPrintable(ScreenDriver::textOf(f.driver->findByName(nameLabel))));
        if (!organisation)
            return;
        // And on "查看信息". The tab's summary comes in under its indicator
        // first, which takes the taps meanwhile.
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->indicatorShowing(); }));
        f.driver->click(f.driver->findByName(QStringLiteral("headImageView")));
        QVERIFY(ScreenDriver::waitUntil([&] { return ScreenDriver::textOf(f.driver->findByName(QStringLiteral("lblName"))) == name; }));
        QCOMPARE(MobileData::sharedInstance().organizationInfo().value(QStringLiteral("orgFullName")).toString(), name);
    }
};

QTEST_MAIN(TestLateSignIn)
#include "tst_latesignin.moc"
