/*
 * Builds on the shell fixture with broker "u1" signed in, a notice recorder and a plain view
 * controller as the window's root, and makes compact JSON answers for the fake server. setUp must
 * run before presentInNavigation or topAlertMessage, since both use host and driver. tearDown
 * drops the recorder and alerts before the shell's own teardown. customer makes one row, and page
 * wraps count such rows with paging fields.
 */
#pragma once

#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHUD.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "shell/ShellFixture.h"
#include "support/NoticeRecorder.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QtTest>

// A signed-in broker ("u1") on a plain root screen, against the fake
// server.
struct CustomerFixture : ShellFixture
{
    // Reads null if the root controller is deleted, so the fixture never keeps a dangling pointer
    // to it.
    QPointer<platform::ViewController> host;
    std::unique_ptr<NoticeRecorder> notices;

    void setUp()
    {
        ShellFixture::setUp();
        signInBroker(QStringLiteral("u1"));
        notices = std::make_unique<NoticeRecorder>();
        host = new platform::ViewController;
        driver->window()->setRootViewController(host);
        // Events are processed so the root screen is in place before any test presents over it.
        ScreenDriver::processEvents();
    }

    void tearDown()
    {
        notices.reset();
        // Alerts are dismissed while the driver still exists, ahead of ShellFixture::tearDown.
        driver->dismissAlerts();
        ShellFixture::tearDown();
    }

    // Pushes `screen` in a navigation controller presented over the root.
    platform::NavigationController *presentInNavigation(platform::ViewController *screen)
    {
        auto *navigation = new platform::NavigationController(screen);
        host->presentViewController(navigation, false);
        ScreenDriver::processEvents();
        return navigation;
    }

    QString topAlertMessage() const { return driver->topAlert().message; }

    static QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

    // A customer row of a list or search answer.
    static QJsonObject customer(int id, const QString &name, const QString &buildingNum = QStringLiteral("1"),
                                const QString &gender = QStringLiteral("1"))
    {
        // The id is padded to four digits, so id 7 gives phone "13800000007" and building "楼盘7".
        return QJsonObject{{"id", QString::number(id)}, {"name", name}, {"phone", QStringLiteral("1380000%1").arg(id, 4, 10, QLatin1Char('0'))},
                           {"gender", gender}, {"picsrc", ""}, {"buildingName", QStringLiteral("楼盘%1").arg(id)},
                           {"buildingNum", buildingNum}, {"isVip", "1"}};
    }

    // A page answer of `count` customers from id `first`.
    static QByteArray page(int first, int count, int pageNo, int totalSize)
    {
        QJsonArray rows;
        // For example, page(21, 10, 3, 45) gives ids 21 to 30, named 客户21 to 客户30, each with
        // building number "1" and gender "1".
        for (int i = 0; i < count; ++i)
            rows.append(customer(first + i, QStringLiteral("客户%1").arg(first + i)));
        return json(QJsonObject{{"result", true},
                                {"objValue", QJsonObject{{"resultList", rows}, {"pageNo", pageNo}, {"totalSize", totalSize}}}});
    }
};
