// Phone and SMS-code fields take digits only, however the text comes in:
// typed, pasted with the keys, from the context menu or with the middle
// button. Each such field of every screen that has one is a row.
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
#include <QtTest>

#include <functional>

using Make = std::function<platform::ViewController *()>;
Q_DECLARE_METATYPE(Make)

namespace {

// A screen that only hosts one of the building detail's form views.
template<typename View>
platform::ViewController *hostOf()
{
    auto *host = new platform::ViewController;
    View::loadFromLayout(host->view())->show();
    return host;
}

} // namespace

class DigitFieldsTest : public QObject
{
    Q_OBJECT

private:
    ShellFixture f;

    // The field shown with that placeholder, or the one with that name.
    platform::TextField *fieldNamed(const QString &placeholderOrName) const
    {
        for (platform::TextField *field : f.driver->window()->findChildren<platform::TextField *>())
            if ((field->placeholderText() == placeholderOrName && ScreenDriver::isShown(field))
                || field->objectName() == placeholderOrName)
                return field;
        return nullptr;
    }

    // Opens the screen `make` builds and focuses its field `field`.
    platform::TextField *openField(const Make &make, const QString &field)
    {
        f.driver->window()->setRootViewController(new platform::NavigationController(make()));
        ScreenDriver::processEvents();
        platform::TextField *input = fieldNamed(field);
        if (input)
            input->setFocus();
        return input;
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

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
        QTest::newRow("recommend tab, recommending") << recommendTab << QStringLiteral("recommendContactNumText");
        QTest::newRow("recommend tab, booking") << recommendTab << QStringLiteral("orderContactNumText");
        QTest::newRow("add member") << Make([] { return new AddSubOrganizationViewController; })
                                    << QStringLiteral("手机号码");
        QTest::newRow("project recommend form") << Make(hostOf<WantRecommendView>) << QStringLiteral("客户手机号码");
        QTest::newRow("project booking form") << Make(hostOf<WantOrderView>) << QStringLiteral("客户手机号码");
    }
    void onlyDigitsComeIn()
    {
        QFETCH(Make, make);
        QFETCH(QString, field);
        platform::TextField *input = openField(make, field);
        QVERIFY2(input, qPrintable(field));
        f.driver->type(input, QStringLiteral("1380000000a+*# "));
        QCOMPARE(input->text(), QStringLiteral("1380000000"));

        QGuiApplication::clipboard()->setText(QStringLiteral("1a"));
        QTest::keySequence(input, QKeySequence::Paste);
        QCOMPARE(input->text(), QStringLiteral("1380000000"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1"));
        QTest::keySequence(input, QKeySequence::Paste);
        QCOMPARE(input->text(), QStringLiteral("13800000001"));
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
        f.driver->click(kind, QPoint(kind->width() / 4, kind->height() / 2));
        QCOMPARE(kind->selectedSegmentIndex(), 0);
        f.driver->type(account, QStringLiteral("org2001"));
        QCOMPARE(account->text(), QStringLiteral("org2001"));
        f.driver->click(kind, QPoint(kind->width() * 3 / 4, kind->height() / 2));
        QCOMPARE(kind->selectedSegmentIndex(), 1);
        QCOMPARE(account->text(), QStringLiteral("org2001"));
        f.driver->type(account, QStringLiteral("a1"));
        QCOMPARE(account->text(), QStringLiteral("org20011"));
    }

    // The same fields, pasted into with the mouse: the context menu's
    // paste, then the middle button's paste of the selection.
    void mousePastesTakeDigitsOnly_data() { onlyDigitsComeIn_data(); }
    void mousePastesTakeDigitsOnly()
    {
        QFETCH(Make, make);
        QFETCH(QString, field);
        platform::TextField *input = openField(make, field);
        QVERIFY2(input, qPrintable(field));
        const auto pasteFromMenu = [input](const QString &clipboard) {
            QGuiApplication::clipboard()->setText(clipboard);
            const QPoint at = input->rect().center();
            QContextMenuEvent open(QContextMenuEvent::Mouse, at, input->mapToGlobal(at));
            QApplication::sendEvent(input, &open);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            // Its item reads as QLineEdit's own (then a tab and the shortcut).
            QAction *paste = nullptr;
            for (QAction *action : menu->actions())
                if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste"))
                    paste = action;
            QVERIFY(paste && paste->isEnabled());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
            ScreenDriver::processEvents();
            QVERIFY(!QApplication::activePopupWidget());
        };
        pasteFromMenu(QStringLiteral("138a"));
        QCOMPARE(input->text(), QString());
        pasteFromMenu(QStringLiteral("138"));
        QCOMPARE(input->text(), QStringLiteral("138"));
        pasteFromMenu(QStringLiteral("0a"));
        QCOMPARE(input->text(), QStringLiteral("138"));
        pasteFromMenu(QStringLiteral("00"));
        QCOMPARE(input->text(), QStringLiteral("13800"));

        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("This platform has no selection to paste with the middle button (offscreen has none); "
                  "run on X11 (QT_QPA_PLATFORM=xcb) to cover it");
        const auto pasteSelection = [input](const QString &selection) {
            QGuiApplication::clipboard()->setText(selection, QClipboard::Selection);
            QTest::mouseClick(input, Qt::MiddleButton, {}, QPoint(input->width() - 2, input->height() / 2));
            ScreenDriver::processEvents();
        };
        pasteSelection(QStringLiteral("0x"));
        QCOMPARE(input->text(), QStringLiteral("13800"));
        pasteSelection(QStringLiteral("0"));
        QCOMPARE(input->text(), QStringLiteral("138000"));
    }
};

QTEST_MAIN(DigitFieldsTest)
#include "tst_digitfields.moc"
