// The recommend and booking form views: set-up lists, the pickers, the
// checks, sending (at once or after the sign-in the form asked for), and the
// contact hand-over; through their widgets against the fake server.
#include "account/LoginViewController.h"
#include "brokerage/ChooseDistrictViewController.h"
#include "brokerage/RecommendBuildingListViewController.h"
#include "brokerage/WantOrderView.h"
#include "brokerage/WantRecommendView.h"
#include "buildings/ChangeCityViewController.h"
#include "platform/AnimationSpeed.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "shell/ShellFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// District list path; the city name is appended, so each city has its own answer set in init.
const QString kDistricts = QStringLiteral("/broker/sys/getDistricts/");
const QString kBuildings = QStringLiteral("/broker/rest/building/queryBuilding/1");
// Path of the recommend request; its count is what shows whether a form was sent.
const QString kRecommend = QStringLiteral("/broker/rest/broker/brokerRecommendClient");

// Builds raw answer JSON: result as a number, value inside quotes, and objValue spliced in as
// given. value goes between the quotes as it is, so it must hold no quote or backslash. For
// example, answer("null", 0, "x") gives {"result":0,"value":"x","objValue":null}.
QByteArray answer(const QByteArray &objValue, int result = 1, const QByteArray &value = "ok")
{
    return R"({"result":)" + QByteArray::number(result) + R"(,"value":")" + value + R"(","objValue":)" + objValue + "}";
}

} // namespace

class FormViewsTest : public QObject
{
    Q_OBJECT

private:
    ShellFixture f;
    // cleanup deletes through host.data(); deleting null is harmless if the host is already gone.
    QPointer<platform::ViewController> host;
    QPointer<WantRecommendView> form;

    // Makes a new host the window's root and loads the form into the host's view, 64 down from the
    // top. It then waits until the form has asked for the building list once, which it does on its
    // own when shown.
    WantRecommendView *openForm()
    {
        host = new platform::ViewController;
        f.driver->window()->setRootViewController(host);
        form = WantRecommendView::loadFromLayout(host->view());
        form->move(0, 64);
        form->show();
        // QVERIFY returns on failure, which only compiles in a function returning void, so it runs
        // inside a void lambda here.
        [this] { QVERIFY(ScreenDriver::waitUntil([this] { return f.server->requestCount(kBuildings) >= 1; })); }();
        ScreenDriver::processEvents(50);
        return form;
    }
    // Opens the picker, waits for its cells and taps the one whose first label matches the name.
    // Only visible cells are searched, and QFAIL ends the test when none match.
    void pickBuilding(const QString &name)
    {
        f.driver->click(form->btnBuildChoose());
        auto *picker = RecommendBuildingListViewController::activeBuildingPicker();
        QVERIFY(picker);
        QVERIFY(ScreenDriver::waitUntil([&] { return !picker->buildingListtableView()->visibleCells().isEmpty(); }));
        for (platform::TableViewCell *cell : picker->buildingListtableView()->visibleCells()) {
            auto *label = cell->contentView()->findChild<platform::Label *>();
            if (label && label->text() == name) {
                f.driver->click(cell);
                ScreenDriver::processEvents(50);
                QCOMPARE(form->txtBuildName()->text(), name);
                return;
            }
        }
        QFAIL(qPrintable("no project " + name));
    }
    // Sets the texts directly, with no typing.
    void fill(const QString &name, const QString &phone)
    {
        form->txtPerson()->setText(name);
        form->txtContact()->setText(phone);
    }
    // Lets events run for 100 and always returns true.
    bool waitIdle()
    {
        ScreenDriver::processEvents(100);
        return true;
    }

private Q_SLOTS:
    void init()
    {
        f.setUp();
        // The token g1 is what the lists send as checkAccount before anyone signs in.
        MobileData &data = MobileData::sharedInstance();
        data.setUserToken(QStringLiteral("g1"));
        data.setServerTimeOut(QStringLiteral("30"));
        data.setHomeSelectedCity(QStringLiteral("苏州"));
        // District 77 stands for another screen's choice; the form must not send it, as checked
        // below.
        data.setSelectedDistrictId(QStringLiteral("77"));
        f.server->setAnswer(kDistricts + QStringLiteral("苏州"),
                            answer(R"([{"id":11,"name":"工业园区"},{"id":"12","name":"姑苏区"}])"));
        f.server->setAnswer(kDistricts + QStringLiteral("无锡"), answer(R"([{"id":"21","name":"滨湖区"}])"));
        f.server->setAnswer(kBuildings, answer(R"({"pageNo":1,"resultList":[{"id":"b1","name":"阳光花园"},{"id":"b2","name":"湖滨新城"}]})"));
    }
    void cleanup()
    {
        // Alerts are dismissed before the host they may sit over is deleted.
        f.driver->dismissAlerts();
        delete host.data();
        f.tearDown();
    }

