#include "support/ScreenDriver.h"

#include "platform/AnimationSpeed.h"
#include "platform/ProgressHUD.h"
#include "platform/Toast.h"
#include "platform/Window.h"

#include <QSignalSpy>
#include <QTest>

using platform::ProgressHUD;
using platform::Toast;

namespace {
class HudOwner : public QObject, public platform::ProgressHUDDelegate
{
public:
    void hudWasHidden(ProgressHUD *hud) override
    {
        ++calls;
        // The owner drops the indicator in its callback.
        delete hud;
        m_hud = nullptr;
    }
    ProgressHUD *m_hud = nullptr;
    int calls = 0;
};
} // namespace

class TestToast : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toastPlacement();
    void toastsStackAndHideByThemselves();
    void hudHiddenSignalAndDelegate();
    void hudAnimatedHideReportsOnce();
    void hudGoesWithItsView();
    void hudBlocksTouchesToastDoesNot();
};

void TestToast::toastPlacement()
{
    ScreenDriver driver;
    driver.window();
    ProgressHUD *hud = Toast::showTextOnly(QStringLiteral("服务器连接出错啦"));
    QVERIFY(hud);
    QCOMPARE(hud->parentWidget(), static_cast<QWidget *>(driver.window()));
    QCOMPARE(hud->mode(), ProgressHUD::Mode::Text);
    // Margin 10 around the text, centred 150 points below the middle.
    const QRectF box = hud->boxRect();
    QCOMPARE(box.center().y(), 568 / 2.0 + 150);
    QCOMPARE(box.center().x(), 160.0);
    QVERIFY(box.height() < 50);
    QCOMPARE(driver.toasts(), QStringList {QStringLiteral("服务器连接出错啦")});
}

void TestToast::toastsStackAndHideByThemselves()
{
    ScreenDriver driver;
    driver.window();
    // Real timing here, scaled down: 3 s becomes 300 ms.
    platform::AnimationSpeed::setFactor(0.1);
    QPointer<ProgressHUD> first = Toast::showTextOnly(QStringLiteral("一"));
    QTest::qWait(150);
    QPointer<ProgressHUD> second = Toast::showTextOnly(QStringLiteral("二"));
    QCOMPARE(driver.toasts(), (QStringList {QStringLiteral("一"), QStringLiteral("二")}));

    // The first goes after its own time; the second is still there.
    QVERIFY(driver.waitUntil([&] { return first.isNull(); }, 2000));
    QVERIFY(second);
    QCOMPARE(driver.toasts(), QStringList {QStringLiteral("二")});
    QVERIFY(driver.waitUntil([&] { return second.isNull(); }, 2000));
    QVERIFY(driver.toasts().isEmpty());
}

void TestToast::hudHiddenSignalAndDelegate()
{
    ScreenDriver driver;
    auto *view = new QWidget(driver.window());
    view->setGeometry(0, 64, 320, 504);
    view->show();
    HudOwner owner;
    auto *hud = new ProgressHUD(view);
    owner.m_hud = hud;
    hud->setDelegate(&owner);
    hud->setLabelText(QStringLiteral("  加载中  "));
    QSignalSpy hidden(hud, &ProgressHUD::hidden);
    hud->show(true);
    QVERIFY(hud->isShowing());
    QVERIFY(hud->isVisible());
    QCOMPARE(hud->geometry(), view->rect());
    hud->hide(true);
    // Instant speed: gone at once, reported once, deleted by the owner.
    QCOMPARE(hidden.size(), 1);
    QCOMPARE(owner.calls, 1);
    QVERIFY(!owner.m_hud);
}

void TestToast::hudAnimatedHideReportsOnce()
{
    ScreenDriver driver;
    platform::AnimationSpeed::setFactor(0.1);
    HudOwner owner;
    auto *hud = new ProgressHUD(driver.window());
    owner.m_hud = hud;
    hud->setDelegate(&owner);
    hud->show(true);
    hud->hide(true);
    hud->hide(true); // a second hide while fading changes nothing
    QCOMPARE(owner.calls, 0);
    QVERIFY(driver.waitUntil([&] { return owner.calls > 0; }, 2000));
    QTest::qWait(50);
    QCOMPARE(owner.calls, 1);
}

void TestToast::hudGoesWithItsView()
{
    ScreenDriver driver;
    auto *view = new QWidget(driver.window());
    HudOwner owner;
    auto *hud = new ProgressHUD(view);
    hud->setDelegate(&owner);
    hud->show(true);
    hud->hide(true, 1000);
    delete view; // the screen closes before the delayed hide
    QTest::qWait(20);
    QCOMPARE(owner.calls, 0);
}

void TestToast::hudBlocksTouchesToastDoesNot()
{
    ScreenDriver driver;
    int clicks = 0;
    auto *button = new QPushButton(QStringLiteral("按钮"), driver.window());
    button->setGeometry(0, 400, 320, 100);
    button->show();
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    ProgressHUD *toast = Toast::showTextOnly(QStringLiteral("通知"));
    QVERIFY(toast);
    driver.click(button);
    QCOMPARE(clicks, 1);

    auto *hud = ProgressHUD::showHUDAddedTo(driver.window(), true);
    driver.click(driver.window(), QPoint(160, 450));
    QCOMPARE(clicks, 1);
    QVERIFY(ProgressHUD::hideHUDForView(driver.window(), false));
    Q_UNUSED(hud)
    driver.processEvents();
    driver.click(button);
    QCOMPARE(clicks, 2);
}

QTEST_MAIN(TestToast)
#include "tst_toast.moc"
