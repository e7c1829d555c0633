// Phone and SMS-code fields take digits only, however the text comes in:
// typed, pasted with the keys, from the context menu or with the middle
// button. Each such field of every screen that has one is a row. A paste
// puts in the digits of what was copied.
#include "account/BindingPhoneNumViewController.h"
#include "account/LoginViewController.h"
#include "account/ForgetPwdFirstViewController.h"
#include "account/RegisterViewController.h"
#include "brokerage/RecommondHomeViewController.h"
#include "brokerage/WantOrderView.h"
#include "brokerage/WantRecommendView.h"
#include "organization/AddSubOrganizationViewController.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/SegmentedControl.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "shell/ShellFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using Make = std::function<platform::ViewController *()>;
// Registering Make as a metatype lets the screen factories travel through QTest data columns and
// come back out with QFETCH. addColumn<Make> needs this declaration.
Q_DECLARE_METATYPE(Make)

namespace {

// A screen that only hosts one of the building detail's form views.
template<typename View>
platform::ViewController *hostOf()
{
    // A bare view controller serves as the screen. The form view is loaded into its view and
    // shown, because fieldNamed matches a placeholder only on a field that is shown.
    auto *host = new platform::ViewController;
    View::loadFromLayout(host->view())->show();
    return host;
}

} // namespace

// Every test opens its screen through openField, which replaces the window's root. init and
// cleanup rebuild the fixture around each test and each data row.
class DigitFieldsTest : public QObject
{
    Q_OBJECT

private:
    // Supplies the driver, whose window holds the screen under test and which types and clicks
    // like a user.
    ShellFixture f;

    // The field shown with that placeholder, or the one with that name.
    platform::TextField *fieldNamed(const QString &placeholderOrName) const
    {
        // The first matching field under the window wins. A placeholder match also needs the field
        // to be shown, so a hidden field with the same placeholder is passed over. An objectName
        // match, as for "recommendContactNumText", has no such condition.
        for (platform::TextField *field : f.driver->window()->findChildren<platform::TextField *>())
            if ((field->placeholderText() == placeholderOrName && ScreenDriver::isShown(field))
                || field->objectName() == placeholderOrName)
                return field;
        // The callers check for nullptr with QVERIFY2, printing the name they sought.
        return nullptr;
    }

    // Opens the screen `make` builds and focuses its field `field`.
    platform::TextField *openField(const Make &make, const QString &field)
    {
        // Each call builds a fresh screen with make(), wraps it in a navigation controller and
        // sets it as the window's root.
        f.driver->window()->setRootViewController(new platform::NavigationController(make()));
        // Events are processed so the new screen is laid out and shown before fieldNamed checks
        // which fields are visible.
        ScreenDriver::processEvents();
        platform::TextField *input = fieldNamed(field);
        // Typing and key pastes go to the focused field. A missing field is returned as nullptr
        // for the caller's check.
        if (input)
            input->setFocus();
        return input;
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // Each row pairs a screen factory with its field's placeholder or object name. A shared
    // factory, such as registration, still builds a separate screen for each row.
    void onlyDigitsComeIn_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("field");
        const Make registration = [] { return new RegisterViewController; };
        const Make recovery = [] { return new ForgetPwdFirstViewController; };
        const Make recommendTab = [] { return new RecommondHomeViewController; };
        QTest::newRow("sign-in, individual") << Make([] { return new LoginViewController; })
                                             << QStringLiteral("请输入账号");
        QTest::newRow("registration phone") << registration << QStringLiteral("手机号码");
        QTest::newRow("registration SMS code") << registration << QStringLiteral("验证码");
        QTest::newRow("recovery phone") << recovery << QStringLiteral("请输入手机号码");
        QTest::newRow("recovery SMS code") << recovery << QStringLiteral("请输入验证码");
        QTest::newRow("bind phone") << Make([] { return new BindingPhoneNumViewController; })
                                    << QStringLiteral("手机号码");
        // On the recommend tab, both rows find their field by object name rather than by
        // placeholder.
        QTest::newRow("recommend tab, recommending") << recommendTab << QStringLiteral("recommendContactNumText");
        QTest::newRow("recommend tab, booking") << recommendTab << QStringLiteral("orderContactNumText");
        QTest::newRow("add member") << Make([] { return new AddSubOrganizationViewController; })
                                    << QStringLiteral("手机号码");
        // hostOf<View> is a function pointer wrapped in Make. The two forms share a placeholder,
        // but each row hosts only one of them.
        QTest::newRow("project recommend form") << Make(hostOf<WantRecommendView>) << QStringLiteral("客户手机号码");
        QTest::newRow("project booking form") << Make(hostOf<WantOrderView>) << QStringLiteral("客户手机号码");
    }
    void onlyDigitsComeIn()
    {
        QFETCH(Make, make);
        QFETCH(QString, field);
        platform::TextField *input = openField(make, field);
        QVERIFY2(input, qPrintable(field));
        // Ten digits followed by a letter, symbols and a space: each non-digit keystroke is
        // refused, leaving the ten digits.
        f.driver->type(input, QStringLiteral("1380000000a+*# "));
        QCOMPARE(input->text(), QStringLiteral("1380000000"));

        // A paste keeps the digits of what was copied.
        QGuiApplication::clipboard()->setText(QStringLiteral("a1*"));
        // The cursor sits at the end after typing, so "a1*" adds only its "1", giving
        // "13800000001".
        QTest::keySequence(input, QKeySequence::Paste);
        QCOMPARE(input->text(), QStringLiteral("13800000001"));
    }

