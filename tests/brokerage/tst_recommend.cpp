// The recommend tab through its widgets against the fake server: form
// checks, submissions and answers, the sign-in gate, the hand-over from a
// project detail or the home tab, and the city, district, project, date and
// contact pickers.
#include "shell/ShellFixture.h"

#include "account/LoginViewController.h"
#include "brokerage/ChooseDistrictViewController.h"
#include "brokerage/RecommendBuildingListViewController.h"
#include "brokerage/RecommondHomeViewController.h"
#include "buildings/ChangeCityCollCell.h"
#include "buildings/ChangeCityViewController.h"
#include "platform/AddressBook.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/OffThread.h"
#include "platform/PeoplePickerNavigationController.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/ServerAnswer.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "widgets/MaxDatePickView.h"

#include <QDate>
#include <QFile>
#include <QPixmapCache>
#include <QtTest>

using platform::Button;
using platform::Label;
using platform::NotificationCenter;
using platform::TextField;

namespace {

// Paths the fake server answers. The districts path gets the city name appended, so each city
// needs its own answer, e.g. kDistricts + "北京" for the home city.
const QString kDistricts = QStringLiteral("/broker/sys/getDistricts/");
const QString kBuildings = QStringLiteral("/broker/rest/building/queryBuilding/1");
const QString kRecommend = QStringLiteral("/broker/rest/broker/brokerRecommendClient");
const QString kOrder = QStringLiteral("/broker/rest/broker/beSpeakedClientByBroker");
const QString kBrokerLogin = QStringLiteral("/broker/rest/broker/login1");

// District list with one id as text ("11") and one as a number (12);
// startsOnTheRecommendFormAndLoadsItsCity reads the numeric one back as the text "12".
const QByteArray kBeijingDistricts = R"({"result":1,"objValue":[{"id":"11","name":"朝阳"},{"id":12,"name":"海淀"}]})";
// Two projects, again one with a text id ("b1") and one with a numeric id (202);
// eachFormSendsTheProjectItShows and projectPopup read 202 back with toInt.
const QByteArray kBeijingBuildings =
    R"({"result":1,"objValue":{"pageNo":1,"resultList":[{"id":"b1","name":"阳光花园"},{"id":202,"name":"海淀新城"}]}})";

// The shape of a stored selected building as a project detail sets it: only id and name, both as
// text.
QVariantMap building(const QString &id, const QString &name)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}

} // namespace

// Each slot runs with a fresh fixture between init and cleanup. tabs and screen are QPointers, so
// after the controllers are deleted a slot sees null instead of a dangling pointer.
class RecommendTest : public QObject
{
    Q_OBJECT

private:
    // Supplies the driver, window and fake server used by every slot. It is set up in init and
    // torn down in cleanup, so no answers, requests or alerts carry over between slots.
    ShellFixture f;
    QPointer<platform::TabBarController> tabs;
    QPointer<RecommondHomeViewController> screen;

    // The recommend tab as the only tab of a tab controller, as in the
    // application, with "北京" as the home tab's city unless told otherwise.
    void open(const QString &homeCity = QStringLiteral("北京"))
    {
        // The home city is stored before the controller is built, because the first list loads use
        // it. An empty string leaves both forms without a city, which the no-city cases rely on.
        MobileData::sharedInstance().setHomeSelectedCity(homeCity);
        screen = new RecommondHomeViewController;
        tabs = new platform::TabBarController;
        tabs->setViewControllers({screen});
        f.driver->window()->setRootViewController(tabs);
        ScreenDriver::processEvents();
        QVERIFY(waitIdle());
    }

    // Every request answered and handled.
    bool waitIdle()
    {
        // Idle means no ProgressHUD remains under the screen's view. A null screen keeps the wait
        // going, so it ends false at the timeout instead of passing.
        const bool idle = ScreenDriver::waitUntil([this] {
            return screen && !screen->view()->findChild<platform::ProgressHUD *>();
        });
        // Twenty more rounds of events let the handlers that run after the spinner goes (labels,
        // alerts, list fills) finish before the caller checks them.
        ScreenDriver::processEvents(20);
        return idle;
    }

    // Searches the whole window by object name, so it finds widgets of both forms and popups
    // parented to the window whether shown or not; if two widgets share a name, the first match is
    // used.
    template<typename T = QWidget>
    T *named(const QString &name) const
    {
        return f.driver->window()->findChild<T *>(name);
    }
    TextField *field(const QString &name) const { return named<TextField>(name); }
    // A Label with that name is preferred. Otherwise the name must belong to a TextField, because
    // a name matching neither dereferences a null field.
    QString text(const QString &name) const
    {
        if (auto *label = named<Label>(name))
            return label->text();
        return field(name)->text();
    }
    // Fails when the widget is missing or hidden. This stops a click on the button of the form
    // that is not shown from passing unnoticed.
    void click(const QString &name)
    {
        QWidget *w = named(name);
        QVERIFY2(w && ScreenDriver::isShown(w), qPrintable(name));
        f.driver->click(w);
        ScreenDriver::processEvents();
    }
    void selectSegment(int index)
    {
        auto *segment = named<platform::SegmentedControl>(QStringLiteral("recommendSegment"));
        // Clicks the middle of the chosen half, assuming two equal segments. With a width of 320,
        // index 0 lands at x 80 and index 1 at x 240.
        f.driver->click(segment, QPoint(segment->width() / 4 + index * segment->width() / 2, segment->height() / 2));
        QCOMPARE(segment->selectedSegmentIndex(), index);
        // A switch of forms reloads the city lists, so the helper waits for those answers before
        // returning.
        QVERIFY(waitIdle());
    }
    // Both forms name their widgets with the same suffixes. Form 0 uses the prefix recommend and
    // form 1 uses order, e.g. recommendNameText and orderNameText.
    static QString prefix(int form) { return form == 0 ? QStringLiteral("recommend") : QStringLiteral("order"); }

    // A project handed over by a project detail.
    void handOver(int form, const QString &city, const QVariantMap &record)
    {
        // The record is stored in shared data before the notification, as a project detail does;
        // the notification itself carries only the id, name and city.
        MobileData::sharedInstance().setSelectedBuilding(record);
        // jumpType chooses the form and city sets that form's city label. area is sent empty, so
        // no district name is handed over.
        NotificationCenter::defaultCenter().postNotification(
            QStringLiteral("changeRecommondHomeTab_notification"),
            {{QStringLiteral("jumpType"), form == 0 ? QStringLiteral("jumpType_recommend") : QStringLiteral("jumpType_order")},
             {QStringLiteral("name"), record.value(QStringLiteral("name"))},
             {QStringLiteral("buildingId"), record.value(QStringLiteral("id"))},
             {QStringLiteral("area"), QStringLiteral("")},
             {QStringLiteral("city"), city}});
        QVERIFY(waitIdle());
    }

