/*
 * Drives AlertView and ActionSheet through a ScreenDriver, which provides the key window, lists
 * the alerts on screen and presses buttons or keys by their text. Each test creates its alerts
 * with new and never deletes them itself. QPointer guards and the driver's alert list show that an
 * answered alert leaves the screen and is deleted afterwards. A Recorder acts as the delegate, so
 * the delegate calls and the clickedButtonAtIndex signal can both be checked against the expected
 * button index. The index rule checked throughout is that a given cancel button is index 0 and the
 * other titles follow in order, while the order on screen can differ.
 */
#include "support/ScreenDriver.h"

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Window.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using platform::AlertView;

namespace {

// Records every callback with the alert's tag.
class Recorder : public QObject, public platform::AlertViewDelegate
{
public:
    // Stores the alert's tag with the index, so that tests with several alerts can tell which one
    // answered; clicks keeps the order of arrival.
    void alertViewClickedButtonAtIndex(AlertView *alert, int index) override
    {
        clicks.append({alert->tag(), index});
    }
    // Keeps only the index; buttonIndices expects it to equal the clicked index after a single
    // press.
    void alertViewDidDismiss(AlertView *alert, int index) override { dismissed.append(index); }
    QList<QPair<int, int>> clicks;
    QList<int> dismissed;
};

} // namespace

class TestAlert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonIndices_data();
    void buttonIndices();
    void displayedOrder_data();
    void displayedOrder();
    void escapeMeansCancel();
    void escapeWithoutCancelDoesNothing();
    void stackedAlertsAnswerTopFirst();
    void sameAlertShowsOnceAtATime_data();
    void sameAlertShowsOnceAtATime();
    void goneDelegateIsNotCalled();
    void nonBlockingShow();
    void actionSheetIndices();
    void alertOverSheetHandsKeysBack();
};

// Each row gives the cancel title, the other titles, the title to press and the index expected
// back. Cancel takes index 0 whenever it is present: in "third of three", cancel is 0, A is 1 and
// B is 2, so pressing B gives 2. Without a cancel title the first other title is 0.
void TestAlert::buttonIndices_data()
{
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("index");

    QTest::newRow("only cancel") << QStringLiteral("升级") << QStringList() << QStringLiteral("升级") << 0;
    QTest::newRow("cancel of two") << QStringLiteral("取消") << QStringList {QStringLiteral("确定")}
                                   << QStringLiteral("取消") << 0;
    QTest::newRow("other of two") << QStringLiteral("取消") << QStringList {QStringLiteral("确定")}
                                  << QStringLiteral("确定") << 1;
    QTest::newRow("third of three") << QStringLiteral("取消")
                                    << QStringList {QStringLiteral("A"), QStringLiteral("B")}
                                    << QStringLiteral("B") << 2;
    QTest::newRow("no cancel") << QString() << QStringList {QStringLiteral("A"), QStringLiteral("B")}
                               << QStringLiteral("A") << 0;
}

// Shows one alert, checks what the driver sees, presses one button, and requires the same index to
// reach the delegate's click, the delegate's dismissal and the signal, each exactly once.
void TestAlert::buttonIndices()
{
    QFETCH(QString, cancel);
    QFETCH(QStringList, others);
    QFETCH(QString, press);
    QFETCH(int, index);

    ScreenDriver driver;
    // Called for its effect before any alert is shown, as in every test here; nonBlockingShow
    // checks that alerts become children of this window.
    driver.window();
    Recorder recorder;
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("初始化信息失败，请稍后重试"), &recorder,
                                cancel, others);
    alert->setTag(1000);
    // Lets the test observe the alert's deletion after the press without using a dangling pointer.
    QPointer<AlertView> guard(alert);
    QSignalSpy spy(alert, &AlertView::clickedButtonAtIndex);
    alert->show();

    QCOMPARE(driver.alerts().size(), 1);
    QCOMPARE(driver.topAlert().title, QStringLiteral("提示"));
    QCOMPARE(driver.topAlert().message, QStringLiteral("初始化信息失败，请稍后重试"));
    QCOMPARE(driver.topAlert().tag, 1000);
    QVERIFY(driver.pressAlertButton(press));

    QCOMPARE(recorder.clicks, (QList<QPair<int, int>> {{1000, index}}));
    QCOMPARE(recorder.dismissed, QList<int> {index});
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toInt(), index);
    QVERIFY(driver.alerts().isEmpty());
    // Deletion is not immediate, so the guard is polled until it clears.
    QVERIFY(driver.waitUntil([&] { return guard.isNull(); }));
}

