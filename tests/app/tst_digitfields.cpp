// Phone and SMS-code fields take digits only, however the text comes in:
// typed or pasted. Each such field
// of every screen that has one is a row.
#include "account/BindingPhoneNumViewController.h"
#include "account/ForgetPwdFirstViewController.h"
#include "account/RegisterViewController.h"
#include "brokerage/RecommondHomeViewController.h"
#include "brokerage/WantOrderView.h"
#include "brokerage/WantRecommendView.h"
#include "organization/AddSubOrganizationViewController.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "shell/ShellFixture.h"

#include <QApplication>
#include <QClipboard>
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
        f.driver->window()->setRootViewController(new platform::NavigationController(make()));
        ScreenDriver::processEvents();
        platform::TextField *input = fieldNamed(field);
        QVERIFY2(input, qPrintable(field));
        input->setFocus();
        f.driver->type(input, QStringLiteral("1380000000a+*# "));
        QCOMPARE(input->text(), QStringLiteral("1380000000"));

        QGuiApplication::clipboard()->setText(QStringLiteral("1a"));
        QTest::keySequence(input, QKeySequence::Paste);
        QCOMPARE(input->text(), QStringLiteral("1380000000"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1"));
        QTest::keySequence(input, QKeySequence::Paste);
        QCOMPARE(input->text(), QStringLiteral("13800000001"));
    }
};

QTEST_MAIN(DigitFieldsTest)
#include "tst_digitfields.moc"