    // Picks the project with that name in the project picker of the shown form.
    void pickBuilding(int form, const QString &name)
    {
        // The picker opens from the form's building button and is reached through the static
        // accessor rather than the widget tree.
        click(prefix(form) + QStringLiteral("BuildingButton"));
        auto *picker = RecommendBuildingListViewController::activeBuildingPicker();
        QVERIFY(picker);
        ScreenDriver::processEvents();
        platform::TableView *list = picker->buildingListtableView();
        // Only cells already laid out are searched, and each cell's first content label is taken
        // as its name, so the wanted project must be visible without scrolling.
        for (platform::TableViewCell *cell : list->visibleCells()) {
            auto *label = cell->contentView()->findChild<Label *>();
            if (label && label->text() == name) {
                f.driver->click(cell);
                ScreenDriver::processEvents();
                // The shown form's label must carry the picked name, which proves the tap reached
                // the form that opened the picker.
                QCOMPARE(text(prefix(form) + QStringLiteral("BuildingName")), name);
                return;
            }
        }
        // Reached only when no visible row carries the name.
        QFAIL(qPrintable(QStringLiteral("no project ") + name));
    }

    void pickToday()
    {
        // Confirming without scrolling keeps the picker's starting date; datePicker shows that
        // this is today in yyyy-MM-dd.
        click(QStringLiteral("selectDateButton"));
        QVERIFY(f.driver->findByText(QStringLiteral("完成")));
        QVERIFY(f.driver->clickText(QStringLiteral("完成")));
        ScreenDriver::processEvents();
    }

    // A complete form: name, phone, and a project handed over (city 北京).
    void fillComplete(int form, const QString &name = QStringLiteral("张三"),
                      const QString &phone = QStringLiteral("13900000000"))
    {
        // Taking the project from a hand-over sets the city 北京 and project b1 without any picker.
        // It also switches to the form the hand-over names.
        handOver(form, QStringLiteral("北京"), building(QStringLiteral("b1"), QStringLiteral("阳光花园")));
        field(prefix(form) + QStringLiteral("NameText"))->setText(name);
        field(prefix(form) + QStringLiteral("ContactNumText"))->setText(phone);
        // Only the booking form requires a date, as the "booking without date" row shows.
        if (form == 1)
            pickToday();
    }

    // Waits until the object is gone (deferred deletions included).
    template<typename T>
    static bool waitGone(const QPointer<T> &object)
    {
        // Deferred deletions are flushed on every poll. deleteLater objects are only destroyed
        // when DeferredDelete events are processed, so without this the pointer could stay set
        // until the wait times out.
        return ScreenDriver::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return object.isNull();
        });
    }

    // Only the message text of the topmost alert; slots that check the title or buttons read
    // topAlert directly.
    QString topAlert() const { return f.driver->topAlert().message; }
    void closeAlerts()
    {
        // Dismisses every open alert, and the event round lets each dismissal finish before the
        // next step.
        f.driver->dismissAlerts();
        ScreenDriver::processEvents();
    }