    // What a paste with the keys puts in: the digits the copied text
    // holds, as many as the field has room for; a phone field drops the
    // "+86" a number may be copied with.
    void pasteKeepsTheDigits_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before"); // typed first, then all selected when `selected`
        QTest::addColumn<bool>("selected");
        // A positive value overrides the field's maximum length before anything is typed.
        QTest::addColumn<int>("maxLength"); // 0: the field's own
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("after");
        const Make signIn = [] { return new LoginViewController; };
        const Make registration = [] { return new RegisterViewController; };
        const QString account = QStringLiteral("请输入账号");
        QTest::newRow("letters and digits") << signIn << account << QString() << false << 0
                                            << QStringLiteral("abc123") << QStringLiteral("123");
        QTest::newRow("number copied with spaces") << signIn << account << QString() << false << 0
                                                   << QStringLiteral("138 0000 0000") << QStringLiteral("13800000000");
        // The leading 86 is dropped because this is a phone field; compare the SMS-code row at the
        // end.
        QTest::newRow("number with country code") << signIn << account << QString() << false << 0
                                                  << QStringLiteral("+86-138-0000-0000") << QStringLiteral("13800000000");
        QTest::newRow("country code as 0086") << registration << QStringLiteral("手机号码") << QString() << false << 0
                                              << QStringLiteral("0086 138 0000 0000") << QStringLiteral("13800000000");
        QTest::newRow("full-width digits") << signIn << account << QString() << false << 0
                                           << QStringLiteral("１３８ ００００ ００００") << QStringLiteral("13800000000");
        // "138" plus the eight digits of "(0000) 0000" gives 11 digits.
        QTest::newRow("after typed digits") << signIn << account << QStringLiteral("138") << false << 0
                                            << QStringLiteral("(0000) 0000") << QStringLiteral("13800000000");
        // The whole typed number is selected, and the paste replaces it.
        QTest::newRow("over the selection") << signIn << account << QStringLiteral("13900000000") << true << 0
                                            << QStringLiteral("+86 138 0000 0000") << QStringLiteral("13800000000");
        // Seven digits leave room for four under the length of 11, so only "1234" of "12345678"
        // goes in: "13800001234".
        QTest::newRow("up to the field's length") << signIn << account << QStringLiteral("1380000") << false << 11
                                                  << QStringLiteral("1234 5678") << QStringLiteral("13800001234");
        // A paste with no digits leaves the selected "138" in place; nothing is deleted.
        QTest::newRow("no digits: nothing changes") << signIn << account << QStringLiteral("138") << true << 0
                                                    << QStringLiteral("abc") << QStringLiteral("138");
        // Not a phone field: "86" is part of what was copied.
        QTest::newRow("SMS code keeps every digit") << registration << QStringLiteral("验证码") << QString() << false << 0
                                                    << QStringLiteral("+86-1234") << QStringLiteral("861234");
    }
    void pasteKeepsTheDigits()
    {
        QFETCH(Make, make);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(bool, selected);
        QFETCH(int, maxLength);
        QFETCH(QString, copied);
        QFETCH(QString, after);
        platform::TextField *input = openField(make, field);
        QVERIFY2(input, qPrintable(field));
        if (maxLength > 0)
            input->setMaxLength(maxLength);
        // The spy is cleared after the typing, so it counts only the textEdited signals that the
        // paste sends.
        QSignalSpy edited(input, &QLineEdit::textEdited);
        f.driver->type(input, before);
        // Every row's "before" is digits only, so it must go in unchanged.
        QCOMPARE(input->text(), before);
        if (selected)
            input->selectAll();
        edited.clear();
        QGuiApplication::clipboard()->setText(copied);
        QTest::keySequence(input, QKeySequence::Paste);
        QCOMPARE(input->text(), after);
        // Screens that follow the typing hear of a paste that changed the text.
        QCOMPARE(edited.size(), after == before ? 0 : 1);
        // In every changing row, the digits are appended or replace the whole selection, so the
        // cursor ends at the end. For example, "after typed digits" leaves it at 11.
        if (after != before)
            QCOMPARE(input->cursorPosition(), int(after.size()));
    }

    // Organisations sign in with names: the account row takes letters
    // while "机构" is chosen, and keeps them when "个人" is chosen again.
    void signInAccountTakesNamesForOrganisations()
    {
        f.driver->window()->setRootViewController(new platform::NavigationController(new LoginViewController));
        ScreenDriver::processEvents();
        auto *kind = f.driver->window()->findChild<platform::SegmentedControl *>(QStringLiteral("loginSegment"));
        platform::TextField *account = fieldNamed(QStringLiteral("请输入账号"));
        QVERIFY(kind && account);
        // A click a quarter of the way across must select segment 0, and a click three quarters
        // across (below) must select segment 1.
        f.driver->click(kind, QPoint(kind->width() / 4, kind->height() / 2));
        QCOMPARE(kind->selectedSegmentIndex(), 0);
        f.driver->type(account, QStringLiteral("org2001"));
        // Letters are accepted while segment 0 is chosen.
        QCOMPARE(account->text(), QStringLiteral("org2001"));
        f.driver->click(kind, QPoint(kind->width() * 3 / 4, kind->height() / 2));
        QCOMPARE(kind->selectedSegmentIndex(), 1);
        // Switching segments keeps the text as it is, letters included.
        QCOMPARE(account->text(), QStringLiteral("org2001"));
        // From here only digits come in: "a1" adds just "1", giving "org20011".
        f.driver->type(account, QStringLiteral("a1"));
        QCOMPARE(account->text(), QStringLiteral("org20011"));
    }

    // The same fields, pasted into with the mouse: the context menu's
    // paste, then the middle button's paste of the selection.
    void mousePastesTakeDigitsOnly_data() { onlyDigitsComeIn_data(); }
    // Reuses the rows of onlyDigitsComeIn, on a fresh screen each.
    void mousePastesTakeDigitsOnly()
    {
        QFETCH(Make, make);
        QFETCH(QString, field);
        platform::TextField *input = openField(make, field);
        QVERIFY2(input, qPrintable(field));
        // Sets the clipboard, sends a context-menu event at the field's centre, expects the menu
        // to be open as the active popup, and clicks its paste item. A QVERIFY here returns from
        // the lambda only.
        const auto pasteFromMenu = [input](const QString &clipboard) {
            QGuiApplication::clipboard()->setText(clipboard);
            const QPoint at = input->rect().center();
            QContextMenuEvent open(QContextMenuEvent::Mouse, at, input->mapToGlobal(at));
            QApplication::sendEvent(input, &open);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            // Its item reads as QLineEdit's own (then a tab and the shortcut).
            QAction *paste = nullptr;
            // Matches the text before the tab against QLineEdit's translated "&Paste", so the
            // check holds under any loaded translation.
            for (QAction *action : menu->actions())
                if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste"))
                    paste = action;
            // Paste is enabled only when the clipboard holds text.
            QVERIFY(paste && paste->isEnabled());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
            ScreenDriver::processEvents();
            // Once the menu has closed, the next call finds its own new popup.
            QVERIFY(!QApplication::activePopupWidget());
        };
        // "a138" gives "138". "xy" adds nothing. "0 0" appends "00", giving "13800".
        pasteFromMenu(QStringLiteral("a138"));
        QCOMPARE(input->text(), QStringLiteral("138"));
        pasteFromMenu(QStringLiteral("xy"));
        QCOMPARE(input->text(), QStringLiteral("138"));
        pasteFromMenu(QStringLiteral("0 0"));
        QCOMPARE(input->text(), QStringLiteral("13800"));

        // The skip comes after the menu checks, so those results stand.
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("This platform has no selection to paste with the middle button (offscreen has none); "
                  "run on X11 (QT_QPA_PLATFORM=xcb) to cover it");
        const auto pasteSelection = [input](const QString &selection) {
            QGuiApplication::clipboard()->setText(selection, QClipboard::Selection);
            // Clicking two pixels in from the right edge lands after the text, so the selection is
            // pasted at the end.
            QTest::mouseClick(input, Qt::MiddleButton, {}, QPoint(input->width() - 2, input->height() / 2));
            ScreenDriver::processEvents();
        };
        // "x" adds nothing. "0x0" appends "00", giving "1380000".
        pasteSelection(QStringLiteral("x"));
        QCOMPARE(input->text(), QStringLiteral("13800"));
        pasteSelection(QStringLiteral("0x0"));
        QCOMPARE(input->text(), QStringLiteral("1380000"));
    }
};

// QTEST_MAIN supplies main(). The moc include after it is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(DigitFieldsTest)
#include "tst_digitfields.moc"