// Display order differs from index order. With two buttons cancel sits on the left; with three it
// goes to the bottom even though its index is 0.
void TestAlert::displayedOrder_data()
{
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("two: cancel left") << QStringLiteral("取消") << QStringList {QStringLiteral("确定")}
                                      << QStringList {QStringLiteral("取消"), QStringLiteral("确定")};
    QTest::newRow("three: cancel last")
        << QStringLiteral("取消") << QStringList {QStringLiteral("A"), QStringLiteral("B")}
        << QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("取消")};
    QTest::newRow("one") << QStringLiteral("确认") << QStringList() << QStringList {QStringLiteral("确认")};
}

void TestAlert::displayedOrder()
{
    QFETCH(QString, cancel);
    QFETCH(QStringList, others);
    QFETCH(QStringList, shown);

    ScreenDriver driver;
    driver.window();
    auto *alert = new AlertView(QString(), QStringLiteral("m"), nullptr, cancel, others);
    alert->show();
    QCOMPARE(alert->displayedButtonTitles(), shown);

    // The buttons on screen are placed in that order: side by side for two
    // (left to right), stacked otherwise (top to bottom).
    QList<QWidget *> buttons;
    // The search is limited to the alert, so every shown title must map to a widget inside it.
    for (const QString &title : shown)
        buttons.append(driver.findByText(title, alert));
    for (QWidget *b : buttons)
        QVERIFY(b);
    // Compares the top-left corners of neighbouring buttons in alert coordinates: two buttons
    // share a row with x rising, otherwise each button sits lower than the one before.
    for (int i = 1; i < buttons.size(); ++i) {
        const QPoint prev = buttons[i - 1]->mapTo(alert, QPoint(0, 0));
        const QPoint cur = buttons[i]->mapTo(alert, QPoint(0, 0));
        if (shown.size() == 2) {
            QVERIFY(cur.x() > prev.x());
            QCOMPARE(cur.y(), prev.y());
        } else {
            QVERIFY(cur.y() > prev.y());
        }
    }
    // Dismissed without animation so that no alert is left up; there is no delegate to receive the
    // index.
    alert->dismissWithClickedButtonIndex(0, false);
}

// Escape acts as a press on the cancel button and reports cancelButtonIndex, which is 0 when a
// cancel title is given.
void TestAlert::escapeMeansCancel()
{
    ScreenDriver driver;
    driver.window();
    Recorder recorder;
    auto *alert = new AlertView(QString(), QStringLiteral("身份验证失败,请重新登录"), &recorder,
                                QStringLiteral("取消"), {QStringLiteral("确定")});
    alert->show();
    driver.keyClick(alert, Qt::Key_Escape);
    QCOMPARE(recorder.clicks.size(), 1);
    QCOMPARE(recorder.clicks.first().second, alert->cancelButtonIndex());
    QCOMPARE(recorder.clicks.first().second, 0);
    QVERIFY(driver.alerts().isEmpty());
}

// With no cancel title, cancelButtonIndex is -1 and Escape is ignored: no callback, and the alert
// stays up. The only button then answers with index 0.
void TestAlert::escapeWithoutCancelDoesNothing()
{
    ScreenDriver driver;
    driver.window();
    Recorder recorder;
    auto *alert = new AlertView(QString(), QStringLiteral("m"), &recorder, QString(), {QStringLiteral("好")});
    alert->show();
    QCOMPARE(alert->cancelButtonIndex(), -1);
    driver.keyClick(alert, Qt::Key_Escape);
    QVERIFY(recorder.clicks.isEmpty());
    QCOMPARE(driver.alerts().size(), 1);
    QVERIFY(driver.pressAlertButton(QStringLiteral("好")));
    QCOMPARE(recorder.clicks.first().second, 0);
}

// Alerts stack, and the last one shown is topAlert. Pressing a title that both share reaches only
// the top alert, after which the one below becomes the top.
void TestAlert::stackedAlertsAnswerTopFirst()
{
    ScreenDriver driver;
    driver.window();
    Recorder recorder;
    auto *first = new AlertView(QStringLiteral("一"), QString(), &recorder, QStringLiteral("确定"));
    first->setTag(1);
    first->show();
    auto *second = new AlertView(QStringLiteral("二"), QString(), &recorder, QStringLiteral("确定"));
    second->setTag(2);
    second->show();
    QCOMPARE(driver.alerts().size(), 2);
    QCOMPARE(driver.topAlert().title, QStringLiteral("二"));

    // Both have the same button title: the one on top answers.
    QVERIFY(driver.pressAlertButton(QStringLiteral("确定")));
    QCOMPARE(recorder.clicks, (QList<QPair<int, int>> {{2, 0}}));
    QCOMPARE(driver.topAlert().title, QStringLiteral("一"));
    // Escape now goes to the remaining alert.
    driver.keyClick(first, Qt::Key_Escape);
    // Tag 2 answered by the press, then tag 1 by Escape, both with index 0.
    QCOMPARE(recorder.clicks, (QList<QPair<int, int>> {{2, 0}, {1, 0}}));
}

