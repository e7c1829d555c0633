// The start of a signed-in account and the launch's font warm-up. The
// warm-up is one per process, so this runs in a process of its own: the
// first launch here is the one whose fonts are not ready yet.
#include "StartupFixture.h"

#include "platform/FontWarmup.h"

#include <QTest>

namespace {

// Notes the tab screen's build count at the first paint of the window.
class FirstPaintRecorder : public QObject
{
public:
    explicit FirstPaintRecorder(StartupFixture &fixture)
        : m_fixture(fixture)
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaintRecorder() override { qApp->removeEventFilter(this); }

    bool painted = false;
    int buildsAtFirstPaint = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!painted && event->type() == QEvent::Paint && m_fixture.app && m_fixture.app->window()) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == m_fixture.app->window()) {
                painted = true;
                buildsAtFirstPaint = m_fixture.main() ? m_fixture.main()->buildCount() : -1;
            }
        }
        return false;
    }

private:
    StartupFixture &m_fixture;
};

} // namespace

class TestStartupFonts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // A stored broker needs no answer to get its tabs, yet they are built
    // neither inside the launch code nor before the window's first frame
    // (the launch picture): first the frame, then the home tab's fonts in
    // short passes, then the tabs, then the silent sign-in.
    void signedInTabsComeAfterTheFirstFrameAndTheFonts()
    {
        StartupFixture::storeAccount(QStringLiteral("acc-1"), QStringLiteral("13800000000"), QStringLiteral("0"),
                                     QStringLiteral("1"));
        const QString loginPath = QString::fromLatin1(StartupFixture::kBrokerLoginPath);
        f.server->setAnswer(loginPath, R"({"result":1,"objValue":{"id":"acc-1"}})");
        FirstPaintRecorder paints(f);

        f.launch();
        MainViewController *main = f.main();
        QVERIFY(main);
        QCOMPARE(main->buildCount(), 0);
        QVERIFY(main->loadingImageView());
        QCOMPARE(f.server->requestCount(loginPath), 0);

        QVERIFY(f.waitForBuilds(1));
        QVERIFY(paints.painted);
        QCOMPARE(paints.buildsAtFirstPaint, 0);
        platform::FontWarmup *warmup = platform::FontWarmup::start();
        QVERIFY(warmup && warmup->isFirstScreenReady());
        QCOMPARE(f.tabTitles(), (QStringList {QStringLiteral("楼盘"), QStringLiteral("资讯"), QStringLiteral("推荐"),
                                              QStringLiteral("我的")}));

        // The silent sign-in follows the build, once; no guest is registered.
        QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(loginPath) == 1; }));
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(loginPath), 1);
        QCOMPARE(f.server->requestCount(QString::fromLatin1(StartupFixture::kGuestPath)), 0);
        QCOMPARE(main->buildCount(), 1);
    }

private:
    StartupFixture f;
};

QTEST_MAIN(TestStartupFonts)
#include "tst_startupfonts.moc"
