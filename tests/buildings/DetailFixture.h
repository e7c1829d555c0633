/*
 * Fixture and JSON helpers for the building detail screen. They provide the paths of the endpoints
 * the detail calls, a sample detail record, and envelope, which wraps a value in the server's
 * result/objValue/value answer. setUp serves three PNGs under /pic/, a detail answer built from
 * sampleRecord with the server's base URL, and an isCollect answer of 0, and turns on URL
 * recording. openFromList and openFromHome open detail 301 either over a plain host or pushed on a
 * new navigation controller; both then call waitLoaded, which waits until both requests are made
 * and no progress HUD is visible. named, text and press reach the detail window's widgets by
 * object name.
 */
#pragma once

#include "buildings/BuildDetailNoTabViewController.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/ScrollView.h"
#include "platform/UrlOpener.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "shell/ShellFixture.h"
#include "support/PostRecorder.h"
#include "support/PngSample.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtTest>

inline const QString kDetailPath = QStringLiteral("/broker/rest/building/queryBuildingInfo");
inline const QString kIsCollectPath = QStringLiteral("/broker/rest/building/isCollect");
inline const QString kAddCollectPath = QStringLiteral("/broker/rest/building/addCollect");
inline const QString kSharePath = QStringLiteral("/broker/rest/share/entrance");
inline const QString kSharePointsPath = QStringLiteral("/broker/rest/broker/addShareIntegral");
inline const QString kHouseTypePath = QStringLiteral("/broker/rest/building/queryBuildingHouseType");

// Text that is not a JSON object gives an empty QJsonObject, since a failed parse yields a null
// document.
inline QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// A detail record as the server sends it, with two banner photos (a null
// attachment before them) and house types between entries of other kinds.
inline QJsonObject sampleRecord(const QString &pictureBase)
{
    // The items give sourceType both as a string and as a number, and include a house type with a
    // null attach and one with a null houseType; of the three sourceType 2 entries, the first has
    // a null attach, leaving b1 and b2.
    QByteArray text =
        R"({"id":"301","name":"金鸡湖壹号","area":"工业园区","city":"苏州",)"
        R"("salePoint":"湖景大宅","discount":"认筹享98折","price":"32000","pricePerSuiteScope":"380-520",)"
        R"("ratio":"3000元/套","recommendedNum":128,"bespeakNum":"56","discountEndTime":"2024-06-30",)"
        R"("saleStartAt":"2024-03-18","characteristic":"湖景、地铁","buildingType":"住宅、公寓",)"
        R"("fitmentLevelName":"精装修","buildingArea":"89-143㎡","propertyRightsName":"70年","greeningRate":"35%",)"
        R"("propertyCompany":"园区物业","deliveryTime":"2025-12-31","address":"星湖街888号","trafficCfg":"地铁1号线",)"
        R"("hotline":"0512-66660000","addressX":"120.7136","addressY":"31.3152",)"
        R"("items":[{"sourceType":"2","attach":null},)"
        R"({"sourceType":"2","attach":{"uname":"BASE/pic/b1.png"}},)"
        R"({"sourceType":"3","id":"h1","houseType":"A1","houseTypeArea":"128㎡","houseTypeDesc":"三室两厅","attach":{"uname":"BASE/pic/h1.png"}},)"
        R"({"sourceType":"1","attach":{"uname":"BASE/pic/x.png"}},)"
        R"({"sourceType":"2","attach":{"uname":"BASE/pic/b2.png"}},)"
        R"({"sourceType":3,"id":"h2","houseType":"B2","attach":null},)"
        R"({"sourceType":"3","id":"h3","houseType":null}]})";
    // Every BASE becomes pictureBase, so each uname is the server's base URL followed by its /pic/
    // path; setUp serves b1, b2 and h1 there but not x.
    text.replace("BASE", pictureBase.toUtf8());
    return json(text);
}