// The same alert asked for again while it is up (a screen whose requests
// all time out) shows once; anything that tells them apart shows both.
void TestAlert::sameAlertShowsOnceAtATime_data()
{
    // difference names the one field that varies across three alerts; shown is how many of them
    // stay up. Only "cancel" gives 2: alert 0 carries the title as its cancel button, while alerts
    // 1 and 2 carry it as an other button, so those two match each other.
    QTest::addColumn<QString>("difference");
    QTest::addColumn<int>("shown");
    QTest::newRow("none, no delegate") << "" << 1;
    QTest::newRow("none, the same delegate") << "same delegate" << 1;
    QTest::newRow("another delegate") << "delegate" << 3;
    QTest::newRow("another tag") << "tag" << 3;
    QTest::newRow("another message") << "message" << 3;
    QTest::newRow("another title") << "title" << 3;
    QTest::newRow("another button") << "button" << 3;
    QTest::newRow("cancel or other button") << "cancel" << 2;
}

void TestAlert::sameAlertShowsOnceAtATime()
{
    QFETCH(QString, difference);
    QFETCH(int, shown);
    ScreenDriver driver;
    driver.window();
    Recorder recorders[3];
    QList<QPointer<AlertView>> alerts;
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i);
        // For the "cancel" row only alert 0 gets a cancel button; in every other row all three do.
        const bool cancel = difference != QLatin1String("cancel") || i == 0;
        const QString button = difference == QLatin1String("button") ? QStringLiteral("确认") + n : QStringLiteral("确认");
        auto *alert = new AlertView(difference == QLatin1String("title") ? QStringLiteral("提示") + n : QStringLiteral("提示"),
                                    difference == QLatin1String("message") ? QStringLiteral("请求失败") + n
                                                                            : QStringLiteral("请求失败"),
                                    difference == QLatin1String("delegate")        ? &recorders[i]
                                        : difference == QLatin1String("same delegate") ? &recorders[0]
                                                                                       : nullptr,
                                    cancel ? button : QString(), cancel ? QStringList() : QStringList {button});
        if (difference == QLatin1String("tag"))
            alert->setTag(i);
        alert->show();
        alerts.append(alert);
    }
    // A duplicate of an alert already up is refused when show() is called.
    QCOMPARE(driver.alerts().size(), shown);
    // The ones not shown are gone, not left hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(int(std::count_if(alerts.begin(), alerts.end(), [](const QPointer<AlertView> &a) { return !a.isNull(); })),
             shown);
    // In every row the first of the three alerts is among those kept.
    QVERIFY(alerts.first());

    // Answered and gone, the same alert shows again.
    while (!driver.alerts().isEmpty())
        platform::AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(0, false);
    QTRY_VERIFY(driver.alerts().isEmpty());
    // Same title, message and cancel button as the alerts of the "none" rows; it shows because the
    // duplicate rule only compares against alerts still up.
    auto *again = new AlertView(QStringLiteral("提示"), QStringLiteral("请求失败"), nullptr, QStringLiteral("确认"));
    again->show();
    QCOMPARE(driver.alerts().size(), 1);
    again->dismissWithClickedButtonIndex(0, false);
}

// The delegate is deleted while the alert is up. The press must still complete and emit the signal
// with index 0 without the deleted recorder being used.
void TestAlert::goneDelegateIsNotCalled()
{
    ScreenDriver driver;
    driver.window();
    auto *recorder = new Recorder;
    auto *alert = new AlertView(QString(), QStringLiteral("m"), recorder, QStringLiteral("确定"));
    int signalled = -1;
    QObject::connect(alert, &AlertView::clickedButtonAtIndex, [&](int i) { signalled = i; });
    alert->show();
    delete recorder;
    QVERIFY(driver.pressAlertButton(QStringLiteral("确定")));
    QCOMPARE(signalled, 0);
}

