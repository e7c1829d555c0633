/*
 * Test fixture for the building screens against the fake server. setUp starts the shell as a guest
 * and records a fixed set of notifications, and signIn puts a token and phone number on the shared
 * MobileData. showRoot places a screen at the root of a new navigation controller in the window;
 * presented, chooser and tile then read what is shown over it and find a city chooser cell by its
 * label. building and page build the JSON records and paged list answers that tests hand to the
 * server.
 */
#pragma once

#include "buildings/ChangeCityCollCell.h"
#include "buildings/ChangeCityViewController.h"
#include "platform/AlertView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "shell/ShellFixture.h"
#include "support/PostRecorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QtTest>

// The building screens against the fake server, in a window whose root is a
// navigation controller (the home tab's own stack).
struct BuildingsFixture : ShellFixture
{
    // presented() checks this pointer, so it answers null before showRoot or once the controller
    // has been deleted.
    QPointer<platform::NavigationController> navigation;
    // The notifications the building screens post, with their objects.
    std::unique_ptr<PostRecorder> recorder;

    void setUp()
    {
        ShellFixture::setUp();
        becomeGuest();
        recorder = std::make_unique<PostRecorder>(QStringList{
            "changeLocationLabel", "refreshBuildingListData", "changeIntentCityLabel",
            "hiddenSystemTabbar_notification", "showSystemTabbar_notification",
            "changeTabSelected_notification", "gotoMyMessage_notification",
        });
    }

    void signIn()
    {
        MobileData::sharedInstance().setUserToken(QStringLiteral("b7"));
        MobileData::sharedInstance().setTelNum(QStringLiteral("13800000001"));
    }

    void tearDown()
    {
        recorder.reset();
        driver->dismissAlerts();
        ShellFixture::tearDown();
    }

    // Shows `root` as the root of a navigation controller in the window.
    void showRoot(platform::ViewController *root)
    {
        navigation = new platform::NavigationController(root);
        driver->window()->setRootViewController(navigation);
        ScreenDriver::processEvents();
    }

    // The screen presented over the root, if any.
    platform::ViewController *presented() const
    {
        return navigation ? navigation->presentedViewController() : nullptr;
    }

    ChangeCityViewController *chooser() const
    {
        platform::ViewController *shown = presented();
        // qobject_cast gives null when something other than the city chooser is presented.
        return shown ? qobject_cast<ChangeCityViewController *>(shown) : nullptr;
    }

    // The chooser's tile of `city`.
    ChangeCityCollCell *tile(const QString &city) const
    {
        // Returns the first tile whose label matches city exactly, or null when none does.
        for (ChangeCityCollCell *cell : driver->findAll<ChangeCityCollCell>())
            if (cell->lblCityName->text() == city)
                return cell;
        return nullptr;
    }

    static QJsonObject building(int i, const QJsonObject &extra = {})
    {
        // The id is 100 plus i as a string, so building(3) has id "103". Keys in extra replace the
        // defaults, since insert overwrites existing keys.
        QJsonObject b{{"id", QString::number(100 + i)}, {"name", QStringLiteral("楼盘%1").arg(i)},
                      {"area", QStringLiteral("园区")}, {"picsrc", ""}, {"salePoint", QStringLiteral("地铁口")},
                      {"discount", ""}, {"price", "12000"}, {"pricePerSuiteScope", "120-150"},
                      {"buildingTypeName", ""}, {"buildingType", QStringLiteral("住宅、商铺")}, {"isRecommand", "1"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            b.insert(it.key(), it.value());
        return b;
    }

    // A page answer of `rows` records numbered from `first`.
    static QByteArray page(int first, int rows, int pageCount, int curPage = 0)
    {
        // For example, page(11, 10, 3, 2) lists buildings 11 to 20 with ids "111" to "120", pageNo
        // 3 and curPageNo 2; a curPage of 0 leaves curPageNo out.
        QJsonArray list;
        for (int i = 0; i < rows; ++i)
            list.append(building(first + i));
        QJsonObject obj{{"resultList", list}, {"pageNo", pageCount}};
        if (curPage > 0)
            obj.insert("curPageNo", curPage);
        // The list is wrapped as result 1 with an empty value, in compact JSON.
        return QJsonDocument(QJsonObject{{"result", 1}, {"value", ""}, {"objValue", obj}}).toJson(QJsonDocument::Compact);
    }
};