inline QByteArray envelope(const QJsonValue &objValue, int result = 1, const QString &value = QString())
{
    QJsonObject o;
    o.insert(QStringLiteral("result"), result);
    o.insert(QStringLiteral("objValue"), objValue);
    // value is added only when the argument is non-null: the default QString() leaves it out,
    // while an empty QStringLiteral would send "value":"". envelope(0) gives
    // {"result":1,"objValue":0}.
    if (!value.isNull())
        o.insert(QStringLiteral("value"), value);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
// The detail opened from a list (slid in over a plain host screen) or from
// the home tab (pushed), against the fake server.
struct DetailFixture : ShellFixture
{
    // tearDown deletes whatever these still point at; a QPointer whose object is gone yields null,
    // and deleting null does nothing, so a test may use either opener or neither.
    QPointer<platform::ViewController> host;
    QPointer<platform::NavigationController> homeNavigation;
    QPointer<BuildDetailNoTabViewController> detail;
    std::unique_ptr<PostRecorder> recorder;

    void setUp()
    {
        ShellFixture::setUp();
        becomeGuest();
        // URL opening is recorded and the record cleared, so a test sees only the URLs opened
        // during it; recording is switched off again in tearDown.
        platform::UrlOpener::setRecording(true);
        platform::UrlOpener::clearOpenedUrls();
        recorder = std::make_unique<PostRecorder>(QStringList{
            "changeTabSelected_notification", "hiddenSystemTabbar_notification", "showSystemTabbar_notification"});
        for (const QString name : {"b1.png", "b2.png", "h1.png"})
            server->setAnswer("/pic/" + name, FakeServer::Answer{PngSample::bytes({40, 30}, Qt::blue), 200, 0, false, "image/png"});
        // The detail answer carries sampleRecord with its pictures under this server, and
        // isCollect answers 0.
        server->setAnswer(kDetailPath, envelope(sampleRecord(server->baseUrl())));
        server->setAnswer(kIsCollectPath, envelope(0));
    }

    void tearDown()
    {
        recorder.reset();
        driver->dismissAlerts();
        delete host.data();
        delete homeNavigation.data();
        platform::UrlOpener::setRecording(false);
        ShellFixture::tearDown();
    }

    BuildDetailNoTabViewController *openFromList(BuildingDetailViewControllerDelegate *delegate = nullptr)
    {
        host = new platform::ViewController;
        driver->window()->setRootViewController(host);
        // Detail 301 is opened over a plain host that is the window's root, with the optional
        // delegate.
        detail = BuildDetailNoTabViewController::openFromList(QStringLiteral("301"), delegate, host);
        waitLoaded();
        return detail;
    }

    BuildDetailNoTabViewController *openFromHome()
    {
        homeNavigation = new platform::NavigationController(new platform::ViewController);
        driver->window()->setRootViewController(homeNavigation);
        // Here the detail is pushed on a new navigation controller over a plain screen.
        detail = BuildDetailNoTabViewController::openFromHome(QStringLiteral("301"), homeNavigation);
        waitLoaded();
        return detail;
    }

    void waitLoaded()
    {
        // First the detail and isCollect requests must both have been made; a request being made
        // does not mean its answer was handled, hence the second wait on the HUD.
        QVERIFY(ScreenDriver::waitUntil([this] {
            return server->requestCount(kDetailPath) >= 1 && server->requestCount(kIsCollectPath) >= 1;
        }));
        // The detail's "加载中" goes when its answer has been handled.
        QVERIFY(ScreenDriver::waitUntil([this] {
            for (const platform::ProgressHUD *hud : driver->window()->findChildren<platform::ProgressHUD *>())
                if (hud->isVisible())
                    return false;
            return true;
        }));
        ScreenDriver::processEvents(50);
    }

    template<typename T = QWidget>
    T *named(const QString &name) const
    {
        // Searches the whole window holding the detail's view, and only after isViewLoaded, so a
        // deleted detail or one whose view was never loaded gives null.
        return detail && detail->isViewLoaded() ? detail->view()->window()->findChild<T *>(name) : nullptr;
    }
    QString text(const QString &name) const
    {
        auto *label = named<platform::Label>(name);
        // A missing label gives a text naming it, so a failed comparison shows which label was
        // absent.
        return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
    }
    void press(const QString &name)
    {
        auto *button = named<platform::Button>(name);
        // QVERIFY2 returns only from press: the failure is recorded, but the calling test carries
        // on unless it checks.
        QVERIFY2(button, qPrintable(name));
        QVERIFY2(button->isEnabled(), qPrintable(name + " disabled"));
        // Scrolls the page to the button first, as a user would.
        if (auto *page = named<platform::ScrollView>(QStringLiteral("scrollContentView"));
            page && page->contentView()->isAncestorOf(button)) {
            // The button's top-left is mapped into the content view's coordinates, and that
            // rectangle is scrolled into view without animation.
            page->scrollRectToVisible(QRectF(button->mapTo(page->contentView(), QPoint(0, 0)), button->size()), false);
            ScreenDriver::processEvents(10);
        }
        driver->click(button);
        ScreenDriver::processEvents(20);
    }
};
