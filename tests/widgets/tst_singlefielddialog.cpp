/*
 * Tests zovoSingleTextFieldAlertView, a modal card with a title, a prefilled text field and cancel
 * and OK buttons. Each dialog is built with the full screen rect, a title, a DialogOwner delegate
 * and initial text, stays hidden until show(), then sits on the driver's window and springs its
 * card to the centre. DialogOwner records each OK callback with the text, the dialog's tag and
 * whether the dialog was still visible. Tests watch the dialog through a QPointer because OK and
 * cancel close and delete it, which QTRY_VERIFY(!guard) waits for.
 */
#include "support/ScreenDriver.h"

#include "widgets/zovoSingleTextFieldAlertView.h"

#include "platform/Device.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <QTest>

namespace {

class DialogOwner : public QObject, public zovoSingleTextFieldAlertViewDelegate
{
public:
    void clickOKButtonWithTextFieldText(const QString &text, zovoSingleTextFieldAlertView *alertView) override
    {
        texts.append(text);
        // The tag read here is compared with the one the test set, tying the callback to the
        // dialog that was tapped.
        tags.append(alertView->tag());
        // The dialog is still there while its owner hears the text.
        dialogShownDuringCallback = alertView->isVisible();
    }
    QStringList texts;
    QList<int> tags;
    bool dialogShownDuringCallback = false;
};

void tapAt(ScreenDriver &driver, QWidget *root, QPoint pos)
{
    // Same hit rule as a finger: the deepest child under pos, or the root when none lies there.
    QWidget *target = root->childAt(pos);
    if (!target)
        target = root;
    driver.click(target, target->mapFrom(root, pos));
}

QRect screenRect()
{
    // The full screen with its origin at (0, 0), as each dialog is constructed with.
    return QRect(QPoint(0, 0), platform::Device::screenSize());
}

} // namespace

class TestSingleFieldDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsCentredCardOnKeyWindow();
    void okReportsTheText_data();
    void okReportsTheText();
    void cancelDoesNotReport();
    void tapOutsideOnlyEndsEditing();
    void goneOwnerOnlyCloses();
};

void TestSingleFieldDialog::showsCentredCardOnKeyWindow()
{
    ScreenDriver driver;
    // The result is discarded; the call makes the driver's window exist before the dialog is
    // shown.
    driver.window();
    DialogOwner owner;
    auto *dialog = new zovoSingleTextFieldAlertView(screenRect(), QStringLiteral("微信"), &owner,
                                                    QStringLiteral("wx001"));
    QVERIFY(!dialog->isVisible());
    dialog->show();
    QCOMPARE(dialog->parentWidget(), driver.window());
    QVERIFY(ScreenDriver::isShown(dialog));
    // Card: screen width - 20 wide, 214 high, centred once the spring settles.
    QTRY_COMPARE(dialog->viewContent()->geometry(), QRect(10, 177, 300, 214));
    QVERIFY(driver.findByText(QStringLiteral("微信"), dialog));
    QVERIFY(driver.findByText(QStringLiteral("取消"), dialog));
    QVERIFY(driver.findByText(QStringLiteral("确定"), dialog));
    QCOMPARE(dialog->textField()->text(), QStringLiteral("wx001"));
}

void TestSingleFieldDialog::okReportsTheText_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reported");

    // No typing: the initial text is reported unchanged.
    QTest::newRow("initial text kept") << QStringLiteral("qq123") << QString() << QStringLiteral("qq123");
    QTest::newRow("typed after it") << QStringLiteral("a") << QStringLiteral("b@c.com")
                                    << QStringLiteral("ab@c.com");
    // An empty field still reports, with an empty string.
    QTest::newRow("empty field") << QString() << QString() << QString();
}