    // The picker fades in as one layer: the frames drawn during its fade
    // raise no painter warning (the test support fails the test on one).
    void theProjectPickerFadesInWithoutANestedPaint()
    {
        openForm();
        // A factor of 1 makes the fade actually run; it is set back to 0 before the test ends.
        platform::AnimationSpeed::setFactor(1.0);
        f.driver->click(form->btnBuildChoose());
        auto *picker = RecommendBuildingListViewController::activeBuildingPicker();
        QVERIFY(picker);
        // Six grabs, 40 apart, so frames are painted while the fade is still running.
        for (int frame = 0; frame < 6; ++frame) {
            QVERIFY(!f.driver->window()->grab().isNull());
            QTest::qWait(40);
        }
        QVERIFY(ScreenDriver::waitUntil([&] { return !picker->buildingListtableView()->visibleCells().isEmpty(); }));
        platform::AnimationSpeed::setFactor(0.0);
    }

    void setUpLoadsTheHomeCitysLists()
    {
        openForm();
        QCOMPARE(form->lblCity()->text(), QStringLiteral("苏州"));
        QCOMPARE(form->lblArea()->text(), QString());
        QCOMPARE(f.server->requests(kDistricts + QStringLiteral("苏州")).value(0).query.value("checkAccount"),
                 QStringLiteral("g1"));
        const FakeServer::Request list = f.server->requests(kBuildings).value(0);
        QCOMPARE(list.query.value("city"), QStringLiteral("苏州"));
        // The form's own district: none yet, whatever another screen chose.
        QCOMPARE(list.query.value("area"), QString());
        QCOMPARE(list.query.value("checkAccount"), QStringLiteral("g1"));
        // The districts arrive asynchronously, hence the waits.
        QVERIFY(ScreenDriver::waitUntil([&] { return MobileData::sharedInstance().allDistrictsArray().size() == 2; }));
        QCOMPARE(MobileData::sharedInstance().allDistrictsArray().first().toMap().value("id").toString(),
                 QStringLiteral("11"));
        QVERIFY(ScreenDriver::waitUntil([&] { return form->buildingListArray().size() == 2; }));
    }