private Q_SLOTS:
    void init()
    {
        // The order matters. The broker is signed in before any screen exists, so submissions
        // carry brokerId u1, and all answers are set before open starts its loads.
        f.setUp();
        ShellFixture::signInBroker();
        // The server timeout is stored as text, like the other shared settings used here.
        MobileData::sharedInstance().setServerTimeOut(QStringLiteral("30"));
        // Only 北京 has a district answer by default; slots that move to 上海 add their own.
        f.server->setAnswer(kDistricts + QStringLiteral("北京"), kBeijingDistricts);
        f.server->setAnswer(kBuildings, kBeijingBuildings);
        // Default success answers for both submissions; answersOfASubmission and
        // failedSubmissionKeepsTheFormSilently replace the one they test.
        f.server->setAnswer(kRecommend, R"({"result":true,"value":"推荐成功"})");
        f.server->setAnswer(kOrder, R"({"result":true,"value":"预约成功"})");
    }
    // The banner shows its picture whether the tab opens before or after
    // the worker made when the tab set is built has decoded it.
    void bannerShowsItsPicture_data()
    {
        // Covers both orders of opening the tab and finishing the off-thread decode of the banner.
        QTest::addColumn<bool>("decodedFirst");
        QTest::newRow("opened at once") << false;
        QTest::newRow("opened later") << true;
    }
    void bannerShowsItsPicture()
    {
        QFETCH(bool, decodedFirst);
        // Clearing the pixmap cache makes each row decode the banner anew, so the second row
        // cannot reuse the first row's result.
        QPixmapCache::clear();
        if (decodedFirst) {
            // Building a controller starts the off-thread decode. Waiting for it and then deleting
            // that controller leaves a finished decode behind, so the tab opened below comes after
            // it.
            QPointer<RecommondHomeViewController> early = new RecommondHomeViewController;
            platform::OffThread::waitForDone();
            ScreenDriver::processEvents(20);
            delete early.data();
        }
        open();
        auto *banner = named<platform::ImageView>(QStringLiteral("recommendBanner"));
        QVERIFY(banner && ScreenDriver::isShown(banner));
        const QImage shown = banner->image().toImage();
        QCOMPARE(shown.size(), QSize(640, 220));
        // Both pictures are converted to one premultiplied format, so the banner must equal the
        // default image pixel for pixel however either was stored.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 platform::Images::imageNamed(QStringLiteral("recommend_banner_default"))
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // Once every worker has finished, the banner must still hold a 640 by 220 picture, so a
        // late decode can neither drop nor shrink it.
        platform::OffThread::waitForDone();
        ScreenDriver::processEvents(20);
        QCOMPARE(banner->image().toImage().size(), QSize(640, 220));
    }

    void cleanup()
    {
        // Alerts are closed first so no modal is left open. Clearing the root controller then lets
        // the tab tear down while the fixture still exists.
        closeAlerts();
        f.driver->window()->setRootViewController(nullptr);
        ScreenDriver::processEvents(10);
        f.tearDown();
    }

    void startsOnTheRecommendFormAndLoadsItsCity()
    {
        open();
        // Segment 0 is the recommend form: only its view and its send button are shown at start.
        QCOMPARE(screen->selectedSegment(), 0);
        QVERIFY(ScreenDriver::isShown(named(QStringLiteral("recommendView"))));
        QVERIFY(!ScreenDriver::isShown(named(QStringLiteral("orderView"))));
        QVERIFY(ScreenDriver::isShown(named(QStringLiteral("recommendButton"))));
        QVERIFY(!ScreenDriver::isShown(named(QStringLiteral("orderButton"))));
        // The home city reaches both forms' city labels.
        QCOMPARE(text(QStringLiteral("recommentCityLabel")), QStringLiteral("北京"));
        QCOMPARE(text(QStringLiteral("orderCityLabel")), QStringLiteral("北京"));

        // Districts with the account suffix, then the projects of the whole city without it.
        const FakeServer::Request districts = f.server->requests(kDistricts + QStringLiteral("北京")).value(0);
        // The district request carries checkAccount u1 from the signed-in broker; the project
        // request below must not carry it.
        QCOMPARE(districts.query.value("checkAccount"), QStringLiteral("u1"));
        const FakeServer::Request buildings = f.server->requests(kBuildings).value(0);
        QCOMPARE(buildings.query.value("city"), QStringLiteral("北京"));
        // An empty area asks for the projects of the whole city. The isRecommand key must be
        // present, whatever its value.
        QCOMPARE(buildings.query.value("area"), QStringLiteral(""));
        QVERIFY(buildings.query.contains("isRecommand"));
        QVERIFY(!buildings.query.contains("checkAccount"));
        QCOMPARE(MobileData::sharedInstance().allDistrictsArray().size(), 2);
        QCOMPARE(MobileData::sharedInstance().allDistrictsArray().at(1).toMap().value("id").toString(), QStringLiteral("12"));
        // The loaded projects fill only the recommend form's list; the booking list stays empty
        // until that form is shown.
        QCOMPARE(screen->buildingListArray().size(), 2);
        QVERIFY(screen->buildingListArray_order().isEmpty());

        // The booking form: its own list, the districts reloaded.
        f.server->clearRequests();
        selectSegment(1);
        QVERIFY(ScreenDriver::isShown(named(QStringLiteral("orderView"))));
        QVERIFY(ScreenDriver::isShown(named(QStringLiteral("orderButton"))));
        QVERIFY(!ScreenDriver::isShown(named(QStringLiteral("recommendButton"))));
        // Exactly one district request after the switch: showing the other form reloads the city
        // rather than reusing the earlier answer.
        QCOMPARE(f.server->requestCount(kDistricts + QStringLiteral("北京")), 1);
        QCOMPARE(screen->buildingListArray_order().size(), 2);
    }

    void checksStopAtTheFirstMissingField_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("withCity");
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<bool>("withDate");
        QTest::addColumn<QString>("alert");
        // Rows follow the order of the checks, and each stops at its first missing field. A name
        // of two blanks passes the name check, so that row reports the empty phone.
        QTest::newRow("nothing") << 0 << "" << "" << true << true << false << "请输入姓名";
        QTest::newRow("blank name, no phone") << 0 << "  " << "" << true << true << false << "请输入手机号码";
        // The phone must be exactly 11 characters long, so 10 and 12 both fail. "139 0000 00"
        // counts 3+1+4+1+2 = 11 characters with its blanks, passes, and reaches the city check.
        QTest::newRow("10 characters") << 0 << "张三" << "1390000000" << true << true << false << "请输入11位手机号码";
        QTest::newRow("12 characters") << 0 << "张三" << "139000000001" << true << true << false << "请输入11位手机号码";
        QTest::newRow("no city") << 0 << "张三" << "139 0000 00" << false << false << false << "请选择城市";
        QTest::newRow("no project") << 0 << "张三" << "13900000000" << true << false << false << "请选择楼盘";
        QTest::newRow("recommend complete") << 0 << "张三" << "13900000000" << true << true << false << "";
        // Here a date is picked but no project, so the project check comes before the date check.
        QTest::newRow("booking without project") << 1 << "张三" << "13900000000" << true << false << true << "请选择楼盘";
        QTest::newRow("booking without date") << 1 << "张三" << "13900000000" << true << true << false << "请选择日期";
        QTest::newRow("booking complete") << 1 << "张三" << "13900000000" << true << true << true << "";
    }
    void checksStopAtTheFirstMissingField()
    {
        QFETCH(int, form);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(bool, withCity);
        QFETCH(bool, withProject);
        QFETCH(bool, withDate);
        QFETCH(QString, alert);
        // An empty QString as home city leaves both forms without a city.
        open(withCity ? QStringLiteral("北京") : QString());
        // Without a hand-over, the booking rows switch forms by hand, because normally the
        // hand-over does the switch.
        if (withProject)
            handOver(form, QStringLiteral("北京"), building(QStringLiteral("b1"), QStringLiteral("阳光花园")));
        else if (form == 1)
            selectSegment(1);
        field(prefix(form) + QStringLiteral("NameText"))->setText(name);
        field(prefix(form) + QStringLiteral("ContactNumText"))->setText(phone);
        if (withDate)
            pickToday();
        f.server->clearRequests();
        click(prefix(form) + QStringLiteral("Button"));
        const QString path = form == 0 ? kRecommend : kOrder;
        // A complete form produces exactly one request, to its own form's path.
        if (alert.isEmpty()) {
            QVERIFY(f.server->waitForRequests(1));
            QCOMPARE(f.server->requestCount(path), 1);
        } else {
            ScreenDriver::processEvents(30);
            // A failed check shows a single alert with an empty title and one OK button, and
            // nothing is sent.
            QCOMPARE(f.driver->alerts().size(), 1);
            QCOMPARE(f.driver->topAlert().title, QStringLiteral(""));
            QCOMPARE(f.driver->topAlert().buttons, QStringList {"OK"});
            QCOMPARE(topAlert(), alert);
            QCOMPARE(f.server->requestCount(path), 0);
        }
    }

    void formIsSentAsTyped_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("recommend") << 0;
        QTest::newRow("booking") << 1;
    }
    void formIsSentAsTyped()
    {
        QFETCH(int, form);
        open();
        // The name and remarks contain blanks, &, =, + and ?. They must arrive decoded exactly as
        // typed, so they must be percent-encoded in the query rather than joined into it raw.
        const QString name = QStringLiteral("王 小&明=+");
        fillComplete(form, name, QStringLiteral("139-0000#00"));
        field(prefix(form) + QStringLiteral("RemarksText"))->setText(QStringLiteral("周末?看房&带孩子"));
        click(prefix(form) + QStringLiteral("Button"));
        QVERIFY(waitIdle());

        const FakeServer::Request sent = f.server->lastRequest();
        QCOMPARE(sent.path, form == 0 ? kRecommend : kOrder);
        QCOMPARE(sent.query.value("clientName"), name);
        QCOMPARE(sent.query.value("clientPhone"), QStringLiteral("139-0000#00"));
        QCOMPARE(sent.query.value("recommendedBuilding"), QStringLiteral("b1"));
        // brokerId is the id of the broker signed in by init.
        QCOMPARE(sent.query.value("brokerId"), QStringLiteral("u1"));
        QCOMPARE(sent.query.value(form == 0 ? "recommendMark" : "bespeakMark"), QStringLiteral("周末?看房&带孩子"));
        // Only the booking sends bespeakTime: today's date, as taken by pickToday.
        if (form == 1)
            QCOMPARE(sent.query.value("bespeakTime"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        else
            QVERIFY(!sent.query.contains("bespeakTime"));
        QVERIFY(!sent.query.contains("checkAccount"));
        // The raw target must not contain a literal "&明", which would appear if the name were put
        // into the query unescaped and split the parameter.
        QVERIFY(!sent.rawTarget.contains("&明"));
    }

    void answersOfASubmission_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<bool>("cleared");
        // Success is a result of true or 1. The alert then shows the form's own success text,
        // never the server's value.
        QTest::newRow("recommend true") << 0 << QByteArray(R"({"result":true})") << "推荐成功！" << true;
        QTest::newRow("recommend 1") << 0 << QByteArray(R"({"result":1,"value":"x"})") << "推荐成功！" << true;
        // A refused recommendation shows the server's value; without a value it shows the shared
        // failure text from ServerAnswer; with no result key it again shows the value.
        QTest::newRow("recommend refused") << 0 << QByteArray(R"({"result":false,"value":"客户已被推荐"})") << "客户已被推荐" << false;
        QTest::newRow("recommend 0 without value") << 0 << QByteArray(R"({"result":0})") << ServerAnswer::kFailedRequestText << false;
        QTest::newRow("recommend without result") << 0 << QByteArray(R"({"value":"稍后再试"})") << "稍后再试" << false;
        QTest::newRow("booking true") << 1 << QByteArray(R"({"result":true})") << "预约成功！" << true;
        // The booking form shows its own failure text even when the server sends a value.
        QTest::newRow("booking refused with value") << 1 << QByteArray(R"({"result":false,"value":"日期不对"})") << "提交失败" << false;
    }
    void answersOfASubmission()
    {
        QFETCH(int, form);
        QFETCH(QByteArray, body);
        QFETCH(QString, alert);
        QFETCH(bool, cleared);
        f.server->setAnswer(form == 0 ? kRecommend : kOrder, body);
        open();
        // Something in the other form too.
        field(prefix(1 - form) + QStringLiteral("NameText"))->setText(QStringLiteral("李四"));
        fillComplete(form);
        field(prefix(form) + QStringLiteral("RemarksText"))->setText(QStringLiteral("备注"));
        // The date is read before sending, so it can be compared after the form is cleared.
        const QString date = text(QStringLiteral("selectedDateLabel"));
        click(prefix(form) + QStringLiteral("Button"));
        QVERIFY(waitIdle());
        QCOMPARE(f.driver->alerts().size(), 1);
        QCOMPARE(topAlert(), alert);
        closeAlerts();

        // After a success every listed field of both forms is empty. After a failure they are only
        // read; the sending form's kept values are checked below.
        const QStringList fields {"NameText", "ContactNumText", "AreaLabel", "BuildingName", "RemarksText"};
        for (int which : {0, 1}) {
            for (const QString &name : fields) {
                const QString shown = text(prefix(which) + name);
                if (cleared)
                    QVERIFY2(shown.isEmpty(), qPrintable(prefix(which) + name));
            }
        }
        // The city labels of both forms are emptied on success and kept on failure.
        QCOMPARE(text(QStringLiteral("recommentCityLabel")).isEmpty(), cleared);
        QCOMPARE(text(QStringLiteral("orderCityLabel")).isEmpty(), cleared);
        // The booking date and the district titles stay.
        QCOMPARE(text(QStringLiteral("selectedDateLabel")), date);
        QCOMPARE(text(QStringLiteral("areaTitle_recommend")), QStringLiteral("区"));
        if (!cleared) {
            QCOMPARE(text(prefix(form) + QStringLiteral("NameText")), QStringLiteral("张三"));
            QCOMPARE(text(prefix(form) + QStringLiteral("BuildingName")), QStringLiteral("阳光花园"));
            return;
        }
        // The next submission: name first, then (name and phone typed) the city.
        click(prefix(form) + QStringLiteral("Button"));
        QCOMPARE(topAlert(), QStringLiteral("请输入姓名"));
        closeAlerts();
        field(prefix(form) + QStringLiteral("NameText"))->setText(QStringLiteral("张三"));
        field(prefix(form) + QStringLiteral("ContactNumText"))->setText(QStringLiteral("13900000000"));
        click(prefix(form) + QStringLiteral("Button"));
        QCOMPARE(topAlert(), QStringLiteral("请选择城市"));
        closeAlerts();
        // Switching forms asks the lists of the empty city: with an empty
        // text, never "(null)".
        f.server->clearRequests();
        // Switching to the other form and back starts the list loads for a city that is now empty.
        selectSegment(1 - form);
        selectSegment(form);
        QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount() > 0; }));
        ScreenDriver::processEvents(50);
        // Each target is percent-decoded before the search, so an encoded "(null)" would be caught
        // as well.
        for (const FakeServer::Request &r : f.server->requests())
            QVERIFY2(!QUrl::fromPercentEncoding(r.rawTarget).contains(QStringLiteral("(null)")), r.rawTarget.constData());
    }

    void failedSubmissionKeepsTheFormSilently()
    {
        // The connection is dropped instead of answered, so the submission fails at the transport
        // level.
        f.server->setDropConnection(kRecommend);
        open();
        fillComplete(0);
        click(QStringLiteral("recommendButton"));
        QVERIFY(f.server->waitForRequests(1));
        QVERIFY(waitIdle());
        // A dropped request shows no alert, and the typed name and project stay for another try.
        QVERIFY(f.driver->alerts().isEmpty());
        QCOMPARE(text(QStringLiteral("recommendNameText")), QStringLiteral("张三"));
        QCOMPARE(text(QStringLiteral("recommendBuildingName")), QStringLiteral("阳光花园"));
    }

    void guestSignsInFirstThenTheFormGoesOut_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("fromWhere");
        QTest::newRow("recommend") << 0 << "loginFromRecommend";
        QTest::newRow("booking") << 1 << "loginFromOrder";
    }
    void guestSignsInFirstThenTheFormGoesOut()
    {
        QFETCH(int, form);
        QFETCH(QString, fromWhere);
        // An empty phone number marks the user as a guest, even though a token is set.
        MobileData::sharedInstance().setTelNum(QStringLiteral("")); // a guest
        MobileData::sharedInstance().setUserToken(QStringLiteral("g1"));
        // The sign-in answer gives the broker id b7, which the pending form must then send as
        // brokerId.
        f.server->setAnswer(kBrokerLogin, R"({"result":1,"objValue":{"id":"b7","mphone":"13800000001","brokerType":"0","isAgreed":1,"approveState":"2"}})");
        open();
        fillComplete(form);
        const QString path = form == 0 ? kRecommend : kOrder;

        // A guest's submission opens the sign-in screen, whose fromWhere names the form, and sends
        // no form request yet.
        click(prefix(form) + QStringLiteral("Button"));
        auto *login = f.driver->window()->findChild<LoginViewController *>();
        QVERIFY(login);
        QCOMPARE(login->fromWhere(), fromWhere);
        QCOMPARE(f.server->requestCount(path), 0);

        // Signing in sends the form as it is, without asking again.
        f.driver->findAll<TextField>();
        // The sign-in fields are found by their placeholder texts rather than by object name.
        for (TextField *t : f.driver->findAll<TextField>()) {
            if (t->placeholderText() == QStringLiteral("请输入账号"))
                t->setText(QStringLiteral("13800000001"));
            if (t->placeholderText() == QStringLiteral("请输入登录密码"))
                t->setText(QStringLiteral("pw"));
        }
        QWidget *loginButton = f.driver->findByName(QStringLiteral("loginButton"));
        QVERIFY(loginButton);
        f.driver->click(loginButton);
        // After sign-in the pending form goes out once, unchanged except for the new brokerId b7,
        // and shows its single answer alert.
        QVERIFY(ScreenDriver::waitUntil([&] { return f.server->requestCount(path) == 1; }));
        QVERIFY(waitIdle());
        const FakeServer::Request sent = f.server->requests(path).value(0);
        QCOMPARE(sent.query.value("clientName"), QStringLiteral("张三"));
        QCOMPARE(sent.query.value("brokerId"), QStringLiteral("b7"));
        QCOMPARE(sent.query.value("recommendedBuilding"), QStringLiteral("b1"));
        QCOMPARE(f.driver->alerts().size(), 1);

        // A later sign-in that this tab did not ask for sends nothing.
        closeAlerts();
        // Both notifications are posted without a pending submission. The total must stay at the
        // one request already sent, so the first send used up the pending state.
        NotificationCenter::defaultCenter().postNotification(QStringLiteral("requestRecommend"));
        NotificationCenter::defaultCenter().postNotification(QStringLiteral("requestOrder"));
        ScreenDriver::processEvents(50);
        QCOMPARE(f.server->requestCount(kRecommend) + f.server->requestCount(kOrder), 1);
    }

    void handOverFillsTheForm_data()
    {
        QTest::addColumn<QVariantMap>("object");
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("project");
        // A project detail hands over a project, its district name 朝阳 and the city 上海.
        const QVariantMap detail {{"jumpType", "jumpType_recommend"}, {"name", "阳光花园"}, {"buildingId", "b1"},
                                  {"area", "朝阳"}, {"city", "上海"}};
        QTest::newRow("detail, recommend") << detail << 0 << "上海" << "朝阳" << "阳光花园";
        QVariantMap order = detail;
        order.insert("jumpType", "jumpType_order");
        QTest::newRow("detail, booking") << order << 1 << "上海" << "朝阳" << "阳光花园";
        // The home tab sends only jumpType and city, with no project and no area, so both texts
        // must stay empty.
        QTest::newRow("home, booking") << QVariantMap {{"jumpType", "jumpType_order"}, {"city", "上海"}} << 1 << "上海"
                                       << "" << "";
    }
    void handOverFillsTheForm()
    {
        QFETCH(QVariantMap, object);
        QFETCH(int, segment);
        QFETCH(QString, city);
        QFETCH(QString, area);
        QFETCH(QString, project);
        // The hand-over moves to 上海, which needs its own district answer.
        f.server->setAnswer(kDistricts + QStringLiteral("上海"), R"({"result":1,"objValue":[{"id":"31","name":"浦东"}]})");
        open();
        // An earlier pick in the booking form must not travel with a hand-over without a project.
        selectSegment(1);
        pickBuilding(1, QStringLiteral("海淀新城"));
        f.server->clearRequests();
        MobileData::sharedInstance().setSelectedDistrictId(QStringLiteral("12"));
        MobileData::sharedInstance().setSelectedBuilding(building(QStringLiteral("b1"), QStringLiteral("阳光花园")));
        NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeRecommondHomeTab_notification"), object);
        QVERIFY(waitIdle());

        QCOMPARE(screen->selectedSegment(), segment);
        QVERIFY(ScreenDriver::isShown(named(prefix(segment) + QStringLiteral("View"))));
        QCOMPARE(text(segment == 0 ? QStringLiteral("recommentCityLabel") : QStringLiteral("orderCityLabel")), city);
        QCOMPARE(text(prefix(segment) + QStringLiteral("AreaLabel")), area);
        QCOMPARE(text(prefix(segment) + QStringLiteral("BuildingName")), project);
        // The district title stays 区 after a hand-over, even when it brings a district name.
        QCOMPARE(text(QStringLiteral("areaTitle_") + prefix(segment)), QStringLiteral("区"));
        // buildingId follows the notification. For the home row the key is missing, so both sides
        // read as an empty string.
        QCOMPARE(screen->buildingId(), object.value("buildingId").toString());
        // The form's city is reloaded, the district id stays as it was.
        QCOMPARE(f.server->requestCount(kDistricts + city), 1);
        QCOMPARE(f.server->requests(kBuildings).value(0).query.value("city"), city);
        QCOMPARE(f.server->requests(kBuildings).value(0).query.value("area"), QStringLiteral("12"));

        field(prefix(segment) + QStringLiteral("NameText"))->setText(QStringLiteral("张三"));
        field(prefix(segment) + QStringLiteral("ContactNumText"))->setText(QStringLiteral("13900000000"));
        if (segment == 1)
            pickToday();
        click(prefix(segment) + QStringLiteral("Button"));
        // The home row brings no project, so sending stops at the project check.
        if (project.isEmpty()) {
            QCOMPARE(topAlert(), QStringLiteral("请选择楼盘"));
            return;
        }
        QVERIFY(waitIdle());
        QCOMPARE(f.server->requests(segment == 0 ? kRecommend : kOrder).value(0).query.value("recommendedBuilding"),
                 QStringLiteral("b1"));
    }

    void eachFormSendsTheProjectItShows()
    {
        open();
        // Each form keeps its own project. After the booking pick the shared selected building is
        // 202, yet the recommend form still sends b1.
        pickBuilding(0, QStringLiteral("阳光花园"));
        selectSegment(1);
        pickBuilding(1, QStringLiteral("海淀新城"));
        QCOMPARE(MobileData::sharedInstance().selectedBuilding().value("id").toInt(), 202);
        selectSegment(0);
        field(QStringLiteral("recommendNameText"))->setText(QStringLiteral("张三"));
        field(QStringLiteral("recommendContactNumText"))->setText(QStringLiteral("13900000000"));
        click(QStringLiteral("recommendButton"));
        QVERIFY(waitIdle());
        QCOMPARE(f.server->requests(kRecommend).value(0).query.value("recommendedBuilding"), QStringLiteral("b1"));
        closeAlerts();

        // The booking form's project is emptied by a district choice: a
        // resumed booking then sends no project at all.
        selectSegment(1);
        // Choosing 朝阳 in the booking form's district picker empties that form's project label.
        click(QStringLiteral("orderAreaButton"));
        f.driver->clickText(QStringLiteral("朝阳"));
        QVERIFY(waitIdle());
        QCOMPARE(text(QStringLiteral("orderBuildingName")), QStringLiteral(""));
        // requestOrder is called directly, skipping the checks, and sends the emptied project as
        // an empty recommendedBuilding.
        screen->requestOrder();
        QVERIFY(waitIdle());
        QCOMPARE(f.server->requests(kOrder).value(0).query.value("recommendedBuilding"), QStringLiteral(""));
    }

    void cityChoiceEmptiesAndReloads_data()
    {
        QTest::addColumn<int>("form");
        // form is the form whose city button is pressed; shown is the form visible when the new
        // city is announced.
        QTest::addColumn<int>("shown");
        QTest::newRow("recommend city, recommend shown") << 0 << 0;
        QTest::newRow("booking city, booking shown") << 1 << 1;
        QTest::newRow("recommend city, booking shown") << 0 << 1;
    }
    void cityChoiceEmptiesAndReloads()
    {
        QFETCH(int, form);
        QFETCH(int, shown);
        f.server->setAnswer(kDistricts + QStringLiteral("上海"), R"({"result":1,"objValue":[{"id":"31","name":"浦东"}]})");
        open();
        // Both forms get the city 北京 and project b1, and then the district 海淀 each, so the checks
        // below can tell which form was emptied.
        handOver(0, QStringLiteral("北京"), building(QStringLiteral("b1"), QStringLiteral("阳光花园")));
        handOver(1, QStringLiteral("北京"), building(QStringLiteral("b1"), QStringLiteral("阳光花园")));
        // Districts chosen in both forms.
        for (int which : {0, 1}) {
            selectSegment(which);
            click(prefix(which) + QStringLiteral("AreaButton"));
            QVERIFY(f.driver->clickText(QStringLiteral("海淀")));
            QVERIFY(waitIdle());
        }
        selectSegment(form);
        click(prefix(form) + QStringLiteral("CityButton"));
        // The city chooser comes up, marking the form's city.
        ChangeCityViewController *chooser = nullptr;
        QVERIFY(ScreenDriver::waitUntil([&] {
            // The city chooser is presented from the tab controller, not from the recommend
            // screen.
            chooser = qobject_cast<ChangeCityViewController *>(tabs->presentedViewController());
            return chooser != nullptr;
        }));
        // The chooser must be opened with a fromPage other than kFromHome and kFromBuildingList.
        QVERIFY(chooser->fromPage() != ChangeCityViewController::kFromHome
                && chooser->fromPage() != ChangeCityViewController::kFromBuildingList);
        f.server->clearRequests();
        if (shown != form) {
            // The chooser was left without a choice; the other form is shown
            // when a choice is announced later.
            chooser->backClicked();
            QVERIFY(ScreenDriver::waitUntil([&] { return !tabs->presentedViewController(); }));
            selectSegment(shown);
            f.server->clearRequests();
            MobileData::sharedInstance().setSelectedCityString(QStringLiteral("上海"));
            NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeIntentCityLabel"));
        } else {
            // A tap on the tile of the new city.
            QWidget *tile = nullptr;
            // The tile is found by its city name among every city cell in the window.
            for (ChangeCityCollCell *cell : f.driver->findAll<ChangeCityCollCell>())
                if (cell->lblCityName->text() == QStringLiteral("上海"))
                    tile = cell;
            QVERIFY(tile);
            f.driver->click(tile);
            QVERIFY(ScreenDriver::waitUntil([&] { return !tabs->presentedViewController(); }));
        }
        QVERIFY(waitIdle());

        const MobileData &data = MobileData::sharedInstance();
        // Only the pressed form's city and district change, while both project labels are emptied
        // and that form's district title goes blank.
        QCOMPARE(screen->selectedSegment(), form);
        QCOMPARE(text(form == 0 ? QStringLiteral("recommentCityLabel") : QStringLiteral("orderCityLabel")), QStringLiteral("上海"));
        QCOMPARE(text(form == 0 ? QStringLiteral("orderCityLabel") : QStringLiteral("recommentCityLabel")), QStringLiteral("北京"));
        QCOMPARE(text(prefix(form) + QStringLiteral("AreaLabel")), QStringLiteral(""));
        QCOMPARE(text(prefix(1 - form) + QStringLiteral("AreaLabel")), QStringLiteral("海淀"));
        QCOMPARE(text(QStringLiteral("recommendBuildingName")), QStringLiteral(""));
        QCOMPARE(text(QStringLiteral("orderBuildingName")), QStringLiteral(""));
        QCOMPARE(text(QStringLiteral("areaTitle_") + prefix(form)), QStringLiteral(""));
        // The shared city string is emptied once used, and the district id is cleared while the
        // district name 海淀 stays.
        QCOMPARE(data.selectedCityString(), QStringLiteral(""));
        QCOMPARE(data.selectedDistrictId(), QStringLiteral(""));
        QCOMPARE(data.selectedDistrictName(), QStringLiteral("海淀"));
        // One district load and one whole-city project load follow for 上海.
        QCOMPARE(f.server->requestCount(kDistricts + QStringLiteral("上海")), 1);
        const FakeServer::Request projects = f.server->requests(kBuildings).value(0);
        QCOMPARE(projects.query.value("city"), QStringLiteral("上海"));
        QCOMPARE(projects.query.value("area"), QStringLiteral(""));

        // A choice announced while no city button was pressed still empties the projects.
        handOver(form, QStringLiteral("上海"), building(QStringLiteral("b1"), QStringLiteral("阳光花园")));
        MobileData::sharedInstance().setSelectedCityString(QStringLiteral("广州"));
        NotificationCenter::defaultCenter().postNotification(QStringLiteral("changeIntentCityLabel"));
        QCOMPARE(text(prefix(form) + QStringLiteral("BuildingName")), QStringLiteral(""));
        QCOMPARE(text(form == 0 ? QStringLiteral("recommentCityLabel") : QStringLiteral("orderCityLabel")), QStringLiteral("上海"));
        QCOMPARE(data.selectedCityString(), QStringLiteral("广州"));
    }

    void districtOverlay()
    {
        open();
        handOver(0, QStringLiteral("北京"), building(QStringLiteral("b1"), QStringLiteral("阳光花园")));
        click(QStringLiteral("recommendAreaButton"));
        QPointer<ChooseDistrictViewController> chooser = f.driver->window()->findChild<ChooseDistrictViewController *>();
        QVERIFY(chooser);
        QVERIFY(ScreenDriver::isShown(chooser->view()));
        // The overlay covers the whole 320 by 568 window, and its list takes the lower half, 284
        // high from y 284.
        QCOMPARE(chooser->view()->geometry(), QRect(0, 0, 320, 568));
        QCOMPARE(chooser->districtScrollView()->geometry(), QRect(0, 284, 320, 284));
        QStringList rows;
        for (Label *label : chooser->districtScrollView()->findChildren<Label *>(QStringLiteral("districtName")))
            rows << label->text();
        // 不限 comes first, then the loaded districts in the server's order.
        QCOMPARE(rows, (QStringList {"不限", "朝阳", "海淀"}));

        // A touch on the dimmed area closes it without a choice.
        f.driver->click(chooser->view(), QPoint(160, 100));
        QVERIFY(waitGone(chooser));
        QCOMPARE(text(QStringLiteral("recommendAreaLabel")), QStringLiteral(""));
        QCOMPARE(text(QStringLiteral("recommendBuildingName")), QStringLiteral("阳光花园"));

        // A district: marked next time, empties the project, loads its projects.
        f.server->clearRequests();
        click(QStringLiteral("recommendAreaButton"));
        QVERIFY(f.driver->clickText(QStringLiteral("海淀")));
        QVERIFY(waitIdle());
        QCOMPARE(text(QStringLiteral("recommendAreaLabel")), QStringLiteral("海淀"));
        QCOMPARE(text(QStringLiteral("areaTitle_recommend")), QStringLiteral(""));
        QCOMPARE(text(QStringLiteral("recommendBuildingName")), QStringLiteral(""));
        QCOMPARE(MobileData::sharedInstance().selectedDistrictId(), QStringLiteral("12"));
        QCOMPARE(f.server->requests(kBuildings).value(0).query.value("area"), QStringLiteral("12"));
        // Picking a district loads that district's projects (area 12) without reloading the
        // district list.
        QCOMPARE(f.server->requestCount(kDistricts + QStringLiteral("北京")), 0);

        click(QStringLiteral("recommendAreaButton"));
        chooser = f.driver->window()->findChild<ChooseDistrictViewController *>();
        // On reopening, only the chosen district's row carries the marking colour.
        for (Label *label : chooser->districtScrollView()->findChildren<Label *>(QStringLiteral("districtName")))
            QCOMPARE(label->textColor() == QColor(27, 186, 21), label->text() == QStringLiteral("海淀"));

        // The list replaced while the picker is open: a row stands for what it shows.
        MobileData::sharedInstance().allDistrictsArray() = {QVariantMap {{"id", "99"}, {"name", "别处"}}};
        f.server->clearRequests();
        QVERIFY(f.driver->clickText(QStringLiteral("朝阳")));
        QVERIFY(waitIdle());
        QCOMPARE(text(QStringLiteral("recommendAreaLabel")), QStringLiteral("朝阳"));
        QCOMPARE(MobileData::sharedInstance().selectedDistrictId(), QStringLiteral("11"));

        // "不限": the whole city.
        click(QStringLiteral("recommendAreaButton"));
        f.server->clearRequests();
        QVERIFY(f.driver->clickText(QStringLiteral("不限")));
        QVERIFY(waitIdle());
        // 不限 is shown as the label text but clears the district id, so the projects are asked with
        // an empty area.
        QCOMPARE(text(QStringLiteral("recommendAreaLabel")), QStringLiteral("不限"));
        QCOMPARE(MobileData::sharedInstance().selectedDistrictId(), QStringLiteral(""));
        QCOMPARE(f.server->requests(kBuildings).value(0).query.value("area"), QStringLiteral(""));
    }

    void districtButtonNeedsACity()
    {
        // With no city in either form, the district button shows a Tip! alert and opens no
        // overlay.
        open(QString());
        click(QStringLiteral("recommendAreaButton"));
        QCOMPARE(f.driver->topAlert().title, QStringLiteral("Tip!"));
        QCOMPARE(topAlert(), QStringLiteral("please choose a city first!"));
        QVERIFY(!f.driver->window()->findChild<ChooseDistrictViewController *>());
        closeAlerts();
        // The other form's city is enough.
        handOver(1, QStringLiteral("北京"), {});
        selectSegment(0);
        click(QStringLiteral("recommendAreaButton"));
        QVERIFY(f.driver->window()->findChild<ChooseDistrictViewController *>());
        QVERIFY(f.driver->alerts().isEmpty());
    }

    void failedDistrictListLoadsNoProjects()
    {
        // When the district load fails, no project load follows, so the project list stays empty.
        f.server->setDropConnection(kDistricts + QStringLiteral("北京"));
        open();
        QVERIFY(MobileData::sharedInstance().allDistrictsArray().isEmpty());
        QCOMPARE(f.server->requestCount(kBuildings), 0);
        QVERIFY(screen->buildingListArray().isEmpty());
        // The district picker then offers only "不限".
        click(QStringLiteral("recommendAreaButton"));
        auto *chooser = f.driver->window()->findChild<ChooseDistrictViewController *>();
        // With no districts loaded, the picker lists only the 不限 row.
        QCOMPARE(chooser->districtScrollView()->findChildren<Label *>(QStringLiteral("districtName")).size(), 1);
    }

    void projectPopup()
    {
        // Before the list has arrived: only the blank row, which does nothing.
        FakeServer::Answer slow;
        slow.body = kBeijingBuildings;
        slow.delayMs = 400;
        f.server->setAnswer(kBuildings, slow);
        MobileData::sharedInstance().setHomeSelectedCity(QStringLiteral("北京"));
        // The tab is built by hand instead of with open, whose idle wait would let the delayed
        // answer arrive first.
        screen = new RecommondHomeViewController;
        tabs = new platform::TabBarController;
        tabs->setViewControllers({screen});
        f.driver->window()->setRootViewController(tabs);
        // The two requests are the districts and the projects.
        QVERIFY(f.server->waitForRequests(2));
        screen->addBuilding();
        ScreenDriver::processEvents();
        QPointer<RecommendBuildingListViewController> picker = RecommendBuildingListViewController::activeBuildingPicker();
        QVERIFY(picker);
        // The picker is parented to the window, and its list takes the lower half like the
        // district overlay.
        QCOMPARE(picker->parentWidget(), f.driver->window());
        QCOMPARE(picker->buildingListtableView()->geometry(), QRect(0, 284, 320, 284));
        // Before the data arrives the list holds a single blank row. Tapping it neither closes the
        // picker nor stores a building.
        QCOMPARE(picker->buildingListtableView()->numberOfRowsInSection(0), 1);
        f.driver->click(picker->buildingListtableView()->visibleCells().value(0));
        QVERIFY(picker);
        QVERIFY(MobileData::sharedInstance().selectedBuilding().isEmpty());
        f.driver->click(picker, QPoint(160, 100));
        QVERIFY(waitGone(picker));
        QVERIFY(waitIdle());

        // With the list: names, the current one ticked, a pick fills the form.
        handOver(0, QStringLiteral("北京"), building(QStringLiteral("b1"), QStringLiteral("阳光花园")));
        click(QStringLiteral("recommendBuildingButton"));
        picker = RecommendBuildingListViewController::activeBuildingPicker();
        QCOMPARE(picker->selectedBuildName(), QStringLiteral("阳光花园"));
        // Three rows once the two projects have arrived, and exactly one of them is ticked: the
        // current 阳光花园.
        QCOMPARE(picker->buildingListtableView()->numberOfRowsInSection(0), 3);
        const auto cells = picker->buildingListtableView()->visibleCells();
        int ticked = 0;
        for (platform::TableViewCell *cell : cells)
            if (cell->accessoryType() == platform::TableViewCell::AccessoryType::Checkmark)
                ++ticked;
        QCOMPARE(ticked, 1);
        // A pick fills the form's label and stores record 202. The static accessor is cleared at
        // once, while the picker itself is deleted later.
        QVERIFY(f.driver->clickText(QStringLiteral("海淀新城")));
        QCOMPARE(text(QStringLiteral("recommendBuildingName")), QStringLiteral("海淀新城"));
        QCOMPARE(MobileData::sharedInstance().selectedBuilding().value("id").toInt(), 202);
        QVERIFY(!RecommendBuildingListViewController::activeBuildingPicker());
        QVERIFY(waitGone(picker));
    }

    void datePicker()
    {
        open();
        selectSegment(1);
        // Done gives today's date, Cancel keeps the shown date, and Clear empties it.
        pickToday();
        QCOMPARE(text(QStringLiteral("selectedDateLabel")), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        // Waits until the date picker view is gone before the button is tapped again, so a picker
        // on its way out is not found instead of the new one.
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->window()->findChild<MaxDatePickView *>(); }));
        click(QStringLiteral("selectDateButton"));
        QVERIFY(f.driver->clickText(QStringLiteral("取消")));
        ScreenDriver::processEvents();
        QVERIFY(!text(QStringLiteral("selectedDateLabel")).isEmpty());
        QVERIFY(ScreenDriver::waitUntil([&] { return !f.driver->window()->findChild<MaxDatePickView *>(); }));
        click(QStringLiteral("selectDateButton"));
        QVERIFY(f.driver->clickText(QStringLiteral("清除")));
        ScreenDriver::processEvents();
        QCOMPARE(text(QStringLiteral("selectedDateLabel")), QStringLiteral(""));
    }

    void contactsFromTheAddressBook_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        // The +86 prefix and dashes are dropped, and only the first number of a card is used. The
        // +1 number loses its + but keeps its blanks, brackets stay, and a card without a number
        // gives empty text.
        QTest::newRow("+86 and dashes") << 0 << "王小明" << "王小明" << "13800138000";
        QTest::newRow("+86 only") << 1 << "李四" << "李四" << "13900139000";
        QTest::newRow("dashes only") << 0 << "赵六" << "赵六" << "13700137000";
        // The picker lists the family and given names, and the form's name field adds the middle
        // name too.
        QTest::newRow("other prefix keeps blanks") << 0 << "SmithJohn" << "SmithJohnPaul" << "1 415 555 0100";
        QTest::newRow("brackets stay") << 1 << "周七" << "周七" << "(010) 6255 1234";
        QTest::newRow("no phone") << 0 << "孙八" << "孙八" << "";
    }
    void contactsFromTheAddressBook()
    {
        QFETCH(int, form);
        QFETCH(QString, person);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        const QString path = f.driver->dataPath() + QStringLiteral("/contacts.vcf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Six cards, matching the six people counted below.
        file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:王;小明;;;\r\nTEL;TYPE=HOME:+86138-0013-8000\r\nTEL;TYPE=CELL:13000000000\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nN:李;四;;;\r\nTEL;TYPE=CELL:+8613900139000\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nN:赵;六;;;\r\nTEL;TYPE=CELL:137-0013-7000\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;John;Paul;;\r\nTEL;TYPE=WORK:+1 415 555 0100\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nN:周;七;;;\r\nTEL;TYPE=WORK:(010) 6255 1234\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nN:孙;八;;;\r\nEND:VCARD\r\n");
        file.close();
        // The address book reads its file from the path stored under kFilePathKey.
        platform::Config::instance().setValue(QString::fromLatin1(platform::AddressBook::kFilePathKey), path);
        open();
        if (form == 1)
            selectSegment(1);
        // "old" in the phone field shows that a pick replaces it, even with empty text.
        field(prefix(form) + QStringLiteral("ContactNumText"))->setText(QStringLiteral("old"));

        click(prefix(form) + QStringLiteral("ContactButton"));
        QPointer<platform::PeoplePickerNavigationController> picker =
            f.driver->window()->findChild<platform::PeoplePickerNavigationController *>();
        QVERIFY(picker);
        QVERIFY(ScreenDriver::waitUntil([&] { return picker->isLoaded(); }));
        ScreenDriver::processEvents();
        QCOMPARE(picker->people().size(), 6);
        QVERIFY(f.driver->clickText(person));
        QVERIFY(waitGone(picker));
        QCOMPARE(text(prefix(form) + QStringLiteral("NameText")), name);
        QCOMPARE(text(prefix(form) + QStringLiteral("ContactNumText")), phone);
        // The other form's name stays empty, so the contact reaches only the shown form.
        QCOMPARE(text(prefix(1 - form) + QStringLiteral("NameText")), QStringLiteral(""));
    }

    void addressBookRequestsGoToTheShownForm()
    {
        open();
        selectSegment(1);
        field(QStringLiteral("orderNameText"))->setText(QStringLiteral("原来"));
        // A form view asks for a contact: the picker opens; cancelling changes nothing.
        NotificationCenter::defaultCenter().postNotification(QStringLiteral("showAddressBook_notification"),
                                                             {{QStringLiteral("type"), QStringLiteral("recommend")}});
        QPointer<platform::PeoplePickerNavigationController> picker =
            f.driver->window()->findChild<platform::PeoplePickerNavigationController *>();
        QVERIFY(picker);
        QVERIFY(f.driver->clickText(QStringLiteral("取消")));
        QVERIFY(waitGone(picker));
        QCOMPARE(text(QStringLiteral("orderNameText")), QStringLiteral("原来"));
        // The personal contact list hands over its texts unchanged.
        screen->personalContactSelectedName(QStringLiteral("钱九"), QStringLiteral("+86-1"));
        QCOMPARE(text(QStringLiteral("orderNameText")), QStringLiteral("钱九"));
        QCOMPARE(text(QStringLiteral("orderContactNumText")), QStringLiteral("+86-1"));
        QCOMPARE(text(QStringLiteral("recommendNameText")), QStringLiteral(""));
    }

    void remarksMoveTheScreen_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("shift");
        // Focusing the remarks lifts the screen's view by a per-form amount, measured from its
        // resting y.
        QTest::newRow("recommend") << 0 << 70;
        QTest::newRow("booking") << 1 << 110;
    }
    void remarksMoveTheScreen()
    {
        QFETCH(int, form);
        QFETCH(int, shift);
        open();
        if (form == 1)
            selectSegment(1);
        const int restY = screen->view()->y();
        TextField *remarks = field(prefix(form) + QStringLiteral("RemarksText"));
        f.driver->click(remarks);
        ScreenDriver::processEvents();
        QCOMPARE(screen->view()->y(), restY - shift);
        // A touch elsewhere ends the editing.
        f.driver->click(named(prefix(form) + QStringLiteral("NameText")));
        ScreenDriver::processEvents();
        QCOMPARE(screen->view()->y(), restY);
    }
};

QTEST_MAIN(RecommendTest)
#include "tst_recommend.moc"
