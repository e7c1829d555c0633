// Late callbacks: an answer, a picture, a timer, an animation's completion,
// a notification or a delegate call meant for a screen whose views are gone
// (its container's view was deleted first, as when a tab set is replaced)
// is never delivered, neither to the screen nor to what the screen owns.
#include "platform/Animator.h"
#include "platform/CallbackGuard.h"
#include "platform/DelegatePointer.h"
#include "platform/HttpClient.h"
#include "platform/HttpResponse.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/OffThread.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "platform/AnimationSpeed.h"
#include "support/FakeServer.h"
#include "support/PngSample.h"
#include "support/ScreenDriver.h"

#include <QtTest>

#include <memory>

namespace {

// A screen with a widget of its own and a helper object it owns; every
// callback reaches for the widget, as the screens do.
class LateScreen : public platform::ViewController, public platform::ScrollViewDelegate
{
public:
    QWidget *label = nullptr;
    QObject *helper = nullptr;
    int calls = 0;

    void touch()
    {
        label->setObjectName(QStringLiteral("touched"));
        ++calls;
    }

protected:
    void viewDidLoad() override
    {
        label = new QWidget(view());
        helper = new QObject(this);
    }
};

} // namespace

class TestLateCallbacks : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScreenDriver> driver;
    std::unique_ptr<FakeServer> server;
    QPointer<platform::NavigationController> navigation;
    QPointer<LateScreen> screen;
    int m_pictures = 0;

    // Starts one road of `kind`; the callback calls touch() on the screen.
    void start(const QString &road, QObject *receiver)
    {
        LateScreen *s = screen;
        if (road == QLatin1String("http")) {
            platform::HttpClient::shared().get(server->url(QStringLiteral("/slow")), receiver,
                                               [s](const platform::HttpResponse &) { s->touch(); });
        } else if (road == QLatin1String("picture")) {
            // A new address each time: a cached picture would come at once.
            platform::ImageLoader::shared().load(server->url(QStringLiteral("/picture.png?n=%1").arg(++m_pictures)), receiver,
                                                 [s](const QImage &, const QString &) { s->touch(); });
        } else if (road == QLatin1String("off thread")) {
            platform::OffThread::run<int>(receiver, [] { QThread::msleep(50); return 1; },
                                          [s](const int &) { s->touch(); });
        } else if (road == QLatin1String("animation")) {
            (new platform::Animator(200))
                ->fadeTo(s->label, 0.0)
                .onFinished(receiver, [s](bool) { s->touch(); })
                .start();
        } else if (road == QLatin1String("timer")) {
            platform::Animator::after(100, receiver, [s] { s->touch(); });
        } else if (road == QLatin1String("owned timer")) {
            // A timer the screen (or its helper) keeps, as a banner's turn.
            auto *timer = new QTimer(receiver);
            timer->setSingleShot(true);
            QObject::connect(timer, &QTimer::timeout, [s] { s->touch(); });
            timer->start(100);
        }
    }

private Q_SLOTS:
    void init()
    {
        driver = std::make_unique<ScreenDriver>();
        server = std::make_unique<FakeServer>();
        server->setAnswer(QStringLiteral("/slow"), R"({"result":1})", 150);
        FakeServer::Answer picture;
        picture.body = PngSample::bytes(QSize(4, 4), Qt::red);
        picture.contentType = "image/png";
        picture.delayMs = 150;
        server->setAnswer(QStringLiteral("/picture.png"), picture);
        screen = new LateScreen;
        navigation = new platform::NavigationController(screen);
        driver->window()->setRootViewController(navigation);
        QVERIFY(screen->label);
    }
    void cleanup()
    {
        platform::AnimationSpeed::setFactor(0.0);
        driver.reset();
        server.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete navigation.data();
    }

    void roads_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("toHelper"); // the receiver is an object the screen owns
        for (const char *road : {"http", "picture", "off thread", "animation", "timer", "owned timer"}) {
            QTest::addRow("%s, to the screen", road) << QString::fromLatin1(road) << false;
            QTest::addRow("%s, to what it owns", road) << QString::fromLatin1(road) << true;
        }
    }
    void roads()
    {
        QFETCH(QString, road);
        QFETCH(bool, toHelper);
        platform::AnimationSpeed::setFactor(1.0);
        // With the views in place the callback arrives.
        start(road, toHelper ? screen->helper : screen.data());
        QVERIFY(QTest::qWaitFor([&] { return screen->calls == 1; }, 20000));

        // The container's view goes first: the screen and its helper remain.
        start(road, toHelper ? screen->helper : screen.data());
        delete navigation->view();
        QVERIFY(screen && screen->hasLostView());
        QVERIFY(!platform::CallbackGuard::isLive(screen));
        QVERIFY(!platform::CallbackGuard::isLive(screen->helper));
        ScreenDriver::processEvents(400);
        QCOMPARE(screen->calls, 1);
    }

    void notificationsAndDelegates()
    {
        auto &center = platform::NotificationCenter::defaultCenter();
        LateScreen *s = screen;
        center.addObserver(QStringLiteral("lateNotice"), screen, [s] { s->touch(); });
        center.addObserver(QStringLiteral("lateNotice"), screen->helper, [s] { s->touch(); });
        platform::DelegatePointer<platform::ScrollViewDelegate> delegate(screen.data());
        center.postNotification(QStringLiteral("lateNotice"));
        QCOMPARE(screen->calls, 2);
        QVERIFY(delegate.get());

        delete navigation->view();
        center.postNotification(QStringLiteral("lateNotice"));
        QCOMPARE(screen->calls, 2);
        QVERIFY(!delegate.get());
        center.removeObserver(screen);
        center.removeObserver(screen->helper);
    }

    // A screen that has not loaded its view yet is live; a guard without a
    // receiver always allows, one whose receiver was destroyed never does.
    void guardWithoutScreens()
    {
        auto fresh = std::make_unique<LateScreen>();
        QVERIFY(platform::CallbackGuard::isLive(fresh.get()));
        QVERIFY(fresh->view());
        QVERIFY(platform::CallbackGuard::isLive(fresh.get()));
        QVERIFY(platform::CallbackGuard(nullptr).allows());
        QObject gone;
        platform::CallbackGuard guard;
        {
            auto temporary = std::make_unique<QObject>();
            guard = platform::CallbackGuard(temporary.get());
        }
        QVERIFY(!guard.allows());
        QVERIFY(platform::CallbackGuard(&gone).allows());
    }
};

QTEST_MAIN(TestLateCallbacks)
#include "tst_latecallbacks.moc"