    // No row picks a project, so each of the first four rows fails an earlier check. The checks
    // run in the order name, phone, phone length, city, project, and the first to fail is the
    // alert shown.
    void checksStopTheSubmission_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("city");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "" << "13800000000" << true << "请输入姓名";
        QTest::newRow("no phone") << "张三" << "" << true << "请输入手机号码";
        // Ten digits: any length other than 11 is refused.
        QTest::newRow("short phone") << "张三" << "1380000000" << true << "请输入11位手机号码";
        QTest::newRow("no city") << "张三" << "13800000000" << false << "请选择城市";
        QTest::newRow("no project") << "张三" << "13800000000" << true << "请选择楼盘";
    }
    void checksStopTheSubmission()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(bool, city);
        QFETCH(QString, message);
        ShellFixture::signInBroker(QStringLiteral("u1"));
        openForm();
        // An empty city label counts as no city chosen.
        if (!city)
            form->lblCity()->setText(QString());
        fill(name, phone);
        f.driver->click(form->btnRecommendNow());
        ScreenDriver::processEvents(50);
        QCOMPARE(f.driver->topAlert().message, message);
        QCOMPARE(f.driver->topAlert().title, QString());
        // A failed check sends nothing.
        QCOMPARE(f.server->requestCount(kRecommend), 0);
    }

    void aBrokerSendsAtOnceAndKeepsTheTexts_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << 1 << "推荐成功！";
        QTest::newRow("refused") << 0 << "客户已被推荐";
    }
    void aBrokerSendsAtOnceAndKeepsTheTexts()
    {
        QFETCH(int, result);
        QFETCH(QString, message);
        // Both rows answer with the same value text, but only a refusal shows it; an accepted send
        // shows its own fixed message.
        f.server->setAnswer(kRecommend, answer("null", result, "客户已被推荐"));
        ShellFixture::signInBroker(QStringLiteral("u1"));
        openForm();
        pickBuilding(QStringLiteral("湖滨新城"));
        fill(QStringLiteral("张三"), QStringLiteral("13912345678"));
        form->txtRemark()->setText(QStringLiteral("周末看房"));
        f.driver->click(form->btnRecommendNow());
        QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(kRecommend) == 1; }));
        const FakeServer::Request sent = f.server->requests(kRecommend).value(0);
        QCOMPARE(sent.query.value("clientName"), QStringLiteral("张三"));
        QCOMPARE(sent.query.value("clientPhone"), QStringLiteral("13912345678"));
        // The project goes by the picked building's id, b2, not by its name.
        QCOMPARE(sent.query.value("recommendedBuilding"), QStringLiteral("b2"));
        QCOMPARE(sent.query.value("brokerId"), QStringLiteral("u1"));
        QCOMPARE(sent.query.value("recommendMark"), QStringLiteral("周末看房"));
        QCOMPARE(sent.query.value("checkAccount"), QStringLiteral("u1"));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.driver->topAlert().message == message; }));
        // The texts stay in the form after sending.
        QCOMPARE(form->txtPerson()->text(), QStringLiteral("张三"));
        QCOMPARE(form->txtBuildName()->text(), QStringLiteral("湖滨新城"));
    }

    void aGuestSendsOnceAfterTheSignInItAskedFor()
    {
        openForm();
        // A second form is loaded but never pressed, to show that only the form that asked for
        // sign-in sends.
        QPointer<WantRecommendView> other = WantRecommendView::loadFromLayout(host->view());
        pickBuilding(QStringLiteral("阳光花园"));
        fill(QStringLiteral("李四"), QStringLiteral("13700000000"));
        f.driver->click(form->btnRecommendNow());
        LoginViewController *login = nullptr;
        // The login controller is created as a child of the host; fromWhere marks that the
        // recommend form asked for it.
        QVERIFY(ScreenDriver::waitUntil([&] { return (login = host->findChild<LoginViewController *>()) != nullptr; }));
        QCOMPARE(login->fromWhere(), QStringLiteral("loginFromRecommend"));
        // Nothing is sent before sign-in.
        QCOMPARE(f.server->requestCount(kRecommend), 0);

        ShellFixture::signInBroker(QStringLiteral("u2"));
        // The form changes after the press: it sends what it holds now.
        form->txtRemark()->setText(QStringLiteral("新备注"));
        // The notice resumes the send; the id, project and remark are read when it arrives, so the
        // remark changed after the press is sent, with the new broker u2.
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("requestRecommend"));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(kRecommend) == 1; }));
        QCOMPARE(f.server->requests(kRecommend).value(0).query.value("recommendedBuilding"), QStringLiteral("b1"));
        QCOMPARE(f.server->requests(kRecommend).value(0).query.value("recommendMark"), QStringLiteral("新备注"));
        QCOMPARE(f.server->requests(kRecommend).value(0).query.value("brokerId"), QStringLiteral("u2"));

        // A sign-in asked by the recommend tab resumes no form view.
        platform::NotificationCenter::defaultCenter().postNotification(QStringLiteral("requestRecommend"));
        ScreenDriver::processEvents(200);
        // The count stays at 1: the first notice used up the waiting send, and the other form
        // never asked.
        QCOMPARE(f.server->requestCount(kRecommend), 1);
        delete other.data();
    }

    void aDistrictEmptiesTheProjectAndReloadsItsList()
    {
        openForm();
        QVERIFY(ScreenDriver::waitUntil([&] { return MobileData::sharedInstance().allDistrictsArray().size() == 2; }));
        pickBuilding(QStringLiteral("阳光花园"));
        // Clears the request log, so the building count below starts from zero.
        f.server->clearRequests();
        f.driver->click(form->lblArea());
        QPointer<ChooseDistrictViewController> chooser = WantRecommendView::districtChooser();
        QVERIFY(chooser);
        // The district chooser's view is placed on the window itself, not inside the host.
        QCOMPARE(chooser->view()->parentWidget(), f.driver->window());
        QVERIFY(f.driver->clickText(QStringLiteral("姑苏区")));
        QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(kBuildings) == 1; }));
        QCOMPARE(form->lblArea()->text(), QStringLiteral("姑苏区"));
        QCOMPARE(form->txtBuildName()->text(), QString());
        QVERIFY(form->buildingRecord().isEmpty());
        QCOMPARE(form->districtId(), QStringLiteral("12"));
        // The reload sends the chosen district's id, 12, as area.
        QCOMPARE(f.server->requests(kBuildings).value(0).query.value("area"), QStringLiteral("12"));
        // Choosing a district does not fetch the city's districts again.
        QCOMPARE(f.server->requestCount(kDistricts + QStringLiteral("苏州")), 0);

        // With the project gone the form cannot be sent.
        ShellFixture::signInBroker();
        fill(QStringLiteral("张三"), QStringLiteral("13912345678"));
        f.driver->click(form->btnRecommendNow());
        ScreenDriver::processEvents(50);
        QCOMPARE(f.driver->topAlert().message, QStringLiteral("请选择楼盘"));
    }

    void aCityStartsTheFormsPlaceOver()
    {
        openForm();
        pickBuilding(QStringLiteral("阳光花园"));
        f.server->clearRequests();
        f.driver->click(form->lblCity());
        QPointer<ChangeCityViewController> chooser = WantRecommendView::cityChooser();
        QVERIFY(chooser);
        // The chooser is presented by the host and opens on the form's city.
        QVERIFY(ScreenDriver::waitUntil([&] { return chooser->presentingViewController() == host; }));
        QCOMPARE(chooser->selectedCity(), QStringLiteral("苏州"));
        // Lets the presentation settle before a city is tapped.
        ScreenDriver::processEvents(400);
        QVERIFY(f.driver->clickText(QStringLiteral("无锡")));
        // Picking another city loads that city's districts and clears the district and project.
        QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(kDistricts + QStringLiteral("无锡")) == 1; }));
        QCOMPARE(form->lblCity()->text(), QStringLiteral("无锡"));
        QCOMPARE(form->lblArea()->text(), QString());
        QCOMPARE(form->txtBuildName()->text(), QString());
        // The form drops its chooser once a city is picked, and the chooser is then deleted or
        // dismissed.
        QVERIFY(!WantRecommendView::cityChooser());
        QVERIFY(ScreenDriver::waitUntil([&] { return chooser.isNull() || !chooser->presentingViewController(); }));
    }

    void contactsGoThroughTheAddressBookNotices_data()
    {
        QTest::addColumn<bool>("order");
        QTest::newRow("recommend") << false;
        QTest::newRow("order") << true;
    }
    void contactsGoThroughTheAddressBookNotices()
    {
        QFETCH(bool, order);
        host = new platform::ViewController;
        f.driver->window()->setRootViewController(host);
        QList<QVariantMap> asked;
        // The listener is the observer's context object and lives until the end of the test.
        QObject listener;
        platform::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("showAddressBook_notification"), &listener,
            platform::NotificationCenter::ObjectCallback([&](const QVariantMap &o) { asked.append(o); }));
        platform::Button *person = nullptr;
        platform::TextField *name = nullptr;
        platform::TextField *phone = nullptr;
        if (order) {
            WantOrderView *view = WantOrderView::loadFromLayout(host->view());
            view->show();
            person = view->btnPerson();
            name = view->txtPerson();
            phone = view->txtContact();
            // The order form's send button has a corner radius of 20.
            QCOMPARE(view->btnOrderNow()->cornerRadius(), 20.0);
        } else {
            WantRecommendView *view = WantRecommendView::loadFromLayout(host->view());
            view->show();
            person = view->btnPerson();
            name = view->txtPerson();
            phone = view->txtContact();
        }
        ScreenDriver::processEvents(20);
        f.driver->click(person);
        // One tap posts exactly one notice, whose type names the form it came from.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().value("type").toString(), order ? QStringLiteral("order") : QStringLiteral("recommend"));
        const QString back = order ? QStringLiteral("showAddressBook_order_back_notification")
                                   : QStringLiteral("showAddressBook_recommend_back_notification");
        // Each form answers only its own back notice; the name and phone are filled by the time
        // postNotification returns, with no events run in between.
        platform::NotificationCenter::defaultCenter().postNotification(back, {{"name", "王五"}, {"phone", "13600000000"}});
        QCOMPARE(name->text(), QStringLiteral("王五"));
        QCOMPARE(phone->text(), QStringLiteral("13600000000"));
    }
};

QTEST_MAIN(FormViewsTest)
#include "tst_formviews.moc"