void TestSingleFieldDialog::okReportsTheText()
{
    QFETCH(QString, initial);
    QFETCH(QString, typed);
    QFETCH(QString, reported);

    ScreenDriver driver;
    driver.window();
    DialogOwner owner;
    auto *dialog = new zovoSingleTextFieldAlertView(screenRect(), QStringLiteral("邮箱"), &owner, initial);
    dialog->setTag(8003);
    dialog->show();
    QPointer<zovoSingleTextFieldAlertView> guard(dialog);
    if (!typed.isEmpty()) {
        dialog->textField()->setCursorPosition(int(initial.size()));
        driver.type(dialog->textField(), typed);
    }

    QVERIFY(driver.clickText(QStringLiteral("确定"), dialog));
    QCOMPARE(owner.texts, QStringList {reported});
    QCOMPARE(owner.tags, QList<int> {8003});
    QVERIFY(owner.dialogShownDuringCallback);
    // Closed after the callback, in every case.
    QTRY_VERIFY(!guard || !ScreenDriver::isShown(guard));
    QTRY_VERIFY(!guard);
}

void TestSingleFieldDialog::cancelDoesNotReport()
{
    ScreenDriver driver;
    driver.window();
    DialogOwner owner;
    auto *dialog = new zovoSingleTextFieldAlertView(screenRect(), QStringLiteral("QQ"), &owner,
                                                    QStringLiteral("10001"));
    dialog->show();
    QPointer<zovoSingleTextFieldAlertView> guard(dialog);
    QVERIFY(driver.clickText(QStringLiteral("取消"), dialog));
    QVERIFY(owner.texts.isEmpty());
    QTRY_VERIFY(!guard);
}

void TestSingleFieldDialog::tapOutsideOnlyEndsEditing()
{
    ScreenDriver driver;
    driver.window();
    DialogOwner owner;
    auto *dialog = new zovoSingleTextFieldAlertView(screenRect(), QStringLiteral("微信"), &owner, QString());
    dialog->show();
    QPointer<zovoSingleTextFieldAlertView> guard(dialog);
    // Waits for the spring to settle at the centre before editing starts.
    QTRY_COMPARE(dialog->viewContent()->pos(), QPoint(10, 177));

    driver.click(dialog->textField());
    QVERIFY(dialog->textField()->isEditing());
    // The card moves up by 100 points, out of the keyboard's way.
    QTRY_COMPARE(dialog->viewContent()->pos(), QPoint(10, 77));

    // The dimmed area above the card, then the card's title area.
    tapAt(driver, dialog, QPoint(160, 30));
    // The tap at (160, 30) lies above the card, which starts at y 177; it ends editing, moves the
    // card back down and leaves the dialog open.
    QVERIFY(!dialog->textField()->isEditing());
    QTRY_COMPARE(dialog->viewContent()->pos(), QPoint(10, 177));
    QVERIFY(guard);
    QVERIFY(ScreenDriver::isShown(dialog));

    driver.click(dialog->textField());
    QVERIFY(dialog->textField()->isEditing());
    // Five points below the card's top edge, in its title area; the tap ends editing without
    // closing the dialog.
    tapAt(driver, dialog, dialog->viewContent()->geometry().topLeft() + QPoint(150, 5));
    QVERIFY(!dialog->textField()->isEditing());
    // Gives a delayed close time to happen before the dialog is checked as still shown.
    ScreenDriver::processEvents(10);
    QVERIFY(guard);
    QVERIFY(ScreenDriver::isShown(dialog));
    QVERIFY(owner.texts.isEmpty());
}

void TestSingleFieldDialog::goneOwnerOnlyCloses()
{
    ScreenDriver driver;
    driver.window();
    auto owner = std::make_unique<DialogOwner>();
    auto *dialog = new zovoSingleTextFieldAlertView(screenRect(), QStringLiteral("微信"), owner.get(),
                                                    QStringLiteral("x"));
    dialog->show();
    QPointer<zovoSingleTextFieldAlertView> guard(dialog);
    // The owner is deleted before OK is tapped; the dialog must still close and delete itself.
    owner.reset();
    QVERIFY(driver.clickText(QStringLiteral("确定"), dialog));
    QTRY_VERIFY(!guard);
}

QTEST_MAIN(TestSingleFieldDialog)
#include "tst_singlefielddialog.moc"