// show() returns at once. The alert becomes a child of the key window and fills its rect, and
// clicking its button by text removes it.
void TestAlert::nonBlockingShow()
{
    ScreenDriver driver;
    driver.window();
    auto *alert = new AlertView(QStringLiteral("t"), QString(), nullptr, QStringLiteral("确定"));
    alert->show();
    // show() returned at once; the alert covers the key window.
    QCOMPARE(alert->parentWidget(), static_cast<QWidget *>(driver.window()));
    QCOMPARE(alert->geometry(), driver.window()->rect());
    QVERIFY(driver.clickText(QStringLiteral("确定")));
    QVERIFY(driver.alerts().isEmpty());
}

// Action sheet indices run destructive first, then the other titles, then cancel last: destructive
// 0, first other 1, second other 2, cancel 3. Clicking the second other title therefore gives 2.
void TestAlert::actionSheetIndices()
{
    ScreenDriver driver;
    driver.window();
    auto *sheet = new platform::ActionSheet(QStringLiteral("选择"), nullptr, QStringLiteral("取消"),
                                            QStringLiteral("删除"), {QStringLiteral("拍照"), QStringLiteral("相册")});
    QCOMPARE(sheet->destructiveButtonIndex(), 0);
    QCOMPARE(sheet->buttonTitleAtIndex(1), QStringLiteral("拍照"));
    QCOMPARE(sheet->cancelButtonIndex(), 3);
    QList<int> clicked;
    QObject::connect(sheet, &platform::ActionSheet::clickedButtonAtIndex, [&](int i) { clicked.append(i); });
    sheet->showInView(driver.window());
    QVERIFY(driver.clickText(QStringLiteral("相册")));
    QCOMPARE(clicked, QList<int> {2});

    // Without a destructive title the indices shift down: the single other title is 0 and cancel
    // is 1. A click in the dimmed area at (160, 20) reports 1.
    auto *second = new platform::ActionSheet(QString(), nullptr, QStringLiteral("取消"), QString(),
                                             {QStringLiteral("拍照")});
    QObject::connect(second, &platform::ActionSheet::clickedButtonAtIndex, [&](int i) { clicked.append(i); });
    second->showInView(driver.window());
    // A tap on the dimmed area above the sheet cancels.
    driver.click(second, QPoint(160, 20));
    QCOMPARE(clicked, (QList<int> {2, 1}));
}

// The sheet and the alert both count as WindowOverlay entries, but the driver's alert list and
// visibleSheets each hold only their own kind.
void TestAlert::alertOverSheetHandsKeysBack()
{
    ScreenDriver driver;
    driver.window();
    auto *sheet = new platform::ActionSheet(QString(), nullptr, QStringLiteral("取消"), QString(),
                                            {QStringLiteral("拍照")});
    QList<int> sheetClicks;
    QObject::connect(sheet, &platform::ActionSheet::clickedButtonAtIndex, [&](int i) { sheetClicks.append(i); });
    sheet->showInView(nullptr);
    Recorder recorder;
    auto *alert = new AlertView(QStringLiteral("提示"), QString(), &recorder, QStringLiteral("确定"));
    alert->show();
    QCOMPARE(platform::WindowOverlay::shownOverlays().size(), 2);
    QCOMPARE(driver.alerts().size(), 1);
    QCOMPARE(platform::ActionSheet::visibleSheets(), QList<platform::ActionSheet *> {sheet});

    // The alert goes; the sheet below has the keys again.
    QVERIFY(driver.pressAlertButton(QStringLiteral("确定")));
    // Focus returns to the sheet after the alert goes, possibly not at once, hence the polling;
    // Escape then cancels the sheet with index 1, and no overlay remains.
    QTRY_VERIFY(sheet->hasFocus());
    QTest::keyClick(sheet, Qt::Key_Escape);
    QCOMPARE(sheetClicks, QList<int> {1});
    QVERIFY(platform::WindowOverlay::shownOverlays().isEmpty());

    // An open sheet keeps covering the window when its size changes.
    driver.window()->resize(320, 500);
    // The sheet is shown between two resizes, so its geometry must follow the second size rather
    // than keep the size it had when shown.
    auto *next = new platform::ActionSheet(QString(), nullptr, QStringLiteral("取消"), QString(), {});
    next->showInView(nullptr);
    driver.window()->resize(320, 568);
    QCOMPARE(next->geometry(), driver.window()->rect());
    // Dismissed directly so that no overlay outlives the test.
    next->dismissWithClickedButtonIndex(0);
}

QTEST_MAIN(TestAlert)
#include "tst_alert.moc"
