// The recommend tab against the development server: a signed-in broker
// recommends a customer and books a viewing, and the customer appears in
// the server's lists.
#include "DevServerClient.h"
#include "shell/ShellFixture.h"

#include "brokerage/RecommendBuildingListViewController.h"
#include "brokerage/RecommondHomeViewController.h"
#include "platform/AlertView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "widgets/MaxDatePickView.h"

#include <QtTest>

class RecommendFlowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recommendAndBookReachTheServer_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("alert");
        QTest::newRow("recommend") << 0 << "推荐 测试&一" << "推荐成功！";
        QTest::newRow("booking") << 1 << "预约 测试&二" << "预约成功！";
    }
    void recommendAndBookReachTheServer()
    {
        QFETCH(int, form);
        QFETCH(QString, customer);
        QFETCH(QString, alert);
        // The base URL is pointed at the development server before any screen is built, so the
        // requests of the screens created below go there.
        auto driver = ShellFixture::enterFreshHome();
        DevServerClient dev;
        platform::Config::instance().setBaseUrl(dev.base());
        // Session values go into the shared MobileData; the token 10086 is also the account whose
        // customers are read back from the server store at the end.
        MobileData &data = MobileData::sharedInstance();
        data.setUserToken(QStringLiteral("10086"));
        data.setTelNum(QStringLiteral("13800000000"));
        data.setBrokerType(QStringLiteral("0"));
        data.setServerTimeOut(QStringLiteral("30"));
        data.setHomeSelectedCity(QStringLiteral("上海"));

        // The home screen is the single tab of a tab bar controller, and that controller becomes
        // the window's root.
        auto *screen = new RecommondHomeViewController;
        auto *tabs = new platform::TabBarController;
        tabs->setViewControllers({screen});
        driver->window()->setRootViewController(tabs);
        // Widgets of the two forms share names after a prefix: for form 1 the name field is
        // "orderNameText", and for form 0 it is "recommendNameText".
        const QString prefix = form == 0 ? QStringLiteral("recommend") : QStringLiteral("order");
        // The booking form is reached by posting the tab-change notification with jumpType_order
        // and the city; the wait below then watches the order building list instead of the
        // recommend one.
        if (form == 1) {
            platform::NotificationCenter::defaultCenter().postNotification(
                QStringLiteral("changeRecommondHomeTab_notification"),
                {{QStringLiteral("jumpType"), QStringLiteral("jumpType_order")}, {QStringLiteral("city"), QStringLiteral("上海")}});
        }
        // The picker's first row is read below, so the chosen form's building list must have
        // arrived before the picker is opened.
        QVERIFY(ScreenDriver::waitUntil([&] {
            return !(form == 0 ? screen->buildingListArray() : screen->buildingListArray_order()).isEmpty();
        }));

        auto *window = driver->window();
        driver->click(window->findChild<QWidget *>(prefix + QStringLiteral("BuildingButton")));
        auto *picker = RecommendBuildingListViewController::activeBuildingPicker();
        QVERIFY(picker);
        // Events are handled once so the picker's table has its cells before row 0 is asked for.
        ScreenDriver::processEvents();
        platform::TableViewCell *first = picker->buildingListtableView()->cellForRowAtIndexPath({0, 0});
        QVERIFY(first);
        driver->click(first);
        // A non-empty building name field shows that the picked row reached the form.
        const QString project = window->findChild<platform::TextField *>(prefix + QStringLiteral("BuildingName"))->text();
        QVERIFY(!project.isEmpty());
        window->findChild<platform::TextField *>(prefix + QStringLiteral("NameText"))->setText(customer);
        window->findChild<platform::TextField *>(prefix + QStringLiteral("ContactNumText"))->setText(QStringLiteral("13712345678"));
        if (form == 1) {
            // Booking also needs a date: it is set on the popup's picker and confirmed by pressing
            // the button found by its text.
            driver->click(window->findChild<QWidget *>(QStringLiteral("selectDateButton")));
            // A day ahead whatever the server's time zone.
            auto *popup = window->findChild<MaxDatePickView *>();
            QVERIFY(popup);
            popup->myDatePicker()->setDate(QDate::currentDate().addDays(2));
            QVERIFY(driver->clickText(QStringLiteral("完成")));
        }
        driver->click(window->findChild<QWidget *>(prefix + QStringLiteral("Button")));
        // Submitting ends in an alert whose message must equal the row's expected one; OK then
        // closes it.
        QVERIFY(ScreenDriver::waitUntil([&] { return !driver->alerts().isEmpty(); }));
        QCOMPARE(driver->topAlert().message, alert);
        driver->pressAlertButton(QStringLiteral("OK"));

        // The customers stored for token 10086 are searched by name, and one match is enough;
        // found stays true once set.
        bool found = false;
        for (const QJsonObject *c : dev.store().customersIn(QStringLiteral("10086"), {}))
            found = found || c->value(QStringLiteral("name")).toString() == customer;
        QVERIFY(found);

        // The root is cleared and pending events are handled before ShellFixture::leaveHome takes
        // the driver back.
        driver->window()->setRootViewController(nullptr);
        ScreenDriver::processEvents(10);
        ShellFixture::leaveHome(driver);
    }
};

// QTEST_MAIN runs every slot, and the data function makes the test run once per row: recommend
// first, then booking.
QTEST_MAIN(RecommendFlowTest)
#include "tst_recommendflow.moc"
