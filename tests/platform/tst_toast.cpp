/*
 * Tests Toast and ProgressHUD in a ScreenDriver window: where a text toast sits, how toasts stack
 * and hide on their own timers, how a HUD reports being hidden, what its delayed hide does when
 * its view is deleted, which one blocks clicks, and what the spinner repaints. HudOwner is the
 * delegate, counting callbacks and deleting the HUD inside its callback, so the tests also cover a
 * HUD freed while it reports. PaintLog records the rects of paint events on a widget through an
 * event filter that lets every event through.
 */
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
// Keeps the regions `widget` is asked to paint.
class PaintLog : public QObject
{
public:
    explicit PaintLog(QWidget *widget) { widget->installEventFilter(this); }
    QList<QRect> rects;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects << static_cast<QPaintEvent *>(event)->rect();
        // Returning false leaves each paint event to reach the widget, so logging does not change
        // what is drawn.
        return false;
    }
};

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
    void hudSpinnerRedrawsOnlyItself();
};

void TestToast::toastPlacement()
{
    ScreenDriver driver;
    driver.window();
    ProgressHUD *hud = Toast::showTextOnly(QStringLiteral("服务器连接出错啦"));
    QVERIFY(hud);
    // A toast is placed on the driver's window.
    QCOMPARE(hud->parentWidget(), static_cast<QWidget *>(driver.window()));
    QCOMPARE(hud->mode(), ProgressHUD::Mode::Text);
    // Margin 10 around the text, centred 150 points below the middle.
    const QRectF box = hud->boxRect();
    // In a 568-high window the middle is 284, so the box centre is 434. The x centre is half of
    // 320.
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
    // With the factor of 0.1 each toast lasts 300 ms. The second starts 150 ms later, so the first
    // must leave while the second is still shown.
    QPointer<ProgressHUD> first = Toast::showTextOnly(QStringLiteral("一"));
    QTest::qWait(150);
    QPointer<ProgressHUD> second = Toast::showTextOnly(QStringLiteral("二"));
    QCOMPARE(driver.toasts(), (QStringList {QStringLiteral("一"), QStringLiteral("二")}));

    // The first goes after its own time; the second is still there.
    QVERIFY(driver.waitUntil([&] { return first.isNull(); }));
    QVERIFY(second);
    QCOMPARE(driver.toasts(), QStringList {QStringLiteral("二")});
    QVERIFY(driver.waitUntil([&] { return second.isNull(); }));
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
    // A HUD fills its parent view.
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
    // At a factor of 0.1 the fade is still under way, so no report yet, and the second hide added
    // none.
    QCOMPARE(owner.calls, 0);
    QVERIFY(driver.waitUntil([&] { return owner.calls > 0; }));
    // A further 50 ms shows the second hide did not bring a second report.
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
    // Deleting the view takes its child HUD with it, and the test expects no delegate call within
    // the next 20 ms.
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
    // The toast does not stop a click on the button below it.
    driver.click(button);
    QCOMPARE(clicks, 1);

    auto *hud = ProgressHUD::showHUDAddedTo(driver.window(), true);
    // (160, 450) is inside the button's 400-500 band, yet the HUD keeps the click from it.
    driver.click(driver.window(), QPoint(160, 450));
    QCOMPARE(clicks, 1);
    // True once a HUD on the window is found and hidden.
    QVERIFY(ProgressHUD::hideHUDForView(driver.window(), false));
    Q_UNUSED(hud)
    driver.processEvents();
    driver.click(button);
    QCOMPARE(clicks, 2);
}

QTEST_MAIN(TestToast)
#include "tst_toast.moc"

void TestToast::hudSpinnerRedrawsOnlyItself()
{
    ScreenDriver driver; // instant fades: only the spinner moves below
    auto *view = new QWidget(driver.window());
    view->setGeometry(0, 64, 320, 504);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view->setPalette(palette);
    view->show();
    auto *hud = ProgressHUD::showHUDAddedTo(view, true);
    hud->setLabelText(QStringLiteral("  加载中  "));
    // Shown and drawn, then a few turns of the spinner (every 80 ms).
    QTest::qWait(100);
    // The log starts after the first 100 ms, so the HUD's first full draw is not counted.
    PaintLog log(view);
    QTest::qWait(400);
    QVERIFY(!log.rects.isEmpty());
    const QRect box = hud->boxRect().toAlignedRect();
    for (const QRect &painted : std::as_const(log.rects)) {
        QVERIFY2(box.contains(painted), qPrintable(QStringLiteral("(%1,%2 %3x%4) beyond the box")
                                                       .arg(painted.x()).arg(painted.y())
                                                       .arg(painted.width()).arg(painted.height())));
        // Each repaint is lower than the box, so only part of the box, not the whole box with its
        // texts, is redrawn.
        QVERIFY(painted.height() < box.height()); // the spinner, not the texts
    }

    // As drawn: the dark box with its white text, the view untouched around it.
    const QImage shot = view->grab().toImage();
    // Four pixels inside the box's left edge the box is dark, and six pixels outside it the view's
    // white palette shows.
    QVERIFY(qGray(shot.pixel(box.x() + 4, box.center().y())) < 80);
    QCOMPARE(shot.pixel(box.x() - 6, box.center().y()), qRgb(255, 255, 255));
    bool white = false;
    // The label is looked for in the lower part of the box, from 60% of its height down, away from
    // its edges.
    const int textTop = box.y() + int(box.height() * 0.6);
    for (int y = textTop; y < box.bottom() - 8 && !white; ++y)
        for (int x = box.x() + 10; x < box.right() - 10 && !white; ++x)
            white = qGray(shot.pixel(x, y)) > 200;
    QVERIFY2(white, "the label's text is drawn");
}
