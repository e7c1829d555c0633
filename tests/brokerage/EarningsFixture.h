#pragma once

#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "shell/ShellFixture.h"
#include "support/NoticeRecorder.h"
#include "support/PostRecorder.h"

#include <QPointer>
#include <QStringList>
#include <QtTest>

// A plain root screen on the window, the fake server as base address and a
// signed-in account.
struct EarningsFixture : ShellFixture
{
    QPointer<platform::ViewController> host;
    std::unique_ptr<NoticeRecorder> notices;

    void setUp()
    {
        ShellFixture::setUp();
        notices = std::make_unique<NoticeRecorder>();
        host = new platform::ViewController;
        driver->window()->setRootViewController(host);
        ScreenDriver::processEvents();
    }

    void tearDown()
    {
        clearAlerts();
        notices.reset();
        ShellFixture::tearDown();
    }

    // Account type "0" (broker), "2" (store) or "3" (second broker kind).
    static void signInAs(const QString &type, const QString &id = QStringLiteral("u1"))
    {
        MobileData &d = MobileData::sharedInstance();
        d.setUserToken(id);
        d.setBrokerType(type);
        d.setTelNum(type == QLatin1String("2") ? QString() : QStringLiteral("13800000000"));
    }

    void clearAlerts()
    {
        if (!driver)
            return;
        driver->dismissAlerts();
        ScreenDriver::processEvents();
    }

    QStringList alertMessages() const
    {
        QStringList out;
        for (const ScreenDriver::AlertInfo &alert : driver->alerts())
            out.append(alert.message);
        return out;
    }

    // The text of the visible label or button named `name` under `root`.
    QString textOf(const QString &name, QWidget *root = nullptr) const
    {
        QWidget *w = driver->findByName(name, root);
        return w ? ScreenDriver::textOf(w) : QStringLiteral("<none>");
    }
};
