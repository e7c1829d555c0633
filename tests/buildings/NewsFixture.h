#pragma once

#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "GuestFixture.h"
#include "PostRecorder.h"
#include "support/NoticeRecorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QtTest>

// A news screen at the root of a navigation controller in the window,
// against the fake server, as a guest ("g1") unless signed in.
struct NewsFixture : GuestFixture
{
    QPointer<platform::NavigationController> navigation;
    std::unique_ptr<NoticeRecorder> notices;

    void setUp()
    {
        GuestFixture::setUp();
        notices = std::make_unique<NoticeRecorder>();
    }

    void tearDown()
    {
        closeAlerts();
        notices.reset();
        if (navigation)
            driver->window()->setRootViewController(nullptr);
        ShellFixture::tearDown();
    }

    template<typename Screen>
    Screen *show(Screen *screen)
    {
        navigation = new platform::NavigationController(screen);
        driver->window()->setRootViewController(navigation);
        ScreenDriver::processEvents();
        return screen;
    }

    platform::ViewController *top() const { return navigation ? navigation->topViewController() : nullptr; }

    // Waits for `count` requests to `path` and for their answers to be handled.
    bool waitFor(const QString &path, int count = 1)
    {
        const bool ok = ScreenDriver::waitUntil([&] { return server->requestCount(path) >= count; });
        ScreenDriver::processEvents(40);
        return ok;
    }

    static QByteArray envelope(const QJsonValue &objValue, int result = 1, const QString &value = QString())
    {
        return QJsonDocument(QJsonObject{{QStringLiteral("result"), result},
                                         {QStringLiteral("value"), value},
                                         {QStringLiteral("objValue"), objValue}})
            .toJson(QJsonDocument::Compact);
    }
};
