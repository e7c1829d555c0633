#pragma once

#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "shell/ShellFixture.h"
#include "support/NoticeRecorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QtTest>

// Every object posted under one notification name, in order.
class PostRecorder : public QObject
{
public:
    explicit PostRecorder(const QString &name)
    {
        platform::NotificationCenter::defaultCenter().addObserver(
            name, this, platform::NotificationCenter::NotificationCallback([this](const platform::Notification &n) {
                objects.append(n.object);
            }));
    }
    QList<QVariantMap> objects;
};

// A news screen at the root of a navigation controller in the window,
// against the fake server, as a guest ("g1") unless signed in.
struct NewsFixture : ShellFixture
{
    QPointer<platform::NavigationController> navigation;
    std::unique_ptr<NoticeRecorder> notices;

    void setUp()
    {
        ShellFixture::setUp();
        MobileData &data = MobileData::sharedInstance();
        data.setUserToken(QStringLiteral("g1"));
        data.setBrokerType(QStringLiteral("0"));
        data.setServerTimeOut(QStringLiteral("30"));
        notices = std::make_unique<NoticeRecorder>();
    }

    void tearDown()
    {
        for (const ScreenDriver::AlertInfo &alert : driver->alerts())
            if (alert.alert)
                alert.alert->dismissWithClickedButtonIndex(0, false);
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
